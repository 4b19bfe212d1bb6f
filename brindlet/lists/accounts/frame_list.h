#pragma once
// FrameList: the typed lookups and commit that every list on the shared frame (accounts,
// terms, tax codes, ship and payment methods, the classification lists) offers on top of
// the collection engine.

#include <cstdint>
#include <string>
#include <utility>

#include "brindlet/engine/list_collection.h"

namespace brindlet {

class FrameList : public ListCollection {
 public:
  using ListCollection::ListCollection;

  using ListCollection::GetAll;
  using ListCollection::GetActive;
  Ref<qcListObject> GetByFullName(const std::string& sFullName, const std::string& sMDBPath = "") {
    return LookupByFullName(sFullName, sMDBPath);
  }
  Ref<qcListObject> GetByListID(const std::string& sListID, const std::string& sMDBPath = "") {
    return LookupByListID(sListID, sMDBPath);
  }
  int32_t Commit(Ref<qcListObject> Member = nullptr) { return CommitMember(std::move(Member)); }
};

}  // namespace brindlet
