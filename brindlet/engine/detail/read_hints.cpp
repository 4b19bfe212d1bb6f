#include "brindlet/engine/detail/read_hints.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "brindlet/engine/record_kind.h"

namespace brindlet {

ReadHints& ReadHints::Of(const RecordKind& kind) {
  // Every record and every line read asks for its kind's hints, so a finished kind finds them
  // by its slot. Each is held on its own, as a reader holds on to the hints of a record while
  // its lines add the hints of their kinds.
  struct Hints {
    std::vector<std::unique_ptr<ReadHints>> bySlot;
    std::unordered_map<const RecordKind*, ReadHints> unfinished;
  };
  thread_local Hints all;
  ReadHints* hints;
  if (kind.readSlot < all.bySlot.size() && all.bySlot[kind.readSlot]) {
    hints = all.bySlot[kind.readSlot].get();
  } else if (kind.readSlot != 0) {
    if (all.bySlot.size() <= kind.readSlot) all.bySlot.resize(kind.readSlot + 1);
    all.bySlot[kind.readSlot] = std::make_unique<ReadHints>();
    hints = all.bySlot[kind.readSlot].get();
  } else {
    hints = &all.unfinished[&kind];
  }
  // A kind whose element list changed (or a new kind where one was before) starts afresh.
  if (hints->nextElement.size() != 2 * (kind.elements.size() + 1))
    hints->nextElement.assign(2 * (kind.elements.size() + 1), 0);
  return *hints;
}

}  // namespace brindlet
