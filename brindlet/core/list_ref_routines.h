#pragma once
// The shared routines around list references: finding the record a reference names,
// checking references and parents for validation, writing a reference by full name, and
// linking loaded children to their parents.
//
// Every lookup goes to the list of the reference's kind in the calling thread's company
// registry (list_registry.h): first among the loaded members (ItemExists, Item), else by
// the list's GetByFullName or GetByListID, which may query the package once and add the
// record found to the members. Each is the library's own lookup (own_lookup.h): the list's
// Errors stay as the caller left them. Errors raised by those lookups reach the caller
// unchanged. A lookup for a reference or record of a session that is not the thread's is
// refused (kErrSessionReplaced, source "Brindlet"): the lists of the company open now are
// another's.

#include <string>
#include <string_view>

#include "brindlet/core/enums.h"
#include "brindlet/core/session_mark.h"
#include "brindlet/platform/automation/ref.h"

namespace brindlet {

class qcList;
class qcListObject;
class qcListObjectRef;
class XMLBLDR;

// Refuses a lookup made for a record of `session` when that session is not the thread's
// (SessionMark::Foreign), as every lookup here is refused. A record that looks something up
// through a collection of its own making (a fresh query) asks this first: the fresh collection
// is the thread's, and would ask the file the thread has open now.
void CheckLookupSession(const SessionMark& session);

// The registry key of a list kind: the collection key of its value in the ListType table
// ("Customer", "SalesTaxCode", ...). "Unknown Code" for a kind the table does not hold.
std::string ListKeyOf(qoEnumListType list);

// The record a reference names: the member under its full name, else by its ListID when
// it has one, else by its full name (the identifier found is then stored in the
// reference). Null when not found. Does not fill the reference's own cache. Refused for a
// reference of a replaced session.
Ref<qcListObject> ResolveListRef(qcListObjectRef& ref);
// True when ResolveListRef finds a record.
bool ListRefExists(qcListObjectRef& ref);
// True for an empty reference (without any lookup), else ListRefExists.
bool ListRefIsValid(qcListObjectRef& ref);
// The record of that full name in the list of that kind, or null; while a saved file is
// written, as the thread's ListLookupMemo remembers it. Made for a record of `session`: refused
// when a later connect replaced that session, and null while a saved file is written (the
// file is written from what the record holds).
Ref<qcListObject> FindListObject(const std::string& FullName, qoEnumListType ListType,
                                 const SessionMark& session = SessionMark());
// The parent of Record in the list of that kind. Null without a record of Errors for a
// record without a parent; null with 0x800403F2 "Invalid parent specified" (field
// "Parent") in Record's Errors when the parent cannot be found. The lookup is made for the
// record's `session`, as FindListObject makes it.
Ref<qcListObject> ValidateParent(qcListObject& Record, qoEnumListType ListType,
                                 const SessionMark& session = SessionMark());

// Writes the reference in the element Tag by its full name when it has one (or when
// bForceFullName, even an empty one), else by its ListID, else nothing. References whose
// owner prefers the identifier use qcListObjectRef::XMLInsert instead.
void InsertListRef(const qcListObjectRef& ref, XMLBLDR& Builder, const std::string& Tag, bool bForceFullName = false);
// Writes a reference whole in the element Tag, as the package answers it: a ListID element
// when it has an identifier, then a FullName element when it has a full name (or, with
// bForceFullName, an empty one); nothing for an empty reference. Record images write their
// references so: a record loaded from a saved file then names what it named when it was saved.
void InsertWholeListRef(std::string_view ListID, std::string_view FullName, XMLBLDR& Builder, std::string_view Tag,
                        bool bForceFullName = false);

// After a load: adds to each loaded parent's Children a reference to every member below
// it (by the member's full name, the list's type and no identifier). Members whose parent
// is not loaded are skipped; a child already linked stops the linking with the
// duplicate-key error, keeping the links made before it.
void LinkAllChildren(qcList& List);
// After an Add: the same single link for Record; any failure is ignored.
void LinkToParent(qcList& List, qcListObject& Record);

}  // namespace brindlet
