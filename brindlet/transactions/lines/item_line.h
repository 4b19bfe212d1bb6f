#pragma once
// Item lines: the lines of the ten item-based transactions. A line names an item and takes
// its defaults from it (description, price, sales tax code); a group item expands into member
// lines that the line holds in its own list; quantity, cost and amount are kept consistent (the
// amount in cents, as it is sent), and every amount change tells the owner through its relay.
// The list's totalling walk sets the amounts of subtotal, discount, group and sales tax
// lines from the lines above them and answers the total and its taxable part.
//
// A line's elements depend on its owner's family (purchase, purchase order, sales,
// estimate) and on whether it stands for a group (item_line_elements.cpp).

#include <optional>
#include <string>
#include <vector>

#include "brindlet/engine/field_enum.h"
#include "brindlet/engine/line_list.h"
#include "brindlet/engine/line_record.h"
#include "brindlet/platform/automation/currency.h"
#include "brindlet/platform/automation/date.h"
#include "brindlet/transactions/lines/item_line_fields.def"

namespace brindlet {

class ItemRecord;
class qcListObjectRef;
class txnItemLines;
struct LineSlot;
namespace detail {
class FieldView;
struct LineAccess;
}

// The fields of a line as a grid row edits them.
enum qoEnumFldTxn : int16_t {
  qoFldTxnItem = 1,
  qoFldTxnQuantity = 2,
  qoFldTxnDescription = 3,
  qoFldTxnCost = 4,
  qoFldTxnServiceDate = 5,
  qoFldTxnClass = 6,
  qoFldTxnAmount = 7,
  qoFldTxnTax = 8,
  qoFldTxnMarkup = 9,
  qoFldTxnCustomer = 10,
};

class txnItemLine : public LineOf<txnItemLine> {
 public:
  // The item line's fields (item_line_fields.def).
  enum Field : uint16_t { BRINDLET_ITEM_LINE_FIELDS(BRINDLET_FIELD_ENUMERATOR) };

  txnItemLine();
  ~txnItemLine() override;
  static const LineKind& Kind();
  static const ClassInfo& TypeInfo();
  static const LineListPolicy& ListPolicy();
  static const ClassInfo& ListTypeInfo();

  // --- Public properties -------------------------------------------------------------------
  // The item by full name. Setting it looks the item up ("Invalid item specified" for no
  // item), checks that the owner may use it and applies its defaults; a group item expands
  // into member lines.
  std::string Item() const { return RefName(kItem); }
  void Item(const std::string& fullName);
  // The item record, or null when the line has none or it cannot be found.
  Ref<ItemRecord> ItemObject() const;

  std::string Description() const { return Text(kDescription); }
  void Description(std::string value);
  // Setting it recomputes the amount and tells the owner; on a group line it scales the
  // member lines. A line read without a quantity has none: 0 here, none written back, and it is
  // priced for one unit, as the package prices such a line, until a quantity is put. (A group
  // read without one is one group, as the package expands it.)
  Currency Quantity() const { return CurrencyValue(kQuantity); }
  void Quantity(Currency value);
  // Setting it recomputes the amount from it, 0 too.
  Currency Cost() const { return CurrencyValue(kCost); }
  void Cost(Currency value);
  bool CostIsPercent() const { return Bool(kCostIsPercent); }
  void CostIsPercent(bool value);
  // Refused on a subtotal line; otherwise held (in cents), and a line priced by quantity and rate
  // takes the rate it implies (or, without units, the quantity), so that the package books the
  // amount shown. Where that rate, to its four decimals, does not give the amount back, the line
  // is sent without it and shows the rate the package answers once committed. A line the walk
  // prices (a percentage, a discount, a sales tax) keeps its rate, and the walk its amount.
  Currency Amount() const { return CurrencyValue(kAmount); }
  void Amount(Currency value);
  std::string Class() const { return RefName(kClass); }
  void Class(std::string fullName);
  // Purchase lines only; the customer must exist.
  std::string Customer() const { return RefName(kCustomer); }
  void Customer(const std::string& fullName);
  Date ServiceDate() const { return DateValue(kServiceDate); }
  void ServiceDate(Date value);
  // Sales lines only; a code that names no sales tax code is refused. The line's
  // taxability follows the code.
  std::string SalesTaxCode() const { return RefName(kSalesTaxCode); }
  void SalesTaxCode(const std::string& fullName);
  // Estimates only.
  bool MarkupIsPercent() const { return Bool(kMarkupIsPercent); }
  void MarkupIsPercent(bool value);
  Currency Markup() const { return CurrencyValue(kMarkup); }
  void Markup(Currency value);

