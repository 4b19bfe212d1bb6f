#pragma once
// The list collection: the shared collection core (collection_core.h) with what only lists
// have: list queries and lookups by name or identifier, deletes by ListID, keys by full name
// and the linking of children. The lists differ only in the switches of their ListPolicy and
// in a few hooks.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "brindlet/core/enums.h"
#include "brindlet/core/master_collections.h"
#include "brindlet/core/qc_list.h"
#include "brindlet/engine/collection_core.h"
#include "brindlet/engine/kind_table.h"
#include "brindlet/engine/list_record.h"
#include "brindlet/engine/make_record.h"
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

struct ListPolicy : CorePolicy {
  std::string_view queryRq;    // e.g. "CustomerQueryRq"
  qoEnumListType listType = static_cast<qoEnumListType>(0);
  ActiveQueryForm activeQuery = ActiveQueryForm::Message;
  bool activeQueryEmptiesFirst = false;  // the members go before the send, even when it fails
  bool balanceFilter = false;            // queries take TotalBalanceFilter
  bool dateSpanSkipsNegativeBalance = false;  // GetByDateSpan writes no balance filter for a code below 0
  bool linkChildren = false;             // hierarchical: link children after loads and adds
  bool linkSavedChildren = true;         // also after loading a saved file
  bool addressChangeModifies = false;    // a Clean member whose address is Dirty is written as a modify
  bool deleteRemovesFound = false;       // Delete removes the member its lookup found, not the one under its full name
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

class ListCollection : public qcList, public MasterCollection, protected CollectionCore {
 public:
  explicit ListCollection(const ListPolicy& policy);
  ~ListCollection() override;

  const ListPolicy& Policy() const { return *policy_; }

  // qcList.
  qoEnumListType ListType() const override { return policy_->listType; }
  Ref<AutomationObject> NewEnum() const override { return CollectionCore::NewEnum(); }
  Ref<qcListObject> ItemObject(const Variant& vntIndexKey) const override;
  // The member as the list's own record class.
  template <class T>
  Ref<T> ItemOf(const Variant& vntIndexKey) const {
    return std::dynamic_pointer_cast<T>(Item(vntIndexKey));
  }
  Ref<qcErrors> Errors() const override { return CollectionCore::Errors(); }
  bool ItemExists(const Variant& vntIndexKey) const override { return CollectionCore::ItemExists(vntIndexKey); }
  int32_t Count() const override { return CollectionCore::Count(); }
  void Remove(const Variant& vntIndexKey) override { CollectionCore::Remove(vntIndexKey); }
  void Clear() override { CollectionCore::Clear(); }
  int32_t Commit() override { return CommitMember(nullptr); }
  bool Validate() override { return ValidateMembers(); }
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
  using CollectionCore::CommitMember;
  int32_t Delete(const std::string& ListID, bool bRemove = true) { return DeleteAs(ListID, policy_->objectType, bRemove); }
  // Delete naming the record kind in the request (the entity list deletes several kinds).
  int32_t DeleteAs(const std::string& ListID, qoEnumListObjectType delType, bool bRemove);
  using CollectionCore::LoadFromXml;
  using CollectionCore::SaveToXml;
  int32_t AddExisting(Ref<qcListObject> oNew);
  bool Rename() const { return false; }
  using CollectionCore::XMLSaveEnd;
  using CollectionCore::XMLSaveStart;

