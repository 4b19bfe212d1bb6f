/*
 * Builds the estimate's transaction kind and derives its total. MakeKind takes the sales fields
 * and the estimate's own, and points the estimate line and line group elements at the item lines
 * slot. It adds an add body written field by field with the lines last, the full image, a rule
 * requiring a customer and due dates driven by the terms. FinishSalesKind closes the kind with no
 * linked transactions slot.
 */
#include "brindlet/transactions/sales/estimate.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/engine/txn_kind.h"
#include "brindlet/transactions/sales/sales_type_info.h"

namespace brindlet {
namespace {

using W = WriteForm;
using E = Estimate;

// Only an empty customer name is flagged, on the customer field; unlike the invoice and credit
// memo, no receivables account is checked.
void CheckCustomer(detail::FieldView record) {
  if (record.RefName(kCustomer).empty())
    AddFieldError(record, kCustomer, kErrInvalidCustomer, kMsgInvalidCustomer);
}

TxnKind MakeKind() {
  TxnKind k;
  k.objectType = qoObjectTypeEstimate;
  k.masterName = "Estimates";
  SalesKindFields(k);
  AppendFieldTable(k, kSalesFields, BRINDLET_FIELD_ROWS(BRINDLET_ESTIMATE_FIELDS));
  k.elements.push_back(LineElement("EstimateLineRet", kItemLinesSlot));
  k.elements.push_back(LineElement("EstimateLineGroupRet", kItemLinesSlot, true));

  // A zero date is left out of the add body: the package refuses "None".
  k.addBody = {{kCustomer, W::RefByName},
               {kClass, W::RefByName},
               {kTxnDate, W::DateIfSet},
               {kRefNumber, W::Text},
               {kBillTo, W::AddressAlways},
               {kPONumber, W::Text},
               {kTerms, W::RefByName},
               {kDueDate, W::DateIfSet},
               {kSalesRep, W::RefByName},
               {kFOB, W::Text},
               {kSalesTaxItem, W::RefByName},
               {kMemo, W::Text},
               {kCustomerMessage, W::RefByName},
               {kSalesTaxCode, W::RefByName}};
  // The item lines are written after every header field.
  k.addBody.push_back(LinesStep(kItemLinesSlot, false));

  // The image writes both dates unconditionally, and adds what the add body leaves out: subtotal,
  // tax percentage, tax total, total and the print flag.
  std::vector<WriteStep> image = {{kCustomer, W::RefByName},
                                  {kClass, W::RefByName},
                                  {kTxnDate, W::Date},
                                  {kRefNumber, W::Text},
                                  {kBillTo, W::AddressAlways},
                                  {kPONumber, W::Text},
                                  {kTerms, W::RefByName},
                                  {kDueDate, W::Date},
                                  {kSalesRep, W::RefByName},
                                  {kFOB, W::Text},
                                  {kSubtotal, W::Amount},
                                  {kSalesTaxItem, W::RefByName},
                                  {kSalesTaxPercentage, W::Amount},
                                  {kSalesTaxTotal, W::Amount},
                                  {E::kTotal, W::Amount},
                                  {kMemo, W::Text},
                                  {kCustomerMessage, W::RefByName},
                                  {kIsToBePrinted, W::Bool},
                                  {kSalesTaxCode, W::RefByName}};

  // The only rule is the customer check above.
  k.rules = {{RuleKind::Custom, 0, 0, 0, {}, CheckCustomer}};
  // A single slot, and std::nullopt tells FinishSalesKind there are no linked transactions.
  k.slots = {ItemLinesSlot(false)};
  // The terms give the due date; unlike the invoice, no discount date, fallback due days or
  // same-day field is given.
  k.termsDates = {.terms = kTerms, .due = kDueDate};
  FinishSalesKind(k, image, std::nullopt, "Estimate");
  return k;
}

}  // namespace

const TxnKind& Estimate::Kind() {
  static const TxnKind kind = MakeKind();
  return kind;
}

Estimate::Estimate() : SalesTxn(Kind()) {}

const ClassInfo& Estimate::GetClassInfo() const { return EstimateTypeInfo(); }

void Estimate::RecalcTotals() {
  // Base totals run first so the subtotal and tax read below are current: 1,000.00 and 80.00 of
  // tax store 1,080.00.
  SalesTxn::RecalcTotals();
  Store().StoreInt(kTotal, (Subtotal() + SalesTaxTotal()).Raw());
}

}  // namespace brindlet