  bool PrintItemsInGroup() const { return Bool(kPrintItemsInGroup); }
  Currency ReceivedQuantity() const { return CurrencyValue(kReceivedQuantity); }
  // Whether the line's sales tax code taxes it: the code put last says so, and a line read from
  // an answer or a saved file works it out from the code it was read with when first asked (a
  // read looks nothing up). While that code cannot be looked up (no session yet) the lookup's
  // error is raised, as the totals raise it, and the next call looks again.
  bool IsTaxable() const;
  bool IsGroup() const { return isGroup_; }
  // The member lines of a group line (an empty member list on any other line).
  Ref<txnItemLines> GroupLines() const;
  // True on a member line of a group, false on the group line itself and on plain lines.
  // Outside its group's expansion a member line refuses a put of its item, class,
  // customer, cost, percentage mark or amount ("Line items within item groups cannot be
  // changed"): its group decides them.
  bool IsGroupMemberLine() const;
  // Validate (the record engine's) empties Errors and records, never raises: a line with an
  // amount needs an item, and a purchase order line cannot be priced in percent.

  // --- Editing a line as a grid row -----------------------------------------------------------
  // Whether a field (qoEnumFldTxn) may be edited, its display text, and applying an edited
  // text through the put accessors. Numbers are read and written with a full stop as the
  // decimal point whatever the process locale.
  bool FieldCanBeUpdated(qoEnumFldTxn iFld) const;
  std::string FieldDisplayString(qoEnumFldTxn iFld) const;
  bool FieldUpdate(qoEnumFldTxn iFld, const std::string& sData);

  int32_t FromDom(const XmlNode& node) override;

 protected:
  void ParentTxnType(qoEnumListObjectType type) override;
  using LineRecord::ParentTxnType;
  int32_t XMLInsert(XMLBLDR& bldr, bool bRet) override;
  using LineRecord::XMLInsert;
  std::string_view ElementName(bool bRet) const override;
  void PutField(uint16_t field, const Variant& value) override;
  void SetStates(qoEnumObjectState state) override;
  // Beside the line's store: its flags, its owner's code, its members and their list.
  void KeepOwn() override;
  void ReadPseudoField(uint16_t field, const XmlNode& child) override;
  void WriteStepCustom(const WriteStep& step, XMLBLDR& bldr) const override;

