/*
 * Implements the list collection's member access, bulk queries, single lookups, delete and commit
 * hooks on top of CollectionCore, with each behaviour switched by the ListPolicy it points to. A
 * bulk query builds its request in the shared builder, either by hand in SendBulkQuery or as a
 * ready-made single query. It sends the request and hands the document to JudgeQuery, which
 * records the error, exports the response to a database path, or loads it as members. A single
 * lookup first searches the loaded members, then asks the package through BeginLookup's builder,
 * and JudgeLookup adds the record found. GetByDateSpan sets linking_ for the length of its query,
 * and MembersReplaced reads it to decide whether children are linked.
 */
#include "brindlet/engine/list_collection.h"

#include <algorithm>

#include "brindlet/core/address.h"
#include "brindlet/core/database_export.h"
#include "brindlet/core/detail/list_access.h"
#include "brindlet/core/enum_lookup.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/list_ref_routines.h"
#include "brindlet/core/object_error.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/detail/query_writers.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/enumerator.h"
#include "brindlet/platform/xml/xml_document.h"

namespace brindlet {
// Indexes 0 to 6 go in order to Line1, Line2, Line3, City, State, PostalCode and Country. An empty
// optional leaves that part untouched, while a present empty string is still passed to its setter.
void FillAddressLines(Address& address, const std::array<std::optional<std::string>, 7>& lines) {
  if (lines[0]) address.Line1(*lines[0]);
  if (lines[1]) address.Line2(*lines[1]);
  if (lines[2]) address.Line3(*lines[2]);
  if (lines[3]) address.City(*lines[3]);
  if (lines[4]) address.State(*lines[4]);
  if (lines[5]) address.PostalCode(*lines[5]);
  if (lines[6]) address.Country(*lines[6]);
}

// Only a pointer to the policy is kept, so the policy must outlive the collection; the core gets
// the same object as its CorePolicy.
ListCollection::ListCollection(const ListPolicy& policy) : CollectionCore(policy), policy_(&policy) {}
ListCollection::~ListCollection() = default;

// ---- members ----

Ref<qcListObject> ListCollection::ItemObject(const Variant& vntIndexKey) const {
  // The cast is unchecked and relies on every member being a qcListObject.
  return std::static_pointer_cast<qcListObject>(MemberAt(vntIndexKey));
}

qcListObject* ListCollection::MemberAtInternal(int32_t position) const {
  // The raw pointer is borrowed from the member list and is valid only while that member stays in
  // it.
  return static_cast<qcListObject*>(MemberList().At(position).get());
}

qcListObject* ListCollection::MemberUnderInternal(std::string_view key) const {
  const Ref<CollectionMember>* member = MemberList().Find(key);
  // Find answers null when no member has the key, which becomes nullptr here.
  return member ? static_cast<qcListObject*>(member->get()) : nullptr;
}

void ListCollection::MembersReplaced(bool saved) {
  // A saved-file load follows linkSavedChildren; any other load follows linking_. Example:
  // linkChildren true, saved false, linking_ false (inside GetByDateSpan with
  // dateSpanLinksChildren off) gives no linking.
  bool link = policy_->linkChildren && (saved ? policy_->linkSavedChildren : linking_);
  if (link) LinkAllChildren(*this);
}

std::string ListCollection::CommitIdentity(const CollectionMember& member, bool add) const {
  const auto& record = static_cast<const qcListObject&>(member);
  // An add identifies the record by its Name, every other commit by its ListID.
  return add ? record.Name() : record.ListID();
}

std::string_view ListCollection::ParentKey(const CollectionMember& member, std::string& scratch) const {
  // A list that does not link children reports an empty parent key, whatever the record holds.
  if (!policy_->linkChildren) return {};
  return detail::ListAccess::ParentView(static_cast<const qcListObject&>(member), scratch);
}

int32_t ListCollection::AddExisting(Ref<qcListObject> oNew) {
  // On a non-master instance kErrMasterNotPermitted is raised before the record is added.
  if (IsMaster()) Raise(kErrMasterNotPermitted, kMsgMasterNotPermitted);
  return AddToCollection(std::move(oNew));
}

void ListCollection::FinishAdd(const Ref<ListRecord>& record) {
  // The record is keyed into the members first; its own state, its addresses' states and its
  // parent link are then set on that same record.
  AddToCollection(record);
  detail::StoreOf(*record).SetState(qoObjectStateNew);
  detail::StoreOf(*record).SetAddressStates(qoObjectStateNew);
  if (policy_->linkChildren) LinkToParent(*this, *record);
}

Ref<qcListObject> ListCollection::RecordFromElement(const XmlNode& element, bool asNew) {
  Ref<ListRecord> record = NewObject();
  record->FromDom(element);
  // With asNew false the record keeps whatever state creation and parsing leave; JudgeLookup
  // passes false.
  if (asNew) {
    detail::StoreOf(*record).SetState(qoObjectStateNew);
    detail::StoreOf(*record).SetAddressStates(qoObjectStateNew);
  }
  return record;
}

// ---- queries ----

void ListCollection::WriteExtraFilters(XMLBLDR& bldr, const QueryArgs& args) const {
  // Both optionals go through as given, absent or not, and only for lists whose policy enables the
  // balance filter.
  if (policy_->balanceFilter) WriteBalanceFilter(bldr, args.BalanceFilter, args.Balance);
}

// By default every non-zero status is refused, and nothing follows an accepted one.
bool ListCollection::AcceptStatus(int32_t, const XmlNode&) { return false; }
void ListCollection::AcceptedStatusUsed(int32_t) {}

int32_t ListCollection::JudgeQuery(const Ref<XmlDocument>& doc, const std::string& sMDBPath, std::string_view table) {
  XMLBLDR& b = Builder();
  int32_t status = b.ErrNumber();
  // The response is fetched before the status check so that AcceptStatus can inspect it.
  XmlNode response = FirstResponse(*doc);
  // A refused status leaves the members as they were, and Count then answers their old number.
  if (status != 0 && !AcceptStatus(status, response)) {
    Errors()->Add(status, "", b.ErrMsg());
    return Count();
  }
  // With a database path the return is still Count, the members already held, not the rows
  // exported.
  if (!sMDBPath.empty()) {
    // A status the collection accepts (other than success) still writes nothing: tables are
    // emptied and a History row written only for a query that succeeded.
    if (status == 0) ExportQueryResponse(response, sMDBPath, table);
  } else {
    LoadFromResponse(response);
  }
  if (status != 0) AcceptedStatusUsed(status);
  return Count();
}

int32_t ListCollection::SendBulkQuery(const std::function<void(XMLBLDR&)>& filters, const QueryArgs& args,
                                      const QueryTarget& target) {
  // Errors are emptied first so that they report only this query. The request then carries
  // MaxReturned, the caller's filters (which may be empty) and the extra filters, in that order.
  Errors()->Clear();
  XMLBLDR& b = Builder();
  b.NewClear();
  b.OpenAggregateOnly(target.request);
  WriteMaxReturned(b, args.MaxReturned);
  if (filters) filters(b);
  WriteExtraFilters(b, args);
  b.EndAggregate(target.request);
  Ref<XmlDocument> doc = b.NewSendRequest();
  // An absent path becomes the empty string, which means load into the members.
  return JudgeQuery(doc, args.sMDBPath.value_or(""), target.table);
}

int32_t ListCollection::Query(int32_t activeStatus, const QueryArgs& args, const QueryTarget& target) {
  // The members are cleared before the send, so a failed query leaves the collection empty.
  if (policy_->activeQueryEmptiesFirst) Clear();
  switch (policy_->activeQuery) {
    case ActiveQueryForm::Message:
      return SendBulkQuery([activeStatus](XMLBLDR& b) { WriteActiveStatus(b, activeStatus); }, args, target);
    case ActiveQueryForm::SingleRequest: {
      Errors()->Clear();
      XMLBLDR& b = Builder();
      b.Clear();
      // The status goes as its enum description, and an absent MaxReturned is sent as 0.
      Ref<XmlDocument> doc = b.QuerySingleExecute(target.request, EnumDescription(activeStatus, qoeActiveStatus),
                                                  "ActiveStatus", args.MaxReturned.value_or(0));
      return JudgeQuery(doc, args.sMDBPath.value_or(""), target.table);
    }
    case ActiveQueryForm::SingleWithMax: {
      Errors()->Clear();
      XMLBLDR& b = Builder();
      b.NewClear();
      b.OpenAggregate(target.request, "requestID", "1");
      WriteMaxReturned(b, args.MaxReturned);
      WriteActiveStatus(b, activeStatus);
      b.EndAggregate(target.request);
      Ref<XmlDocument> doc = b.NewSendRequest();
      return JudgeQuery(doc, args.sMDBPath.value_or(""), target.table);
    }
  }
  // This is reached only for a form outside the three cases; nothing is sent and the current count
  // is returned.
  return Count();
}

int32_t ListCollection::GetAll(std::optional<int32_t> MaxReturned, const std::string& sMDBPath) {
  // GetAll and GetActive differ only in the status code they pass to Query.
  return Query(3, QueryArgs{MaxReturned, std::nullopt, std::nullopt, sMDBPath});
}

int32_t ListCollection::GetActive(std::optional<int32_t> MaxReturned, const std::string& sMDBPath) {
  return Query(1, QueryArgs{MaxReturned, std::nullopt, std::nullopt, sMDBPath});
}

int32_t ListCollection::GetByNameRange(const std::string& FromName, const std::string& ToName, const QueryArgs& args,
                                       const QueryTarget& target) {
  // Capturing by reference is enough because SendBulkQuery calls the filter before returning.
  return SendBulkQuery([&](XMLBLDR& b) { WriteNameRange(b, FromName, ToName); }, args, target);
}

int32_t ListCollection::GetByNameMatch(const std::string& MatchString, int32_t MatchType, const QueryArgs& args,
                                       const QueryTarget& target) {
  return SendBulkQuery([&](XMLBLDR& b) { WriteNameMatch(b, MatchString, MatchType); }, args, target);
}

int32_t ListCollection::GetByDateSpan(Date FromDate, Date ToDate, const QueryArgs& args, const QueryTarget& target) {
  // The guard sets linking_ back to true on every exit, exceptions included, so later loads link
  // again; it restores true, not the earlier value.
  struct Linking {
    bool& on;
    ~Linking() { on = true; }
  } linking{linking_};
  linking_ = policy_->dateSpanLinksChildren;
  QueryArgs used = args;
  // Example: a BalanceFilter of -1 with this switch on is dropped, while an absent one counts as 0
  // and stays absent.
  if (policy_->dateSpanSkipsNegativeBalance && used.BalanceFilter.value_or(0) < 0) used.BalanceFilter.reset();
  return SendBulkQuery([&](XMLBLDR& b) { WriteDateSpan(b, "Modified", FromDate, ToDate); }, used, target);
}

// ---- single lookups ----

XMLBLDR& ListCollection::BeginLookup(Ref<XMLBLDR>& own) {
  // A lookup on another's behalf builds in a private builder so the shared builder and Errors stay
  // untouched; `own` must outlive every use of the returned reference.
  if (OnBehalf()) {
    own = std::make_shared<XMLBLDR>();
    return *own;
  }
  XMLBLDR& b = Builder();
  b.Clear();
  Errors()->Clear();
  return b;
}

Ref<qcListObject> ListCollection::JudgeLookup(XMLBLDR& b, const Ref<XmlDocument>& doc, const std::string& sMDBPath) {
  int32_t status = b.ErrNumber();
  if (status != 0) {
    // A lookup on another's behalf fails silently, leaving Errors as they were.
    if (!OnBehalf()) Errors()->Add(status, "", b.ErrMsg());
    return nullptr;
  }
  XmlNode response = FirstResponse(*doc);
  if (!sMDBPath.empty()) {
    // An export always uses the list's default table and answers no record, even when it succeeds.
    ExportQueryResponse(response, sMDBPath, DefaultTarget().table);
    return nullptr;
  }
  // Only the first element child of the response becomes a record; an empty response gives
  // nullptr.
  XmlNode element = FirstElementChild(response);
  if (!element) return nullptr;
  Ref<qcListObject> record = RecordFromElement(element, false);
  AddToCollection(record);
  return record;
}

Ref<qcListObject> ListCollection::LookupByFullName(const std::string& sFullName, const std::string& sMDBPath) {
  // An empty name returns at once, without clearing Errors or touching the builder.
  if (sFullName.empty()) return nullptr;
  Ref<XMLBLDR> own;
  // BeginLookup comes before the member search, so Errors are emptied even when the member is
  // already loaded.
  XMLBLDR& b = BeginLookup(own);
  if (Ref<qcListObject> member = MemberNamed(sFullName)) return member;
  // The package holds no record by a name XML cannot carry, and no request could ask for one.
  if (!IsXmlText(sFullName)) return nullptr;
  Ref<XmlDocument> doc = b.QuerySingleExecute(policy_->queryRq, sFullName, "FullName", 0);
  Ref<qcListObject> found = JudgeLookup(b, doc, sMDBPath);
  // FoundElsewhere is asked only when the lookup loads into the members and the package returned
  // nothing.
  if (!found && sMDBPath.empty()) {
    found = FoundElsewhere(sFullName);
    // Found after all: the package's answer to the name is no error of the lookup.
    if (found && !OnBehalf()) Errors()->Clear();
  }
  return found;
}

Ref<qcListObject> ListCollection::MemberNamed(const std::string& name) const {
  return ItemExists(Variant(name)) ? ItemObject(Variant(name)) : nullptr;
}

Ref<qcListObject> ListCollection::LookupByListID(const std::string& sListID, const std::string& sMDBPath) {
  if (sListID.empty()) return nullptr;
  Ref<XMLBLDR> own;
  XMLBLDR& b = BeginLookup(own);
  // The members are keyed by full name, not ListID, so finding one by ListID takes a linear scan.
  for (const auto& m : MemberList())
    if (static_cast<const qcListObject&>(*m).ListID() == sListID) return std::static_pointer_cast<qcListObject>(m);
  if (!IsXmlText(sListID)) return nullptr;
  Ref<XmlDocument> doc = b.QuerySingleExecute(policy_->queryRq, sListID, "ListID", 0);
  return JudgeLookup(b, doc, sMDBPath);
}

// ---- commit ----

// A clean record of a single-address kind does not report its address's change, so the
// collection looks at the address itself.
bool ListCollection::CleanMemberRequest(CollectionMember& o, XMLBLDR& bldr, int32_t iRequestId) {
  // Returning false writes no request for this clean member. A Dirty address writes a modify
  // block, while New or Clean writes nothing, and any other state raises an object error naming
  // the policy's word.
  if (!policy_->addressChangeModifies) return false;
  auto* record = dynamic_cast<ListRecord*>(&o);
  if (!record) return false;
  switch (detail::StoreOf(*record).AddressState()) {
    case qoObjectStateDirty:
      return WriteBlock(o, bldr, &XMLBLDR::InsertModRq, iRequestId, false);
    case qoObjectStateNew:
    case qoObjectStateClean:
      return false;
  }
  RaiseObjectError(std::string(policy_->word), kMsgUnknownChildObjectState);
}

// ---- delete, save, load ----

int32_t ListCollection::DeleteAs(const std::string& ListID, qoEnumListObjectType delType, bool bRemove) {
  // The lookup, which may query the package, supplies the member's full-name key before the delete
  // is sent.
  Ref<qcListObject> record = LookupByListID(ListID, "");
  std::string key;
  bool isMember = false;
  if (record) {
    key = record->FullName();
    isMember = ItemExists(Variant(key));
  }
  // The delete is sent even when the lookup found nothing, and the method answers 0 whatever
  // happens.
  SendDelete("ListDelRq", "ListDelType", "ListID", delType, ListID, kErrDeleteFailed);
  if (bRemove && record && policy_->deleteRemovesFound) {
    // With deleteRemovesFound the found record is removed by position, and a position of 0 (not a
    // member) skips the removal. Otherwise the full-name key is removed only if it named a member
    // before the delete.
    if (int32_t position = IndexOf(record.get())) MemberList().RemoveAt(position);
  } else if (bRemove && isMember) {
    MemberList().RemoveKey(key);
  }
  return 0;
}

bool ListCollection::OwnsElement(std::string_view element) const {
  Ref<ListRecord> own = NewObject();
  // A fresh record is made only to read its block word: a word W matches the element "WRet", and a
  // null record matches nothing.
  return own && XMLBLDR::BlockWord(*own) + "Ret" == element;
}

}  // namespace brindlet
