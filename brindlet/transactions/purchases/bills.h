#pragma once
// Bills: the bills of the company file, on the transaction collection engine. Add gives a zero
// transaction date today's; without a due date the bill falls due by the terms named to it, else
// its vendor's, else the company's days for bills, following its transaction date.

#include <optional>
#include <string>

#include "brindlet/engine/txn_collection.h"
#include "brindlet/transactions/purchases/bill.h"

namespace brindlet {

struct BillsAddArgs {
  std::optional<std::string> Vendor{};
  std::optional<Date> TxnDate{};
  std::optional<Date> DueDate{};
  std::optional<std::string> Terms{};
  std::optional<std::string> RefNumber{};
  std::optional<std::string> Memo{};
};

class Bills : public TxnCollectionOf<Bill> {
 public:
  Bills();
  static const TxnPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  // The transaction date the bill took is written back into `args`, and so is the date a due
  // date not given starts from: the transaction date.
  Ref<Bill> Add(BillsAddArgs& args);
  Ref<Bill> Add(BillsAddArgs&& args = {}) { return Add(args); }
};

}  // namespace brindlet
