#pragma once
// The properties the named parties share, written once for the kinds that hold them: each
// reads and writes the field of its name in the kind's own table (Party::kPhone, say), so a
// kind derives from the one that matches its fields and lists only its own properties.
//   PartyRecord<Party>         the person's name (Salutation, FirstName, MiddleName,
//                              LastName), Phone, AltPhone, Email and AccountNumber: customer,
//                              vendor, employee, other name
//   CompanyPartyRecord<Party>  those, and CompanyName, Fax, Contact and AltContact: customer,
//                              vendor, other name

#include <string>
#include <utility>

#include "brindlet/engine/list_record.h"

namespace brindlet {

template <class Party>
class PartyRecord : public ListRecord {
 public:
  std::string Salutation() const { return Text(Party::kSalutation); }
  void Salutation(std::string v) { SetText(Party::kSalutation, std::move(v)); }
  std::string FirstName() const { return Text(Party::kFirstName); }
  void FirstName(std::string v) { SetText(Party::kFirstName, std::move(v)); }
  std::string MiddleName() const { return Text(Party::kMiddleName); }
  void MiddleName(std::string v) { SetText(Party::kMiddleName, std::move(v)); }
  std::string LastName() const { return Text(Party::kLastName); }
  void LastName(std::string v) { SetText(Party::kLastName, std::move(v)); }
  std::string Phone() const { return Text(Party::kPhone); }
  void Phone(std::string v) { SetText(Party::kPhone, std::move(v)); }
  std::string AltPhone() const { return Text(Party::kAltPhone); }
  void AltPhone(std::string v) { SetText(Party::kAltPhone, std::move(v)); }
  std::string Email() const { return Text(Party::kEmail); }
  void Email(std::string v) { SetText(Party::kEmail, std::move(v)); }
  std::string AccountNumber() const { return Text(Party::kAccountNumber); }
  void AccountNumber(std::string v) { SetText(Party::kAccountNumber, std::move(v)); }

 protected:
  explicit PartyRecord(const RecordKind& kind) : ListRecord(kind) {}
};

template <class Party>
class CompanyPartyRecord : public PartyRecord<Party> {
 public:
  std::string CompanyName() const { return this->Text(Party::kCompanyName); }
  void CompanyName(std::string v) { this->SetText(Party::kCompanyName, std::move(v)); }
  std::string Fax() const { return this->Text(Party::kFax); }
  void Fax(std::string v) { this->SetText(Party::kFax, std::move(v)); }
  std::string Contact() const { return this->Text(Party::kContact); }
  void Contact(std::string v) { this->SetText(Party::kContact, std::move(v)); }
  std::string AltContact() const { return this->Text(Party::kAltContact); }
  void AltContact(std::string v) { this->SetText(Party::kAltContact, std::move(v)); }

 protected:
  explicit CompanyPartyRecord(const RecordKind& kind) : PartyRecord<Party>(kind) {}
};

}  // namespace brindlet
