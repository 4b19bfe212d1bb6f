/*
 * Builds what every sales kind shares and the SalesTxn record behind them. SalesKindFields begins
 * a kind's setup by laying down the head and sales fields, and FinishSalesKind ends it by
 * appending the image rows and wiring the item lines to the record's sales tax code. The SalesRows
 * setter rows resolve names to list objects, and their follow-ups chain one setter into the next:
 * a customer put runs the terms, tax code and tax item setters, then copies the bill-to. The
 * taxability flags, the header tax item and the resolved terms live beside the field store, so
 * RecalcTotals reads them and KeepOwn's undo restores them.
 */
#include "brindlet/transactions/sales/sales_txn.h"

#include "brindlet/core/address.h"
#include "brindlet/core/clock.h"
#include "brindlet/core/company.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/list_ref_routines.h"
#include "brindlet/core/list_registry.h"
#include "brindlet/core/preferences.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_item_tax.h"
#include "brindlet/core/qc_list_object.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/core/qc_term.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/line_list.h"
#include "brindlet/engine/put_journal.h"
#include "brindlet/engine/ref_setter.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/engine/txn_kind.h"
#include "brindlet/lists/accounts/account.h"
#include "brindlet/lists/classification/sales_rep_ref.h"
#include "brindlet/lists/entities/customer.h"
#include "brindlet/lists/sales_tax_codes/sales_tax_code.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/transactions/lines/detail/line_access.h"
#include "brindlet/transactions/lines/txn_linked_transaction.h"
#include "brindlet/transactions/purchases/purchase_rows.h"

namespace brindlet {

// The head fields go in first so that the sales fields, appended from kTxnHeadFields, land at the
// indexes SalesField gives them. The rep's follow-up can only be attached once the table holds
// kSalesRep.
void SalesKindFields(TxnKind& k) {
  TxnHeadFields(k);
  AppendFieldTable(k, kTxnHeadFields, BRINDLET_FIELD_ROWS(BRINDLET_SALES_FIELDS));
  // Every write of the rep field is followed by TakeSalesRep on that same field.
  k.fields[kSalesRep].followUp = [](detail::FieldWriter record) { TakeSalesRep(record, kSalesRep); };
}

// Passing std::nullopt for linkedSlot leaves the linked-transactions step out of the image; the
// item lines and user data always close it.
TxnKind& FinishSalesKind(TxnKind& k, const std::vector<WriteStep>& imageRows, std::optional<size_t> linkedSlot,
                         std::string_view word) {
  // The image is replaced, not extended, so any image set on k before this call is dropped.
  k.image = TxnHeadImage();
  k.image.insert(k.image.end(), imageRows.begin(), imageRows.end());
  if (linkedSlot) k.image.push_back(LinesStep(*linkedSlot, true));
  k.image.push_back(LinesStep(kItemLinesSlot, true));
  k.image.push_back(TxnUserDataStep());
  k.modifyRefusal = kMsgModNotSupported;
  k.countSlot = kItemLinesSlot;
  // The lines an Add makes share the record's customer sales tax code.
  k.slots.at(kItemLinesSlot).wire = [](detail::FieldWriter owner, brindlet::LineList& lines) {
    // The line list takes the owner's kSalesTaxCode reference object itself, so later changes to
    // that field reach lines the Add made.
    detail::LineAccess::HoldCustomerSalesTaxCode(static_cast<txnItemLines&>(lines), owner.RefObject(kSalesTaxCode));
  };
  // The result is whatever FinishTxnKind returns for k.
  return FinishTxnKind(k, word);
}

// The five kind-specific fields in f sit between the fixed sales fields, and the rows are written
// in this order, so moving one changes the element order of the add.
std::vector<WriteStep> ShippedSalesAddBody(const ShippedSalesFields& f) {
  using W = WriteForm;
  std::vector<WriteStep> body = {{kCustomer, W::RefByName},
                                 {kClass, W::RefByName},
                                 {f.arAccount, W::RefByName},
                                 {kTxnDate, W::DateIfSet},
                                 {kRefNumber, W::Text},
                                 {kBillTo, W::AddressAlways},
                                 {f.shipTo, W::AddressAlways},
                                 {f.isPending, W::Bool},
                                 {kPONumber, W::Text},
                                 {kTerms, W::RefByName},
                                 {kDueDate, W::DateIfSet},
                                 {kSalesRep, W::RefByName},
                                 {kFOB, W::Text},
                                 {f.shipDate, W::DateIfSet},
                                 {f.shipMethod, W::RefByName},
                                 {kSalesTaxItem, W::RefByName},
                                 {kMemo, W::Text},
                                 {kCustomerMessage, W::RefByName},
                                 {kIsToBePrinted, W::Bool},
                                 {kSalesTaxCode, W::RefByName}};
  // Item lines come after every header row.
  body.push_back(LinesStep(kItemLinesSlot, false));
  return body;
}

// An empty name counts as not found here, so it raises kErrInvalidTxnAccount. `offers` limits the
// matches to Account objects, and `check` then refuses a found account that is not accounts
// receivable.
RefSetterRow ReceivableAccountRow(uint16_t field) {
  return RefSetterRow{
      .field = field,
      .empty = EmptyName::NotFound,
      .notFound = kErrInvalidTxnAccount,
      .notFoundText = kMsgInvalidTxnAccount,
      .offers = [](const qcListObject& o) { return dynamic_cast<const Account*>(&o) != nullptr; },
      .check =
          [](TxnRecord& r, const qcListObject& found) {
            // The error source joins "Brindlet:" to the kind's errorWord: a kind whose errorWord
            // is Invoice reports "Brindlet:Invoice".
            if (static_cast<const Account&>(found).AccountType() != qbAccountsReceivable)
              throw AutomationError(kErrNotReceivable, "Brindlet:" + std::string(r.Kind().errorWord),
                                    kMsgNotReceivable);
          },
  };
}

// Unlike ReceivableAccountRow, this records field errors instead of throwing, and an empty name
// passes with no lookup.
void CheckReceivableAccount(detail::FieldView record, uint16_t accountField) {
  if (std::string account = record.RefName(accountField); !account.empty()) {
    // A name that finds nothing yields a null object, and the dynamic_cast of null gives null, so
    // it reports the invalid-account error like a non-account does.
    const Ref<qcListObject> found = LookUpRef(record.Record(), accountField, account).second;
    const auto* asAccount = dynamic_cast<const Account*>(found.get());
    if (!asAccount)
      AddFieldError(record, accountField, kErrInvalidAccount,
                    WithSubject(kMsgInvalidTxnAccount, Subject("name", account)));
    else if (asAccount->AccountType() != qbAccountsReceivable)
      AddFieldError(record, accountField, kErrNotReceivable, WithSubject(kMsgNotReceivable, Subject("name", account)));
  }
}

// Both checks run, so one validation can report the account and the missing customer together.
void CheckReceivableAccountAndCustomer(detail::FieldView record, uint16_t accountField) {
  CheckReceivableAccount(record, accountField);
  if (record.RefName(kCustomer).empty())
    AddFieldError(record, kCustomer, kErrInvalidCustomer, kMsgInvalidCustomer);
}

LineSlot LinkedTxnsSlot() {
  LineSlot linked;
  linked.name = "LinkedTxns";
  linked.make = &NewListOf<txnLinkedTransactions>;
  linked.relay = false;
  return linked;
}

// ---- the resolving setters ----

struct SalesRows {
  // The rows below are only reached through SalesTxn setters, which is what makes this static_cast
  // sound.
  static SalesTxn& Sales(TxnRecord& r) { return static_cast<SalesTxn&>(r); }

