/*
 * Builds and registers the late-bound tables of SalesTaxCode and SalesTaxCodes. The record table
 * runs a fixed member order through RecordMembersWith, using its own getters that return the two
 * times as text, and then through FinishRecordClass. The collection table uses
 * FrameCollectionSlots with an Add whose argument defaults come from a static table. Both tables
 * are made once in function-local statics.
 */
#include "brindlet/lists/sales_tax_codes/sales_tax_codes_type_info.h"

#include "brindlet/engine/detail/add_args.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/lists/sales_tax_codes/sales_tax_code.h"
#include "brindlet/lists/sales_tax_codes/sales_tax_codes.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using Args = std::vector<Variant>;

}  // namespace

namespace {

// The times read as text, in the library's date text form.
MemberInfo TimeAsText(const char* name, Date (ListRecord::*get)() const) {
  // The Date from the ListRecord getter is wrapped in a Variant and turned into text, so these
  // members return strings rather than dates.
  return GetMember(name, [get](AutomationObject& o, Args&) { return Variant(Variant((As<SalesTaxCode>(o).*get)()).ToString()); });
}

}  // namespace

const ClassInfo& SalesTaxCodeTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    ClassInfo c;
    c.name = "SalesTaxCode";
    c.clsid = kSalesTaxCodeClsid;
    c.iid = kSalesTaxCodeIid;
    c.creatable = false;
    // These take the place of the shared TimeCreated and TimeModified members wherever their name
    // and kind match the spec, because RecordMembersWith prefers an own member.
    std::vector<MemberInfo> own = {TimeAsText("TimeCreated", &ListRecord::TimeCreated),
                                   TimeAsText("TimeModified", &ListRecord::TimeModified)};
    // This order differs from the name-only records, with IsTaxable second and Name tenth, and it
    // fixes the dispatch ids.
    c.members = RecordMembersWith(SalesTaxCode::Kind(),
                                  {{"ObjectState"}, {"IsTaxable"}, {"IsActive"}, {"Errors"}, {"UserData", I::Put},
                                   {"UserData"}, {"ListID"}, {"TimeCreated"}, {"TimeModified"}, {"Name"},
                                   {"Description"}, {"CollectionKey"}, {"FullName"}, {"Validate", I::Method}},
                                  own);
    return FinishRecordClass(std::move(c));
  }();
  return info;
}

const ClassInfo& SalesTaxCodesTypeInfo() {
  static const ClassInfo info = [] {
    using A = SalesTaxCodesAddArgs;
    // These defaults match the value_or fallbacks in SalesTaxCodes::Add.
    static const AddArgTable<A> kAdd = {{"Name", &A::Name, Variant("")},
                                        {"Description", &A::Description, Variant("")},
                                        {"IsTaxable", &A::IsTaxable, Variant(false)},
                                        {"IsActive", &A::IsActive, Variant(true)}};
    MemberInfo add = kAdd.Method("Add", [](AutomationObject& o, const A& x) { return As<SalesTaxCodes>(o).Add(x); });
    return CollectionClassInfo<SalesTaxCodes>("SalesTaxCodes", kSalesTaxCodesClsid, kSalesTaxCodesIid, FrameCollectionSlots(), {add});
  }();
  return info;
}

namespace {

const LibraryClassRegistrar salesTaxCodeRegistrar(&SalesTaxCodeTypeInfo());
const CollectionRegistrar<SalesTaxCodes> salesTaxCodesRegistrar(SalesTaxCodesTypeInfo());

}  // namespace

}  // namespace brindlet
