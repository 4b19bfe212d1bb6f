// The type information of txnItemLine and txnItemLines, and the list's policy row.

#include "brindlet/engine/detail/add_args.h"
#include "brindlet/engine/line_kind.h"
#include "brindlet/items/item_record.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/transactions/lines/item_line.h"

namespace brindlet {
namespace {

using I = InvokeKind;
using Args = std::vector<Variant>;
using L = txnItemLine;

// Line and List hand each lambda below the invoked automation object as an item line or as the
// item line list, so every handler calls the concrete class directly.
L& Line(AutomationObject& o) { return As<L>(o); }
txnItemLines& List(AutomationObject& o) { return As<txnItemLines>(o); }

// Field arguments arrive as Variants; the value is read through ToInt16 and taken as the field
// code, so a Variant holding 5 becomes field code 5.
qoEnumFldTxn FieldCode(const Variant& v) { return static_cast<qoEnumFldTxn>(v.ToInt16()); }

}  // namespace

const ClassInfo& txnItemLine::TypeInfo() {
  // A function-local static, so the class information is built once, on the first call, and every
  // later call returns the same object.
  static const ClassInfo info = [] {
    // Every entry in the member table below uses this one unassigned dispatch id, unlike the
    // journal entry line's table, which gives explicit ids.
    constexpr DispId n = kDispIdUnassigned;
    // The members whose bodies are given here; LineMembers receives them with the line kind and
    // the name table, which lists Put and Get as separate entries.
    std::vector<MemberInfo> own = {
        GetMember("ItemObject", [](AutomationObject& o, Args&) {
          Ref<ItemRecord> item = Line(o).ItemObject();
          // A line with no item record gives an empty Variant rather than a null object reference.
          return item ? Variant(Ref<AutomationObject>(item)) : Variant();
        }),
        GetMember("IsGroup", [](AutomationObject& o, Args&) { return Variant(Line(o).IsGroup()); }),
        GetMember("IsTaxable", [](AutomationObject& o, Args&) { return Variant(Line(o).IsTaxable()); }),
        GetMember("GroupLines", [](AutomationObject& o, Args&) {
          return Variant(Ref<AutomationObject>(Line(o).GroupLines()));
        }),
        MethodMember("IsGroupMemberLine", [](AutomationObject& o, Args&) { return Variant(Line(o).IsGroupMemberLine()); }),
        MethodMember("FieldCanBeUpdated", [](AutomationObject& o, Args& a) {
          // The field code is the first argument, declared Required, so a call without it is
          // refused before the lambda reads a[0].
          return Variant(Line(o).FieldCanBeUpdated(FieldCode(a[0])));
        }, {Required("iFld")}),
        MethodMember("FieldDisplayString", [](AutomationObject& o, Args& a) {
          return Variant(Line(o).FieldDisplayString(FieldCode(a[0])));
        }, {ByVal("iFld")}),
        MethodMember("FieldUpdate", [](AutomationObject& o, Args& a) {
          // FieldUpdate takes the field code by value and the new data as a second, required
          // argument, converted to a string.
          return Variant(Line(o).FieldUpdate(FieldCode(a[0]), a[1].ToString()));
        }, {ByVal("iFld"), Required("sData")}),
    };
    // The class name is followed by two identifier strings and the merged member set; the strings
    // are passed through unread.
    return LineClassInfo(
        "txnItemLine", "{F77A3F8B-6666-4FEB-B268-E02D99AEE043}", "{CCA51B8E-0B89-406B-A6C1-E8B5E9ADD1B4}",
        LineMembers(L::Kind(),
                    {{"UserData", I::Put, n},          {"UserData", I::Get, n},        {"ItemObject", I::Get, n},
                     {"Errors", I::Get, n},            {"IsGroup", I::Get, n},         {"CostIsPercent", I::Put, n},
                     {"CostIsPercent", I::Get, n},     {"Amount", I::Put, n},          {"Amount", I::Get, n},
                     {"Description", I::Put, n},       {"Description", I::Get, n},     {"Quantity", I::Put, n},
                     {"Quantity", I::Get, n},          {"Cost", I::Put, n},            {"Cost", I::Get, n},
                     {"Class", I::Put, n},             {"Class", I::Get, n},           {"Customer", I::Put, n},
                     {"Customer", I::Get, n},          {"Item", I::Put, n},            {"Item", I::Get, n},
                     {"ServiceDate", I::Get, n},       {"ServiceDate", I::Put, n},     {"SalesTaxCode", I::Get, n},
                     {"SalesTaxCode", I::Put, n},      {"MarkupIsPercent", I::Get, n}, {"MarkupIsPercent", I::Put, n},
                     {"Markup", I::Get, n},            {"Markup", I::Put, n},          {"PrintItemsInGroup", I::Get, n},
                     {"GroupLines", I::Get, n},        {"IsTaxable", I::Get, n},       {"IsGroupMemberLine", I::Method, n},
                     {"FieldCanBeUpdated", I::Method, n}, {"FieldDisplayString", I::Method, n},
                     {"FieldUpdate", I::Method, n},    {"ReceivedQuantity", I::Get, n}},
                    std::move(own)));
  }();
  return info;
}

const LineListPolicy& txnItemLine::ListPolicy() {
  // Only addClearsErrors and validateAdded are named, so every other policy field keeps the
  // default given by LineListPolicy.
  static const LineListPolicy policy{
      .className = "txnItemLines",
      .newLine = &NewLineOf<txnItemLine>,
      .addClearsErrors = true,
      .validateAdded = true,
  };
  return policy;
}

const ClassInfo& txnItemLine::ListTypeInfo() {
  static const ClassInfo info = [] {
    constexpr DispId n = kDispIdUnassigned;
    using A = txnItemLinesAddArgs;
    // kAdd maps each named argument of Add to the txnItemLinesAddArgs field it fills, including
    // BeforeIndex for where the new line goes.
    static const AddArgTable<A> kAdd = {{"Item", &A::Item},         {"Quantity", &A::Quantity},
                                        {"Description", &A::Description}, {"Class", &A::Class},
                                        {"Customer", &A::Customer}, {"ServiceDate", &A::ServiceDate},
                                        {"BeforeIndex", &A::BeforeIndex}};
    // Item takes the value dispatch id and NewEnum the enumeration id; only Add, Total,
    // TaxableTotal and Remove get handlers here.
    return LineClassInfo(
        "txnItemLines", "{B217FD69-53F7-4D7B-BFEF-7FCE6B8648A0}", "{654D0BD7-E87B-4C0E-9946-9124CE20B67C}",
        LineListMembers(
            {{"ObjectState", I::Get, n}, {"Errors", I::Get, n}, {"Total", I::Get, n}, {"TaxableTotal", I::Get, n},
             {"Add", I::Method, n}, {"ItemExists", I::Get, n}, {"Item", I::Method, kDispIdValue}, {"Count", I::Get, n},
             {"NewEnum", I::Get, kDispIdNewEnum}, {"Clear", I::Method, n}, {"Remove", I::Method, n}},
            {kAdd.Method("Add", [](AutomationObject& o, const A& x) { return List(o).Add(x); }),
             GetMember("Total", [](AutomationObject& o, Args&) { return Variant(List(o).Total()); }),
             GetMember("TaxableTotal", [](AutomationObject& o, Args&) { return Variant(List(o).TaxableTotal()); }),
             MethodMember("Remove", [](AutomationObject& o, Args& a) {
               // The index or key is passed on as received, and Remove returns an empty Variant.
               List(o).Remove(a[0]);
               return Variant();
             }, {Required("vntIndexKey")})}));
  }();
  return info;
}

namespace {

// Namespace-scope registrars run during static initialization, and their calls build both class
// infos at that point.
const LibraryClassRegistrar lineRegistrar(&txnItemLine::TypeInfo());
const LibraryClassRegistrar listRegistrar(&txnItemLine::ListTypeInfo());

}  // namespace
}  // namespace brindlet
