#include "brindlet/transactions/purchases/purchase_orders.h"

#include "brindlet/core/address.h"
#include "brindlet/core/clock.h"
#include "brindlet/engine/list_collection.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/engine/txn_kind.h"
#include "brindlet/transactions/purchases/purchase_type_info.h"

namespace brindlet {
namespace {

using Line = std::optional<std::string>;

// Seven address arguments: when any of them is given, all seven replace the address, empty
// ones included; otherwise the address keeps what the setters copied into it.
void FillWhenAnyGiven(Address& address, const std::array<Line, 7>& lines) {
  for (const Line& line : lines)
    if (!line.value_or("").empty()) {
      std::array<Line, 7> all;
      for (size_t i = 0; i < lines.size(); ++i) all[i] = lines[i].value_or("");
      FillAddressLines(address, all);
      return;
    }
}

}  // namespace

const TxnPolicy& PurchaseOrders::Policy() {
  static const TxnPolicy policy = [] {
    TxnPolicy p;
    p.word = "PurchaseOrder";
    p.objectType = qoObjectTypePurchaseOrder;
    p.queryRq = "PurchaseOrderQueryRq";
    p.voids = false;
    p.validateEntry = FailedMemberEntry::Key;
    p.make = &NewTxnOf<PurchaseOrder>;
    return p;
  }();
  return policy;
}

PurchaseOrders::PurchaseOrders() : TxnCollectionOf(Policy()) {}

const ClassInfo& PurchaseOrders::GetClassInfo() const { return PurchaseOrdersTypeInfo(); }

// Every setter runs, omitted arguments with their empty values, but the due date's: an omitted
// due date is none given, and the order's then follows its transaction date (the date the terms
// named or the vendor's give for it, or without terms the date itself). Terms named go in after
// the vendor's, and a due date given after the terms, so that each stays as given.
Ref<PurchaseOrder> PurchaseOrders::Add(PurchaseOrdersAddArgs& a) {
  auto order = std::static_pointer_cast<PurchaseOrder>(NewForAdd());
  if (a.TxnDate.value_or(Date()).IsZero()) a.TxnDate = Today();
  if (!a.Vendor.value_or("").empty()) order->Vendor(*a.Vendor);
  order->Class(a.Class.value_or(""));
  order->TxnDate(*a.TxnDate);
  order->RefNumber(a.RefNumber.value_or(""));
  order->ShipToEntity(a.ShipToEntity.value_or(""));
  order->ShipMethod(a.ShipMethod.value_or(""));
  order->ExpectedDate(a.ExpectedDate.value_or(Date()));
  order->VendorMessage(a.VendorMessage.value_or(""));
  order->Memo(a.Memo.value_or(""));
  order->Terms(a.Terms.value_or(""));
  if (!a.DueDate.value_or(Date()).IsZero()) order->DueDate(*a.DueDate);
  order->FOB(a.FOB.value_or(""));
  order->IsToBePrinted(a.IsToBePrinted.value_or(false));
  FillWhenAnyGiven(*order->VendorAddress(),
                   {a.VendorAddressLine1, a.VendorAddressLine2, a.VendorAddressLine3, a.VendorAddressCity,
                    a.VendorAddressState, a.VendorAddressPostalCode, a.VendorAddressCountry});
  FillWhenAnyGiven(*order->ShipTo(),
                   {a.ShippingAddressLine1, a.ShippingAddressLine2, a.ShippingAddressLine3, a.ShippingAddressCity,
                    a.ShippingAddressState, a.ShippingAddressPostalCode, a.ShippingAddressCountry});
  AppendAdded(order);
  return order;
}

namespace {
const CollectionRegistrar<PurchaseOrders> registrar(PurchaseOrdersTypeInfo());
}  // namespace

}  // namespace brindlet
