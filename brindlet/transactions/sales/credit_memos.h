#pragma once
// CreditMemos: the credit memos of the company file, on the transaction collection engine. Its
// Add reads no company preference and fills in no default account.

#include "brindlet/engine/txn_collection.h"
#include "brindlet/transactions/sales/credit_memo.h"
#include "brindlet/transactions/sales/invoices.h"

namespace brindlet {

// The same arguments as an invoice's Add.
using CreditMemosAddArgs = InvoicesAddArgs;

class CreditMemos : public TxnCollectionOf<CreditMemo> {
 public:
  CreditMemos();
  static const TxnPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  Ref<CreditMemo> Add(const CreditMemosAddArgs& args = {});
};

}  // namespace brindlet
