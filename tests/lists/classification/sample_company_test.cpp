// The sample company's classification lists, as the demo and a new user meet them.
#include <gtest/gtest.h>

#include <string>

#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list.h"
#include "brindlet/core/qc_list_object_refs.h"
#include "brindlet/lists/classification/classes.h"
#include "brindlet/lists/classification/sales_reps.h"
#include "tests/lists/classification/list_test_support.h"

namespace brindlet {
namespace {

// Fixture only; every test in it runs inside the simulator set up by testing::SimulatorTest.
class SampleClassificationTest : public testing::SimulatorTest {};

TEST_F(SampleClassificationTest, EveryListLoadsFromTheSampleCompany) {
  testing::OnFreshThread([&] {
    auto connection = std::make_shared<QBConnection>();
    // Connect returns 0 on success, and the assertion stops the test there because every later
    // step reads the company this connection opens.
    ASSERT_EQ(connection->Connect("", "Sample lists", qbOpenModeDontCare), 0);
    Company& company = *TS().gCompany;
    // Each pair is a collection name and the number of records GetAll must load for it; the name
    // is streamed into each failure so a broken list can be told apart.
    const std::pair<const char*, int32_t> lists[] = {
        {"Classes", 6},   {"CustomerTypes", 3}, {"JobTypes", 4},  {"VendorTypes", 4},
        {"CustomerMessages", 3}, {"SalesReps", 3}, {"ToDoList", 3}, {"PayrollItemWages", 3}};
    for (const auto& [name, count] : lists) {
      auto list = std::dynamic_pointer_cast<qcList>(company.Collection(name));
      ASSERT_TRUE(list) << name;
      EXPECT_EQ(list->GetAll(), count) << name;
      EXPECT_EQ(list->Errors()->Count(), 0) << name;
    }
    auto classes = std::dynamic_pointer_cast<Classes>(company.Collection("Classes"));
    // "Residential" has two child classes, and a three-part name sits at Sublevel 2 because a
    // top-level class counts as 0.
    EXPECT_EQ(classes->ItemOf<Class>(Variant("Residential"))->Children()->Count(), 2);
    EXPECT_EQ(classes->ItemOf<Class>(Variant("Residential:Remodeling:Kitchens"))->Sublevel(), 2);

    // A representative of an employee of the sample company passes its entity check.
    auto reps = std::dynamic_pointer_cast<SalesReps>(company.Collection("SalesReps"));
    reps->Add({.Initial = "MT", .EntityFullName = "Marcy Tran"});
    // Commit returns the number of records that failed, so 0 means the new rep passed its entity
    // check.
    testing::ShowingMembersErrors([&] { EXPECT_EQ(reps->Commit(), 0); });
  });
}

}  // namespace
}  // namespace brindlet
