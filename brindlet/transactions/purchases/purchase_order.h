#pragma once
// PurchaseOrder: an order placed with a vendor. It names who receives the goods and where
// (a ship-to entity whose address it copies, the company's own address for an order made by
// Add), the vendor with its address and terms, the due date and the date the goods are
// expected, and item lines whose total it keeps. Until the caller puts a due date, the order's
// follows its transaction date: the date its terms give, or without terms the date itself.

#include <string>

#include "brindlet/engine/field_enum.h"
#include "brindlet/engine/txn_record.h"
#include "brindlet/platform/automation/currency.h"
#include "brindlet/platform/automation/date.h"
#include "brindlet/transactions/lines/item_line.h"
#include "brindlet/transactions/purchases/purchase_order_fields.def"

namespace brindlet {

class Address;

class PurchaseOrder : public TxnRecord {
 public:
  // The order's own fields, after the head (purchase_order_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_PURCHASE_ORDER_FIELDS, kTxnHeadFields) };
  static constexpr size_t kItemLinesSlot = 0;

  PurchaseOrder();
  static const TxnKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  std::string RefNumber() const { return Text(kRefNumber); }
  void RefNumber(std::string value) { SetText(kRefNumber, std::move(value)); }
  // Stored as given, and kept when the transaction date changes; terms that resolve, put later,
  // replace it, and it then follows the transaction date.
  Date DueDate() const { return DateValue(kDueDate); }
  void DueDate(Date value) { SetDate(kDueDate, value); }
  Date ExpectedDate() const { return DateValue(kExpectedDate); }
  void ExpectedDate(Date value) { SetDate(kExpectedDate, value); }
  std::string FOB() const { return Text(kFOB); }
  void FOB(std::string value) { SetText(kFOB, std::move(value)); }
  Currency TotalAmount() const { return CurrencyValue(kTotalAmount); }
  std::string Memo() const { return Text(kMemo); }
  void Memo(std::string value) { SetText(kMemo, std::move(value)); }
  std::string VendorMessage() const { return Text(kVendorMessage); }
  void VendorMessage(std::string value) { SetText(kVendorMessage, std::move(value)); }
  bool IsToBePrinted() const { return Bool(kIsToBePrinted); }
  void IsToBePrinted(bool value) { SetBool(kIsToBePrinted, value); }
  Ref<Address> VendorAddress() const { return AddressField(kVendorAddress); }
  Ref<Address> ShipTo() const { return AddressField(kShipTo); }

  std::string Vendor() const { return RefName(kVendor); }
  // Looks the vendor up first (the empty name too is refused); then takes its terms and copies
  // its address.
  void Vendor(const std::string& name);
  // Stored by name, without a lookup.
  std::string Class() const { return RefName(kClass); }
  void Class(std::string name) { SetRefName(kClass, std::move(name)); }
  std::string ShipMethod() const { return RefName(kShipMethod); }
  void ShipMethod(std::string name) { SetRefName(kShipMethod, std::move(name)); }
  std::string Terms() const { return RefName(kTerms); }
  // Looks the terms up and recomputes the due date, which then follows the transaction date;
  // the empty name does nothing at all.
  void Terms(const std::string& name);
  std::string ShipToEntity() const { return RefName(kShipToEntity); }
  // A customer gives its ship-to address, a vendor or other name its address; another kind of
  // entity is refused. The empty name clears the reference and keeps the address.
  void ShipToEntity(const std::string& name);

  Ref<txnItemLines> ItemLines() { return LinesAs<txnItemLines>(kItemLinesSlot); }

 protected:
  // Today's date and the company's address as the ship-to address.
  void ApplyCreationDefaults() override;
  void OnAmountChange() override;
};

}  // namespace brindlet