 private:
  friend class txnItemLines;
  friend struct detail::LineAccess;
  // The kind's rule of the line's own.
  static void CheckLine(detail::FieldView record);
  // What a line of an owner of that type writes, as a group or as a line, in the add form of a
  // request or the record image of a saved file (item_line_elements.cpp).
  static const std::vector<WriteStep>& WriteSteps(qoEnumListObjectType owner, bool group, bool bRet);
  // --- Internal members of the list (a friend) and the owners (through detail::LineAccess) ---
  // The owner's customer sales tax code, shared and only read: the line re-resolves its own
  // code from it (and passes it to its member lines).
  void CustomerSalesTaxCode(const Ref<qcListObjectRef>& code);
  // False empties the member lines first.
  void IsGroup(bool value);
  bool QuantityEntered() const { return Bool(kQuantityEntered); }
  Currency QuantityPerGroup() const { return CurrencyValue(kQuantityPerGroup); }
  void QuantityPerGroup(Currency value);
  // Quantity = QuantityPerGroup × q, stored without recalculation, event or state rule.
  void ScaleGroupQuantity(Currency q);
  // Stores the amount without recalculation, event or state rule (the totalling walk), in
  // cents as the amount form writes it: the line shows the figure it sends and saves.
  void SetAmountInternal(Currency value);
  // What a put that recalculates the line gave it.
  enum class LinePut : uint8_t { kOther, kQuantity, kCost, kAmount, kTaxCode };
  // Keeps Quantity, Cost and Amount consistent after a put (group lines: the total of their
  // members). A put of the quantity or the rate makes the amount their product, 0 included;
  // only the other of the two, when it is 0 beside an amount, is worked out from the amount. An
  // amount put holds the amount (TakeRateOfAmount); a tax code put prices nothing.
  void CalcAmount(LinePut put);
  // The rate an amount put implies, or without units the quantity; none for a percentage rate
  // or a line the walk prices.
  void TakeRateOfAmount();
  // Whether the list's walk (txnItemLines::WalkOver) works the line's amount out from the lines
  // above it or from its rate: a percentage price on a sale, a subtotal, a group, a discount, a
  // sales tax.
  bool PricedByWalk(const ItemRecord& item) const;
  // The units the line is priced for: its quantity, or one when it has none.
  Currency PricedQuantity() const;
  // What `quantity` units at the line's rate come to, in cents as the amount is held (on an
  // estimate, with its markup over them).
  Currency PricedAmount(Currency quantity) const;
  // Whether a request may send the line's rate beside its amount: the package, pricing the
  // quantity it is sent (one when `quantitySent` is false) at the rate it is sent, comes to the
  // amount it is sent (both in the forms the request writes them, which hold what the line holds).
  // A rate that does not give the amount back would make the request contradict itself, and
  // the package book the product or refuse the line: the line then goes without it, and the
  // package answers the rate its quantity and amount give. Lines the package prices from the
  // lines above them keep their rate, which prices no unit.
  bool RateGivesAmount(bool quantitySent) const;
  // Stores a quantity the line then has, 0 included.
  void StoreQuantity(Currency value);
  bool HasQuantity() const { return !quantityNone_; }

  // The item of that full name; "Invalid item specified" when there is none.
  Ref<ItemRecord> LookUpItem(const std::string& fullName) const;
  // True while the line's group expands: its list of members is held.
  bool FillingGroup() const;
  // Member lines refuse the puts of their item and money outside their group's expansion; the
  // refusal names the field put.
  void RefuseMemberLine(uint16_t field) const;
  // Markup puts (of `field`) outside estimates.
  void CheckEstimate(uint16_t field) const;
  // The steps of the Item put: all it does once the item is found, then its parts.
  void TakeItemAndDefaults(const Ref<ItemRecord>& item, qbEnumItemType kind);
  void TakeItem(const ItemRecord& item);
  void ExpandGroup(const Ref<ItemRecord>& group, const std::vector<Ref<ItemRecord>>& members);
  void TakeItemDefaults(const Ref<ItemRecord>& item, bool purchase);
  void ResolveSalesTaxCode();
  // Stores a new sales tax code reference of the line's own, and the code's taxability.
  void TakeSalesTaxCode(const std::string& fullName, bool taxable);
  // The amount-change steps after a put: CalcAmount, then event 1.
  void Recalculate(LinePut put = LinePut::kOther);
  // The same steps after the put of a figure (`field`, given `value`), `work` storing it and
  // working the line out from it: an amount, or an owner's total, worked out beyond the currency
  // range refuses the put as an overflow naming the field and the value put, as a date beyond
  // the range is (FieldStore::SayOverflowOf).
  template <class Work>
  void PutFigure(uint16_t field, Currency value, Work&& work);
  // Event 1, unless the line's list holds amount changes back (an Add filling the line, an
  // item put on it): the hold's opener raises the one event.
  void TellOwner();
  // The group itself (not one of its members) writes the group element.
  bool WritesGroupElement() const { return groupHead_; }
  // False for a group read without its amount (a file written before images kept it) until the
  // totalling walk sets it: an image writes such a group as it was read, never with 0.00.
  bool AmountKnown() const { return !amountDue_; }

