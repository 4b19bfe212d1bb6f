/*
 * Tests Company: the fields it reads from a company query response, the master collections it
 * owns, its Lists registry of 19 list collections keyed by list type, validation across those
 * lists, and Commit. Commit sends every list's pending requests in one message and gives each list
 * its own responses. Every test runs in OnFreshThread because lists, enumeration tables and the
 * thread's current company live in thread state. CompanyValidationTest swaps master factories so
 * chosen lists always fail validation and restores the originals in TearDown. CompanyCommitTest
 * drives the simulator through a connected QBConnection.
 */
#include "brindlet/core/company.h"

#include <gtest/gtest.h>

#include "brindlet/core/address.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/list_registry.h"
#include "brindlet/core/lists.h"
#include "brindlet/core/master_collections.h"
#include "brindlet/core/preferences.h"
#include "brindlet/core/qb_connection.h"
#include "brindlet/core/qc_enum.h"
#include "brindlet/core/qc_enum_value.h"
#include "brindlet/core/qc_error.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/lists/classification/classes.h"
#include "brindlet/lists/entities/customers.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/enumerator.h"
#include "brindlet/platform/xml/xml_document.h"
#include "tests/core/session_test_support.h"
#include "tests/support/record_test_access.h"

namespace brindlet {
namespace {

using testing::ErrorOf;
using testing::OnFreshThread;

// A company query's response element holding one company record made of `fields`.
Ref<XmlDocument> CompanyResponse(const std::string& fields) {
  auto doc = std::make_shared<XmlDocument>();
  // Callers pass DocumentElement(), which is the CompanyQueryRs element, so FromDom is given the
  // whole response and not just CompanyRet.
  doc->LoadXml("<CompanyQueryRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"OK\">"
               "<CompanyRet>" + fields + "</CompanyRet></CompanyQueryRs>");
  return doc;
}

TEST(CompanyTest, ANewCompanyIsEmptyAndHoldsItsMasters) {
  OnFreshThread([] {
    auto company = std::make_shared<Company>();
    // The month fields hold numbers as text, with "0" for unset, while each text field below
    // starts empty.
    EXPECT_EQ(company->FirstMonthFiscalYear(), "0");
    EXPECT_EQ(company->FirstMonthIncomeTaxYear(), "0");
    for (const std::string* text : {&company->Name(), &company->LegalName(), &company->Phone(), &company->Fax(),
                                    &company->Email(), &company->EmailForCustomers(), &company->WebSite(),
                                    &company->qbEnumTaxForm(), &company->CompanyType()})
      EXPECT_EQ(*text, "");
    for (const Ref<Address>& address : {company->Address(), company->LegalAddress(), company->AddressForCustomers()}) {
      // Each address starts in the new state with no content.
      EXPECT_EQ(address->ObjectState(), qoObjectStateNew);
      EXPECT_TRUE(address->IsEmpty());
    }
    // Each address is a separate object, so editing one cannot change another.
    EXPECT_NE(company->Address(), company->LegalAddress());

    // Every master is marked, and each getter gives the same object every time.
    for (const MasterCollectionInfo& info : MasterCollectionTable()) {
      SCOPED_TRACE(info.name);
      Ref<AutomationObject> master = company->Collection(info.name);
      // The cast checks that each master is a MasterCollection; RecordTestAccess reads its master
      // flag, which callers cannot see.
      auto* flag = dynamic_cast<MasterCollection*>(master.get());
      ASSERT_TRUE(flag);
      EXPECT_TRUE(RecordTestAccess::IsMaster(*flag));
      EXPECT_EQ(company->Collection(info.name), master);
    }
    // An unknown name raises invalid call, and the description quotes the name.
    EXPECT_AUTOMATION_ERROR(company->Collection("Widgets"), rtInvalidCall, "Brindlet",
                            "Invalid procedure call or argument (collection \"Widgets\")");
    // A collection made outside the company is not a master.
    Ref<AutomationObject> customers = CreateCollection("Customers");
    auto* other = dynamic_cast<MasterCollection*>(customers.get());
    ASSERT_TRUE(other);
    EXPECT_FALSE(RecordTestAccess::IsMaster(*other));
  });
}

TEST(CompanyTest, TheRegistryHoldsThe19ListsUnderTheirListTypeKeys) {
  OnFreshThread([] {
    auto company = std::make_shared<Company>();
    Ref<Lists> lists = company->Lists();
    // The registry holds exactly 19 lists; transaction collections are left out.
    ASSERT_EQ(lists->Count(), 19);
    // Item takes a 1-based index or a key, and key lookup ignores case: "customer" finds the
    // Customers list.
    EXPECT_EQ(lists->Item(Variant(int32_t{1})), company->Collection("Accounts"));
    EXPECT_EQ(lists->Item(Variant(int32_t{19})), company->Collection("PayrollItemWages"));
    EXPECT_EQ(lists->Item(Variant("customer")), company->Collection("Customers"));

    const char* keys[] = {"Account",  "Customer", "SalesTaxCode", "Item",          "Vendor",
                          "OtherName", "Terms",   "Employee",     "SalesRep",      "CustomerMessage",
                          "ToDo",     "Class",    "PaymentMethod", "CustomerType", "JobType",
                          "VendorType", "ShipMethod", "Entity",  "PayrollItemWage"};
    // The enumerator yields the lists in the same order as their indexes, checked one step per
    // index below.
    Ref<Enumerator> walk = std::dynamic_pointer_cast<Enumerator>(lists->NewEnum());
    for (int32_t i = 1; i <= 19; ++i) {
      SCOPED_TRACE(keys[i - 1]);
      Ref<qcList> list = lists->Item(Variant(keys[i - 1]));
      EXPECT_EQ(list, lists->Item(Variant(i)));
      // The key is the collection key of the list's own code in the ListType table.
      EXPECT_EQ(TS().gEnumListType->ItemByCode(static_cast<int16_t>(list->ListType()))->CollectionKey(), keys[i - 1]);
      std::optional<Variant> next = walk->Next();
      ASSERT_TRUE(next);
      EXPECT_EQ(next->ToObject(), list);
    }
    // After the 19th list, Next gives no value.
    EXPECT_FALSE(walk->Next());
    // The transaction lists have no entry.
    EXPECT_TRUE(ErrorOf([&] { lists->Item(Variant("JournalEntry")); }));
    EXPECT_TRUE(ErrorOf([&] { lists->Item(Variant("Bill")); }));
  });
}

TEST(CompanyTest, ListsRefusesWhatItCannotHold) {
  OnFreshThread([] {
    auto lists = std::make_shared<Company>()->Lists();
    // Each refusal has its own number: an unknown key is an invalid call, index 20 is past the 19
    // entries, and "CUSTOMER" is a duplicate because keys ignore case.
    EXPECT_EQ(ErrorOf([&] { lists->Item(Variant("Widget")); })->Number(), rtInvalidCall);
    EXPECT_EQ(ErrorOf([&] { lists->Item(Variant(int32_t{20})); })->Number(), rtSubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { lists->AddObject(CreateCollection("Customers"), "CUSTOMER"); })->Number(), rtDuplicateKey);
    // The refused add leaves the count unchanged.
    EXPECT_EQ(lists->Count(), 19);
    // AddObject accepts an object that is not a list; the type mismatch appears only when Item
    // must return it as a list.
    lists->AddObject(std::make_shared<QCEnum>(), "NotAList");
    EXPECT_EQ(ErrorOf([&] { lists->Item(Variant("NotAList")); })->Number(), rtTypeMismatch);
  });
}

TEST(CompanyTest, FromDomReadsTheCompanyRecord) {
  OnFreshThread([] {
    auto company = std::make_shared<Company>();
    Ref<XmlDocument> doc = CompanyResponse(
        "<CompanyName>Harrow &amp; Vale</CompanyName><LegalCompanyName>Harrow and Vale, Inc.</LegalCompanyName>"
        "<Address><Addr1>1402 Foundry St</Addr1><City>Middlefield</City></Address>"
        "<LegalAddress><Addr1>P.O. Box 318</Addr1></LegalAddress>"
        "<CompanyAddressForCustomer><Country>US</Country></CompanyAddressForCustomer>"
        "<Phone>440-555-0142</Phone><Fax>440-555-0143</Fax><Email>office@hv.example</Email>"
        "<CompanyEmailForCustomer>billing@hv.example</CompanyEmailForCustomer>"
        "<CompanyWebSite>http://hv.example</CompanyWebSite><FirstMonthFiscalYear>October</FirstMonthFiscalYear>"
        "<FirstMonthIncomeTaxYear>January</FirstMonthIncomeTaxYear><CompanyType>Construction</CompanyType>"
        "<qbEnumTaxForm>Form1120S</qbEnumTaxForm>");
    // FromDom answers 0 when every field was read.
    EXPECT_EQ(company->FromDom(doc->DocumentElement()), 0);
    // The XML entity in the name is decoded.
    EXPECT_EQ(company->Name(), "Harrow & Vale");
    EXPECT_EQ(company->LegalName(), "Harrow and Vale, Inc.");
    EXPECT_EQ(company->Phone(), "440-555-0142");
    EXPECT_EQ(company->Fax(), "440-555-0143");
    EXPECT_EQ(company->Email(), "office@hv.example");
    EXPECT_EQ(company->EmailForCustomers(), "billing@hv.example");
    EXPECT_EQ(company->WebSite(), "http://hv.example");
    // Month names are stored as their month numbers in text: October becomes "10" and January
    // becomes "1".
    EXPECT_EQ(company->FirstMonthFiscalYear(), "10");
    EXPECT_EQ(company->FirstMonthIncomeTaxYear(), "1");
    EXPECT_EQ(company->CompanyType(), "Construction");
    EXPECT_EQ(company->qbEnumTaxForm(), "Form1120S");
    EXPECT_EQ(company->Address()->Line1(), "1402 Foundry St");
    EXPECT_EQ(company->Address()->City(), "Middlefield");
    // Addresses filled from the response are clean, not new, so they are not later sent as
    // changes.
    EXPECT_EQ(company->Address()->ObjectState(), qoObjectStateClean);
    EXPECT_EQ(company->LegalAddress()->Line1(), "P.O. Box 318");
    EXPECT_EQ(company->AddressForCustomers()->Country(), "US");
  });
}

TEST(CompanyTest, FromDomStopsAtWhatItCannotRead) {
  struct Case {
    const char* fields;
    int32_t number;
    const char* source;
  } cases[] = {
      {"<CompanyName>Fenwick</CompanyName><TaxID>12</TaxID><Phone>1</Phone>", kErrObject, "Brindlet: Companies"},
      {"<CompanyName>Fenwick</CompanyName><FirstMonthFiscalYear>Octember</FirstMonthFiscalYear><Phone>1</Phone>",
       rtInvalidCall, "Brindlet"},
      {"<CompanyName>Fenwick</CompanyName><companyname>x</companyname><Phone>1</Phone>", kErrObject,
       "Brindlet: Companies"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.fields);
    OnFreshThread([&] {
      auto company = std::make_shared<Company>();
      auto error = ErrorOf([&] { company->FromDom(CompanyResponse(k.fields)->DocumentElement()); });
      ASSERT_TRUE(error);
      EXPECT_EQ(error->Number(), k.number);
      EXPECT_EQ(error->Source(), k.source);
      // The field before the bad one is kept and the one after is never read, so reading stops at
      // the first error and nothing read earlier is undone.
      EXPECT_EQ(company->Name(), "Fenwick");
      EXPECT_EQ(company->Phone(), "");
      EXPECT_EQ(company->FirstMonthFiscalYear(), "0");
    });
  }
  OnFreshThread([] {
    auto company = std::make_shared<Company>();
    // The description names the unknown element.
    EXPECT_AUTOMATION_ERROR(company->FromDom(CompanyResponse("<TaxID>12</TaxID>")->DocumentElement()), kErrObject,
                            "Brindlet: Companies", "Unknown Field: TaxID");
  });
}

// A list whose members fail (or pass) validation, standing in for a collection class.
class FailingList : public PlaceholderList {
 public:
  using PlaceholderList::PlaceholderList;
  // Clears its own errors and always fails, counting each call so a test can check that a list is
  // validated only once.
  bool Validate() override {
    ++validations;
    Errors()->Clear();
    return false;
  }
  int validations = 0;
};

class CompanyValidationTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Restores each replaced factory, because a swapped factory also shapes the companies made on
    // later threads.
    for (auto& [name, factory] : replaced_) RegisterMasterFactory(name, std::move(factory));
  }
  void Fail(const char* name) {
    replaced_.emplace_back(
        name, RegisterMasterFactory(name, [name] { return std::make_shared<FailingList>(*FindMasterCollection(name)); }));
  }

 private:
  std::vector<std::pair<const char*, MasterFactory>> replaced_;
};

