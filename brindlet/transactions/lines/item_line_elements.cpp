// The item line's kind table and its elements: what a line reads from a response or a saved
// file, and what it writes for each owner family, as a line or as a group, in the add form
// of a request and in the record image of a saved file.

#include <array>
#include <cstdint>
#include <limits>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/line_kind.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/items/item_record.h"
#include "brindlet/platform/xml/xml_node.h"
#include "brindlet/transactions/lines/detail/line_access.h"
#include "brindlet/transactions/lines/item_line.h"

namespace brindlet {
namespace {

using W = WriteForm;
using L = txnItemLine;

// The member lines of a group element: read from any owner's line element, written in the
// record image only (the package expands a group it is sent by itself).
constexpr uint16_t kFieldMemberLines = 0xFFF8;
// The package's line identifier: held for a group only, the one line whose image writes it.
constexpr uint16_t kFieldGroupLineID = 0xFFF9;

// --- write conditions --------------------------------------------------------------------------

const txnItemLine& Line(detail::FieldView record) { return record.As<const txnItemLine>(); }

bool HasItem(detail::FieldView record) { return !Line(record).Item().empty(); }
// A line read without a quantity writes none, as it was read.
bool HasQuantity(detail::FieldView record) { return detail::LineAccess::HasQuantity(Line(record)); }
bool QuantityNotOne(detail::FieldView record) {
  return HasQuantity(record) && Line(record).Quantity() != Currency::FromRaw(Currency::kScale);
}

// The kind of the line's item; a name that resolves to no item writes as an ordinary item
// would, and the package answers for the name it does not know.
qbEnumItemType KindOf(detail::FieldView record) {
  Ref<ItemRecord> item = Line(record).ItemObject();
  return item ? item->ItemType() : qbItemEmpty;
}
// Subtotal, discount, payment and tax lines carry no quantity on a sale.
bool SalesQuantity(detail::FieldView record) {
  if (!HasItem(record) || !HasQuantity(record)) return false;
  switch (KindOf(record)) {
    case qbItemSubtotal:
    case qbItemDiscount:
    case qbItemPayment:
    case qbItemSalesTax:
    case qbItemSalesTaxGroup:
      return false;
    default:
      return true;
  }
}
bool SalesRate(detail::FieldView record) { return HasItem(record) && KindOf(record) != qbItemSubtotal; }
// A request sends a line's rate only where it gives back the amount sent beside it (the package
// prices a line it is sent no quantity for as one unit); the record image keeps the rate shown.
bool RateSent(detail::FieldView record) { return detail::LineAccess::RateGivesAmount(Line(record), true); }
bool SalesRateSent(detail::FieldView record) {
  return SalesRate(record) && detail::LineAccess::RateGivesAmount(Line(record), SalesQuantity(record));
}
bool AmountKnown(detail::FieldView record) { return detail::LineAccess::AmountKnown(Line(record)); }

// --- the element sets --------------------------------------------------------------------------

struct Elements {
  std::vector<WriteStep> add, ret;
};
struct FamilyElements {
  Elements line, group;
};

// A line's add form and record image from its steps, which `steps` gives for the add form (false)
// or the image (true): the request leaves out what the package works out itself, the image keeps
// what the line shows. The image then has what only a saved file keeps.
Elements LineForms(std::vector<WriteStep> (*steps)(bool image), std::vector<WriteStep> retOnly = {}) {
  Elements e{steps(false), steps(true)};
  e.ret.insert(e.ret.end(), retOnly.begin(), retOnly.end());
  return e;
}
// A step the add form writes only while `sent` holds; the image always.
WriteStep SentWhen(bool image, bool (*sent)(detail::FieldView), WriteStep step) {
  return image ? step : When(sent, std::move(step));
}

// The elements a field is read from beside its own row's, each named once here for the
// reader and the writers: a group's item and amount, a rate in place of a cost, and the
// package's identifier of a group line.
constexpr std::string_view kGroupRefElement = "ItemGroupRef";
constexpr std::string_view kTotalAmountElement = "TotalAmount";
constexpr std::string_view kRateElement = "Rate";
constexpr std::string_view kRatePercentElement = "RatePercent";
constexpr std::string_view kTxnLineIDElement = "TxnLineID";

// Steps without a tag take their field's own element (named by Families, from the kind).
const WriteStep kItemRef{L::kItem, W::RefByName};
const WriteStep kGroupRef{L::kItem, kGroupRefElement, W::RefByName};
const WriteStep kDesc{L::kDescription, W::Text};
const WriteStep kQuantity = When(HasQuantity, {L::kQuantity, W::Quantity});
const WriteStep kAmount{L::kAmount, W::Amount};
const WriteStep kCustomer{L::kCustomer, W::RefByName};
const WriteStep kClass{L::kClass, W::RefByName};
const WriteStep kServiceDate{L::kServiceDate, W::DateIfSet};
const WriteStep kSalesTaxCode{L::kSalesTaxCode, W::RefByName};
const WriteStep kMembers{kFieldMemberLines, W::Custom};
const WriteStep kRate = Choice(L::kCost, kRateElement, W::Price, L::kCostIsPercent, kRatePercentElement);
// What only the image of a group keeps: the package's line identifier, its printing choice and
// the group's amount, which the package answers as TotalAmount. A group the package has not
// answered has no identifier, and one read without its amount has none to give until the walk
// sets it: neither is written then, as the package's answer never holds them empty.
const WriteStep kTxnLineID{L::kTxnLineID, kTxnLineIDElement, W::TextIfSet};
const WriteStep kPrintItems{L::kPrintItemsInGroup, W::Bool};
const WriteStep kTotalAmount = When(AmountKnown, {L::kAmount, kTotalAmountElement, W::Amount});

enum Family : uint8_t { kPurchase, kPurchaseOrder, kSales, kEstimate };

// A group's image is the package's own answer for the group, in its order, which mixes the
// elements of the add form with those only the image keeps.
const std::array<FamilyElements, 4>& Families() {
  static const std::array<FamilyElements, 4> families = [] {
    std::array<FamilyElements, 4> all = {{
        // Bills, checks, vendor credits, credit card charges and credits: the package answers no
        // printing choice for their groups.
        {LineForms([](bool image) {
           return std::vector<WriteStep>{kItemRef, kDesc,     kQuantity, SentWhen(image, RateSent, {L::kCost, W::Price}),
                                         kAmount,  kCustomer, kClass};
         }),
         {{kGroupRef, kDesc, kQuantity}, {kTxnLineID, kGroupRef, kDesc, kQuantity, kTotalAmount, kMembers}}},
        // Purchase orders: the package's line takes a rate only (an order line in percent fails
        // validation and is never sent), while the image keeps a percentage as the line holds it,
        // so that a saved file loads back the line it saved.
        {LineForms(
             [](bool image) {
               return std::vector<WriteStep>{kItemRef, kDesc,   kQuantity,
                                             image ? kRate : When(RateSent, {L::kCost, kRateElement, W::Price}),
                                             kClass,   kAmount, kCustomer, kServiceDate};
             },
             {{L::kReceivedQuantity, W::Amount}}),
         {{kGroupRef, kDesc, kQuantity, kServiceDate},
          {kTxnLineID, kGroupRef, kDesc, kQuantity, kPrintItems, kTotalAmount, kServiceDate, kMembers}}},
        // Invoices, sales receipts, credit memos.
        {LineForms([](bool image) {
           return std::vector<WriteStep>{kItemRef,
                                         kDesc,
                                         When(SalesQuantity, kQuantity),
                                         When(image ? SalesRate : SalesRateSent, kRate),
                                         When(HasItem, kClass),
                                         When(HasItem, kAmount),
                                         kServiceDate,
                                         kSalesTaxCode};
         }),
         {{kGroupRef, kDesc, When(QuantityNotOne, kQuantity), kServiceDate},
          {kTxnLineID, kGroupRef, kDesc, When(QuantityNotOne, kQuantity), kPrintItems, kTotalAmount, kServiceDate,
           kMembers}}},
        // Estimates: the package is sent no quantity of 1, and keeps none then; the image keeps
        // every quantity the line has, since one left out reads back as none.
        {LineForms([](bool image) {
           return std::vector<WriteStep>{kItemRef,
                                         kDesc,
                                         image ? kQuantity : When(QuantityNotOne, kQuantity),
                                         SentWhen(image, RateSent, kRate),
                                         kClass,
                                         kAmount,
                                         kSalesTaxCode,
                                         Choice(L::kMarkup, W::Price, L::kMarkupIsPercent)};
         }),
         {{kGroupRef, kDesc, When(QuantityNotOne, kQuantity)},
          {kTxnLineID, kGroupRef, kDesc, When(QuantityNotOne, kQuantity), kPrintItems, kTotalAmount, kMembers}}},
    }};
    for (FamilyElements& family : all)
      for (Elements* forms : {&family.line, &family.group}) {
        txnItemLine::Kind().NameSteps(forms->add);
        txnItemLine::Kind().NameSteps(forms->ret);
      }
    return all;
  }();
  return families;
}

// The element names by owner type: line add, line image, group add, group image.
struct OwnerRow {
  int16_t ownerType;  // 0: every owner type without a row of its own
  Family family;
  std::string_view lineAdd, lineRet, groupAdd, groupRet;
};
constexpr OwnerRow kOwners[] = {
    {0, kPurchase, "ItemLineAdd", "ItemLineRet", "ItemGroupLineAdd", "ItemGroupLineRet"},
    {qoObjectTypePurchaseOrder, kPurchaseOrder, "PurchaseOrderLineAdd", "PurchaseOrderLineRet",
     "PurchaseOrderLineGroupAdd", "PurchaseOrderLineGroupRet"},
    {qoObjectTypeInvoice, kSales, "InvoiceLineAdd", "InvoiceLineRet", "InvoiceLineGroupAdd", "InvoiceLineGroupRet"},
    {qoObjectTypeSalesReceipt, kSales, "SalesReceiptLineAdd", "SalesReceiptLineRet", "SalesReceiptLineGroupAdd",
     "SalesReceiptLineGroupRet"},
    {qoObjectTypeCreditMemo, kSales, "CreditMemoLineAdd", "CreditMemoLineRet", "CreditMemoLineGroupAdd",
     "CreditMemoLineGroupRet"},
    {qoObjectTypeEstimate, kEstimate, "EstimateLineAdd", "EstimateLineRet", "EstimateLineGroupAdd",
     "EstimateLineGroupRet"},
};

const OwnerRow& RowOf(qoEnumListObjectType owner) {
  for (const OwnerRow& row : kOwners)
    if (row.ownerType == owner) return row;
  return kOwners[0];
}

}  // namespace

LineKind MakeItemLineKind(void (*check)(detail::FieldView)) {
  LineKind k;
  k.className = "txnItemLine";
  k.errorWord = "txnItemLine";
  k.unknownFieldText = "Unknown field: ";
  AppendFieldTable(k, 0, BRINDLET_FIELD_ROWS(BRINDLET_ITEM_LINE_FIELDS));
  k.elements.insert(k.elements.end(), {
      {kTxnLineIDElement, kFieldGroupLineID},
      {kTotalAmountElement, L::kAmount},
      {kRatePercentElement, L::kCost, L::kCostIsPercent, true},
      {kRateElement, L::kCost},
      {kGroupRefElement, L::kItem},
  });
  for (const OwnerRow& row : kOwners) k.elements.push_back({row.lineRet, kFieldMemberLines});
  k.elements.insert(k.elements.end(), {
      {"MarkupRate", L::kMarkup, L::kMarkupIsPercent, false},
      {"MarkupRatePercent", L::kMarkup, L::kMarkupIsPercent, true},
  });
  for (const OwnerRow& row : kOwners) k.elementNames.push_back({row.ownerType, row.lineAdd, row.lineRet});
  k.rules = {AmountNeedsRule(L::kAmount, L::kItem, kErrLineNeedsItem, kMsgLineNeedsItem),
             {RuleKind::Custom, 0, 0, 0, {}, check}};
  k.Finish();
  return k;
}

std::string_view txnItemLine::ElementName(bool bRet) const {
  const OwnerRow& row = RowOf(LineRecord::ParentTxnType());
  if (WritesGroupElement()) return bRet ? row.groupRet : row.groupAdd;
  return bRet ? row.lineRet : row.lineAdd;
}

const std::vector<WriteStep>& txnItemLine::WriteSteps(qoEnumListObjectType owner, bool group, bool bRet) {
  const FamilyElements& family = Families()[RowOf(owner).family];
  const Elements& forms = group ? family.group : family.line;
  return bRet ? forms.ret : forms.add;
}

int32_t txnItemLine::XMLInsert(XMLBLDR& bldr, bool bRet) {
  const qoEnumListObjectType owner = LineRecord::ParentTxnType();
  const OwnerRow& row = RowOf(owner);
  const bool group = WritesGroupElement();
  const std::string_view tag = group ? (bRet ? row.groupRet : row.groupAdd) : (bRet ? row.lineRet : row.lineAdd);
  bldr.OpenAggregateOnly(tag);
  Store().Write(WriteSteps(owner, group, bRet), bldr, bRet);
  bldr.EndAggregate(tag);
  return 0;
}

int32_t txnItemLine::FromDom(const XmlNode& node) {
  // The quantity holds a value that no element's text reads as until the read is over: a line
  // whose element holds no Quantity has none. A group without one is one group, as the package
  // expands it (and as its image, which leaves a quantity of 1 out, means it).
  constexpr int64_t kUnread = std::numeric_limits<int64_t>::min();
  Store().StoreInt(kQuantity, kUnread);
  struct QuantityRead {
    txnItemLine& line;
    ~QuantityRead() {
      if (line.Quantity().Raw() != kUnread) return;
      line.Store().StoreInt(kQuantity, line.groupHead_ ? Currency::kScale : 0);
      line.quantityNone_ = !line.groupHead_;
    }
  } settle{*this};
  // What the code read taxes is worked out when first needed: a read looks nothing up, so that
  // a saved file loads without the package and an answer without a query per line.
  taxabilityDue_ = true;
  ReportChange();
  return LineRecord::FromDom(node);
}

void txnItemLine::ReadPseudoField(uint16_t field, const XmlNode& child) {
  if (field == kFieldMemberLines)
    GroupLines()->AddFromDom(child, true);
  else if (field == kFieldGroupLineID) {
    if (groupHead_) Store().StoreText(kTxnLineID, child.Text());
  } else
    LineRecord::ReadPseudoField(field, child);
}

void txnItemLine::WriteStepCustom(const WriteStep& step, XMLBLDR& bldr) const {
  if (step.field == kFieldMemberLines && groupLines_) groupLines_->XMLInsert(bldr, true);
}

}  // namespace brindlet
