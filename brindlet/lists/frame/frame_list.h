#pragma once
// FrameList: the base of every list on the shared frame (accounts, terms, tax codes, ship and
// payment methods, the classification lists); the typed lookups and commit come from the
// collection engine.

#include <cstdint>
#include <string>
#include <utility>

#include "brindlet/engine/list_collection.h"

namespace brindlet {

class FrameList : public ListCollection {
 public:
  using ListCollection::ListCollection;
};

}  // namespace brindlet
