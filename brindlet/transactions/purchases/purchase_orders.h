#pragma once
// PurchaseOrders: the purchase orders of the company file, on the transaction collection
// engine. The package does not void purchase orders.

#include <optional>
#include <string>

#include "brindlet/engine/txn_collection.h"
#include "brindlet/transactions/purchases/purchase_order.h"

namespace brindlet {

struct PurchaseOrdersAddArgs {
  std::optional<std::string> Vendor{};
  std::optional<std::string> Class{};
  std::optional<Date> TxnDate{};
  std::optional<std::string> RefNumber{};
  std::optional<std::string> ShipToEntity{};
  std::optional<std::string> ShipMethod{};
  std::optional<Date> DueDate{};
  std::optional<Date> ExpectedDate{};
  std::optional<std::string> VendorMessage{};
  std::optional<std::string> Memo{};
  std::optional<std::string> Terms{};
  std::optional<std::string> FOB{};
  std::optional<bool> IsToBePrinted{};
  std::optional<std::string> VendorAddressLine1{}, VendorAddressLine2{}, VendorAddressLine3{}, VendorAddressCity{},
      VendorAddressState{}, VendorAddressPostalCode{}, VendorAddressCountry{};
  std::optional<std::string> ShippingAddressLine1{}, ShippingAddressLine2{}, ShippingAddressLine3{},
      ShippingAddressCity{}, ShippingAddressState{}, ShippingAddressPostalCode{}, ShippingAddressCountry{};
};

class PurchaseOrders : public TxnCollectionOf<PurchaseOrder> {
 public:
  PurchaseOrders();
  static const TxnPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  // The transaction date the order took is written back into `args`.
  Ref<PurchaseOrder> Add(PurchaseOrdersAddArgs& args);
  Ref<PurchaseOrder> Add(PurchaseOrdersAddArgs&& args = {}) { return Add(args); }
};

}  // namespace brindlet
