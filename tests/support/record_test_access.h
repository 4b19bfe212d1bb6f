#pragma once
// The tests' way to what only the library does to its objects, beside a record's field store
// (detail::StoreOf, which a case reaches as the engine does): a case reads elements into a line
// list or wires it as its owner would, stands an address where its holder would, or makes a
// collection of its own a master.

#include "brindlet/core/detail/address_access.h"
#include "brindlet/core/detail/list_access.h"
#include "brindlet/engine/detail/field_store.h"
#include "brindlet/transactions/lines/detail/line_access.h"

namespace brindlet {

struct RecordTestAccess : detail::LineAccess, detail::ListAccess, detail::AddressAccess {
  using detail::AddressAccess::FromDom;
  using detail::AddressAccess::SetObjectStateInternal;
  using detail::AddressAccess::XMLInsert;
  using detail::LineAccess::AddFromDom;
  using detail::LineAccess::SetObjectStateInternal;
  using detail::LineAccess::XMLInsert;
};

}  // namespace brindlet
