#pragma once
// The collection engine: a keyed collection of list records that fills itself from the
// package's query responses, adds new records, commits them in one message, deletes,
// validates, saves to a file and loads again. The lists differ only in the switches of
// their ListPolicy and in a few hooks; everything else is written once, here.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "brindlet/core/enums.h"
#include "brindlet/core/master_collections.h"
#include "brindlet/core/qc_list.h"
#include "brindlet/engine/commit_reply.h"
#include "brindlet/engine/kind_table.h"
#include "brindlet/engine/list_record.h"
#include "brindlet/platform/automation/keyed_collection.h"

namespace brindlet {

class Address;
class XMLBLDR;
class XmlDocument;
class XmlNode;
class qcErrors;

// How a bulk query by active status is sent.
enum class ActiveQueryForm : uint8_t {
  Message,        // a message built by hand: no requestID, MaxReturned when above 0, then ActiveStatus
  SingleRequest,  // the one-element ready-made query: requestID "1", ActiveStatus only
  SingleWithMax,  // requestID "1", MaxReturned when above 0, then ActiveStatus
};

struct ListPolicy {
  std::string_view word;       // record word: request names, error sources, export table
  std::string_view queryRq;    // e.g. "CustomerQueryRq"
  qoEnumListType listType = static_cast<qoEnumListType>(0);
  qoEnumListObjectType objectType = static_cast<qoEnumListObjectType>(0);  // ListDelType
  bool freshCommitBuilder = true;  // a new builder per commit, or the collection's own
  RefusalReading refusal = RefusalReading::Unescaped;
  ActiveQueryForm activeQuery = ActiveQueryForm::Message;
  bool activeQueryEmptiesFirst = false;  // the members go before the send, even when it fails
  bool balanceFilter = false;            // queries take TotalBalanceFilter
  bool dateSpanSkipsNegativeBalance = false;  // GetByDateSpan writes no balance filter for a code below 0
  bool linkChildren = false;             // hierarchical: link children after loads and adds
  bool linkSavedChildren = true;         // also after loading a saved file
  bool addressChangeModifies = false;    // a Clean member whose address is Dirty is written as a modify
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
  bool deleteRemovesFound = false;       // Delete removes the member its lookup found, not the one under its full name
  bool refusalKeepsEntries = false;      // an Unescaped refusal leaves the member's earlier Errors entries
  std::string_view nameInUseText;        // a 3180 refusal: (0x80040400, "QuickBooks", this text) when set
  bool dateSpanLinksChildren = true;     // GetByDateSpan links children as the other loads do
};

// The optional arguments of the bulk queries.
struct QueryArgs {
  std::optional<int32_t> MaxReturned{};
  std::optional<int32_t> BalanceFilter{};  // qbEnumOperator
  std::optional<Currency> Balance{};
  std::optional<std::string> sMDBPath{};
};

// The seven address arguments of an Add (Line1, Line2, Line3, City, State, PostalCode,
// Country): each one given goes to the address through its own setter.
void FillAddressLines(Address& address, const std::array<std::optional<std::string>, 7>& lines);

class ListCollection : public qcList, public MasterCollection {
 public:
  explicit ListCollection(const ListPolicy& policy);
  ~ListCollection() override;

  const ListPolicy& Policy() const { return *policy_; }

