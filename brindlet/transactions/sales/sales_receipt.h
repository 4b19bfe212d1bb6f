#pragma once
// Sales receipt: a sale with the money taken for it. Beside the sales header it carries a
// ship-to address, the pending flag, how the customer paid (payment method, check number),
// the account the money is deposited to, a ship date and method, and its total. It takes no
// company defaults and has no terms.

#include <string>

#include "brindlet/transactions/sales/sales_receipt_fields.def"
#include "brindlet/transactions/sales/sales_txn.h"

namespace brindlet {

class SalesReceipt : public SalesTxn {
 public:
  // The sales receipt's own fields, after the sales fields (sales_receipt_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_SALES_RECEIPT_FIELDS, kSalesFields) };

  SalesReceipt();
  static const TxnKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  Ref<Address> ShipTo() const { return AddressField(kShipTo); }
  bool IsPending() const { return Bool(kIsPending); }
  void IsPending(bool value) { SetBool(kIsPending, value); }
  std::string CheckNumber() const { return Text(kCheckNumber); }
  void CheckNumber(std::string value) { SetText(kCheckNumber, std::move(value)); }
  std::string PaymentMethod() const { return RefName(kPaymentMethod); }
  void PaymentMethod(std::string name) { SetRefName(kPaymentMethod, std::move(name)); }
  Date ShipDate() const { return DateValue(kShipDate); }
  void ShipDate(Date value) { SetDate(kShipDate, value); }
  std::string ShipMethod() const { return RefName(kShipMethod); }
  void ShipMethod(std::string name) { SetRefName(kShipMethod, std::move(name)); }
  // The package's total of a parsed receipt; the lines' total with the sales tax on a new one.
  Currency Total() const { return CurrencyValue(kTotal); }
  // Not looked up, and taken in any state: the receipt stays as it was.
  std::string DepositToAccount() const { return RefName(kDepositToAccount); }
  void DepositToAccount(std::string name) { SetRefName(kDepositToAccount, std::move(name)); }

 protected:
  void RecalcTotals() override;
  void TakeCustomerTerms(const std::string&) override {}
  void CopyCustomerAddresses(const Ref<qcListObject>& customer) override;
};

}  // namespace brindlet
