#include "brindlet/lists/terms/standard_term.h"

#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using T = StandardTerm;
using Args = std::vector<Variant>;

const ClassInfo& StandardTermTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    ClassInfo c;
    c.name = "StandardTerm";
    c.clsid = kStandardTermClsid;
    c.iid = kStandardTermIid;
    c.creatable = false;
    std::vector<MemberInfo> own = {
        PutMember("DueDays", [](AutomationObject& o, Args& a) {
          As<T>(o).DueDays(a[0].ToString());
          return Variant();
        }),
        GetMember("DueDays", [](AutomationObject& o, Args&) { return Variant(As<T>(o).DueDays()); }),
        PutMember("DiscountDays", [](AutomationObject& o, Args& a) {
          As<T>(o).DiscountDays(a[0].ToString());
          return Variant();
        }),
        GetMember("DiscountDays", [](AutomationObject& o, Args&) { return Variant(As<T>(o).DiscountDays()); }),
        MethodMember("CalculateDueDate", [](AutomationObject& o, Args& a) {
          return Variant(As<T>(o).CalculateDueDate(a[0].ToDate()));
        }, {Required("PostDate")}),
    };
    for (auto& m : own)
      for (auto& p : m.params) p.byRef = m.kind == I::Method;  // the puts are input only
    c.members = RecordMembersWith(T::Kind(),
                                  {{"ObjectState"}, {"ListID"}, {"Name"}, {"CollectionKey"}, {"Errors"},
                                   {"UserData", I::Put}, {"UserData"}, {"IsActive"}, {"TimeCreated"},
                                   {"TimeModified"}, {"FullName"}, {"DueDays", I::Put}, {"DueDays"},
                                   {"DiscountDays", I::Put}, {"DiscountDays"}, {"DiscountPercent", I::Put},
                                   {"DiscountPercent"}, {"CalculateDueDate", I::Method}, {"Validate", I::Method}},
                                  own);
    return FinishRecordClass(std::move(c));
  }();
  return info;
}

LibraryClassRegistrar registrar(&StandardTermTypeInfo());

}  // namespace

const RecordKind& StandardTerm::Kind() {
  static const RecordKind kind =
      TermKind("StandardTerms", qoObjectTypeStandardTerms, BRINDLET_FIELD_ROWS(BRINDLET_STANDARD_TERM_FIELDS));
  return kind;
}

StandardTerm::StandardTerm() : ListRecord(Kind()) {}

const ClassInfo& StandardTerm::GetClassInfo() const { return StandardTermTypeInfo(); }

void StandardTerm::DueDays(const std::string& value) { SetInt(kDueDays, Variant(value).ToInt16()); }
void StandardTerm::DiscountDays(const std::string& value) { SetInt(kDiscountDays, Variant(value).ToInt16()); }

Date StandardTerm::CalculateDueDate(Date PostDate) const { return Date(PostDate.Serial() + Int(kDueDays)); }

Date StandardTerm::CalculateDiscountDate(Date PostDate) const {
  if (Int(kDiscountDays) == 0) return Date();
  return Date(PostDate.Serial() + Int(kDiscountDays));
}

}  // namespace brindlet
