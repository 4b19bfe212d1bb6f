#pragma once
// VendorCredits: the vendor credits of the company file, on the transaction collection
// engine. Add gives a zero transaction date today's date, and tells the caller so.

#include <optional>
#include <string>

#include "brindlet/engine/txn_collection.h"
#include "brindlet/transactions/purchases/vendor_credit.h"

namespace brindlet {

struct VendorCreditsAddArgs {
  std::optional<std::string> Vendor{};
  std::optional<Date> TxnDate{};
  std::optional<std::string> RefNumber{};
  std::optional<std::string> Memo{};
};

class VendorCredits : public TxnCollectionOf<VendorCredit> {
 public:
  VendorCredits();
  static const TxnPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  // The date the credit took is written back into `args`.
  Ref<VendorCredit> Add(VendorCreditsAddArgs& args);
  Ref<VendorCredit> Add(VendorCreditsAddArgs&& args = {}) { return Add(args); }
};

}  // namespace brindlet
