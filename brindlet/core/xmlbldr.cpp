// The text side of the request builder: escaping, the pieces and every member that writes
// them. Sending lives in xmlbldr_send.cpp, record blocks and saved files in
// xmlbldr_blocks.cpp, the type information in xmlbldr_type_info.cpp.

#include "brindlet/core/xmlbldr.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "brindlet/core/enum_lookup.h"
#include "brindlet/core/enums.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {
namespace {

constexpr std::string_view kDocType10 =
    "<?xml version=\"1.0\" ?><!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.0//EN' >";
constexpr std::string_view kDocType11 =
    "<?xml version=\"1.0\" ?><!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.1//EN' >";
// A carriage return is written as a reference: a parser turns a raw CR LF into LF, so the text
// would not read back as it was. In attribute values a tab and a line feed are, too, since a
// parser turns them into blanks there.
constexpr std::string_view kSpecials = "&><\"'@\r";
constexpr std::string_view kAttributeSpecials = "&><\"'@\r\t\n";

const char* Replacement(char c) {
  switch (c) {
    case '&': return "&amp;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&apos;";
    case '<': return "&lt;";
    case '@': return "&#64;";
    case '\r': return "&#13;";
    case '\t': return "&#9;";
    default: return "&#10;";
  }
}

// Appends `text` to `out` with the replacements. Every replacement maps one source character,
// and "&" is the first of them, so one pass gives the same text as successive replace-alls
// would: the ampersands the later ones produce are never seen again.
void AppendEscaped(std::string& out, std::string_view text, std::string_view specials = kSpecials) {
  size_t from = 0;
  for (size_t at = text.find_first_of(specials); at != std::string_view::npos;
       at = text.find_first_of(specials, from)) {
    out.append(text.substr(from, at - from));
    out.append(Replacement(text[at]));
    from = at + 1;
  }
  out.append(text.substr(from));
}

size_t EscapedSize(std::string_view text, std::string_view specials = kSpecials) {
  size_t n = text.size();
  for (size_t at = text.find_first_of(specials); at != std::string_view::npos;
       at = text.find_first_of(specials, at + 1))
    n += std::char_traits<char>::length(Replacement(text[at])) - 1;
  return n;
}

// The status code text read as the platform read a number out of text: its leading
// numeric part (blanks skipped), nothing numeric reading as 0.
double LeadingNumber(std::string_view text) {
  std::string digits;
  bool seenDigit = false, seenPoint = false, seenExp = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    if (c >= '0' && c <= '9') {
      digits += c;
      seenDigit = true;
    } else if ((c == '-' || c == '+') && (digits.empty() || digits.back() == 'e')) {
      digits += c;
    } else if (c == '.' && !seenPoint && !seenExp) {
      digits += c;
      seenPoint = true;
    } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && seenDigit && !seenExp) {
      digits += 'e';
      seenExp = true;
    } else {
      break;
    }
  }
  if (!seenDigit) return 0.0;
  if (!digits.empty() && (digits.back() == 'e' || digits.back() == '-' || digits.back() == '+'))
    digits.pop_back();
  if (!digits.empty() && digits.back() == 'e') digits.pop_back();
  // from_chars reads the same under any process locale; it takes no leading plus.
  std::string_view number = digits;
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  double value = 0.0;
  auto r = std::from_chars(number.data(), number.data() + number.size(), value);
  if (r.ec == std::errc::result_out_of_range) {  // as strtod: too small is zero, too large infinite
    if (number.find("e-") != std::string_view::npos) return 0.0;
    return number.front() == '-' ? -HUGE_VAL : HUGE_VAL;
  }
  return value;
}

}  // namespace

std::string XMLBLDR::EscapeXml(std::string_view text) {
  std::string out;
  if (text.find_first_of(kSpecials) == std::string_view::npos) {
    out.assign(text);
    return out;
  }
  out.reserve(EscapedSize(text));
  AppendEscaped(out, text);
  return out;
}

void XMLBLDR::AppendText(std::string text) { pieces_.push_back(std::move(text)); }

void XMLBLDR::JoinText() {
  size_t total = 0;
  for (const auto& p : pieces_) total += p.size();
  std::string joined;
  joined.reserve(total);
  for (const auto& p : pieces_) joined.append(p);
  requestText_ = std::move(joined);
}

int32_t XMLBLDR::ErrNumber() const { return StatusNumber(statusCode_); }

int32_t XMLBLDR::StatusNumber(std::string_view text) {
  double v = std::nearbyint(LeadingNumber(text));  // half to even, as the platform rounded
  if (!(v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()))
    RaiseRuntimeError(rtOverflow);
  return static_cast<int32_t>(v);
}

void XMLBLDR::Clear() { pieces_.clear(); }

void XMLBLDR::CreateRptTop() { AppendText("<?xml version=\"1.0\" ?>"); }

void XMLBLDR::CreateTop() {
  Clear();
  const std::string& version = TS().gQBXMLVersion;
  AppendText(std::string(version.empty() || version == "1.0" ? kDocType10 : kDocType11));
}

