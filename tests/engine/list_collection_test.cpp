/*
 * Tests policy switches of ListCollection: how a package's refusal turns into member errors,
 * whether a lookup made during validation wipes the list's errors, and the three shapes of the
 * active query. Each case builds a SwitchedList from the Customers policy with only the switch
 * under test changed, then queues package answers with Answers and checks what the list records or
 * sends. Requests are captured so their bodies can be compared word for word.
 */
#include "brindlet/engine/list_collection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindlet/core/error_codes.h"
#include "brindlet/lists/entities/customers.h"
#include "tests/lists/entities/list_test_support.h"
#include "tests/support/record_test_access.h"

namespace brindlet {
namespace {

using testing::EntriesOf;
using testing::ErrorEntry;
using testing::PlainCustomer;
using testing::Rs;

const std::string kCommitFailed = "Indicated object failed commit.  Check object's errors for details.";

// Customers under a policy changed in the switches a test is about.
class SwitchedList : public ListCollection {
 public:
  explicit SwitchedList(const ListPolicy& policy) : ListCollection(policy) { IsMaster(true); }
  const ClassInfo& GetClassInfo() const override { return info_; }
  // Stores the name straight into the record and hands it to FinishAdd. The record then stays
  // qoObjectStateNew until a commit is accepted, which the refusal test relies on.
  Ref<Customer> Add(const std::string& name) {
    auto c = std::make_shared<Customer>();
    RecordTestAccess::StoreText(*c, kFieldName, name);
    FinishAdd(c);
    return c;
  }

 protected:
  Ref<ListRecord> NewObject() const override { return std::make_shared<Customer>(); }

 private:
  ClassInfo info_ = testing::NamedClass("SwitchedList");
};

// A customer whose validation looks a name up in the list that validates it.
class LookingCustomer : public Customer {
 public:
  explicit LookingCustomer(ListCollection& list) : list_(list) {}
  // Looks a name up in the same list that is validating it, so the lookup's query runs in the
  // middle of the validation walk. It returns true so that only the lookup's side effects are
  // measured.
  bool Validate() override {
    list_.LookupByFullName("Zed", "");
    return true;
  }

 private:
  ListCollection& list_;
};

// Copies the shipped Customers policy before applying the change, so each case differs from real
// customers only in the switches it sets.
ListPolicy With(std::function<void(ListPolicy&)> change) {
  ListPolicy p = Customers::Policy();
  change(p);
  return p;
}

class ListCollectionTest : public testing::ListTest {};

// Whole keeps the package's text as it is. AfterMarker keeps only the text after the first
// "QuickBooks error message: " marker, and keeps the whole text when there is no marker. In the
// last case the marker falls mid-text: the cut comes after its first occurrence and leaves the
// second. Status 3180 refuses the add, so the list records one commit failure naming Acme.
TEST_F(ListCollectionTest, TheTwoWaysOfRecordingARefusal) {
  struct Case {
    RefusalReading reading;
    std::string serialisedMessage;  // as the package writes it into the attribute
    std::vector<ErrorEntry> memberErrors;
  };
  // Either way the package's words are shown decoded once, and the entry names no field: the
  // package refused the record as a whole.
  const std::vector<Case> cases = {
      {RefusalReading::Whole, "Bad &amp; worse", {{kErrRequestFailed, "", "Bad & worse"}}},
      {RefusalReading::AfterMarker, "Bad &amp; worse", {{kErrRequestFailed, "", "Bad & worse"}}},
      {RefusalReading::Whole, "QuickBooks error message: Locked &lt;now&gt;",
       {{kErrRequestFailed, "", "QuickBooks error message: Locked <now>"}}},
      {RefusalReading::AfterMarker, "QuickBooks error message: Locked &lt;now&gt;",
       {{kErrRequestFailed, "", "Locked <now>"}}},
      {RefusalReading::AfterMarker, "Object &quot;8000039A-1&quot; specified in the request cannot be found.",
       {{kErrRequestFailed, "", "Object \"8000039A-1\" specified in the request cannot be found."}}},
      {RefusalReading::AfterMarker, "Says QuickBooks error message: x QuickBooks error message: y",
       {{kErrRequestFailed, "", "x QuickBooks error message: y"}}},
  };
  // With error mode off, failures are recorded in Errors and CommitMember returns a value instead
  // of raising.
  TS().gErrorMode = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.serialisedMessage);
    const ListPolicy policy = With([&](ListPolicy& p) { p.refusal = c.reading; });
    SwitchedList list(policy);
    Ref<Customer> acme = list.Add("Acme");
    Answers({Rs("CustomerAddRs", "1", 3180, c.serialisedMessage)});
    EXPECT_EQ(list.CommitMember(nullptr), 1);
    EXPECT_EQ(EntriesOf(acme->Errors()), c.memberErrors);
    EXPECT_EQ(EntriesOf(list.Errors()), (std::vector<ErrorEntry>{{kErrCommitFailed, "", kCommitFailed, "Acme"}}));
    EXPECT_EQ(acme->ObjectState(), qoObjectStateNew);
  }
}

