#pragma once
// The reference lookups of one saved file. A record image is written from what the records
// hold; it asks the package about a reference only for what the name stands for (the kind of
// a line's item). While a memo is open on the thread, FindListObject asks at most once per
// name and list for the whole file, and a lookup that fails, however it fails, counts as
// "not found": the image is then written as for a name that resolves to nothing, which
// keeps every value the record holds, instead of losing the file.

#include <map>
#include <string>
#include <utility>

#include "brindlet/core/enums.h"
#include "brindlet/platform/automation/ref.h"

namespace brindlet {

class qcListObject;

class ListLookupMemo {
 public:
  // Opens on the calling thread; a memo opened inside another leaves the outer one in charge.
  ListLookupMemo();
  ~ListLookupMemo();
  ListLookupMemo(const ListLookupMemo&) = delete;
  ListLookupMemo& operator=(const ListLookupMemo&) = delete;

  using LookUp = Ref<qcListObject> (*)(const std::string& fullName, qoEnumListType list);
  // The record `lookUp` found the first time this name of this list was asked for.
  Ref<qcListObject> Find(const std::string& fullName, qoEnumListType list, LookUp lookUp);

 private:
  bool open_ = false;
  std::map<std::pair<qoEnumListType, std::string>, Ref<qcListObject>> found_;
};

}  // namespace brindlet
