#pragma once
// Bills: the bills of the company file, on the transaction collection engine. Add gives a
// zero transaction or due date today's date, and tells the caller so.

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

  // The dates the bill took are written back into `args`.
  Ref<Bill> Add(BillsAddArgs& args);
  Ref<Bill> Add(BillsAddArgs&& args = {}) { return Add(args); }
};

}  // namespace brindlet
