#pragma once
// The tests' way to a record's raw access: a case sets a state or stores a value past the set
// rules to stand the record where the fault shows, or reads the state a collection stored.

#include "brindlet/engine/detail/record_access.h"

namespace brindlet {

struct RecordTestAccess : detail::RecordAccess {};

}  // namespace brindlet
