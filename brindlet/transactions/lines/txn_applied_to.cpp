/*
 * Defines the payment-application line type: a LineKind that lists its fields, the order they are
 * written in add requests and saved images, and one validation rule, plus automation descriptions
 * for an application and for its list. Each application owns a credit list in its single line
 * slot. SlotLines creates that list on first use, Credits returns it, ReadPseudoField fills it
 * from SetCredit elements, WriteStepCustom writes it out and SetStates passes state changes down
 * to it. The list's Add fills a new application through AddLine, and TotalCredits adds up the
 * credit amounts. The registrars at the end register both class descriptions during static
 * initialisation.
 */
#include "brindlet/transactions/lines/txn_applied_to.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/engine/detail/add_args.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/line_kind.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/lists/accounts/account.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/transactions/lines/detail/line_access.h"

namespace brindlet {
namespace {

using W = WriteForm;
using L = txnAppliedTo;

// The credits, read from and written into the application's own element; the application's
// line slot.
constexpr uint16_t kFieldCredits = 0xFFF8;
// Slot 0 is the only slot the application answers itself. SlotLines passes every other slot number
// to LineRecord.
constexpr size_t kCreditsSlot = 0;

// Neighbouring credits must name different transactions (an empty first one counts as a
// repeat of the empty start), and each credit must pass its own validation. An application
// without credits is not given an empty list of them.
void ValidateCredits(detail::FieldView record) {
  if (!detail::LineAccess::HasCredits(record.As<txnAppliedTo>())) return;
  qcErrors& errors = *record.Errors();
  std::string previous;
  // Credit lines are numbered from 1, so the loop runs up to and including Count.
  for (int32_t i = 1; i <= record.Lines(kCreditsSlot).Count(); ++i) {
    std::string id = record.LineAt<txnDetailLine>(kCreditsSlot, i).CreditTxnID();
    // Only neighbours are compared. Credits with ids "A","A","B" give one repeat error, at credit
    // 2. Credits "A","B","A" give none.
    if (id == previous) errors.Add(kErrRepeatedCredit, LinePath("Credits", i), "");
    // A credit can collect both a repeat error and a validation error. The loop goes on through
    // every credit rather than stopping at the first error.
    if (!record.ValidateLine(kCreditsSlot, i)) errors.Add(kErrValidateFailed, LinePath("Credits", i), kMsgValidateFailed);
    // previous is replaced only after both checks have used id, so each credit is compared with
    // the one just before it.
    previous = std::move(id);
  }
}

// Called once, from Kind's static initialiser. Registering the SetCredit element under
// kFieldCredits lets ReadPseudoField turn each such element into credits.
LineKind MakeKind() {
  LineKind k;
  k.className = "txnAppliedTo";
  k.errorWord = "txnAppliedTo";
  k.unknownFieldText = "Unknown field: ";
  AppendFieldTable(k, 0, BRINDLET_FIELD_ROWS(BRINDLET_APPLIED_TO_FIELDS));
  k.elements.push_back({"SetCredit", kFieldCredits});
  // This is the order of fields in an add request. kFieldCredits, marked Custom, is written by
  // WriteStepCustom at this point, after the amount and before the discount.
  k.addBody = {
      {L::kTxnID, W::Text},
      // A request names the amount applied apart from the amount the package answers: it is
      // never read under this element.
      {L::kAmount, "PaymentAmount", W::Amount},
      {kFieldCredits, W::Custom},
      {L::kDiscountAmount, W::Amount},
      {L::kDiscountAccount, W::RefByName},
  };
  // This is the field order of the saved image. TxnType is written only when set, while linked
  // transactions always write theirs.
  k.image = {
      {L::kTxnID, W::Text},
      // An application made by Add has no type until the package reports one.
      {L::kTxnType, W::EnumDescIfSet},
      {L::kTxnDate, W::Date},
      {L::kRefNumber, W::Text},
      {L::kBalanceRemaining, W::Amount},
      {L::kAmount, W::Amount},
      {L::kDiscountAmount, W::Amount},
      {L::kDiscountAccount, W::RefByName},
      // The credits go into our own saved file too, so that a saved payment is sent again
      // with them; the package's answers never hold them.
      {kFieldCredits, W::Custom},
  };
  // The one rule is ValidateCredits. It runs against the record's FieldView, which reaches the
  // credits through SlotLines.
  k.rules = {{RuleKind::Custom, 0, 0, 0, {}, ValidateCredits}};
  // Index 0 names the element used in an add request and the element an answer is read from.
  k.elementNames = {{0, "AppliedToTxnAdd", "AppliedToTxnRet"}};
  k.amountField = L::kAmount;
  // Finish runs last, after every table above has been filled.
  k.Finish();
  return k;
}

}  // namespace

// Built once, on first call, by the static lambda. Every member is listed with its invoke kind and
// dispatch id. Only Credits has a handler written here.
const ClassInfo& txnAppliedTo::TypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    return LineClassInfo("txnAppliedTo", "{AEC6A4F7-5D87-4439-B63D-7DD110B73988}", "{11586708-9CD3-4483-BD61-DF2F4F9CB8EF}", LineMembers(
        L::Kind(),
        {{"UserData", I::Put, 0x6803000E},        {"UserData", I::Get, 0x6803000E},
         {"Errors", I::Get, 0x68030009},          {"TxnID", I::Get, 0x68030008},
         {"TxnID", I::Put, 0x68030008},           {"TxnType", I::Get, 0x68030007},
         {"TxnType", I::Put, 0x68030007},         {"TxnDate", I::Get, 0x68030006},
         {"TxnDate", I::Put, 0x68030006},         {"RefNumber", I::Get, 0x68030005},
         {"RefNumber", I::Put, 0x68030005},       {"BalanceRemaining", I::Get, 0x68030004},
         {"BalanceRemaining", I::Put, 0x68030004}, {"DiscountAmount", I::Get, 0x68030003},
         {"DiscountAmount", I::Put, 0x68030003},  {"DiscountAccount", I::Get, 0x68030002},
         {"DiscountAccount", I::Put, 0x68030002}, {"Amount", I::Put, 0x68030001},
         {"Amount", I::Get, 0x68030001},          {"Credits", I::Get, 0x68030000},
         {"FromDom", I::Method, 0x60030011}},
        {GetMember("Credits", [](AutomationObject& o, std::vector<Variant>&) {
          // Calling Credits creates an empty list if none exists, so a script reading Credits
          // never gets a null object.
          return Variant(Ref<AutomationObject>(As<txnAppliedTo>(o).Credits()));
        })}));
  }();
  return info;
}

