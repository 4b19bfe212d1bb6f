#pragma once
// Estimate: a proposal to a customer. The sales header without receivables account, ship-to
// address or linked transactions; its lines carry markups, and it derives its total as
// subtotal plus sales tax. Nothing is taken from the preferences when it is made; a customer
// without a sales tax item of its own leaves it the company's default one, as it does a sale, so
// that it quotes the tax the invoice made from it charges.

#include "brindlet/transactions/sales/estimate_fields.def"
#include "brindlet/transactions/sales/sales_txn.h"

namespace brindlet {

class Estimate : public SalesTxn {
 public:
  // The estimate's own fields, after the sales fields (estimate_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_ESTIMATE_FIELDS, kSalesFields) };

  Estimate();
  static const TxnKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  Currency Total() const { return CurrencyValue(kTotal); }

 protected:
  // Today's transaction date only.
  void ApplyCreationDefaults() override { TxnRecord::ApplyCreationDefaults(); }
  void RecalcTotals() override;
};

}  // namespace brindlet
