#include "brindlet/transactions/purchases/bill.h"

#include <optional>

#include "brindlet/core/preferences.h"
#include "brindlet/core/qc_list_object.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/ref_setter.h"
#include "brindlet/lists/entities/vendor.h"
#include "brindlet/transactions/purchases/purchase_rows.h"
#include "brindlet/transactions/purchases/purchase_type_info.h"

namespace brindlet {
namespace {

using W = WriteForm;
using B = Bill;

// A bill without terms falls due the company's number of days after its date, as the package
// books it; read from the preferences the session took at connect. Without them (qbXML 1.0) the
// days are unknown, and the package gives the due date.
std::optional<int> DaysBillsAreDue() {
  const Ref<Preferences> prefs = KnownPreferences();
  if (!prefs) return std::nullopt;
  return prefs->DaysBillsAreDue();
}

TxnKind MakeKind() {
  TxnKind k;
  k.objectType = qoObjectTypeBill;
  k.masterName = "Bills";
  VendorTxnKindFields(k, "AmountDue", "AmountDue");
  AppendFieldTable(k, B::kVendorFields, BRINDLET_FIELD_ROWS(BRINDLET_BILL_FIELDS));

  // A zero date is left out of the add body: the package refuses "None".
  k.addBody = {{B::kVendor, W::RefByName},
               {kTxnDate, W::DateIfSet},
               {B::kDueDate, W::DateIfSet},
               {B::kRefNumber, W::Text},
               {B::kTerms, W::RefByName},
               {B::kMemo, W::Text}};
  k.addBody.push_back(LinesStep(B::kExpenseLinesSlot, false));
  k.addBody.push_back(LinesStep(B::kItemLinesSlot, false));

  k.image = TxnHeadImage();
  std::vector<WriteStep> image = {{B::kVendor, W::RefByName},
                                  {kTxnDate, W::Date},
                                  {B::kDueDate, W::Date},
                                  {B::kAmount, W::Amount},
                                  {B::kRefNumber, W::Text},
                                  {B::kTerms, W::RefByName},
                                  {B::kMemo, W::Text}};
  k.image.insert(k.image.end(), image.begin(), image.end());
  k.image.push_back(LinesStep(B::kExpenseLinesSlot, true));
  k.image.push_back(LinesStep(B::kItemLinesSlot, true));
  k.image.push_back({B::kOpenAmount, W::Amount});
  k.image.push_back(LinesStep(B::kPaymentLinesSlot, true));
  k.image.push_back(TxnUserDataStep());

  k.rules = {VendorRequiredRule(B::kVendor)};
  k.modifyRefusal = "XMLModify not supported";
  k.slots = VendorTxnSlots();
  k.termsDates = {.terms = B::kTerms, .due = B::kDueDate, .dueDaysWithoutTerms = &DaysBillsAreDue};
  k.countSlot = B::kExpenseLinesSlot;
  FinishTxnKind(k, "Bill");
  return k;
}

}  // namespace

const TxnKind& Bill::Kind() {
  static const TxnKind kind = MakeKind();
  return kind;
}

Bill::Bill() : VendorTxn(Kind()) {}

const ClassInfo& Bill::GetClassInfo() const { return BillTypeInfo(); }

void Bill::Terms(const std::string& name) {
  static const RefSetterRow row = TermsRow(kTerms);
  PutRef(row, name);
}

void Bill::TakeVendor(const qcListObject& vendor) {
  // Terms of the vendor's that name no term refuse the vendor put: the bill keeps the vendor,
  // terms and dates it had, as a sale keeps its customer.
  Terms(static_cast<const brindlet::Vendor&>(vendor).Terms());
}

}  // namespace brindlet