  mutable Ref<txnItemLines> groupLines_;  // made on first use: most lines never hold members
  Ref<qcListObjectRef> customerSalesTaxCode_;
  bool isGroup_ = false;
  // The group itself: read from a group element or expanded from a group item. Known from
  // where the line came from, so that neither writing it nor telling it from its members
  // depends on the package answering a lookup of its item.
  bool groupHead_ = false;
  bool amountDue_ = false;
  // Read without a quantity (Quantity reads 0), and none put since.
  bool quantityNone_ = false;
  // Read with a sales tax code whose taxability is not worked out yet.
  bool taxabilityDue_ = false;
};

struct txnItemLinesAddArgs {
  std::optional<std::string> Item{};
  std::optional<Currency> Quantity{};
  std::optional<std::string> Description{}, Class{}, Customer{};
  std::optional<Date> ServiceDate{};
  std::optional<int16_t> BeforeIndex{};  // 0 or missing: appended
};

class txnItemLines : public LineListOf<txnItemLine> {
 public:
  // Refused on a member list outside its group's expansion and on a list that is not New.
  // The arguments go through the line's put accessors (class, customer, quantity, item,
  // service date, description), so the item's defaults can replace the ones before it. A
  // quantity given as 0 is kept (the line bills nothing); a left-out one is one unit.
  // Returns nothing when the new line fails its validation.
  Ref<txnItemLine> Add(const txnItemLinesAddArgs& args = {});
  void Remove(const Variant& vntIndexKey);
  // Runs the totalling walk: sets the amounts of subtotal, discount, group and sales tax
  // lines and answers the total; keeps the taxable part for TaxableTotal.
  Currency Total();
  // The taxable part of the last Total, not recomputed.
  Currency TaxableTotal() const { return taxableTotal_; }

 private:
  friend class txnItemLine;
  friend struct detail::LineAccess;
  // --- Internal members of the lines (a friend) and the owners (through detail::LineAccess) --
  // Reads one line element (a group element when bIsGroup) into a new line and appends it.
  int32_t AddFromDom(const XmlNode& node, bool bIsGroup);
  // The owner's customer sales tax code, passed to every line.
  void CustomerSalesTaxCode(const Ref<qcListObjectRef>& code);
  // The same code kept for the lines Add makes only; the lines held keep theirs.
  void HoldCustomerSalesTaxCode(const Ref<qcListObjectRef>& code) { customerSalesTaxCode_ = code; }
  const Ref<qcListObjectRef>& CustomerSalesTaxCode() const { return customerSalesTaxCode_; }
  bool IsGroupLines() const { return isGroupLines_; }
  void IsGroupLines(bool value) { isGroupLines_ = value; }
  // Lines of this list in order, typed.
  Ref<txnItemLine> Line(int32_t position) const {
    return std::static_pointer_cast<txnItemLine>(Lines().At(position));
  }

  class WalkItems;
  // The running figures of the walk after a line; `sinceSubtotal` is what the lines below the
  // last subtotal line (or from the top) added to the total.
  struct WalkFigures {
    Currency total, previous, taxable, sinceSubtotal;
  };
  void CheckNotGroupMember() const;
  bool PurchaseOwner() const { return IsPurchaseOwnerType(ParentTxnType(), "txnItemLines"); }
  // One line's step of the walk: its amount where its kind takes it from the lines above,
  // and its share of the figures.
  void WalkOver(txnItemLine& line, WalkItems& items, WalkFigures& figures) const;

  Ref<qcListObjectRef> customerSalesTaxCode_;
  std::vector<WalkFigures> walkFigures_;  // after each line, as far as the last walk went
  // A group was read without its amount (a file saved before images kept it): the walk sets it.
  bool groupAmountsDue_ = false;
  // A list loaded from a saved file, before its first read: walked when a group's amount is due.
  // False when the walk cannot run yet.
  bool SettleLoaded();
  friend LineSlot ItemLinesSlot(bool usedByDescription);
  Currency taxableTotal_;
  bool isGroupLines_ = false;
};

// The item lines slot of a transaction kind: the lines' and group lines' elements read into a
// txnItemLines; fetched on first use by a record read without them, New again in a record
// loaded from a saved file, and walked by validation, where a line counts when it names an item
// (or, with `usedByDescription`, also when it has a description).
LineSlot ItemLinesSlot(bool usedByDescription);

}  // namespace brindlet
