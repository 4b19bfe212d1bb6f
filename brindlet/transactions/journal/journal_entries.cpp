#include "brindlet/transactions/journal/journal_entries.h"

#include "brindlet/core/clock.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/engine/txn_kind.h"
#include "brindlet/transactions/journal/journal_type_info.h"

namespace brindlet {

const TxnPolicy& JournalEntries::Policy() {
  static const TxnPolicy policy = [] {
    TxnPolicy p;
    p.word = "JournalEntry";
    p.objectType = qoObjectTypeJournalEntry;
    p.queryRq = "JournalEntryQueryRq";
    // Unlike the other transactions, a refused entry keeps only the package's own words.
    p.refusal = RefusalReading::AfterMarker;
    p.notMemberField = "Object";
    p.commitEmptiesErrorsFirst = true;
    p.validateEntry = FailedMemberEntry::Key;
    p.make = &NewTxnOf<JournalEntry>;
    // A saved file of entries is written but never loaded back, whatever type the caller
    // reaches the collection through.
    p.savedFilesLoad = false;
    return p;
  }();
  return policy;
}

JournalEntries::JournalEntries() : TxnCollectionOf(Policy()) {}

const ClassInfo& JournalEntries::GetClassInfo() const { return JournalEntriesTypeInfo(); }

Ref<JournalEntry> JournalEntries::Add(JournalEntriesAddArgs& a) {
  CheckMaster();
  auto entry = std::static_pointer_cast<JournalEntry>(NewForAdd());
  entry->RefNumber(a.RefNumber.value_or(""));
  entry->Memo(a.Memo.value_or(""));
  if (a.TxnDate.value_or(Date()).IsZero()) a.TxnDate = Today();
  entry->TxnDate(*a.TxnDate);
  AppendAdded(entry);
  return entry;
}

void JournalEntries::OnLoadedMember(CollectionMember& record, int32_t position) {
  static_cast<JournalEntry&>(record).CollectionKey(std::to_string(position));
}

namespace {
const CollectionRegistrar<JournalEntries> registrar(JournalEntriesTypeInfo());
}  // namespace

}  // namespace brindlet
