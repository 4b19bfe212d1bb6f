#pragma once
// The company's 32 master collections, described as data: each collection's name, whether
// it is one of the 19 list collections (with its key in the company's list registry and
// its list code), and the factory that makes an instance of it.
//
// A collection class registers its factory under its name from a static registrar in its
// own source file:
//
//   const MasterFactoryRegistrar registrar("Customers", [] { return std::make_shared<Customers>(); });
//
// Until a class is registered, its name makes a placeholder: an empty list that holds no
// members and sends nothing, or an empty transaction collection. Every instance a factory
// makes must implement MasterCollection (and qcList for the lists).

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "brindlet/core/enums.h"
#include "brindlet/core/qc_list.h"
#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/automation/keyed_collection.h"
#include "brindlet/platform/automation/ref.h"

namespace brindlet {

class qcErrors;
class qcListObject;

struct MasterCollectionInfo {
  const char* name;          // "Accounts": the getter of the company and the global class
  bool isList;               // one of the 19 list collections, registered in Company.Lists
  const char* listKey;       // its key there ("Account"); "" for a transaction collection
  qoEnumListType listType;   // its ListType; 0 for a transaction collection
};

inline constexpr size_t kMasterCollectionCount = 32;
inline constexpr size_t kRegisteredListCount = 19;

// The 32 in the order of the global class's getters.
const std::array<MasterCollectionInfo, kMasterCollectionCount>& MasterCollectionTable();
// The entry of that name (letter case ignored), or null.
const MasterCollectionInfo* FindMasterCollection(std::string_view name);
// Position of the entry in MasterCollectionTable().
size_t MasterCollectionIndex(const MasterCollectionInfo& info);
// The 19 list collection names in the order of the company's registry, which is the order
// ValidateAll and Commit walk them.
const std::array<const char*, kRegisteredListCount>& RegisteredListOrder();
// The 32 names in the order the company marks them master (creating the transaction
// collections on the way).
const std::array<const char*, kMasterCollectionCount>& MasterMarkingOrder();

// What the company needs of every collection it makes a master: the internal IsMaster
// flag that opens Add and Commit. A caller never sets it: a collection of its own making
// stays one that neither adds nor commits (the company reaches it through detail::ListAccess).
class MasterCollection {
 public:
  virtual ~MasterCollection() = default;

 protected:
  virtual void IsMaster(bool value) = 0;
  virtual bool IsMaster() const = 0;

 private:
  friend struct detail::ListAccess;
};

using MasterFactory = std::function<Ref<AutomationObject>()>;

// Registers the factory of a collection class under its name and returns the one it
// replaces (empty when there was none); an empty factory brings the placeholder back.
// Raises "Invalid procedure call or argument" (5) for a name that is not one of the 32.
MasterFactory RegisterMasterFactory(std::string_view name, MasterFactory factory);
// A new, non-master instance of the named collection: the registered class or a placeholder.
Ref<AutomationObject> CreateCollection(std::string_view name);

struct MasterFactoryRegistrar {
  MasterFactoryRegistrar(std::string_view name, MasterFactory factory) {
    RegisterMasterFactory(name, std::move(factory));
  }
};

// The stand-in for a list collection whose class is not built yet: it holds no members,
// refuses to take any (AddObject) or to query the package (GetActive, GetAll), answers
// a null record without sending for GetByFullName and GetByListID, and has nothing to
// validate or commit.
class PlaceholderList : public qcList, public MasterCollection {
 public:
  explicit PlaceholderList(const MasterCollectionInfo& info) : info_(info) {}

  qoEnumListType ListType() const override { return info_.listType; }
  Ref<AutomationObject> NewEnum() const override;
  Ref<qcListObject> ItemObject(const Variant& vKey) const override;
  Ref<qcErrors> Errors() const override;
  bool ItemExists(const Variant& vntIndexKey) const override;
  int32_t Count() const override { return 0; }
  void Remove(const Variant& vntIndexKey) override;
  void Clear() override {}
  int32_t Commit() override;
  bool Validate() override;
  int32_t GetActive(std::optional<int32_t> MaxReturned, const std::string& sMDBPath) override;
  int32_t GetAll(std::optional<int32_t> MaxReturned, const std::string& sMDBPath) override;
  Ref<qcListObject> GetByFullName(const std::string& sFullName) override;
  Ref<qcListObject> GetByListID(const std::string& sListID) override;

  const MasterCollectionInfo& Info() const { return info_; }

 protected:
  void AddObject(const Ref<qcListObject>& oObject) override;
  bool AddRequests(XMLBLDR& oXmlBldr, bool bAsQueryRs) override;
  bool AddRequest(const Ref<qcListObject>& o, XMLBLDR& oXmlBldr, bool bAsQueryRs, int32_t iRequestId) override;
  // It never writes a request, so it takes no response.
  size_t TakeCommitResponses(const std::vector<XmlNode>&, std::vector<bool>&) override { return 0; }
  void IsMaster(bool value) override { isMaster_ = value; }
  bool IsMaster() const override { return isMaster_; }

 private:
  [[noreturn]] void RaiseNotAvailable() const;

  const MasterCollectionInfo& info_;
  KeyedCollection<Ref<qcListObject>> members_;  // always empty: gives the keyed collection's errors
  mutable Ref<qcErrors> errors_;
  bool isMaster_ = false;
};

// The stand-in for a transaction collection whose class is not built yet: empty.
class PlaceholderTransactions : public AutomationObject, public MasterCollection {
 public:
  explicit PlaceholderTransactions(const MasterCollectionInfo& info) : info_(info) {}

  int32_t Count() const { return 0; }
  const MasterCollectionInfo& Info() const { return info_; }

  const ClassInfo& GetClassInfo() const override;

 protected:
  void IsMaster(bool value) override { isMaster_ = value; }
  bool IsMaster() const override { return isMaster_; }

 private:
  const MasterCollectionInfo& info_;
  bool isMaster_ = false;
};

}  // namespace brindlet
