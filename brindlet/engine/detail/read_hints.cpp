#include "brindlet/engine/detail/read_hints.h"

#include <array>
#include <unordered_map>

#include "brindlet/engine/record_kind.h"

namespace brindlet {

ReadHints& ReadHints::Of(const RecordKind& kind) {
  // A record and its lines or blocks are of a few kinds read in turn: the last few kinds are
  // looked at before the map.
  struct Recent {
    const RecordKind* kind = nullptr;
    ReadHints* hints = nullptr;
  };
  thread_local std::unordered_map<const RecordKind*, ReadHints> all;
  thread_local std::array<Recent, 8> recent;
  thread_local size_t replace = 0;
  ReadHints* hints = nullptr;
  for (const Recent& r : recent)
    if (r.kind == &kind) hints = r.hints;
  if (!hints) {
    hints = &all[&kind];
    recent[replace++ % recent.size()] = {&kind, hints};
  }
  // A kind whose element list changed (or a new kind where one was before) starts afresh.
  if (hints->nextElement.size() != kind.elements.size() + 1) hints->nextElement.assign(kind.elements.size() + 1, 0);
  return *hints;
}

}  // namespace brindlet