  // The follow-ups run in a set order: terms, tax code, tax item, then addresses. A refused tax
  // item therefore throws before the bill-to is overwritten.
  static const RefSetterRow& Customer() {
    static const RefSetterRow row{
        .field = kCustomer,
        .guardFirst = false,
        .empty = EmptyName::DoesNothing,
        .notFound = kErrInvalidCustomer,
        .notFoundText = kMsgInvalidCustomer,
        .offers = [](const qcListObject& o) { return dynamic_cast<const brindlet::Customer*>(&o) != nullptr; },
        .followUp =
            [](TxnRecord& r, const Ref<qcListObject>& found) {
              const auto& c = static_cast<const brindlet::Customer&>(*found);
              SalesTxn& s = Sales(r);
              // Virtual: a kind without terms overrides this to take none.
              s.TakeCustomerTerms(c.Terms());
              s.SalesTaxCode(c.SalesTaxCode());
              // The tax item the customer brings cannot be the sale's own while a line carries
              // its tax, as a tax item put cannot: the customer is refused with all it brought,
              // and the refusal says which tax item it was, since the caller named none.
              const std::string item = s.CustomerTaxItem(c.SalesTaxItem());
              try {
                s.SalesTaxItem(item);
              } catch (const AutomationError& e) {
                // Any other error passes up unchanged.
                if (e.Number() != kErrTaxInLines) throw;
                // Keeps the number and source, and only adds the item's name to the description.
                throw AutomationError(e.Number(), e.Source(),
                                      WithSubject(e.Description(), RefSubject(r, kSalesTaxItem, item)));
              }
              s.CopyCustomerAddresses(found);
            },
    };
    return row;
  }

