#include "brindlet/engine/put_journal.h"

#include <exception>
#include <utility>

#include "brindlet/engine/field_record.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/platform/automation/automation_object.h"

namespace brindlet {

PutJournal::Open*& PutJournal::Current() {
  thread_local Open* open = nullptr;
  return open;
}

PutJournal::Open& PutJournal::Room() {
  thread_local Open room;
  return room;
}

PutJournal::PutJournal(FieldRecord& record) {
  if (!Current()) {
    opened_ = true;
    Current() = &Room();
    uncaught_ = std::uncaught_exceptions();
  }
  Keep(record);
}

PutJournal::~PutJournal() {
  if (!opened_) return;
  Open& open = Room();
  Current() = nullptr;
  if (std::uncaught_exceptions() > uncaught_) {
    // Unwinding: every record kept takes its image back, the last kept first. A step that fails
    // leaves the others to run; the put's own exception is the one the caller sees. The steps
    // and the records are taken out of the room first: a step belongs to no put of its own.
    std::vector<std::function<void()>> undo = std::move(open.undo);
    std::vector<Ref<AutomationObject>> held = std::move(open.held);
    open = Open();
    for (auto step = undo.rbegin(); step != undo.rend(); ++step) {
      try {
        (*step)();
      } catch (...) {
      }
    }
    return;
  }
  open.undo.clear();
  open.kept.clear();
  std::vector<Ref<AutomationObject>> held = std::move(open.held);
  open.held.clear();
}

void PutJournal::Keep(FieldRecord& record) {
  Open* open = Current();
  if (!open || !open->kept.insert(&record).second) return;
  if (auto* object = dynamic_cast<AutomationObject*>(&record))
    if (Ref<AutomationObject> held = object->weak_from_this().lock()) open->held.push_back(std::move(held));
  std::shared_ptr<const detail::FieldStore::Image> image = detail::StoreOf(record).TakeImage();
  open->undo.emplace_back([&record, image] { detail::StoreOf(record).RestoreImage(*image); });
  record.KeepOwn();
}

void PutJournal::OnUndo(std::function<void()> undo) {
  if (Open* open = Current()) open->undo.push_back(std::move(undo));
}

void PutJournal::Settle() {
  if (Open* open = Current()) {
    open->undo.clear();
    open->kept.clear();
  }
}

}  // namespace brindlet
