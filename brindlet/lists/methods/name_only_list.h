#pragma once
// The pieces shared by the lists whose records are only a name and an active flag, both
// given when the record is created and never modified in the package (ship methods,
// payment methods): the record base, the collection base with its Add, and their tables.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "brindlet/engine/list_record.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/lists/frame/frame_list.h"
#include "brindlet/lists/frame/frame_policy.h"

namespace brindlet {

class NameOnlyRecord : public ListRecord {
 public:
  using ListRecord::ListRecord;

  // New-only: refused with "Field cannot be modified" once the record came from the package.
  void Name(std::string value) { SetText(kFieldName, std::move(value)); }
  using ListRecord::Name;
  void IsActive(bool value) { SetBool(kFieldIsActive, value); }
  using ListRecord::IsActive;
};

// How a record's interface publishes CollectionKey: as a property, or as a method.
enum class CollectionKeyForm { Property, Method };

// The table of a name-only record class.
ClassInfo NameOnlyRecordClassInfo(const RecordKind& kind, std::string name, std::string clsid, std::string iid,
                                  CollectionKeyForm keyForm);

struct NameOnlyAddArgs {
  std::optional<std::string> Name = {};  // "" when missing
  std::optional<bool> IsActive = {};     // true when missing
};

// The late-bound Add(Name, IsActive) of a name-only list; `add` makes the record.
MemberInfo NameOnlyAddMember(Ref<AutomationObject> (*add)(AutomationObject&, const NameOnlyAddArgs&));

template <class Record>
class NameOnlyList : public FrameList {
 public:
  BRINDLET_LIST_MEMBERS(Record)
  using FrameList::FrameList;

  // A new record (state New) under its name; only on the company's master collection.
  Ref<Record> Add(const NameOnlyAddArgs& args = {}) {
    auto record = std::make_shared<Record>();
    CheckMaster();
    record->Name(args.Name.value_or(""));
    record->IsActive(args.IsActive.value_or(true));
    FinishAdd(record);
    return record;
  }

  // The table of the list class List (derived from this), creatable, with its Add.
  template <class List>
  static ClassInfo ClassInfoOf(std::string name, std::string clsid, std::string iid) {
    return CollectionClassInfo<List>(std::move(name), std::move(clsid), std::move(iid), FrameCollectionSlots(),
                                     {NameOnlyAddMember([](AutomationObject& o, const NameOnlyAddArgs& a) {
                                       return Ref<AutomationObject>(As<List>(o).Add(a));
                                     })});
  }

 protected:
  Ref<ListRecord> NewObject() const override { return MakeRecord<Record>(); }
};

}  // namespace brindlet