  // qcList.
  qoEnumListType ListType() const override { return policy_->listType; }
  Ref<AutomationObject> NewEnum() const override;
  Ref<qcListObject> ItemObject(const Variant& vntIndexKey) const override;
  // The member as the list's own record class.
  template <class T>
  Ref<T> ItemOf(const Variant& vntIndexKey) const {
    return std::dynamic_pointer_cast<T>(Item(vntIndexKey));
  }
  Ref<qcErrors> Errors() const override { return errors_; }
  bool ItemExists(const Variant& vntIndexKey) const override;
  int32_t Count() const override { return members_.Count(); }
  void Remove(const Variant& vntIndexKey) override;
  void Clear() override { members_.Clear(); }
  int32_t Commit() override { return CommitMember(nullptr); }
  bool Validate() override;
  int32_t GetActive(std::optional<int32_t> MaxReturned = std::nullopt, const std::string& sMDBPath = "") override;
  int32_t GetAll(std::optional<int32_t> MaxReturned = std::nullopt, const std::string& sMDBPath = "") override;
  Ref<qcListObject> GetByFullName(const std::string& sFullName) override { return LookupByFullName(sFullName, ""); }
  Ref<qcListObject> GetByListID(const std::string& sListID) override { return LookupByListID(sListID, ""); }
  // The typed forms every list offers beside those of qcList: the query arguments, a database
  // path for the lookups, and a member to commit alone.
  int32_t GetAll(const QueryArgs& args) { return Query(3, args); }
  int32_t GetActive(const QueryArgs& args) { return Query(1, args); }
  Ref<qcListObject> GetByFullName(const std::string& sFullName, const std::string& sMDBPath) {
    return LookupByFullName(sFullName, sMDBPath);
  }
  Ref<qcListObject> GetByListID(const std::string& sListID, const std::string& sMDBPath) {
    return LookupByListID(sListID, sMDBPath);
  }
  int32_t Commit(Ref<qcListObject> Member) { return CommitMember(std::move(Member)); }
  void AddObject(const Ref<qcListObject>& oObject) override { AddToCollection(oObject); }
  bool AddRequests(XMLBLDR& oXmlBldr, bool bAsQueryRs) override { return WriteRequests(oXmlBldr, bAsQueryRs) > 0; }
  bool AddRequest(const Ref<qcListObject>& o, XMLBLDR& oXmlBldr, bool bAsQueryRs, int32_t iRequestId) override;
  size_t TakeCommitResponses(const std::vector<XmlNode>& responses, std::vector<bool>& taken) override;

  // The template's public members. A list of several record kinds names the request and
  // the export table of each query (KindTable::Target); the others take the list's own.
  int32_t Query(int32_t activeStatus, const QueryArgs& args) { return Query(activeStatus, args, DefaultTarget()); }
  int32_t Query(int32_t activeStatus, const QueryArgs& args, const QueryTarget& target);
  int32_t GetByNameRange(const std::string& FromName, const std::string& ToName, const QueryArgs& args = {}) {
    return GetByNameRange(FromName, ToName, args, DefaultTarget());
  }
  int32_t GetByNameRange(const std::string& FromName, const std::string& ToName, const QueryArgs& args,
                         const QueryTarget& target);
  int32_t GetByNameMatch(const std::string& MatchString, int32_t MatchType, const QueryArgs& args = {}) {
    return GetByNameMatch(MatchString, MatchType, args, DefaultTarget());
  }
  int32_t GetByNameMatch(const std::string& MatchString, int32_t MatchType, const QueryArgs& args,
                         const QueryTarget& target);
  int32_t GetByDateSpan(Date FromDate, Date ToDate, const QueryArgs& args = {}) {
    return GetByDateSpan(FromDate, ToDate, args, DefaultTarget());
  }
  int32_t GetByDateSpan(Date FromDate, Date ToDate, const QueryArgs& args, const QueryTarget& target);
  Ref<qcListObject> LookupByFullName(const std::string& sFullName, const std::string& sMDBPath);
  Ref<qcListObject> LookupByListID(const std::string& sListID, const std::string& sMDBPath);
  // Commits every new and changed member, or only `member`; returns the number of errors.
  int32_t CommitMember(Ref<qcListObject> member);
  int32_t Delete(const std::string& ListID, bool bRemove = true) { return DeleteAs(ListID, policy_->objectType, bRemove); }
  // Delete naming the record kind in the request (the entity list deletes several kinds).
  int32_t DeleteAs(const std::string& ListID, qoEnumListObjectType delType, bool bRemove);
  int32_t SaveToXml(const std::string& FilePath);
  void LoadFromXml(const std::string& FilePath);
  int32_t AddExisting(Ref<qcListObject> oNew);
  bool Rename() const { return false; }
  int32_t XMLSaveStart() const { return saveStart_; }
  void XMLSaveStart(int32_t v) { saveStart_ = v; }
  int32_t XMLSaveEnd() const { return saveEnd_; }
  void XMLSaveEnd(int32_t v) { saveEnd_ = v; }

  bool IsMaster() const override { return isMaster_; }
  void IsMaster(bool master) override { isMaster_ = master; }

