#pragma once
// What a put changed, kept so that a put that raises leaves everything as it was. A put stores
// its value and then runs what follows from it: the field's follow-up, the record's own
// consequences, the totals of the transaction a line or a field feeds, a resolving setter's
// copies of terms, tax code and addresses. Those look records up, and a lookup may raise once the
// value is stored: through a session that is not the thread's, without any, or a request the
// package never answers. A put opens a journal on its thread (a put inside another one joins it)
// and keeps the image of its record before it changes anything; whatever it changes beyond its
// record (the owner's totals, the lines a tax code reaches, the lines a walk prices) is kept
// before it changes. When the outermost put ends by an exception, every record kept takes its
// image back, the last kept first, and the exception goes on.

#include <functional>

namespace brindlet {

class FieldRecord;

class PutJournal {
 public:
  // Opens a put of `record` on the calling thread, or joins the one open, and keeps the record.
  explicit PutJournal(FieldRecord& record);
  ~PutJournal();
  PutJournal(const PutJournal&) = delete;
  PutJournal& operator=(const PutJournal&) = delete;

  // Keeps the record as it stands, before the open put changes it: its store (values, state,
  // addresses, references, blocks) and what its class keeps of its own (FieldRecord::KeepOwn).
  // Once per record and put; nothing while no put is open.
  static void Keep(FieldRecord& record);
  // A step that takes back what a class keeps beside its store, run when the put is undone (a
  // record's KeepOwn adds them).
  static void OnUndo(std::function<void()> undo);
  // What the open put did so far stays, whatever it raises later (a bill's vendor is stored
  // before the vendor's terms are put, which may refuse them).
  static void Settle();
  // A record kept by a put on this thread is going before the put ends (a line a group's
  // expansion made and dropped when one of its members was refused): nothing of it is taken
  // back. The record's destructor tells it; the journal holds no reference that would keep it.
  static void Forget(const FieldRecord& record);

 private:
  struct Step;
  struct Open;      // the journal of a thread (put_journal.cpp)
  struct Undoing;   // the steps of a put being taken back
  static Open*& Current();
  static Undoing*& Undoings();
  static Open& Room();  // the thread's journal, kept from one put to the next
  bool opened_ = false;  // this put opened the journal
};

}  // namespace brindlet
