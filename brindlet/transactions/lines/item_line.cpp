#include "brindlet/transactions/lines/item_line.h"

#include <string>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/list_ref_routines.h"
#include "brindlet/core/object_error.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_event_sink.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/engine/line_kind.h"
#include "brindlet/engine/put_journal.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/engine/txn_kind.h"
#include "brindlet/items/item_discount.h"
#include "brindlet/items/item_group.h"
#include "brindlet/items/item_record.h"
#include "brindlet/items/item_subtotal.h"
#include "brindlet/lists/sales_tax_codes/sales_tax_code.h"
#include "brindlet/transactions/lines/detail/line_access.h"

namespace brindlet {
namespace {

bool HasChildNamed(const XmlNode& node, std::string_view name) {
  for (const XmlNode& child : node.ChildNodes())
    if (child.NodeType() == XmlNodeType::Element && child.BaseName() == name) return true;
  return false;
}

constexpr std::initializer_list<int16_t> kServiceDateOwners = {qoObjectTypePurchaseOrder, qoObjectTypeInvoice,
                                                               qoObjectTypeSalesReceipt, qoObjectTypeCreditMemo};
constexpr std::initializer_list<int16_t> kPercentOwners = {qoObjectTypePurchaseOrder, qoObjectTypeInvoice,
                                                           qoObjectTypeSalesReceipt, qoObjectTypeCreditMemo,
                                                           qoObjectTypeEstimate};
constexpr std::initializer_list<int16_t> kSalesOwners = {qoObjectTypeInvoice, qoObjectTypeSalesReceipt,
                                                         qoObjectTypeCreditMemo, qoObjectTypeEstimate};

bool IsEstimate(qoEnumListObjectType owner) { return owner == qoObjectTypeEstimate; }

// The kinds whose defaults price the line by the unit, keeping the quantity it holds.
bool PricedByTheUnit(qbEnumItemType kind) {
  return kind == qbItemService || kind == qbItemInventory || kind == qbItemNonInventory || kind == qbItemOtherCharge;
}

// Turns the relay off for the defaults an item put applies, and on again however it ends:
// the owner is neither asked about nor warned of what the defaults do.
class RelayHold {
 public:
  explicit RelayHold(Ref<qcEventSink> relay) : relay_(std::move(relay)) {
    if (relay_) relay_->Disabled(true);
  }
  ~RelayHold() {
    if (relay_) relay_->Disabled(false);
  }
  RelayHold(const RelayHold&) = delete;
  RelayHold& operator=(const RelayHold&) = delete;

