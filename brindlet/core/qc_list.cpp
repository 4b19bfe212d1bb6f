/*
 * Supplies the qcList interface's automation table and the default bodies of its internal hooks.
 * Late-bound calls reach the virtual members through Self. Optional arguments that the caller
 * leaves out arrive as missing Variants and become no limit and an empty path. NewEnum is
 * published under kDispIdNewEnum so that enumerating callers find it. The member hooks fall back
 * on ItemObject and ItemExists, and the default TakeCommitResponses refuses with error 445.
 */
#include "brindlet/core/qc_list.h"

#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list_object.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

qcList& Self(AutomationObject& o) { return As<qcList>(o); }

// A left-out MaxReturned becomes nullopt, meaning no limit; an explicit 0 stays 0 and is passed on
// as a value.
std::optional<int32_t> OptionalLong(const Variant& v) {
  if (v.IsMissing()) return std::nullopt;
  return v.ToInt32();
}

// A left-out path becomes empty text, the same as the C++ default, so no export is requested.
std::string OptionalText(const Variant& v) { return v.IsMissing() ? std::string() : v.ToString(); }

const ClassInfo& QcListClassInfo() {
  using Args = std::vector<Variant>;
  static const ClassInfo info = Finish(ClassInfo{
      "qcList",
      kQcListClsid,
      kQcListIid,
      "",
      false,
      {
          GetMember("ListType",
                    [](AutomationObject& o, Args&) -> Variant { return static_cast<int32_t>(Self(o).ListType()); }),
          GetMember(
              "NewEnum", [](AutomationObject& o, Args&) -> Variant { return Self(o).NewEnum(); }, {},
              kDispIdNewEnum),
          MethodMember(
              "Item", [](AutomationObject& o, Args& a) -> Variant { return Self(o).Item(a[0]); }, {Required("vKey")}),
          GetMember("Errors", [](AutomationObject& o, Args&) -> Variant { return Self(o).Errors(); }),
          GetMember(
              "ItemExists", [](AutomationObject& o, Args& a) -> Variant { return Self(o).ItemExists(a[0]); },
              {Required("vntIndexKey")}),
          GetMember("Count", [](AutomationObject& o, Args&) -> Variant { return Self(o).Count(); }),
          MethodMember(
              "Remove",
              [](AutomationObject& o, Args& a) -> Variant {
                // Remove answers with an empty Variant, which the caller sees as a call with no
                // result.
                Self(o).Remove(a[0]);
                return {};
              },
              {Required("vntIndexKey")}),
          MethodMember("Clear",
                       [](AutomationObject& o, Args&) -> Variant {
                         Self(o).Clear();
                         return {};
                       }),
          MethodMember("Commit", [](AutomationObject& o, Args&) -> Variant { return Self(o).Commit(); }),
          MethodMember("Validate", [](AutomationObject& o, Args&) -> Variant { return Self(o).Validate(); }),
          MethodMember(
              "GetActive",
              [](AutomationObject& o, Args& a) -> Variant {
                // For example, GetActive called with no arguments arrives as (nullopt, ""), the
                // same as the C++ call GetActive().
                return Self(o).GetActive(OptionalLong(a[0]), OptionalText(a[1]));
              },
              {Optional("MaxReturned"), Optional("sMDBPath")}),
          MethodMember(
              "GetAll",
              [](AutomationObject& o, Args& a) -> Variant {
                return Self(o).GetAll(OptionalLong(a[0]), OptionalText(a[1]));
              },
              {Optional("MaxReturned"), Optional("sMDBPath")}),
          MethodMember(
              "GetByFullName",
              [](AutomationObject& o, Args& a) -> Variant { return Self(o).GetByFullName(a[0].ToString()); },
              {Required("sFullName")}),
          MethodMember(
              "GetByListID",
              [](AutomationObject& o, Args& a) -> Variant { return Self(o).GetByListID(a[0].ToString()); },
              {Required("sListID")}),
      },
      nullptr});
  return info;
}

const LibraryClassRegistrar registrar(&QcListClassInfo());

}  // namespace

// The number wrapped in a Variant makes Item read it as a 1-based position. The returned Ref dies
// at the end of the statement, so the pointer stays good only while the list still holds the
// member.
qcListObject* qcList::MemberAtInternal(int32_t position) const { return ItemObject(Variant(position)).get(); }

qcListObject* qcList::MemberUnderInternal(std::string_view key) const {
  // The key is wrapped as text, so "12" is looked up as a key and not as position 12.
  const Variant text{std::string(key)};
  // ItemExists is asked first, so an absent key yields null instead of Item's not-found error; a
  // present key costs two lookups.
  return ItemExists(text) ? ItemObject(text).get() : nullptr;
}

// A list that writes commit requests has to override this hook; any list that does not override it
// raises 445 here.
size_t qcList::TakeCommitResponses(const std::vector<XmlNode>&, std::vector<bool>&) {
  throw AutomationError(445, "Brindlet", "Object doesn't support this action");
}

const ClassInfo& qcList::TypeInfo() { return QcListClassInfo(); }
// A concrete list overrides this with its own table; only an object with no override reports the
// interface's table.
const ClassInfo& qcList::GetClassInfo() const { return QcListClassInfo(); }

}  // namespace brindlet
