#pragma once
// The handlers every list kind shares (simulator/list_kinds.h); RegisterListKind puts them
// in the request table.

#include <vector>

#include "simulator/list_kinds.h"

namespace brindlet::simulator {

// A query over the records of one kind, or of several in turn (the entity query). With
// `partialKinds` set and the package's partial-answer control on, only those kinds are
// searched and the answer carries status 3260.
Handler ListQueryHandler(std::vector<const ListKind*> kinds, std::vector<const ListKind*> partialKinds = {});
Handler ListAddHandler(const ListKind& kind);
Handler ListModHandler(const ListKind& kind);
// ListDelRq: the kind comes from its ListDelType.
Reply ListDelete(const RequestContext& ctx);

}  // namespace brindlet::simulator