TEST_F(CompanyValidationTest, ValidateAllNamesEachFailedListOnce) {
  OnFreshThread([] {
    auto company = std::make_shared<Company>();
    // With the real lists, an empty company validates and records no errors.
    EXPECT_TRUE(company->ValidateAll());
    EXPECT_EQ(company->Errors()->Count(), 0);
  });
  // The factories are swapped before the next thread makes its company, so that company's Vendors
  // and Customers masters are FailingLists.
  Fail("Vendors");
  Fail("Customers");
  OnFreshThread([] {
    auto company = std::make_shared<Company>();
    // The stale entry shows that ValidateAll clears earlier errors: only the two list entries
    // remain afterwards.
    company->Errors()->Add(1, "stale", "from before");
    EXPECT_FALSE(company->ValidateAll());
    Ref<qcErrors> errors = company->Errors();
    ASSERT_EQ(errors->Count(), 2);
    // Registry order: customers before vendors, and every list was validated.
    // Each entry carries its list's key in Key, and is found by it.
    const char* keys[] = {"Customer", "Vendor"};
    for (int32_t i = 1; i <= 2; ++i) {
      Ref<qcError> e = errors->Item(Variant(i));
      EXPECT_EQ(e->Number(), kErrValidateFailed);
      EXPECT_EQ(e->Key(), keys[i - 1]);
      EXPECT_EQ(e->Field(), "");
      // Each entry can also be looked up by its key.
      EXPECT_EQ(errors->Item(Variant(keys[i - 1])), e);
      EXPECT_EQ(e->Description(), "Indicated object failed validation.  Check object's errors for details.");
    }
    // A count of 1 shows that ValidateAll validates each list a single time.
    EXPECT_EQ(std::dynamic_pointer_cast<FailingList>(company->Collection("Vendors"))->validations, 1);
  });
}