 protected:
  // qcList's and MasterCollection's internal members (detail::ListAccess).
  void AddObject(const Ref<qcListObject>& oObject) override { AddToCollection(oObject); }
  bool AddRequests(XMLBLDR& oXmlBldr, bool bAsQueryRs) override { return WriteRequests(oXmlBldr, bAsQueryRs) > 0; }
  bool AddRequest(const Ref<qcListObject>& o, XMLBLDR& oXmlBldr, bool bAsQueryRs, int32_t iRequestId) override {
    return WriteMemberRequest(o, oXmlBldr, bAsQueryRs, iRequestId);
  }
  size_t TakeCommitResponses(const std::vector<XmlNode>& responses, std::vector<bool>& taken) override {
    return TakeResponses(responses, taken);
  }
  qcListObject* MemberAtInternal(int32_t position) const override;
  qcListObject* MemberUnderInternal(std::string_view key) const override;
  bool KeyedAsInternal(int32_t position, std::string_view key) const override {
    return MemberList().KeyIs(position, key);
  }
  bool IsMaster() const override { return CollectionCore::IsMaster(); }
  void IsMaster(bool master) override { CollectionCore::IsMaster(master); }

  using CollectionCore::Builder;
  using CollectionCore::IndexOf;

  // A new empty record of the list, state New.
  virtual Ref<ListRecord> NewObject() const = 0;
  // The record made of one response or saved element (the entity list builds it by the
  // element's name); the default is a new record that parses the element.
  virtual Ref<qcListObject> RecordFromElement(const XmlNode& element, bool asNew);
  // The list's own record element; a list of several kinds knows each of theirs.
  bool OwnsElement(std::string_view element) const override;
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
  // A lookup by full name finds a loaded member without asking the package (by default the one
  // under that key), else asks the package for the record of that name, and when the package
  // holds none asks FoundElsewhere (by default nothing). A list whose records the package and
  // its callers name differently (a sales rep: its initials, its entity's name) finds them by both.
  virtual Ref<qcListObject> MemberNamed(const std::string& name) const;
  // The members are never taken for the package's whole list: another connection, or a person
  // at the package, may have added a record since they were loaded, so a name they lack is
  // always asked of the package. A record found so joins the members, and the package's
  // refusal of the name is then no error of the lookup.
  virtual Ref<qcListObject> FoundElsewhere(const std::string& /*name*/) { return nullptr; }
  // Starts a single lookup and answers the builder it sends through: for a caller's lookup the
  // collection's own, cleared, with Errors emptied; for one on another's behalf (OnBehalf) a
  // builder of its own, kept alive in `own`, and Errors as they were.
  XMLBLDR& BeginLookup(Ref<XMLBLDR>& own);

  // Add: refuses on a non-master instance before anything else, as the Add of every list does.
  using CollectionCore::CheckMaster;
  // Finishes an Add: keys the record, sets it and its addresses New, links it to its parent.
  void FinishAdd(const Ref<ListRecord>& record);
  using CollectionCore::AddToCollection;
  using CollectionCore::LoadFromResponse;
  using CollectionCore::Raise;
  // A query built by hand: MaxReturned when above 0, the filters, the extra filters.
  int32_t SendBulkQuery(const std::function<void(XMLBLDR&)>& filters, const QueryArgs& args,
                        const QueryTarget& target);

 private:
  // The core's hooks, on list records.
  Ref<CollectionMember> MemberFromElement(const XmlNode& element, bool asNew) override {
    return RecordFromElement(element, asNew);
  }
  void OnLoadedMember(CollectionMember& record, int32_t position) override {
    OnLoadedRecord(static_cast<qcListObject&>(record), position);
  }
  void MembersReplaced(bool saved) override;
  bool CleanMemberRequest(CollectionMember& o, XMLBLDR& bldr, int32_t iRequestId) override;
  std::string CommitIdentity(const CollectionMember& member, bool add) const override;
  std::string_view ParentKey(const CollectionMember& member, std::string& scratch) const override;

  int32_t JudgeQuery(const Ref<XmlDocument>& doc, const std::string& sMDBPath, std::string_view table);
  Ref<qcListObject> JudgeLookup(XMLBLDR& b, const Ref<XmlDocument>& doc, const std::string& sMDBPath);

  const ListPolicy* policy_;
  bool linking_ = true;     // the load under way links children (when the policy does)
};

}  // namespace brindlet
