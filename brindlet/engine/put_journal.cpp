#include "brindlet/engine/put_journal.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "brindlet/engine/field_record.h"
#include "brindlet/engine/store/field_store.h"

namespace brindlet {

namespace {

// Numbers every put and every settling of one, across threads, so that a record kept in one is
// never taken for kept in another.
uint64_t NextStamp() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

// Images kept for the next put beyond this many are let go: a put that kept a great many
// records leaves no great room behind.
constexpr size_t kSpareImages = 32;

}  // namespace

// One step of the undoing: a record's store taken back to its image, or a step its class keeps
// beside the store (`own`).
struct PutJournal::Step {
  // The record kept, or whose KeepOwn gave the step (null for a step given outside one).
  FieldRecord* record = nullptr;
  size_t image = 0;  // in Open::images
  std::function<void()> own;
  // The record went before the put ended (PutJournal::Forget): there is nothing to take back.
  bool gone = false;
};

// The steps of a put that raised while they are taken back, for a record that goes meanwhile.
struct PutJournal::Undoing {
  std::vector<Step>* steps = nullptr;
  Undoing* outer = nullptr;  // a put that raised while an earlier one was taken back
};

struct PutJournal::Open {
  std::vector<Step> steps;
  // The images of the records kept: the first `imagesUsed` are this put's, the rest kept with
  // their room for the next put.
  std::vector<detail::FieldStore::ImageHolder> images;
  size_t imagesUsed = 0;
  // The put's own number: a record kept in it carries it (FieldRecord::keptIn_).
  uint64_t stamp = 0;
  int uncaught = 0;
  // The record whose KeepOwn runs: the steps it gives are its own.
  FieldRecord* keeping = nullptr;
  // Lets go of what the steps and images hold; the room stays, as much as a spare image keeps.
  void Clear();
};

void PutJournal::Open::Clear() {
  steps.clear();
  for (size_t i = 0; i < imagesUsed; ++i) detail::FieldStore::SpareImage(images[i]);
  imagesUsed = 0;
  if (images.size() > kSpareImages) images.resize(kSpareImages);
}

PutJournal::Open*& PutJournal::Current() {
  thread_local Open* open = nullptr;
  return open;
}

PutJournal::Undoing*& PutJournal::Undoings() {
  thread_local Undoing* undoing = nullptr;
  return undoing;
}

PutJournal::Open& PutJournal::Room() {
  thread_local Open room;
  return room;
}

PutJournal::PutJournal(FieldRecord& record) {
  if (!Current()) {
    opened_ = true;
    Open& open = Room();
    open.stamp = NextStamp();
    open.uncaught = std::uncaught_exceptions();
    Current() = &open;
  }
  Keep(record);
}

PutJournal::~PutJournal() {
  if (!opened_) return;
  Open& open = Room();
  Current() = nullptr;
  if (std::uncaught_exceptions() <= open.uncaught) {
    open.Clear();
    return;
  }
  // Unwinding: every record kept takes its image back, the last kept first. A step that fails
  // leaves the others to run; the put's own exception is the one the caller sees. The steps are
  // taken out of the room first: a step belongs to no put of its own. A record that goes while
  // they run (a line a group held only since the put began) is forgotten there.
  std::vector<Step> steps = std::move(open.steps);
  std::vector<detail::FieldStore::ImageHolder> images = std::move(open.images);
  Undoing undoing{&steps, Undoings()};
  Undoings() = &undoing;
  open = Open();
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    if (step->gone) continue;
    try {
      if (step->own)
        step->own();
      else
        detail::StoreOf(*step->record).RestoreImage(*images[step->image]);
    } catch (...) {
    }
  }
  Undoings() = undoing.outer;
}

void PutJournal::Keep(FieldRecord& record) {
  Open* open = Current();
  if (!open || record.keptIn_ == open->stamp) return;
  record.keptIn_ = open->stamp;
  if (open->imagesUsed == open->images.size()) open->images.emplace_back();
  const size_t image = open->imagesUsed++;
  detail::StoreOf(record).TakeImage(open->images[image]);
  open->steps.push_back(Step{&record, image, nullptr});
  FieldRecord* const outer = std::exchange(open->keeping, &record);
  try {
    record.KeepOwn();
  } catch (...) {
    open->keeping = outer;
    throw;
  }
  open->keeping = outer;
}

void PutJournal::OnUndo(std::function<void()> undo) {
  if (Open* open = Current()) open->steps.push_back(Step{open->keeping, 0, std::move(undo)});
}

void PutJournal::Settle() {
  if (Open* open = Current()) {
    // Numbered anew first: a record that goes as the steps are let go is no longer this put's.
    open->stamp = NextStamp();
    open->Clear();
  }
}

void PutJournal::Forget(const FieldRecord& record) {
  auto markGone = [&record](std::vector<Step>& steps) {
    for (Step& step : steps)
      if (step.record == &record) step.gone = true;
  };
  // The open put kept it if it carries the put's stamp. While a put is taken back, which is
  // rare, every step of it is looked at: a put run by its steps may have kept the record again.
  if (Open* open = Current(); open && open->stamp == record.keptIn_) markGone(open->steps);
  for (Undoing* undoing = Undoings(); undoing; undoing = undoing->outer) markGone(*undoing->steps);
}

}  // namespace brindlet
