/*
 * Keeps the registry of list kinds, puts each kind's handlers in the request table, and holds the
 * shared status messages and the text conversions for times, IDs, amounts and quantities.
 * RegisterListKind first calls Finish to number the kind's elements, then files the kind by name
 * and, when it has one, by delete type, so FindListKind and FindListKindByDelType see only kinds
 * registered before they run. An OrderOf value below recordOrder.size() marks an element that is
 * written out, one at or above it an element that is kept but not written. Amounts are int64
 * ten-thousandths: AmountOf parses them, AmountText rounds them to cents, FixedText keeps all four
 * decimals.
 */
#include "simulator/list_kinds.h"

#include "simulator/list_handlers.h"

#include <charconv>
#include <cstdio>
#include <map>

namespace brindlet::simulator {

namespace {

// Filled while the request table is built (a function-local static, once), read after.
std::map<std::string, const ListKind*>& KindsByName() {
  // The maps hold pointers only, so a registered ListKind must outlive every lookup and every
  // handler made from it.
  static std::map<std::string, const ListKind*> kinds;
  return kinds;
}

std::map<std::string, const ListKind*>& KindsByDelType() {
  static std::map<std::string, const ListKind*> kinds;
  return kinds;
}

}  // namespace

// Numbers recordOrder first and hidden after, e.g. recordOrder {ListID, Name} and hidden {Memo2}
// give 0, 1, 2. emplace never overwrites, so an element in both lists keeps its recordOrder index
// and is still written; a repeated element keeps its first index while i still advances.
void ListKind::Finish() {
  order_.clear();
  int i = 0;
  for (const std::string& e : recordOrder) order_.emplace(e, i++);
  for (const std::string& e : hidden) order_.emplace(e, i++);
}

int ListKind::OrderOf(const std::string& element) const {
  auto it = order_.find(element);
  return it == order_.end() ? -1 : it->second;
}

const ListReference* ListKind::ReferenceOf(const std::string& element) const {
  for (const ListReference& r : references)
    if (r.element == element) return &r;
  return nullptr;
}

const ListKind* FindListKind(const std::string& kind) {
  auto it = KindsByName().find(kind);
  return it == KindsByName().end() ? nullptr : it->second;
}

const ListKind* FindListKindByDelType(const std::string& delType) {
  auto it = KindsByDelType().find(delType);
  return it == KindsByDelType().end() ? nullptr : it->second;
}

// Every kind with a delete type adds the same ListDelete handler under the one request name
// ListDelRq; ListDelete then finds the kind from the request's ListDelType. A kind's query is
// registered alone, with no partial kinds.
void RegisterListKind(RequestDispatcher& table, ListKind& kind) {
  kind.Finish();
  KindsByName()[kind.kind] = &kind;
  if (!kind.delType.empty()) {
    KindsByDelType()[kind.delType] = &kind;
    table.Add("ListDelRq", ListDelete);
  }
  if (!kind.queryRq.empty()) table.Add(kind.queryRq, ListQueryHandler({&kind}));
  if (!kind.addRq.empty()) table.Add(kind.addRq, ListAddHandler(kind));
  if (!kind.modRq.empty()) table.Add(kind.modRq, ListModHandler(kind));
}

// Children are written in the order they are stored. Only elements at or past recordOrder.size()
// are skipped; an element the kind does not know gets -1 and is written.
void WriteListRecord(WireWriter& w, const ListKind& kind, pugi::xml_node record) {
  const std::string name = kind.RecordElement();
  w.Open(name);
  for (pugi::xml_node child : record.children()) {
    if (kind.OrderOf(child.name()) >= static_cast<int>(kind.recordOrder.size())) continue;  // hidden
    w.Record(child);
  }
  w.Close(name);
}

namespace status {

Status NotFound(const std::string& identifier) {
  return Status{kNotFound, "The query request has not been fully completed. There was a required element (\"" +
                               identifier + "\") that could not be found in QuickBooks."};
}

Status ObjectNotFound(const std::string& identifier) {
  return Status{kObjectNotFound, "Object \"" + identifier + "\" specified in the request cannot be found."};
}

Status NameInUse(const std::string& name) {
  return Status{kNameInUse, "The name \"" + name + "\" of the list element is already in use."};
}

Status EditSequenceOutOfDate(const std::string& editSequence) {
  return Status{kEditSequenceOutOfDate, "The provided edit sequence \"" + editSequence + "\" is out-of-date. "};
}

Status InvalidReference(const std::string& listWord, const std::string& name, const std::string& recordWord) {
  return Status{kInvalidReference, "There is an invalid reference to QuickBooks " + listWord + " \"" + name +
                                       "\" in the " + recordWord +
                                       ". QuickBooks error message: Invalid argument. The specified record does not "
                                       "exist in the list."};
}

namespace {
// HasChildren and InUse both carry kHasChildren; only the reason text tells the two refusals
// apart.
Status DeleteRefused(const std::string& fullName, const std::string& recordWord, const std::string& reason) {
  return Status{kHasChildren, "An error occurred when deleting \"" + fullName + "\" from the " + recordWord +
                                  " list. QuickBooks error message: " + reason};
}
}  // namespace

Status HasChildren(const std::string& fullName, const std::string& recordWord) {
  return DeleteRefused(fullName, recordWord, "This list has sub-items.");
}

Status InUse(const std::string& fullName, const std::string& recordWord) {
  return DeleteRefused(fullName, recordWord, "This list element is in use.");
}

Status SaveFailed(const std::string& listWord, const std::string& name, const std::string& reason) {
  return Status{kSaveFailed, "There was an error when saving a " + listWord + " list, element \"" + name +
                                 "\". QuickBooks error message: " + reason};
}

Status PartialPermission() {
  return Status{kPartialPermission,
                "Insufficient permission level to perform this action. Only the records this user may see are "
                "returned."};
}

Status UnsupportedField(const std::string& field) {
  return Status{kUnsupportedField, "The field \"" + field + "\" is not supported by this implementation."};
}

Status InvalidAmount(const std::string& value, const std::string& field) {
  return Status{kInvalidAmount,
                "There was an error when converting the amount \"" + value + "\" in the field \"" + field + "\"."};
}

}  // namespace status

// Always UTC, so the offset is always +00:00; gmtime_r is the POSIX call.
std::string TimeText(std::time_t t) {
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d+00:00", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

// The next sequence number as eight uppercase hex digits, a dash, then the seconds, e.g. sequence
// 26 at 500 gives "0000001A-500".
std::string NewListID(CompanyStore& company, std::time_t now) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%08X-%lld", company.NextSequence(), static_cast<long long>(now));
  return buf;
}

// The package's amounts carry at most two decimals, so four are plenty.
int64_t AmountOf(std::string_view text) {
  // Parsing stops at the first character that is not a digit, and a leading sign is the only thing
  // skipped; empty text gives 0. "12.3" gives whole 12 and fraction 3, padded to 3000, so 123000.
  // Digits past the fourth are dropped, not rounded: "1.23456" gives 12345.
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t whole = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) whole = whole * 10 + (text[i] - '0');
  int64_t fraction = 0;
  int digits = 0;
  if (i < text.size() && text[i] == '.')
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
      if (digits < 4) fraction = fraction * 10 + (text[i] - '0'), ++digits;
  for (; digits < 4; ++digits) fraction *= 10;
  int64_t value = whole * 10000 + fraction;
  return negative ? -value : value;
}

