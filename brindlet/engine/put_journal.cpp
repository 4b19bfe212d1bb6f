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

// One step of the undoing: a record's store taken back to its image, or a class's own step.
struct PutJournal::Step {
  FieldRecord* record = nullptr;
  size_t image = 0;  // in Open::images
  std::function<void()> own;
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
  // Lets go of what the steps and images hold; the room stays.
  void Clear();
};

void PutJournal::Open::Clear() {
  steps.clear();
  for (size_t i = 0; i < imagesUsed; ++i) detail::FieldStore::ReleaseImage(*images[i]);
  imagesUsed = 0;
  if (images.size() > kSpareImages) images.resize(kSpareImages);
}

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
  // taken out of the room first: a step belongs to no put of its own.
  std::vector<Step> steps = std::move(open.steps);
  std::vector<detail::FieldStore::ImageHolder> images = std::move(open.images);
  open = Open();
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    try {
      if (step->record)
        detail::StoreOf(*step->record).RestoreImage(*images[step->image]);
      else
        step->own();
    } catch (...) {
    }
  }
}

void PutJournal::Keep(FieldRecord& record) {
  Open* open = Current();
  if (!open || record.keptIn_ == open->stamp) return;
  record.keptIn_ = open->stamp;
  if (open->imagesUsed == open->images.size()) open->images.emplace_back();
  const size_t image = open->imagesUsed++;
  detail::StoreOf(record).TakeImage(open->images[image]);
  open->steps.push_back(Step{&record, image, nullptr});
  record.KeepOwn();
}

void PutJournal::OnUndo(std::function<void()> undo) {
  if (Open* open = Current()) open->steps.push_back(Step{nullptr, 0, std::move(undo)});
}

void PutJournal::Settle() {
  if (Open* open = Current()) {
    open->Clear();
    open->stamp = NextStamp();
  }
}

}  // namespace brindlet
