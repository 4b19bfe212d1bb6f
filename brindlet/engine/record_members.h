#pragma once
// Late-bound members of records and list collections, made from their names: a record's
// field members read and write through the record engine by the field's name, the shared
// members of every record and every list collection are written once here. A class lists
// its members in its interface order and adds only what is its own.

#include <string>
#include <string_view>
#include <vector>

#include "brindlet/engine/record_kind.h"
#include "brindlet/platform/automation/type_info.h"

namespace brindlet {

// One member of an interface table, by name and kind.
struct MemberSpec {
  std::string_view name;
  InvokeKind kind = InvokeKind::Get;
};

// The members of a list record: a field of the kind (get / put by its type; a reference
// reads and writes its full name; an address hands out its object), or one of the shared
// members: ObjectType, ObjectState, CollectionKey, Errors, UserData, Parent, FullName,
// Sublevel, Children (under the name the class gives, e.g. "Jobs"), Validate, XMLQueryRs.
std::vector<MemberInfo> RecordMembers(const RecordKind& kind, const std::vector<MemberSpec>& specs,
                                      std::string_view childrenName = "Children");

// The members every list collection shares (Errors, ItemExists, Item, Count, NewEnum,
// Remove, Clear, GetAll, GetActive, GetByFullName, GetByListID, GetByNameRange,
// GetByNameMatch, GetByDateSpan, Commit, Validate, SaveToXml, LoadFromXml, AddExisting,
// Delete, Rename, XMLSaveStart, XMLSaveEnd), for the names given; a name that is not
// shared must be supplied by the class in `own`, which is searched first.
std::vector<MemberInfo> CollectionMembers(const std::vector<MemberSpec>& specs, std::vector<MemberInfo> own = {},
                                          bool balanceFilter = false);

}  // namespace brindlet
