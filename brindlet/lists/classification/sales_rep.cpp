#include "brindlet/lists/classification/sales_rep.h"

#include "brindlet/core/qc_errors.h"
#include "brindlet/engine/detail/record_access.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/lists/accounts/type_ids.h"
#include "brindlet/lists/entities/entities.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using F = FieldType;
using S = SetRule;
using W = WriteForm;

void CheckEntityLength(FieldRecord& r) {
  if (CharCount(detail::RecordAccess::RefName(r, SalesRep::kEntity)) > 31)
    r.Errors()->Add(kErrSalesRepEntityTooLong, "SalesRepEntity:FullName", kMsgSalesRepEntityTooLong);
}

// Only an employee, a vendor or an other name can be a sales representative. The entity
// list is asked afresh each time, so a record validated twice sends two queries.
void CheckEntity(FieldRecord& r) {
  Entities entities;
  if (!entities.GetByFullName(detail::RecordAccess::RefName(r, SalesRep::kEntity)))
    r.Errors()->Add(kErrSalesRepEntityNotFound, "SalesRepEntityRef", kMsgSalesRepEntityNotFound);
  else if (entities.EntityType() == qbCustomer)
    r.Errors()->Add(kErrSalesRepEntityInvalid, "SalesRepEntityRef", kMsgSalesRepEntityInvalid);
}

RecordKind MakeKind() {
  RecordKind k;
  k.className = "SalesRep";
  k.errorWord = "SalesRep";
  k.objectType = qoObjectTypeSalesRep;
  k.ownListType = qoListSalesRep;
  k.fields = CommonFields();
  k.fields.push_back({"Initial", F::Text, S::NewOnly});
  k.fields.push_back({"Entity", F::Ref, S::NewOnly, qoListEntity});
  k.elements = {
      {"ListID", kFieldListID},     {"TimeCreated", kFieldTimeCreated},       {"TimeModified", kFieldTimeModified},
      {"EditSequence", kFieldEditSequence}, {"Initial", SalesRep::kInitial}, {"IsActive", kFieldIsActive},
      {"SalesRepEntityRef", SalesRep::kEntity}, {"UserData", kFieldUserData},
  };
  k.addBody = {
      {SalesRep::kInitial, "Initial", W::TextIfSet},
      {kFieldIsActive, "IsActive", W::Bool},
      {SalesRep::kEntity, "SalesRepEntityRef", W::RefByName},
  };
  k.image = {
      {kFieldListID, "ListID", W::Text},
      {kFieldTimeCreated, "TimeCreated", W::Date},
      {kFieldTimeModified, "TimeModified", W::Date},
      {kFieldEditSequence, "EditSequence", W::Text},
      {SalesRep::kInitial, "Initial", W::Text},
      {kFieldIsActive, "IsActive", W::Bool},
      {SalesRep::kEntity, "SalesRepEntityRef", W::RefByName},
      {kFieldUserData, "UserData", W::UserData},
  };
  k.rules = {
      {RuleKind::MaxLength, SalesRep::kInitial, 5, kErrInitialTooLong, "Initial", kMsgInitialTooLong},
      {RuleKind::Custom, 0, 0, 0, "", "", CheckEntityLength},
      {RuleKind::Custom, 0, 0, 0, "", "", CheckEntity},
  };
  k.modifyRefusal = "XMLModify not supported";
  k.Finish();
  return k;
}

const ClassInfo& SalesRepTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    ClassInfo c;
    c.name = "SalesRep";
    c.clsid = kSalesRepClsid;
    c.iid = kSalesRepIid;
    c.creatable = false;
    c.members = RecordMembers(SalesRep::Kind(),
                              {{"ObjectState"}, {"ListID"}, {"CollectionKey"}, {"Errors"}, {"UserData", I::Put},
                               {"UserData"}, {"IsActive"}, {"TimeCreated"}, {"TimeModified"}, {"FullName"},
                               {"Initial", I::Put}, {"Initial"}, {"Entity", I::Put}, {"Entity"},
                               {"Validate", I::Method}});
    for (auto& m : c.members)
      if (m.name == "Entity") m.dispId = kDispIdValue;
    return Finish(std::move(c));
  }();
  return info;
}

LibraryClassRegistrar registrar(&SalesRepTypeInfo());

}  // namespace

const RecordKind& SalesRep::Kind() {
  static const RecordKind kind = MakeKind();
  return kind;
}

SalesRep::SalesRep() : ListRecord(Kind()) {}

const ClassInfo& SalesRep::GetClassInfo() const { return SalesRepTypeInfo(); }

}  // namespace brindlet
