// Vendors, employees, other names and the combined entity list against the stand-in
// package, end to end: the sample company's parties, adds and changes committed to the
// package, the partial answer of the entity query, and the company's commit of all lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "brindlet/core/address.h"
#include "brindlet/core/company.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/qb_connection.h"
#include "brindlet/core/qc_error.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list_object_refs.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/lists/entities/customers.h"
#include "brindlet/lists/entities/employees.h"
#include "brindlet/lists/entities/entities.h"
#include "brindlet/lists/entities/other_names.h"
#include "brindlet/lists/entities/vendors.h"
#include "tests/core/session_test_support.h"

namespace brindlet {
namespace {

// Base for the end-to-end tests. Package() scripts the package's behavior, and CallsOf and
// RequestsHolding count what reached it.
class EntityListsEndToEndTest : public testing::SimulatorTest {
 protected:
  // Runs f on a fresh thread connected to the sample company.
  void Connected(const std::function<void(Company&)>& f) {
    // Each test runs on its own thread, so the connection and the company reached through TS()
    // belong to that thread.
    testing::OnFreshThread([&] {
      auto connection = std::make_shared<QBConnection>();
      // Connect must return 0 before f runs; if it fails, the assertion stops the test on that
      // thread.
      ASSERT_EQ(connection->Connect("", "Entity lists end to end", qbOpenModeDontCare), 0);
      testing::ShowingMembersErrors([&] { f(*TS().gCompany); });
    });
  }
  // Fetches a master list by name. A wrong type gives a null pointer, not an exception.
  template <class T>
  static Ref<T> Master(Company& company, const char* name) {
    return std::dynamic_pointer_cast<T>(company.Collection(name));
  }
  // Counts ProcessRequest calls, one per message sent, however many requests a message holds.
  static int SentRequests() { return static_cast<int>(CallsOf("ProcessRequest").size()); }
};

// The sample company holds 4 vendors (3 active), 3 employees (2 active) and 3 other names, so
// GetActive returns fewer than GetAll.
TEST_F(EntityListsEndToEndTest, TheSampleCompanysPartiesLoad) {
  Connected([](Company& company) {
    auto vendors = Master<Vendors>(company, "Vendors");
    auto employees = Master<Employees>(company, "Employees");
    auto others = Master<OtherNames>(company, "OtherNames");
    EXPECT_EQ(vendors->GetAll(), 4);
    EXPECT_EQ(vendors->GetActive(), 3);
    EXPECT_EQ(employees->GetAll(), 3);
    EXPECT_EQ(employees->GetActive(), 2);
    EXPECT_EQ(others->GetAll(), 3);

    auto keller = vendors->ItemOf<Vendor>(Variant("Keller Concrete & Masonry"));
    ASSERT_TRUE(keller);
    EXPECT_EQ(keller->ObjectState(), qoObjectStateClean);
    EXPECT_TRUE(keller->EligibleFor1099());
    EXPECT_TRUE(keller->Validate());
    // The name is already loaded, so the lookup returns the very object the list holds.
    EXPECT_EQ(vendors->GetByFullName("Allied Lumber Supply"), vendors->Item(Variant("Allied Lumber Supply")));
    EXPECT_EQ(std::dynamic_pointer_cast<Vendor>(vendors->Item(Variant("Allied Lumber Supply")))->Balance().Raw(),
              43881200);

    auto dana = employees->ItemOf<Employee>(Variant("Dana M. Whitfield"));
    ASSERT_TRUE(dana);
    EXPECT_EQ(dana->EmployeeType(), qbOfficer);
    // Even a record read from the package has an empty SSN.
    EXPECT_EQ(dana->SSN(), "");  // the package never hands the number out
    EXPECT_EQ(others->ItemOf<OtherName>(Variant("Middlefield Savings Bank"))->Contact(), "Loan Department");
  });
}

TEST_F(EntityListsEndToEndTest, AddedAndChangedPartiesReachThePackage) {
  // Fixes the package's clock so the answers do not depend on when the test runs.
  Package().SetClock(1034000000);
  Connected([](Company& company) {
    auto vendors = Master<Vendors>(company, "Vendors");
    Ref<Vendor> v = vendors->Add({.Name = "Chagrin Glass", .Terms = "Net 30", .OpeningBalance = Currency::FromRaw(1500000),
                                  .Phone = "440-555-0250", .AddressLine1 = "5 Canal St", .AddressCity = "Chagrin Falls"});
    auto employees = Master<Employees>(company, "Employees");
    Ref<Employee> e = employees->Add({.Name = "Rosa Diaz", .FirstName = "Rosa", .LastName = "Diaz",
                                      .SSN = "900-44-5678", .EmployeeType = qbRegular, .Gender = Female,
                                      .HiredDate = Date::FromYmd(2002, 10, 7)});
    auto others = Master<OtherNames>(company, "OtherNames");
    Ref<OtherName> o = others->Add({.Name = "Geauga County Treasurer", .Phone = "440-555-0500"});
    // Each list commits its own adds. Afterwards each record and its address are Clean and hold a
    // ListID assigned by the package.
    EXPECT_EQ(vendors->Commit(), 0);
    EXPECT_EQ(employees->Commit(), 0);
    EXPECT_EQ(others->Commit(), 0);
    const std::pair<Ref<ListRecord>, Ref<Address>> committed[] = {
        {v, v->Address()}, {e, e->Address()}, {o, o->Address()}};
    for (const auto& [r, address] : committed) {
      SCOPED_TRACE(r->Name());
      EXPECT_EQ(r->ObjectState(), qoObjectStateClean);
      EXPECT_EQ(address->ObjectState(), qoObjectStateClean);
      EXPECT_FALSE(r->ListID().empty());
    }
    EXPECT_EQ(v->Balance().Raw(), 1500000);  // the opening balance, as the package keeps it
    EXPECT_EQ(v->Address()->City(), "Chagrin Falls");

    // A change of a field and a change of an address alone, both sent as modifies.
    v->Phone("440-555-0251");
    // Only the address changed, so the employee itself stays Clean. Its commit still sends an
    // EmployeeModRq, because the list checks addresses as well as records.
    e->Address()->City("Burton");
    o->Address()->City("Chardon");
    EXPECT_EQ(e->ObjectState(), qoObjectStateClean);
    EXPECT_EQ(vendors->Commit(), 0);
    EXPECT_EQ(employees->Commit(), 0);
    EXPECT_EQ(others->Commit(), 0);
    EXPECT_EQ(e->Address()->ObjectState(), qoObjectStateClean);
    // One modify per list: the vendor's field change and the two address-only changes.
    EXPECT_EQ(RequestsHolding("VendorModRq"), 1);
    EXPECT_EQ(RequestsHolding("EmployeeModRq"), 1);
    EXPECT_EQ(RequestsHolding("OtherNameModRq"), 1);

    // Fresh queries show what the package now holds.
    vendors->GetAll();
    EXPECT_EQ(vendors->ItemOf<Vendor>(Variant("Chagrin Glass"))->Phone(), "440-555-0251");
    EXPECT_EQ(vendors->ItemOf<Vendor>(Variant("Chagrin Glass"))->Terms(), "Net 30");
    employees->GetAll();
    auto rosa = employees->ItemOf<Employee>(Variant("Rosa Diaz"));
    EXPECT_EQ(rosa->Address()->City(), "Burton");
    EXPECT_EQ(rosa->Gender(), Female);
    // The SSN went out in the add but is never returned.
    EXPECT_EQ(rosa->SSN(), "");
    others->GetAll();
    EXPECT_EQ(others->ItemOf<OtherName>(Variant("Geauga County Treasurer"))->Address()->City(), "Chardon");
  });
}

// The name is already held by another party, so the package refuses the add. The commit raises
// kErrCommitErrors from "Vendor", the record stays New, and the record's own Errors hold
// kErrNameExists.
TEST_F(EntityListsEndToEndTest, ANameAnotherPartyHoldsIsRefused) {
  Connected([](Company& company) {
    auto vendors = Master<Vendors>(company, "Vendors");
    Ref<Vendor> v = vendors->Add({.Name = "Fenwick, Ruth"});  // a customer's name
    auto raised = testing::ErrorOf([&] { vendors->Commit(); });
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->Number(), kErrCommitErrors);
    EXPECT_EQ(raised->Source(), "Vendor");
    EXPECT_EQ(v->ObjectState(), qoObjectStateNew);
    ASSERT_EQ(v->Errors()->Count(), 1);
    EXPECT_EQ(v->Errors()->Item(Variant(int32_t{1}))->Number(), kErrNameExists);
  });
}

// The company's Commit gathers the adds of every list into a single ProcessRequest call. Each
// record gets its own ListID.
TEST_F(EntityListsEndToEndTest, TheCompanyCommitsEveryListInOneMessage) {
  Connected([](Company& company) {
    Ref<Customer> c = Master<Customers>(company, "Customers")->Add({.Name = "Orchard Hill HOA"});
    Ref<Vendor> v = Master<Vendors>(company, "Vendors")->Add({.Name = "Burton Sand & Gravel"});
    const int before = SentRequests();
    EXPECT_EQ(company.Commit(), 0);
    EXPECT_EQ(SentRequests(), before + 1);
    EXPECT_EQ(RequestsHolding("CustomerAddRq"), 1);
    EXPECT_EQ(RequestsHolding("VendorAddRq"), 1);
    EXPECT_EQ(c->ObjectState(), qoObjectStateClean);
    EXPECT_EQ(v->ObjectState(), qoObjectStateClean);
    EXPECT_FALSE(c->ListID().empty());
    EXPECT_FALSE(v->ListID().empty());
    EXPECT_NE(c->ListID(), v->ListID());

    // Nothing is left to write.
    EXPECT_EQ(company.Commit(), 0);
    // A second commit finds nothing New or Dirty, so no message is sent.
    EXPECT_EQ(SentRequests(), before + 1);
  });
}

// The full entity query returns 19 parties, with each record of its own class and the jobs under
// their customers.
TEST_F(EntityListsEndToEndTest, TheEntityListReadsEveryPartyOrOnlyThoseItMaySee) {
  Connected([&](Company& company) {
    auto entities = Master<Entities>(company, "Entities");
    EXPECT_EQ(entities->GetAll(), 19);
    EXPECT_EQ(entities->Errors()->Count(), 0);
    EXPECT_TRUE(entities->ItemOf<Employee>(Variant("Luis Ortega")));
    EXPECT_TRUE(entities->ItemOf<Vendor>(Variant("Geauga Electric")));
    EXPECT_EQ(entities->ItemOf<Customer>(Variant("Bellweather Properties"))->Jobs()->Count(), 2);

    // Makes the package return a 3260 answer that carries only customers and other names.
    Package().PartialEntityAnswer(true);
    EXPECT_EQ(entities->GetAll(), 12);
    ASSERT_EQ(entities->Errors()->Count(), 1);
    Ref<qcError> note = entities->Errors()->Item(Variant(int32_t{1}));
    EXPECT_EQ(note->Number(), 3260);
    EXPECT_EQ(note->Field(), "");
    EXPECT_EQ(note->Description(),
              "Insufficient permissions to fully perform requested operation. Only Customer and OtherNames returned.");
    EXPECT_FALSE(entities->ItemExists(Variant("Luis Ortega")));
    // Every member kept from the partial answer is Clean, so Commit has nothing to refuse and
    // returns 0.
    EXPECT_EQ(entities->Commit(), 0);
    Package().PartialEntityAnswer(false);

    // A delete names the kind; the package then no longer has the record.
    entities->Clear();
    Ref<qcListObject> bank = entities->GetByFullName("Middlefield Savings Bank");
    ASSERT_TRUE(bank);
    EXPECT_EQ(entities->EntityType(), qbOtherName);
    EXPECT_EQ(entities->Delete(bank->ListID(), qbOtherName), 0);
    EXPECT_FALSE(entities->ItemExists(Variant("Middlefield Savings Bank")));
    // The other-name list now reads back 2 instead of the 3 it held at the start, so the delete
    // reached the package.
    EXPECT_EQ(Master<OtherNames>(company, "OtherNames")->GetAll(), 2);
  });
}

}  // namespace
}  // namespace brindlet