const LineListPolicy& txnAppliedTo::ListPolicy() {
  static const LineListPolicy policy{
      .className = "txnAppliedTos",
      .newLine = &NewLineOf<txnAppliedTo>,
  };
  return policy;
}

// Built once. kAdd maps the named optional Add arguments onto txnAppliedTosAddArgs. The argument
// "PaymentAmount" becomes the application's Amount in Add.
const ClassInfo& txnAppliedTo::ListTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    using A = txnAppliedTosAddArgs;
    static const AddArgTable<A> kAdd = {{"TxnID", &A::TxnID},
                                        {"PaymentAmount", &A::PaymentAmount},
                                        {"DiscountAmount", &A::DiscountAmount},
                                        {"DiscountAccount", &A::DiscountAccount}};
    // Takes a Currency-returning member of txnAppliedTos and returns a getter that calls it on the
    // list. It is used for the three totals below.
    auto total = [](Currency (txnAppliedTos::*sum)() const) {
      return [sum](AutomationObject& o, std::vector<Variant>&) { return Variant((As<txnAppliedTos>(o).*sum)()); };
    };
    return LineClassInfo("txnAppliedTos", "{92189E00-D96A-4B67-BB2E-3DEBE4FE99AD}", "{7D10647F-F497-4228-9EAA-B7FC10828C58}", LineListMembers(
        {{"ObjectState", I::Get, 0x68030006}, {"Errors", I::Get, 0x68030005}, {"Add", I::Method, 0x6003000B},
         {"ItemExists", I::Get, 0x68030004}, {"Item", I::Method, 0x6003000C}, {"Count", I::Get, 0x68030003},
         {"NewEnum", I::Get, kDispIdNewEnum}, {"Clear", I::Method, 0x6003000D},
         {"TotalDiscounts", I::Get, 0x68030002}, {"TotalCredits", I::Get, 0x68030001}, {"Total", I::Get, 0x68030000},
         {"Remove", I::Method, 0x60030012}},
        {kAdd.Method("Add", [](AutomationObject& o, const A& x) { return As<txnAppliedTos>(o).Add(x); }),
         GetMember("TotalDiscounts", total(&txnAppliedTos::TotalDiscounts)),
         GetMember("TotalCredits", total(&txnAppliedTos::TotalCredits)),
         GetMember("Total", total(&txnAppliedTos::Total))}));
  }();
  return info;
}

const LineKind& txnAppliedTo::Kind() {
  static const LineKind kind = MakeKind();
  return kind;
}

