#pragma once
// The machinery every collection of records shares, lists and transactions alike: the members
// (a keyed collection in insertion order), the master flag, the collection's own request
// builder, its Errors, the commit walk (one message, request ids by position, each reply matched to
// its request by the one commit reply reader), validation, the save window and saved files,
// loading a query response, the delete and void requests, and the error-mode raise at the end
// of a commit. A collection family (list_collection.h, txn_collection.h) stands on it with its
// own policy row and the hooks below.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "brindlet/core/collection_member.h"
#include "brindlet/core/enums.h"
#include "brindlet/core/session_mark.h"
#include "brindlet/engine/commit_reply.h"
#include "brindlet/platform/automation/keyed_collection.h"
#include "brindlet/platform/automation/ref.h"
#include "brindlet/platform/automation/variant.h"

namespace brindlet {

class XMLBLDR;
class XmlDocument;
class XmlNode;
class qcBase;
class qcErrors;

// The switches the shared core reads; each family's policy row extends it.
struct CorePolicy {
  std::string_view word;  // record word: request names, error sources, export table
  qoEnumListObjectType objectType = static_cast<qoEnumListObjectType>(0);  // delete type; commit's member check
  bool freshCommitBuilder = true;  // a new builder per commit, or the collection's own
  RefusalReading refusal = RefusalReading::Whole;
  bool refusalKeepsEntries = false;      // a Whole refusal leaves the member's earlier Errors entries
  std::string_view nameInUseText;        // a 3180 refusal: (0x80040400, "Name", this text) when set
  bool dirtyRefused = false;             // a Dirty member stops the commit with dirtyRefusal
  std::string_view dirtyRefusal = "Modify not allowed";
  bool newRefused = false;               // a New member stops the commit with newRefusal
  std::string_view newRefusal = "Insert not allowed";
  bool addRequestEmptiesErrors = false;  // every AddRequest empties the collection's Errors
  bool addEmptiesErrors = false;         // adding a member empties the collection's Errors
  bool busyKeepsErrors = false;          // ... except a member a lookup adds while a commit or validation runs
  bool imageCountsAsRequest = false;     // AddRequest answers True for a record image
  std::string_view notMemberField;       // field of "not a member"; the word when empty
  bool emptyKeyUnkeyed = false;          // a record whose key is empty joins without a key
  bool missingFileRaises = false;        // LoadFromXml of a path that names no file raises (else loads nothing)
  // The kind offers no loading of saved files: LoadFromXml, reached through whatever type the
  // caller holds, raises "Object doesn't support this property or method" (438), as the
  // published members, which leave it out, do; the members stay as they were.
  bool savedFilesLoad = true;
};

// The response element of a document at its fixed place (QBXML, message, first response),
// or the null node.
XmlNode FirstResponse(const XmlDocument& doc);
std::vector<XmlNode> Responses(const XmlDocument& doc);
// The first element child of a node, or the null node.
XmlNode FirstElementChild(const XmlNode& node);

class CollectionCore {
 public:
  explicit CollectionCore(const CorePolicy& policy);
  virtual ~CollectionCore();
  CollectionCore(const CollectionCore&) = delete;
  CollectionCore& operator=(const CollectionCore&) = delete;

  // --- members -------------------------------------------------------------------------
  Ref<AutomationObject> NewEnum() const;
  Ref<CollectionMember> MemberAt(const Variant& vntIndexKey) const { return members_.Item(vntIndexKey); }
  bool ItemExists(const Variant& vntIndexKey) const;
  int32_t Count() const { return members_.Count(); }
  void Remove(const Variant& vntIndexKey) { members_.Remove(vntIndexKey); }
  // Empties the members; Errors, the builder, the master flag and the save window stay.
  void Clear() { ReleaseMembers(); }
  Ref<qcErrors> Errors() const { return errors_; }
  // Position (1-based) of that very object among the members, 0 when it is none of them.
  int32_t IndexOf(const CollectionMember* record) const;
  XMLBLDR& Builder() const;

