#include "brindlet/engine/put_journal.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <iterator>
#include <utility>
#include <vector>

#include "brindlet/engine/field_record.h"
#include "brindlet/engine/store/field_store.h"

namespace brindlet {

namespace {

// Numbers every journal, and every taking back inside one, across threads, so that a record
// kept in one is never taken for kept in another.
uint64_t NextStamp() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

// Images kept for the next put beyond this many are let go: a put that kept a great many
// records leaves no great room behind.
constexpr size_t kSpareImages = 32;

}  // namespace

// One step of the undoing: a record's store taken back to its image, or a step kept beside the
// store (`own`).
struct PutJournal::Step {
  // The record kept, or whose KeepOwn gave the step (null for a step given outside one).
  FieldRecord* record = nullptr;
  size_t image = 0;  // in Journal::images
  std::function<void()> own;
  // The record went before the put ended (PutJournal::Forget): there is nothing to take back.
  bool gone = false;
};

// The steps of a put that raised while they are taken back, for a record that goes meanwhile.
struct PutJournal::Undoing {
  std::vector<Step>* steps = nullptr;
  Undoing* outer = nullptr;  // a put that raised while an earlier one was taken back
};

struct PutJournal::Journal {
  std::vector<Step> steps;
  // The images of the records kept: the first `imagesUsed` are the journal's, the rest kept
  // with their room for the next put.
  std::vector<detail::FieldStore::ImageHolder> images;
  size_t imagesUsed = 0;
  // A record kept in the journal carries it (FieldRecord::keptIn_); numbered anew once a put
  // inside the journal was taken back, so that the records it kept are kept again.
  uint64_t stamp = 0;
  // The record whose KeepOwn runs: the steps it gives are its own.
  FieldRecord* keeping = nullptr;
  // The journal open before this one and still open (one set aside, or one being taken back):
  // this one joins it when its put completes (JoinUnder).
  Journal* under = nullptr;
  bool serving = false;  // the thread's room serves a put
  bool naming = false;   // a put of the journal names the overflows met inside it (Naming)
  // Lets go of what the steps and images hold; the room stays, as much as a spare image keeps.
  void Clear();
};

// The journals open on a thread: the one puts join, if any, and every one still open under it.
struct PutJournal::Thread {
  Journal* current = nullptr;  // null where no put is open, or the open one is set aside
  Journal* top = nullptr;      // the last opened of those still open
  // The stamp of the first of them: a record kept in any of them, or in one that joined them since
  // (JoinUnder), carries one at least as high.
  uint64_t floor = 0;
  Undoing* undoings = nullptr;
  Journal room;  // kept from one put to the next
};

void PutJournal::Journal::Clear() {
  steps.clear();
  for (size_t i = 0; i < imagesUsed; ++i) detail::FieldStore::SpareImage(images[i]);
  imagesUsed = 0;
  if (images.size() > kSpareImages) images.resize(kSpareImages);
}

PutJournal::Thread& PutJournal::Here() {
  thread_local Thread thread;
  return thread;
}

PutJournal::PutJournal(FieldRecord& record) : PutJournal() { Keep(record); }

PutJournal::PutJournal() : uncaught_(std::uncaught_exceptions()) {
  Thread& t = Here();
  if (!t.current) {
    // A put set aside, or being taken back, holds the room: a journal of this put's own then.
    Journal* journal = &t.room;
    if (journal->serving) journal = (own_ = std::make_unique<Journal>()).get();
    journal->serving = true;
    journal->stamp = NextStamp();
    journal->under = t.top;
    if (!t.top) t.floor = journal->stamp;
    t.top = t.current = journal;
    opened_ = true;
  }
  journal_ = t.current;
  stepsFrom_ = journal_->steps.size();
  imagesFrom_ = journal_->imagesUsed;
}

PutJournal::~PutJournal() {
  const bool raised = std::uncaught_exceptions() > uncaught_;
  if (raised) {
    TakeBack(*journal_, stepsFrom_, imagesFrom_);
    // What this put kept is no longer kept: the rest of the journal keeps it again.
    if (!opened_) journal_->stamp = NextStamp();
  }
  if (!opened_) return;
  Thread& t = Here();
  // Out of the thread's journals before anything is let go: a record that goes with its steps
  // is looked for in the journals still open only.
  t.current = nullptr;
  t.top = journal_->under;
  // Opened while another was open (set aside for a caller's handler, or being taken back), a put
  // that completes is part of that one: taken back with it should it raise.
  if (!raised && journal_->under) JoinUnder(*journal_);
  journal_->Clear();
  journal_->serving = false;
}

void PutJournal::JoinUnder(Journal& journal) {
  Journal& under = *journal.under;
  // The images take the places of the journal under's next ones, whose room goes with this
  // journal: joining costs what this journal kept, whatever the journal under holds.
  const size_t offset = under.imagesUsed;
  for (size_t i = 0; i < journal.imagesUsed; ++i) {
    if (under.imagesUsed == under.images.size()) under.images.emplace_back();
    std::swap(under.images[under.imagesUsed++], journal.images[i]);
  }
  journal.imagesUsed = 0;
  for (Step& step : journal.steps) {
    if (!step.own) step.image += offset;
    under.steps.push_back(std::move(step));
  }
  journal.steps.clear();
}

void PutJournal::TakeBack(Journal& journal, size_t from, size_t imagesFrom) {
  Thread& t = Here();
  // The steps are taken out of the journal first, and no put is open while they run: a step
  // belongs to no put of its own, and a put a step runs opens a journal of its own. A record
  // that goes while they run (a line a group held only since the put began) is forgotten there.
  std::vector<Step> steps(std::make_move_iterator(journal.steps.begin() + static_cast<std::ptrdiff_t>(from)),
                          std::make_move_iterator(journal.steps.end()));
  journal.steps.resize(from);
  Undoing undoing{&steps, t.undoings};
  t.undoings = &undoing;
  Journal* const current = std::exchange(t.current, nullptr);
  const size_t imagesTo = journal.imagesUsed;
  // A step that fails leaves the others to run; the put's own exception is the one the caller
  // sees.
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    if (step->gone) continue;
    try {
      if (step->own)
        step->own();
      else
        detail::StoreOf(*step->record).RestoreImage(*journal.images[step->image]);
    } catch (...) {
    }
  }
  t.current = current;
  t.undoings = undoing.outer;
  for (size_t i = imagesFrom; i < imagesTo; ++i) detail::FieldStore::SpareImage(journal.images[i]);
  // A put a step ran joined the journal (JoinUnder): its steps follow `from`, its images
  // `imagesTo`. They stay, their images moved down over the ones let go.
  const size_t joined = journal.imagesUsed - imagesTo;
  if (joined > 0) {
    const auto first = journal.images.begin();
    std::rotate(first + static_cast<std::ptrdiff_t>(imagesFrom), first + static_cast<std::ptrdiff_t>(imagesTo),
                first + static_cast<std::ptrdiff_t>(imagesTo + joined));
    for (size_t i = from; i < journal.steps.size(); ++i)
      if (!journal.steps[i].own) journal.steps[i].image -= imagesTo - imagesFrom;
  }
  journal.imagesUsed = imagesFrom + joined;
}

