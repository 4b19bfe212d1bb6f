/*
 * Builds the credit memo's transaction kind and the record's overrides on top of the sales
 * transaction. MakeKind starts from the sales fields and appends the credit memo's own fields and
 * elements. It then sets the shipped add body, the full image, a rule that checks the receivables
 * account together with the customer, and two slots, and FinishSalesKind closes the kind with the
 * linked transactions slot. The record sets its receivables account through a shared lookup row,
 * copies the customer's ship-to after the sales addresses, and derives its total after the sales
 * totals.
 */
#include "brindlet/transactions/sales/credit_memo.h"

#include "brindlet/core/address.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/ref_setter.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/engine/txn_kind.h"
#include "brindlet/lists/entities/customer.h"
#include "brindlet/transactions/sales/sales_kinds_type_info.h"

namespace brindlet {
namespace {

using W = WriteForm;
using M = CreditMemo;

// Built once on first call and reused by every ARAccount put.
const RefSetterRow& ARAccountRow() {
  static const RefSetterRow row = ReceivableAccountRow(M::kARAccount);
  return row;
}

TxnKind MakeKind() {
  TxnKind k;
  k.objectType = qoObjectTypeCreditMemo;
  k.masterName = "CreditMemos";
  SalesKindFields(k);
  AppendFieldTable(k, kSalesFields, BRINDLET_FIELD_ROWS(BRINDLET_CREDIT_MEMO_FIELDS));
  // Both line elements feed the item lines slot; LinkedTxn feeds the second slot.
  std::vector<ElementDef> ownElements = {
      // What is left of the credit is the package's to track; the record keeps its total.
      {"CreditRemaining", kFieldIgnored},
      LineElement("CreditMemoLineRet", kItemLinesSlot),
      LineElement("CreditMemoLineGroupRet", kItemLinesSlot, true),
      LineElement("LinkedTxn", M::kLinkedTxnsSlot),
  };
  k.elements.insert(k.elements.end(), ownElements.begin(), ownElements.end());

  // The shipped sales add body, given the credit memo's five own fields: account, ship-to, pending
  // flag, ship date and ship method.
  k.addBody = ShippedSalesAddBody({M::kARAccount, M::kShipTo, M::kIsPending, M::kShipDate, M::kShipMethod});

  // The image writes the dates with W::Date and carries the derived subtotal, tax percentage, tax
  // total and total amounts.
  std::vector<WriteStep> image = {{kCustomer, W::RefByName},
                                  {kClass, W::RefByName},
                                  {M::kARAccount, W::RefByName},
                                  {kTxnDate, W::Date},
                                  {kRefNumber, W::Text},
                                  {kBillTo, W::AddressAlways},
                                  {M::kShipTo, W::AddressAlways},
                                  {M::kIsPending, W::Bool},
                                  {kPONumber, W::Text},
                                  {kTerms, W::RefByName},
                                  {kDueDate, W::Date},
                                  {kSalesRep, W::RefByName},
                                  {kFOB, W::Text},
                                  {M::kShipDate, W::Date},
                                  {M::kShipMethod, W::RefByName},
                                  {kSubtotal, W::Amount},
                                  {kSalesTaxItem, W::RefByName},
                                  {kSalesTaxPercentage, W::Amount},
                                  {kSalesTaxTotal, W::Amount},
                                  {M::kTotal, W::Amount},
                                  {kMemo, W::Text},
                                  {kCustomerMessage, W::RefByName},
                                  {kIsToBePrinted, W::Bool},
                                  {kSalesTaxCode, W::RefByName}};

  // The single custom rule hands the record view to CheckReceivableAccountAndCustomer with this
  // kind's account field.
  k.rules = {{RuleKind::Custom, 0, 0, 0, {}, [](detail::FieldView record) {
                CheckReceivableAccountAndCustomer(record, M::kARAccount);
              }}};
  // Slot order fixes the indices: item lines at 0 and linked transactions at 1, the value of
  // kLinkedTxnsSlot.
  k.slots = {ItemLinesSlot(false), LinkedTxnsSlot()};
  // Its terms give no dates (no termsDates): a credit memo's due date is only ever the caller's.
  FinishSalesKind(k, image, M::kLinkedTxnsSlot, "CreditMemo");
  return k;
}

}  // namespace

const TxnKind& CreditMemo::Kind() {
  static const TxnKind kind = MakeKind();
  return kind;
}

CreditMemo::CreditMemo() : SalesTxn(Kind()) {}

const ClassInfo& CreditMemo::GetClassInfo() const { return CreditMemoTypeInfo(); }

// Goes through the same receivables row builder as the invoice, so both look the account up alike.
void CreditMemo::ARAccount(const std::string& name) { PutRef(ARAccountRow(), name); }

void CreditMemo::CopyCustomerAddresses(const Ref<qcListObject>& customer) {
  // The base copies the customer's addresses first, then the customer's ship-to is copied into the
  // memo's. The cast relies on the reference holding a Customer.
  SalesTxn::CopyCustomerAddresses(customer);
  CopyAddressFields(*static_cast<const brindlet::Customer&>(*customer).ShipTo(), *ShipTo());
}

void CreditMemo::RecalcTotals() {
  // Base totals run first so the subtotal and tax read below are current: a subtotal of 200.00
  // with 16.00 of tax stores a total of 216.00.
  SalesTxn::RecalcTotals();
  Store().StoreInt(kTotal, (Subtotal() + SalesTaxTotal()).Raw());
}

}  // namespace brindlet
