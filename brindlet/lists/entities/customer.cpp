/*
 * Describes a customer to the record engine and copies one customer into another. MakeKind builds
 * several parts: the field table, the response elements, three write forms (the add body, the
 * modify body and the saved image) and the validation rules. Kind keeps that result for every
 * Customer. The sales rep field gets a follow-up that runs after each put and hands the field to
 * TakeSalesRep. Copy writes straight into the store without the setters, rebuilds the job list
 * from the source's jobs, and takes the source's state last.
 */
#include "brindlet/lists/entities/customer.h"
#include "brindlet/lists/entities/entities_type_info.h"

#include "brindlet/core/address.h"
#include "brindlet/core/enums.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/core/qc_list_object_refs.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/lists/classification/sales_rep_ref.h"
#include "brindlet/lists/entities/entity_fields.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using C = Customer;
using W = WriteForm;

RecordKind MakeKind() {
  RecordKind k;
  // The four person-name fields, bundled for AppendPersonNameRules further down.
  const PersonNameFields names{C::kSalutation, C::kFirstName, C::kMiddleName, C::kLastName};
  k.className = "Customer";
  k.errorWord = "Customer";
  k.objectType = qoObjectTypeCustomer;
  k.ownListType = qoListCustomers;
  // A customer may sit below a parent customer, so the kind carries parent and sublevel handling.
  k.hierarchical = true;
  k.reportsAddressState = true;
  k.fields = CommonFields();
  // The element head reads the full name into kFieldFullNameAsRead and nests, because a customer's
  // elements can include its parent.
  k.elements = ListElementHead(C::kFullNameAsRead, /*nests=*/true);
  AppendFieldTable(k, kCommonFieldCount, BRINDLET_FIELD_ROWS(BRINDLET_CUSTOMER_FIELDS));
  // The row for kSalesRep exists only once AppendFieldTable has run, so the follow-up is installed
  // after it.
  k.fields[C::kSalesRep].followUp = [](detail::FieldWriter record) { TakeSalesRep(record, C::kSalesRep); };
  // UserData is read last, after every field element from the table.
  k.elements.push_back(UserDataElement());

  // IfSet forms skip empty values. AmountIfNonZero skips zero, so an opening balance of 0.00 is
  // not sent. IsStatementWithParent is sent only when true. Parent and the references go by name.
  k.addBody = {
      {kFieldName, W::TextIfSet},
      {kFieldIsActive, W::Bool},
      {kFieldParent, W::RefByName},
      {C::kCompanyName, W::TextIfSet},
      {C::kSalutation, W::TextIfSet},
      {C::kFirstName, W::TextIfSet},
      {C::kMiddleName, W::TextIfSet},
      {C::kLastName, W::TextIfSet},
      {C::kSuffix, W::TextIfSet},
      {C::kBillTo, W::AddressIfChanged},
      {C::kShipTo, W::AddressIfChanged},
      {C::kPhone, W::TextIfSet},
      {C::kMobile, W::TextIfSet},
      {C::kPager, W::TextIfSet},
      {C::kAltPhone, W::TextIfSet},
      {C::kFax, W::TextIfSet},
      {C::kEmail, W::TextIfSet},
      {C::kContact, W::TextIfSet},
      {C::kAltContact, W::TextIfSet},
      {C::kCustomerType, W::RefByName},
      {C::kTerms, W::RefByName},
      {C::kSalesRep, W::RefByName},
      {C::kOpeningBalance, W::AmountIfNonZero},
      {C::kOpeningBalanceDate, W::DateIfSet},
      {C::kSalesTaxCode, W::RefByName},
      {C::kSalesTaxItem, W::RefByName},
      {C::kResaleNumber, W::TextIfSet},
      {C::kAccountNumber, W::TextIfSet},
      {C::kCreditLimit, W::AmountIfNonZero},
      {C::kJobStatus, W::EnumKeyIfSet},
      {C::kJobStartDate, W::DateIfSet},
      {C::kJobProjectedEndDate, W::DateIfSet},
      {C::kJobEndDate, W::DateIfSet},
      {C::kJobDescription, W::TextIfSet},
      {C::kJobType, W::RefByName},
      {C::kNotes, W::TextIfSet},
      {C::kIsStatementWithParent, W::BoolIfTrue},
      {C::kDeliveryMethod, W::EnumDescIfSet},
  };

  // A cleared address line must reach the package, so modify bodies carry every line.
  k.modifyBody = {
      {kFieldListID, W::Text},
      {kFieldEditSequence, W::Text},
      {C::kCompanyName, W::Text},
      {C::kSalutation, W::Text},
      {C::kFirstName, W::Text},
      {C::kMiddleName, W::Text},
      {C::kLastName, W::Text},
      {C::kBillTo, W::AddressAllLinesIfChanged},
      {C::kShipTo, W::AddressAllLinesIfChanged},
      {C::kPhone, W::Text},
      {C::kAltPhone, W::Text},
      {C::kFax, W::Text},
      {C::kEmail, W::Text},
      {C::kContact, W::Text},
      {C::kAltContact, W::Text},
      {C::kAccountNumber, W::Text},
  };

  // The image keeps every line of both addresses and the read-only balances. It keeps customer
  // type, sales rep and job type in their own form, while terms and the tax references stay by
  // name.
  k.image = ListImageHead(kFieldFullName, /*nests=*/true);
  k.image.insert(k.image.end(), {
      {C::kCompanyName, W::Text},
      {C::kSalutation, W::Text},
      {C::kFirstName, W::Text},
      {C::kMiddleName, W::Text},
      {C::kLastName, W::Text},
      {C::kSuffix, W::Text},
      {C::kBillTo, W::AddressAlways},
      {C::kShipTo, W::AddressAlways},
      {C::kPrintAs, W::Text},
      {C::kPhone, W::Text},
      {C::kMobile, W::Text},
      {C::kPager, W::Text},
      {C::kAltPhone, W::Text},
      {C::kFax, W::Text},
      {C::kEmail, W::Text},
      {C::kContact, W::Text},
      {C::kAltContact, W::Text},
      {C::kCustomerType, W::RefOwn},
      {C::kTerms, W::RefByName},
      {C::kSalesRep, W::RefOwn},
      {C::kBalance, W::Amount},
      {C::kTotalBalance, W::Amount},
      {C::kSalesTaxCode, W::RefByName},
      {C::kSalesTaxItem, W::RefByName},
      {C::kResaleNumber, W::Text},
      {C::kAccountNumber, W::Text},
      {C::kCreditLimit, W::Amount},
      {C::kJobStatus, W::EnumDescription},
      {C::kJobStartDate, W::Date},
      {C::kJobProjectedEndDate, W::Date},
      {C::kJobEndDate, W::Date},
      {C::kJobDescription, W::Text},
      {C::kJobType, W::RefOwn},
      {C::kNotes, W::Text},
      {C::kIsStatementWithParent, W::Bool},
      {C::kDeliveryMethod, W::EnumDescription},
      {kFieldUserData, W::UserData},
  });

  // Both the name and the company name are capped at 41 characters and share the same error code
  // and message.
  k.rules = {
      {RuleKind::Name, 0, 41, kErrCustomerNameTooLong, kMsgCustomerNameTooLong},
      {RuleKind::Parent, 0, 0, 0, {}},
      {RuleKind::MaxLength, C::kCompanyName, 41, kErrCustomerNameTooLong, kMsgCustomerNameTooLong},
  };
  // The person-name rules go between the company name and the phone rule, so they are checked in
  // that order.
  AppendPersonNameRules(k.rules, names);
  k.rules.insert(k.rules.end(), {
      PhoneRule(C::kPhone),
      {RuleKind::Address, C::kBillTo, 0, 0, {}},
      {RuleKind::Address, C::kShipTo, 0, 0, {}},
      PhoneRule(C::kAltPhone),
      EmailRule(C::kEmail),
      {RuleKind::MaxLength, C::kContact, 31, kErrCustomerNameTooLong, "Contact cannot exceed 31 characters"},
      {RuleKind::MaxLength, C::kAltContact, 31, kErrCustomerNameTooLong,
       "Alt Contact cannot exceed 31 characters"},
      {RuleKind::MaxLength, C::kResaleNumber, 15, kErrResaleNumberTooLong, kMsgResaleNumberTooLong},
      AccountNumberRule(C::kAccountNumber),
      {RuleKind::MaxLength, C::kJobDescription, 99, kErrJobDescriptionTooLong,
       kMsgJobDescriptionTooLong},
  });
  // The comma operator runs Finish first and then returns the finished kind.
  return k.Finish(), k;
}

}  // namespace

