#pragma once
// What a put changed, kept so that a put that raises leaves everything as it was. A put stores
// its value and then runs what follows from it: the field's follow-up, the record's own
// consequences, the totals of the transaction a line or a field feeds, a resolving setter's
// copies of terms, tax code and addresses. Those look records up, and a lookup may raise once the
// value is stored: through a session that is not the thread's, without any, or a request the
// package never answers. A line list's Add, Remove and Clear are puts too: they change the list,
// and the owner's totals follow.
//
// The first put on a thread opens a journal; a put inside it (its follow-up's puts, the owner's
// recomputation) joins that journal. Each record is kept once per journal, its image taken before
// anything changes it; whatever a put changes beyond its record (the owner's totals, the lines a
// tax code reaches, the lines a walk prices, a list's lines) is kept before it changes. A put that
// ends by an exception takes back, the last kept first, everything kept since it began, and the
// exception goes on: an inner put that raises is taken back whether or not anyone catches it, and
// the outer one takes back the rest when the exception reaches it. A caller's event handler runs
// aside from the put that raised the event (Aside): its puts open a journal of their own, so that
// each of them stands or is taken back by itself, whatever the put that called the handler does
// afterwards, except on a record that put had kept already: should that put be taken back, the
// image it kept goes back over what the handler's put left there.

#include <cstddef>
#include <functional>
#include <memory>

namespace brindlet {

class FieldRecord;

class PutJournal {
  struct Journal;  // the steps and images of one journal (put_journal.cpp)

 public:
  // Opens a put of `record` on the calling thread, or joins the journal open, and keeps the record.
  explicit PutJournal(FieldRecord& record);
  // Opens a put, or joins the journal open, keeping nothing yet: an operation that says itself
  // what it changes (a line list's, through OnUndo).
  PutJournal();
  ~PutJournal();
  PutJournal(const PutJournal&) = delete;
  PutJournal& operator=(const PutJournal&) = delete;

  // Keeps the record as it stands, before the open put changes it: its store (values, state,
  // addresses, references, blocks) and what its class keeps of its own (FieldRecord::KeepOwn).
  // Once per record and journal; nothing while no put is open.
  static void Keep(FieldRecord& record);
  // A step that takes back what is kept beside a record's store (a record's KeepOwn adds them)
  // or beside any record (a line list's lines), run when the put is taken back.
  static void OnUndo(std::function<void()> undo);
  // A record kept by a put on this thread is going before the put ends (a line a group's
  // expansion made and dropped when one of its members was refused): nothing of it is taken
  // back. The record's destructor tells it; the journal holds no reference that would keep it.
  static void Forget(const FieldRecord& record);

  // While it lives, the put that made it names the overflows met inside it (FieldStore::
  // SayOverflowOf), unless a put around it in the same journal names them already: the put a
  // caller made names them, not the puts it makes itself (an item's defaults, a group's members).
  // A handler's put, set aside, names its own; with no put open, every one names.
  class Naming {
   public:
    Naming();
    ~Naming();
    Naming(const Naming&) = delete;
    Naming& operator=(const Naming&) = delete;

    bool Names() const { return names_; }

   private:
    Journal* marked_ = nullptr;  // the journal this one marked as named in
    bool names_ = true;
  };

  // While it lives, the put open on the thread is set aside: a caller's handler that an event of
  // the put runs. The handler's puts are puts of their own; the one set aside carries on after.
  class Aside {
   public:
    Aside();
    ~Aside();
    Aside(const Aside&) = delete;
    Aside& operator=(const Aside&) = delete;

   private:
    Journal* setAside_;
  };

 private:
  struct Step;
  struct Undoing;  // the steps of a put being taken back
  struct Thread;   // the journals of a thread
  static Thread& Here();
  // Takes back the steps the journal kept since `steps` and the images since `images`, the last
  // first, and lets them go.
  static void TakeBack(Journal& journal, size_t steps, size_t images);

  Journal* journal_;
  std::unique_ptr<Journal> own_;  // a journal of this put's own while the thread's room serves another
  size_t stepsFrom_;              // where this put's steps and images begin in the journal
  size_t imagesFrom_;
  int uncaught_;                  // exceptions under way when the put began
  bool opened_ = false;           // this put opened the journal
};

}  // namespace brindlet
