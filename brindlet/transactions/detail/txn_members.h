#pragma once
// Late-bound members of the transaction records and collections, made from their names: the
// members every record and every collection shares are written once here; a field member
// comes from the kind's field table; a class lists its interface in slot order with the
// dispatch ids its type library fixes and adds only what is its own.

#include <string_view>
#include <vector>

#include "brindlet/engine/detail/add_args.h"
#include "brindlet/engine/line_record.h"
#include "brindlet/engine/txn_kind.h"
#include "brindlet/platform/automation/type_info.h"

namespace brindlet {

// CollectionKey, ObjectState, ObjectType, Errors, UserData, TxnID, TimeCreated, TimeModified,
// TxnDate, Validate, and the kind's fields by name; `own` is searched first.
std::vector<MemberInfo> TxnRecordMembers(const TxnKind& kind, const std::vector<LineMemberSpec>& specs,
                                         std::vector<MemberInfo> own = {});
// The slots every transaction collection opens with, Errors to Commit, with the dispatch ids
// they have in every kind; a class appends the slots that differ.
std::vector<LineMemberSpec> TxnCollectionHeadSpecs();
// The slots of most transaction collections: the head, SaveToXml to GetBySingleAccount, the
// class's own `tail` (Delete, Void, ...), then XMLSaveStart and XMLSaveEnd, all with the ids
// the sales, bank and purchase order collections share.
std::vector<LineMemberSpec> TxnCollectionSpecs(std::vector<LineMemberSpec> tail);
// A record class's type information with its event interface: Warning(Code, Message), both
// by reference, at dispatch id 1.
ClassInfo WithEvents(ClassInfo c, std::string_view eventIid);
// The optional arguments that end a collection's query methods: most kinds take
// IncludeLineItems, MaxReturned, PaidStatus, sMDBPath; some have no PaidStatus, some only
// MaxReturned and sMDBPath.
enum class TxnQueryTail { Full, NoPaidStatus, MaxReturnedOnly };
// Errors, ItemExists, Item, Count, NewEnum, Remove, Clear, the queries, Commit, SaveToXml,
// LoadFromXml, Validate, GetByTxnID, Delete, Void, IncludeLinkedTxns, XMLSaveStart,
// XMLSaveEnd; `own` (the Add) is searched first.
std::vector<MemberInfo> TxnCollectionMembers(const std::vector<LineMemberSpec>& specs,
                                             std::vector<MemberInfo> own = {},
                                             TxnQueryTail tail = TxnQueryTail::Full);
// A transaction collection class C that callers may create: its slots, and an Add unpacked
// through `add` into C's early-bound Add.
template <class C, class Args>
ClassInfo TxnCollectionClassInfo(std::string_view name, std::string_view clsid, std::string_view iid,
                                 const std::vector<LineMemberSpec>& specs, const AddArgTable<Args>& add,
                                 TxnQueryTail tail = TxnQueryTail::Full) {
  std::vector<MemberInfo> own = {add.Method("Add", [](AutomationObject& o, Args& a) {
    return Ref<AutomationObject>(dynamic_cast<C&>(o).Add(a));
  })};
  return LineClassInfo(name, clsid, iid, TxnCollectionMembers(specs, std::move(own), tail),
                       [] { return Ref<AutomationObject>(std::make_shared<C>()); });
}

}  // namespace brindlet