  bool IsMaster() const { return isMaster_; }
  // A collection made master is the master of the company of the session current now.
  void IsMaster(bool master) {
    isMaster_ = master;
    masterSession_ = SessionMark::Current();
  }
  int32_t XMLSaveStart() const { return saveStart_; }
  void XMLSaveStart(int32_t v) { saveStart_ = v; }
  int32_t XMLSaveEnd() const { return saveEnd_; }
  void XMLSaveEnd(int32_t v) { saveEnd_ = v; }

  // --- commit, validation, saving, loading ------------------------------------------------
  // Commits every new (and changed) member, or only `member`; returns the number of errors.
  int32_t CommitMember(Ref<CollectionMember> member);
  // Empties Errors, validates every member and records each failed one; true when all passed.
  bool ValidateMembers();
  // Writes the members of the save window; a member whose record cannot be written is left out
  // with the reason in its Errors, and raise mode raises once the file is written. Returns the
  // number of members left out (0 when every one was saved).
  int32_t SaveToXml(const std::string& FilePath);
  // A missing file loads nothing; a file that cannot be taken in whole is refused and the
  // members stay as they were, as they do for a kind that loads none (savedFilesLoad).
  void LoadFromXml(const std::string& FilePath);

 protected:
  const CorePolicy& Core() const { return *core_; }
  const KeyedCollection<Ref<CollectionMember>>& MemberList() const { return members_; }
  KeyedCollection<Ref<CollectionMember>>& MemberList() { return members_; }

  // The record made of one response or saved element: New (as a saved record loads) when asNew.
  virtual Ref<CollectionMember> MemberFromElement(const XmlNode& element, bool asNew) = 0;
  // Whether a record element (a saved block's `...Ret`) is of one of the collection's own kinds.
  virtual bool OwnsElement(std::string_view element) const = 0;
  // Each record a query response or saved file brings, with its 1-based place there.
  virtual void OnLoadedMember(CollectionMember& /*record*/, int32_t /*position*/) {}
  // After the members were replaced by a query response (saved false) or a saved file.
  virtual void MembersReplaced(bool /*saved*/) {}
  // One member's request (its state's) or, asImage, its record image; true when a request
  // was written (or the policy counts the image as one), false for a member that cannot be
  // written (WriteBlock), which leaves nothing in the builder.
  bool WriteMemberRequest(const Ref<CollectionMember>& o, XMLBLDR& bldr, bool asImage, int32_t iRequestId);
  // One member's block (add or modify request, or record image) through `insert`; a block that
  // fails is taken back out of the builder and recorded on the member (and, in a commit, on the
  // collection as a failed commit): false.
  using BlockWriter = void (XMLBLDR::*)(qcBase&, int32_t);
  bool WriteBlock(CollectionMember& o, XMLBLDR& bldr, BlockWriter insert, int32_t iRequestId, bool asImage);
  // The request of a Clean member: none, unless the family writes one (a list whose clean
  // record's address changed).
  virtual bool CleanMemberRequest(CollectionMember& /*o*/, XMLBLDR& /*bldr*/, int32_t /*iRequestId*/) { return false; }
  // The reply rules of a commit answer: how refusals read, how accepted answers are taken.
  virtual CommitReplyRules ReplyRules();
  // Before a commit of all members validates the member at `position` (transactions are
  // numbered by it).
  virtual void NumberMember(CollectionMember& /*member*/, int32_t /*position*/) {}
  // The key of the entry that records a member left out of a commit of it alone or of a save:
  // its own key, or its position where the collection numbers its members.
  virtual std::string FailedMemberKey(const CollectionMember& member) const { return member.CollectionKey(); }
  // Who the member is for the reply check (ReplyRules::identity); "" checks nothing.
  virtual std::string CommitIdentity(const CollectionMember& /*member*/, bool /*add*/) const { return {}; }
  // The key of the member's parent in a list whose records nest (built in `scratch` when the
  // record has to build it); empty for a member without one and in the other collections.
  virtual std::string_view ParentKey(const CollectionMember& /*member*/, std::string& /*scratch*/) const { return {}; }

