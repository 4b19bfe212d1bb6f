// A list record's own name never holds ":", the separator of full names: a record gets its place
// below another from its parent, and validation refuses an own name that would read as such a place.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "brindlet/core/error_codes.h"
#include "brindlet/items/item_subtotal.h"
#include "brindlet/lists/accounts/account.h"
#include "brindlet/lists/classification/class_record.h"
#include "brindlet/lists/classification/customer_message.h"
#include "brindlet/lists/entities/customers.h"
#include "brindlet/lists/entities/other_name.h"
#include "brindlet/lists/entities/vendor.h"
#include "brindlet/lists/methods/ship_method.h"
#include "brindlet/lists/terms/standard_term.h"
#include "tests/lists/accounts/accounts_test_support.h"
#include "tests/support/record_test_access.h"

namespace brindlet {
namespace {

using testing::EntriesOf;
using testing::ErrorEntry;
using testing::RaisedBy;
using testing::Rs;

const ErrorEntry kColon{kErrNameHoldsColon, "Name", kMsgNameHoldsColon};

class ListNameRuleTest : public testing::ListTest {};

TEST_F(ListNameRuleTest, NoListRecordsOwnNameHoldsTheSeparator) {
  const std::vector<std::function<Ref<ListRecord>()>> kinds = {
      [] { return std::make_shared<Customer>(); },     [] { return std::make_shared<Vendor>(); },
      [] { return std::make_shared<OtherName>(); },    [] { return std::make_shared<Account>(); },
      [] { return std::make_shared<Class>(); },        [] { return std::make_shared<ShipMethod>(); },
      [] { return std::make_shared<StandardTerm>(); }, [] { return std::make_shared<CustomerMessage>(); },
      // Its name has a rule of its own, with entries of its own.
      [] { return std::make_shared<ItemSubtotal>(); },
  };
  for (const auto& make : kinds) {
    for (const char* name : {"North:East", ":", "North East"}) {
      Ref<ListRecord> record = make();
      SCOPED_TRACE(XMLBLDR::BlockWord(*record) + " " + name);
      RecordTestAccess::StoreText(*record, kFieldName, name);
      record->Validate();
      const std::vector<ErrorEntry> entries = EntriesOf(record->Errors());
      const bool colon = std::string(name).find(':') != std::string::npos;
      EXPECT_EQ(std::count(entries.begin(), entries.end(), kColon), colon ? 1 : 0);
    }
  }
}

TEST_F(ListNameRuleTest, ACustomerNamedLikeAJobIsNotFiled) {
  Ref<Customers> customers = testing::Master<Customers>("Customers");
  Ref<Customer> named = customers->Add({.Name = "Acme: West"});
  customers->Add({.Name = "Acme"});
  Answers({Rs("CustomerAddRs", "2", 0, "OK", testing::PlainCustomer("Acme", "A-1"))});
  EXPECT_EQ(RaisedBy([&] { customers->Commit(); }).Number(), kErrCommitErrors);
  ASSERT_EQ(Requests().size(), 1u);
  EXPECT_EQ(Bodies()[0].find("West"), std::string::npos) << Bodies()[0];
  EXPECT_EQ(named->ObjectState(), qoObjectStateNew);
  EXPECT_EQ(EntriesOf(named->Errors()), std::vector<ErrorEntry>{kColon});

  // The job is a record below Acme, named West.
  Ref<Customer> job = customers->Add({.Name = "West", .Parent = "Acme"});
  EXPECT_EQ(job->FullName(), "Acme:West");
  EXPECT_TRUE(job->Validate());
}

}  // namespace
}  // namespace brindlet
