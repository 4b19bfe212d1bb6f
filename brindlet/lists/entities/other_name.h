#pragma once
// OtherName: one record of the other-name list (neither customer, vendor nor employee);
// flat, with one address, and every field may be changed on a record the package holds.

#include <string>

#include "brindlet/engine/field_enum.h"
#include "brindlet/engine/list_record.h"
#include "brindlet/lists/entities/other_name_fields.def"

namespace brindlet {

class Address;

inline constexpr const char* kOtherNameClsid = "{79164B98-F614-4F6A-A40F-11FE252454CB}";
inline constexpr const char* kOtherNameIid = "{DF6FE767-FF70-4B5A-8B8F-91040D49BD19}";

class OtherName : public ListRecord {
 public:
  // The other name's own fields, after the common ones (other_name_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_OTHER_NAME_FIELDS, kCommonFieldCount) };

  OtherName();
  static const RecordKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  Ref<brindlet::Address> Address() const { return AddressField(kAddress); }

  std::string CompanyName() const { return Text(kCompanyName); }
  void CompanyName(std::string v) { SetText(kCompanyName, std::move(v)); }
  std::string Salutation() const { return Text(kSalutation); }
  void Salutation(std::string v) { SetText(kSalutation, std::move(v)); }
  std::string FirstName() const { return Text(kFirstName); }
  void FirstName(std::string v) { SetText(kFirstName, std::move(v)); }
  std::string MiddleName() const { return Text(kMiddleName); }
  void MiddleName(std::string v) { SetText(kMiddleName, std::move(v)); }
  std::string LastName() const { return Text(kLastName); }
  void LastName(std::string v) { SetText(kLastName, std::move(v)); }
  std::string Phone() const { return Text(kPhone); }
  void Phone(std::string v) { SetText(kPhone, std::move(v)); }
  std::string AltPhone() const { return Text(kAltPhone); }
  void AltPhone(std::string v) { SetText(kAltPhone, std::move(v)); }
  std::string Fax() const { return Text(kFax); }
  void Fax(std::string v) { SetText(kFax, std::move(v)); }
  std::string Email() const { return Text(kEmail); }
  void Email(std::string v) { SetText(kEmail, std::move(v)); }
  std::string Contact() const { return Text(kContact); }
  void Contact(std::string v) { SetText(kContact, std::move(v)); }
  std::string AltContact() const { return Text(kAltContact); }
  void AltContact(std::string v) { SetText(kAltContact, std::move(v)); }
  std::string AccountNumber() const { return Text(kAccountNumber); }
  void AccountNumber(std::string v) { SetText(kAccountNumber, std::move(v)); }
};

}  // namespace brindlet
