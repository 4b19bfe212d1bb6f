#pragma once
// qcList: what every list collection offers the library's generic code. List references
// find records through it, the company validates and commits all its lists through it,
// and the collection engine implements it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brindlet/core/enums.h"
#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/automation/position_iterator.h"
#include "brindlet/platform/automation/ref.h"
#include "brindlet/platform/automation/variant.h"

namespace brindlet {

class qcErrors;
class qcListObject;
namespace detail {
struct ListAccess;
}
class XMLBLDR;
class XmlNode;

inline constexpr const char* kQcListClsid = "{71D875E9-A936-4FA8-AFDF-DA1B8CCCC56D}";
inline constexpr const char* kQcListIid = "{44CCA2DC-28CF-434F-8F08-13E981C5F940}";

class qcList : public AutomationObject {
 public:
  // The list's code; its key in the ListType table is its key in the company's registry.
  virtual qoEnumListType ListType() const = 0;
  // Late-bound enumeration over the members in order.
  virtual Ref<AutomationObject> NewEnum() const = 0;
  // The member under the text key or at the 1-based position; the keyed collection's
  // error when there is none. A list whose members are all of one class gives them as
  // that class (BRINDLET_LIST_MEMBERS); ItemObject is what every list implements.
  Ref<qcListObject> Item(const Variant& vKey) const { return ItemObject(vKey); }
  virtual Ref<qcListObject> ItemObject(const Variant& vKey) const = 0;
  // Range-for over the members in order.
  BRINDLET_POSITION_RANGE
  virtual Ref<qcErrors> Errors() const = 0;
  // True when Item would succeed; never fails.
  virtual bool ItemExists(const Variant& vntIndexKey) const = 0;
  virtual int32_t Count() const = 0;
  // Removes the member from the collection only; nothing is sent.
  virtual void Remove(const Variant& vntIndexKey) = 0;
  virtual void Clear() = 0;
  // Commits every new and changed member; the number of errors.
  virtual int32_t Commit() = 0;
  // Empties Errors, validates every member and records each failed one; true when all passed.
  virtual bool Validate() = 0;
  // Queries the active (all) records with no other filter; the number of members. A
  // MaxReturned left out means no limit; with an sMDBPath the response goes to the export.
  virtual int32_t GetActive(std::optional<int32_t> MaxReturned = std::nullopt, const std::string& sMDBPath = "") = 0;
  virtual int32_t GetAll(std::optional<int32_t> MaxReturned = std::nullopt, const std::string& sMDBPath = "") = 0;
  // The loaded member with that full name (identifier), else one single-record query whose
  // record joins the members. Null for an empty text or when the package has no such
  // record (its status then stands in Errors).
  virtual Ref<qcListObject> GetByFullName(const std::string& sFullName) = 0;
  virtual Ref<qcListObject> GetByListID(const std::string& sListID) = 0;

  // Implementers publish their own table; this is the interface's.
  const ClassInfo& GetClassInfo() const override;
  static const ClassInfo& TypeInfo();

 protected:
  // --- Internal to the library: the company's commit of all its lists, the linking of
  // children and the tests reach these through detail::ListAccess ----------------------------
  // Adds the record under its CollectionKey.
  virtual void AddObject(const Ref<qcListObject>& oObject) = 0;
  // Empties Errors and writes one block per valid member into oXmlBldr (record images
  // when bAsQueryRs), each with requestID = the member's position; a member that fails
  // Validate is recorded in Errors. True when at least one block was written. Sends nothing.
  virtual bool AddRequests(XMLBLDR& oXmlBldr, bool bAsQueryRs) = 0;
  // The block of the one record o with requestID = iRequestId; true when an add or modify
  // request was written.
  virtual bool AddRequest(const Ref<qcListObject>& o, XMLBLDR& oXmlBldr, bool bAsQueryRs, int32_t iRequestId) = 0;
  // Company.Commit sends the requests of all its lists in one message, so request
  // identifiers repeat across lists. The list takes the responses of the record words its
  // last AddRequests wrote, marks them in `taken` (one flag per response), matches each to
  // its request by requestID and kind and handles it as its own Commit does (status 0
  // reloads the member, a refusal is recorded on the member and the list, a request left
  // unanswered is recorded on its member). Returns how many responses it took. A list that
  // writes requests must override this; the default raises "Object doesn't support this
  // action" (445).
  virtual size_t TakeCommitResponses(const std::vector<XmlNode>& responses, std::vector<bool>& taken);
  // Linking children after a load reads every member and its parent through these, so a
  // list that holds its members itself answers them without the Variant keys and reference
  // counts of Item; the defaults go through Item and ItemExists. The member stays the
  // list's own: the pointer is good while it is a member.
  // The member at a 1-based position in 1..Count.
  virtual qcListObject* MemberAtInternal(int32_t position) const;
  // The member Item gives for that text key, or null where ItemExists answers False.
  virtual qcListObject* MemberUnderInternal(std::string_view key) const;
  // True when the member at that position is filed under exactly that text (so under a key no
  // other member has); false where the list cannot tell without a lookup, as by default.
  virtual bool KeyedAsInternal(int32_t /*position*/, std::string_view /*key*/) const { return false; }

 private:
  friend struct detail::ListAccess;
};

// Declares, in the class of a list whose members are all `Record`s, the typed forms of Item
// and of the range-for walk: `customers->Item(Variant("Acme"))` is a `Ref<Customer>`, and
// `for (const Ref<Customer>& c : *customers)` walks the customers.
#define BRINDLET_LIST_MEMBERS(Record)                                                       \
  ::brindlet::Ref<Record> Item(const ::brindlet::Variant& vntIndexKey) const {             \
    return std::dynamic_pointer_cast<Record>(ItemObject(vntIndexKey));                      \
  }                                                                                         \
  BRINDLET_POSITION_RANGE

}  // namespace brindlet
