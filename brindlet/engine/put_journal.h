#pragma once
// What a put changed, kept so that a put that raises leaves everything as it was. A put stores
// its value and then runs what follows from it: the field's follow-up, the record's own
// consequences, the totals of the transaction a line or a field feeds, a resolving setter's
// copies of terms, tax code and addresses. Those look records up, and a lookup may raise once the
// value is stored: through a session that is not the thread's, without any, or a query the
// package refuses. A put opens a journal on its thread (a put inside another one joins it) and
// keeps the image of its record before it changes anything; whatever it changes beyond its record
// (the owner's totals, the lines a tax code reaches, the lines a walk prices) is kept before it
// changes. When the outermost put ends by an exception, every record kept takes its image back,
// the last kept first, and the exception goes on.

#include <functional>
#include <unordered_set>
#include <vector>

#include "brindlet/platform/automation/ref.h"

namespace brindlet {

class AutomationObject;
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

 private:
  struct Open {
    std::vector<std::function<void()>> undo;
    std::unordered_set<const FieldRecord*> kept;
    // The records kept, held so that none is gone before it takes its image back.
    std::vector<Ref<AutomationObject>> held;
  };
  // The open journal of the thread, or null; its room, kept from one put to the next.
  static Open*& Current();
  static Open& Room();
  bool opened_ = false;  // this put opened the journal
  int uncaught_ = 0;
};

}  // namespace brindlet
