#pragma once
// PaymentMethods: the package's list of PaymentMethods, on the frame shared by the account and
// classification lists.

#include <optional>
#include <string>

#include "brindlet/engine/list_collection.h"
#include "brindlet/lists/accounts/payment_method.h"

namespace brindlet {

struct PaymentMethodsAddArgs {
  std::optional<std::string> Name;  // "" when missing
  std::optional<bool> IsActive;     // true when missing
};

class PaymentMethods : public ListCollection {
 public:
  PaymentMethods();
  static const ListPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  // A new PaymentMethod (state New) under its name; only on the company's master collection.
  Ref<PaymentMethod> Add(const PaymentMethodsAddArgs& args = {});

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
  Ref<ListRecord> NewObject() const override { return std::make_shared<PaymentMethod>(); }
};

}  // namespace brindlet
