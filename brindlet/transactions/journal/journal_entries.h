#pragma once
// JournalEntries: the journal entries of the company file, on the transaction collection
// engine. Entries loaded by a bulk query are keyed by their position ("1", "2", ...); the
// package's "QuickBooks error message: " prefix is cut from a refused add's message. A saved
// file of entries is written but never loaded back.

#include <optional>
#include <string>

#include "brindlet/engine/txn_collection.h"
#include "brindlet/transactions/journal/journal_entry.h"

namespace brindlet {

struct JournalEntriesAddArgs {
  std::optional<Date> TxnDate{};
  std::optional<std::string> RefNumber{};
  std::optional<std::string> Memo{};
};

class JournalEntries : public TxnCollectionOf<JournalEntry> {
 public:
  JournalEntries();
  static const TxnPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  // Refused on an instance that is not the master before anything else changes. A zero or
  // left-out TxnDate becomes today's, in `args` too.
  Ref<JournalEntry> Add(JournalEntriesAddArgs& args);
  Ref<JournalEntry> Add(JournalEntriesAddArgs&& args = {}) { return Add(args); }

 private:
  using TxnCollection::LoadFromXml;
  void OnLoadedMember(CollectionMember& record, int32_t position) override;
};

}  // namespace brindlet
