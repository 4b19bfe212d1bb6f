// Temporary: the Customer kind as written out by hand, against the one from its field table.
#include "brindlet/lists/entities/customer.h"

#include <gtest/gtest.h>

#include "brindlet/core/address.h"
#include "brindlet/core/enums.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/core/qc_list_object_refs.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/lists/entities/entity_fields.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "tests/lists/kind_table_compare.h"

namespace brindlet {
namespace {

// Field numbers for the kind built below, starting after kCommonFieldCount in the same order as
// the FieldDef entries appended to k.fields, so the enum and that list must be edited together.
struct OldCustomer {
  enum Field : uint16_t {
    // Holds the text of the FullName element as read; the full name that is written out is
    // kFieldFullName.
    kFullNameAsRead = kCommonFieldCount,
    kCustomerType, kTerms, kSalesRep, kSalesTaxCode, kSalesTaxItem, kJobType,
    kCompanyName, kSalutation, kFirstName, kMiddleName, kLastName, kSuffix, kPrintAs, kPhone, kMobile, kPager,
    kAltPhone, kFax, kEmail, kContact, kAltContact,
    kBalance, kOpeningBalance, kOpeningBalanceDate, kTotalBalance, kResaleNumber, kAccountNumber, kCreditLimit,
    kJobStartDate, kJobProjectedEndDate, kJobEndDate, kJobDescription, kNotes, kAppendNotes,
    kIsStatementWithParent, kBillTo, kShipTo, kJobStatus, kDeliveryMethod,
  };
};
using C = OldCustomer;
using F = FieldType;
using S = SetRule;
using W = WriteForm;



// Builds the Customer RecordKind by hand, step by step; the test at the end expects it to match
// Customer::Kind() row for row.
RecordKind OldKind() {
  RecordKind k;
  // Shared field groups handed to the Append helpers, so name and contact steps come out in one
  // order in the add body, the modify body and the image.
  const PersonNameFields names{C::kSalutation, C::kFirstName, C::kMiddleName, C::kLastName};
  const ContactFields contacts{C::kPhone, C::kMobile,  C::kPager,   C::kAltPhone,
                               C::kFax,   C::kEmail,   C::kContact, C::kAltContact};
  k.className = "Customer";
  k.errorWord = "Customer";
  k.objectType = qoObjectTypeCustomer;
  k.ownListType = qoListCustomers;
  // Customers nest, a job sitting under its parent customer.
  k.hierarchical = true;
  k.reportsAddressState = true;
  k.fields = CommonFields();
  // Each FieldDef gives the name, the type, the set rule and, for references or enums, the target
  // list or code table; kEmptyKeepsValue makes an empty element keep the current value. Entries
  // with no set rule, such as Balance, Suffix, Mobile and Pager, have no public setter in the
  // tests, and AltContact with IfChanged marks the record only when its text changes.
  std::vector<FieldDef> own = {
      {"FullNameAsRead", F::Text},
      {"CustomerType", F::Ref, S::NewOnly, qoListCustomerTypes},
      {"Terms", F::Ref, S::NewOnly, qoListTerms},
      {"SalesRep", F::Ref, S::NewOnly, qoListSalesRep},
      {"SalesTaxCode", F::Ref, S::NewOnly, qoListSalesTaxCodes},
      {"SalesTaxItem", F::Ref, S::NewOnly, qoListItems},
      {"JobType", F::Ref, S::NewOnly, qoListJobTypes},
      {"CompanyName", F::Text, S::Modifiable},
      {"Salutation", F::Text, S::Modifiable},
      {"FirstName", F::Text, S::Modifiable},
      {"MiddleName", F::Text, S::Modifiable},
      {"LastName", F::Text, S::Modifiable},
      {"Suffix", F::Text},
      {"PrintAs", F::Text, S::NewOnly},
      {"Phone", F::Text, S::Modifiable},
      {"Mobile", F::Text},
      {"Pager", F::Text},
      {"AltPhone", F::Text, S::Modifiable},
      {"Fax", F::Text, S::Modifiable},
      {"Email", F::Text, S::Modifiable},
      {"Contact", F::Text, S::Modifiable},
      {"AltContact", F::Text, S::IfChanged},
      {"Balance", F::Currency},
      {"OpeningBalance", F::Currency, S::NewOnly},
      {"OpeningBalanceDate", F::Date, S::NewOnly},
      {"TotalBalance", F::Currency},
      {"ResaleNumber", F::Text, S::NewOnly},
      {"AccountNumber", F::Text, S::Modifiable},
      {"CreditLimit", F::Currency, S::NewOnly},
      {"JobStartDate", F::Date, S::NewOnly},
      {"JobProjectedEndDate", F::Date, S::NewOnly},
      {"JobEndDate", F::Date, S::NewOnly},
      {"JobDescription", F::Text, S::NewOnly},
      {"Notes", F::Text, S::NewOnly},
      {"AppendNotes", F::Text, S::NewOnly},
      {"IsStatementWithParent", F::Boolean, S::NewOnly, 0, kEmptyKeepsValue},
      {"BillTo", F::Address},
      {"ShipTo", F::Address},
      {"JobStatus", F::Enum, S::NewOnly, qoeJobStatus},
      {"DeliveryMethod", F::Enum, S::NewOnly, qoeDeliveryMethod, kEmptyKeepsValue},
  };
  k.fields.insert(k.fields.end(), own.begin(), own.end());

  // Maps element names in a CustomerRet to fields; several differ from the field names, such as
  // OpenBalance, JobDesc and ItemSalesTaxRef, and the FullName element goes to kFullNameAsRead
  // rather than the computed full name.
  k.elements = {
      {"ListID", kFieldListID}, {"TimeCreated", kFieldTimeCreated}, {"TimeModified", kFieldTimeModified},
      {"EditSequence", kFieldEditSequence}, {"Name", kFieldName}, {"FullName", C::kFullNameAsRead},
      {"IsActive", kFieldIsActive}, {"ParentRef", kFieldParent}, {"Sublevel", kFieldSublevel},
      {"CompanyName", C::kCompanyName}, {"Salutation", C::kSalutation}, {"FirstName", C::kFirstName},
      {"MiddleName", C::kMiddleName}, {"LastName", C::kLastName}, {"Suffix", C::kSuffix},
      {"BillAddress", C::kBillTo}, {"ShipAddress", C::kShipTo}, {"PrintAs", C::kPrintAs}, {"Phone", C::kPhone},
      {"Mobile", C::kMobile}, {"Pager", C::kPager}, {"AltPhone", C::kAltPhone}, {"Fax", C::kFax},
      {"Email", C::kEmail}, {"Contact", C::kContact}, {"AltContact", C::kAltContact},
      {"CustomerTypeRef", C::kCustomerType}, {"TermsRef", C::kTerms}, {"SalesRepRef", C::kSalesRep},
      {"Balance", C::kBalance}, {"TotalBalance", C::kTotalBalance}, {"OpenBalance", C::kOpeningBalance},
      {"OpenBalanceDate", C::kOpeningBalanceDate}, {"SalesTaxCodeRef", C::kSalesTaxCode},
      {"ItemSalesTaxRef", C::kSalesTaxItem}, {"ResaleNumber", C::kResaleNumber},
      {"AccountNumber", C::kAccountNumber}, {"CreditLimit", C::kCreditLimit}, {"JobStatus", C::kJobStatus},
      {"JobStartDate", C::kJobStartDate}, {"JobProjectedEndDate", C::kJobProjectedEndDate},
      {"JobEndDate", C::kJobEndDate}, {"JobDesc", C::kJobDescription}, {"JobTypeRef", C::kJobType},
      {"Notes", C::kNotes}, {"AppendNotes", C::kAppendNotes},
      {"IsStatementWithParent", C::kIsStatementWithParent}, {"DeliveryMethod", C::kDeliveryMethod},
      {"UserData", kFieldUserData},
  };

  // The add body, in written order; the IfSet and IfNonZero forms leave an element out when its
  // field is empty or zero, and AddressIfChanged writes an address only when it is not Clean.
  k.addBody = {
      {kFieldName, "Name", W::TextIfSet},
      {kFieldIsActive, "IsActive", W::Bool},
      {kFieldParent, "ParentRef", W::RefByName},
      {C::kCompanyName, "CompanyName", W::TextIfSet},
  };
  AppendPersonNameSteps(k.addBody, names, W::TextIfSet);
  k.addBody.insert(k.addBody.end(), {
      {C::kSuffix, "Suffix", W::TextIfSet},
      {C::kBillTo, "BillAddress", W::AddressIfChanged},
      {C::kShipTo, "ShipAddress", W::AddressIfChanged},
  });
  // Passing true writes Mobile and Pager here and in the image; the modify body passes false and
  // leaves them out.
  AppendContactSteps(k.addBody, contacts, W::TextIfSet, /*mobileAndPager=*/true);
  // PrintAs and AppendNotes have no step here, so they never reach an add body even when set.
  k.addBody.insert(k.addBody.end(), {
      {C::kCustomerType, "CustomerTypeRef", W::RefByName},
      {C::kTerms, "TermsRef", W::RefByName},
      {C::kSalesRep, "SalesRepRef", W::RefByName},
      {C::kOpeningBalance, "OpenBalance", W::AmountIfNonZero},
      {C::kOpeningBalanceDate, "OpenBalanceDate", W::DateIfSet},
      {C::kSalesTaxCode, "SalesTaxCodeRef", W::RefByName},
      {C::kSalesTaxItem, "ItemSalesTaxRef", W::RefByName},
      {C::kResaleNumber, "ResaleNumber", W::TextIfSet},
      {C::kAccountNumber, "AccountNumber", W::TextIfSet},
      {C::kCreditLimit, "CreditLimit", W::AmountIfNonZero},
      {C::kJobStatus, "JobStatus", W::EnumKeyIfSet},
      {C::kJobStartDate, "JobStartDate", W::DateIfSet},
      {C::kJobProjectedEndDate, "JobProjectedEndDate", W::DateIfSet},
      {C::kJobEndDate, "JobEndDate", W::DateIfSet},
      {C::kJobDescription, "JobDesc", W::TextIfSet},
      {C::kJobType, "JobTypeRef", W::RefByName},
      {C::kNotes, "Notes", W::TextIfSet},
      {C::kIsStatementWithParent, "IsStatementWithParent", W::BoolIfTrue},
      {C::kDeliveryMethod, "DeliveryMethod", W::EnumDescIfSet},
  });

  // A cleared address line must reach the package, so modify bodies carry every line.
  k.modifyBody = {
      {kFieldListID, "ListID", W::Text},
      {kFieldEditSequence, "EditSequence", W::Text},
      {C::kCompanyName, "CompanyName", W::Text},
  };
  // Plain Text writes every field even when it is empty, which is how an emptied field reaches the
  // package as an empty element.
  AppendPersonNameSteps(k.modifyBody, names, W::Text);
  k.modifyBody.insert(k.modifyBody.end(), {
      {C::kBillTo, "BillAddress", W::AddressAllLinesIfChanged},
      {C::kShipTo, "ShipAddress", W::AddressAllLinesIfChanged},
  });
  // Only the contact fields that can change after a read go out here: Phone, AltPhone, Fax, Email,
  // Contact and AltContact.
  AppendContactSteps(k.modifyBody, contacts, W::Text, /*mobileAndPager=*/false);
  k.modifyBody.insert(k.modifyBody.end(), {
      {C::kAccountNumber, "AccountNumber", W::Text},
  });

  // The image head writes identity, times, Name and kFieldFullName, and since customers nest,
  // ParentRef and Sublevel as well.
  k.image = ListImageHead(kFieldFullName, /*nests=*/true);
  k.image.insert(k.image.end(), {
      {C::kCompanyName, "CompanyName", W::Text},
  });
  AppendPersonNameSteps(k.image, names, W::Text);
  k.image.insert(k.image.end(), {
      {C::kSuffix, "Suffix", W::Text},
      {C::kBillTo, "BillAddress", W::AddressAlways},
      {C::kShipTo, "ShipAddress", W::AddressAlways},
      {C::kPrintAs, "PrintAs", W::Text},
  });
  AppendContactSteps(k.image, contacts, W::Text, /*mobileAndPager=*/true);
  // The RefOwn entries carry no element name here, yet the image shows CustomerTypeRef,
  // SalesRepRef and JobTypeRef; OpeningBalance, OpeningBalanceDate and AppendNotes have no step,
  // so they are not part of the image.
  k.image.insert(k.image.end(), {
      {C::kCustomerType, "", W::RefOwn},
      {C::kTerms, "TermsRef", W::RefByName},
      {C::kSalesRep, "", W::RefOwn},
      {C::kBalance, "Balance", W::Amount},
      {C::kTotalBalance, "TotalBalance", W::Amount},
      {C::kSalesTaxCode, "SalesTaxCodeRef", W::RefByName},
      {C::kSalesTaxItem, "ItemSalesTaxRef", W::RefByName},
      {C::kResaleNumber, "ResaleNumber", W::Text},
      {C::kAccountNumber, "AccountNumber", W::Text},
      {C::kCreditLimit, "CreditLimit", W::Amount},
      {C::kJobStatus, "JobStatus", W::EnumDescription},
      {C::kJobStartDate, "JobStartDate", W::Date},
      {C::kJobProjectedEndDate, "JobProjectedEndDate", W::Date},
      {C::kJobEndDate, "JobEndDate", W::Date},
      {C::kJobDescription, "JobDesc", W::Text},
      {C::kJobType, "", W::RefOwn},
      {C::kNotes, "Notes", W::Text},
      {C::kIsStatementWithParent, "IsStatementWithParent", W::Bool},
      {C::kDeliveryMethod, "DeliveryMethod", W::EnumDescription},
      {kFieldUserData, "UserData", W::UserData},
  });

  // Every rule runs and each failure is recorded in this order, so this order is the order of
  // error entries; Contact and AltContact reuse kErrCustomerNameTooLong with their own
  // 31-character message.
  k.rules = {
      {RuleKind::Name, 0, 41, kErrCustomerNameTooLong, "Name", kMsgCustomerNameTooLong},
      {RuleKind::Parent, 0, 0, 0, {}, {}},
      {RuleKind::MaxLength, C::kCompanyName, 41, kErrCustomerNameTooLong, "Company Name", kMsgCustomerNameTooLong},
  };
  AppendPersonNameRules(k.rules, names);
  k.rules.insert(k.rules.end(), {
      PhoneRule(C::kPhone, "Phone"),
      {RuleKind::Address, C::kBillTo, 0, 0, "BillTo", {}},
      {RuleKind::Address, C::kShipTo, 0, 0, "ShipTo", {}},
      PhoneRule(C::kAltPhone, "Alt Phone"),
      EmailRule(C::kEmail),
      {RuleKind::MaxLength, C::kContact, 31, kErrCustomerNameTooLong, "Contact", "Contact cannot exceed 31 characters"},
      {RuleKind::MaxLength, C::kAltContact, 31, kErrCustomerNameTooLong, "Alt Contact",
       "Alt Contact cannot exceed 31 characters"},
      {RuleKind::MaxLength, C::kResaleNumber, 15, kErrResaleNumberTooLong, "Resale Number", kMsgResaleNumberTooLong},
      AccountNumberRule(C::kAccountNumber),
      {RuleKind::MaxLength, C::kJobDescription, 99, kErrJobDescriptionTooLong, "Job Description",
       kMsgJobDescriptionTooLong},
  });
  // The comma operator runs Finish before k is returned.
  return k.Finish(), k;
}

// ExpectSameKind compares the two kinds, so a row added to one table has to be added to the other.
TEST(CustomerTableMove, SameRowsAsTheHandWrittenTable) { testing::ExpectSameKind(OldKind(), Customer::Kind()); }

}  // namespace
}  // namespace brindlet
