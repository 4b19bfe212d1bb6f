/*
 * Implements the combined list of parties. Members are built from response elements by matching
 * the element's name against a four-row table, which also maps each kind to its entity-type code
 * and object type. RecordFromElement remembers the entity type of the last record it built, and
 * OwnsElement tells the collection which elements belong to it. AcceptStatus lets a
 * partial-permission answer count, and AcceptedStatusUsed leaves a note about it in Errors. Delete
 * turns an entity-type code into an object type through the same table before calling DeleteAs.
 */
#include "brindlet/lists/entities/entities.h"
#include "brindlet/lists/entities/entities_type_info.h"

#include "brindlet/core/enums.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/object_error.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/lists/entities/customer.h"
#include "brindlet/lists/entities/employee.h"
#include "brindlet/lists/entities/other_name.h"
#include "brindlet/lists/entities/vendor.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {
namespace {

ListPolicy MakePolicy() {
  ListPolicy p;
  p.word = "Entity";
  p.queryRq = "EntityQueryRq";
  p.listType = qoListEntity;
  // Members are of four kinds, so a given member is taken as any list record.
  p.objectType = static_cast<qoEnumListObjectType>(0);
  p.freshCommitBuilder = false;
  p.activeQuery = ActiveQueryForm::SingleWithMax;
  p.activeQueryEmptiesFirst = true;
  p.linkChildren = true;
  p.linkSavedChildren = false;
  p.dirtyRefused = true;
  p.newRefused = true;
  p.addRequestEmptiesErrors = true;
  p.addEmptiesErrors = true;
  return p;
}

// The record kinds of the list, by their response element.
struct EntityKind {
  std::string_view element;
  qbEnumEntityType type;
  qoEnumListObjectType objectType;
  Ref<ListRecord> (*make)();
};

// Every lookup scans all four rows. RecordFromElement takes the first row whose element name
// matches, so the element names must stay distinct. Each make function returns its record as the
// common base type.
const EntityKind kKinds[] = {
    {"CustomerRet", qbCustomer, qoObjectTypeCustomer, [] { return Ref<ListRecord>(MakeRecord<Customer>()); }},
    {"EmployeeRet", qbEmployee, qoObjectTypeEmployee, [] { return Ref<ListRecord>(MakeRecord<Employee>()); }},
    {"OtherNameRet", qbOtherName, qoObjectTypeOtherName,
     [] { return Ref<ListRecord>(MakeRecord<OtherName>()); }},
    {"VendorRet", qbVendor, qoObjectTypeVendor, [] { return Ref<ListRecord>(MakeRecord<Vendor>()); }},
};

}  // namespace

const ListPolicy& Entities::Policy() {
  static const ListPolicy policy = MakePolicy();
  return policy;
}

Entities::Entities() : ListCollection(Policy()) {}

const ClassInfo& Entities::GetClassInfo() const { return EntitiesTypeInfo(); }

// For example, an element named "EmployeeRet" yields a filled Employee and sets entityType_ to
// qbEmployee. When asNew is true, the record and its address states are set to new after FromDom
// has loaded them.
Ref<qcListObject> Entities::RecordFromElement(const XmlNode& element, bool asNew) {
  const std::string_view name = element.BaseName();
  for (const EntityKind& kind : kKinds) {
    if (kind.element != name) continue;
    Ref<ListRecord> record = kind.make();
    record->FromDom(element);
    if (asNew) {
      detail::StoreOf(*record).SetState(qoObjectStateNew);
      detail::StoreOf(*record).SetAddressStates(qoObjectStateNew);
    }
    entityType_ = kind.type;
    return record;
  }
  // An element outside the four ends in RaiseObjectError, and entityType_ keeps its previous
  // value.
  RaiseObjectError("Entities", kMsgUnknownEntity);
}

bool Entities::OwnsElement(std::string_view element) const {
  for (const EntityKind& kind : kKinds)
    if (kind.element == element) return true;
  return false;
}

// An answer that withholds some kinds for lack of permission still holds the others.
bool Entities::AcceptStatus(int32_t status, const XmlNode& response) {
  // Only status 3260 can be accepted, and only when the response exists and holds at least one
  // element child. A response whose children are all text, or any other status, is not accepted.
  if (status != kStatusPartialPermissions || !response) return false;
  for (const XmlNode& child : response.ChildNodes())
    if (child.NodeType() == XmlNodeType::Element) return true;
  return false;
}

// The accepted status is recorded in Errors with an empty second argument and the permissions
// message.
void Entities::AcceptedStatusUsed(int32_t status) { Errors()->Add(status, "", kMsgEntityPermissions); }

// The type is compared with each row's qbEnumEntityType. For example, qbVendor selects
// qoObjectTypeVendor.
int32_t Entities::Delete(const std::string& ListID, int32_t EntityType, bool bRemove) {
  // A kind outside the four gives a code the kind table does not hold, which fails there.
  qoEnumListObjectType delType = static_cast<qoEnumListObjectType>(0);
  for (const EntityKind& kind : kKinds)
    if (kind.type == EntityType) delType = kind.objectType;
  return DeleteAs(ListID, delType, bRemove);
}

}  // namespace brindlet
