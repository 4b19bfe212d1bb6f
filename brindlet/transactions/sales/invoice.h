#pragma once
// Invoice: a sale on credit to a customer. Beside the sales header it carries the receivables
// account, a ship-to address, pending and finance-charge flags, a ship date and method, the
// transactions the package linked to it, and the amounts it derives: applied amount, balance
// remaining and the early-payment discount its terms offer.

#include <string>

#include "brindlet/transactions/lines/txn_linked_transaction.h"
#include "brindlet/transactions/sales/invoice_fields.def"
#include "brindlet/transactions/sales/sales_txn.h"

namespace brindlet {

class Invoice : public SalesTxn {
 public:
  // The invoice's own fields, after the sales fields (invoice_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_INVOICE_FIELDS, kSalesFields) };
  static constexpr size_t kLinkedTxnsSlot = 1;

  Invoice();
  static const TxnKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  Ref<Address> ShipTo() const { return AddressField(kShipTo); }
  bool IsPending() const { return Bool(kIsPending); }
  void IsPending(bool value) { SetBool(kIsPending, value); }
  bool IsFinanceCharge() const { return Bool(kIsFinanceCharge); }
  // The transaction date, today's at the making, while no ship date was given: it follows the
  // transaction date Add gives or a later put, as the due date does; a ship date put stays as put.
  Date ShipDate() const { return DateValue(kShipDate); }
  void ShipDate(Date value) { SetDate(kShipDate, value); }
  // Payments and credits applied, as the package reports them: a negative amount.
  Currency AppliedAmount() const { return CurrencyValue(kAppliedAmount); }
  // What the customer owes: the lines and their sales tax, less what was applied.
  Currency BalanceRemaining() const { return CurrencyValue(kBalanceRemaining); }
  // What early payment earns under the terms: their percentage of the lines less what was
  // applied, not of the tax, in cents; worked out with the other totals.
  Currency SuggestedDiscountAmount() const { return CurrencyValue(kSuggestedDiscountAmount); }
  Date SuggestedDiscountDate() const { return DateValue(kSuggestedDiscountDate); }
  std::string ARAccount() const { return RefName(kARAccount); }
  // Looks the account up: it must be an accounts-receivable account; the empty name too is
  // refused.
  void ARAccount(const std::string& name);
  std::string ShipMethod() const { return RefName(kShipMethod); }
  void ShipMethod(std::string name) { SetRefName(kShipMethod, std::move(name)); }
  Ref<txnLinkedTransactions> LinkedTxns() { return LinesAs<txnLinkedTransactions>(kLinkedTxnsSlot); }

 protected:
  // Today's dates, the preferences' FOB, ship method, print flag, tax code and tax item.
  void ApplyCreationDefaults() override;
  void RecalcTotals() override;
  void CopyCustomerAddresses(const Ref<qcListObject>& customer) override;
};

}  // namespace brindlet
