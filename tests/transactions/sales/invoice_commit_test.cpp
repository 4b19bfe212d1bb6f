// Committing invoices against chosen answers of the package: accepted answers replace the
// record's lines, refusals are recorded on the member and the collection, invalid members are
// left out of the message, and an accepted add whose answer cannot be read is never sent again.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "brindlet/core/qc_errors.h"
#include "brindlet/items/items.h"
#include "brindlet/transactions/sales/invoices.h"
#include "tests/core/xmlbldr_test_support.h"
#include "tests/lists/entities/list_test_support.h"

namespace brindlet {
namespace {

using testing::EntriesOf;
using testing::ErrorEntry;
using testing::RaisedBy;
using testing::Rs;

const std::string kValidationFailed = "Indicated object failed validation.  Check object's errors for details.";
const std::string kCommitFailed = "Indicated object failed commit.  Check object's errors for details.";

std::string Line(const std::string& id, const std::string& item, const std::string& amount) {
  return "<InvoiceLineRet><TxnLineID>" + id + "</TxnLineID><ItemRef><FullName>" + item +
         "</FullName></ItemRef><Desc>" + item + "</Desc><Amount>" + amount + "</Amount></InvoiceLineRet>";
}

// The package's copy of an added invoice.
std::string Ret(const std::string& txnID, const std::string& ref, const std::string& extra = "") {
  return "<InvoiceRet><TxnID>" + txnID + "</TxnID><EditSequence>E" + txnID + "</EditSequence><TxnNumber>" + ref +
         "</TxnNumber><CustomerRef><FullName>Acme</FullName></CustomerRef><RefNumber>" + ref + "</RefNumber>" + extra +
         "</InvoiceRet>";
}

class InvoiceCommitTest : public testing::ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    invoices_ = TS().gCompany->Invoices();
    ASSERT_TRUE(invoices_);
    // The items the lines name are loaded, so that checking a line asks the package nothing.
    Answers({Rs("ItemQueryRs", "", 0, "Status OK", Item("Framing") + Item("Trim"))});
    ASSERT_EQ(TS().gCompany->Items()->GetAll(), 2);
  }
  static std::string Item(const std::string& name) {
    return "<ItemServiceRet><ListID>I-" + name + "</ListID><EditSequence>1</EditSequence><Name>" + name +
           "</Name><FullName>" + name + "</FullName><IsActive>true</IsActive><Sublevel>0</Sublevel><SalesOrPurchase>"
           "<Desc>" + name + "</Desc><Price>1.00</Price></SalesOrPurchase></ItemServiceRet>";
  }
  // New invoices of the given reference numbers, loaded from a saved file: no package lookups.
  // An empty customer makes that one invalid.
  void Load(const std::vector<std::pair<std::string, std::string>>& refAndCustomer) {
    std::string blocks;
    int id = 0;
    for (const auto& [ref, customer] : refAndCustomer) {
      std::string cust = customer.empty() ? "" : "<CustomerRef><FullName>" + customer + "</FullName></CustomerRef>";
      blocks += "<InvoiceQueryRs requestID=\"" + std::to_string(++id) + "\"><InvoiceRet>" + cust + "<RefNumber>" +
                ref + "</RefNumber>" + Line("", "Framing", "100.00") + "</InvoiceRet></InvoiceQueryRs>";
    }
    // A directory of this process's own: test shards run side by side.
    testing::TempDir dir;
    const std::string path = dir.File("invoices.xml");
    std::ofstream(path) << "<Brindlet><QBXMLMsgsRq onError=\"continueOnError\">" + blocks + "</QBXMLMsgsRq></Brindlet>";
    invoices_->LoadFromXml(path);
    ASSERT_EQ(invoices_->Count(), static_cast<int32_t>(refAndCustomer.size()));
  }

  Ref<Invoices> invoices_;
};

TEST_F(InvoiceCommitTest, AnAcceptedAddHoldsTheLinesOfTheAnswerOnce) {
  Load({{"1", "Acme"}});
  Ref<Invoice> inv = invoices_->Item(1);
  EXPECT_EQ(inv->ItemLines()->Count(), 1);
  Answers({Rs("InvoiceAddRs", "1", 0, "Status OK", Ret("T-1", "1", Line("L-1", "Framing", "60.00") +
                                                                         Line("L-2", "Trim", "40.00")))});
  EXPECT_EQ(invoices_->Commit(), 0);
  EXPECT_EQ(inv->ObjectState(), qoObjectStateClean);
  EXPECT_EQ(inv->TxnID(), "T-1");
  EXPECT_EQ(inv->EditSequence(), "ET-1");
  EXPECT_EQ(inv->TxnNumber(), 1);
  ASSERT_EQ(inv->ItemLines()->Count(), 2);
  EXPECT_EQ(inv->ItemLines()->Item(2)->Item(), "Trim");
  // Clean now: the next commit has nothing to send.
  const size_t sent = Requests().size();
  EXPECT_EQ(invoices_->Commit(), 0);
  EXPECT_EQ(Requests().size(), sent);
}

