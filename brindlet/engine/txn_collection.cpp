/*
 * Runs a transaction collection's work against the package through the policy row it was built
 * with. Each query fills a TxnQueryForm from the caller's arguments and the policy, writes it with
 * WriteTxnQuery and sends it. It then either loads the answer's records as members or exports them
 * to a database path. Add is split into NewForAdd and AppendAdded, and commits go through
 * CollectionCore with an accepted answer taken by TakeAccepted. Every request shares one builder,
 * so each call clears it first, and the builder's ErrNumber after sending is how a refusal is
 * seen.
 */
#include "brindlet/engine/txn_collection.h"

#include "brindlet/core/company.h"
#include "brindlet/core/database_export.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/list_registry.h"
#include "brindlet/core/object_error.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/txn_kind.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/xml/xml_document.h"

namespace brindlet {

TxnCollection::TxnCollection(const TxnPolicy& policy) : CollectionCore(policy), policy_(&policy) {}
TxnCollection::~TxnCollection() = default;

Ref<TxnRecord> TxnCollection::ItemRecord(const Variant& vntIndexKey) const {
  return std::static_pointer_cast<TxnRecord>(MemberAt(vntIndexKey));
}

// Makes a bare record through the policy's make, then reads it from the element; only asNew calls
// MarkLoaded, and GetRecordByTxnID passes false.
Ref<CollectionMember> TxnCollection::MemberFromElement(const XmlNode& element, bool asNew) {
  Ref<TxnRecord> record = policy_->make();
  record->FromDom(element);
  if (asNew) record->MarkLoaded();
  return record;
}

// Makes a throwaway record only to ask the builder for its block word; an element belongs here
// when it is that word followed by Ret, so a block word of Invoice owns InvoiceRet.
bool TxnCollection::OwnsElement(std::string_view element) const {
  return XMLBLDR::BlockWord(*policy_->make()) + "Ret" == element;
}

// ---- add ----

Ref<TxnRecord> TxnCollection::NewForAdd() {
  Errors()->Clear();
  // The creation defaults read the company and may query the package.
  CheckMasterSession();
  Ref<TxnRecord> record = policy_->make();
  record->ApplyCreationDefaults();
  // This check comes after the record is made, so a call on an instance that is not the master is
  // refused only once its defaults have run.
  CheckMaster();
  return record;
}

void TxnCollection::AppendAdded(const Ref<TxnRecord>& record) { MemberList().Add(record); }

// ---- queries ----

TxnQueryForm TxnCollection::FormOf(const TxnQueryArgs& args) const {
  TxnQueryForm form;
  // A left-out MaxReturned becomes 0 and a left-out PaidStatus becomes all; line items are asked
  // for only when the kind's query has them and the caller did not turn them off, and linked
  // transactions only when the kind has them and IncludeLinkedTxns is set.
  form.maxReturned = args.MaxReturned.value_or(0);
  form.paidStatus = args.PaidStatus.value_or(qbPaidStatusAll);
  form.includeLineItems = policy_->lineItems && args.IncludeLineItems.value_or(true);
  form.includeLinkedTxns = policy_->linkedTxns && includeLinkedTxns_;
  return form;
}

int32_t TxnCollection::BulkQuery(const TxnQueryForm& form, const std::string& sMDBPath) {
  Errors()->Clear();
  XMLBLDR& b = Builder();
  b.NewClear();
  // The request element and whether PaidStatus is written both come from the policy, so one writer
  // serves every transaction kind.
  WriteTxnQuery(b, {policy_->queryRq, policy_->paidStatus}, form);
  Ref<XmlDocument> doc = b.NewSendRequest();
  XmlNode response = FirstResponse(*doc);
  if (!sMDBPath.empty()) {
    // A refused query answers no records, and exporting that would empty the table and
    // write a History row for an export that never was.
    if (b.ErrNumber() == 0) ExportQueryResponse(response, sMDBPath, policy_->word);
  } else {
    // Only the loading path raises on an unreadable answer; the export path passes whatever it
    // got.
    if (!response) Raise(kErrUnreadableResponse, kMsgUnreadableResponse);
    LoadFromResponse(response);
  }
  // A refusal answers no records, as "nothing matched" does; its status tells them apart.
  if (b.ErrNumber() != 0) Errors()->Add(b.ErrNumber(), "", b.ErrMsg());
  // On the export path the members are not touched here, so the count is of those held before the
  // call.
  return Count();
}

int32_t TxnCollection::GetByDateMacro(int32_t DateMacro, const TxnQueryArgs& args) {
  TxnQueryForm form = FormOf(args);
  // The macro carries the range, so both dates are left empty and the modified-date flag off.
  form.filter = [DateMacro](XMLBLDR& b) { WriteTxnDateFilter(b, false, Date(), Date(), DateMacro); };
  return BulkQuery(form, args.sMDBPath.value_or(""));
}

int32_t TxnCollection::GetByDateSpan(Date FromDate, Date ToDate, bool UseModifiedDate, const TxnQueryArgs& args) {
  TxnQueryForm form = FormOf(args);
  // The same writer as GetByDateMacro, with 0 where that call passes its macro.
  form.filter = [=](XMLBLDR& b) { WriteTxnDateFilter(b, UseModifiedDate, FromDate, ToDate, 0); };
  return BulkQuery(form, args.sMDBPath.value_or(""));
}

int32_t TxnCollection::NameListQuery(std::string_view method, std::string_view filter,
                                     const std::vector<std::string>& names, bool withChildren,
                                     const TxnQueryArgs& args) {
  Errors()->Clear();
  Builder().NewClear();
  // The members are emptied before the arguments are checked, so a refused call also leaves the
  // collection empty.
  Clear();
  if (names.empty()) {
    Errors()->Add(kErrEmptyArray, std::string(method), kMsgEmptyArray);
    return kErrEmptyArray;
  }
  // WithChildren with two names, such as {"A", "B"}, is refused, and the call returns the error
  // number rather than a count.
  if (withChildren && names.size() > 1) {
    Errors()->Add(kErrWithChildrenOneName, std::string(policy_->word), kMsgWithChildrenOneName);
    return kErrWithChildrenOneName;
  }
  TxnQueryForm form = FormOf(args);
  // Captured by reference, which holds because BulkQuery runs the filter before this call returns;
  // the children flag is sent only when the filter has FullNameWithChildren.
  form.filter = [&](XMLBLDR& b) { b.InsertNameFilter(filter, names, withChildren && ChildrenFilter(filter)); };
  return BulkQuery(form, args.sMDBPath.value_or(""));
}

bool TxnCollection::ChildrenFilter(std::string_view filter) const {
  // Any filter but the kind's entity filter counts as having it, so GetByAccount's AccountFilter
  // always does; the entity filter has it only when the policy says so.
  return filter != policy_->entityFilter || policy_->entityWithChildren;
}

int32_t TxnCollection::GetByEntity(const std::vector<std::string>& EntityList, bool WithChildren,
                                   const TxnQueryArgs& args) {
  return NameListQuery("GetByEntity", policy_->entityFilter, EntityList, WithChildren, args);
}

int32_t TxnCollection::GetByAccount(const std::vector<std::string>& AccountList, bool WithChildren,
                                    const TxnQueryArgs& args) {
  return NameListQuery("GetByAccount", "AccountFilter", AccountList, WithChildren, args);
}

int32_t TxnCollection::GetByRefNumber(const std::string& FromRefNumber, const std::string& ToRefNumber,
                                      const TxnQueryArgs& args) {
  TxnQueryForm form = FormOf(args);
  form.filter = [&](XMLBLDR& b) { WriteRefNumberRange(b, FromRefNumber, ToRefNumber); };
  return BulkQuery(form, args.sMDBPath.value_or(""));
}

int32_t TxnCollection::GetByRefNumberMatch(const std::string& MatchString, int32_t MatchType,
                                           const TxnQueryArgs& args) {
  TxnQueryForm form = FormOf(args);
  form.filter = [&](XMLBLDR& b) { WriteRefNumberMatch(b, MatchString, MatchType); };
  return BulkQuery(form, args.sMDBPath.value_or(""));
}

int32_t TxnCollection::GetAll(const TxnQueryArgs& args) {
  TxnQueryForm form = FormOf(args);
  form.fullTable = policy_->fullTableGetAll;
  return BulkQuery(form, args.sMDBPath.value_or(""));
}

int32_t TxnCollection::SingleNameQuery(std::string_view filter, const std::string& name, bool withChildren,
                                       bool includeLineItems, const std::string& sMDBPath) {
  // Only IncludeLineItems is set, so MaxReturned and PaidStatus take their defaults of 0 and all.
  TxnQueryForm form = FormOf({includeLineItems});
  form.filter = [&](XMLBLDR& b) { b.InsertNameFilter(filter, {name}, withChildren && ChildrenFilter(filter)); };
  return BulkQuery(form, sMDBPath);
}

int32_t TxnCollection::GetBySingleEntity(const std::string& Entity, bool WithChildren, bool IncludeLineItems,
                                         const std::string& sMDBPath) {
  return SingleNameQuery(policy_->entityFilter, Entity, WithChildren, IncludeLineItems, sMDBPath);
}

int32_t TxnCollection::GetBySingleAccount(const std::string& Account, bool WithChildren, bool IncludeLineItems,
                                          const std::string& sMDBPath) {
  return SingleNameQuery("AccountFilter", Account, WithChildren, IncludeLineItems, sMDBPath);
}

Ref<TxnRecord> TxnCollection::GetRecordByTxnID(const std::string& TxnID, bool IncludeLineItems,
                                               const std::string& sMDBPath) {
  Errors()->Clear();
  // Held members are searched only when not exporting; with a database path the package is always
  // queried.
  if (sMDBPath.empty()) {
    for (const auto& m : MemberList()) {
      auto record = std::static_pointer_cast<TxnRecord>(m);
      if (record->TxnID() == TxnID) return record;
    }
  }
  XMLBLDR& b = Builder();
  b.NewClear();
  TxnQueryForm form = FormOf({IncludeLineItems});
  form.txnID = TxnID;
  WriteTxnQuery(b, {policy_->queryRq, policy_->paidStatus}, form);
  Ref<XmlDocument> doc = b.NewSendRequest();
  // Unlike BulkQuery, a refusal here ends the call before the answer is read or exported.
  if (b.ErrNumber() != 0) {
    Errors()->Add(b.ErrNumber(), "", b.ErrMsg());
    return nullptr;
  }
  XmlNode response = FirstResponse(*doc);
  if (!sMDBPath.empty()) {
    ExportQueryResponse(response, sMDBPath, policy_->word);
    return nullptr;
  }
  XmlNode element = FirstElementChild(response);
  if (!element) return nullptr;
  auto record = std::static_pointer_cast<TxnRecord>(MemberFromElement(element, false));
  // Keyed only by a key of its own (a payment's TxnID): a numbered kind's "0" is no key.
  if (record->HasCollectionKey())
    AddToCollection(record);
  else
    AppendAdded(record);
  return record;
}

void TxnCollection::RefreshTxn(TxnRecord& record) {
  // A line getter's re-read is the library's own doing, not a query the caller asked of the
  // master: the master's Errors still describe what the caller last asked of it (a commit's
  // refusals stay until the caller has read them).
  XMLBLDR& b = Builder();
  b.NewClear();
  TxnQueryForm form;
  form.txnID = record.TxnID();
  WriteTxnQuery(b, {policy_->queryRq, policy_->paidStatus}, form);
  Ref<XmlDocument> doc = b.NewSendRequest();
  XmlNode element = FirstElementChild(FirstResponse(*doc));
  // Raised before FromDom, so a record the package no longer holds keeps every value it had.
  if (!element) Raise(kErrTxnNotFound, kMsgTxnNotFound + record.TxnID());
  record.FromDom(element);
}

void RefreshFromMaster(TxnRecord& record) {
  // The connected company may be another file's, holding another transaction of that TxnID.
  record.Session().Check(record.Kind().className);
  Ref<Company> company = TS().gCompany;
  if (!company) RaiseNoCompanyObject();
  // The master is looked up by the kind's masterName among the company's collections; a collection
  // that is not a TxnCollection counts as not set.
  auto master = std::dynamic_pointer_cast<TxnCollection>(company->Collection(record.Kind().masterName));
  if (!master) RaiseRuntimeErrorFor(rtObjectNotSet, Subject("collection", record.Kind().masterName));
  master->RefreshTxn(record);
}

// ---- commit ----

int32_t TxnCollection::Commit(Ref<TxnRecord> Member) {
  // Otherwise Errors is left as it is for CommitMember to handle.
  if (policy_->commitEmptiesErrorsFirst) Errors()->Clear();
  return CommitMember(std::move(Member));
}

bool TxnCollection::Validate() {
  Errors()->Clear();
  bool all = true;
  int32_t position = 0;
  // Walks a snapshot so that a member's Validate cannot disturb the walk; positions count from 1,
  // so the third member failing records "3".
  for (const auto& m : MemberList().Snapshot()) {
    ++position;
    if (m->Validate()) continue;
    all = false;
    // With FailedMemberEntry::Nothing neither branch runs and only the member's own Errors tell.
    if (policy_->validateEntry == FailedMemberEntry::Position)
      Errors()->AddForMember(std::to_string(position), kErrValidateFailed, kMsgValidateFailed);
    else if (policy_->validateEntry == FailedMemberEntry::Key)
      Errors()->AddForMember(m->CollectionKey(), kErrValidateFailed, kMsgValidateFailed);
  }
  return all;
}

CommitReplyRules TxnCollection::ReplyRules() {
  CommitReplyRules rules = CollectionCore::ReplyRules();
  // Only the accepted case is replaced; every other reply rule stays as CollectionCore gives it.
  rules.accepted = [this](CommitRequest& request, const XmlNode& response, qcErrors& errors) {
    TakeAccepted(request, response, errors);
  };
  return rules;
}

// An accepted add: the record holds the lines of the answer once. An answer that cannot be read
// still carries the package's identity of the new transaction: the record takes it and goes
// Clean, so that no later commit adds the transaction a second time.
void TxnCollection::TakeAccepted(CommitRequest& request, const XmlNode& response, qcErrors& errors) {
  auto& record = static_cast<TxnRecord&>(*request.member);
  XmlNode element = FirstElementChild(response);
  // An answer with no record gives two errors: a commit failure in the collection's errors under
  // the member's key, and the reason in the member's own Errors.
  if (!element) {
    errors.AddForMember(record.CollectionKey(), kErrCommitFailed, kMsgCommitFailed);
    record.Errors()->Add(kErrNoRecordReturned, "", kMsgNoRecordReturned);
    return;
  }
  // The held lines are emptied first so that the answer's lines replace them rather than adding to
  // them.
  record.ClearLines();
  try {
    record.FromDom(element);
  } catch (const AutomationError& e) {
    // On a read failure only the identity is taken, and the error lands in the commit's errors
    // under the member's key.
    record.TakeIdentity(element);
    errors.AddForMember(record.CollectionKey(), kErrObject, e.Description());
  }
}

// ---- delete, void ----

int32_t TxnCollection::DeleteOrVoid(const std::string& TxnID, bool bRemove, bool isVoid) {
  bool held = false;
  // Scans every member without stopping; the scan only records whether any holds the TxnID.
  for (const auto& m : MemberList())
    if (static_cast<const TxnRecord&>(*m).TxnID() == TxnID) held = true;
  if (isVoid)
    SendDelete("TxnVoidRq", "TxnVoidType", "TxnID", policy_->objectType, TxnID, kErrVoidFailed);
  else
    SendDelete("TxnDelRq", "TxnDelType", "TxnID", policy_->objectType, TxnID, kErrDeleteFailed);
  // The return is always 0, and a member is dropped only when bRemove is set and a member held the
  // TxnID before the request.
  if (!bRemove || !held) return 0;
  int32_t position = 0;
  for (const auto& m : MemberList()) {
    ++position;
    // Positions count from 1 as they are given to RemoveAt, and only the first member with the
    // TxnID is removed.
    if (static_cast<const TxnRecord&>(*m).TxnID() == TxnID) {
      MemberList().RemoveAt(position);
      break;
    }
  }
  return 0;
}

int32_t TxnCollection::Delete(const std::string& TxnID, bool bRemove) { return DeleteOrVoid(TxnID, bRemove, false); }

int32_t TxnCollection::Void(const std::string& TxnID, bool bRemove) {
  // Checked before anything is sent; a kind the package does not void raises with the kind's word.
  if (!policy_->voids) RaiseRuntimeError(rtNotSupported, std::string(policy_->word));
  return DeleteOrVoid(TxnID, bRemove, true);
}

}  // namespace brindlet
