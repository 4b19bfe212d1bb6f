#pragma once
// SalesReps: the package's sales representatives, each held under the full name of the
// employee, vendor or other name it stands for. The package knows a rep by its initials (a
// SalesRepRef names it by them), a caller often by its entity's name: a lookup by full name
// finds it by either.

#include <optional>
#include <string>

#include "brindlet/lists/classification/classification_list.h"
#include "brindlet/lists/classification/sales_rep.h"

namespace brindlet {

inline constexpr const char* kSalesRepsClsid = "{09DD807A-377F-42E9-9C79-BF5B5A9E987B}";
inline constexpr const char* kSalesRepsIid = "{50961880-D2D9-4C71-8FBD-4F7A02772DB7}";

struct SalesRepsAddArgs {
  std::optional<std::string> Initial = {};         // "" when missing
  std::optional<bool> IsActive = {};               // True when missing
  std::optional<std::string> EntityFullName = {};  // "" when missing
};

class SalesReps : public ClassificationList {
 public:
  BRINDLET_LIST_MEMBERS(SalesRep)
  SalesReps();
  static const ListPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  // A new representative under its entity's full name. Empties Errors first, also when it
  // then refuses an instance that is not the company's master. Whether the entity exists
  // is left to validation.
  Ref<SalesRep> Add(const SalesRepsAddArgs& args = {});

 protected:
  Ref<ListRecord> NewObject() const override { return MakeRecord<SalesRep>(); }
  // A loaded member under its entity's name or with those initials.
  Ref<qcListObject> MemberNamed(const std::string& name) const override;
  // The package finds a rep by its initials only: a name it does not hold may be the entity's
  // that a rep stands for, looked for in the package's whole list (one query, on every miss:
  // loaded reps are no proof that the package holds no other); the rep found joins the members.
  Ref<qcListObject> FoundElsewhere(const std::string& name) override;
};

}  // namespace brindlet