class CompanyCommitTest : public testing::SimulatorTest {};

TEST_F(CompanyCommitTest, NothingToCommitSendsNothing) {
  OnFreshThread([&] {
    auto c = std::make_shared<QBConnection>();
    c->Connect("", "Brindlet test", 0);
    // ClearRecords drops the connect's own traffic, so only requests made by the commit are
    // counted.
    Package().ClearRecords();
    // With no pending changes, Commit answers 0 and sends no message at all.
    EXPECT_EQ(c->Company()->Commit(), 0);
    EXPECT_TRUE(Package().Requests().empty());
  });
}

TEST_F(CompanyCommitTest, OneMessageCarriesEveryListsRequestsAndEachListTakesItsResponses) {
  // The two queued failures answer the first and second CustomerAddRq in turn.
  Package().FailNext("CustomerAddRq", 3100, "The name is already in use.");
  Package().FailNext("CustomerAddRq", 3180, "There was an error when saving a Customer list element.");
  OnFreshThread([&] {
    auto c = std::make_shared<QBConnection>();
    c->Connect("", "Brindlet test", 0);
    c->ErrorMode(false);  // the answer, rather than the raise of a refused member
    Ref<Company> company = c->Company();
    auto customers = std::dynamic_pointer_cast<Customers>(company->Collection("Customers"));
    ASSERT_TRUE(customers);
    Ref<Customer> first = customers->Add({.Name = "Acme"});
    Ref<Customer> second = customers->Add({.Name = "Brook"});
    Package().ClearRecords();

    // The commit answers 3100, the status of the first failed request.
    EXPECT_EQ(company->Commit(), 3100);

    std::vector<std::string> requests = Package().Requests();
    // Both adds travel in a single message, numbered with request ids 1 and 2.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].find("<CustomerAddRq requestID = \"1\">"), std::string::npos);
    EXPECT_NE(requests[0].find("<CustomerAddRq requestID = \"2\">"), std::string::npos);
    // Each customer gets the error mapped from its own response: 3100 becomes kErrNameExists and
    // 3180 becomes kErrRequestFailed, and the list also gathers both.
    ASSERT_EQ(first->Errors()->Count(), 1);
    EXPECT_EQ(first->Errors()->Item(Variant(int32_t{1}))->Number(), kErrNameExists);
    ASSERT_EQ(second->Errors()->Count(), 1);
    EXPECT_EQ(second->Errors()->Item(Variant(int32_t{1}))->Number(), kErrRequestFailed);
    EXPECT_EQ(customers->Errors()->Count(), 2);
  });
}

