#pragma once
// VendorCredit: an amount a vendor credits to the company, made up of its item and expense
// lines. It takes nothing of its vendor but the reference.

#include "brindlet/transactions/purchases/vendor_txn.h"

namespace brindlet {

class VendorCredit : public VendorTxn {
 public:
  VendorCredit();
  static const TxnKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  Currency Amount() const { return CurrencyValue(kAmount); }
};

}  // namespace brindlet
