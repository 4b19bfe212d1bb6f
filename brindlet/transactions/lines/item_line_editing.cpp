// An item line edited as a grid row: which fields may change, what each shows, and how an
// edited text goes back through the put accessors. Numbers are shown and read with a full
// stop as the decimal point, whatever the process locale, so that a text shown reads back
// as the same value.

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/engine/put_journal.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/items/item_record.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/variant.h"
#include "brindlet/transactions/lines/item_line.h"

namespace brindlet {
namespace {

// The pattern "0.00": two decimals, halves away from zero.
std::string Formatted(Currency value) { return AmountToXml(value); }

// A cost or markup: a percentage always shows, with its sign; an amount unless hidden.
std::string RateText(Currency value, bool percent, bool hidden) {
  if (percent) return Formatted(value) + "%";
  return hidden ? "" : Formatted(value);
}

std::string QuantityText(Currency value) { return Variant(value).ToString(); }

std::string DateText(Date value) {
  int y, m, d;
  value.ToYmd(y, m, d);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", m, d, y);
  return buf;
}

bool ReadNumber(std::string_view text, int& out) {
  if (text.empty()) return false;
  auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// "mm/dd/yyyy" as shown (one-digit month and day too), or "yyyy-mm-dd"; a day the month
// does not have is no date.
bool ParseDate(std::string_view text, Date& out) {
  const char sep = text.find('/') != std::string_view::npos ? '/' : '-';
  const size_t a = text.find(sep);
  const size_t b = a == std::string_view::npos ? a : text.find(sep, a + 1);
  if (b == std::string_view::npos || text.find(sep, b + 1) != std::string_view::npos) return false;
  int p[3];
  if (!ReadNumber(text.substr(0, a), p[0]) || !ReadNumber(text.substr(a + 1, b - a - 1), p[1]) ||
      !ReadNumber(text.substr(b + 1), p[2]))
    return false;
  const int year = sep == '/' ? p[2] : p[0], month = sep == '/' ? p[0] : p[1], day = sep == '/' ? p[1] : p[2];
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > Date::DaysInMonth(year, month))
    return false;
  out = Date::FromYmd(year, month, day);
  return true;
}

// The number a text begins with, read as far as it goes ("7.5%" is 7.5, "abc" is 0).
Currency LeadingNumber(std::string_view text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return Currency();
  size_t end = start;
  if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
  bool point = false;
  while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || (text[end] == '.' && !point))) {
    point = point || text[end] == '.';
    ++end;
  }
  std::string number(text.substr(start, end - start));
  if (number.empty() || number == "-" || number == "+" || number == "." || number == "-." || number == "+.")
    return Currency();
  return Variant(number).ToCurrency();
}

bool In(qbEnumItemType kind, std::initializer_list<int> kinds) {
  for (int k : kinds)
    if (kind == k) return true;
  return false;
}

}  // namespace

// The kind of the line's item, qbItemEmpty for a line without one.
static qbEnumItemType KindOfLine(const txnItemLine& line, Ref<ItemRecord>* item = nullptr) {
  Ref<ItemRecord> found = line.ItemObject();
  if (item) *item = found;
  return found ? found->ItemType() : qbItemEmpty;
}

bool txnItemLine::FieldCanBeUpdated(qoEnumFldTxn iFld) const {
  if (iFld < qoFldTxnItem || iFld > qoFldTxnCustomer) return false;
  if (ObjectState() != qoObjectStateNew) return false;
  Ref<ItemRecord> item;
  const qbEnumItemType kind = KindOfLine(*this, &item);
  if (kind == qbItemEmpty) return true;
  // A member line refuses its own item, class, customer, cost and amount (its group sets them).
  const bool member = IsGroupMemberLine();
  switch (iFld) {
    case qoFldTxnItem:
    case qoFldTxnDescription:
      return !member;
    case qoFldTxnQuantity:
      if (In(kind, {qbItemService, qbItemNonInventory, qbItemOtherCharge})) return !item->SalesCostIsPercent();
      return In(kind, {qbItemInventory, qbItemGroup});
    case qoFldTxnCost:
      return !member &&
             In(kind, {qbItemService, qbItemInventory, qbItemNonInventory, qbItemOtherCharge, qbItemDiscount});
    case qoFldTxnServiceDate:
    case qoFldTxnClass:
      return !member && kind != qbItemSubtotal;
    case qoFldTxnAmount:
      return !isGroup_ && kind != qbItemSubtotal;
    case qoFldTxnTax:
      return !In(kind, {qbItemSubtotal, qbItemGroup, qbItemPayment, qbItemSalesTax, qbItemSalesTaxGroup});
    case qoFldTxnMarkup:
      return ParentTxnType() == qoObjectTypeEstimate &&
             In(kind, {qbItemService, qbItemInventory, qbItemNonInventory, qbItemOtherCharge});
    case qoFldTxnCustomer:
      return !member && IsPurchaseOwner();
  }
  return false;
}