 private:
  Ref<qcEventSink> relay_;
};

}  // namespace

// The kind table beside the element tables (item_line_elements.cpp).
LineKind MakeItemLineKind(void (*check)(detail::FieldView));

// A purchase order line cannot be priced in percent, since the package's purchase order line
// has no percentage rate.
void txnItemLine::CheckLine(detail::FieldView record) {
  const auto& line = record.As<const txnItemLine>();
  if (line.ParentTxnType() == qoObjectTypePurchaseOrder && line.CostIsPercent())
    AddFieldError(record, kCost, kErrPercentOnPurchaseOrder, kMsgPercentOnPurchaseOrder);
}

const LineKind& txnItemLine::Kind() {
  static const LineKind kind = MakeItemLineKind(CheckLine);
  return kind;
}

txnItemLine::txnItemLine() { StoreQuantity(Currency::FromRaw(Currency::kScale)); }

txnItemLine::~txnItemLine() {
  if (groupLines_) groupLines_->HoldingLine(nullptr);
}

// --- lookups ---------------------------------------------------------------------------------

Ref<ItemRecord> txnItemLine::ItemObject() const {
  if (Item().empty()) return nullptr;
  return AsItem(RefField(kItem)->Object());
}

Ref<ItemRecord> txnItemLine::LookUpItem(const std::string& fullName) const {
  auto [ref, found] = LookUp(kItem, fullName);
  Ref<ItemRecord> item = AsItem(found);
  if (!item) RaiseLineError(kErrInvalidItem, kMsgInvalidItem, kItem, fullName);
  return item;
}

bool txnItemLine::IsGroupMemberLine() const { return isGroup_ && !groupHead_; }

bool txnItemLine::FillingGroup() const {
  const auto* list = static_cast<const txnItemLines*>(OwningList());
  return list && list->IsGroupLines() && list->Holding();
}

void txnItemLine::RefuseMemberLine(uint16_t field) const {
  if (!FillingGroup() && IsGroupMemberLine()) RaiseLineError(kErrGroupMemberLine, kMsgGroupMemberLine, field);
}

// --- put accessors ---------------------------------------------------------------------------

void txnItemLine::TellOwner() {
  if (!AmountChangesHeld()) RaiseAmountChange();
}

void txnItemLine::Recalculate(LinePut put) {
  CalcAmount(put);
  ReportChange();
  TellOwner();
}

template <class Work>
void txnItemLine::PutFigure(uint16_t field, Currency value, Work&& work) {
  const Variant given(value);
  Store().SayOverflowOf(field, given, [&] {
    work();
    // The owner's totals are the put's too: a figure that holds on its line may still carry the
    // transaction's sum beyond the range.
    ReportChange();
    TellOwner();
  });
  AmountPutBy(field, given);
}

void txnItemLine::Description(std::string value) { SetText(kDescription, std::move(value)); }

void txnItemLine::Class(std::string fullName) {
  RefuseMemberLine(kClass);
  SetRefName(kClass, std::move(fullName));
}

void txnItemLine::Customer(const std::string& fullName) {
  RefuseMemberLine(kCustomer);
  Store().MarkDirty(true, kCustomer);
  if (!IsPurchaseOwner()) RaiseLineError(kErrNotValidForTxnType, kMsgNotValidForTxnType, kCustomer);
  auto [ref, found] = LookUp(kCustomer, fullName);
  if (!found) RaiseLineError(kErrCustomerNotFound, kMsgCustomerNotFound, kCustomer, fullName);
  ReplaceRef(kCustomer, *ref);
}

void txnItemLine::ServiceDate(Date value) {
  CheckTxnTypeIn(kServiceDateOwners, kServiceDate);
  SetDate(kServiceDate, value);
}

void txnItemLine::CostIsPercent(bool value) {
  RefuseMemberLine(kCostIsPercent);
  if (value) CheckTxnTypeIn(kPercentOwners, kCostIsPercent);
  SetBool(kCostIsPercent, value);
  ReportChange();
}

void txnItemLine::Cost(Currency value) {
  RefuseMemberLine(kCost);
  PutJournal put(*this);
  SetCurrency(kCost, value);
  PutFigure(kCost, value, [this] { CalcAmount(LinePut::kCost); });
}

void txnItemLine::Quantity(Currency value) {
  PutJournal put(*this);
  SetCurrency(kQuantity, value);
  quantityNone_ = false;
  Store().StoreBool(kQuantityEntered, true);
  PutFigure(kQuantity, value, [this, value] {
    if (isGroup_ && groupLines_)
      for (int32_t i = 1; i <= groupLines_->Count(); ++i) groupLines_->Line(i)->ScaleGroupQuantity(value);
    CalcAmount(LinePut::kQuantity);
  });
}

void txnItemLine::Amount(Currency value) {
  RefuseMemberLine(kAmount);
  Store().MarkDirty(true, kAmount);
  PutJournal put(*this);
  if (!Item().empty()) {
    Ref<ItemRecord> item = ItemObject();
    if (item && item->ItemType() == qbItemSubtotal)
      RaiseLineError(kErrAmountNotModifiable, kMsgAmountNotModifiable, kAmount);
  }
  PutFigure(kAmount, value, [this, value] {
    SetAmountInternal(value);
    CalcAmount(LinePut::kAmount);
  });
}

void txnItemLine::SalesTaxCode(const std::string& fullName) {
  CheckTxnTypeIn(kSalesOwners, kSalesTaxCode);
  Store().MarkDirty(true, kSalesTaxCode);
  auto [ref, found] = LookUp(kSalesTaxCode, fullName);
  auto* code = dynamic_cast<brindlet::SalesTaxCode*>(found.get());
  if (!fullName.empty() && !code) RaiseLineError(kErrTaxCodeNotFound, kMsgTaxCodeNotFound, kSalesTaxCode, fullName);
  PutJournal put(*this);
  // A taxable code may carry the owner's tax beyond the range.
  Store().SayOverflowOf(kSalesTaxCode, Variant(fullName), [&] {
    TakeSalesTaxCode(fullName, code && code->IsTaxable());
    Recalculate(LinePut::kTaxCode);
  });
}

void txnItemLine::CheckEstimate(uint16_t field) const {
  if (ParentTxnType() != qoObjectTypeEstimate)
    RaiseLineError(kErrMarkupNotEstimate, std::to_string(kErrMarkupNotEstimate), field);
}

void txnItemLine::MarkupIsPercent(bool value) {
  CheckEstimate(kMarkupIsPercent);
  SetBool(kMarkupIsPercent, value);
}

void txnItemLine::Markup(Currency value) {
  CheckEstimate(kMarkup);
  PutJournal put(*this);
  SetCurrency(kMarkup, value);
  PutFigure(kMarkup, value, [this] { CalcAmount(LinePut::kOther); });
}

void txnItemLine::PutField(uint16_t field, const Variant& value) {
  switch (field) {
    case kItem: Item(value.ToString()); break;
    case kDescription: Description(value.ToString()); break;
    case kQuantity: Quantity(value.ToCurrency()); break;
    case kCost: Cost(value.ToCurrency()); break;
    case kCostIsPercent: CostIsPercent(value.ToBool()); break;
    case kAmount: Amount(value.ToCurrency()); break;
    case kServiceDate: ServiceDate(value.ToDate()); break;
    case kMarkup: Markup(value.ToCurrency()); break;
    case kMarkupIsPercent: MarkupIsPercent(value.ToBool()); break;
    case kClass: Class(value.ToString()); break;
    case kCustomer: Customer(value.ToString()); break;
    case kSalesTaxCode: SalesTaxCode(value.ToString()); break;
    default:
      LineRecord::PutField(field, value);
      ReportChange();
  }
}

// --- the item put ----------------------------------------------------------------------------

void txnItemLine::Item(const std::string& fullName) {
  RefuseMemberLine(kItem);
  Ref<ItemRecord> item = LookUpItem(fullName);
  Store().MarkDirty(true, kItem);
  PutJournal put(*this);
  const qbEnumItemType kind = item->ItemType();
  // An amount the item's price takes beyond the range, on the line or in the owner's totals, is
  // said of what the caller gave the price to meet: the quantity, where the caller gave one and
  // the item is priced by the unit, else the item itself. The defaults' own puts name nothing.
  const bool byQuantity = QuantityEntered() && PricedByTheUnit(kind);
  const uint16_t named = byQuantity ? kQuantity : kItem;
  const Variant given = byQuantity ? Variant(Quantity()) : Variant(fullName);
  Store().SayOverflowOf(named, given, [&] { TakeItemAndDefaults(item, kind); });
  AmountPutBy(named, given);
}

void txnItemLine::TakeItemAndDefaults(const Ref<ItemRecord>& item, qbEnumItemType kind) {
  // Reported before anything changes: a default refused half way leaves a changed line.
  ReportChange();
  // The amount changes of the defaults and of a group's expansion wait for the one this put
  // raises at its end.
  txnItemLines::AmountHold hold(OwningList());
  // A quantity of none the caller gave is the caller's: the item does not bill one unit for it.
  const bool noneGiven = QuantityEntered() && Quantity() == Currency();
  // The members are looked up before anything changes, so that a group naming an item the
  // list does not have leaves the line as it was.
  std::vector<Ref<ItemRecord>> members;
  if (kind == qbItemGroup)
    for (const auto& member : static_cast<ItemGroup&>(*item).GroupLines()->Snapshot())
      members.push_back(member->MemberItem("txnItemLine"));
  if (groupLines_) groupLines_->Clear();
  if (kind == qbItemGroup) {
    ExpandGroup(item, members);
  } else {
    if (!FillingGroup()) isGroup_ = false;
    groupHead_ = false;
    const bool purchase = IsPurchaseOwner();
    Ref<qcEventSink> relay = EventSink();
    if (kind == qbItemSalesTax || kind == qbItemSalesTaxGroup) {
      if (purchase) RaiseLineError(kErrUnsupportedItemType, kMsgUnsupportedItemType, kItem, item->FullName());
      if (relay) {
        qoEnumEventTypes id = qoEventItemTaxCodeQuery;
        std::string name = item->Name();
        relay->Raise(id, name);
        if (name.empty()) RaiseLineError(kErrTaxItemInHeader, kMsgTaxItemInHeader, kItem, item->FullName());
      }
    }
    RelayHold hold(relay);
    TakeItemDefaults(item, purchase);
    // Subtotal and discount lines, whose defaults leave no quantity, carry one unit. A line read
    // without a quantity keeps none: it is priced for one unit as it is.
    if (HasQuantity() && Quantity() == Currency() &&
        (!noneGiven || kind == qbItemSubtotal || kind == qbItemDiscount))
      Quantity(Currency::FromRaw(Currency::kScale));
    // An item brings no markup: the line's price is the item's sales price already, and a markup
    // over it would price the estimate above the invoice for the same lines. A markup is the
    // caller's to set.
    if (IsEstimate(ParentTxnType())) Store().StoreInt(kMarkup, 0);
    ResolveSalesTaxCode();
  }
  if (Ref<qcEventSink> relay = EventSink(); relay && !IsPurchaseOwner() && !item->HasSalesAndPurchase() &&
                                            item->ContainsExpenseAccount()) {
    qoEnumEventTypes id = qoEventWarning;
    std::string warning = std::to_string(static_cast<int>(qoWarningItemHasExpenseAccount));
    relay->Raise(id, warning);
  }
  Recalculate();
  if (hold.Release()) RaiseAmountChange();
}

void txnItemLine::TakeItem(const ItemRecord& item) {
  Ref<qcListObjectRef> ref = RefField(kItem);
  ref->SetFullNameInternal(item.FullName());
  ref->SetListIDInternal(item.ListID());
}

void txnItemLine::ExpandGroup(const Ref<ItemRecord>& group, const std::vector<Ref<ItemRecord>>& members) {
  TakeItem(*group);
  StoreQuantity(Currency::FromRaw(Currency::kScale));
  isGroup_ = true;
  groupHead_ = true;
  SetRefName(kClass, "");
  RefField(kCustomer)->SetFullNameInternal("");
  RefField(kCustomer)->SetListIDInternal("");
  Store().StoreBool(kMarkupIsPercent, true);
  Store().StoreInt(kMarkup, 0);
  Store().StoreInt(kAmount, 0);
  const bool purchase = IsPurchaseOwner();
  txnItemLines& list = *GroupLines();
  // Held while it is filled: that is what lets the members take puts a member line refuses
  // otherwise. The members' list tells no owner, so its hold ends without an event.
  txnItemLines::AmountHold filling(&list);
  const auto lines = static_cast<ItemGroup&>(*group).GroupLines()->Snapshot();
  for (size_t i = 0; i < lines.size(); ++i) {
    Store().StoreText(kDescription, purchase ? group->PurchaseDescription() : group->SalesDescription());
    const Currency perGroup = lines[i]->Quantity();
    Ref<txnItemLine> member = list.Add({.Item = members[i]->FullName(), .Quantity = perGroup * Quantity()});
    if (member) member->QuantityPerGroup(perGroup);
  }
}

void txnItemLine::TakeItemDefaults(const Ref<ItemRecord>& item, bool purchase) {
  switch (item->ItemType()) {
    case qbItemService:
    case qbItemInventory:
    case qbItemNonInventory:
    case qbItemOtherCharge:
      if (purchase && item->PurchaseCostIsPercent())
        RaiseLineError(kErrPercentOnPurchase, kMsgPercentOnPurchase, kItem, item->FullName());
      TakeItem(*item);
      if (purchase) {
        Cost(item->PurchaseCost());
        CostIsPercent(item->PurchaseCostIsPercent());
        Description(item->PurchaseDescription());
      } else {
        Cost(item->SalesCost());
        CostIsPercent(item->SalesCostIsPercent());
        Description(item->SalesDescription());
        SalesTaxCode(item->SalesTaxCode());
      }
      return;
    case qbItemSubtotal:
      TakeItem(*item);
      Description(static_cast<ItemSubtotal&>(*item).Description());
      StoreQuantity(Currency());
      Store().StoreInt(kCost, 0);
      return;
    case qbItemDiscount: {
      if (purchase) RaiseLineError(kErrUnsupportedItemType, kMsgUnsupportedItemType, kItem, item->FullName());
      auto& discount = static_cast<ItemDiscount&>(*item);
      Cost(discount.Amount());
      CostIsPercent(discount.AmountIsPercent());
      Description(discount.Description());
      StoreQuantity(Currency());
      TakeItem(*item);
      SalesTaxCode(discount.SalesTaxCode());
      return;
    }
    case qbItemPayment:
      if (purchase || IsEstimate(ParentTxnType()))
        RaiseLineError(kErrUnsupportedItemType, kMsgUnsupportedItemType, kItem, item->FullName());
      TakeItem(*item);
      return;
    default:
      TakeItem(*item);
      return;
  }
}

// --- sales tax codes -------------------------------------------------------------------------

void txnItemLine::TakeSalesTaxCode(const std::string& fullName, bool taxable) {
  // A reference of the line's own: the owner's customer code is never written through it.
  auto code = std::make_shared<qcListObjectRef>(qoListSalesTaxCodes);
  code->SetFullNameInternal(fullName);
  ReplaceRef(kSalesTaxCode, *code);
  Store().StoreBool(kIsTaxable, taxable);
  taxabilityDue_ = false;
  ReportChange();
}

bool txnItemLine::IsTaxable() const {
  if (taxabilityDue_) {
    // Worked out once, into the field a put of the code sets.
    auto& self = const_cast<txnItemLine&>(*this);
    self.Store().StoreBool(kIsTaxable, TaxesSales(*RefField(kSalesTaxCode)));
    self.taxabilityDue_ = false;
  }
  return Bool(kIsTaxable);
}

void txnItemLine::ResolveSalesTaxCode() {
  Ref<ItemRecord> item = ItemObject();
  if (!item) return;
  // Purchase lines carry no sales tax code (their owners have no customer code to give).
  bool sales = false;
  for (int16_t owner : kSalesOwners) sales = sales || owner == LineRecord::ParentTxnType();
  if (!sales) {
    TakeSalesTaxCode("", false);
    return;
  }
  switch (item->ItemType()) {
    case qbItemSubtotal:
    case qbItemGroup:
    case qbItemPayment:
    case qbItemSalesTax:
    case qbItemSalesTaxGroup:
      TakeSalesTaxCode("", false);
      return;
    default:
      break;
  }
  auto codeOf = [](const Ref<qcListObject>& record) { return std::dynamic_pointer_cast<brindlet::SalesTaxCode>(record); };
  Ref<brindlet::SalesTaxCode> itemCode;
  if (std::string name = item->SalesTaxCode(); !name.empty())
    itemCode = codeOf(FindListObject(name, qoListSalesTaxCodes, Session()));
  Ref<brindlet::SalesTaxCode> customerCode;
  if (customerSalesTaxCode_ && !customerSalesTaxCode_->FullName().empty())
    customerCode = codeOf(customerSalesTaxCode_->Object());
  // The customer's code decides unless the item is not taxable and the customer is; a
  // customer without a code leaves the item's own.
  Ref<brindlet::SalesTaxCode> taken = itemCode;
  if (customerCode && (!itemCode || itemCode->IsTaxable() || !customerCode->IsTaxable())) taken = customerCode;
  if (taken)
    TakeSalesTaxCode(taken == customerCode ? customerSalesTaxCode_->FullName() : item->SalesTaxCode(),
                     taken->IsTaxable());
  else
    TakeSalesTaxCode("", false);
}

void txnItemLine::CustomerSalesTaxCode(const Ref<qcListObjectRef>& code) {
  PutJournal::Keep(*this);
  customerSalesTaxCode_ = code;
  ResolveSalesTaxCode();
  if (groupLines_) groupLines_->CustomerSalesTaxCode(code);
}

// --- amounts ---------------------------------------------------------------------------------

void txnItemLine::SetAmountInternal(Currency value) {
  PutJournal::Keep(*this);
  Store().StoreInt(kAmount, RoundToCents(value).Raw());
  amountDue_ = false;
}

void txnItemLine::CalcAmount(LinePut put) {
  if (isGroup_) {
    SetAmountInternal(groupLines_ ? groupLines_->Total() : Currency());
    return;
  }
  if (put == LinePut::kTaxCode) return;
  if (put == LinePut::kAmount) {
    TakeRateOfAmount();
    return;
  }
  const Currency quantity = PricedQuantity(), cost = Cost(), amount = Amount();
  const Currency zero;
  if (IsEstimate(ParentTxnType()))
    SetAmountInternal(PricedAmount(quantity));
  else if (put != LinePut::kCost && amount > zero && cost == zero && quantity > zero)
    Store().StoreInt(kCost, Currency::FromDouble(amount.ToDouble() / quantity.ToDouble()).Raw());
  else if (put != LinePut::kQuantity && cost > zero && quantity == zero && amount > zero)
    StoreQuantity(Currency::FromDouble(amount.ToDouble() / cost.ToDouble()));
  else
    SetAmountInternal(PricedAmount(quantity));
}

Currency txnItemLine::PricedAmount(Currency quantity) const {
  const Currency cost = Cost();
  // An estimate without a markup is priced as an invoice is.
  if (!IsEstimate(ParentTxnType()) || Markup() == Currency()) return CentsOfProduct(quantity, cost);
  if (MarkupIsPercent())
    return RoundToCents(Currency::FromDouble((quantity * cost).ToDouble() * (Markup().ToDouble() / 100 + 1)));
  return RoundToCents(quantity * cost + Markup());
}

bool txnItemLine::RateGivesAmount(bool quantitySent) const {
  const Currency units = quantitySent ? PricedQuantity() : Currency::FromRaw(Currency::kScale);
  if (PricedAmount(units) == RoundToCents(Amount())) return true;
  // The rate of a line the package prices from the lines above it (a percentage, a discount, a
  // tax) is no price of a unit: it goes as ever. The item is looked up only for a line whose
  // figures disagree.
  if (CostIsPercent()) return true;
  Ref<ItemRecord> item = ItemObject();
  return item && PricedByWalk(*item);
}

void txnItemLine::TakeRateOfAmount() {
  if (CostIsPercent()) return;
  if (Ref<ItemRecord> item = ItemObject(); item && PricedByWalk(*item)) return;
  const Currency quantity = PricedQuantity(), cost = Cost(), amount = Amount();
  const Currency zero;
  if (IsEstimate(ParentTxnType())) {
    // The rate that the markup brings to the amount.
    const double units = quantity.ToDouble() * (MarkupIsPercent() ? Markup().ToDouble() / 100 + 1 : 1);
    const Currency marked = MarkupIsPercent() ? amount : amount - Markup();
    if (units != 0) Store().StoreInt(kCost, Currency::FromDouble(marked.ToDouble() / units).Raw());
    return;
  }
  if (quantity != zero)
    Store().StoreInt(kCost, Currency::FromDouble(amount.ToDouble() / quantity.ToDouble()).Raw());
  else if (cost > zero && amount > zero)
    StoreQuantity(Currency::FromDouble(amount.ToDouble() / cost.ToDouble()));
}

bool txnItemLine::PricedByWalk(const ItemRecord& item) const {
  switch (item.ItemType()) {
    case qbItemService:
    case qbItemNonInventory:
    case qbItemOtherCharge:
      return item.SalesCostIsPercent() && !IsPurchaseOwner();
    case qbItemInventory:
    case qbItemPayment:
      return false;
    default:
      return true;
  }
}

Currency txnItemLine::PricedQuantity() const {
  return quantityNone_ ? Currency::FromRaw(Currency::kScale) : Quantity();
}

void txnItemLine::StoreQuantity(Currency value) {
  Store().StoreInt(kQuantity, value.Raw());
  quantityNone_ = false;
}

void txnItemLine::QuantityPerGroup(Currency value) { Store().StoreInt(kQuantityPerGroup, value.Raw()); }

void txnItemLine::ScaleGroupQuantity(Currency q) {
  PutJournal::Keep(*this);
  StoreQuantity(QuantityPerGroup() * q);
  ReportChange();
}

// --- internal members ------------------------------------------------------------------------

Ref<txnItemLines> txnItemLine::GroupLines() const {
  if (!groupLines_) {
    groupLines_ = MakeShared<txnItemLines>();
    groupLines_->IsGroupLines(true);
    groupLines_->HoldingLine(const_cast<txnItemLine*>(this));
    groupLines_->ParentTxnType(LineRecord::ParentTxnType());
    groupLines_->Session(Session());
    if (customerSalesTaxCode_) groupLines_->CustomerSalesTaxCode(customerSalesTaxCode_);
  }
  return groupLines_;
}

void txnItemLine::KeepOwn() {
  LineRecord::KeepOwn();
  std::vector<txnItemLines::HeldLine> members;
  if (groupLines_) members = groupLines_->HeldLines();
  // Before the members are kept: taken back after them, the group holds them again as they were.
  PutJournal::OnUndo([this, groupLines = groupLines_, members, code = customerSalesTaxCode_, isGroup = isGroup_,
                      groupHead = groupHead_, amountDue = amountDue_, quantityNone = quantityNone_,
                      taxabilityDue = taxabilityDue_] {
    if (groupLines_ && groupLines_ != groupLines) groupLines_->HoldingLine(nullptr);
    groupLines_ = groupLines;
    if (groupLines_) groupLines_->HoldAgain(members);
    customerSalesTaxCode_ = code;
    isGroup_ = isGroup;
    groupHead_ = groupHead;
    amountDue_ = amountDue;
    quantityNone_ = quantityNone;
    taxabilityDue_ = taxabilityDue;
  });
  for (const txnItemLines::HeldLine& member : members) PutJournal::Keep(*member.line);
}

void txnItemLine::ParentTxnType(qoEnumListObjectType type) {
  LineRecord::ParentTxnType(type);
  if (groupLines_) groupLines_->ParentTxnType(type);
}

void txnItemLine::SetStates(qoEnumObjectState state) {
  LineRecord::SetStates(state);
  if (groupLines_) groupLines_->SetStates(state);
}

void txnItemLine::IsGroup(bool value) {
  if (!value && groupLines_) groupLines_->Clear();
  isGroup_ = value;
  if (!value) groupHead_ = false;
  ReportChange();
}

// --- the list --------------------------------------------------------------------------------

void txnItemLines::CheckNotGroupMember() const {
  if (isGroupLines_ && !Holding())
    throw AutomationError(kErrGroupMemberLine, "Brindlet:txnItemLines", kMsgGroupMemberLine);
}

Ref<txnItemLine> txnItemLines::Add(const txnItemLinesAddArgs& args) {
  CheckNotGroupMember();
  return std::static_pointer_cast<txnItemLine>(AddLine(
      [&](LineRecord& r) {
        auto& line = static_cast<txnItemLine&>(r);
        line.IsGroup(isGroupLines_);
        if (customerSalesTaxCode_) line.CustomerSalesTaxCode(customerSalesTaxCode_);
        // The line asks its owner about tax items and passes warnings while it is filled;
        // its amount changes wait for the one event the list raises once it holds the line.
        line.RelayOfList();
        if (args.Class && !args.Class->empty()) line.Class(*args.Class);
        if (args.Customer && !args.Customer->empty()) line.Customer(*args.Customer);
        // A quantity given is applied, none (0) too; only a left-out one leaves the line's one unit.
        if (args.Quantity) line.Quantity(*args.Quantity);
        if (args.Item && !args.Item->empty()) line.Item(*args.Item);
        if (args.ServiceDate && !args.ServiceDate->IsZero()) line.ServiceDate(*args.ServiceDate);
        if (args.Description && !args.Description->empty()) line.Description(*args.Description);
        // A group's quantity given with the group scales its members rather than being lost.
        if (line.IsGroup() && !line.IsGroupMemberLine() && args.Quantity && line.Quantity() != *args.Quantity)
          line.Quantity(*args.Quantity);
      },
      args.BeforeIndex.value_or(0)));
}

void txnItemLines::Remove(const Variant& vntIndexKey) {
  RefuseUnlessNew("Remove");
  CheckNotGroupMember();
  LineList::Remove(vntIndexKey);
}

int32_t txnItemLines::AddFromDom(const XmlNode& node, bool bIsGroup) {
  Ref<LineRecord> made = NewParsedLine(node);
  auto& line = static_cast<txnItemLine&>(*made);
  line.IsGroup(bIsGroup);
  // A group element read into a transaction's own lines is the group; read into a group's
  // lines, each element is one of its members.
  line.groupHead_ = bIsGroup && !isGroupLines_;
  if (bIsGroup) line.EventSink(nullptr);
  ReadParsedLine(made, node);
  if (line.groupHead_ && !HasChildNamed(node, "TotalAmount")) line.amountDue_ = groupAmountsDue_ = true;
  return 0;
}

bool txnItemLines::SettleLoaded() {
  if (!groupAmountsDue_) return true;
  // The walk looks the lines' items up: without the package it waits for a read that has it,
  // and the lines keep what the file gave them meanwhile.
  try {
    Total();
  } catch (const AutomationError&) {
    return false;
  }
  groupAmountsDue_ = false;
  return true;
}

void txnItemLines::CustomerSalesTaxCode(const Ref<qcListObjectRef>& code) {
  Wired();
  customerSalesTaxCode_ = code;
  for (int32_t i = 1; i <= Count(); ++i) Line(i)->CustomerSalesTaxCode(code);
}

LineSlot ItemLinesSlot(bool usedByDescription) {
  LineSlot slot;
  slot.name = "ItemLines";
  slot.make = &NewListOf<txnItemLines>;
  slot.lazy = true;
  slot.newOnLoad = true;
  slot.settleLoaded = [](LineList& lines) { return static_cast<txnItemLines&>(lines).SettleLoaded(); };
  slot.read = [](LineList& lines, const XmlNode& element, bool group) {
    detail::LineAccess::AddFromDom(static_cast<txnItemLines&>(lines), element, group);
  };
  if (usedByDescription)
    slot.used = [](const LineRecord& line) {
      const auto& item = static_cast<const txnItemLine&>(line);
      return !item.Item().empty() || !item.Description().empty();
    };
  else
    slot.used = [](const LineRecord& line) { return !static_cast<const txnItemLine&>(line).Item().empty(); };
  return slot;
}

}  // namespace brindlet
