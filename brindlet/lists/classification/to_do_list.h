#pragma once
// ToDoList: the package's to-do notes. A note has no unique name, so the list keys only
// what it loads: the n-th note of a response or a saved file is held under "n~"; a note
// made by Add, or found by a single lookup, has no key and is reached by position.

#include <optional>
#include <string>

#include "brindlet/lists/classification/classification_list.h"
#include "brindlet/lists/classification/to_do.h"

namespace brindlet {

inline constexpr const char* kToDoListClsid = "{B27FEB73-BABF-454E-943E-1B3E0BC4CADA}";
inline constexpr const char* kToDoListIid = "{5DEB073E-866A-4441-BE83-41135C7AC5A3}";

struct ToDoListAddArgs {
  std::optional<std::string> Notes = {};   // "" when missing
  std::optional<bool> IsActive = {};       // True when missing
  std::optional<bool> IsDone = {};         // False when missing
  std::optional<Date> ReminderDate = {};   // none when missing
};

class ToDoList : public ClassificationList {
 public:
  BRINDLET_LIST_MEMBERS(ToDo)
  ToDoList();
  static const ListPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  // A new note without a key. Empties Errors first, also when it then refuses an instance
  // that is not the company's master.
  Ref<ToDo> Add(const ToDoListAddArgs& args = {});

  // The notes of that done status (qbEnumDoneStatus: 1 all, 2 done only, 3 not done
  // only); "Unknown Code" before anything is sent for any other code.
  int32_t GetByDoneStatus(int32_t DoneStatus, const QueryArgs& args = {});

  // A note has no name the package can be asked for, so the lookup by full name answers
  // from the loaded members only (by their keys) and sends nothing.
  Ref<qcListObject> GetByFullName(const std::string& sFullName) override;
  Ref<qcListObject> GetByFullName(const std::string& sFullName, const std::string& sMDBPath);

 protected:
  Ref<ListRecord> NewObject() const override { return MakeRecord<ToDo>(); }
  void OnLoadedRecord(qcListObject& record, int32_t position) override;
};

}  // namespace brindlet
