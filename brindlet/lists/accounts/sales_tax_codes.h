#pragma once
// SalesTaxCodes: the package's sales tax codes, on the frame shared by the account and
// classification lists. Add-only: codes are queried, added, deleted, saved and loaded.

#include <optional>
#include <string>

#include "brindlet/engine/list_collection.h"
#include "brindlet/lists/accounts/sales_tax_code.h"

namespace brindlet {

struct SalesTaxCodesAddArgs {
  std::optional<std::string> Name, Description;  // "" when missing
  std::optional<bool> IsTaxable;                 // false when missing
  std::optional<bool> IsActive;                  // true when missing
};

class SalesTaxCodes : public ListCollection {
 public:
  SalesTaxCodes();
  static const ListPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  // A new code (state New) under its name; only on the company's master collection.
  Ref<SalesTaxCode> Add(const SalesTaxCodesAddArgs& args = {});

  using ListCollection::GetAll;
  using ListCollection::GetActive;
  Ref<qcListObject> GetByFullName(const std::string& sFullName, const std::string& sMDBPath = "") {
    return LookupByFullName(sFullName, sMDBPath);
  }
  Ref<qcListObject> GetByListID(const std::string& sListID, const std::string& sMDBPath = "") {
    return LookupByListID(sListID, sMDBPath);
  }
  int32_t Commit(Ref<qcListObject> Member = nullptr) { return CommitMember(std::move(Member)); }

 protected:
  Ref<ListRecord> NewObject() const override { return std::make_shared<SalesTaxCode>(); }
};

}  // namespace brindlet
