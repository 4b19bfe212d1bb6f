#pragma once
// Credit memo: an amount credited to a customer. Beside the sales header it carries the
// receivables account, a ship-to address, the pending flag, a ship date and method, the
// transactions the package linked to it and its total. It takes no company defaults, and its
// terms give no due date.

#include <string>

#include "brindlet/transactions/lines/txn_linked_transaction.h"
#include "brindlet/transactions/sales/credit_memo_fields.def"
#include "brindlet/transactions/sales/sales_txn.h"

namespace brindlet {

class CreditMemo : public SalesTxn {
 public:
  // The credit memo's own fields, after the sales fields (credit_memo_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_CREDIT_MEMO_FIELDS, kSalesFields) };
  static constexpr size_t kLinkedTxnsSlot = 1;

  CreditMemo();
  static const TxnKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  Ref<Address> ShipTo() const { return AddressField(kShipTo); }
  bool IsPending() const { return Bool(kIsPending); }
  void IsPending(bool value) { SetBool(kIsPending, value); }
  Date ShipDate() const { return DateValue(kShipDate); }
  void ShipDate(Date value) { SetDate(kShipDate, value); }
  // The package's total of a parsed credit memo; the lines' total with the sales tax on a new one.
  Currency Total() const { return CurrencyValue(kTotal); }
  std::string ARAccount() const { return RefName(kARAccount); }
  // Looks the account up: it must be an accounts-receivable account; the empty name too is
  // refused.
  void ARAccount(const std::string& name);
  std::string ShipMethod() const { return RefName(kShipMethod); }
  void ShipMethod(std::string name) { SetRefName(kShipMethod, std::move(name)); }
  Ref<txnLinkedTransactions> LinkedTxns() { return LinesAs<txnLinkedTransactions>(kLinkedTxnsSlot); }

 protected:
  void RecalcTotals() override;
  void CopyCustomerAddresses(const Ref<qcListObject>& customer) override;
};

}  // namespace brindlet
