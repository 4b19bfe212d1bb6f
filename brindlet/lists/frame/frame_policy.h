#pragma once
// What the lists of accounts, terms, tax codes, ship and payment methods and the
// classification lists share: the collection switches they start from, the elements and
// image head of their records, their name rule, and the tables of their members. Each
// list takes these and changes only where it differs.

#include <initializer_list>
#include <string_view>
#include <vector>

#include "brindlet/core/enums.h"
#include "brindlet/engine/list_collection.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/platform/automation/type_info.h"

namespace brindlet {

struct ElementDef;
struct FieldRow;
struct RecordKind;
struct Rule;

// The collection switches of these lists: commits on the collection's own builder, a
// refused add read after the package's marker, the bulk queries as the
// ready-made single request that empties the members first, a record image counted as a
// request, a changed member refused with "Modify not allowed". The words must outlive the
// policy (string literals).
ListPolicy FramePolicy(std::string_view word, std::string_view queryRq, qoEnumListType listType,
                       qoEnumListObjectType objectType);

// The elements every record of these lists reads: ListID, TimeCreated, TimeModified,
// EditSequence, Name, IsActive and UserData.
std::vector<ElementDef> FrameElements();
// Name must be given and at most `limit` characters; the too-long entry is 0x800403F5
// "Name cannot exceed <limit> characters" unless a number and text are given.
Rule FrameNameRule(std::string_view tooLongText, int limit = 31, int32_t tooLongNumber = 0);

// A flat record of a name and an active flag, both given only at creation: the kind of
// the ship and payment methods.
RecordKind NameOnlyKind(std::string_view word, qoEnumListObjectType objectType, qoEnumListType listType,
                        std::string_view modifyRefusal);

// A record of the terms list (standard or date-driven): the common fields, then the rows of
// its field table (Int16 or Currency, set only at creation), the frame's elements and image
// head, and a refused modify. Each own field is written under the element it is read from,
// in an add only when positive and always in the record image.
RecordKind TermKind(std::string_view word, qoEnumListObjectType objectType, std::initializer_list<FieldRow> own);

// A record's members in interface order: a spec names a member of `own` (same name and
// kind) when there is one, else a field or shared record member (RecordMembers).
std::vector<MemberInfo> RecordMembersWith(const RecordKind& kind, const std::vector<MemberSpec>& specs,
                                          const std::vector<MemberInfo>& own = {});
// The member order of these lists' collections, Add second; a list that differs writes
// its own.
std::vector<MemberSpec> FrameCollectionSlots();
// The other member order of these lists' collections: Errors first, Add eighth after
// Clear (customer messages, sales reps).
std::vector<MemberSpec> AddEighthSlots();
// Finishes a record's table: the get of Name is the default member.
ClassInfo FinishRecordClass(ClassInfo info);

// A query's MaxReturned and sMDBPath, from the late-bound argument slots that carry them.
QueryArgs ArgsAt(std::vector<Variant>& a, size_t maxReturned, size_t path);

}  // namespace brindlet