  // Position (1-based) of that very object among the members, 0 when it is none of them.
  int32_t IndexOf(const qcListObject* record) const;
  const KeyedCollection<Ref<qcListObject>>& Members() const { return members_; }
  XMLBLDR& Builder() const;

 protected:
  // A new empty record of the list, state New.
  virtual Ref<ListRecord> NewObject() const = 0;
  // The record made of one response or saved element (the entity list builds it by the
  // element's name); the default is a new record that parses the element.
  virtual Ref<qcListObject> RecordFromElement(const XmlNode& element, bool asNew);
  // The bulk query's request elements after MaxReturned (the filter), written by the kinds
  // whose queries carry more than the shared filters.
  virtual void WriteExtraFilters(XMLBLDR& bldr, const QueryArgs& args) const;
  // A query answered with a non-zero status; answers whether the response is still used.
  virtual bool AcceptStatus(int32_t status, const XmlNode& response);
  // After a response that AcceptStatus kept was loaded or exported (loading may have
  // emptied Errors, so a note about the status belongs here).
  virtual void AcceptedStatusUsed(int32_t status);
  // The list's own query request and export table: those of its lookups, and of its
  // queries unless a call names others.
  QueryTarget DefaultTarget() const { return {policy_->queryRq, policy_->word}; }
  // Each record a bulk query or a saved file brings, with its 1-based place there, before
  // it joins the members (a list whose records have no key of their own gives them one).
  virtual void OnLoadedRecord(qcListObject& /*record*/, int32_t /*position*/) {}

  // Add: refuses on a non-master instance before anything else, as the Add of every list does.
  void CheckMaster() const;
  // Finishes an Add: keys the record, sets it and its addresses New, links it to its parent.
  void FinishAdd(const Ref<ListRecord>& record);
  int32_t AddToCollection(Ref<qcListObject> record);
  void LoadFromResponse(const XmlNode& response);
  [[noreturn]] void Raise(int32_t number, const std::string& description) const;
  // A query built by hand: MaxReturned when above 0, the filters, the extra filters.
  int32_t SendBulkQuery(const std::function<void(XMLBLDR&)>& filters, const QueryArgs& args,
                        const QueryTarget& target);

 private:
  int32_t JudgeQuery(const Ref<XmlDocument>& doc, const std::string& sMDBPath, std::string_view table);
  Ref<qcListObject> JudgeLookup(const Ref<XmlDocument>& doc, const std::string& sMDBPath);
  int32_t WriteRequests(XMLBLDR& bldr, bool asImage);
  bool AddressChangeRequest(qcListObject& o, XMLBLDR& bldr, int32_t iRequestId);
  // Writes the request of one member and notes it in the ledger; true when one was written.
  bool WriteCommitRequest(const Ref<qcListObject>& member, XMLBLDR& bldr, int32_t position);
  CommitReplyRules ReplyRules();
  void LoadFromSaved(const XmlNode& messages);
  Ref<qcListObject> SavedRecord(const XmlNode& element);
  [[noreturn]] void RaiseUnreadableFile(const std::string& reason) const;
  // Keys a record into `into` as AddToCollection keys a member.
  void KeyInto(KeyedCollection<Ref<qcListObject>>& into, Ref<qcListObject> record) const;
  // The members become the records a query or saved file brought, all at once.
  void ReplaceMembers(KeyedCollection<Ref<qcListObject>> loaded, bool link);

  const ListPolicy* policy_;
  KeyedCollection<Ref<qcListObject>> members_;
  Ref<qcErrors> errors_;
  mutable Ref<XMLBLDR> builder_;
  bool isMaster_ = false;
  int32_t saveStart_ = 0;
  int32_t saveEnd_ = 0;
  int busy_ = 0;  // a commit or validation is running
  CommitLedger ledger_;  // the add and modify requests of the last commit or AddRequests
  bool linking_ = true;     // the load under way links children (when the policy does)
};

// The response element of a document at its fixed place (QBXML, message, first response),
// or the null node.
XmlNode FirstResponse(const XmlDocument& doc);
std::vector<XmlNode> Responses(const XmlDocument& doc);

}  // namespace brindlet
