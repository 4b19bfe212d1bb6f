#pragma once
// OtherNames: the list collection of other names.

#include <optional>
#include <string>

#include "brindlet/engine/list_collection.h"
#include "brindlet/lists/entities/other_name.h"

namespace brindlet {

inline constexpr const char* kOtherNamesClsid = "{9D642CB0-8667-4C96-A2B4-6109B446F7E2}";
inline constexpr const char* kOtherNamesIid = "{23B393D4-83A2-4944-9711-4552FF608308}";

// The arguments of OtherNames::Add; a field left out keeps the new record's initial value.
struct OtherNamesAddArgs {
  std::optional<std::string> Name{}, CompanyName{}, AccountNumber{}, AltContact{}, AltPhone{}, Contact{}, Email{},
      Fax{}, FirstName{}, MiddleName{}, LastName{}, Phone{}, Salutation{};
  std::optional<std::string> AddressLine1{}, AddressLine2{}, AddressLine3{}, AddressCity{}, AddressState{},
      AddressPostalCode{}, AddressCountry{};
  std::optional<bool> IsActive{};
};

class OtherNames : public ListCollection {
 public:
  BRINDLET_LIST_MEMBERS(OtherName)
  OtherNames();
  static const ListPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  Ref<OtherName> Add(const OtherNamesAddArgs& args = {});


 protected:
  Ref<ListRecord> NewObject() const override { return MakeRecord<OtherName>(); }
};

}  // namespace brindlet