TEST_F(InvoiceCommitTest, AnAcceptedAddWhoseAnswerCannotBeReadIsNeverSentAgain) {
  // What cannot be read: an element the record does not know, or a damaged number among the
  // very elements of the identity (the rest of the identity is still taken).
  struct Case {
    const char* what;
    const char* txnNumber;
    const char* extra;
    ErrorEntry entry;
    int32_t keptNumber;
  } cases[] = {
      {"an unknown element", "9", "<Bogus>x</Bogus>",
       {static_cast<int32_t>(0x800403EB), "", "Unknown field: Bogus", "1"}, 9},
      {"a damaged number", "9x", "",
       {static_cast<int32_t>(0x800403EB), "",
        "Type mismatch (element \"TxnNumber\", value \"9x\": a whole number reads -1234)", "1"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    invoices_->Clear();
    Load({{"1", "Acme"}});
    Ref<Invoice> inv = invoices_->Item(1);
    Answers({Rs("InvoiceAddRs", "1", 0, "Status OK", Ret("T-9", c.txnNumber, c.extra))});
    AutomationError e = RaisedBy([&] { invoices_->Commit(); });
    EXPECT_EQ(e.Number(), static_cast<int32_t>(0x800403FF));
    EXPECT_EQ(EntriesOf(invoices_->Errors()), (std::vector<ErrorEntry>{c.entry}));
    EXPECT_EQ(inv->ObjectState(), qoObjectStateClean);
    EXPECT_EQ(inv->TxnID(), "T-9");
    EXPECT_EQ(inv->EditSequence(), "ET-9");
    EXPECT_EQ(inv->TxnNumber(), c.keptNumber);
    const size_t sent = Requests().size();
    EXPECT_EQ(invoices_->Commit(), 0);
    EXPECT_EQ(Requests().size(), sent);
  }
}

TEST_F(InvoiceCommitTest, RefusalsAreRecordedOnTheMemberAndTheCollection) {
  struct Case {
    int status;
    ErrorEntry memberEntry;
  };
  const Case cases[] = {
      {3100, {static_cast<int32_t>(0x800403F9), "Name", "Name specified already exists on file"}},
      {3140, {static_cast<int32_t>(0x800403E9), "", "Invalid reference"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    invoices_->Clear();
    Load({{"1", "Acme"}});
    Ref<Invoice> inv = invoices_->Item(1);
    Answers({Rs("InvoiceAddRs", "1", c.status, "Invalid reference")});
    TS().gErrorMode = false;
    EXPECT_EQ(invoices_->Commit(), 1);
    EXPECT_EQ(EntriesOf(invoices_->Errors()),
              (std::vector<ErrorEntry>{{static_cast<int32_t>(0x800403FA), "", kCommitFailed, "1"}}));
    EXPECT_EQ(EntriesOf(inv->Errors()), std::vector<ErrorEntry>{c.memberEntry});
    EXPECT_EQ(inv->ObjectState(), qoObjectStateNew);
  }
}

TEST_F(InvoiceCommitTest, AnInvalidMemberIsLeftOutAndTheOthersAreStillSent) {
  Load({{"1", "Acme"}, {"2", ""}, {"3", "Acme"}});
  Answers({Rs("InvoiceAddRs", "1", 0, "Status OK", Ret("T-1", "1")) +
           Rs("InvoiceAddRs", "3", 0, "Status OK", Ret("T-3", "3"))});
  AutomationError e = RaisedBy([&] { invoices_->Commit(); });
  EXPECT_EQ(e.Number(), static_cast<int32_t>(0x800403FF));
  EXPECT_EQ(e.Source(), "Invoice");
  const std::string body = testing::Body(Requests().back());
  EXPECT_NE(body.find("<InvoiceAddRq requestID = \"1\">"), std::string::npos);
  EXPECT_EQ(body.find("requestID = \"2\""), std::string::npos);
  EXPECT_NE(body.find("<InvoiceAddRq requestID = \"3\">"), std::string::npos);
  EXPECT_EQ(EntriesOf(invoices_->Errors()),
            (std::vector<ErrorEntry>{{static_cast<int32_t>(0x800403F3), "", kValidationFailed, "2"}}));
  for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(invoices_->Item(i)->CollectionKey(), std::to_string(i));
  EXPECT_EQ(invoices_->Item(1)->ObjectState(), qoObjectStateClean);
  EXPECT_EQ(invoices_->Item(2)->ObjectState(), qoObjectStateNew);
  EXPECT_EQ(invoices_->Item(3)->ObjectState(), qoObjectStateClean);
}

// Unused lines at the end go; a line with an amount but no item fails and stays.
TEST_F(InvoiceCommitTest, ValidationTrimsUnusedTrailingLines) {
  Load({{"1", "Acme"}});
  Ref<Invoice> inv = invoices_->Item(1);
  Ref<txnItemLines> lines = inv->ItemLines();
  lines->Add();
  lines->Add();
  ASSERT_EQ(lines->Count(), 3);
  EXPECT_TRUE(inv->Validate());
  EXPECT_EQ(lines->Count(), 1);

  lines->Add({.Description = "note"});
  lines->Add();
  EXPECT_TRUE(inv->Validate());
  EXPECT_EQ(lines->Count(), 2);  // a line with a description is used on an invoice

  lines->Remove(Variant(1));
  lines->Remove(Variant(1));
  lines->Add();
  lines->Add();
  EXPECT_FALSE(inv->Validate());
  EXPECT_EQ(lines->Count(), 0);
  EXPECT_EQ(EntriesOf(inv->Errors()), (std::vector<ErrorEntry>{{static_cast<int32_t>(0x800407E6), "ItemLines",
                                                                 "Transactions must have at least one line item"}}));
}

}  // namespace
}  // namespace brindlet