  static const RefSetterRow& SalesTaxItem() {
    static const RefSetterRow row{
        .field = kSalesTaxItem,
        .notFound = kErrTaxCodeNotFound,
        .notFoundText = kMsgTaxCodeNotFound,
        .offers = [](const qcListObject& o) { return IsTaxItem(o); },
        .check =
            [](TxnRecord& r, const qcListObject& found) {
              // `offers` has already limited `found` to tax items, so this reference cast does not
              // fail.
              if (sales_lines::HoldTax(detail::StoreOf(r).Lines(kItemLinesSlot),
                                       dynamic_cast<const qcItemTax&>(found)))
                throw AutomationError(kErrTaxInLines, "Brindlet:" + std::string(r.Kind().errorWord), kMsgTaxInLines);
            },
        .followUp =
            [](TxnRecord& r, const Ref<qcListObject>& found) {
              // A null `found` (the item cleared) stores the raw value of a default-constructed
              // Currency.
              Currency rate = found ? dynamic_cast<const qcItemTax&>(*found).TaxRate() : Currency();
              detail::StoreOf(r).StoreInt(kSalesTaxPercentage, rate.Raw());
            },
    };
    return row;
  }

  static const RefSetterRow& SalesTaxCode() {
    static const RefSetterRow row{
        .field = kSalesTaxCode,
        .notFound = kErrTaxCodeNotFound,
        .notFoundText = kMsgTaxCodeNotFound,
        .offers = [](const qcListObject& o) { return dynamic_cast<const brindlet::SalesTaxCode*>(&o) != nullptr; },
        .followUp =
            [](TxnRecord& r, const Ref<qcListObject>& found) {
              SalesTxn& s = Sales(r);
              // With no code found, the flag falls back to CodeTaxes: the customer's code, or true
              // when neither names one.
              s.taxCodeIsTaxable_ =
                  found ? static_cast<const brindlet::SalesTaxCode&>(*found).IsTaxable() : s.CodeTaxes();
              // Cleared so that TaxCodeIsTaxable trusts the value just set instead of reworking it
              // from the field.
              s.taxCodeDue_ = false;
              // The lines share the reference, but each took its own code from the one it held
              // then: they take theirs again, so that what they send and tax follows the new one.
              detail::LineAccess::CustomerSalesTaxCode(s.OwnLines<txnItemLines>(kItemLinesSlot),
                                                       detail::StoreOf(r).RefField(kSalesTaxCode));
            },
    };
    return row;
  }

  // Refused at the put, where the refusal can name the field and the name: the package would
  // refuse the whole transaction at the commit over a rep it does not know.
  static const RefSetterRow& SalesRep() {
    // Only lookup and refusal are given here: no `offers` filter, no `check` and no follow-up.
    static const RefSetterRow row{
        .field = kSalesRep,
        .notFound = kErrSalesRepEntityNotFound,
        .notFoundText = kMsgSalesRepEntityNotFound,
    };
    return row;
  }

