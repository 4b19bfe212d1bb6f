#pragma once
// What the classification collections share beyond the frame lists: the typed
// query overloads every one of them offers, the Add of the hierarchical family
// (classes, customer types, job types, vendor types), and fixed dispatch ids.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "brindlet/lists/frame/frame_list.h"
#include "brindlet/lists/classification/class_record.h"
#include "brindlet/platform/automation/type_info.h"

namespace brindlet {

class ClassificationList : public FrameList {
 public:
  using FrameList::FrameList;

  using FrameList::GetAll;
  using FrameList::GetActive;
  int32_t GetAll(const QueryArgs& args) { return Query(3, args); }
  int32_t GetActive(const QueryArgs& args) { return Query(1, args); }
};

// The arguments of the family's Add: a name, the active flag (True when missing) and the
// full name of the parent (top level when missing or empty).
struct ClassesAddArgs {
  std::optional<std::string> Name = {};
  std::optional<bool> IsActive = {};
  std::optional<std::string> ParentFullName = {};
};
using CustomerTypesAddArgs = ClassesAddArgs;
using JobTypesAddArgs = ClassesAddArgs;
using VendorTypesAddArgs = ClassesAddArgs;

class ClassFamilyList : public ClassificationList {
 public:
  using ClassificationList::ClassificationList;

 protected:
  // Takes records of the list's own kind only; neither links them nor changes their state.
  void AddObject(const Ref<qcListObject>& oObject) override;
  // The family's Add on a record just made: refused on an instance that is not the master,
  // then named, keyed under its full name, New, and linked below its parent when the
  // parent is a member. Neither the name nor the parent is checked here: validation does
  // that at commit time.
  void AddRecord(const Ref<ClassFamilyRecord>& record, const ClassesAddArgs& args);

 public:
  // The late-bound Add of a family list whose Add is `add`.
  static MemberInfo AddMember(Ref<AutomationObject> (*add)(AutomationObject&, const ClassesAddArgs&));
};

// Gives the named members their fixed dispatch ids (a get and a put of one property share
// theirs); call before Finish.
void FixDispIds(ClassInfo& info, const std::vector<std::pair<std::string_view, DispId>>& ids);

}  // namespace brindlet
