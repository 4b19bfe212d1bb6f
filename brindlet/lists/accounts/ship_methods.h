#pragma once
// ShipMethods: the package's list of ShipMethods, on the frame shared by the account and
// classification lists.

#include <optional>
#include <string>

#include "brindlet/engine/list_collection.h"
#include "brindlet/lists/accounts/ship_method.h"

namespace brindlet {

struct ShipMethodsAddArgs {
  std::optional<std::string> Name;  // "" when missing
  std::optional<bool> IsActive;     // true when missing
};

class ShipMethods : public ListCollection {
 public:
  ShipMethods();
  static const ListPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  // A new ShipMethod (state New) under its name; only on the company's master collection.
  Ref<ShipMethod> Add(const ShipMethodsAddArgs& args = {});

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
  Ref<ListRecord> NewObject() const override { return std::make_shared<ShipMethod>(); }
};

}  // namespace brindlet
