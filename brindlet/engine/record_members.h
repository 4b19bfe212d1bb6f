#pragma once
// Late-bound members of records and list collections, made from their names: a record's
// field members read and write through the record engine by the field's name, the shared
// members of every record and every list collection are written once here. A class lists
// its members in its interface order and adds only what is its own; a new property goes at
// the end of its class's list, since the ids follow the list (tests/fixtures/published_members.txt).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "brindlet/core/master_collections.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/platform/automation/type_info.h"

namespace brindlet {

class FieldRecord;
struct RecordKind;

// One member of an interface table, by name and kind.
struct MemberSpec {
  std::string_view name;
  InvokeKind kind = InvokeKind::Get;
};

// The members of a field record: a field of the kind (get / put by its type; a reference
// reads and writes its full name; an address, a block and a line list hand out their
// object; a put of a line list keeps the caller's list), or one of the shared members:
// ObjectType, ObjectState, Errors, UserData, Validate, XMLQueryRs, and for list records
// CollectionKey, Parent, FullName, Sublevel, Children (under the name the class gives,
// e.g. "Jobs"). A put runs the field's follow-up as the early-bound setter does.
std::vector<MemberInfo> RecordMembers(const RecordKind& kind, const std::vector<MemberSpec>& specs,
                                      std::string_view childrenName = "Children");

// The members every list collection shares (Errors, ItemExists, Item, Count, NewEnum,
// Remove, Clear, GetAll, GetActive, GetByFullName, GetByListID, GetByNameRange,
// GetByNameMatch, GetByDateSpan, Commit, Validate, SaveToXml, LoadFromXml, AddExisting,
// Delete, Rename, XMLSaveStart, XMLSaveEnd), for the names given; a name that is not
// shared must be supplied by the class in `own`, which is searched first.
std::vector<MemberInfo> CollectionMembers(const std::vector<MemberSpec>& specs, std::vector<MemberInfo> own = {},
                                          bool balanceFilter = false);

// A late-bound argument of an Add: absent when the caller left it out.
std::optional<std::string> OptionalText(const Variant& v);
// A late-bound whole number such as MaxReturned or a filter operator: absent when the caller
// left it out or passed Empty.
std::optional<int32_t> OptionalNumber(const Variant& v);

// The table of a creatable list collection class T: its names, a factory making a fresh
// (non-master) instance, and the members of CollectionMembers in interface order.
template <class T>
ClassInfo CollectionClassInfo(std::string name, std::string clsid, std::string iid,
                              const std::vector<MemberSpec>& specs, std::vector<MemberInfo> own = {},
                              bool balanceFilter = false) {
  ClassInfo c;
  c.name = std::move(name);
  c.clsid = std::move(clsid);
  c.iid = std::move(iid);
  c.creatable = true;
  c.create = [] { return Ref<AutomationObject>(std::make_shared<T>()); };
  c.members = CollectionMembers(specs, std::move(own), balanceFilter);
  return Finish(std::move(c));
}

// Registers a list collection class T twice from one static: as a library class, and as
// the factory of the company's master collection of the same name.
template <class T>
struct CollectionRegistrar {
  explicit CollectionRegistrar(const ClassInfo& info)
      : library(&info), master(info.name, [] { return Ref<AutomationObject>(std::make_shared<T>()); }) {}
  LibraryClassRegistrar library;
  MasterFactoryRegistrar master;
};

}  // namespace brindlet
