/*
 * Builds the invoice's transaction kind, the invoice record's creation defaults and its derived
 * amounts. MakeKind lays down the sales fields and the invoice's own, the line and
 * linked-transaction elements, the shipped add body, the full image and the rule on the
 * receivables account with the customer. It then sets two slots and the terms dates, and marks the
 * terms field as feeding the totals. At creation the record takes the sales defaults, today's due
 * date and the company's FOB, ship method and print flag. Its totals add a suggested discount and
 * the remaining balance to the sales totals.
 */
#include "brindlet/transactions/sales/invoice.h"

#include "brindlet/core/address.h"
#include "brindlet/core/clock.h"
#include "brindlet/core/company.h"
#include "brindlet/core/list_ref_routines.h"
#include "brindlet/core/preferences.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/core/qc_term.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/ref_setter.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/engine/txn_kind.h"
#include "brindlet/lists/accounts/account.h"
#include "brindlet/lists/entities/customer.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/transactions/sales/sales_type_info.h"

namespace brindlet {
namespace {

using W = WriteForm;
using I = Invoice;

// Built once and shared by every ARAccount put.
const RefSetterRow& ARAccountRow() {
  static const RefSetterRow row = ReceivableAccountRow(I::kARAccount);
  return row;
}

TxnKind MakeKind() {
  TxnKind k;
  k.objectType = qoObjectTypeInvoice;
  k.masterName = "Invoices";
  SalesKindFields(k);
  AppendFieldTable(k, kSalesFields, BRINDLET_FIELD_ROWS(BRINDLET_INVOICE_FIELDS));
  std::vector<ElementDef> ownElements = {
      LineElement("InvoiceLineRet", kItemLinesSlot),
      LineElement("InvoiceLineGroupRet", kItemLinesSlot, true),
      LineElement("LinkedTxn", I::kLinkedTxnsSlot),
  };
  k.elements.insert(k.elements.end(), ownElements.begin(), ownElements.end());

  k.addBody = ShippedSalesAddBody({I::kARAccount, I::kShipTo, I::kIsPending, I::kShipDate, I::kShipMethod});

  // Beyond the credit memo's image, this one writes the finance charge flag, the applied amount,
  // the balance remaining and the suggested discount amount and date.
  std::vector<WriteStep> image = {{kCustomer, W::RefByName},
                                  {kClass, W::RefByName},
                                  {I::kARAccount, W::RefByName},
                                  {kTxnDate, W::Date},
                                  {kRefNumber, W::Text},
                                  {kBillTo, W::AddressAlways},
                                  {I::kShipTo, W::AddressAlways},
                                  {I::kIsPending, W::Bool},
                                  {I::kIsFinanceCharge, W::Bool},
                                  {kPONumber, W::Text},
                                  {kTerms, W::RefByName},
                                  {kDueDate, W::Date},
                                  {kSalesRep, W::RefByName},
                                  {kFOB, W::Text},
                                  {I::kShipDate, W::Date},
                                  {I::kShipMethod, W::RefByName},
                                  {kSubtotal, W::Amount},
                                  {kSalesTaxItem, W::RefByName},
                                  {kSalesTaxPercentage, W::Amount},
                                  {kSalesTaxTotal, W::Amount},
                                  {I::kAppliedAmount, W::Amount},
                                  {I::kBalanceRemaining, W::Amount},
                                  {kMemo, W::Text},
                                  {kCustomerMessage, W::RefByName},
                                  {kIsToBePrinted, W::Bool},
                                  {kSalesTaxCode, W::RefByName},
                                  {I::kSuggestedDiscountAmount, W::Amount},
                                  {I::kSuggestedDiscountDate, W::Date}};

  k.rules = {{RuleKind::Custom, 0, 0, 0, {},
              [](detail::FieldView record) { CheckReceivableAccountAndCustomer(record, I::kARAccount); }}};

  // Item lines first, then linked transactions, matching the slots the elements name.
  k.slots = {ItemLinesSlot(true), LinkedTxnsSlot()};
  // The terms give the due date and the suggested discount date. Without terms, DueOnTheTxnDate
  // supplies the due days, and the ship date is passed as the same-day field.
  k.termsDates = {.terms = kTerms, .due = kDueDate, .discountDate = I::kSuggestedDiscountDate,
                  .dueDaysWithoutTerms = &DueOnTheTxnDate, .sameDay = I::kShipDate};
  // The discount the terms offer is one of the totals: a terms put recomputes it with them.
  k.fields[kTerms].flags |= kFeedsTotals;
  FinishSalesKind(k, image, I::kLinkedTxnsSlot, "Invoice");
  return k;
}

}  // namespace

const TxnKind& Invoice::Kind() {
  static const TxnKind kind = MakeKind();
  return kind;
}

Invoice::Invoice() : SalesTxn(Kind()) {}

const ClassInfo& Invoice::GetClassInfo() const { return InvoiceTypeInfo(); }

void Invoice::ARAccount(const std::string& name) { PutRef(ARAccountRow(), name); }

void Invoice::ApplyCreationDefaults() {
  // The sales defaults come first; the invoice's own values below then overwrite or add to them.
  ApplySalesDefaults();
  // The due date starts as today, stored as its serial number.
  Store().StoreDouble(kDueDate, Today().Serial());
  // The company's preferences, reached through the thread state, give the FOB, the ship method and
  // the print flag.
  Ref<Preferences> prefs = TS().gCompany->Preferences();
  Store().StoreText(kFOB, prefs->DefaultFOB());
  // The ship method goes straight into its reference field by full name.
  RefField(kShipMethod)->SetFullNameInternal(prefs->DefaultShipMethod());
  Store().StoreBool(kIsToBePrinted, prefs->IsMarkedToBePrinted());
}

void Invoice::CopyCustomerAddresses(const Ref<qcListObject>& customer) {
  SalesTxn::CopyCustomerAddresses(customer);
  // The cast relies on the reference holding a Customer; the customer's ship-to is copied after
  // the base addresses.
  CopyAddressFields(*static_cast<const brindlet::Customer&>(*customer).ShipTo(), *ShipTo());
}

// Base totals run first. With a subtotal of 500.00, applied -100.00, 40.00 of tax and a 2%
// discount, the discount is 8.00 and the balance 440.00. The discount is recomputed only when
// terms resolve; otherwise the stored one stays.
void Invoice::RecalcTotals() {
  SalesTxn::RecalcTotals();
  // Early payment earns a share of the lines still owed: the lines less what was applied (a
  // negative amount, as the package reports it), not their tax; in cents, as the package books it.
  if (const qcTerm* terms = ResolvedTerms())
    Store().StoreInt(kSuggestedDiscountAmount,
                     CentsOfPercent(Subtotal() + AppliedAmount(), terms->DiscountPercent()).Raw());
  // What the customer owes: the lines and their tax, less what was applied.
  Store().StoreInt(kBalanceRemaining, (Subtotal() + SalesTaxTotal() + AppliedAmount()).Raw());
}

}  // namespace brindlet