// The 42-character name fails validation and adds one list error. The looking customer's lookup
// then runs during the same walk. Under addEmptiesErrors, the lookup clears that error unless
// busyKeepsErrors is set, giving 1 error or 0.
TEST_F(ListCollectionTest, ALookupInsideAValidationKeepsTheListsErrorsWhenTheListSaysSo) {
  for (bool keeps : {false, true}) {
    SCOPED_TRACE(keeps);
    const ListPolicy policy = With([&](ListPolicy& p) {
      p.addEmptiesErrors = true;
      p.busyKeepsErrors = keeps;
    });
    SwitchedList list(policy);
    list.Add(std::string(42, 'x'));  // a name too long: fails validation
    auto looking = std::make_shared<LookingCustomer>(list);
    RecordTestAccess::StoreText(*looking, kFieldName, "Looker");
    RecordTestAccess::AddObject(list, looking);
    Answers({Rs("CustomerQueryRs", "1", 0, "Status OK", PlainCustomer("Zed", "Z-1"))});
    EXPECT_FALSE(list.Validate());
    EXPECT_EQ(list.Errors()->Count(), keeps ? 1 : 0);
    EXPECT_EQ(list.Count(), 3);  // the walk took the member the lookup appended in its stride
  }
}

// Message sends MaxReturned with no requestID. SingleRequest sends a requestID and drops
// MaxReturned. SingleWithMax sends both. balanceFilter is off so no balance filter enters the
// body.
TEST_F(ListCollectionTest, TheThreeFormsOfTheActiveQuery) {
  struct Case {
    ActiveQueryForm form;
    bool emptiesFirst;
    std::string body;
  };
  const std::vector<Case> cases = {
      {ActiveQueryForm::Message, false,
       "<CustomerQueryRq><MaxReturned>7</MaxReturned><ActiveStatus>ActiveOnly</ActiveStatus></CustomerQueryRq>"},
      {ActiveQueryForm::SingleRequest, true,
       "<CustomerQueryRq requestID = \"1\"><ActiveStatus>ActiveOnly</ActiveStatus></CustomerQueryRq>"},
      {ActiveQueryForm::SingleWithMax, true,
       "<CustomerQueryRq requestID = \"1\"><MaxReturned>7</MaxReturned><ActiveStatus>ActiveOnly</ActiveStatus>"
       "</CustomerQueryRq>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const ListPolicy policy = With([&](ListPolicy& p) {
      p.activeQuery = c.form;
      p.activeQueryEmptiesFirst = c.emptiesFirst;
      p.balanceFilter = false;
    });
    SwitchedList list(policy);
    list.Add("Old");
    // Clears earlier requests so that Bodies holds only the query GetActive sends.
    processor_->requests.clear();
    Answers({Rs("CustomerQueryRs", "1", 0, "OK", PlainCustomer("Acme", "A-1"))});
    EXPECT_EQ(list.GetActive(7), 1);
    ASSERT_EQ(Bodies().size(), 1u);
    EXPECT_EQ(Bodies()[0], c.body);

    // A refused query keeps the members, unless the form empties them before sending.
    Answers({Rs("CustomerQueryRs", "1", 500, "No")});
    // The refused GetAll leaves one member when the form keeps members, and none when the form
    // empties the list before sending.
    EXPECT_EQ(list.GetAll(), c.emptiesFirst ? 0 : 1);
    EXPECT_EQ(EntriesOf(list.Errors()), (std::vector<ErrorEntry>{{500, "", "No"}}));
  }
}

}  // namespace
}  // namespace brindlet
