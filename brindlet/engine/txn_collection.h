#pragma once
// The transaction collection: the shared collection core (collection_core.h) with what every
// transaction collection has: the queries by date, entity, account, reference number and
// TxnID through the one query writer, the lazy re-read of one record's lines, Add's start
// (creation defaults, the master check), commits whose accepted answers replace the record's
// lines, deletes and voids by TxnID. A collection class is a policy row and its Add.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brindlet/core/master_collections.h"
#include "brindlet/engine/collection_core.h"
#include "brindlet/engine/make_record.h"
#include "brindlet/engine/txn_query.h"
#include "brindlet/engine/txn_record.h"
#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/automation/position_iterator.h"

namespace brindlet {

// What a collection's Validate records for a member that fails.
enum class FailedMemberEntry : uint8_t {
  Position,  // its position
  Key,       // its CollectionKey: empty ("0" for a numbered key) for a member nobody numbered or keyed
  Nothing,   // no entry: the member's own Errors tell
};

// A record of the kind, made as a collection makes every member it reads: in one allocation with
// its values (make_record.h), so that a load allocates and a drop frees one block per record
// beside its lines.
template <class T>
Ref<TxnRecord> NewTxnOf() {
  return MakeRecord<T>();
}

struct TxnPolicy : CorePolicy {
  // Members join without a key unless a lookup gives them one; a refusal's message is taken
  // whole (what stands before the package's marker names the reference and the name it could
  // not take), without emptying the member's Errors; a saved file that is not there is an
  // error, not an empty collection.
  TxnPolicy() {
    emptyKeyUnkeyed = true;
    refusal = RefusalReading::Whole;
    refusalKeepsEntries = true;
    missingFileRaises = true;
  }
  std::string_view queryRq;     // "InvoiceQueryRq"
  bool voids = true;            // the package voids the kind (Void)
  bool linkedTxns = false;      // IncludeLinkedTxns exists
  bool paidStatus = false;      // the kind's query has PaidStatus
  bool lineItems = true;        // the kind's query has IncludeLineItems
  std::string_view entityFilter = "EntityFilter";
  bool entityWithChildren = true;  // the entity filter has FullNameWithChildren (else one FullName is sent)
  bool fullTableGetAll = false;    // GetAll is the package's full-table query, which carries a requestID
  Ref<TxnRecord> (*make)() = nullptr;  // a new record of the kind, without creation defaults: NewTxnOf
  FailedMemberEntry validateEntry = FailedMemberEntry::Position;
  bool commitEmptiesErrorsFirst = false;  // Commit empties Errors before it refuses a non-master
};

// The optional arguments of the bulk queries.
struct TxnQueryArgs {
  std::optional<bool> IncludeLineItems{};  // True when left out
  std::optional<int32_t> MaxReturned{};
  std::optional<int32_t> PaidStatus{};     // qbEnumPaidStatus; all when left out
  std::optional<std::string> sMDBPath{};
};

class TxnCollection : public AutomationObject, public MasterCollection, protected CollectionCore {
 public:
  explicit TxnCollection(const TxnPolicy& policy);
  ~TxnCollection() override;

  const TxnPolicy& Policy() const { return *policy_; }

  // --- members ---------------------------------------------------------------------------
  using CollectionCore::Clear;
  using CollectionCore::Count;
  using CollectionCore::Errors;
  using CollectionCore::ItemExists;
  using CollectionCore::NewEnum;
  using CollectionCore::Remove;
  Ref<TxnRecord> ItemRecord(const Variant& vntIndexKey) const;
  bool IncludeLinkedTxns() const { return includeLinkedTxns_; }
  void IncludeLinkedTxns(bool value) { includeLinkedTxns_ = value; }

