#include "brindlet/transactions/payments/receive_payment.h"

#include <set>

#include "brindlet/core/company.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/list_ref_routines.h"
#include "brindlet/core/list_registry.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/line_list.h"
#include "brindlet/engine/ref_setter.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/engine/txn_kind.h"
#include "brindlet/lists/accounts/account.h"
#include "brindlet/lists/entities/customer.h"
#include "brindlet/lists/methods/payment_method.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/transactions/lines/detail/line_access.h"
#include "brindlet/transactions/payments/payments_type_info.h"
#include "brindlet/transactions/sales/credit_memos.h"
#include "brindlet/transactions/sales/sales_txn.h"

namespace brindlet {
namespace {

using W = WriteForm;
using P = ReceivePayment;

bool IsAccount(const qcListObject& o) { return dynamic_cast<const Account*>(&o) != nullptr; }

// The four references: looked up first, guarded once found; an empty name changes nothing.
const RefSetterRow kCustomerRow =
    FoundFirstRow(P::kCustomer, kErrInvalidCustomer, kMsgInvalidCustomer,
                  [](const qcListObject& o) { return dynamic_cast<const brindlet::Customer*>(&o) != nullptr; });
const RefSetterRow kARAccountRow =
    FoundFirstRow(P::kARAccount, kErrInvalidTxnAccount, kMsgInvalidTxnAccount, IsAccount);
const RefSetterRow kDepositRow =
    FoundFirstRow(P::kDepositToAccount, kErrInvalidTxnAccount, kMsgInvalidTxnAccount, IsAccount);
const RefSetterRow kPaymentMethodRow =
    FoundFirstRow(P::kPaymentMethod, kErrInvalidPaymentMethod, kMsgInvalidPaymentMethod,
                  [](const qcListObject& o) { return dynamic_cast<const brindlet::PaymentMethod*>(&o) != nullptr; });

void CheckPayment(detail::FieldView record) {
  const auto& payment = record.As<ReceivePayment>();
  qcErrors& errors = *record.Errors();
  if (payment.Customer().empty()) AddFieldError(record, P::kCustomer, kErrCustomerRequired, kMsgCustomerRequired);
  CheckReceivableAccount(record, P::kARAccount);
  const int32_t applications = record.Lines(P::kAppliedSlot).Count();
  if (payment.IsAutoApply()) {
    if (applications > 0)
      AddFieldError(record, P::kIsAutoApply, kErrAutoApplyWithApplications, kMsgAutoApplyWithApplications);
    return;
  }
  const std::string_view list = record.FieldName(LinesField(P::kAppliedSlot, false));
  std::set<std::string> seen;
  for (int32_t i = 1; i <= applications; ++i) {
    const auto& application = record.LineAt<txnAppliedTo>(P::kAppliedSlot, i);
    const std::string id = application.TxnID();
    if (!id.empty() && !seen.insert(id).second)
      errors.Add(kErrRepeatedApplication, LinePath(list, i), kMsgRepeatedApplication);
    if (!record.ValidateLine(P::kAppliedSlot, i)) errors.Add(kErrValidateFailed, LinePath(list, i), kMsgValidateFailed);
  }
}

// The package needs IsAutoApply or applications: a payment with neither says "false".
bool WritesAutoApply(detail::FieldView record) {
  auto& payment = record.As<const ReceivePayment>();
  return payment.IsAutoApply() || record.Lines(P::kAppliedSlot).Count() == 0;
}
bool WritesApplications(detail::FieldView record) { return !record.As<const ReceivePayment>().IsAutoApply(); }

TxnKind MakeKind() {
  TxnKind k;
  k.objectType = qoObjectTypeReceivePayment;
  k.masterName = "ReceivePayments";
  TxnHeadFields(k);
  AppendFieldTable(k, kTxnHeadFields, BRINDLET_FIELD_ROWS(BRINDLET_RECEIVE_PAYMENT_FIELDS));
  k.elements.push_back(LineElement("AppliedToTxnRet", P::kAppliedSlot));

  // A zero date is left out of the add body: the package refuses "None".
  k.addBody = {{P::kCustomer, W::RefByName},
               {P::kARAccount, W::RefByName},
               {kTxnDate, W::DateIfSet},
               {P::kRefNumber, W::Text},
               {P::kTotal, W::Amount},
               {P::kPaymentMethod, W::RefByName},
               {P::kMemo, W::Text},
               {P::kDepositToAccount, W::RefByName},
               {P::kIsAutoApply, W::Bool}};
  k.addBody.back().when = WritesAutoApply;
  k.addBody.push_back(When(WritesApplications, LinesStep(P::kAppliedSlot, false)));

  k.image = TxnHeadImage();
  // The package's answers never hold IsAutoApply; our saved file does, so that a loaded payment
  // is sent as it was saved.
  std::vector<WriteStep> image = {{P::kCustomer, W::RefByName},
                                  {P::kARAccount, W::RefByName},
                                  {kTxnDate, W::Date},
                                  {P::kRefNumber, W::Text},
                                  {P::kTotal, W::Amount},
                                  {P::kPaymentMethod, W::RefByName},
                                  {P::kMemo, W::Text},
                                  {P::kDepositToAccount, W::RefByName},
                                  {P::kUnusedPayment, W::Amount},
                                  {P::kUnusedCredit, W::Amount},
                                  {P::kIsAutoApply, W::BoolIfTrue}};
  k.image.insert(k.image.end(), image.begin(), image.end());
  k.image.push_back(LinesStep(P::kAppliedSlot, true));
  k.image.push_back(TxnUserDataStep());

  k.rules = {{RuleKind::Custom, 0, 0, 0, {}, CheckPayment}};
  k.modifyRefusal = kMsgModNotSupported;

  LineSlot applied;
  applied.name = "AppliedToTxns";
  applied.make = &NewListOf<txnAppliedTos>;
  applied.relay = true;
  applied.newOnLoad = true;
  k.slots = {applied};
  k.countSlot = P::kAppliedSlot;
  FinishTxnKind(k, "ReceivePayment");
  return k;
}

// The refusal of applications beyond the total names both figures.
std::string OverApplied(Currency applied, Currency total) {
  return WithSubject(kMsgOverApplied,
                     Subject("applied", AmountToXml(applied)) + ", " + Subject("total", AmountToXml(total)));
}

}  // namespace

const TxnKind& ReceivePayment::Kind() {
  static const TxnKind kind = MakeKind();
  return kind;
}

ReceivePayment::ReceivePayment() : TxnRecord(Kind()) {}

const ClassInfo& ReceivePayment::GetClassInfo() const { return ReceivePaymentTypeInfo(); }

void ReceivePayment::Customer(const std::string& name) { PutRef(kCustomerRow, name); }
void ReceivePayment::ARAccount(const std::string& name) { PutRef(kARAccountRow, name); }
void ReceivePayment::DepositToAccount(const std::string& name) { PutRef(kDepositRow, name); }
void ReceivePayment::PaymentMethod(const std::string& name) { PutRef(kPaymentMethodRow, name); }

void ReceivePayment::ApplyCreationDefaults() {
  TxnRecord::ApplyCreationDefaults();
  Ref<Company> company = TS().gCompany;
  if (!company) RaiseNoCompanyObject();
  RefField(kARAccount)->SetFullNameInternal(company->DefaultARAccount());
}

int32_t ReceivePayment::FromDom(const XmlNode& node) {
  TxnRecord::FromDom(node);
  CollectionKey(TxnID());
  return 0;
}

// Below zero it is no payment; measured against no applications it would read as over-applied.
void ReceivePayment::CheckPut(uint16_t field, const Variant& value) const {
  if (field != kTotal) return;
  const Currency total = value.ToCurrency();
  if (total < Currency())
    RaiseError(kErrNegativePaymentTotal, WithSubject(kMsgNegativePaymentTotal, Subject("value", AmountToXml(total))));
}

// The applications may take the whole payment, no more. A discount or a credit lowers what the
// invoice owes, not what is left of the payment: neither counts against it. Only a payment still
// to be sent measures them (TotalsStale): once the package answered, its figures are the package's.
// A total put below them, or an application's amount beyond the total, raises here, and the put
// is taken back whole (PutJournal).
void ReceivePayment::OnAmountChange() {
  const auto& applications = OwnLines<txnAppliedTos>(kAppliedSlot);
  const Currency applied = applications.Total();
  if (applied > Total()) RaiseError(kErrOverApplied, OverApplied(applied, Total()));
  Store().StoreInt(kUnusedPayment, (Total() - applied).Raw());
  RecalcUnusedCredit(applications.TotalCredits());
}

// What is left of the applied credit memos: their totals as the package holds them, less the
// credits taken. A credit memo the package cannot give adds nothing.
void ReceivePayment::RecalcUnusedCredit(Currency credits) {
  Currency sum;
  std::unique_ptr<CreditMemos> lookup;
  auto& applications = OwnLines<txnAppliedTos>(kAppliedSlot);
  for (int32_t i = 1; i <= applications.Count(); ++i) {
    Ref<txnAppliedTo> application = applications.Item(i);
    if (!detail::LineAccess::HasCredits(*application)) continue;
    Ref<txnDetailLines> list = application->Credits();
    for (int32_t j = 1; j <= list->Count(); ++j) {
      if (!lookup) {
        // A credit memo of the file this payment came from, not of the one open now.
        CheckLookupSession(Session());
        lookup = std::make_unique<CreditMemos>();
      }
      lookup->Clear();
      if (Ref<CreditMemo> memo = lookup->GetByTxnID(list->Item(j)->CreditTxnID(), true, "")) sum += memo->Total();
    }
  }
  Store().StoreInt(kUnusedCredit, (sum - credits).Raw());
}

}  // namespace brindlet