// SlotLines is called only for its side effect of creating credits_. The caller then shares
// ownership of that list.
Ref<txnDetailLines> txnAppliedTo::Credits() {
  SlotLines(kCreditsSlot);
  return credits_;
}

// The method is const but assigns credits_, which is mutable. Both Credits and the validation rule
// reach the same list through it.
brindlet::LineList& txnAppliedTo::SlotLines(size_t slot) const {
  if (slot != kCreditsSlot) return LineRecord::SlotLines(slot);
  if (!credits_) credits_ = std::make_shared<txnDetailLines>();
  return *credits_;
}

// The name is looked up first. A name that is not found and is empty returns, leaving the discount
// account unchanged. A name that is not found and is not empty raises an invalid-account error.
void txnAppliedTo::DiscountAccount(const std::string& name) {
  auto [ref, found] = LookUp(kDiscountAccount, name);
  if (!found) {
    if (name.empty()) return;
    RaiseLineError(kErrInvalidTxnAccount, kMsgInvalidTxnAccount, kDiscountAccount, name);
  }
  auto* account = dynamic_cast<Account*>(found.get());
  // A found object that is not an Account is switched on as type 0.
  switch (account ? account->AccountType() : 0) {
    case qbExpense:
    case qbIncome:
    case qbOtherExpense:
    case qbOtherIncome:
      // The account is checked first, so a Clean application reports a wrong account
      // before it reports that it cannot change.
      SetRefName(kDiscountAccount, name);
      return;
    default:
      RaiseLineError(kErrDiscountAccountType, kMsgDiscountAccountType, kDiscountAccount, name);
  }
}

// A write made by field number goes through the same account check as the named setter. Every
// other field goes to LineRecord.
void txnAppliedTo::PutField(uint16_t field, const Variant& value) {
  if (field == kDiscountAccount)
    DiscountAccount(value.ToString());
  else
    LineRecord::PutField(field, value);
}

// The application's own state is set first. Credits are updated only if the list was ever created,
// so no empty list is made here.
void txnAppliedTo::SetStates(qoEnumObjectState state) {
  LineRecord::SetStates(state);
  if (credits_) credits_->SetStates(state);
}

// Each SetCredit child is handed to the credit list's AddFromDom. The list is created on the first
// such child.
void txnAppliedTo::ReadPseudoField(uint16_t field, const XmlNode& child) {
  if (field == kFieldCredits)
    Credits()->AddFromDom(child);
  else
    LineRecord::ReadPseudoField(field, child);
}

// Nothing is written when the credit list was never created. A created but empty list is still
// passed to XMLInsert.
void txnAppliedTo::WriteStepCustom(const WriteStep& step, XMLBLDR& bldr) const {
  if (step.field == kFieldCredits && credits_) credits_->XMLInsert(bldr, false);
}

// The payment answers the new application's amount change; an application it refuses (one
// that would take more than the payment) is not added (AddLine).
Ref<txnAppliedTo> txnAppliedTos::Add(const txnAppliedTosAddArgs& args) {
  // AddLine makes the line and runs this filler. Any argument left out becomes an empty string or
  // a zero Currency.
  return std::static_pointer_cast<txnAppliedTo>(AddLine([&](LineRecord& r) {
    auto& application = static_cast<txnAppliedTo&>(r);
    application.TxnID(args.TxnID.value_or(""));
    // Amount goes through SetAmount. This is the change the payment answers to, as described
    // above.
    application.Amount(args.PaymentAmount.value_or(Currency()));
    application.DiscountAmount(args.DiscountAmount.value_or(Currency()));
    // An omitted discount account arrives as the empty name, so DiscountAccount returns at once
    // and sets nothing.
    application.DiscountAccount(args.DiscountAccount.value_or(""));
  }));
}

// HasCredits keeps applications without credits from being given an empty list. For example, one
// application with credits of 10 and 5 and one with none gives a total of 15.
Currency txnAppliedTos::TotalCredits() const {
  Currency total;
  for (int32_t i = 1; i <= Count(); ++i) {
    // Lines are numbered from 1, matching the loop bounds above.
    auto application = std::static_pointer_cast<txnAppliedTo>(Lines().At(i));
    if (application->HasCredits()) total += application->Credits()->Sum(txnDetailLine::kAmount);
  }
  return total;
}

namespace {

// These statics are built during static initialisation. Building them calls TypeInfo and
// ListTypeInfo, which in turn build Kind.
const LibraryClassRegistrar lineRegistrar(&txnAppliedTo::TypeInfo());
const LibraryClassRegistrar listRegistrar(&txnAppliedTo::ListTypeInfo());

}  // namespace
}  // namespace brindlet
