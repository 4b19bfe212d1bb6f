#pragma once
// SalesTaxCodes: the package's sales tax codes, on the frame shared by the account and
// classification lists. Add-only: codes are queried, added, deleted, saved and loaded.

#include <optional>
#include <string>

#include "brindlet/lists/frame/frame_list.h"
#include "brindlet/lists/sales_tax_codes/sales_tax_code.h"

namespace brindlet {

struct SalesTaxCodesAddArgs {
  std::optional<std::string> Name{}, Description{};  // "" when missing
  std::optional<bool> IsTaxable{};                   // false when missing
  std::optional<bool> IsActive{};                    // true when missing
};

class SalesTaxCodes : public FrameList {
 public:
  BRINDLET_LIST_MEMBERS(SalesTaxCode)
  SalesTaxCodes();
  static const ListPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  // A new code (state New) under its name; only on the company's master collection.
  Ref<SalesTaxCode> Add(const SalesTaxCodesAddArgs& args = {});

 protected:
  Ref<ListRecord> NewObject() const override { return MakeRecord<SalesTaxCode>(); }
};

}  // namespace brindlet