const RecordKind& Customer::Kind() {
  static const RecordKind kind = MakeKind();
  return kind;
}

Customer::Customer() : CompanyPartyRecord(Kind()) {}

const ClassInfo& Customer::GetClassInfo() const { return CustomerTypeInfo(); }

void Customer::Copy(const Customer& from) {
  // Plain fields are taken as they stand; references take the other's full names.
  static const uint16_t kTexts[] = {kAccountNumber, kAltContact, kAltPhone, kCompanyName, kContact, kEmail, kFax,
                                    kFirstName, kJobDescription, kLastName, kMiddleName, kNotes, kPhone, kPrintAs,
                                    kResaleNumber, kSalutation};
  // Texts are copied as stored, without the setters' checks.
  for (uint16_t f : kTexts) Store().StoreText(f, from.Text(f));
  for (uint16_t f : {kBalance, kCreditLimit, kOpeningBalance, kTotalBalance})
    Store().StoreInt(f, from.CurrencyValue(f).Raw());
  for (uint16_t f : {kJobEndDate, kJobProjectedEndDate, kJobStartDate, kOpeningBalanceDate})
    Store().StoreDouble(f, from.DateValue(f).Serial());
  Store().StoreInt(kDeliveryMethod, from.Int(kDeliveryMethod));
  Store().StoreInt(kJobStatus, from.Int(kJobStatus));
  Store().StoreBool(kIsStatementWithParent, from.Bool(kIsStatementWithParent));
  Store().StoreBool(kFieldIsActive, from.IsActive());
  // The source's Name becomes this customer's stored name.
  Store().StoreText(kFieldName, from.Name());
  for (uint16_t f : {kCustomerType, kJobType, kSalesRep, kSalesTaxCode, kSalesTaxItem, kTerms})
    RefField(f)->SetFullNameInternal(from.RefName(f));
  // Parent and sublevel are copied as values, so the copy sits at the same depth, for example
  // sublevel 2 below "A:B".
  Store().StoreRefName(kFieldParent, from.Parent());
  Store().StoreInt(kFieldSublevel, from.Sublevel());
  // The source's addresses are copied into this customer's own address objects.
  from.BillTo()->CopyAddress(*BillTo());
  from.ShipTo()->CopyAddress(*ShipTo());
  Ref<qcListObjectRefs> jobs = Jobs();
  while (jobs->Count() > 0) jobs->Remove(Variant(int32_t{1}));
  Ref<qcListObjectRefs> sourceJobs = from.Jobs();
  // Job references are numbered from one, 1 through Count.
  for (int32_t i = 1; i <= sourceJobs->Count(); ++i) {
    Ref<qcListObjectRef> job = sourceJobs->Item(Variant(i));
    // Each job is added again by its full name and ListID as a reference into the customers list.
    jobs->Add(job->FullName(), qoListCustomers, job->ListID());
  }
  UserData(from.UserData());
  // The state is taken last, after every field write above.
  Store().SetState(from.ObjectState());
}

// A new customer is made and filled by Copy. Its ownership is shared through the returned Ref.
Ref<Customer> Customer::Clone() const {
  auto c = std::make_shared<Customer>();
  c->Copy(*this);
  return c;
}

}  // namespace brindlet