  // A sales tax item, or a group of them taxing at their combined rate.
  static bool IsTaxItem(const qcListObject& o) { return dynamic_cast<const qcItemTax*>(&o) != nullptr; }
};

SalesTxn::SalesTxn(const TxnKind& kind) : TxnRecord(kind) {}

// Each setter goes through PutRef with one static row shared by all records of every sales kind.
void SalesTxn::Customer(const std::string& name) { PutRef(SalesRows::Customer(), name); }
void SalesTxn::Terms(const std::string& name) {
  // Built on the first call and shared afterwards; this is valid because kTerms sits at the same
  // index in every sales kind.
  static const RefSetterRow row = TermsRow(kTerms);
  PutRef(row, name);
}
void SalesTxn::SalesRep(const std::string& name) { PutRef(SalesRows::SalesRep(), name); }
void SalesTxn::SalesTaxItem(const std::string& name) { PutRef(SalesRows::SalesTaxItem(), name); }
void SalesTxn::SalesTaxCode(const std::string& name) { PutRef(SalesRows::SalesTaxCode(), name); }

// Set before the base read, so a code stored by the read is only judged when TaxCodeIsTaxable is
// first asked.
int32_t SalesTxn::FromDom(const XmlNode& node) {
  taxCodeDue_ = true;
  return TxnRecord::FromDom(node);
}

bool SalesTxn::TaxCodeIsTaxable() const {
  // CodeTaxes runs before the flag is cleared, so if its lookup throws, the flag stays due and the
  // next call tries again.
  if (taxCodeDue_) {
    taxCodeIsTaxable_ = CodeTaxes();
    taxCodeDue_ = false;
  }
  return taxCodeIsTaxable_;
}

bool SalesTxn::CodeTaxes() const {
  // An explicit code decides by itself, through TaxesSales on its reference.
  if (!RefName(kSalesTaxCode).empty()) return TaxesSales(*RefField(kSalesTaxCode));
  // The package fills a missing code in from the customer, and taxes a sale whose customer names
  // none either as each line's own code says: the lines' taxable total is then the tax's whole
  // base, as under a taxable code. Showing no tax instead would quote less than is booked.
  const auto customer = std::dynamic_pointer_cast<brindlet::Customer>(RefField(kCustomer)->Object());
  const std::string code = customer ? customer->SalesTaxCode() : std::string();
  // No code on either side means taxed, with each line's own code deciding what is taxed.
  if (code.empty()) return true;
  const auto found =
      std::dynamic_pointer_cast<brindlet::SalesTaxCode>(FindListObject(code, qoListSalesTaxCodes, Session()));
  // A customer code that names no listed sales tax code counts as not taxable.
  return found && found->IsTaxable();
}

// The creation defaults run first, and the company is checked before the setters, which look names
// up.
void SalesTxn::ApplySalesDefaults() {
  TxnRecord::ApplyCreationDefaults();
  if (!TS().gCompany) RaiseNoCompanyObject();
  // Preferences never read (qbXML 1.0) name neither: the request leaves both out, and the
  // package applies its own.
  const Ref<Preferences> prefs = KnownPreferences();
  // With the preferences unknown, both setters receive an empty name.
  SalesTaxCode(prefs ? prefs->DefaultTaxableSalesTaxCode() : std::string());
  SalesTaxItem(prefs ? prefs->DefaultItemSalesTax() : std::string());
}

// For example, an empty item with a preferences default of T returns T; an empty item with no
// preferences returns an empty string.
std::string SalesTxn::CustomerTaxItem(const std::string& item) const {
  if (!item.empty()) return item;
  const Ref<Preferences> prefs = KnownPreferences();
  return prefs ? prefs->DefaultItemSalesTax() : std::string();
}

void SalesTxn::CopyCustomerAddresses(const Ref<qcListObject>& customer) {
  // Only the bill-to is copied here; the method is virtual, so a kind with a ship-to can copy
  // more.
  CopyAddressFields(*static_cast<const brindlet::Customer&>(*customer).BillTo(), *BillTo());
}

const qcTerm* SalesTxn::ResolvedTerms() {
  // The Ref is kept in resolvedTerms_ so the raw pointer returned stays valid until the next call
  // or an undo.
  resolvedTerms_ = ResolveListRef(*RefField(kTerms));
  return dynamic_cast<const qcTerm*>(resolvedTerms_.get());
}

void SalesTxn::RecalcSalesTax() {
  Ref<qcListObject> item = ResolveListRef(*RefField(kSalesTaxItem));
  // A resolved object that is not a tax item is raised as a type mismatch naming the field and the
  // name.
  if (item && !SalesRows::IsTaxItem(*item)) RaiseRefTypeMismatch(*this, kSalesTaxItem, RefName(kSalesTaxItem), *item);
  // This aliasing shared_ptr shares ownership with `item` while pointing at its qcItemTax part.
  headerTaxItem_ = item ? std::shared_ptr<const qcItemTax>(item, dynamic_cast<const qcItemTax*>(item.get())) : nullptr;
  // In cents, worked out on the taxable total as the package books it.
  Currency tax;
  // Tax is worked out only when there is an item and the sale is taxable; otherwise the default
  // Currency is stored.
  if (headerTaxItem_ && TaxCodeIsTaxable())
    tax = CentsOfPercent(OwnLines<txnItemLines>(kItemLinesSlot).TaxableTotal(), headerTaxItem_->TaxRate());
  Store().StoreInt(kSalesTaxTotal, tax.Raw());
}

void SalesTxn::RecalcTotals() {
  // The subtotal is stored before the tax; a kind overriding this adds its own totals.
  Store().StoreInt(kSubtotal, OwnLines<txnItemLines>(kItemLinesSlot).Total().Raw());
  RecalcSalesTax();
}

// These members are kept outside the store, so the journal's undo of the store would not bring
// them back. They are captured by value now and restored together.
void SalesTxn::KeepOwn() {
  TxnRecord::KeepOwn();
  PutJournal::OnUndo([this, terms = resolvedTerms_, item = headerTaxItem_, taxable = taxCodeIsTaxable_,
                      due = taxCodeDue_] {
    resolvedTerms_ = terms;
    headerTaxItem_ = item;
    taxCodeIsTaxable_ = taxable;
    taxCodeDue_ = due;
  });
}

void SalesTxn::OnTaxQuery(std::string& param) {
  // A query for a tax the header item already contains gets its parameter emptied.
  if (headerTaxItem_ && headerTaxItem_->ContainsTax(param)) param.clear();
}

}  // namespace brindlet
