#pragma once
// SalesRep: a sales representative, a set of initials standing for an employee, vendor or
// other name. It has no name of its own: its full name, and so its key, is the full name
// of the entity it stands for.

#include <string>

#include "brindlet/engine/field_enum.h"
#include "brindlet/engine/list_record.h"
#include "brindlet/lists/classification/sales_rep_fields.def"
#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {

class SalesRep : public ListRecord {
 public:
  // The sales rep's own fields, after the common ones (sales_rep_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_SALES_REP_FIELDS, kCommonFieldCount) };

  SalesRep();
  static const RecordKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  std::string Name() const override { return ""; }
  std::string FullName() const override { return Entity(); }
  std::string CollectionKey() const override { return Entity(); }

  // Both new-only: "Field cannot be modified" once the record is not New.
  std::string Initial() const { return Text(kInitial); }
  void Initial(std::string v) { SetText(kInitial, std::move(v)); }
  // The entity's full name, kept in the SalesRepEntityRef reference.
  std::string Entity() const { return RefName(kEntity); }
  void Entity(std::string v) { SetRefName(kEntity, std::move(v)); }

 protected:
  // A sales rep has no name of its own to store.
  void SetNameInternal(std::string) override {}
  std::string_view FullNameView(std::string& scratch) const override { return scratch = Entity(); }
  std::string_view CollectionKeyView(std::string& scratch) const override { return scratch = Entity(); }
};

}  // namespace brindlet
