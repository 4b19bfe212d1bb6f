#include "brindlet/engine/store/read_hints.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "brindlet/engine/record_kind.h"
#include "brindlet/engine/store/kind_tables.h"

namespace brindlet {
namespace {

struct AllHints {
  std::vector<std::unique_ptr<ReadHints>> bySlot;
  std::unordered_map<const RecordKind*, ReadHints> unfinished;
};

// The calling thread's hints. Every record read comes here, so the usual call reaches them by
// a plain pointer, which takes no guard of a first use; the object that owns them (and frees
// them when the thread ends) is made on the thread's first call.
thread_local AllHints* tAll = nullptr;

AllHints& ThreadHints() {
  if (AllHints* all = tAll) return *all;
  thread_local std::unique_ptr<AllHints> owner = std::make_unique<AllHints>();
  tAll = owner.get();
  return *owner;
}

}  // namespace

ReadHints& ReadHints::Of(const RecordKind& kind) {
  // Every record and every line read asks for its kind's hints, so a finished kind finds them
  // by its slot. Each is held on its own, as a reader holds on to the hints of a record while
  // its lines add the hints of their kinds.
  AllHints& all = ThreadHints();
  ReadHints* hints;
  const uint32_t readSlot = detail::KindTables::Of(kind).readSlot;
  if (readSlot < all.bySlot.size() && all.bySlot[readSlot]) {
    hints = all.bySlot[readSlot].get();
  } else if (readSlot != 0) {
    if (all.bySlot.size() <= readSlot) all.bySlot.resize(readSlot + 1);
    all.bySlot[readSlot] = std::make_unique<ReadHints>();
    hints = all.bySlot[readSlot].get();
  } else {
    hints = &all.unfinished[&kind];
  }
  // A kind whose element list changed (or a new kind where one was before) starts afresh.
  if (hints->nextElement.size() != 2 * (kind.elements.size() + 1))
    hints->nextElement.assign(2 * (kind.elements.size() + 1), 0);
  return *hints;
}

}  // namespace brindlet
