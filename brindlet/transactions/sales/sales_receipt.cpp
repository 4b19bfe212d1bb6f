/*
 * Defines the sales receipt's transaction kind. The kind sets the object type, the master name,
 * the fields that follow the sales fields and the line elements read into the item-lines slot. It
 * also sets the add request body, the full image written from a record, and one rule requiring a
 * customer. The kind is built once, and the constructor passes it to SalesTxn. The overrides copy
 * the customer's ship-to address and set the total after the base totals.
 */
#include "brindlet/transactions/sales/sales_receipt.h"

#include "brindlet/core/address.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/engine/txn_kind.h"
#include "brindlet/lists/entities/customer.h"
#include "brindlet/transactions/sales/sales_kinds_type_info.h"

namespace brindlet {
namespace {

using W = WriteForm;
using R = SalesReceipt;

// Records a field error when no customer name is set, which refuses a receipt without a customer.
void CheckCustomer(detail::FieldView record) {
  if (record.RefName(kCustomer).empty())
    AddFieldError(record, kCustomer, kErrCustomerRequired, kMsgCustomerRequired);
}

TxnKind MakeKind() {
  TxnKind k;
  k.objectType = qoObjectTypeSalesReceipt;
  k.masterName = "SalesReceipts";
  SalesKindFields(k);
  AppendFieldTable(k, kSalesFields, BRINDLET_FIELD_ROWS(BRINDLET_SALES_RECEIPT_FIELDS));
  // Plain lines and group lines both go into the same item-lines slot.
  std::vector<ElementDef> ownElements = {
      LineElement("SalesReceiptLineRet", kItemLinesSlot),
      LineElement("SalesReceiptLineGroupRet", kItemLinesSlot, true),
  };
  k.elements.insert(k.elements.end(), ownElements.begin(), ownElements.end());

  // A zero date is left out of the add body: the package refuses "None".
  k.addBody = {{kCustomer, W::RefByName},
               {kClass, W::RefByName},
               {kTxnDate, W::DateIfSet},
               {kRefNumber, W::Text},
               {kBillTo, W::AddressAlways},
               {R::kShipTo, W::AddressAlways},
               {R::kIsPending, W::Bool},
               {R::kCheckNumber, W::Text},
               {R::kPaymentMethod, W::RefByName},
               {kDueDate, W::DateIfSet},
               {kSalesRep, W::RefByName},
               {R::kShipDate, W::DateIfSet},
               {R::kShipMethod, W::RefByName},
               {kFOB, W::Text},
               {kSalesTaxItem, W::RefByName},
               {kMemo, W::Text},
               {kCustomerMessage, W::RefByName},
               {kIsToBePrinted, W::Bool},
               {kSalesTaxCode, W::RefByName},
               {R::kDepositToAccount, W::RefByName}};
  // The lines step is appended after the header fields, so the lines follow the header in the add
  // body.
  k.addBody.push_back(LinesStep(kItemLinesSlot, false));

  // The image differs from the add body in two ways: it writes dates even when zero, and it
  // includes the derived amounts (subtotal, tax percentage, tax total and total).
  std::vector<WriteStep> image = {{kCustomer, W::RefByName},
                                  {kClass, W::RefByName},
                                  {kTxnDate, W::Date},
                                  {kRefNumber, W::Text},
                                  {kBillTo, W::AddressAlways},
                                  {R::kShipTo, W::AddressAlways},
                                  {R::kIsPending, W::Bool},
                                  {R::kCheckNumber, W::Text},
                                  {R::kPaymentMethod, W::RefByName},
                                  {kDueDate, W::Date},
                                  {kSalesRep, W::RefByName},
                                  {R::kShipDate, W::Date},
                                  {R::kShipMethod, W::RefByName},
                                  {kFOB, W::Text},
                                  {kSubtotal, W::Amount},
                                  {kSalesTaxItem, W::RefByName},
                                  {kSalesTaxPercentage, W::Amount},
                                  {kSalesTaxTotal, W::Amount},
                                  {R::kTotal, W::Amount},
                                  {kMemo, W::Text},
                                  {kCustomerMessage, W::RefByName},
                                  {kIsToBePrinted, W::Bool},
                                  {kSalesTaxCode, W::RefByName},
                                  {R::kDepositToAccount, W::RefByName}};

  // The customer check is the kind's only rule.
  k.rules = {{RuleKind::Custom, 0, 0, 0, {}, CheckCustomer}};
  k.slots = {ItemLinesSlot(false)};
  FinishSalesKind(k, image, std::nullopt, "SalesReceipt");
  return k;
}

}  // namespace

// Built once on the first call and shared by every receipt.
const TxnKind& SalesReceipt::Kind() {
  static const TxnKind kind = MakeKind();
  return kind;
}

SalesReceipt::SalesReceipt() : SalesTxn(Kind()) {}

const ClassInfo& SalesReceipt::GetClassInfo() const { return SalesReceiptTypeInfo(); }

// The base copies the customer's addresses first, then the receipt's ship-to takes the customer's
// ship-to. The static_cast assumes the list object passed in is a Customer.
void SalesReceipt::CopyCustomerAddresses(const Ref<qcListObject>& customer) {
  SalesTxn::CopyCustomerAddresses(customer);
  CopyAddressFields(*static_cast<const brindlet::Customer&>(*customer).ShipTo(), *ShipTo());
}

// The base recalculation runs first, so the subtotal and tax total are current. For example, a
// subtotal of 100.00 and a tax total of 8.25 store a total of 108.25 in raw form.
void SalesReceipt::RecalcTotals() {
  SalesTxn::RecalcTotals();
  Store().StoreInt(kTotal, (Subtotal() + SalesTaxTotal()).Raw());
}

}  // namespace brindlet
