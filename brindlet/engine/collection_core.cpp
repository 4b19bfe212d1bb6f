#include "brindlet/engine/collection_core.h"

#include <algorithm>

#include "brindlet/core/detail/list_access.h"
#include "brindlet/core/enum_lookup.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/list_lookup_memo.h"
#include "brindlet/core/object_error.h"
#include "brindlet/core/own_lookup.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/shared_block.h"
#include "brindlet/engine/value_read_error.h"
#include "brindlet/engine/value_write_error.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/enumerator.h"
#include "brindlet/platform/xml/xml_document.h"

namespace brindlet {

XmlNode FirstElementChild(const XmlNode& node) {
  for (const XmlNode& child : node.ChildNodes())
    if (child.NodeType() == XmlNodeType::Element) return child;
  return XmlNode();
}

XmlNode FirstResponse(const XmlDocument& doc) {
  XmlNode qbxml = doc.DocumentElement();
  if (!qbxml) return XmlNode();
  XmlNode msgs = FirstElementChild(qbxml);
  if (!msgs) return XmlNode();
  return FirstElementChild(msgs);
}

std::vector<XmlNode> Responses(const XmlDocument& doc) {
  std::vector<XmlNode> out;
  XmlNode qbxml = doc.DocumentElement();
  if (!qbxml) return out;
  XmlNode msgs = FirstElementChild(qbxml);
  if (!msgs) return out;
  for (const XmlNode& r : msgs.ChildNodes())
    if (r.NodeType() == XmlNodeType::Element) out.push_back(r);
  return out;
}

namespace {

// Whether a text inside `element` is one no request or saved file can carry (IsXmlText); `path` is
// then the path of the element holding the first one, from `element`'s children ("Name",
// "BillAddress/Addr1"), as a reader names elements, and empty for `element` itself, and `error`
// says what is wrong with it. A load walks every record so: the path is built only for the text
// found.
bool FindNonXmlText(const XmlNode& element, std::string& path, AutomationError& error) {
  std::string scratch;
  for (const XmlNode& child : element.ChildNodes()) {
    switch (child.NodeType()) {
      case XmlNodeType::Element:
        if (FindNonXmlText(child, path, error)) {
          path = path.empty() ? std::string(child.BaseName()) : std::string(child.BaseName()) + "/" + path;
          return true;
        }
        break;
      case XmlNodeType::Text:
      case XmlNodeType::CData:
        if (const std::string_view text = child.TextView(scratch); !IsXmlText(text)) {
          error = NotXmlTextError(text, "", "");
          path.clear();
          return true;
        }
        break;
      default:
        break;
    }
  }
  return false;
}

}  // namespace

CollectionCore::CollectionCore(const CorePolicy& policy) : core_(&policy), errors_(std::make_shared<qcErrors>()) {}
CollectionCore::~CollectionCore() { ReleaseMembers(); }

void CollectionCore::ReleaseMembers() {
  detail::VisitReadingAhead(members_, [](Ref<CollectionMember>& member) { member.reset(); });
  members_.Clear();
}

XMLBLDR& CollectionCore::Builder() const {
  if (!builder_) builder_ = std::make_shared<XMLBLDR>();
  return *builder_;
}

void CollectionCore::Raise(int32_t number, const std::string& description) const {
  throw AutomationError(number, std::string(core_->word), description);
}

void CollectionCore::CheckMaster() const {
  if (!isMaster_) Raise(kErrNotMaster, kMsgNotMaster);
  CheckMasterSession();
}

void CollectionCore::CheckMasterSession() const {
  if (isMaster_) masterSession_.Check(core_->word);
}

// ---- members ----

Ref<AutomationObject> CollectionCore::NewEnum() const { return Enumerator::Of(members_.Snapshot()); }

bool CollectionCore::ItemExists(const Variant& vntIndexKey) const {
  try {
    return members_.Exists(vntIndexKey);
  } catch (const AutomationError&) {
    return false;
  }
}

int32_t CollectionCore::IndexOf(const CollectionMember* record) const {
  int32_t pos = 0;
  for (const auto& m : members_) {
    ++pos;
    if (m.get() == record) return pos;
  }
  return 0;
}

void CollectionCore::KeyInto(KeyedCollection<Ref<CollectionMember>>& into, Ref<CollectionMember> record,
                             std::string& scratch, Filing filing) const {
  const std::string_view key = detail::ListAccess::CollectionKeyView(*record, scratch);
  // The collection copies the key among its own.
  if (key.empty() && core_->emptyKeyUnkeyed)
    into.Add(std::move(record));
  else if (filing == Filing::Later)
    into.AddUnfiled(std::move(record), key);
  else
    into.Add(std::move(record), key);
}

bool CollectionCore::OnBehalf() const { return Busy() || OwnLookup::Running(); }

int32_t CollectionCore::AddToCollection(Ref<CollectionMember> record) {
  // A record the library's own lookup brings joins the members without a word about it.
  const bool keeps = OwnLookup::Running() || (core_->busyKeepsErrors && busy_ > 0);
  if (core_->addEmptiesErrors && !keeps) errors_->Clear();
  std::string scratch;
  KeyInto(members_, std::move(record), scratch);
  return Count();
}

void CollectionCore::ReplaceMembers(KeyedCollection<Ref<CollectionMember>> loaded, bool saved) {
  if (core_->addEmptiesErrors && !loaded.Empty()) errors_->Clear();
  ReleaseMembers();
  members_ = std::move(loaded);
  MembersReplaced(saved);
}

void CollectionCore::LoadFromResponse(const XmlNode& response) {
  KeyedCollection<Ref<CollectionMember>> loaded;
  loaded.Reserve(static_cast<size_t>(response.ChildNodes().Length()));
  int32_t position = 0;
  std::string scratch;
  try {
    // The records and what they hold are carved from a few large blocks, made and freed at once.
    detail::SharedBlocks blocks;
    for (const XmlNode& child : response.ChildNodes()) {
      if (child.NodeType() != XmlNodeType::Element) continue;
      ++position;
      Ref<CollectionMember> record = MemberFromElement(child, false);
      OnLoadedMember(*record, position);
      KeyInto(loaded, std::move(record), scratch, Filing::Later);
    }
  } catch (const ValueReadError& e) {
    loaded.FileKeys();
    e.RaiseAt(position, "answer");
  } catch (...) {
    // A key met twice before the record that failed was the load's first fault: it is
    // raised rather than the record's.
    loaded.FileKeys();
    throw;
  }
  loaded.FileKeys();
  ReplaceMembers(std::move(loaded), false);
}

// ---- commit ----

bool CollectionCore::WriteBlock(CollectionMember& o, XMLBLDR& bldr, BlockWriter insert, int32_t iRequestId,
                                bool asImage) {
  const int32_t pieces = bldr.PieceCount();
  try {
    (bldr.*insert)(o, iRequestId);
    return true;
  } catch (const AutomationError& e) {
    // One record that cannot be written (a value its kind has no text for) leaves the others to
    // go on: it stays out of the message or the file, with the reason on it, and a commit tells
    // of it as of a member the package refused.
    bldr.DropPiecesFrom(pieces);
    const auto* atField = dynamic_cast<const ValueWriteError*>(&e);
    o.Errors()->Add(e.Number(), atField ? atField->Field() : std::string(), e.Description());
    if (asImage) {
      ++unsaved_;
      errors_->AddForMember(FailedMemberKey(o), kErrSaveFailed, kMsgSaveFailed);
    } else {
      errors_->AddForMember(o.CollectionKey(), kErrCommitFailed, kMsgCommitFailed);
    }
    return false;
  }
}

bool CollectionCore::WriteMemberRequest(const Ref<CollectionMember>& o, XMLBLDR& bldr, bool asImage,
                                        int32_t iRequestId) {
  if (core_->addRequestEmptiesErrors) errors_->Clear();
  if (asImage) return WriteBlock(*o, bldr, &XMLBLDR::InsertQueryRs, iRequestId, true) && core_->imageCountsAsRequest;
  switch (o->ObjectState()) {
    case qoObjectStateNew:
      if (core_->newRefused) RaiseObjectError(std::string(core_->word), std::string(core_->newRefusal));
      return WriteBlock(*o, bldr, &XMLBLDR::InsertAddRq, iRequestId, false);
    case qoObjectStateDirty:
      if (core_->dirtyRefused) RaiseObjectError(std::string(core_->word), std::string(core_->dirtyRefusal));
      return WriteBlock(*o, bldr, &XMLBLDR::InsertModRq, iRequestId, false);
    case qoObjectStateClean:
      return CleanMemberRequest(*o, bldr, iRequestId);
  }
  RaiseObjectError(std::string(core_->word), kMsgUnknownObjectState);
}

bool CollectionCore::WriteCommitRequest(const Ref<CollectionMember>& member, XMLBLDR& bldr, int32_t position) {
  const bool add = member->ObjectState() == qoObjectStateNew;
  if (!WriteMemberRequest(member, bldr, false, position)) return false;
  ledger_.Note(member, position, add, CommitIdentity(*member, add));
  return true;
}

// The package files a message's requests one after another, and refuses a child whose parent
// it does not hold yet: a parent added after its child still goes first. The rest keep the
// order they were added in.
std::vector<std::pair<int32_t, Ref<CollectionMember>>> CollectionCore::WritingOrder(bool asImage) const {
  std::vector<Ref<CollectionMember>> members = members_.Snapshot();
  std::vector<std::pair<int32_t, Ref<CollectionMember>>> order;
  order.reserve(members.size());
  std::vector<bool> placed(members.size() + 1, false);
  std::vector<int32_t> chain;
  std::string scratch;
  for (int32_t position = 1; position <= static_cast<int32_t>(members.size()); ++position) {
    // The member and those of its ancestors not placed yet, nearest first.
    chain.clear();
    for (int32_t at = position; at != 0 && !placed[static_cast<size_t>(at)];) {
      placed[static_cast<size_t>(at)] = true;  // also ends a loop of parents
      chain.push_back(at);
      const std::string_view parent =
          asImage ? std::string_view() : ParentKey(*members[static_cast<size_t>(at - 1)], scratch);
      at = !parent.empty() && members_.ContainsKey(parent) ? members_.PositionOfKey(parent) : 0;
    }
    for (auto at = chain.rbegin(); at != chain.rend(); ++at)
      order.emplace_back(*at, std::move(members[static_cast<size_t>(*at - 1)]));
  }
  return order;
}

int32_t CollectionCore::WriteRequests(XMLBLDR& bldr, bool asImage) {
  BusyScope busy(*this);
  errors_->Clear();
  ledger_.Clear();
  int32_t written = 0;
  for (const auto& [position, m] : WritingOrder(asImage)) {
    NumberMember(*m, position);
    if (!m->Validate()) {
      errors_->AddForMember(m->CollectionKey(), kErrValidateFailed, kMsgValidateFailed);
    } else if (asImage) {
      if (WriteMemberRequest(m, bldr, true, position)) ++written;
    } else if (WriteCommitRequest(m, bldr, position)) {
      ++written;
    }
  }
  return written;
}

CommitReplyRules CollectionCore::ReplyRules() {
  CommitReplyRules rules;
  rules.refusal = core_->refusal;
  rules.parse = [this](const XmlNode& element) { return MemberFromElement(element, false); };
  rules.identity = [this](const CollectionMember& m, bool add) { return CommitIdentity(m, add); };
  rules.refusalKeepsEntries = core_->refusalKeepsEntries;
  rules.nameInUseText = core_->nameInUseText;
  return rules;
}

size_t CollectionCore::TakeResponses(const std::vector<XmlNode>& responses, std::vector<bool>& taken) {
  size_t before = static_cast<size_t>(std::count(taken.begin(), taken.end(), true));
  ReadCommitReply(responses, ledger_, *errors_, ReplyRules(), false, &taken);
  ledger_.Clear();
  return static_cast<size_t>(std::count(taken.begin(), taken.end(), true)) - before;
}

int32_t CollectionCore::CommitMember(Ref<CollectionMember> member) {
  CheckMaster();
  BusyScope busy(*this);
  errors_->Clear();
  ledger_.Clear();
  Ref<XMLBLDR> bldr = core_->freshCommitBuilder ? std::make_shared<XMLBLDR>() : nullptr;
  XMLBLDR& b = bldr ? *bldr : Builder();
  b.NewClear();
  bool send = false;
  if (!member) {
    send = WriteRequests(b, false) > 0;
  } else if (!member->Validate()) {
    errors_->AddForMember(FailedMemberKey(*member), kErrValidateFailed, kMsgValidateFailed);
  } else {
    if (core_->objectType != 0 && member->ObjectType() != core_->objectType) RaiseRuntimeError(rtTypeMismatch);
    int32_t position = IndexOf(member.get());
    if (position == 0)
      errors_->Add(kErrNotMember, std::string(core_->notMemberField.empty() ? core_->word : core_->notMemberField),
                   kMsgNotMember);
    else
      send = WriteCommitRequest(member, b, position);
  }
  bool unreadable = false;
  CommitStatus status;  // stays 0 when nothing was sent
  if (send) {
    Ref<XmlDocument> doc = b.NewSendRequest();
    std::vector<XmlNode> responses = Responses(*doc);
    // An answer that cannot be read at all is recorded too, so that record mode never reports
    // success for it; each request then also stands without a response.
    unreadable = responses.empty();
    if (unreadable) errors_->Add(kErrUnreadableResponse, "", kMsgUnreadableResponse);
    status = ReadCommitReply(responses, ledger_, *errors_, ReplyRules(), true);
    ledger_.Clear();
  }
  if (TS().gErrorMode) {
    if (unreadable) Raise(kErrUnreadableResponse, kMsgUnreadableResponse);
    if (errors_->Count() > 0) Raise(kErrCommitErrors, kMsgCommitErrors);
    if (status.number != 0) Raise(status.number, status.message);
  }
  return errors_->Count();
}

bool CollectionCore::ValidateMembers() {
  BusyScope busy(*this);
  errors_->Clear();
  bool all = true;
  for (const auto& m : members_.Snapshot()) {
    if (!m->Validate()) {
      all = false;
      errors_->AddForMember(m->CollectionKey(), kErrValidateFailed, kMsgValidateFailed);
    }
  }
  return all;
}

// ---- delete, save, load ----

void CollectionCore::SendDelete(std::string_view rq, std::string_view typeTag, std::string_view idTag,
                                qoEnumListObjectType type, const std::string& id, int32_t refusedNumber) {
  std::string typeText = EnumDescription(type, qoeObjectType);
  XMLBLDR b;
  b.NewClear();
  b.OpenAggregate(rq, "requestID", "1");
  b.CreateElement(typeTag, typeText);
  b.CreateElement(idTag, id);
  b.EndAggregate(rq);
  b.NewSendRequest();
  if (b.ErrNumber() != 0) Raise(refusedNumber, b.ErrMsg());
}

int32_t CollectionCore::SaveToXml(const std::string& FilePath) {
  ListLookupMemo lookups;
  XMLBLDR& b = Builder();
  b.IOClear();
  errors_->Clear();
  unsaved_ = 0;
  int32_t position = 0;
  for (const auto& m : members_.Snapshot()) {
    ++position;
    if (saveEnd_ > 0 && position > saveEnd_) break;  // also a window that ends before it starts
    if (position < saveStart_) continue;
    WriteMemberRequest(m, b, true, position);
    if (saveEnd_ > 0 && position >= saveEnd_) break;
  }
  b.SaveToFile(FilePath);
  // The file holds every other member; the ones left out say why in their Errors.
  if (unsaved_ > 0 && TS().gErrorMode) Raise(kErrSaveErrors, kMsgSaveErrors);
  return unsaved_;
}

void CollectionCore::RaiseUnreadableFile(const std::string& reason) const {
  Raise(kErrSavedFileUnreadable, std::string(kMsgSavedFileUnreadable) + ": " + reason);
}

// A record of a saved block, refused unless it is of this collection's kinds: a file saved from
// another collection would otherwise join the members and be added to the company as its own.
// The kind is judged by the element before it is read, so that a record of our own kind that
// fails to read says why, and another list's record is named as such whichever field it fails on.
Ref<CollectionMember> CollectionCore::SavedMember(const XmlNode& element, int32_t position) {
  if (!OwnsElement(element.BaseName()))
    Raise(kErrSavedFileOtherList, kMsgSavedFileOtherList + std::string(element.BaseName()));
  // A record takes in only text XML can carry, as it does from a put or an Add.
  std::string path;
  AutomationError error(0, "", "");
  if (FindNonXmlText(element, path, error)) {
    if (path.empty()) path = element.BaseName();  // a text of the record's element itself
    RaiseUnreadableFile(ValueReadError(error, path).DescriptionAt(position, "file"));
  }
  try {
    return MemberFromElement(element, true);
  } catch (const ValueReadError& e) {
    RaiseUnreadableFile(e.DescriptionAt(position, "file"));
  } catch (const AutomationError& e) {
    RaiseUnreadableFile(e.Description());
  }
}

void CollectionCore::LoadFromSaved(const XmlNode& messages) {
  KeyedCollection<Ref<CollectionMember>> loaded;
  int32_t position = 0;
  std::string scratch;
  {
    detail::SharedBlocks blocks;
    for (const XmlNode& block : messages.ChildNodes()) {
      if (block.NodeType() != XmlNodeType::Element) continue;
      XmlNode element = FirstElementChild(block);
      if (!element) RaiseUnreadableFile("a block holds no record");
      ++position;
      Ref<CollectionMember> record = SavedMember(element, position);
      OnLoadedMember(*record, position);
      try {
        KeyInto(loaded, std::move(record), scratch);
      } catch (const AutomationError& e) {
        RaiseUnreadableFile(e.Description());
      }
    }
  }
  ReplaceMembers(std::move(loaded), true);
}

void CollectionCore::LoadFromXml(const std::string& FilePath) {
  if (!core_->savedFilesLoad)
    RaiseRuntimeErrorFor(rtNotSupported, Subject("member", "LoadFromXml"), std::string(core_->word));
  Ref<XmlDocument> doc = Builder().ReadXml(FilePath);
  if (!doc->ParseError().empty()) RaiseUnreadableFile(doc->ParseError());
  XmlNode root = doc->DocumentElement();
  if (!root) {
    if (core_->missingFileRaises) RaiseUnreadableFile("there is no such file: " + FilePath);
    return;
  }
  XmlNode messages = FirstElementChild(root);
  if (root.BaseName() != "Brindlet" || !messages) RaiseUnreadableFile("it is not a saved collection file");
  LoadFromSaved(messages);
}

}  // namespace brindlet