// A member left unfiled (here by its own validation) is no success: the commit answers non-zero,
// or raises in raise mode as a list's commit does, after sending what could be sent. Each list
// names its unfiled members.
TEST_F(CompanyCommitTest, AMemberLeftUnfiledIsNoSuccess) {
  for (const bool raise : {false, true}) {
    for (const bool withValid : {true, false}) {
      SCOPED_TRACE(std::string(raise ? "raise mode" : "record mode") + (withValid ? ", a valid class beside" : ""));
      OnFreshThread([&] {
        auto c = std::make_shared<QBConnection>();
        c->Connect("", "Brindlet test", 0);
        c->ErrorMode(raise);
        Ref<Company> company = c->Company();
        auto classes = std::dynamic_pointer_cast<Classes>(company->Collection("Classes"));
        auto customers = std::dynamic_pointer_cast<Customers>(company->Collection("Customers"));
        ASSERT_TRUE(classes && customers);
        Ref<Class> valid = withValid ? classes->Add({.Name = raise ? "Unfiled Raise" : "Unfiled Record"}) : nullptr;
        // An empty class name and a 50-character customer name both fail their own validation, so
        // neither is sent.
        Ref<Class> unnamed = classes->Add({.Name = ""});
        Ref<Customer> longName = customers->Add({.Name = std::string(50, 'c')});
        Package().ClearRecords();

        int32_t answer = 0;
        std::optional<AutomationError> e = ErrorOf([&] { answer = company->Commit(); });
        if (raise) {
          ASSERT_TRUE(e);
          EXPECT_EQ(e->Number(), kErrCommitErrors);
          EXPECT_EQ(e->Source(), "Company");
          EXPECT_EQ(e->Description(), kMsgCommitErrors);
        } else {
          EXPECT_FALSE(e);
          EXPECT_EQ(answer, kErrCommitFailed);
        }
        // One message goes out only when the valid class exists; with nothing valid, no message is
        // sent.
        EXPECT_EQ(Package().Requests().size(), withValid ? 1u : 0u);
        if (valid) {
          // The valid class is filed even though the other members fail.
          EXPECT_EQ(valid->ObjectState(), qoObjectStateClean);
        }
        EXPECT_EQ(unnamed->ObjectState(), qoObjectStateNew);
        EXPECT_EQ(longName->ObjectState(), qoObjectStateNew);
        // Each list records one error for its unfiled member.
        EXPECT_EQ(classes->Errors()->Count(), 1);
        EXPECT_EQ(customers->Errors()->Count(), 1);
      });
    }
  }
}