int64_t WholeNumberOf(std::string_view text, int64_t fallback) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t value = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  return r.ec == std::errc() ? value : fallback;
}

std::string AmountText(int64_t tenThousandths) {
  const bool negative = tenThousandths < 0;
  // The magnitude is taken as unsigned so that the most negative value negates without overflow.
  const uint64_t v = negative ? 0 - static_cast<uint64_t>(tenThousandths) : static_cast<uint64_t>(tenThousandths);
  // E.g. 123450 becomes (123450 + 50) / 100 = 1235, so "12.35". -49 rounds to 0 cents and prints
  // "0.00", because the minus appears only when cents are nonzero.
  const uint64_t cents = (v + 50) / 100;  // half away from zero
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s%llu.%02llu", negative && cents ? "-" : "", static_cast<unsigned long long>(cents / 100),
                static_cast<unsigned long long>(cents % 100));
  return buf;
}

// Multiplies two ten-thousandth values in 128 bits (a GCC and Clang extension) so the product
// cannot overflow, then truncates toward zero: 25000 × 30000 / 10000 = 75000, i.e. 2.5 × 3 = 7.5.
int64_t Times(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<__int128>(a) * b / 10000); }

// Rounds to whole cents through AmountText, e.g. 12345 becomes "1.23" and then 12300.
int64_t ToCents(int64_t v) { return AmountOf(AmountText(v)); }

// `percent` is in ten-thousandths too: 100.00 (1000000) at 8.25 (82500) gives Times = 8250000,
// divided by 100 gives 82500, i.e. 8.25.
int64_t PercentOf(int64_t value, int64_t percent) { return ToCents(Times(value, percent) / 100); }

// Keeps all four decimals without rounding, e.g. -12345 gives "-1.2345".
std::string FixedText(int64_t tenThousandths) {
  const bool negative = tenThousandths < 0;
  const uint64_t v = negative ? 0 - static_cast<uint64_t>(tenThousandths) : static_cast<uint64_t>(tenThousandths);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s%llu.%04llu", negative ? "-" : "", static_cast<unsigned long long>(v / 10000),
                static_cast<unsigned long long>(v % 10000));
  return buf;
}

// Strips leading zeros of the whole part and trailing zeros of the fraction: "007.500" gives "7.5"
// and ".5" gives "0.5". A value that ends up zero drops its sign, so "-0.00" gives "0". The digits
// themselves are not checked.
std::string QuantityText(std::string_view text) {
  std::string_view sign;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    if (text[0] == '-') sign = "-";
    text.remove_prefix(1);
  }
  std::string_view whole = text.substr(0, text.find('.'));
  std::string_view fraction = whole.size() < text.size() ? text.substr(whole.size() + 1) : std::string_view();
  while (whole.size() > 1 && whole[0] == '0') whole.remove_prefix(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
  if (whole.empty()) whole = "0";
  const bool zero = whole == "0" && fraction.empty();
  std::string out(zero ? std::string_view() : sign);
  out += whole;
  if (!fraction.empty()) out.append(".").append(fraction);
  return out;
}

// Pads to at least two decimals and never cuts any: "7" gives "7.00", "7.5" gives "7.50", "7.125"
// stays.
std::string PriceText(std::string_view text) {
  std::string out = QuantityText(text);
  const size_t point = out.find('.');
  if (point == std::string::npos) return out + ".00";
  if (out.size() - point < 3) out.append(3 - (out.size() - point), '0');
  return out;
}

// FullName when the record has one, else Name; a record with neither gives empty text.
std::string NameOf(pugi::xml_node record) {
  pugi::xml_node full = record.child("FullName");
  return (full ? full : record.child("Name")).text().get();
}

}  // namespace brindlet::simulator
