#pragma once
// What the sales transactions share: the header every sales form carries (reference number,
// bill-to address, terms with the due date they give, customer, class, sales rep, header
// sales tax item and customer sales tax code, ...), the resolving setters of the customer,
// terms, tax item and tax code, the sales tax arithmetic, the item lines with their tax query
// and warning. A kind adds its own fields after these and its own totals.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "brindlet/engine/field_enum.h"
#include "brindlet/engine/list_collection.h"
#include "brindlet/engine/ref_setter.h"
#include "brindlet/engine/txn_record.h"
#include "brindlet/transactions/lines/item_line.h"
#include "brindlet/platform/automation/currency.h"
#include "brindlet/platform/automation/date.h"
#include "brindlet/transactions/sales/sales_fields.def"

namespace brindlet {

namespace detail {
class FieldView;
}

class Address;
class qcItemTax;
class qcListObject;
class qcListObjectRef;
class qcTerm;

// The sales fields, after the shared head, at the same index in every sales kind
// (sales_fields.def).
enum SalesField : uint16_t {
  kBeforeSalesFields = kTxnHeadFields - 1,
  BRINDLET_SALES_FIELDS(BRINDLET_FIELD_ENUMERATOR)
  kSalesFields
};

// The slot of a sales kind's item lines.
constexpr size_t kItemLinesSlot = 0;

// Begins a sales kind's fields and elements with the head's and the sales fields'; a kind
// appends its own.
void SalesKindFields(TxnKind& k);
// The slot of the transactions the package linked to a record; read only, never fetched.
LineSlot LinkedTxnsSlot();
// Ends a sales kind: its image is the transaction head, the kind's own rows, the linked
// transactions (when it has them), the item lines and the user data; it is never modified,
// and counts its item lines.
TxnKind& FinishSalesKind(TxnKind& k, const std::vector<WriteStep>& imageRows, std::optional<size_t> linkedSlot,
                         std::string_view word);

// The fields a shipped sales form (invoice, credit memo) holds after the sales fields, and its
// add body in the package's element order, item lines last. A zero date is left out: the
// package refuses "None".
struct ShippedSalesFields {
  uint16_t arAccount, shipTo, isPending, shipDate, shipMethod;
};
std::vector<WriteStep> ShippedSalesAddBody(const ShippedSalesFields& f);

// The setter row of a receivables account held in `field`: the account must be found (the
// empty name too is refused) and be an accounts-receivable account.
RefSetterRow ReceivableAccountRow(uint16_t field);
// The receivables account in `accountField`, when given, must be found and be one.
void CheckReceivableAccount(detail::FieldView record, uint16_t accountField);
// The rule of the sales kinds that carry one: the account as above; the customer must be given.
void CheckReceivableAccountAndCustomer(detail::FieldView record, uint16_t accountField);
// The bill-to and ship-to parts of an Add's arguments, each set also when left out, so that the
// customer's addresses give way to the ones given.
template <class Args>
void FillBillAndShip(Address& billTo, Address* shipTo, const Args& a) {
  auto all = [](const std::optional<std::string>& v) { return std::optional<std::string>(v.value_or("")); };
  FillAddressLines(billTo, {all(a.BillAddressLine1), all(a.BillAddressLine2), all(a.BillAddressLine3),
                            all(a.BillAddressCity), all(a.BillAddressState), all(a.BillAddressPostalCode),
                            all(a.BillAddressCountry)});
  if constexpr (requires { a.ShipAddressLine1; })
    FillAddressLines(*shipTo, {all(a.ShipAddressLine1), all(a.ShipAddressLine2), all(a.ShipAddressLine3),
                               all(a.ShipAddressCity), all(a.ShipAddressState), all(a.ShipAddressPostalCode),
                               all(a.ShipAddressCountry)});
}

class SalesTxn : public TxnRecord {
 public:
  std::string RefNumber() const { return Text(kRefNumber); }
  void RefNumber(std::string value) { SetText(kRefNumber, std::move(value)); }
  Ref<Address> BillTo() const { return AddressField(kBillTo); }
  std::string PONumber() const { return Text(kPONumber); }
  void PONumber(std::string value) { SetText(kPONumber, std::move(value)); }
  // Stored as given; where the kind's terms give dates, kept when the transaction date changes
  // until terms are put again.
  Date DueDate() const { return DateValue(kDueDate); }
  void DueDate(Date value) { SetDate(kDueDate, value); }
  std::string FOB() const { return Text(kFOB); }
  void FOB(std::string value) { SetText(kFOB, std::move(value)); }
  std::string Memo() const { return Text(kMemo); }
  void Memo(std::string value) { SetText(kMemo, std::move(value)); }
  bool IsToBePrinted() const { return Bool(kIsToBePrinted); }
  void IsToBePrinted(bool value) { SetBool(kIsToBePrinted, value); }
  Currency Subtotal() const { return CurrencyValue(kSubtotal); }
  Currency SalesTaxPercentage() const { return CurrencyValue(kSalesTaxPercentage); }
  Currency SalesTaxTotal() const { return CurrencyValue(kSalesTaxTotal); }