TEST_F(CompanyCommitTest, ValidateAllNamesTheListOfAnInvalidCustomer) {
  OnFreshThread([&] {
    auto c = std::make_shared<QBConnection>();
    c->Connect("", "Brindlet test", 0);
    Ref<Company> company = c->Company();
    std::dynamic_pointer_cast<Customers>(company->Collection("Customers"))->Add({.Name = ""});
    EXPECT_FALSE(company->ValidateAll());
    ASSERT_EQ(company->Errors()->Count(), 1);
    // The entry's key is the list key "Customer", not the collection name "Customers".
    EXPECT_EQ(company->Errors()->Item(Variant(int32_t{1}))->Key(), "Customer");
  });
}

TEST(CompanyTest, ListReferencesFindTheirListsInTheThreadsCompany) {
  OnFreshThread([] {
    // With no company on the thread, the lookup raises object-not-set with a hint to connect
    // first.
    EXPECT_AUTOMATION_ERROR(FindRegisteredList("Customer"), rtObjectNotSet, "Brindlet",
                            "Object variable or With block variable not set (no company: connect first)");
    // Setting gCompany directly is enough for both lookups to work.
    TS().gCompany = std::make_shared<Company>();
    EXPECT_EQ(FindRegisteredList("Customer"), TS().gCompany->Collection("Customers"));
    EXPECT_EQ(LookUpList("Terms"), TS().gCompany->Collection("Terms"));
    // JournalEntry has no registry entry, so it is an invalid call rather than object-not-set.
    EXPECT_EQ(ErrorOf([] { FindRegisteredList("JournalEntry"); })->Number(), rtInvalidCall);
    // Another thread has no company of its own.
    OnFreshThread([] { EXPECT_TRUE(ErrorOf([] { FindRegisteredList("Customer"); })); });
  });
}

