// The order of one commit's requests in the lists whose records nest: a parent added after its
// child still reaches the package first, so that the child's reference to it resolves, while
// each request keeps its member's position as requestID. Against the stand-in package.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "brindlet/core/company.h"
#include "brindlet/core/qb_connection.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/items/items.h"
#include "brindlet/lists/accounts/accounts.h"
#include "brindlet/lists/classification/classes.h"
#include "brindlet/lists/entities/customers.h"
#include "tests/core/session_test_support.h"

namespace brindlet {
namespace {

class CommitOrderTest : public testing::SimulatorTest {};

// Adds a record of the list under `parent` (none when empty); returns it.
using AddUnder = std::function<Ref<qcListObject>(Company&, const std::string& name, const std::string& parent)>;

template <class L>
Ref<L> Master(Company& company, const char* name) {
  return std::dynamic_pointer_cast<L>(company.Collection(name));
}

struct Case {
  const char* list;
  const char* request;  // the add request's element
  AddUnder add;
};

const Case kCases[] = {
    {"Customers", "CustomerAddRq",
     [](Company& c, const std::string& name, const std::string& parent) -> Ref<qcListObject> {
       return Master<Customers>(c, "Customers")->Add({.Name = name, .Parent = parent});
     }},
    {"Accounts", "AccountAddRq",
     [](Company& c, const std::string& name, const std::string& parent) -> Ref<qcListObject> {
       return Master<Accounts>(c, "Accounts")->Add({.AccountType = qbExpense, .Name = name, .Parent = parent});
     }},
    {"Items", "ItemServiceAddRq",
     [](Company& c, const std::string& name, const std::string& parent) -> Ref<qcListObject> {
       return Master<Items>(c, "Items")->AddServiceWithSalesOrPurchase(
           {.Name = name, .Parent = parent, .Account = "Construction Income"});
     }},
    {"Classes", "ClassAddRq",
     [](Company& c, const std::string& name, const std::string& parent) -> Ref<qcListObject> {
       return Master<Classes>(c, "Classes")->Add({.Name = name, .ParentFullName = parent});
     }},
};

// A grandchild, then its parent, then the top record, then a record of its own: one commit files
// all four, each parent before its children and the others in the order added.
TEST_F(CommitOrderTest, ParentsAddedAfterTheirChildrenAreSentFirst) {
  for (const Case& c : kCases) {
    testing::OnFreshThread([&] {
      SCOPED_TRACE(c.list);
      auto connection = std::make_shared<QBConnection>();
      ASSERT_EQ(connection->Connect("", "Commit order", qbOpenModeDontCare), 0);
      Company& company = *TS().gCompany;
      TS().gErrorMode = false;
      auto grandchild = c.add(company, "Deep", "NewCo:Middle");
      auto middle = c.add(company, "Middle", "NewCo");
      auto top = c.add(company, "NewCo", "");
      auto alone = c.add(company, "Alone", "");
      auto list = std::dynamic_pointer_cast<qcList>(company.Collection(c.list));
      Package().ClearRecords();

      EXPECT_EQ(list->Commit(), 0);
      for (const auto& record : {grandchild, middle, top, alone}) {
        SCOPED_TRACE(record->FullName());
        EXPECT_EQ(record->ObjectState(), qoObjectStateClean);
        EXPECT_EQ(record->Errors()->Count(), 0);
      }
      // The commit's message is the last one sent (validation may look references up first).
      ASSERT_FALSE(Package().Requests().empty());
      const std::string sent = Package().Requests().back();
      const std::string rq = std::string("<") + c.request + " requestID = \"";
      // Each member's request carries its position among the members.
      const size_t first = sent.find(rq + "3\"");
      const size_t second = sent.find(rq + "2\"");
      const size_t third = sent.find(rq + "1\"");
      const size_t fourth = sent.find(rq + "4\"");
      ASSERT_NE(fourth, std::string::npos) << sent;
      EXPECT_LT(first, second);
      EXPECT_LT(second, third);
      EXPECT_LT(third, fourth);
    });
  }
}

}  // namespace
}  // namespace brindlet