  std::string Customer() const { return RefName(kCustomer); }
  // Looks the customer up; then takes its terms, sales tax code and tax item through their
  // own setters and copies its addresses. An empty name does nothing.
  void Customer(const std::string& name);
  std::string Class() const { return RefName(kClass); }
  void Class(std::string name) { SetRefName(kClass, std::move(name)); }
  std::string Terms() const { return RefName(kTerms); }
  // Looks the terms up and recomputes the dates they give, which then follow the transaction
  // date, and the totals of a kind that works one out from them (the invoice's discount). An
  // empty name does nothing.
  void Terms(const std::string& name);
  // Looks the rep up by its initials or its entity's name, asking the package when the loaded
  // reps lack it (another connection may have added it), and takes it as the package names it:
  // it reads back as its initials (sales_rep_ref.h). A name no rep has is refused, naming the
  // field and the name; an empty name clears the rep.
  std::string SalesRep() const { return RefName(kSalesRep); }
  void SalesRep(const std::string& name);
  std::string SalesTaxItem() const { return RefName(kSalesTaxItem); }
  // Looks the sales tax item or tax group up (another item kind is a type mismatch, 13, naming
  // the field and the item), refuses a tax a line already carries, takes its rate (a group's
  // combined one) and recomputes every total.
  void SalesTaxItem(const std::string& name);
  std::string CustomerMessage() const { return RefName(kCustomerMessage); }
  void CustomerMessage(std::string name) { SetRefName(kCustomerMessage, std::move(name)); }
  std::string SalesTaxCode() const { return RefName(kSalesTaxCode); }
  // Looks the code up, notes whether it is taxable and recomputes the totals; the lines share
  // the record's reference object. An empty name leaves the sale taxed as the package taxes one
  // that names no code (CodeTaxes).
  void SalesTaxCode(const std::string& name);

  // A read takes the code without looking it up (TaxCodeIsTaxable).
  int32_t FromDom(const XmlNode& node) override;

  // Whether the form's customer sales tax code taxes it (CodeTaxes), as the setter last worked it
  // out; a form read from an answer or a saved file works it out from the code it was read with
  // when first asked. While that code cannot be looked up (no session yet) the lookup's error is
  // raised, as the totals raise it, and the next call looks again.
  bool TaxCodeIsTaxable() const;
  // The header tax item as the last sales tax computation resolved it.
  const qcItemTax* HeaderTaxItem() const { return headerTaxItem_.get(); }

  // The item lines: a record read without lines fetches them first.
  Ref<txnItemLines> ItemLines() { return LinesAs<txnItemLines>(kItemLinesSlot); }

 protected:
  explicit SalesTxn(const TxnKind& kind);

  // Today's date, the preferences' sales tax code and tax item (none while they are unknown),
  // through their setters.
  void ApplySalesDefaults();
  // Every total of the kind, whenever one of what they come from changed: a line, the tax item,
  // the tax code (the engine's TotalsStale).
  virtual void RecalcTotals();
  // The customer's addresses into the record's.
  virtual void CopyCustomerAddresses(const Ref<qcListObject>& customer);
  // The customer's terms, through the terms setter; a kind without terms takes none.
  virtual void TakeCustomerTerms(const std::string& terms) { Terms(terms); }
  // The sales tax item a customer naming `item` gives the form, whatever its kind (an estimate
  // quotes the tax its invoice will charge). A customer without one leaves the form the company's
  // default tax item, which the package taxes it by whenever the request names none; while the
  // preferences are unknown (qbXML 1.0) the form names none, shows no tax from it, and takes the
  // package's from the answer to its add.
  std::string CustomerTaxItem(const std::string& item) const;
  // The terms as resolved now, or null.
  const qcTerm* ResolvedTerms();
  Ref<qcListObject> resolvedTerms_;

  void OnAmountChange() override { RecalcTotals(); }
  void OnTaxQuery(std::string& param) override;
  // The taxability and the tax item and terms the totals last resolved, beside the store.
  void KeepOwn() override;

 private:
  friend struct SalesRows;
  // Part of RecalcTotals only: the tax alone would leave the totals built on it behind.
  void RecalcSalesTax();
  // Whether the form is taxed, as the package books it: as its code says; without one, as its
  // customer's code says; with neither, true, each line's own code deciding what is taxed.
  // Looks the codes and the customer up.
  bool CodeTaxes() const;
  std::shared_ptr<const qcItemTax> headerTaxItem_;
  // What TaxCodeIsTaxable answers, once worked out: kept apart from the fields read and written.
  mutable bool taxCodeIsTaxable_ = false;
  // Made or read with a code whose taxability is not worked out yet: a new form starts so, since
  // a kind without a default code is born taxed as a form without one.
  mutable bool taxCodeDue_ = true;
};

// What the sales records ask of their item lines beyond the lines' own members.
namespace sales_lines {
// True when a line's tax item (or a group line's member) is one the tax item contains.
bool HoldTax(const brindlet::LineList& lines, const qcItemTax& tax);
}  // namespace sales_lines

}  // namespace brindlet
