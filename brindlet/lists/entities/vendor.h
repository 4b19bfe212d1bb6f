/*
 * Declares the vendor record: CompanyPartyRecord supplies the shared name, phone and company
 * properties, and Vendor adds the address, the 1099 flag, the type and terms references, notes and
 * money fields, each reading or writing its field by its Field index.
 */
#pragma once
// Vendor: one record of the vendor list; flat, with one address, a vendor type and terms.

#include <string>

#include "brindlet/engine/field_enum.h"
#include "brindlet/lists/entities/party_record.h"
#include "brindlet/lists/entities/vendor_fields.def"

namespace brindlet {

class Address;

inline constexpr const char* kVendorClsid = "{E4C8554F-272E-46EF-972E-9F5A6E818F7E}";
inline constexpr const char* kVendorIid = "{44B44E52-6BF1-4183-9A5E-E7EAE4738DED}";

// Deriving from CompanyPartyRecord<Vendor> lets the base read Vendor::kPhone and the like from
// this enum.
class Vendor : public CompanyPartyRecord<Vendor> {
 public:
  // The vendor's own fields, after the common ones (vendor_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_VENDOR_FIELDS, kCommonFieldCount) };

  Vendor();
  static const RecordKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  // Returns the address field as an object; Vendors::Add fills its lines through it, and Check1099
  // tests it for emptiness.
  Ref<brindlet::Address> Address() const { return AddressField(kAddress); }

  bool EligibleFor1099() const { return Bool(kEligibleFor1099); }
  void EligibleFor1099(bool v) { SetBool(kEligibleFor1099, v); }
  // These two are stored as reference names, written with RefOwn and bounded at 159 and 31
  // characters by the vendor rules.
  std::string VendorType() const { return RefName(kVendorType); }
  void VendorType(std::string v) { SetRefName(kVendorType, std::move(v)); }
  std::string Terms() const { return RefName(kTerms); }
  void Terms(std::string v) { SetRefName(kTerms, std::move(v)); }

  std::string NameOnCheck() const { return Text(kNameOnCheck); }
  void NameOnCheck(std::string v) { SetText(kNameOnCheck, std::move(v)); }
  std::string Notes() const { return Text(kNotes); }
  void Notes(std::string v) { SetText(kNotes, std::move(v)); }
  std::string AppendNotes() const { return Text(kAppendNotes); }
  void AppendNotes(std::string v) { SetText(kAppendNotes, std::move(v)); }
  // The add body sends a credit limit only when it is positive.
  Currency CreditLimit() const { return CurrencyValue(kCreditLimit); }
  void CreditLimit(Currency v) { SetCurrency(kCreditLimit, v); }
  std::string TaxId() const { return Text(kTaxId); }
  void TaxId(std::string v) { SetText(kTaxId, std::move(v)); }
  Currency Balance() const { return CurrencyValue(kBalance); }
  void Balance(Currency v) { SetCurrency(kBalance, v); }
  // Any nonzero opening balance makes the add body carry it together with its date; the modify
  // body never does.
  Currency OpeningBalance() const { return CurrencyValue(kOpeningBalance); }
  void OpeningBalance(Currency v) { SetCurrency(kOpeningBalance, v); }
  Date OpeningBalanceDate() const { return DateValue(kOpeningBalanceDate); }
  void OpeningBalanceDate(Date v) { SetDate(kOpeningBalanceDate, v); }
};

}  // namespace brindlet
