/*
 * Defines the credit line type. Its LineKind uses the same field order for add requests and saved
 * images, both under a SetCredit element. The file also holds automation descriptions for a credit
 * and its list, and the list's AddCredit. The list policy sets five flags to false and uses a
 * newLine that marks each new line AsCredit, so lines the list creates, including those restored
 * from a saved image, carry the flag. Registrars at the end register both descriptions during
 * static initialisation.
 */
#include "brindlet/transactions/lines/txn_detail_line.h"

#include "brindlet/engine/field_table.h"
#include "brindlet/engine/line_kind.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using W = WriteForm;
using L = txnDetailLine;

LineKind MakeKind() {
  LineKind k;
  k.className = "txnDetailLine";
  k.errorWord = "txnDetailLine";
  k.unknownFieldText = "Unknown field: ";
  // The package never sends credits; the reader serves the saved images of payments.
  AppendFieldTable(k, 0, BRINDLET_FIELD_ROWS(BRINDLET_DETAIL_LINE_FIELDS));
  k.addBody = {{L::kCreditTxnID, W::Text}, {L::kAmount, W::Amount}};
  // The image is copied from addBody before Finish, so the saved copy writes the same two fields
  // in the same order.
  k.image = k.addBody;
  // The add and return names are the same, so one element name serves both writing and reading.
  k.elementNames = {{0, "SetCredit", "SetCredit"}};
  k.Finish();
  return k;
}

}  // namespace

const ClassInfo& txnDetailLine::TypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    // This factory makes a bare txnDetailLine and does not set AsCredit. Only the list's newLine
    // and AddCredit set that flag.
    return LineClassInfo("txnDetailLine", "{69DAE6B2-EF8C-427B-8A5F-7339541351EC}", "{E058852C-4760-4B46-8642-EDE0AC4657B5}", LineMembers(L::Kind(), {{"UserData", I::Put, 0x68030008}, {"UserData", I::Get, 0x68030008},
                                        {"Errors", I::Get, 0x68030003}, {"CreditTxnID", I::Get, 0x68030002},
                                        {"CreditTxnID", I::Put, 0x68030002}, {"Amount", I::Get, 0x68030001},
                                        {"Amount", I::Put, 0x68030001}, {"AsCredit", I::Get, 0x68030000},
                                        {"AsCredit", I::Put, 0x68030000}}),
                         [] { return Ref<AutomationObject>(std::make_shared<txnDetailLine>()); });
  }();
  return info;
}

const LineListPolicy& txnDetailLine::ListPolicy() {
  // The guardAdd, guardRemove, changeRaises, parseSetsClean and parsedGetRelay flags are set to
  // false for credit lists. Expense and application lists leave them unset.
  static const LineListPolicy policy{
      .className = "txnDetailLines",
      // Every credit of a list is one of AddCredit's, also when a saved image brings it back.
      .newLine =
          [] {
            // NewLineOf builds the line, and it is then marked as a credit before being returned.
            Ref<LineRecord> credit = NewLineOf<txnDetailLine>();
            static_cast<txnDetailLine&>(*credit).AsCredit(true);
            return credit;
          },
      .guardAdd = false,
      .guardRemove = false,
      .changeRaises = false,
      .parseSetsClean = false,
      .parsedGetRelay = false,
  };
  return policy;
}

const ClassInfo& txnDetailLine::ListTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    return LineClassInfo("txnDetailLines", "{8692DF89-621E-4A84-8BCC-078557851F2C}", "{9398FA21-F4AF-4A0B-9E93-4E407ACA26C2}", LineListMembers(
        {{"ObjectState", I::Get, 0x68030003}, {"Errors", I::Get, 0x68030002}, {"AddCredit", I::Method, 0x60030007},
         {"ItemExists", I::Get, 0x68030001}, {"Item", I::Method, 0x60030008}, {"Count", I::Get, 0x68030000},
         {"NewEnum", I::Get, kDispIdNewEnum}, {"Clear", I::Method, 0x60030009}, {"Remove", I::Method, 0x6003000E}},
        {MethodMember("AddCredit",
                      [](AutomationObject& o, std::vector<Variant>& a) {
                        // Both arguments are optional. A missing CreditTxnID becomes "" and a
                        // missing AppliedAmount becomes a zero Currency.
                        return Variant(Ref<AutomationObject>(As<txnDetailLines>(o).AddCredit(
                            OptionalText(a[0]).value_or(""), OptionalCurrency(a[1]).value_or(Currency()))));
                      },
                      {Optional("CreditTxnID"), Optional("AppliedAmount")})}));
  }();
  return info;
}

const LineKind& txnDetailLine::Kind() {
  static const LineKind kind = MakeKind();
  return kind;
}

// Sets the flag, the id and the amount with no checks. A repeated id is caught only by the
// application's ValidateCredits.
Ref<txnDetailLine> txnDetailLines::AddCredit(std::string CreditTxnID, Currency AppliedAmount) {
  return std::static_pointer_cast<txnDetailLine>(AddLine([&](LineRecord& r) {
    auto& credit = static_cast<txnDetailLine&>(r);
    credit.AsCredit(true);
    credit.CreditTxnID(std::move(CreditTxnID));
    credit.Amount(AppliedAmount);
  }));
}

namespace {

// These static registrars build and register both class descriptions during static initialisation.
const LibraryClassRegistrar lineRegistrar(&txnDetailLine::TypeInfo());
const LibraryClassRegistrar listRegistrar(&txnDetailLine::ListTypeInfo());

}  // namespace
}  // namespace brindlet
