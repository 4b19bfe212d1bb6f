/*
 * Defines the expense line type: a LineKind with the same field order for add requests and saved
 * images, one rule linking the amount to the account, and automation descriptions for a line and
 * its list. Account setting is done here: the field is marked dirty, the name is looked up, a
 * non-empty name must resolve to an Account that is not non-posting, and the result replaces the
 * stored reference. PutField sends writes by field number through that same setter. The list's Add
 * fills a new line through AddLine, and Total returns AmountTotal. Registrars at the end register
 * both descriptions.
 */
#include "brindlet/transactions/lines/txn_expense_line.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/engine/detail/add_args.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/line_kind.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/lists/accounts/account.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using W = WriteForm;
using L = txnExpenseLine;

LineKind MakeKind() {
  LineKind k;
  k.className = "txnExpenseLine";
  k.errorWord = "txnExpenseLine";
  k.unknownFieldText = "Unknown field: ";
  // The TxnLineID element is registered before the field table is appended.
  k.elements = {{"TxnLineID", kFieldIgnored}};
  AppendFieldTable(k, 0, BRINDLET_FIELD_ROWS(BRINDLET_EXPENSE_LINE_FIELDS));
  k.addBody = {
      {L::kAccount, W::RefByName}, {L::kAmount, W::Amount},
      {L::kMemo, W::Text},               {L::kCustomer, W::RefByName},
      {L::kClass, W::RefByName},
  };
  // The saved image is a copy of addBody, so both write account, amount, memo, customer and class
  // in that order.
  k.image = k.addBody;
  k.elementNames = {{0, "ExpenseLineAdd", "ExpenseLineRet"}};
  k.amountField = L::kAmount;
  // The one rule passes kAmount and kAccount, reporting kErrInvalidAccount with
  // kMsgInvalidAccount.
  k.rules = {AmountNeedsRule(L::kAmount, L::kAccount, kErrInvalidAccount, kMsgInvalidAccount)};
  k.Finish();
  return k;
}

}  // namespace

// Built once, on first call. Every member comes from the generic line members; no handler is
// written here.
const ClassInfo& txnExpenseLine::TypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    return LineClassInfo("txnExpenseLine", "{0E5F472D-6467-4E2E-BE29-997371549DCE}", "{910767C5-2622-44B1-90F4-0EC4F350EE7A}", LineMembers(L::Kind(), {{"UserData", I::Put, 0x68030009}, {"UserData", I::Get, 0x68030009},
                                        {"Errors", I::Get, 0x68030005},   {"Account", I::Put, 0x68030004},
                                        {"Account", I::Get, 0x68030004},  {"Customer", I::Put, 0x68030003},
                                        {"Customer", I::Get, 0x68030003}, {"Class", I::Put, 0x68030002},
                                        {"Class", I::Get, 0x68030002},    {"Amount", I::Put, 0x68030001},
                                        {"Amount", I::Get, 0x68030001},   {"Memo", I::Put, 0x68030000},
                                        {"Memo", I::Get, 0x68030000},     {"FromDom", I::Method, 0x6003000C}}));
  }();
  return info;
}

const LineListPolicy& txnExpenseLine::ListPolicy() {
  static const LineListPolicy policy{
      .className = "txnExpenseLines",
      .newLine = &NewLineOf<txnExpenseLine>,
  };
  return policy;
}

// Built once. kAdd maps the named optional Add arguments onto txnExpenseLinesAddArgs, and Total is
// exposed as a getter.
const ClassInfo& txnExpenseLine::ListTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    using A = txnExpenseLinesAddArgs;
    static const AddArgTable<A> kAdd = {
        {"Account", &A::Account}, {"Amount", &A::Amount}, {"Memo", &A::Memo}, {"Class", &A::Class},
        {"Customer", &A::Customer}};
    return LineClassInfo("txnExpenseLines", "{0E0405A7-DC02-47FD-95AA-BB5C1DCD8CC2}", "{93E084F9-DF12-46B8-B4D2-F1DFC285C6DA}", LineListMembers(
        {{"ObjectState", I::Get, 0x68030004}, {"Errors", I::Get, 0x68030003}, {"Add", I::Method, 0x60030008},
         {"ItemExists", I::Get, 0x68030002}, {"Item", I::Method, kDispIdValue}, {"Count", I::Get, 0x68030001},
         {"NewEnum", I::Get, kDispIdNewEnum}, {"Total", I::Get, 0x68030000}, {"Remove", I::Method, 0x6003000D},
         {"Clear", I::Method, 0x60030011}},
        {kAdd.Method("Add", [](AutomationObject& o, const A& x) { return As<txnExpenseLines>(o).Add(x); }),
         GetMember("Total", [](AutomationObject& o, std::vector<Variant>&) {
           return Variant(As<txnExpenseLines>(o).Total());
         })}));
  }();
  return info;
}

const LineKind& txnExpenseLine::Kind() {
  static const LineKind kind = MakeKind();
  return kind;
}

// MarkDirty runs before the lookup and the checks.
void txnExpenseLine::Account(const std::string& name) {
  Store().MarkDirty(true, kAccount);
  auto [ref, found] = LookUp(kAccount, name);
  // The empty name skips both checks and goes straight to ReplaceRef with the lookup's result.
  if (!name.empty()) {
    auto* account = dynamic_cast<brindlet::Account*>(found.get());
    if (!account) RaiseLineError(kErrInvalidAccount, kMsgInvalidAccount, kAccount, name);
    // An account that resolves but has the non-posting type is refused.
    if (account->AccountType() == qbNonPosting)
      RaiseLineError(kErrNonPostingAccount, kMsgNonPostingAccount, kAccount, name);
  }
  // The stored reference is replaced only after both checks.
  ReplaceRef(kAccount, *ref);
}

// A write made by field number gets the same lookup and checks as the named Account setter. Other
// fields go to LineRecord.
void txnExpenseLine::PutField(uint16_t field, const Variant& value) {
  if (field == kAccount)
    Account(value.ToString());
  else
    LineRecord::PutField(field, value);
}

// Fields are set in the order account, amount, class, customer, memo. Any argument left out
// becomes "" or a zero Currency. The empty account passes the checks.
Ref<txnExpenseLine> txnExpenseLines::Add(const txnExpenseLinesAddArgs& args) {
  return std::static_pointer_cast<txnExpenseLine>(AddLine([&](LineRecord& r) {
    auto& line = static_cast<txnExpenseLine&>(r);
    line.Account(args.Account.value_or(""));
    line.Amount(args.Amount.value_or(Currency()));
    line.Class(args.Class.value_or(""));
    line.Customer(args.Customer.value_or(""));
    line.Memo(args.Memo.value_or(""));
  }));
}

namespace {

// These static registrars build and register both class descriptions during static initialisation.
const LibraryClassRegistrar lineRegistrar(&txnExpenseLine::TypeInfo());
const LibraryClassRegistrar listRegistrar(&txnExpenseLine::ListTypeInfo());

}  // namespace
}  // namespace brindlet
