#pragma once
// The tests' way to a record's raw access: a case sets a state or stores a value past the set
// rules to stand the record where the fault shows, or reads the state a collection stored. The
// same goes for the internal members of lines, line lists and collections: a case reads elements
// into a list or wires it as its owner would, or makes a collection of its own a master.

#include "brindlet/core/detail/list_access.h"
#include "brindlet/engine/detail/record_access.h"
#include "brindlet/transactions/lines/detail/line_access.h"

namespace brindlet {

struct RecordTestAccess : detail::RecordAccess, detail::LineAccess, detail::ListAccess {
  using detail::LineAccess::AddFromDom;
  using detail::RecordAccess::AddFromDom;
};

}  // namespace brindlet
