/*
 * Builds the vendor credit's transaction kind once and ties the VendorCredit record to it and to
 * its type information. MakeKind lays down the shared vendor fields, with the amount named
 * "Amount" under the "CreditAmount" element. It then adds the add body, the full image, the vendor
 * rule, the line slots and the count slot, and FinishTxnKind closes the kind.
 */
#include "brindlet/transactions/purchases/vendor_credit.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/transactions/purchases/purchase_rows.h"
#include "brindlet/transactions/purchases/purchase_type_info.h"

namespace brindlet {
namespace {

using W = WriteForm;
using V = VendorCredit;

TxnKind MakeKind() {
  TxnKind k;
  k.objectType = qoObjectTypeVendorCredit;
  k.masterName = "VendorCredits";
  VendorTxnKindFields(k, "Amount", "CreditAmount");

  // A zero date is left out of the add body: the package refuses "None".
  k.addBody = {{V::kVendor, W::RefByName}, {kTxnDate, W::DateIfSet}, {V::kRefNumber, W::Text}, {V::kMemo, W::Text}};
  k.addBody.push_back(LinesStep(V::kExpenseLinesSlot, false));
  k.addBody.push_back(LinesStep(V::kItemLinesSlot, false));

  k.image = TxnHeadImage();
  // Unlike the add body, the image writes the date unconditionally and adds the amount, the open
  // amount and the payment lines.
  std::vector<WriteStep> image = {{V::kVendor, W::RefByName},
                                  {kTxnDate, W::Date},
                                  {V::kAmount, W::Amount},
                                  {V::kRefNumber, W::Text},
                                  {V::kMemo, W::Text}};
  k.image.insert(k.image.end(), image.begin(), image.end());
  k.image.push_back(LinesStep(V::kExpenseLinesSlot, true));
  k.image.push_back(LinesStep(V::kItemLinesSlot, true));
  k.image.push_back({V::kOpenAmount, W::Amount});
  k.image.push_back(LinesStep(V::kPaymentLinesSlot, true));
  k.image.push_back(TxnUserDataStep());

  // The only rule: a vendor is required.
  k.rules = {VendorRequiredRule(V::kVendor)};
  k.modifyRefusal = kMsgModNotSupported;
  k.slots = VendorTxnSlots();
  k.countSlot = V::kExpenseLinesSlot;
  FinishTxnKind(k, "VendorCredit");
  return k;
}

}  // namespace

const TxnKind& VendorCredit::Kind() {
  // Built on first call and shared by every VendorCredit; C++ initialises a function-local static
  // once, even when threads race.
  static const TxnKind kind = MakeKind();
  return kind;
}

VendorCredit::VendorCredit() : VendorTxn(Kind()) {}

const ClassInfo& VendorCredit::GetClassInfo() const { return VendorCreditTypeInfo(); }

}  // namespace brindlet