  // Refuses on a non-master instance (Add and Commit), and on the master of a company whose
  // session a later connect replaced.
  void CheckMaster() const;
  // Refuses only the latter: an Add checks it before anything it does might reach the package.
  void CheckMasterSession() const;
  [[noreturn]] void Raise(int32_t number, const std::string& description) const;
  int32_t AddToCollection(Ref<CollectionMember> record);
  // The members become the records of a query response, all at once: an answer that fails
  // half way leaves the members as they were.
  void LoadFromResponse(const XmlNode& response);
  // Writes every valid member's request (record image when asImage) into bldr with its
  // position as request id, recording the failed ones; the number written.
  int32_t WriteRequests(XMLBLDR& bldr, bool asImage);
  // Reads the responses of a shared message (the company's commit) that this collection's
  // last WriteRequests claims.
  size_t TakeResponses(const std::vector<XmlNode>& responses, std::vector<bool>& taken);
  // A delete (or void) request by identifier on a fresh builder: <rq requestID="1"><typeTag>
  // typeText</typeTag><idTag>id</idTag></rq>; a refusal raises `refusedNumber` with the
  // package's message.
  void SendDelete(std::string_view rq, std::string_view typeTag, std::string_view idTag, qoEnumListObjectType type,
                  const std::string& id, int32_t refusedNumber);
  [[noreturn]] void RaiseUnreadableFile(const std::string& reason) const;
  // Keys a record into `into` as AddToCollection keys a member; a key the record builds is built
  // in `scratch`, which a load reuses from record to record. A load files the keys later, all
  // at once (KeyedCollection::AddUnfiled).
  enum class Filing { Now, Later };
  void KeyInto(KeyedCollection<Ref<CollectionMember>>& into, Ref<CollectionMember> record, std::string& scratch,
               Filing filing = Filing::Now) const;
  void ReplaceMembers(KeyedCollection<Ref<CollectionMember>> loaded, bool saved);
  bool Busy() const { return busy_ > 0; }
  // Whether a lookup asked of the collection now runs on another's behalf: an operation of the
  // collection's own (a commit or a validation finding a parent), or a lookup the library makes
  // on its own account (own_lookup.h). Such a lookup leaves the collection's Errors as they
  // were and sends through a builder of its own, never through the collection's, which may
  // hold the message a commit is writing.
  bool OnBehalf() const;

  // Counts an operation in progress, so that lookups made on its behalf (validation finding
  // a parent) leave the collection's Errors alone.
  class BusyScope {
   public:
    explicit BusyScope(CollectionCore& c) : counter_(c.busy_) { ++counter_; }
    ~BusyScope() { --counter_; }

   private:
    int& counter_;
  };

 private:
  bool WriteCommitRequest(const Ref<CollectionMember>& member, XMLBLDR& bldr, int32_t position);
  // The members in the order WriteRequests writes them, each with its position (its request
  // id): images in the members' order; requests with every parent that is a member before its
  // children, and otherwise in the members' order.
  std::vector<std::pair<int32_t, Ref<CollectionMember>>> WritingOrder(bool asImage) const;
  void LoadFromSaved(const XmlNode& messages);
  // Drops every member, first to last, reading ahead of the drop (VisitReadingAhead).
  void ReleaseMembers();
  // The saved file's record of the block at `position`, refused unless it is one of the
  // collection's own.
  Ref<CollectionMember> SavedMember(const XmlNode& element, int32_t position);

  const CorePolicy* core_;
  KeyedCollection<Ref<CollectionMember>> members_;
  Ref<qcErrors> errors_;
  mutable Ref<XMLBLDR> builder_;
  bool isMaster_ = false;
  SessionMark masterSession_;
  int32_t saveStart_ = 0;
  int32_t saveEnd_ = 0;
  int busy_ = 0;
  CommitLedger ledger_;  // the add and modify requests of the last commit or WriteRequests
  int32_t unsaved_ = 0;  // members the running save left out
};

}  // namespace brindlet
