#include "brindlet/lists/classification/sales_rep.h"
#include "brindlet/lists/classification/classification_type_info.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/core/list_ref_routines.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/lists/entities/entities.h"
#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using W = WriteForm;

// Only an employee, a vendor or an other name can be a sales representative. The entity
// list is asked afresh each time, so a record validated twice sends two queries; never of
// another file than the record's.
void CheckEntity(detail::FieldView record) {
  CheckLookupSession(record.Record().Session());
  Entities entities;
  if (!entities.GetByFullName(record.RefName(SalesRep::kEntity)))
    AddFieldError(record, SalesRep::kEntity, kErrSalesRepEntityNotFound, kMsgSalesRepEntityNotFound);
  else if (entities.EntityType() == qbCustomer)
    AddFieldError(record, SalesRep::kEntity, kErrSalesRepEntityInvalid, kMsgSalesRepEntityInvalid);
}

RecordKind MakeKind() {
  RecordKind k;
  k.className = "SalesRep";
  k.errorWord = "SalesRep";
  k.objectType = qoObjectTypeSalesRep;
  k.ownListType = qoListSalesRep;
  k.fields = CommonFields();
  // No Name element: a sales rep is named by its entity.
  k.elements = {
      {"ListID", kFieldListID},       {"TimeCreated", kFieldTimeCreated}, {"TimeModified", kFieldTimeModified},
      {"EditSequence", kFieldEditSequence}, {"IsActive", kFieldIsActive}, UserDataElement(),
  };
  AppendFieldTable(k, kCommonFieldCount, BRINDLET_FIELD_ROWS(BRINDLET_SALES_REP_FIELDS));
  k.addBody = {
      {SalesRep::kInitial, W::TextIfSet},
      {kFieldIsActive, W::Bool},
      {SalesRep::kEntity, W::RefByName},
  };
  k.image = {
      {kFieldListID, W::Text},
      {kFieldTimeCreated, W::DateTime},
      {kFieldTimeModified, W::DateTime},
      {kFieldEditSequence, W::Text},
      {SalesRep::kInitial, W::Text},
      {kFieldIsActive, W::Bool},
      {SalesRep::kEntity, W::RefByName},
      {kFieldUserData, W::UserData},
  };
  k.rules = {
      {RuleKind::MaxLength, SalesRep::kInitial, 5, kErrInitialTooLong, kMsgInitialTooLong},
      {RuleKind::MaxLength, SalesRep::kEntity, 31, kErrSalesRepEntityTooLong, kMsgSalesRepEntityTooLong},
      {RuleKind::Custom, 0, 0, 0, "", CheckEntity},
  };
  k.modifyRefusal = "XMLModify not supported";
  k.Finish();
  return k;
}

}  // namespace

const RecordKind& SalesRep::Kind() {
  static const RecordKind kind = MakeKind();
  return kind;
}

SalesRep::SalesRep() : ListRecord(Kind()) {}

const ClassInfo& SalesRep::GetClassInfo() const { return SalesRepTypeInfo(); }

}  // namespace brindlet