void XMLBLDR::AppendElement(std::string_view tag, std::string_view value) {
  // Whatever a caller or a record hands in, the message stays well-formed: the records refuse such
  // text as it enters them, this is for every other way a text reaches a request.
  CheckXmlCarries(value, "Brindlet", "element", tag);
  // A value of white space only would be dropped by the reader: written as references it stays.
  const bool blank = !value.empty() && value.find_first_not_of(" \t\r\n") == std::string_view::npos;
  const bool plain = !blank && value.find_first_of(kSpecials) == std::string_view::npos;
  std::string piece;
  piece.reserve(2 * tag.size() + 5 + (plain ? value.size() : blank ? 5 * value.size() : EscapedSize(value)));
  piece += '<';
  piece.append(tag);
  piece += '>';
  if (blank)
    AppendXmlText(piece, value);
  else if (plain)
    piece.append(value);
  else
    AppendEscaped(piece, value);
  piece.append("</");
  piece.append(tag);
  piece += '>';
  AppendText(std::move(piece));
}

void XMLBLDR::AppendOpen(std::string_view tag) {
  std::string piece;
  piece.reserve(tag.size() + 2);
  piece += '<';
  piece.append(tag);
  piece += '>';
  AppendText(std::move(piece));
}

void XMLBLDR::AppendClose(std::string_view tag) {
  std::string piece;
  piece.reserve(tag.size() + 3);
  piece.append("</");
  piece.append(tag);
  piece += '>';
  AppendText(std::move(piece));
}

void XMLBLDR::CreateElement(std::string_view TagName, std::string_view Value) { AppendElement(TagName, Value); }

void XMLBLDR::CreateBlankTag(std::string_view TagName) {
  std::string piece;
  piece.reserve(TagName.size() + 3);
  piece += '<';
  piece.append(TagName);
  piece.append("/>");
  AppendText(std::move(piece));
}

void XMLBLDR::OpenAggregate(std::string_view TagName, std::string_view Attrib, std::string_view Value) {
  CheckXmlCarries(Value, "Brindlet", "attribute", Attrib);
  std::string piece;
  piece.reserve(TagName.size() + Attrib.size() + EscapedSize(Value, kAttributeSpecials) + 8);
  piece += '<';
  piece.append(TagName);
  piece += ' ';
  piece.append(Attrib);
  piece.append(" = \"");
  AppendEscaped(piece, Value, kAttributeSpecials);
  piece.append("\">");
  AppendText(std::move(piece));
}

void XMLBLDR::OpenAggregateOnly(std::string_view TagName) { AppendOpen(TagName); }

void XMLBLDR::EndAggregate(std::string_view TagName) { AppendClose(TagName); }

void XMLBLDR::EnterValueOnly(std::string_view TagName) {
  CheckXmlCarries(TagName, "Brindlet", "member", "EnterValueOnly");
  AppendText(EscapeXml(TagName));
}

void XMLBLDR::NewClear() {
  Clear();
  CreateTop();
  AppendText("<QBXML>");
  AppendText("<QBXMLMsgsRq onError = \"continueOnError\">");
}

void XMLBLDR::OpenMessage(std::string_view request, std::string_view requestID) {
  CreateTop();
  AppendText("<QBXML>");
  AppendText("<QBXMLMsgsRq onError = \"continueOnError\">");
  OpenAggregate(request, "requestID", requestID);
}

Ref<XmlDocument> XMLBLDR::QueryFullTableExecute(std::string_view QueryName, int32_t /*MaxRows*/) {
  OpenMessage(QueryName, "1");
  AppendClose(QueryName);
  return NewSendRequest();
}

Ref<XmlDocument> XMLBLDR::QuerySingleExecute(std::string_view QueryType, std::string_view sValue,
                                             std::string_view sIdentifier, int32_t /*MaxRows*/,
                                             std::string_view sFilterType) {
  OpenMessage(QueryType, "1");
  if (!sFilterType.empty()) AppendOpen(sFilterType);
  AppendElement(sIdentifier, sValue);
  if (!sFilterType.empty()) AppendClose(sFilterType);
  AppendClose(QueryType);
  return NewSendRequest();
}

void XMLBLDR::InsertNameFilter(std::string_view filter, const std::vector<std::string>& names,
                               bool withChildren) {
  AppendOpen(filter);
  if (names.empty()) RaiseRuntimeError(rtSubscriptOutOfRange);  // an array without bounds
  if (withChildren) {
    AppendElement("FullNameWithChildren", names.front());
  } else {
    for (const auto& name : names) AppendElement("FullName", name);
  }
  AppendClose(filter);
}

Variant XMLBLDR::InsertAccountFilter(const std::vector<std::string>& Accounts, bool WithChildren) {
  InsertNameFilter("AccountFilter", Accounts, WithChildren);
  return Variant();
}

Variant XMLBLDR::InsertEntityFilter(const std::vector<std::string>& Entities, bool WithChildren) {
  InsertNameFilter("EntityFilter", Entities, WithChildren);
  return Variant();
}

int32_t XMLBLDR::InsertDateFilter(std::string_view FilterType, Date FromDate, Date ToDate, int32_t DateMacro) {
  std::string filter(FilterType);
  AppendOpen(filter + "DateRangeFilter");
  if (!FromDate.IsZero()) AppendElement("From" + filter + "Date", DateToXml(FromDate));
  if (!ToDate.IsZero()) AppendElement("To" + filter + "Date", DateToXml(ToDate));
  if (DateMacro != 0) {
    if (DateMacro < INT16_MIN || DateMacro > INT16_MAX) RaiseRuntimeError(rtOverflow);
    AppendElement("DateMacro", StripBlanks(EnumDescription(DateMacro, qoeDateMacro)));
  }
  AppendClose(filter + "DateRangeFilter");
  return 0;
}

}  // namespace brindlet
