#pragma once
// Company: the open company file as the library sees it. The session makes one on every
// successful connect and fills it from the company query; it carries the company's
// names, contact data, fiscal months and three addresses, owns one master instance of
// each of the library's 32 collections and the registry of the 19 list collections, and
// offers the default receivables account, the preferences, a validation of all lists
// and a commit of all lists in one message.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "brindlet/core/collection_getters.h"
#include "brindlet/core/master_collections.h"
#include "brindlet/core/session_mark.h"
#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/automation/ref.h"

namespace brindlet {

class Address;
class Lists;
class Preferences;
class qcErrors;
class XMLBLDR;
class XmlNode;

inline constexpr const char* kCompanyClsid = "{5E7CE903-0488-4503-96BF-1CF32248C237}";
inline constexpr const char* kCompanyIid = "{A9EB9138-55F5-4C93-89CF-1718A31064D7}";

class Company : public AutomationObject {
 public:
  // Creates the three addresses, the registry with its 19 lists, and the other masters;
  // nothing is sent.
  Company();
  ~Company() override;

  // The month codes as decimal text: "1" to "12", "0" until the company query gave one.
  std::string FirstMonthIncomeTaxYear() const { return std::to_string(firstMonthIncomeTaxYear_); }
  std::string FirstMonthFiscalYear() const { return std::to_string(firstMonthFiscalYear_); }
  const std::string& Name() const { return name_; }
  const std::string& LegalName() const { return legalName_; }
  const Ref<brindlet::Address>& Address() const { return address_; }
  const Ref<brindlet::Address>& AddressForCustomers() const { return addressForCustomers_; }
  const Ref<brindlet::Address>& LegalAddress() const { return legalAddress_; }
  const std::string& Phone() const { return phone_; }
  const std::string& Fax() const { return fax_; }
  const std::string& Email() const { return email_; }
  const std::string& EmailForCustomers() const { return emailForCustomers_; }
  const std::string& WebSite() const { return webSite_; }
  // The tax form text as the package gave it.
  const std::string& qbEnumTaxForm() const { return taxForm_; }
  const std::string& CompanyType() const { return companyType_; }
  const Ref<brindlet::Lists>& Lists() const { return lists_; }
  // Filled by ValidateAll; created on first use.
  Ref<qcErrors> Errors() const;

  // The master instance of the named collection (one of the 32, letter case ignored):
  // the same object on every call. "Invalid procedure call or argument" (5) for any
  // other name.
  Ref<AutomationObject> Collection(std::string_view name) const;
  // The same as its own class, for each collection that is built: Accounts(), Customers() ...
  BRINDLET_COLLECTION_GETTERS

  // Sends the add and modify requests of every list's new and changed members in one
  // message; each list takes the responses to its own requests. A company whose session a later
  // connect replaced sends nothing: kErrSessionReplaced is raised. Answers the first
  // non-zero status among the responses, else kErrCommitFailed when a list left a member
  // unfiled (its own validation included); 0 only when every member was written and accepted,
  // or nothing was to be sent. In raise mode a non-zero answer raises, as a list's commit does.
  int32_t Commit();
  // Validates every list; one entry in Errors per list that failed. True when none did.
  bool ValidateAll();
  // The full name of the first receivables account the package returns, asked once per
  // company once found; "" when there is none. Not asked for a company whose session a later
  // connect replaced (kErrSessionReplaced).
  std::string DefaultARAccount();
  // Created empty on first use; filled by the session's preferences query.
  Ref<brindlet::Preferences> Preferences();

  // --- Internal to the library -----------------------------------------------------
  // Fills the company from the company query's response element (CompanyQueryRs).
  // "Unknown Field: " + name (0x800403EB, "Brindlet: Companies") for an element the
  // company record does not have; a month text the Month table lacks fails its lookup.
  int32_t FromDom(const XmlNode& obj);

  const ClassInfo& GetClassInfo() const override;
  static const ClassInfo& TypeInfo();

 private:
  void ReadCompanyRecord(const XmlNode& record);

  std::string name_, legalName_, phone_, fax_, email_, emailForCustomers_, webSite_;
  int32_t firstMonthFiscalYear_ = 0;
  int32_t firstMonthIncomeTaxYear_ = 0;
  std::string taxForm_, companyType_;
  Ref<brindlet::Address> addressForCustomers_, legalAddress_, address_;
  Ref<brindlet::Preferences> preferences_;
  std::string defaultARAccount_;
  mutable Ref<qcErrors> errors_;
  Ref<XMLBLDR> builder_;
  Ref<brindlet::Lists> lists_;
  std::array<Ref<AutomationObject>, kMasterCollectionCount> masters_;  // in MasterCollectionTable() order
  SessionMark session_ = SessionMark::Current();  // the session whose company query made it
};

}  // namespace brindlet
