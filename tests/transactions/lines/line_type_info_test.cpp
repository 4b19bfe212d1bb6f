// The published type information of the line classes: every class is known to the library
// by its class id, only the credit can be created by a caller, and the members a caller
// reaches by their fixed dispatch ids are the ones the ids promise.
#include <gtest/gtest.h>

#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/transactions/lines/txn_detail_line.h"
#include "tests/transactions/lines/lines_test_support.h"

namespace brindlet {
namespace {

TEST(LineTypeInfoTest, EveryLineClassIsKnownAndOnlyTheCreditIsCreatable) {
  struct Case {
    const char* name;
    const char* clsid;
    const char* defaultMember;  // the member under dispatch id 0, "" for none
  } cases[] = {
      {"txnExpenseLine", "{0E5F472D-6467-4E2E-BE29-997371549DCE}", ""},
      {"txnExpenseLines", "{0E0405A7-DC02-47FD-95AA-BB5C1DCD8CC2}", "Item"},
      {"txnAppliedTo", "{AEC6A4F7-5D87-4439-B63D-7DD110B73988}", ""},
      {"txnAppliedTos", "{92189E00-D96A-4B67-BB2E-3DEBE4FE99AD}", ""},
      {"txnDetailLine", "{69DAE6B2-EF8C-427B-8A5F-7339541351EC}", ""},
      {"txnDetailLines", "{8692DF89-621E-4A84-8BCC-078557851F2C}", ""},
      {"txnLinkedTransaction", "{AA260B3E-36C4-45BA-99B1-4BEA44E30877}", ""},
      {"txnLinkedTransactions", "{8C39E1C4-17FD-4049-BC4C-86BE6269E299}", ""},
      {"txnPaymentLine", "{F073B3A9-E635-44B5-A026-C0EFD81F095B}", ""},
      {"txnPaymentLines", "{15BDABA1-0E6E-461D-A851-AF5B80D37362}", "Item"},
      {"JournalEntryLine", "{FB8D0CD1-CA0A-4AD8-BE3D-70C4A43699D4}", ""},
      {"JournalEntryLines", "{640F9877-2B3E-4091-8522-7939CD5E5F5F}", "Item"},
      {"txnItemLine", "{F77A3F8B-6666-4FEB-B268-E02D99AEE043}", ""},
      {"txnItemLines", "{B217FD69-53F7-4D7B-BFEF-7FCE6B8648A0}", "Item"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ClassInfo* info = ClassRegistry::Instance().FindLibraryClass(c.clsid);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->name, c.name);
    EXPECT_EQ(info->creatable, std::string(c.name) == "txnDetailLine");
    const MemberInfo* byDefault = info->Find(kDispIdValue, InvokeKind::Method);
    if (!byDefault) byDefault = info->Find(kDispIdValue, InvokeKind::Get);
    EXPECT_EQ(byDefault ? byDefault->name : "", c.defaultMember);
  }
}

TEST(LineTypeInfoTest, ACreditMadeByACallerBelongsToNoList) {
  auto made = ClassRegistry::Instance().FindLibraryClass("{69DAE6B2-EF8C-427B-8A5F-7339541351EC}")->create();
  auto credit = std::dynamic_pointer_cast<txnDetailLine>(made);
  ASSERT_TRUE(credit);
  EXPECT_FALSE(credit->AsCredit());
  Invoke(*credit, 0x68030001, InvokeKind::Put, {Variant(Currency::FromRaw(25000))});
  EXPECT_EQ(credit->Amount(), Currency::FromRaw(25000));
  EXPECT_EQ(testing::WrittenLines(*credit, false),
            "<SetCredit><CreditTxnID></CreditTxnID><AppliedAmount>2.50</AppliedAmount></SetCredit>");
}

}  // namespace
}  // namespace brindlet
