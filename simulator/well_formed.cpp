#include "simulator/well_formed.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "brindlet/core/value_forms.h"

namespace brindlet::simulator {
namespace {

constexpr size_t kNone = std::string_view::npos;

// Where the message stops being XML, by its byte offset.
struct Fault {
  size_t at;
  const char* what;
};

// XML's Char: the characters a document may hold at all.
bool IsXmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

bool IsNameStart(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
  return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
         (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
         (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(char32_t c) {
  if (c < 0x80) return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
  return IsNameStart(c) || c == 0xB7 || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

bool IsPubidChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '\r' ||
         c == '\n' || std::string_view("-'()+,./:=?;!*#@$_%").find(c) != kNone;
}

// The character at `i` and its length in bytes; length 0 at the end of the text and for bytes
// that are not UTF-8 (overlong forms and surrogates among them).
std::pair<char32_t, int> Decode(std::string_view t, size_t i) {
  if (i >= t.size()) return {0, 0};
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(t[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return {lead, 1};
  int length;
  char32_t c, least;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, c = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, c = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, c = lead & 0x07, least = 0x10000;
  } else {
    return {0, 0};
  }
  if (t.size() - i < static_cast<size_t>(length)) return {0, 0};
  for (int k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return {0, 0};
    c = c << 6 | (byte(i + k) & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
  return {c, length};
}

// The first pass: every byte is part of a character XML allows. The library's own check of the
// same answers most messages at a word a step; this walk is for one it refuses, to say where.
void Characters(std::string_view t) {
  if (IsXmlText(t)) return;
  for (size_t i = 0; i < t.size();) {
    // Printable ASCII, most of any message, in one comparison.
    if (static_cast<unsigned char>(t[i] - 0x20) < 0x60) {
      ++i;
      continue;
    }
    const auto [c, length] = Decode(t, i);
    if (!length) throw Fault{i, "bytes that are not UTF-8"};
    if (!IsXmlChar(c)) throw Fault{i, "a character XML does not allow"};
    i += length;
  }
}

// The second pass, over text known to be characters XML allows: the document's shape. Elements
// are read without recursion, so that however deep a message nests, the check stands.
class Reader {
 public:
  explicit Reader(std::string_view text) : t_(text) {}

  void Document() {
    Eat("\xEF\xBB\xBF");
    // "<?xml-stylesheet" is an instruction; "<?xml" alone begins the declaration.
    if (At("<?xml") && (i_ + 5 == t_.size() || IsXmlBlank(t_[i_ + 5]) || t_[i_ + 5] == '?')) Declaration();
    Misc();
    if (Eat("<!DOCTYPE")) {
      Doctype();
      Misc();
    }
    if (i_ == t_.size()) throw Fault{i_, "no root element"};
    if (!At("<")) throw Fault{i_, "text outside the root element"};
    Element();
    Misc();
    if (i_ != t_.size())
      throw Fault{i_, "more than comments, processing instructions and blanks after the root element"};
  }

 private:
  bool At(std::string_view s) const { return t_.substr(i_).starts_with(s); }
  bool Eat(std::string_view s) {
    if (!At(s)) return false;
    i_ += s.size();
    return true;
  }
  void Expect(std::string_view s, const char* what) {
    if (!Eat(s)) throw Fault{i_, what};
  }
  bool Blanks() {
    const size_t from = i_;
    while (i_ < t_.size() && IsXmlBlank(t_[i_])) ++i_;
    return i_ > from;
  }
  // Moves to just past the next `end`, a fault `what` where there is none.
  void PastNext(std::string_view end, const char* what) {
    const size_t at = t_.find(end, i_);
    if (at == kNone) throw Fault{i_, what};
    i_ = at + end.size();
  }

  // The first of three bytes at or after `from`; the end of the text where none is.
  size_t FindAny(size_t from, char a, char b, char c) const {
    while (from < t_.size() && t_[from] != a && t_[from] != b && t_[from] != c) ++from;
    return from;
  }

  std::string_view Name(const char* what) {
    const size_t from = i_;
    std::pair<char32_t, int> c = Decode(t_, i_);
    if (!c.second || !IsNameStart(c.first)) throw Fault{i_, what};
    for (i_ += c.second; i_ < t_.size(); i_ += c.second) {
      // Names are mostly ASCII: those characters need no decoding.
      if (static_cast<unsigned char>(t_[i_]) < 0x80) {
        if (!IsNameChar(static_cast<unsigned char>(t_[i_]))) break;
        c.second = 1;
        continue;
      }
      c = Decode(t_, i_);
      if (!IsNameChar(c.first)) break;
    }
    return t_.substr(from, i_ - from);
  }

  // A quoted value, its quotes left out.
  std::string_view Quoted(const char* what) {
    const char quote = i_ < t_.size() ? t_[i_] : 0;
    if (quote != '"' && quote != '\'') throw Fault{i_, what};
    const size_t from = ++i_;
    PastNext(std::string_view(&quote, 1), what);
    return t_.substr(from, i_ - 1 - from);
  }

  // The value of the declaration's pseudo-attribute just read.
  std::string_view DeclarationValue() {
    Blanks();
    Expect("=", "an XML declaration's setting without its value");
    Blanks();
    return Quoted("an XML declaration's setting without its value");
  }

  // <?xml version="1.x" encoding="…" standalone="yes|no" ?>, the last two optional.
  void Declaration() {
    i_ += 5;
    if (!Blanks() || !Eat("version")) throw Fault{i_, "an XML declaration without its version"};
    std::string_view v = DeclarationValue();
    if (v.size() < 3 || !v.starts_with("1.") ||
        !std::all_of(v.begin() + 2, v.end(), [](char c) { return c >= '0' && c <= '9'; }))
      throw Fault{i_, "an XML version other than 1.x"};
    bool blank = Blanks();
    if (blank && Eat("encoding")) {
      v = DeclarationValue();
      const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
      const auto encodingChar = [&](char c) {
        return letter(c) || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
      };
      if (v.empty() || !letter(v[0]) || !std::all_of(v.begin(), v.end(), encodingChar))
        throw Fault{i_, "an encoding name that is not one"};
      blank = Blanks();
    }
    if (blank && Eat("standalone")) {
      v = DeclarationValue();
      if (v != "yes" && v != "no") throw Fault{i_, "a standalone setting other than yes or no"};
      Blanks();
    }
    Expect("?>", "an XML declaration holding more than its version, encoding and standalone");
  }

  // Blanks, comments and processing instructions, between the parts of the document.
  void Misc() {
    for (;;) {
      Blanks();
      if (At("<!--"))
        Comment();
      else if (At("<?"))
        Instruction();
      else
        return;
    }
  }

  void Comment() {
    const size_t dashes = t_.find("--", i_ + 4);
    if (dashes == kNone) throw Fault{i_, "a comment left open"};
    if (!t_.substr(dashes).starts_with("-->")) throw Fault{dashes, "\"--\" inside a comment"};
    i_ = dashes + 3;
  }

  void Instruction() {
    const size_t at = i_;
    i_ += 2;
    const std::string_view target = Name("a processing instruction without its target");
    if (target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' && (target[2] | 0x20) == 'l')
      throw Fault{at, "an XML declaration that is not at the start"};
    if (Eat("?>")) return;
    if (!Blanks()) throw Fault{i_, "a processing instruction's target run into its text"};
    PastNext("?>", "a processing instruction left open");
  }

  // <!DOCTYPE name [SYSTEM 'system' | PUBLIC 'public' ['system']] [[internal subset]]>
  void Doctype() {
    const char* unnamed = "a DOCTYPE without the name of its root element";
    if (!Blanks()) throw Fault{i_, unnamed};
    Name(unnamed);
    bool blank = Blanks();
    const bool system = blank && Eat("SYSTEM");
    const bool pub = !system && blank && Eat("PUBLIC");
    if (system || pub) {
      if (!Blanks()) throw Fault{i_, "a DOCTYPE's identifier without its literal"};
      const std::string_view id = Quoted("a DOCTYPE's identifier without its literal");
      if (pub && !std::all_of(id.begin(), id.end(), IsPubidChar))
        throw Fault{i_, "a public identifier holding a character it may not"};
      if (Blanks() && pub && (At("'") || At("\""))) {
        Quoted("a DOCTYPE's system literal left open");
        Blanks();
      }
    }
    if (Eat("[")) {
      InternalSubset();
      Blanks();
    }
    Expect(">", "a DOCTYPE left open");
  }

  // Passed over to its closing ']': the declarations' quoted literals, comments and processing
  // instructions may hold one.
  void InternalSubset() {
    while (i_ < t_.size()) {
      const char c = t_[i_];
      if (c == ']') {
        ++i_;
        return;
      }
      if (c == '"' || c == '\'')
        Quoted("a literal left open");
      else if (At("<!--"))
        Comment();
      else if (At("<?"))
        Instruction();
      else
        ++i_;
    }
    throw Fault{i_, "a DOCTYPE's internal subset left open"};
  }

  // The root element, at its '<'.
  void Element() {
    std::vector<std::string_view> open;
    for (;;) {
      ++i_;
      const std::string_view name = Name("a '<' that begins no tag");
      if (StartTag()) open.push_back(name);
      for (;;) {
        if (open.empty()) return;
        Content();
        if (i_ == t_.size()) throw Fault{i_, "an element left open"};
        if (!Eat("</")) break;
        const size_t at = i_;
        if (Name("an end tag without a name") != open.back())
          throw Fault{at, "an end tag that does not match its start tag"};
        Blanks();
        Expect(">", "an end tag left open");
        open.pop_back();
      }
    }
  }

  // The attributes of a start tag, past its name, and its end; whether it opens an element
  // (false for an empty-element tag).
  bool StartTag() {
    attributes_.clear();
    bool opens;
    for (;;) {
      const bool blank = Blanks();
      if (Eat(">")) {
        opens = true;
        break;
      }
      if (Eat("/>")) {
        opens = false;
        break;
      }
      if (!blank) throw Fault{i_, "a tag's name or attribute run into what follows"};
      attributes_.emplace_back(Name("a tag holding something other than attributes"), i_);
      Blanks();
      Expect("=", "an attribute without its value");
      Blanks();
      AttributeValue();
    }
    if (attributes_.size() > 1) {
      std::sort(attributes_.begin(), attributes_.end());
      for (size_t k = 1; k < attributes_.size(); ++k)
        if (attributes_[k].first == attributes_[k - 1].first)
          throw Fault{attributes_[k].second, "an attribute named twice in one tag"};
    }
    return opens;
  }

  void AttributeValue() {
    const char quote = i_ < t_.size() ? t_[i_] : 0;
    if (quote != '"' && quote != '\'') throw Fault{i_, "an attribute value without quotes"};
    for (++i_;;) {
      i_ = FindAny(i_, quote, '<', '&');
      if (i_ == t_.size()) throw Fault{i_, "an attribute value left open"};
      if (t_[i_] == quote) {
        ++i_;
        return;
      }
      if (t_[i_] == '<') throw Fault{i_, "'<' in an attribute value"};
      Reference();
    }
  }

  // What an element holds up to its next tag: text, references, comments, processing
  // instructions and CDATA sections.
  void Content() {
    for (;;) {
      i_ = FindAny(i_, '<', '&', ']');
      if (i_ == t_.size()) return;
      if (t_[i_] == '&') {
        Reference();
      } else if (t_[i_] == ']') {
        if (At("]]>")) throw Fault{i_, "\"]]>\" in text"};
        ++i_;
      } else if (At("<!--")) {
        Comment();
      } else if (At("<![CDATA[")) {
        PastNext("]]>", "a CDATA section left open");
      } else if (At("<?")) {
        Instruction();
      } else {
        return;
      }
    }
  }

  // A character reference to a character XML allows, or one of the five entities XML declares.
  void Reference() {
    const size_t at = i_++;
    if (Eat("#")) {
      const bool hex = Eat("x");
      const size_t from = i_;
      char32_t c = 0;
      for (; i_ < t_.size(); ++i_) {
        const char d = t_[i_], lower = static_cast<char>(d | 0x20);
        int digit;
        if (d >= '0' && d <= '9')
          digit = d - '0';
        else if (hex && lower >= 'a' && lower <= 'f')
          digit = lower - 'a' + 10;
        else
          break;
        // Past the last character there is, a larger number says no more.
        c = std::min<char32_t>(c * (hex ? 16 : 10) + digit, 0x110000);
      }
      if (i_ == from || !Eat(";")) throw Fault{at, "a character reference that is not one"};
      if (!IsXmlChar(c)) throw Fault{at, "a reference to a character XML does not allow"};
      return;
    }
    const std::string_view name = Name("an '&' that begins no reference");
    if (name != "lt" && name != "gt" && name != "amp" && name != "apos" && name != "quot")
      throw Fault{at, "a reference to an entity the message does not declare"};
    Expect(";", "a reference without its ';'");
  }

  std::string_view t_;
  size_t i_ = 0;
  std::vector<std::pair<std::string_view, size_t>> attributes_;  // of the tag being read, with their places
};

}  // namespace

std::optional<std::string> WellFormedFault(std::string_view text) {
  try {
    Characters(text);
    Reader(text).Document();
  } catch (const Fault& fault) {
    return "byte " + std::to_string(fault.at) + ": " + fault.what;
  }
  return std::nullopt;
}

}  // namespace brindlet::simulator
