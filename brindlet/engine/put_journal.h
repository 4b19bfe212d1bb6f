#pragma once
// What a put changed, kept so that a put that raises leaves everything as it was before it began.
// A put stores its value and then runs what follows from it: the field's follow-up, the record's
// own consequences, the totals of the transaction a line or a field feeds, a resolving setter's
// copies of terms, tax code and addresses. Those look records up, and a lookup may raise once the
// value is stored: through a session that is not the thread's, without any, or a request the
// package never answers. A line list's Add, Remove and Clear are puts too: they change the list,
// and the owner's totals follow.
//
// The first put on a thread opens a journal; a put inside it (its follow-up's puts, the owner's
// recomputation) joins that journal. Each record is kept once per journal, its image taken before
// anything changes it (and once more after a put inside the journal was taken back); whatever a
// put changes beyond its record (the owner's totals, the lines a tax code reaches, the lines a
// walk prices, a list's lines) is kept before it changes. A put that ends by an exception takes
// back, the last kept first, everything kept since it began, and the exception goes on: the put
// around it takes back the rest when the exception reaches it. So an inner put that raises takes
// back at once what it kept, and leaves a record the journal had kept before it began to the put
// around it.
//
// A caller's event handler runs aside from the put that raised the event (Aside), and what it does
// there is part of that put. The handler's puts open a journal of their own, over the one set
// aside, and keep again every record they change, those the put set aside had kept among them: a
// handler's put that raises is taken back whole by itself, whether or not the handler catches it,
// and the put set aside carries on from what it had. A handler's put that completes hands its
// steps and images on to the journal under its own, after that one's: it stands if the put set
// aside completes; if that put raises, by the handler's own exception or otherwise, the handler's
// put is taken back with it, before what that put had kept. A put a step runs while a put is taken
// back joins the journal under it alike.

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
  // the put runs. The handler's puts open a journal of their own, which joins the one set aside
  // when it ends without an exception; the put set aside carries on after.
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
  // first, and lets them go; what a put a step runs joins the journal in their place.
  static void TakeBack(Journal& journal, size_t steps, size_t images);
  // Moves the steps and images of a journal that ends without an exception into the one under it,
  // after that one's own.
  static void JoinUnder(Journal& journal);

  Journal* journal_;
  std::unique_ptr<Journal> own_;  // a journal of this put's own while the thread's room serves another
  size_t stepsFrom_;              // where this put's steps and images begin in the journal
  size_t imagesFrom_;
  int uncaught_;                  // exceptions under way when the put began
  bool opened_ = false;           // this put opened the journal
};

}  // namespace brindlet