std::string txnItemLine::FieldDisplayString(qoEnumFldTxn iFld) const {
  const qbEnumItemType kind = KindOfLine(*this);
  const bool noItem = kind == qbItemEmpty;
  switch (iFld) {
    case qoFldTxnItem:
      return Item();
    case qoFldTxnQuantity: {
      const bool entered = QuantityEntered();
      if (In(kind, {qbItemService, qbItemNonInventory, qbItemOtherCharge}))
        return !CostIsPercent() && entered ? QuantityText(Quantity()) : "";
      if (In(kind, {qbItemInventory, qbItemGroup})) return entered ? QuantityText(Quantity()) : "";
      if (noItem) return entered && Quantity() != Currency::FromRaw(Currency::kScale) ? QuantityText(Quantity()) : "";
      return "";
    }
    case qoFldTxnDescription:
      return Description();
    case qoFldTxnCost:
      return RateText(Cost(), CostIsPercent(), In(kind, {qbItemSubtotal, qbItemGroup, qbItemPayment}) ||
                                                   (noItem && Cost() == Currency()));
    case qoFldTxnServiceDate:
      return kind == qbItemSubtotal || ServiceDate().IsZero() ? "" : DateText(ServiceDate());
    case qoFldTxnClass:
      return In(kind, {qbItemSubtotal, qbItemGroup}) ? "" : Class();
    case qoFldTxnAmount:
      return Amount() == Currency() && noItem ? "" : Formatted(Amount());
    case qoFldTxnTax:
      return noItem || In(kind, {qbItemSubtotal, qbItemPayment, qbItemSalesTax, qbItemSalesTaxGroup}) ? ""
                                                                                                        : SalesTaxCode();
    case qoFldTxnMarkup:
      return RateText(Markup(), MarkupIsPercent(),
                      In(kind, {qbItemSubtotal, qbItemGroup, qbItemSalesTax, qbItemSalesTaxGroup}) ||
                          (noItem && Cost() == Currency()));
    case qoFldTxnCustomer:
      return Customer();
  }
  return "";
}

bool txnItemLine::FieldUpdate(qoEnumFldTxn iFld, const std::string& sData) {
  if (sData == FieldDisplayString(iFld)) return false;
  // One edit, though it may take two puts: the line keeps neither when the second refuses.
  PutJournal put(*this);
  switch (iFld) {
    case qoFldTxnQuantity:
      if (sData.empty()) {
        Quantity(Currency::FromRaw(Currency::kScale));
        Store().StoreBool(kQuantityEntered, false);
      } else {
        Quantity(Variant(sData).ToCurrency());
      }
      return true;
    case qoFldTxnCost:
    case qoFldTxnMarkup: {
      // "7.5%" is a percentage of 7.5, anything else the number it begins with.
      const bool cost = iFld == qoFldTxnCost;
      PutField(cost ? kCostIsPercent : kMarkupIsPercent, Variant(!sData.empty() && sData.back() == '%'));
      PutField(cost ? kCost : kMarkup, Variant(LeadingNumber(sData)));
      return true;
    }
    case qoFldTxnServiceDate: {
      Date date;
      if (!sData.empty() && !ParseDate(sData, date))
        RaiseLineValueError(kErrInvalidDateFormat, kMsgInvalidDateFormat, kServiceDate, sData);
      ServiceDate(date);
      return true;
    }
    default:
      break;
  }
  // The other fields take the text as it stands.
  static constexpr std::pair<qoEnumFldTxn, uint16_t> kAsText[] = {
      {qoFldTxnItem, kItem},   {qoFldTxnDescription, kDescription}, {qoFldTxnClass, kClass},
      {qoFldTxnAmount, kAmount}, {qoFldTxnTax, kSalesTaxCode},      {qoFldTxnCustomer, kCustomer}};
  for (const auto& [code, field] : kAsText)
    if (code == iFld) {
      PutField(field, Variant(sData));
      return true;
    }
  return !sData.empty();
}

}  // namespace brindlet