  // --- queries ---------------------------------------------------------------------------
  int32_t GetByDateMacro(int32_t DateMacro, const TxnQueryArgs& args = {});
  int32_t GetByDateSpan(Date FromDate, Date ToDate, bool UseModifiedDate = false, const TxnQueryArgs& args = {});
  // An empty list (an array without bounds) and more than one name with WithChildren are
  // recorded in Errors and answered by their number; nothing is sent, the members are gone.
  int32_t GetByEntity(const std::vector<std::string>& EntityList, bool WithChildren, const TxnQueryArgs& args = {});
  int32_t GetByAccount(const std::vector<std::string>& AccountList, bool WithChildren,
                       const TxnQueryArgs& args = {});
  int32_t GetByRefNumber(const std::string& FromRefNumber, const std::string& ToRefNumber,
                         const TxnQueryArgs& args = {});
  int32_t GetByRefNumberMatch(const std::string& MatchString, int32_t MatchType, const TxnQueryArgs& args = {});
  int32_t GetAll(const TxnQueryArgs& args = {});
  int32_t GetBySingleEntity(const std::string& Entity, bool WithChildren, bool IncludeLineItems = true,
                            const std::string& sMDBPath = "");
  int32_t GetBySingleAccount(const std::string& Account, bool WithChildren, bool IncludeLineItems = true,
                             const std::string& sMDBPath = "");
  // A member with that TxnID, else one query whose record joins the members; null when the
  // package answers no record (a refusal's status stands in Errors) or with a database path.
  Ref<TxnRecord> GetRecordByTxnID(const std::string& TxnID, bool IncludeLineItems = true,
                                  const std::string& sMDBPath = "");
  // Re-reads one record by its TxnID into the record itself, with its lines. A record the
  // package no longer holds raises and stays as it was.
  void RefreshTxn(TxnRecord& record);

  // --- commit, validation, saving, loading, delete, void -----------------------------------
  int32_t Commit(Ref<TxnRecord> Member = nullptr);
  bool Validate();
  using CollectionCore::LoadFromXml;
  using CollectionCore::SaveToXml;
  using CollectionCore::XMLSaveEnd;
  using CollectionCore::XMLSaveStart;
  int32_t Delete(const std::string& TxnID, bool bRemove = true);
  // Raises 438 for a kind the package does not void.
  int32_t Void(const std::string& TxnID, bool bRemove = true);

 protected:
  // MasterCollection's internal member (detail::ListAccess).
  bool IsMaster() const override { return CollectionCore::IsMaster(); }
  void IsMaster(bool master) override { CollectionCore::IsMaster(master); }
  using CollectionCore::IndexOf;

  // The start of every Add: empties Errors, refuses the master of a replaced session, makes the
  // record with its creation defaults, then refuses on an instance that is not the master.
  Ref<TxnRecord> NewForAdd();
  // The end of every Add: the record joins the members without a key.
  void AppendAdded(const Ref<TxnRecord>& record);

 private:
  Ref<CollectionMember> MemberFromElement(const XmlNode& element, bool asNew) override;
  bool OwnsElement(std::string_view element) const override;
  CommitReplyRules ReplyRules() override;
  void NumberMember(CollectionMember& member, int32_t position) override {
    static_cast<TxnRecord&>(member).CollectionKey(std::to_string(position));
  }
  std::string FailedMemberKey(const CollectionMember& member) const override {
    return std::to_string(IndexOf(&member));
  }
  void TakeAccepted(CommitRequest& request, const XmlNode& response, qcErrors& errors);

  // Sends the query and loads (or exports) its answer; the number of members.
  int32_t BulkQuery(const TxnQueryForm& form, const std::string& sMDBPath);
  TxnQueryForm FormOf(const TxnQueryArgs& args) const;
  int32_t NameListQuery(std::string_view method, std::string_view filter, const std::vector<std::string>& names,
                        bool withChildren, const TxnQueryArgs& args);
  int32_t SingleNameQuery(std::string_view filter, const std::string& name, bool withChildren,
                          bool includeLineItems, const std::string& sMDBPath);
  // Whether the filter has FullNameWithChildren.
  bool ChildrenFilter(std::string_view filter) const;
  int32_t DeleteOrVoid(const std::string& TxnID, bool bRemove, bool isVoid);

  const TxnPolicy* policy_;
  bool includeLinkedTxns_ = false;
};

// The collection of one record class T, with typed members.
template <class T>
class TxnCollectionOf : public TxnCollection {
 public:
  using TxnCollection::TxnCollection;
  Ref<T> Item(const Variant& vntIndexKey) const { return std::static_pointer_cast<T>(ItemRecord(vntIndexKey)); }
  Ref<T> Item(int32_t position) const { return Item(Variant(position)); }
  Ref<T> GetByTxnID(const std::string& TxnID, bool IncludeLineItems = true, const std::string& sMDBPath = "") {
    return std::static_pointer_cast<T>(GetRecordByTxnID(TxnID, IncludeLineItems, sMDBPath));
  }
  int32_t Commit(Ref<T> Member = nullptr) { return TxnCollection::Commit(std::move(Member)); }
  BRINDLET_POSITION_RANGE
};

// The lazy line getters' re-read: RefreshTxn of the connected company's master collection of
// the record's kind; refused for a record of a session a later connect replaced.
void RefreshFromMaster(TxnRecord& record);

}  // namespace brindlet
