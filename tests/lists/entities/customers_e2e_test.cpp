// Customers against the stand-in package, end to end: the sample company's customers and
// jobs, and adds committed to the package.
#include <gtest/gtest.h>

#include <regex>

#include "brindlet/core/company.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/qb_connection.h"
#include "brindlet/core/qc_error.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/core/qc_list_object_refs.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/lists/entities/customers.h"
#include "tests/core/session_test_support.h"
#include "tests/support/record_test_access.h"

namespace brindlet {
namespace {

class CustomersEndToEndTest : public testing::SimulatorTest {
 protected:
  // Runs f on a fresh thread connected to the sample company, with its master customers.
  void WithCustomers(const std::function<void(Customers&)>& f) {
    testing::OnFreshThread([&] {
      auto connection = std::make_shared<QBConnection>();
      ASSERT_EQ(connection->Connect("", "Customers end to end", qbOpenModeDontCare), 0);
      auto customers = std::dynamic_pointer_cast<Customers>(TS().gCompany->Collection("Customers"));
      ASSERT_TRUE(customers);
      testing::ShowingMembersErrors([&] { f(*customers); });
    });
  }
};

TEST_F(CustomersEndToEndTest, GetAllLoadsTheSampleCustomersAndLinksTheirJobs) {
  WithCustomers([](Customers& customers) {
    EXPECT_EQ(customers.GetAll(), 9);
    EXPECT_EQ(customers.Errors()->Count(), 0);
    auto parent = customers.ItemOf<Customer>(Variant("Bellweather Properties"));
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->ObjectState(), qoObjectStateClean);
    Ref<qcListObjectRefs> jobs = parent->Jobs();
    ASSERT_EQ(jobs->Count(), 2);
    EXPECT_EQ(jobs->Item(Variant(int32_t{1}))->FullName(), "Bellweather Properties:Lakeside Duplex");
    EXPECT_EQ(jobs->Item(Variant(int32_t{2}))->FullName(), "Bellweather Properties:Mill Street Offices");

    auto phase = customers.ItemOf<Customer>(Variant("Bellweather Properties:Mill Street Offices:Phase 1 Demolition"));
    ASSERT_TRUE(phase);
    EXPECT_EQ(phase->Sublevel(), 2);
    EXPECT_EQ(phase->Parent(), "Bellweather Properties:Mill Street Offices");
    EXPECT_EQ(customers.ItemOf<Customer>(Variant("Bellweather Properties:Mill Street Offices"))->Jobs()->Count(), 1);

    // The active query leaves out the inactive customer.
    EXPECT_EQ(customers.GetActive(), 8);
    EXPECT_FALSE(customers.ItemExists(Variant("Eastgate School District")));
  });
}

TEST_F(CustomersEndToEndTest, AnAddedCustomerComesBackCleanWithItsIdentifiers) {
  Package().SetClock(1034000000);
  WithCustomers([](Customers& customers) {
    ASSERT_EQ(customers.GetAll(), 9);
    Ref<Customer> job = customers.Add({.Name = "Porch", .Parent = "Carver, Jonah", .Phone = "440-555-0108"});
    EXPECT_EQ(job->ObjectState(), qoObjectStateNew);
    EXPECT_EQ(customers.Commit(), 0);
    EXPECT_EQ(job->ObjectState(), qoObjectStateClean);
    // The package's next number, then the time of its clock.
    EXPECT_TRUE(std::regex_match(job->ListID(), std::regex("8[0-9A-F]{7}-1034000000"))) << job->ListID();
    EXPECT_EQ(job->FullName(), "Carver, Jonah:Porch");
    EXPECT_EQ(job->Sublevel(), 1);
    EXPECT_EQ(job->Phone(), "440-555-0108");

    // The package has it: a fresh query finds it under its parent.
    EXPECT_EQ(customers.GetAll(), 10);
    EXPECT_EQ(customers.ItemOf<Customer>(Variant("Carver, Jonah"))->Jobs()->Count(), 2);
  });
}

TEST_F(CustomersEndToEndTest, AChangedCustomerIsModifiedAndReadBack) {
  WithCustomers([](Customers& customers) {
    ASSERT_EQ(customers.GetAll(), 9);
    auto ruth = customers.ItemOf<Customer>(Variant("Fenwick, Ruth"));
    ruth->Phone("440-555-0999");
    ruth->Email("");
    EXPECT_EQ(ruth->ObjectState(), qoObjectStateDirty);
    EXPECT_EQ(customers.Commit(), 0);
    EXPECT_EQ(ruth->ObjectState(), qoObjectStateClean);

    customers.GetAll();
    ruth = customers.ItemOf<Customer>(Variant("Fenwick, Ruth"));
    EXPECT_EQ(ruth->Phone(), "440-555-0999");
    EXPECT_EQ(ruth->Email(), "");
    EXPECT_EQ(ruth->FirstName(), "Ruth");
  });
}

TEST_F(CustomersEndToEndTest, ASecondAddOfTheSameNameIsRefusedAsNameOnFile) {
  WithCustomers([](Customers& customers) {
    customers.Add({.Name = "Granger Hardware"});
    EXPECT_EQ(customers.Commit(), 0);

    // A second list of the same company adds the name again.
    Customers other;
    RecordTestAccess::IsMaster(other, true);
    Ref<Customer> twice = other.Add({.Name = "granger hardware"});
    TS().gErrorMode = false;
    EXPECT_EQ(other.Commit(), 1);
    EXPECT_EQ(twice->ObjectState(), qoObjectStateNew);
    ASSERT_EQ(twice->Errors()->Count(), 1);
    EXPECT_EQ(twice->Errors()->Item(Variant(int32_t{1}))->Number(), kErrNameExists);
    EXPECT_EQ(twice->Errors()->Item(Variant(int32_t{1}))->Field(), "Name");
    EXPECT_EQ(other.Errors()->Item(Variant(int32_t{1}))->Number(), kErrCommitFailed);
  });
}

// A sync pages through the customers by name range, each page from the last name the one
// before it ended on. The package answers in full-name order whatever order it filed the
// customers in, so a customer added last shows on the first page it belongs to, and the
// members keep that order.
TEST_F(CustomersEndToEndTest, APagingSyncSeesACustomerAddedLastInItsPlace) {
  WithCustomers([](Customers& customers) {
    for (const char* name : {"Sync 0001", "Sync 0002", "Sync 0003", "Sync 0004", "Sync 0006", "Sync 0007"})
      customers.Add({.Name = name});
    ASSERT_EQ(customers.Commit(), 0);
    customers.Add({.Name = "Annex", .Parent = "Sync 0001"});
    customers.Add({.Name = "Sync 0005"});
    ASSERT_EQ(customers.Commit(), 0);

    auto page = [&](const std::string& from) {
      customers.GetByNameRange(from, "Sync 9999", QueryArgs{6});
      std::vector<std::string> names;
      for (int32_t i = 1; i <= customers.Count(); ++i)
        names.push_back(customers.ItemOf<Customer>(Variant(i))->FullName());
      return names;
    };
    EXPECT_EQ(page("Sync"), (std::vector<std::string>{"Sync 0001", "Sync 0001:Annex", "Sync 0002", "Sync 0003",
                                                      "Sync 0004", "Sync 0005"}));
    EXPECT_EQ(page("Sync 0005"), (std::vector<std::string>{"Sync 0005", "Sync 0006", "Sync 0007"}));
  });
}

}  // namespace
}  // namespace brindlet
