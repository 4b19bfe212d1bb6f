#include "brindlet/lists/sales_tax_codes/sales_tax_code.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_list_object_refs.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using C = SalesTaxCode;
using W = WriteForm;
using Args = std::vector<Variant>;

RecordKind MakeKind() {
  RecordKind k;
  k.className = "SalesTaxCode";
  k.errorWord = "SalesTaxCode";
  k.objectType = qoObjectTypeSalesTaxCode;
  k.ownListType = qoListSalesTaxCodes;
  k.fields = CommonFields();
  k.elements = FrameElements();
  AppendFieldTable(k, kCommonFieldCount, BRINDLET_FIELD_ROWS(BRINDLET_SALES_TAX_CODE_FIELDS));
  k.addBody = {
      {kFieldName, "Name", W::Text},
      {kFieldIsActive, "IsActive", W::Bool},
      {C::kIsTaxable, "IsTaxable", W::Bool},
      {C::kDescription, "Desc", W::Text},
  };
  k.image = ListImageHead();
  k.image.insert(k.image.end(), {
                                    {C::kIsTaxable, "IsTaxable", W::Bool},
                                    {C::kDescription, "Desc", W::Text},
                                    {kFieldUserData, "UserData", W::UserData},
                                });
  k.rules = {
      FrameNameRule("Sales tax code name cannot exceed 3 characters", 3, kErrTaxCodeNameTooLong),
      {RuleKind::MaxLength, C::kDescription, 31, kErrTaxCodeDescriptionTooLong, "Description",
       "Sales tax code description cannot exceed 31 characters"},
  };
  k.modifyRefusal = "XMLModify not supported";
  k.Finish();
  return k;
}

// The times read as text, in the library's date text form.
MemberInfo TimeAsText(const char* name, Date (ListRecord::*get)() const) {
  return GetMember(name, [get](AutomationObject& o, Args&) { return Variant(Variant((As<C>(o).*get)()).ToString()); });
}

const ClassInfo& SalesTaxCodeTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    ClassInfo c;
    c.name = "SalesTaxCode";
    c.clsid = kSalesTaxCodeClsid;
    c.iid = kSalesTaxCodeIid;
    c.creatable = false;
    std::vector<MemberInfo> own = {TimeAsText("TimeCreated", &ListRecord::TimeCreated),
                                   TimeAsText("TimeModified", &ListRecord::TimeModified)};
    c.members = RecordMembersWith(C::Kind(),
                                  {{"ObjectState"}, {"IsTaxable"}, {"IsActive"}, {"Errors"}, {"UserData", I::Put},
                                   {"UserData"}, {"ListID"}, {"TimeCreated"}, {"TimeModified"}, {"Name"},
                                   {"Description"}, {"CollectionKey"}, {"FullName"}, {"Validate", I::Method}},
                                  own);
    return FinishRecordClass(std::move(c));
  }();
  return info;
}

LibraryClassRegistrar registrar(&SalesTaxCodeTypeInfo());

}  // namespace

const RecordKind& SalesTaxCode::Kind() {
  static const RecordKind kind = MakeKind();
  return kind;
}

SalesTaxCode::SalesTaxCode() : ListRecord(Kind()) {}

const ClassInfo& SalesTaxCode::GetClassInfo() const { return SalesTaxCodeTypeInfo(); }

Ref<qcListObjectRefs> SalesTaxCode::Children() const {
  if (!noChildren_) noChildren_ = std::make_shared<qcListObjectRefs>();
  return noChildren_;
}

}  // namespace brindlet
