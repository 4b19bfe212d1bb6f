/*
 * Publishes the qcItem interface to late-bound callers. A static table maps each property and
 * method name to a lambda that reaches the item through Self and returns its answer as a Variant,
 * enums as their int32 values. qcItem is an interface beside the item's list record base, not an
 * AutomationObject itself, so every entry must cross cast. The empty event id means the table
 * declares no event interface. TypeInfo hands the table out, since the interface has no
 * GetClassInfo of its own.
 */
#include "brindlet/core/qc_item.h"

#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list_object_refs.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/platform/xml/xml_node_object.h"

namespace brindlet {
namespace {

// The interface is a second base of the item, so the object is reached by a cross cast.
qcItem& Self(AutomationObject& o) {
  // qcItem does not derive from AutomationObject, so only a dynamic_cast can reach it from the
  // object's other base; the result is null when the object's class does not implement qcItem.
  auto* item = dynamic_cast<qcItem*>(&o);
  // A null cast result is reported as rtTypeMismatch.
  if (!item) RaiseRuntimeError(rtTypeMismatch);
  return *item;
}

const ClassInfo& QcItemClassInfo() {
  using Args = std::vector<Variant>;
  // A function-local static is built once, on the first call; the registrar below makes that first
  // call during static initialisation, so the table exists before any lookup by name.
  static const ClassInfo info = Finish(ClassInfo{
      "qcItem",
      kQcItemClsid,
      kQcItemIid,
      "",
      false,
      {
          GetMember("ListID", [](AutomationObject& o, Args&) -> Variant { return Self(o).ListID(); }),
          GetMember("Name", [](AutomationObject& o, Args&) -> Variant { return Self(o).Name(); }),
          GetMember("ItemType",
                    [](AutomationObject& o, Args&) -> Variant { return static_cast<int32_t>(Self(o).ItemType()); }),
          GetMember("CollectionKey", [](AutomationObject& o, Args&) -> Variant { return Self(o).CollectionKey(); }),
          GetMember("Errors", [](AutomationObject& o, Args&) -> Variant { return Self(o).Errors(); }),
          GetMember("SalesDescription",
                    [](AutomationObject& o, Args&) -> Variant { return Self(o).SalesDescription(); }),
          GetMember("PurchaseDescription",
                    [](AutomationObject& o, Args&) -> Variant { return Self(o).PurchaseDescription(); }),
          GetMember("SalesCostIsPercent",
                    [](AutomationObject& o, Args&) -> Variant { return Self(o).SalesCostIsPercent(); }),
          GetMember("PurchaseCostIsPercent",
                    [](AutomationObject& o, Args&) -> Variant { return Self(o).PurchaseCostIsPercent(); }),
          GetMember("SalesCost", [](AutomationObject& o, Args&) -> Variant { return Self(o).SalesCost(); }),
          GetMember("PurchaseCost", [](AutomationObject& o, Args&) -> Variant { return Self(o).PurchaseCost(); }),
          GetMember("SalesTaxCode", [](AutomationObject& o, Args&) -> Variant { return Self(o).SalesTaxCode(); }),
          GetMember("HasSalesAndPurchase",
                    [](AutomationObject& o, Args&) -> Variant { return Self(o).HasSalesAndPurchase(); }),
          GetMember("ContainsExpenseAccount",
                    [](AutomationObject& o, Args&) -> Variant { return Self(o).ContainsExpenseAccount(); }),
          GetMember("Parent", [](AutomationObject& o, Args&) -> Variant { return Self(o).Parent(); }),
          GetMember("Children", [](AutomationObject& o, Args&) -> Variant { return Self(o).Children(); }),
          GetMember("FullName", [](AutomationObject& o, Args&) -> Variant { return Self(o).FullName(); }),
          GetMember("Sublevel", [](AutomationObject& o, Args&) -> Variant { return Self(o).Sublevel(); }),
          GetMember("SupportsChildren",
                    [](AutomationObject& o, Args&) -> Variant { return Self(o).SupportsChildren(); }),
          MethodMember(
              "FromDom",
              [](AutomationObject& o, Args& a) -> Variant { return Self(o).FromDom(XmlNodeFromVariant(a[0])); },
              {Required("obj")}),
          MethodMember("Validate", [](AutomationObject& o, Args&) -> Variant { return Self(o).Validate(); }),
          PutMember("ObjectState",
                    [](AutomationObject& o, Args& a) -> Variant {
                      // ObjectState appears twice under one name, as this put and the get below;
                      // the number the caller passes is turned into the state by a cast.
                      Self(o).ObjectState(static_cast<qoEnumObjectState>(a[0].ToInt32()));
                      return {};
                    }),
          GetMember("ObjectState",
                    [](AutomationObject& o, Args&) -> Variant { return static_cast<int32_t>(Self(o).ObjectState()); }),
      },
      nullptr});
  // The same table object is returned on every call, so the registrar and TypeInfo share one
  // instance.
  return info;
}

// Registering at load lets callers find qcItem by name or class id without any item existing yet.
const LibraryClassRegistrar registrar(&QcItemClassInfo());

}  // namespace

// Implementing items publish their own tables; this one describes only the interface's members.
const ClassInfo& qcItem::TypeInfo() { return QcItemClassInfo(); }

}  // namespace brindlet