void PutJournal::Keep(FieldRecord& record) {
  Journal* journal = Here().current;
  if (!journal || record.keptIn_ == journal->stamp) return;
  record.keptIn_ = journal->stamp;
  if (journal->imagesUsed == journal->images.size()) journal->images.emplace_back();
  const size_t image = journal->imagesUsed++;
  detail::StoreOf(record).TakeImage(journal->images[image]);
  journal->steps.push_back(Step{&record, image, nullptr});
  FieldRecord* const outer = std::exchange(journal->keeping, &record);
  try {
    record.KeepOwn();
  } catch (...) {
    journal->keeping = outer;
    throw;
  }
  journal->keeping = outer;
}

void PutJournal::OnUndo(std::function<void()> undo) {
  if (Journal* journal = Here().current) journal->steps.push_back(Step{journal->keeping, 0, std::move(undo)});
}

void PutJournal::Forget(const FieldRecord& record) {
  Thread& t = Here();
  // A record a step of a journal still open names was kept in one of them, or in one opened
  // over them that joined them since, and carries its stamp; one kept only by puts that ended
  // before the first of them carries an older one, and no step names it.
  if (!t.top || record.keptIn_ < t.floor) return;
  auto markGone = [&record](std::vector<Step>& steps) {
    for (Step& step : steps)
      if (step.record == &record) step.gone = true;
  };
  for (Journal* journal = t.top; journal; journal = journal->under) markGone(journal->steps);
  for (Undoing* undoing = t.undoings; undoing; undoing = undoing->outer) markGone(*undoing->steps);
}

PutJournal::Naming::Naming() {
  Journal* journal = Here().current;
  if (!journal) return;
  names_ = !journal->naming;
  if (names_) (marked_ = journal)->naming = true;
}

PutJournal::Naming::~Naming() {
  if (marked_) marked_->naming = false;
}

PutJournal::Aside::Aside() : setAside_(std::exchange(Here().current, nullptr)) {}

PutJournal::Aside::~Aside() { Here().current = setAside_; }

}  // namespace brindlet