TEST(CompanyTest, PreferencesAreMadeOnceOnFirstUse) {
  OnFreshThread([] {
    auto company = std::make_shared<Company>();
    Ref<Preferences> preferences = company->Preferences();
    ASSERT_TRUE(preferences);
    // A second call returns the same object instead of making another.
    EXPECT_EQ(company->Preferences(), preferences);
  });
}

TEST(CompanyTest, LateBoundCallersReachTheRegistryAndTheFields) {
  // Type information is static, so these checks need no thread and no company.
  const ClassInfo& info = Company::TypeInfo();
  EXPECT_EQ(info.clsid, kCompanyClsid);
  EXPECT_FALSE(info.creatable);
  EXPECT_EQ(info.GetIDOfName("FirstMonthIncomeTaxYear"), 0x68030000);
  // Property ids follow interface order: FirstMonthIncomeTaxYear is the first property, with
  // Customers 16 places and ReceivePayments 49 places after it.
  EXPECT_EQ(info.GetIDOfName("Customers"), 0x68030000 + 16);
  EXPECT_EQ(info.GetIDOfName("Commit"), 0x60030000);
  EXPECT_EQ(info.GetIDOfName("ValidateAll"), 0x60030001);
  EXPECT_EQ(info.GetIDOfName("ReceivePayments"), 0x68030000 + 49);
  OnFreshThread([] {
    auto company = std::make_shared<Company>();
    company->FromDom(CompanyResponse("<FirstMonthFiscalYear>April</FirstMonthFiscalYear>")->DocumentElement());
    // Read late-bound, the month comes back as the text "4" for April.
    EXPECT_EQ(Invoke(*company, "FirstMonthFiscalYear", InvokeKind::Get).ToString(), "4");
    Ref<AutomationObject> lists = Invoke(*company, "Lists", InvokeKind::Get).ToObject();
    // kDispIdValue calls the default member of Lists, which looks an item up by its key.
    EXPECT_EQ(Invoke(*lists, kDispIdValue, InvokeKind::Method, {"ShipMethod"}).ToObject(),
              company->Collection("ShipMethods"));
    EXPECT_EQ(Invoke(*company, "ReceivePayments", InvokeKind::Get).ToObject(), company->Collection("ReceivePayments"));
    // A new company has no members to fail, so ValidateAll answers true.
    EXPECT_TRUE(Invoke(*company, "ValidateAll", InvokeKind::Method).ToBool());
  });
}

}  // namespace
}  // namespace brindlet
