#include "brindlet/engine/list_collection.h"

#include <algorithm>

#include "brindlet/core/address.h"
#include "brindlet/core/database_export.h"
#include "brindlet/core/enum_lookup.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/list_ref_routines.h"
#include "brindlet/core/object_error.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/query_writers.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/enumerator.h"
#include "brindlet/platform/xml/xml_document.h"

namespace brindlet {
namespace {

// The first element child of a node, or the null node.
XmlNode FirstElement(const XmlNode& node) {
  for (const XmlNode& child : node.ChildNodes())
    if (child.NodeType() == XmlNodeType::Element) return child;
  return XmlNode();
}

// Counts an operation in progress, so that lookups made on its behalf (validation
// finding a parent) leave the collection's Errors alone.
class Busy {
 public:
  explicit Busy(int& counter) : counter_(counter) { ++counter_; }
  ~Busy() { --counter_; }

 private:
  int& counter_;
};

}  // namespace

XmlNode FirstResponse(const XmlDocument& doc) {
  XmlNode qbxml = doc.DocumentElement();
  if (!qbxml) return XmlNode();
  XmlNode msgs = FirstElement(qbxml);
  if (!msgs) return XmlNode();
  return FirstElement(msgs);
}

std::vector<XmlNode> Responses(const XmlDocument& doc) {
  std::vector<XmlNode> out;
  XmlNode qbxml = doc.DocumentElement();
  if (!qbxml) return out;
  XmlNode msgs = FirstElement(qbxml);
  if (!msgs) return out;
  for (const XmlNode& r : msgs.ChildNodes())
    if (r.NodeType() == XmlNodeType::Element) out.push_back(r);
  return out;
}

void FillAddressLines(Address& address, const std::array<std::optional<std::string>, 7>& lines) {
  if (lines[0]) address.Line1(*lines[0]);
  if (lines[1]) address.Line2(*lines[1]);
  if (lines[2]) address.Line3(*lines[2]);
  if (lines[3]) address.City(*lines[3]);
  if (lines[4]) address.State(*lines[4]);
  if (lines[5]) address.PostalCode(*lines[5]);
  if (lines[6]) address.Country(*lines[6]);
}

ListCollection::ListCollection(const ListPolicy& policy) : policy_(&policy), errors_(std::make_shared<qcErrors>()) {}
ListCollection::~ListCollection() = default;

XMLBLDR& ListCollection::Builder() const {
  if (!builder_) builder_ = std::make_shared<XMLBLDR>();
  return *builder_;
}

void ListCollection::Raise(int32_t number, const std::string& description) const {
  throw AutomationError(number, std::string(policy_->word), description);
}

void ListCollection::CheckMaster() const {
  if (!isMaster_) Raise(kErrNotMaster, kMsgNotMaster);
}

// ---- members ----

Ref<AutomationObject> ListCollection::NewEnum() const { return Enumerator::Of(members_.Snapshot()); }

Ref<qcListObject> ListCollection::ItemObject(const Variant& vntIndexKey) const {
  return members_.Item(vntIndexKey);
}

bool ListCollection::ItemExists(const Variant& vntIndexKey) const {
  try {
    return members_.Exists(vntIndexKey);
  } catch (const AutomationError&) {
    return false;
  }
}

void ListCollection::Remove(const Variant& vntIndexKey) { members_.Remove(vntIndexKey); }

int32_t ListCollection::IndexOf(const qcListObject* record) const {
  int32_t pos = 0;
  for (const auto& m : const_cast<KeyedCollection<Ref<qcListObject>>&>(members_)) {
    ++pos;
    if (m.get() == record) return pos;
  }
  return 0;
}

void ListCollection::KeyInto(KeyedCollection<Ref<qcListObject>>& into, Ref<qcListObject> record) const {
  std::string key = record->CollectionKey();
  if (key.empty() && policy_->emptyKeyUnkeyed)
    into.Add(std::move(record));
  else
    into.Add(std::move(record), std::move(key));
}

int32_t ListCollection::AddToCollection(Ref<qcListObject> record) {
  if (policy_->addEmptiesErrors && !(policy_->busyKeepsErrors && busy_ > 0)) errors_->Clear();
  KeyInto(members_, std::move(record));
  return Count();
}

void ListCollection::ReplaceMembers(KeyedCollection<Ref<qcListObject>> loaded, bool link) {
  if (policy_->addEmptiesErrors && !loaded.Empty()) errors_->Clear();
  members_ = std::move(loaded);
  if (link) LinkAllChildren(*this);
}

int32_t ListCollection::AddExisting(Ref<qcListObject> oNew) {
  if (isMaster_) Raise(kErrMasterNotPermitted, kMsgMasterNotPermitted);
  return AddToCollection(std::move(oNew));
}

void ListCollection::FinishAdd(const Ref<ListRecord>& record) {
  AddToCollection(record);
  record->SetObjectStateInternal(qoObjectStateNew);
  record->SetAddressStates(qoObjectStateNew);
  if (policy_->linkChildren) LinkToParent(*this, *record);
}

Ref<qcListObject> ListCollection::RecordFromElement(const XmlNode& element, bool asNew) {
  Ref<ListRecord> record = NewObject();
  record->FromDom(element);
  if (asNew) {
    record->SetObjectStateInternal(qoObjectStateNew);
    record->SetAddressStates(qoObjectStateNew);
  }
  return record;
}

// The records are gathered apart and replace the members only once all of them were read, so
// an answer that fails half way leaves the members as they were.
void ListCollection::LoadFromResponse(const XmlNode& response) {
  KeyedCollection<Ref<qcListObject>> loaded;
  loaded.Reserve(static_cast<size_t>(response.ChildNodes().Length()));
  int32_t position = 0;
  for (const XmlNode& child : response.ChildNodes()) {
    if (child.NodeType() != XmlNodeType::Element) continue;
    Ref<qcListObject> record = RecordFromElement(child, false);
    OnLoadedRecord(*record, ++position);
    KeyInto(loaded, std::move(record));
  }
  ReplaceMembers(std::move(loaded), policy_->linkChildren && linking_);
}

// ---- queries ----

void ListCollection::WriteExtraFilters(XMLBLDR& bldr, const QueryArgs& args) const {
  if (policy_->balanceFilter) WriteBalanceFilter(bldr, args.BalanceFilter, args.Balance);
}

bool ListCollection::AcceptStatus(int32_t, const XmlNode&) { return false; }
void ListCollection::AcceptedStatusUsed(int32_t) {}

int32_t ListCollection::JudgeQuery(const Ref<XmlDocument>& doc, const std::string& sMDBPath, std::string_view table) {
  XMLBLDR& b = Builder();
  int32_t status = b.ErrNumber();
  XmlNode response = FirstResponse(*doc);
  if (status != 0 && !AcceptStatus(status, response)) {
    errors_->Add(status, "", b.ErrMsg());
    return Count();
  }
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
  errors_->Clear();
  XMLBLDR& b = Builder();
  b.NewClear();
  b.OpenAggregateOnly(target.request);
  WriteMaxReturned(b, args.MaxReturned);
  if (filters) filters(b);
  WriteExtraFilters(b, args);
  b.EndAggregate(target.request);
  Ref<XmlDocument> doc = b.NewSendRequest();
  return JudgeQuery(doc, args.sMDBPath.value_or(""), target.table);
}

int32_t ListCollection::Query(int32_t activeStatus, const QueryArgs& args, const QueryTarget& target) {
  if (policy_->activeQueryEmptiesFirst) members_.Clear();
  switch (policy_->activeQuery) {
    case ActiveQueryForm::Message:
      return SendBulkQuery([activeStatus](XMLBLDR& b) { WriteActiveStatus(b, activeStatus); }, args, target);
    case ActiveQueryForm::SingleRequest: {
      errors_->Clear();
      XMLBLDR& b = Builder();
      b.Clear();
      Ref<XmlDocument> doc = b.QuerySingleExecute(target.request, EnumDescription(activeStatus, qoeActiveStatus),
                                                  "ActiveStatus", args.MaxReturned.value_or(0));
      return JudgeQuery(doc, args.sMDBPath.value_or(""), target.table);
    }
    case ActiveQueryForm::SingleWithMax: {
      errors_->Clear();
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
  return Count();
}

int32_t ListCollection::GetAll(std::optional<int32_t> MaxReturned, const std::string& sMDBPath) {
  return Query(3, QueryArgs{MaxReturned, std::nullopt, std::nullopt, sMDBPath});
}

int32_t ListCollection::GetActive(std::optional<int32_t> MaxReturned, const std::string& sMDBPath) {
  return Query(1, QueryArgs{MaxReturned, std::nullopt, std::nullopt, sMDBPath});
}

int32_t ListCollection::GetByNameRange(const std::string& FromName, const std::string& ToName, const QueryArgs& args,
                                       const QueryTarget& target) {
  return SendBulkQuery([&](XMLBLDR& b) { WriteNameRange(b, FromName, ToName); }, args, target);
}

int32_t ListCollection::GetByNameMatch(const std::string& MatchString, int32_t MatchType, const QueryArgs& args,
                                       const QueryTarget& target) {
  return SendBulkQuery([&](XMLBLDR& b) { WriteNameMatch(b, MatchString, MatchType); }, args, target);
}

int32_t ListCollection::GetByDateSpan(Date FromDate, Date ToDate, const QueryArgs& args, const QueryTarget& target) {
  struct Linking {
    bool& on;
    ~Linking() { on = true; }
  } linking{linking_};
  linking_ = policy_->dateSpanLinksChildren;
  QueryArgs used = args;
  if (policy_->dateSpanSkipsNegativeBalance && used.BalanceFilter.value_or(0) < 0) used.BalanceFilter.reset();
  return SendBulkQuery([&](XMLBLDR& b) { WriteDateSpan(b, "Modified", FromDate, ToDate); }, used, target);
}

// ---- single lookups ----

Ref<qcListObject> ListCollection::JudgeLookup(const Ref<XmlDocument>& doc, const std::string& sMDBPath) {
  XMLBLDR& b = Builder();
  int32_t status = b.ErrNumber();
  if (status != 0) {
    if (busy_ == 0) errors_->Add(status, "", b.ErrMsg());
    return nullptr;
  }
  XmlNode response = FirstResponse(*doc);
  if (!sMDBPath.empty()) {
    ExportQueryResponse(response, sMDBPath, DefaultTarget().table);
    return nullptr;
  }
  XmlNode element = FirstElement(response);
  if (!element) return nullptr;
  Ref<qcListObject> record = RecordFromElement(element, false);
  AddToCollection(record);
  return record;
}

Ref<qcListObject> ListCollection::LookupByFullName(const std::string& sFullName, const std::string& sMDBPath) {
  if (sFullName.empty()) return nullptr;
  Builder().Clear();
  if (busy_ == 0) errors_->Clear();
  if (ItemExists(Variant(sFullName))) return Item(Variant(sFullName));
  // The package holds no record by a name XML cannot carry, and no request could ask for one.
  if (FindNonXmlChar(sFullName) != std::string_view::npos) return nullptr;
  Ref<XmlDocument> doc = Builder().QuerySingleExecute(policy_->queryRq, sFullName, "FullName", 0);
  return JudgeLookup(doc, sMDBPath);
}

Ref<qcListObject> ListCollection::LookupByListID(const std::string& sListID, const std::string& sMDBPath) {
  if (sListID.empty()) return nullptr;
  Builder().Clear();
  if (busy_ == 0) errors_->Clear();
  for (const auto& m : members_)
    if (m->ListID() == sListID) return m;
  if (FindNonXmlChar(sListID) != std::string_view::npos) return nullptr;
  Ref<XmlDocument> doc = Builder().QuerySingleExecute(policy_->queryRq, sListID, "ListID", 0);
  return JudgeLookup(doc, sMDBPath);
}

// ---- commit ----

bool ListCollection::AddRequest(const Ref<qcListObject>& o, XMLBLDR& bldr, bool bAsQueryRs, int32_t iRequestId) {
  if (policy_->addRequestEmptiesErrors) errors_->Clear();
  if (bAsQueryRs) {
    bldr.InsertQueryRs(*o, iRequestId);
    return policy_->imageCountsAsRequest;
  }
  switch (o->ObjectState()) {
    case qoObjectStateNew:
      if (policy_->newRefused) RaiseObjectError(std::string(policy_->word), std::string(policy_->newRefusal));
      bldr.InsertAddRq(*o, iRequestId);
      return true;
    case qoObjectStateDirty:
      if (policy_->dirtyRefused) RaiseObjectError(std::string(policy_->word), std::string(policy_->dirtyRefusal));
      bldr.InsertModRq(*o, iRequestId);
      return true;
    case qoObjectStateClean:
      return policy_->addressChangeModifies && AddressChangeRequest(*o, bldr, iRequestId);
  }
  RaiseObjectError(std::string(policy_->word), kMsgUnknownObjectState);
}

// A clean record of a single-address kind does not report its address's change, so the
// collection looks at the address itself.
bool ListCollection::AddressChangeRequest(qcListObject& o, XMLBLDR& bldr, int32_t iRequestId) {
  auto* record = dynamic_cast<ListRecord*>(&o);
  if (!record) return false;
  switch (record->AddressState()) {
    case qoObjectStateDirty:
      bldr.InsertModRq(o, iRequestId);
      return true;
    case qoObjectStateNew:
    case qoObjectStateClean:
      return false;
  }
  RaiseObjectError(std::string(policy_->word), kMsgUnknownChildObjectState);
}

bool ListCollection::WriteCommitRequest(const Ref<qcListObject>& member, XMLBLDR& bldr, int32_t position) {
  const bool add = member->ObjectState() == qoObjectStateNew;
  if (!AddRequest(member, bldr, false, position)) return false;
  ledger_.Note(member, position, add);
  return true;
}

int32_t ListCollection::WriteRequests(XMLBLDR& bldr, bool asImage) {
  Busy busy(busy_);
  errors_->Clear();
  ledger_.Clear();
  int32_t written = 0;
  int32_t position = 0;
  for (const auto& m : members_.Snapshot()) {
    ++position;
    if (!m->Validate()) {
      errors_->Add(kErrValidateFailed, m->CollectionKey(), kMsgValidateFailed);
    } else if (asImage) {
      if (AddRequest(m, bldr, true, position)) ++written;
    } else if (WriteCommitRequest(m, bldr, position)) {
      ++written;
    }
  }
  return written;
}

CommitReplyRules ListCollection::ReplyRules() {
  CommitReplyRules rules;
  rules.refusal = policy_->refusal;
  rules.parse = [this](const XmlNode& element) { return RecordFromElement(element, false); };
  rules.refusalKeepsEntries = policy_->refusalKeepsEntries;
  rules.nameInUseText = policy_->nameInUseText;
  return rules;
}

size_t ListCollection::TakeCommitResponses(const std::vector<XmlNode>& responses, std::vector<bool>& taken) {
  size_t before = static_cast<size_t>(std::count(taken.begin(), taken.end(), true));
  ReadCommitReply(responses, ledger_, *errors_, ReplyRules(), false, &taken);
  ledger_.Clear();
  return static_cast<size_t>(std::count(taken.begin(), taken.end(), true)) - before;
}

int32_t ListCollection::CommitMember(Ref<qcListObject> member) {
  CheckMaster();
  Busy busy(busy_);
  errors_->Clear();
  ledger_.Clear();
  Ref<XMLBLDR> bldr = policy_->freshCommitBuilder ? std::make_shared<XMLBLDR>() : nullptr;
  XMLBLDR& b = bldr ? *bldr : Builder();
  b.NewClear();
  bool send = false;
  if (!member) {
    send = WriteRequests(b, false) > 0;
  } else if (!member->Validate()) {
    errors_->Add(kErrValidateFailed, member->CollectionKey(), kMsgValidateFailed);
  } else {
    if (policy_->objectType != 0 && member->ObjectType() != policy_->objectType) RaiseRuntimeError(rtTypeMismatch);
    int32_t position = IndexOf(member.get());
    if (position == 0)
      errors_->Add(kErrNotMember, std::string(policy_->notMemberField.empty() ? policy_->word : policy_->notMemberField),
                   kMsgNotMember);
    else
      send = WriteCommitRequest(member, b, position);
  }
  bool unreadable = false;
  if (send) {
    Ref<XmlDocument> doc = b.NewSendRequest();
    std::vector<XmlNode> responses = Responses(*doc);
    // An answer that cannot be read at all is recorded too, so that record mode never reports
    // success for it; each request then also stands without a response.
    unreadable = responses.empty();
    if (unreadable) errors_->Add(kErrUnreadableResponse, "", kMsgUnreadableResponse);
    ReadCommitReply(responses, ledger_, *errors_, ReplyRules(), true);
    ledger_.Clear();
  }
  if (TS().gErrorMode) {
    if (unreadable) Raise(kErrUnreadableResponse, kMsgUnreadableResponse);
    if (errors_->Count() > 0) Raise(kErrCommitErrors, kMsgCommitErrors);
    if (send && b.ErrNumber() != 0) Raise(b.ErrNumber(), b.ErrMsg());
  }
  return errors_->Count();
}

bool ListCollection::Validate() {
  Busy busy(busy_);
  errors_->Clear();
  bool all = true;
  for (const auto& m : members_.Snapshot()) {
    if (!m->Validate()) {
      all = false;
      errors_->Add(kErrValidateFailed, m->CollectionKey(), kMsgValidateFailed);
    }
  }
  return all;
}

// ---- delete, save, load ----

int32_t ListCollection::DeleteAs(const std::string& ListID, qoEnumListObjectType delType, bool bRemove) {
  Ref<qcListObject> record = LookupByListID(ListID, "");
  std::string key;
  bool isMember = false;
  if (record) {
    key = record->FullName();
    isMember = ItemExists(Variant(key));
  }
  std::string typeText = EnumDescription(delType, qoeObjectType);
  XMLBLDR b;
  b.NewClear();
  b.OpenAggregate("ListDelRq", "requestID", "1");
  b.CreateElement("ListDelType", typeText);
  b.CreateElement("ListID", ListID);
  b.EndAggregate("ListDelRq");
  b.NewSendRequest();
  if (b.ErrNumber() != 0) Raise(kErrDeleteFailed, b.ErrMsg());
  if (bRemove && record && policy_->deleteRemovesFound) {
    if (int32_t position = IndexOf(record.get())) members_.RemoveAt(position);
  } else if (bRemove && isMember) {
    members_.RemoveKey(key);
  }
  return 0;
}

int32_t ListCollection::SaveToXml(const std::string& FilePath) {
  XMLBLDR& b = Builder();
  b.IOClear();
  int32_t position = 0;
  for (const auto& m : members_.Snapshot()) {
    ++position;
    if (saveEnd_ > 0 && position > saveEnd_) break;  // also a window that ends before it starts
    if (position < saveStart_) continue;
    AddRequest(m, b, true, position);
    if (saveEnd_ > 0 && position >= saveEnd_) break;
  }
  return b.SaveToFile(FilePath);
}

void ListCollection::RaiseUnreadableFile(const std::string& reason) const {
  Raise(kErrSavedFileUnreadable, std::string(kMsgSavedFileUnreadable) + ": " + reason);
}

// A record of a saved block, refused unless it is of this list's kinds: a file saved from
// another list would otherwise join the members and be added to the company as this list's.
Ref<qcListObject> ListCollection::SavedRecord(const XmlNode& element) {
  auto refuseOtherList = [&] { Raise(kErrSavedFileOtherList, kMsgSavedFileOtherList + std::string(element.BaseName())); };
  Ref<qcListObject> record;
  try {
    record = RecordFromElement(element, true);
  } catch (const AutomationError& e) {
    // Another list's record mostly fails on its first field of its own: say which it is.
    bool ownKind = true;
    try {
      // A list of several kinds makes its records by element name and has no one kind to name.
      if (Ref<ListRecord> own = NewObject()) ownKind = XMLBLDR::BlockWord(*own) + "Ret" == element.BaseName();
    } catch (const AutomationError&) {
    }
    if (!ownKind) refuseOtherList();
    RaiseUnreadableFile(e.Description());
  }
  if (XMLBLDR::BlockWord(*record) + "Ret" != element.BaseName()) refuseOtherList();
  return record;
}

void ListCollection::LoadFromSaved(const XmlNode& messages) {
  KeyedCollection<Ref<qcListObject>> loaded;
  int32_t position = 0;
  for (const XmlNode& block : messages.ChildNodes()) {
    if (block.NodeType() != XmlNodeType::Element) continue;
    XmlNode element = FirstElement(block);
    if (!element) RaiseUnreadableFile("a block holds no record");
    Ref<qcListObject> record = SavedRecord(element);
    OnLoadedRecord(*record, ++position);
    try {
      KeyInto(loaded, std::move(record));
    } catch (const AutomationError& e) {
      RaiseUnreadableFile(e.Description());
    }
  }
  ReplaceMembers(std::move(loaded), policy_->linkChildren && policy_->linkSavedChildren);
}

// A missing file loads nothing and says nothing; a file that is there but cannot be taken in
// whole is refused, and the members stay as they were.
void ListCollection::LoadFromXml(const std::string& FilePath) {
  Ref<XmlDocument> doc = Builder().ReadXml(FilePath);
  if (!doc->ParseError().empty()) RaiseUnreadableFile(doc->ParseError());
  XmlNode root = doc->DocumentElement();
  if (!root) return;  // no file
  XmlNode messages = FirstElement(root);
  if (root.BaseName() != "Brindlet" || !messages) RaiseUnreadableFile("it is not a saved collection file");
  LoadFromSaved(messages);
}

}  // namespace brindlet
