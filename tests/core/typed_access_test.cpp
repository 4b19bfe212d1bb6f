// The early-bound side of the collections: typed getters on the company and the global
// object, typed members, and range-for over lists and keyed collections.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "brindlet/brindlet.h"
#include "brindlet/core/error_codes.h"
#include "tests/core/session_test_support.h"

namespace brindlet {
namespace {

// The simulator is reset as the package around each test; tests that connect do so on a fresh
// thread, so the thread state starts unconnected.
class TypedAccessTest : public testing::SimulatorTest {};

TEST_F(TypedAccessTest, EachGetterGivesTheMasterCollectionAsItsClass) {
  testing::OnFreshThread([] {
    Ref<BrindletGlobals> globals = BrindletGlobals::Instance();
    // Before any connect, a getter raises the not-connected error instead of handing back an empty
    // collection.
    EXPECT_EQ(testing::ErrorOf([&] { globals->Customers(); })->Number(), kErrNotConnected);
    ASSERT_EQ(globals->QBConnect("", "Typed access", qbOpenModeDontCare), 0);
    Ref<Company> company = globals->Company();
// For each built collection, the typed getter, the company's lookup by name, the global object's
// getter and a late-bound Get must all reach the same master object.
#define BRINDLET_CHECK_GETTER(Name)                                   \
  {                                                                   \
    SCOPED_TRACE(#Name);                                              \
    Ref<brindlet::Name> typed = company->Name();                      \
    ASSERT_TRUE(typed);                                               \
    EXPECT_EQ(typed, company->Collection(#Name));                     \
    EXPECT_EQ(globals->Name(), typed);                                \
    EXPECT_EQ(Invoke(*company, #Name, InvokeKind::Get).ToObject(), typed); \
  }
    // Expands the check once for every name the list macro holds.
    BRINDLET_BUILT_COLLECTIONS(BRINDLET_CHECK_GETTER)
#undef BRINDLET_CHECK_GETTER
  });
}

TEST_F(TypedAccessTest, RangeForWalksTheMembersInOrderAsTheirClass) {
  testing::OnFreshThread([] {
    Ref<BrindletGlobals> globals = BrindletGlobals::Instance();
    ASSERT_EQ(globals->QBConnect("", "Typed access", qbOpenModeDontCare), 0);
    Ref<Customers> customers = globals->Customers();
    ASSERT_GT(customers->GetAll(), 1);

    std::vector<std::string> walked;
    // Range-for must give the same members in the same order as Item with positions 1 to Count;
    // pairing each name with its balance shows a skipped or repeated member.
    for (const Ref<Customer>& c : *customers) {
      ASSERT_TRUE(c);
      walked.push_back(c->FullName() + " " + AmountToXml(c->TotalBalance()));
    }
    std::vector<std::string> byPosition;
    for (int32_t i = 1; i <= customers->Count(); ++i) {
      Ref<Customer> c = customers->Item(Variant(i));
      byPosition.push_back(c->FullName() + " " + AmountToXml(c->TotalBalance()));
    }
    EXPECT_EQ(walked, byPosition);

    // Through the interface every list shares, and on a const list.
    const qcList& list = *customers;
    EXPECT_EQ(std::distance(list.begin(), list.end()), customers->Count());
    const Customers& constant = *customers;
    EXPECT_EQ((*constant.begin())->FullName(), customers->Item(Variant(int32_t{1}))->FullName());

    // A list of several record classes walks its members as list objects.
    Ref<Entities> entities = globals->Entities();
    entities->GetAll();
    int32_t n = 0;
    // Only non-null members are counted, so n equals Count only if every member comes out as a
    // qcListObject.
    for (const Ref<qcListObject>& e : *entities) n += e ? 1 : 0;
    EXPECT_EQ(n, entities->Count());
  });
}

TEST(KeyedCollectionIterationTest, ConstAndMutableWalksInInsertionOrder) {
  KeyedCollection<int> c;
  c.Add(3, "c");
  c.Add(1);
  c.Add(2, "b");
  // The walk yields references, so the multiplication changes the stored values. Insertion order
  // holds whether or not an item has a key: 3, 1, 2 become 30, 10, 20.
  for (int& v : c) v *= 10;
  const KeyedCollection<int>& view = c;
  EXPECT_EQ(std::vector<int>(view.begin(), view.end()), (std::vector<int>{30, 10, 20}));
  EXPECT_EQ(*std::max_element(view.begin(), view.end()), 30);
}

}  // namespace
}  // namespace brindlet
