#pragma once
// ItemRecord: what the ten item kinds share. A list record (identity, name, active flag,
// parent and sublevel in the hierarchical kinds) that also answers qcItem, the questions
// transaction lines ask of an item. A kind is an ItemKind: its record table plus its item
// type and the fields its item answers come from; the kind's class adds only its typed
// accessors and its own arithmetic.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "brindlet/core/enums.h"
#include "brindlet/core/qc_item.h"
#include "brindlet/engine/list_record.h"
#include "brindlet/platform/automation/type_info.h"

namespace brindlet {

// Fields every item holds after the common list fields: the full name as the package
// wrote it (kept only for the record images that write it back).
enum ItemField : uint16_t {
  kItemFullNameAsRead = kCommonFieldCount,
  kItemFirstOwnField,
};

struct ItemKind;

class ItemRecord : public ListRecord, public qcItem {
 public:
  explicit ItemRecord(const ItemKind& kind);
  ~ItemRecord() override;

  const ItemKind& Item() const { return *item_; }

  // Answered once for qcListObject and qcItem.
  std::string ListID() const override { return ListRecord::ListID(); }
  std::string Name() const override { return ListRecord::Name(); }
  std::string CollectionKey() const override { return FullName(); }
  Ref<qcErrors> Errors() const override { return ListRecord::Errors(); }
  std::string Parent() const override { return ListRecord::Parent(); }
  Ref<qcListObjectRefs> Children() const override;
  std::string FullName() const override { return ListRecord::FullName(); }
  int16_t Sublevel() const override;
  bool SupportsChildren() const override;
  qoEnumObjectState ObjectState() const override { return ListRecord::ObjectState(); }
  void ObjectState(qoEnumObjectState state) override;
  int32_t FromDom(const XmlNode& node) override { return ListRecord::FromDom(node); }
  bool Validate() override { return ListRecord::Validate(); }
  int32_t XMLInsert(XMLBLDR& bldr) override { return ListRecord::XMLInsert(bldr); }
  // The kind's modify answer: the subtotal writes its modify body, the others refuse.
  int32_t XMLModify(XMLBLDR& bldr) override;

  // qcItem's questions, from the kind's answer table.
  qbEnumItemType ItemType() const override;
  std::string SalesDescription() const override;
  std::string PurchaseDescription() const override;
  bool SalesCostIsPercent() const override;
  bool PurchaseCostIsPercent() const override { return false; }
  Currency SalesCost() const override;
  Currency PurchaseCost() const override;
  std::string SalesTaxCode() const override;
  bool HasSalesAndPurchase() const override;
  bool ContainsExpenseAccount() const override { return false; }

 protected:
  void SetNameInternal(std::string name) override { ListRecord::SetNameInternal(std::move(name)); }

 private:
  const ItemKind* item_;
  mutable Ref<qcListObjectRefs> flatChildren_;
};

// The item behind a list record, or null.
Ref<ItemRecord> AsItem(const Ref<qcListObject>& record);

// One member of an item interface with the dispatch id the interface gives it.
struct ItemMember {
  std::string_view name;
  InvokeKind kind = InvokeKind::Get;
  DispId id = kDispIdUnassigned;
};
// The members of an interface in its order with their ids: the shared ones made from the
// kind's fields (RecordMembers), `own` for the rest (matched by name and kind).
std::vector<MemberInfo> MembersWithIds(const RecordKind& kind, const std::vector<ItemMember>& members,
                                       const std::vector<MemberInfo>& own = {});
// The type information of an item class: MembersWithIds, with ItemType among `own`.
ClassInfo ItemClassInfo(const ItemKind& kind, std::string name, std::string clsid, std::string iid,
                        const std::vector<ItemMember>& members, std::vector<MemberInfo> own = {});
// The late-bound ItemType get of every kind.
MemberInfo ItemTypeMember();

}  // namespace brindlet
