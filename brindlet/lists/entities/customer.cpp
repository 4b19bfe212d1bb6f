#include "brindlet/lists/entities/customer.h"
#include "brindlet/lists/entities/entities_type_info.h"

#include "brindlet/core/address.h"
#include "brindlet/core/enums.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/core/qc_list_object_refs.h"
#include "brindlet/engine/detail/field_store.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/lists/entities/entity_fields.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using C = Customer;
using W = WriteForm;

RecordKind MakeKind() {
  RecordKind k;
  const PersonNameFields names{C::kSalutation, C::kFirstName, C::kMiddleName, C::kLastName};
  const ContactFields contacts{C::kPhone, C::kMobile,  C::kPager,   C::kAltPhone,
                               C::kFax,   C::kEmail,   C::kContact, C::kAltContact};
  k.className = "Customer";
  k.errorWord = "Customer";
  k.objectType = qoObjectTypeCustomer;
  k.ownListType = qoListCustomers;
  k.hierarchical = true;
  k.reportsAddressState = true;
  k.fields = CommonFields();
  k.elements = ListElementHead(C::kFullNameAsRead, /*nests=*/true);
  AppendFieldTable(k, kCommonFieldCount, BRINDLET_FIELD_ROWS(BRINDLET_CUSTOMER_FIELDS));
  k.elements.push_back({"UserData", kFieldUserData});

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
  AppendContactSteps(k.addBody, contacts, W::TextIfSet, /*mobileAndPager=*/true);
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
  AppendPersonNameSteps(k.modifyBody, names, W::Text);
  k.modifyBody.insert(k.modifyBody.end(), {
      {C::kBillTo, "BillAddress", W::AddressAllLinesIfChanged},
      {C::kShipTo, "ShipAddress", W::AddressAllLinesIfChanged},
  });
  AppendContactSteps(k.modifyBody, contacts, W::Text, /*mobileAndPager=*/false);
  k.modifyBody.insert(k.modifyBody.end(), {
      {C::kAccountNumber, "AccountNumber", W::Text},
  });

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
  return k.Finish(), k;
}

}  // namespace

const RecordKind& Customer::Kind() {
  static const RecordKind kind = MakeKind();
  return kind;
}

Customer::Customer() : ListRecord(Kind()) {}

const ClassInfo& Customer::GetClassInfo() const { return CustomerTypeInfo(); }

void Customer::Copy(const Customer& from) {
  // Plain fields are taken as they stand; references take the other's full names.
  static const uint16_t kTexts[] = {kAccountNumber, kAltContact, kAltPhone, kCompanyName, kContact, kEmail, kFax,
                                    kFirstName, kJobDescription, kLastName, kMiddleName, kNotes, kPhone, kPrintAs,
                                    kResaleNumber, kSalutation};
  for (uint16_t f : kTexts) Store().StoreText(f, from.Text(f));
  for (uint16_t f : {kBalance, kCreditLimit, kOpeningBalance, kTotalBalance})
    Store().StoreInt(f, from.CurrencyValue(f).Raw());
  for (uint16_t f : {kJobEndDate, kJobProjectedEndDate, kJobStartDate, kOpeningBalanceDate})
    Store().StoreDouble(f, from.DateValue(f).Serial());
  Store().StoreInt(kDeliveryMethod, from.Int(kDeliveryMethod));
  Store().StoreInt(kJobStatus, from.Int(kJobStatus));
  Store().StoreBool(kIsStatementWithParent, from.Bool(kIsStatementWithParent));
  Store().StoreBool(kFieldIsActive, from.IsActive());
  Store().StoreText(kFieldName, from.Name());
  for (uint16_t f : {kCustomerType, kJobType, kSalesRep, kSalesTaxCode, kSalesTaxItem, kTerms})
    RefField(f)->SetFullNameInternal(from.RefName(f));
  SetParentInternal(from.Parent());
  SetSublevelInternal(from.Sublevel());
  from.BillTo()->CopyAddress(*BillTo());
  from.ShipTo()->CopyAddress(*ShipTo());
  Ref<qcListObjectRefs> jobs = Jobs();
  while (jobs->Count() > 0) jobs->Remove(Variant(int32_t{1}));
  Ref<qcListObjectRefs> sourceJobs = from.Jobs();
  for (int32_t i = 1; i <= sourceJobs->Count(); ++i) {
    Ref<qcListObjectRef> job = sourceJobs->Item(Variant(i));
    jobs->Add(job->FullName(), qoListCustomers, job->ListID());
  }
  UserData(from.UserData());
  Store().SetState(from.ObjectState());
}

Ref<Customer> Customer::Clone() const {
  auto c = std::make_shared<Customer>();
  c->Copy(*this);
  return c;
}

}  // namespace brindlet
