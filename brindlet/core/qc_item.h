#pragma once
// qcItem: what every item kind offers the transaction lines: names, descriptions, sales
// and purchase prices, its sales tax code, and whether it keeps separate sales and
// purchase data or posts to an expense account.
//
// An item is also a list record, so this interface is a second base beside qcListObject
// and carries no automation object of its own; the members it shares with qcListObject
// have the same signatures, and an item answers them once for both.

#include <cstdint>
#include <string>

#include "brindlet/core/enums.h"
#include "brindlet/platform/automation/currency.h"
#include "brindlet/platform/automation/ref.h"
#include "brindlet/platform/automation/type_info.h"

namespace brindlet {

class qcErrors;
class qcListObjectRefs;
class XMLBLDR;
class XmlNode;

inline constexpr const char* kQcItemClsid = "{5D9E9DA1-BF46-4F84-B93A-8C9F3F971C62}";
inline constexpr const char* kQcItemIid = "{C2C5DE14-83D1-448C-B0F8-8793965C6340}";

class qcItem {
 public:
  virtual ~qcItem() = default;

  virtual std::string ListID() const = 0;
  virtual std::string Name() const = 0;
  // The kind: 1 to 10.
  virtual qbEnumItemType ItemType() const = 0;
  // The item's FullName.
  virtual std::string CollectionKey() const = 0;
  virtual Ref<qcErrors> Errors() const = 0;
  virtual std::string SalesDescription() const = 0;
  virtual std::string PurchaseDescription() const = 0;
  // True when SalesCost (PurchaseCost) is a percentage.
  virtual bool SalesCostIsPercent() const = 0;
  virtual bool PurchaseCostIsPercent() const = 0;
  virtual Currency SalesCost() const = 0;
  virtual Currency PurchaseCost() const = 0;
  // Full name of the item's sales tax code; empty for kinds without one.
  virtual std::string SalesTaxCode() const = 0;
  virtual bool HasSalesAndPurchase() const = 0;
  // True when an item without separate sales and purchase data posts to an expense or
  // other expense account; for a group, when any member item does.
  virtual bool ContainsExpenseAccount() const = 0;
  // Stores the state given; the item collection sets it after FromDom.
  virtual void ObjectState(qoEnumObjectState state) = 0;
  virtual qoEnumObjectState ObjectState() const = 0;
  virtual std::string Parent() const = 0;
  virtual Ref<qcListObjectRefs> Children() const = 0;
  virtual std::string FullName() const = 0;
  virtual int16_t Sublevel() const = 0;
  virtual bool SupportsChildren() const = 0;
  virtual int32_t FromDom(const XmlNode& obj) = 0;
  virtual bool Validate() = 0;

  // The interface's type information (implementers publish their own table).
  static const ClassInfo& TypeInfo();

 protected:
  // Members of the interface that no caller reaches through it: the item's own name stored
  // without any state change, and its add body.
  virtual void SetNameInternal(std::string name) = 0;
  virtual int32_t XMLInsert(XMLBLDR& cXMLBldr) = 0;
};

}  // namespace brindlet
