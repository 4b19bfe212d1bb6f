// Sales rep references against the stand-in package's sample company, whose reps are DMW (Dana
// M. Whitfield), LO (Luis Ortega) and TH (Harrow, Thomas). The package knows a rep by its
// initials and refuses its entity's name; a caller may name a rep either way, and the request
// names it as the package does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/transactions/sales/sales_test_support.h"

namespace brindlet {
namespace {

using testing::AddBody;
using testing::C;
using testing::Entries;

class SalesRepRefTest : public testing::SalesTest {};

const std::string kRepByID = "<SalesRepQueryRq requestID = \"1\"><FullName>";
std::string RepQuery(const std::string& name) { return kRepByID + name + "</FullName></SalesRepQueryRq>"; }
const std::string kAllReps = "<SalesRepQueryRq requestID = \"1\"><ActiveStatus>All</ActiveStatus></SalesRepQueryRq>";

// The put finds the rep by its initials or by its entity's name, among the loaded reps first,
// else by asking the package for those initials and then for its whole list; the reference
// then holds the rep's ListID and initials.
TEST_F(SalesRepRefTest, APutTakesTheRepAsThePackageNamesIt) {
  struct Case {
    const char* given;
    const char* reads;
    std::vector<std::string> sent;
  };
  const std::vector<Case> cases = {
      {"MT", "MT", {}},
      {"marcy tran", "MT", {}},
      {"lo", "LO", {RepQuery("lo")}},
      {"Harrow, Thomas", "TH", {RepQuery("Harrow, Thomas"), kAllReps}},
  };
  Connected([&](Company& company) {
    Ref<SalesReps> reps = company.SalesReps();
    reps->Add({.Initial = "MT", .EntityFullName = "Marcy Tran"});
    ASSERT_EQ(reps->Commit(), 0) << Entries(*reps->Errors());
    for (const Case& c : cases) {
      SCOPED_TRACE(c.given);
      Ref<Invoice> inv = company.Invoices()->Add({.Customer = "Carver, Jonah"});
      Mark();
      inv->SalesRep(c.given);
      EXPECT_EQ(Sent(), c.sent);
      EXPECT_EQ(inv->SalesRep(), c.reads);
    }
    // The rep a fallback found joined the master, and its lookup left no error.
    EXPECT_TRUE(reps->ItemExists(Variant("Harrow, Thomas")));
    EXPECT_EQ(reps->Errors()->Count(), 0);
  });
}

// A list read whole goes stale: the master loaded the package's whole list, then another program
// added "MT" for Marcy Tran. Every sales kind's put asks the package for the name the loaded reps lack
// and takes the rep; a name no rep has, even after asking, is refused at the put, naming the
// field and the name, and the record keeps its rep and what it would send.
TEST_F(SalesRepRefTest, APutAsksThePackageForARepTheLoadedOnesLack) {
  Connected([&](Company& company) {
    Ref<SalesReps> reps = company.SalesReps();
    ASSERT_GT(reps->GetAll(), 0);
    ASSERT_FALSE(reps->ItemExists(Variant("Marcy Tran")));
    testing::RepAddedElsewhere("MT", "Marcy Tran");
    for (const testing::SalesKindAdd& k : testing::SalesKindAdds(company)) {
      SCOPED_TRACE(k.word);
      Ref<SalesTxn> record = k.add();
      record->SalesRep("Marcy Tran");
      EXPECT_EQ(record->SalesRep(), "MT");
      const std::string body = AddBody(*record);
      EXPECT_NE(body.find("<SalesRepRef><FullName>MT</FullName></SalesRepRef>"), std::string::npos);

      Mark();
      const AutomationError refused = testing::RaisedBy([&] { record->SalesRep("Nobody"); });
      EXPECT_EQ(Sent(), (std::vector<std::string>{RepQuery("Nobody"), kAllReps}));
      EXPECT_EQ(refused.Number(), kErrSalesRepEntityNotFound);
      EXPECT_EQ(refused.Source(), std::string("Brindlet:") + k.word);
      EXPECT_EQ(refused.Description(), "SalesRepEntity not found (field \"SalesRep\", name \"Nobody\")");
      EXPECT_EQ(record->SalesRep(), "MT");
      EXPECT_EQ(AddBody(*record), body);
    }
    EXPECT_TRUE(reps->ItemExists(Variant("Marcy Tran")));
  });
}

// A program may name a rep either way: one named by its initials and one named by its
// entity's name are both booked, for invoices and customers alike, and read back with the
// initials the package answers, which the master then finds.
TEST_F(SalesRepRefTest, RecordsNamingARepEitherWayAreBooked) {
  Connected([&](Company& company) {
    Ref<Invoices> invoices = company.Invoices();
    Ref<Invoice> byInitials = invoices->Add({.Customer = "Carver, Jonah", .SalesRep = "DMW"});
    Ref<Invoice> byEntity = invoices->Add({.Customer = "Carver, Jonah", .SalesRep = "Dana M. Whitfield"});
    for (const Ref<Invoice>& inv : {byInitials, byEntity}) {
      ASSERT_TRUE(inv->ItemLines()->Add({.Item = "Lumber:2x4 Stud", .Quantity = C(1)}));
      EXPECT_NE(AddBody(*inv).find("<SalesRepRef><FullName>DMW</FullName></SalesRepRef>"), std::string::npos);
    }
    ASSERT_EQ(invoices->Commit(), 0) << Entries(*byInitials->Errors()) << Entries(*byEntity->Errors());
    EXPECT_EQ(byEntity->SalesRep(), "DMW");

    Ref<Customers> customers = company.Customers();
    Ref<Customer> customer = customers->Add({.Name = "Quill, Ada", .SalesRep = "Luis Ortega"});
    EXPECT_NE(AddBody(*customer).find("<SalesRepRef><FullName>LO</FullName></SalesRepRef>"), std::string::npos);
    ASSERT_EQ(customers->Commit(), 0) << Entries(*customer->Errors());
    EXPECT_EQ(customer->SalesRep(), "LO");

    // With the master emptied, the rep the package answered is found by its initials: asked
    // for once, then among the loaded reps.
    company.SalesReps()->Clear();
    Invoices read;
    ASSERT_TRUE(read.GetByTxnID(byEntity->TxnID()));
    const std::string rep = read.Item(1)->SalesRep();
    EXPECT_EQ(rep, "DMW");
    Mark();
    Ref<qcListObject> found = company.SalesReps()->GetByFullName(rep);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->FullName(), "Dana M. Whitfield");
    EXPECT_EQ(Sent(), std::vector<std::string>{RepQuery("DMW")});
    Mark();
    EXPECT_EQ(company.SalesReps()->GetByFullName("dmw"), found);
    EXPECT_TRUE(Sent().empty());
  });
}

}  // namespace
}  // namespace brindlet
