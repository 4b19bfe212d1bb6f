/*
 * Implements the invoice collection. A policy built once tells the collection engine how to query
 * invoices, that they can be voided, that they carry linked transactions and a paid status, and
 * how to make a new invoice. Add makes an invoice with NewForAdd, sets the receivables account
 * first, then the customer and each given value, and hands the invoice to AppendAdded.
 */
#include "brindlet/transactions/sales/invoices.h"

#include "brindlet/core/address.h"
#include "brindlet/core/company.h"
#include "brindlet/core/preferences.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/engine/list_collection.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/engine/txn_kind.h"
#include "brindlet/transactions/sales/sales_type_info.h"

namespace brindlet {

const TxnPolicy& Invoices::Policy() {
  static const TxnPolicy policy = [] {
    TxnPolicy p;
    p.word = "Invoice";
    p.objectType = qoObjectTypeInvoice;
    p.queryRq = "InvoiceQueryRq";
    p.voids = true;
    p.linkedTxns = true;
    p.paidStatus = true;
    p.make = &NewTxnOf<Invoice>;
    return p;
  }();
  return policy;
}

Invoices::Invoices() : TxnCollectionOf(Policy()) {}

const ClassInfo& Invoices::GetClassInfo() const { return InvoicesTypeInfo(); }

// Every value goes through the invoice's own setter, with its checks and follow-ups; the
// address parts are all set, so that the customer's addresses give way to the ones given.
Ref<Invoice> Invoices::Add(const InvoicesAddArgs& a) {
  // The cast is unchecked, so it relies on the policy's make producing an Invoice.
  auto invoice = std::static_pointer_cast<Invoice>(NewForAdd());
  Ref<Company> company = TS().gCompany;
  // The setter refuses an empty name, so an absent or empty argument takes the company's default
  // account instead.
  invoice->ARAccount(a.ARAccount.value_or("").empty() ? company->DefaultARAccount() : *a.ARAccount);
  // The customer is set before the addresses, so FillBillAndShip writes over what the customer
  // copied in.
  if (!a.Customer.value_or("").empty()) invoice->Customer(*a.Customer);
  invoice->RefNumber(a.RefNumber.value_or(""));
  if (!a.TxnDate.value_or(Date()).IsZero()) invoice->TxnDate(*a.TxnDate);
  FillBillAndShip(*invoice->BillTo(), invoice->ShipTo().get(), a);
  invoice->Class(a.Class.value_or(""));
  invoice->CustomerMessage(a.CustomerMessage.value_or(""));
  // The due date is set after the transaction date because it follows the transaction date; a due
  // date put here stays as given.
  if (!a.DueDate.value_or(Date()).IsZero()) invoice->DueDate(*a.DueDate);
  if (!a.FOB.value_or("").empty()) invoice->FOB(*a.FOB);
  invoice->IsPending(a.IsPending.value_or(false));
  invoice->IsToBePrinted(a.IsToBePrinted.value_or(false));
  invoice->Memo(a.Memo.value_or(""));
  invoice->PONumber(a.PONumber.value_or(""));
  invoice->SalesRep(a.SalesRep.value_or(""));
  if (!a.ShipDate.value_or(Date()).IsZero()) invoice->ShipDate(*a.ShipDate);
  if (!a.ShipMethod.value_or("").empty()) invoice->ShipMethod(*a.ShipMethod);
  AppendAdded(invoice);
  return invoice;
}

namespace {
// Registers the collection under its type info during static initialization.
const CollectionRegistrar<Invoices> registrar(InvoicesTypeInfo());
}  // namespace

}  // namespace brindlet
