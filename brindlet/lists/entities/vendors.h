/*
 * Declares the vendor list collection and the arguments of its Add; every argument is optional,
 * and vendors.cpp decides what an absent one means.
 */
#pragma once
// Vendors: the list collection of vendors.

#include <optional>
#include <string>

#include "brindlet/engine/list_collection.h"
#include "brindlet/lists/entities/vendor.h"

namespace brindlet {

inline constexpr const char* kVendorsClsid = "{8DD9847B-97B2-4B11-A0EF-883C6457B908}";
inline constexpr const char* kVendorsIid = "{B0AD0CB2-DAE8-4E2F-B46E-83A8DA3FC142}";

// The arguments of Vendors::Add; a field left out keeps the new record's initial value.
struct VendorsAddArgs {
  std::optional<std::string> Name{}, CompanyName{}, VendorType{}, NameOnCheck{}, Terms{};
  // A currency, not text; the argument table gives it a default of an empty Currency.
  std::optional<Currency> CreditLimit{};
  std::optional<std::string> TaxId{};
  std::optional<Currency> OpeningBalance{};
  std::optional<Date> OpeningBalanceDate{};
  std::optional<std::string> AccountNumber{}, AltContact{}, AltPhone{}, Contact{}, Email{}, Fax{}, FirstName{},
      MiddleName{}, LastName{}, Phone{}, Salutation{};
  std::optional<std::string> AddressLine1{}, AddressLine2{}, AddressLine3{}, AddressCity{}, AddressState{},
      AddressPostalCode{}, AddressCountry{};
  std::optional<bool> EligibleFor1099{};
  std::optional<bool> IsActive{};
};

class Vendors : public ListCollection {
 public:
  BRINDLET_LIST_MEMBERS(Vendor)
  Vendors();
  static const ListPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  // The default {} leaves every argument empty, which yields an active vendor with an empty name.
  Ref<Vendor> Add(const VendorsAddArgs& args = {});


 protected:
  // Supplies a Vendor whenever ListCollection makes a record itself.
  Ref<ListRecord> NewObject() const override { return MakeRecord<Vendor>(); }
};

}  // namespace brindlet
