// A member whose record cannot be written (an account without a type, an invoice whose links
// name a kind the library has no text for) never stops a commit or a save of the others: it is
// left out, with the reason recorded on it, and the others are filed and saved as before.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindlet/core/error_codes.h"
#include "brindlet/lists/accounts/accounts.h"
#include "brindlet/transactions/sales/invoices.h"
#include "tests/lists/accounts/accounts_test_support.h"

namespace brindlet {
namespace {

using testing::AccountRet;
using testing::EntriesOf;
using testing::ErrorEntry;
using testing::Master;
using testing::RaisedBy;
using testing::Rs;
using testing::ScratchFile;

class UnwritableMemberTest : public testing::ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    accounts_ = Master<Accounts>("Accounts");
    ASSERT_TRUE(accounts_);
    accounts_->Add({.AccountType = qbBank, .Name = "Cash"});
    typeless_ = accounts_->Add({.Name = "Typeless"});  // an account type has no text for 0
    accounts_->Add({.AccountType = qbBank, .Name = "Petty"});
  }
  Ref<Accounts> accounts_;
  Ref<Account> typeless_;
  const std::vector<ErrorEntry> noType_ = {{kErrObject, "AccountType", kMsgUnknownCode}};
};

TEST_F(UnwritableMemberTest, ACommitFilesTheOthers) {
  Answers({Rs("AccountAddRs", "1", 0, "Status OK", AccountRet("Cash", "C-1", "Bank")) +
           Rs("AccountAddRs", "3", 0, "Status OK", AccountRet("Petty", "P-1", "Bank"))});
  AutomationError e = RaisedBy([&] { accounts_->Commit(); });
  EXPECT_EQ(e.Number(), kErrCommitErrors);
  EXPECT_EQ(e.Source(), "Account");

  ASSERT_EQ(Requests().size(), 1u);
  const std::string body = Bodies()[0];
  EXPECT_EQ(body.find("Typeless"), std::string::npos) << body;
  EXPECT_NE(body.find("<AccountAddRq requestID = \"1\"><AccountAdd><Name>Cash</Name>"), std::string::npos) << body;
  EXPECT_NE(body.find("</AccountAddRq><AccountAddRq requestID = \"3\"><AccountAdd><Name>Petty</Name>"),
            std::string::npos)
      << body;
  EXPECT_EQ(accounts_->Item(Variant("Cash"))->ObjectState(), qoObjectStateClean);
  EXPECT_EQ(accounts_->Item(Variant("Petty"))->ObjectState(), qoObjectStateClean);
  EXPECT_EQ(typeless_->ObjectState(), qoObjectStateNew);
  EXPECT_EQ(EntriesOf(typeless_->Errors()), noType_);
  EXPECT_EQ(EntriesOf(accounts_->Errors()),
            (std::vector<ErrorEntry>{{kErrCommitFailed, "", kMsgCommitFailed, "Typeless"}}));

  // Record mode tells it by the count; a commit of that member alone sends nothing.
  TS().gErrorMode = false;
  EXPECT_EQ(accounts_->Commit(typeless_), 1);
  EXPECT_EQ(Requests().size(), 1u);
  EXPECT_EQ(EntriesOf(typeless_->Errors()), noType_);
}

TEST_F(UnwritableMemberTest, ASaveWritesTheOthers) {
  ScratchFile file("unwritable_accounts.xml");
  TS().gErrorMode = false;
  EXPECT_EQ(accounts_->SaveToXml(file.Path()), 1);  // the members left out
  const std::string saved = file.Read();
  EXPECT_EQ(saved.find("Typeless"), std::string::npos) << saved;
  EXPECT_NE(saved.find("<AccountQueryRs requestID = \"1\"><AccountRet><Name>Cash</Name>"), std::string::npos) << saved;
  EXPECT_NE(saved.find("</AccountQueryRs><AccountQueryRs requestID = \"3\"><AccountRet><Name>Petty</Name>"),
            std::string::npos)
      << saved;
  EXPECT_EQ(EntriesOf(typeless_->Errors()), noType_);
  // The collection tells of the member left out as a commit does, by its key.
  const std::vector<ErrorEntry> leftOut{{kErrSaveFailed, "", kMsgSaveFailed, "Typeless"}};
  EXPECT_EQ(EntriesOf(accounts_->Errors()), leftOut);

  // Raise mode says so once the file is written.
  std::filesystem::remove(file.Path());
  TS().gErrorMode = true;
  AutomationError e = RaisedBy([&] { accounts_->SaveToXml(file.Path()); });
  EXPECT_EQ(e.Number(), kErrSaveErrors);
  EXPECT_EQ(e.Source(), "Account");
  EXPECT_EQ(e.Description(), kMsgSaveErrors);
  EXPECT_EQ(file.Read(), saved);
  EXPECT_EQ(EntriesOf(accounts_->Errors()), leftOut);  // each save tells of its own

  Accounts loaded;
  loaded.LoadFromXml(file.Path());
  EXPECT_EQ(loaded.Count(), 2);
  EXPECT_TRUE(Requests().empty());
}

// The same for a transaction collection: an invoice the package answered with a link of a kind the
// library has no text for is read, and cannot be saved.
TEST_F(UnwritableMemberTest, ASaveOfTransactionsWritesTheOthers) {
  auto invoice = [](const std::string& id, const std::string& links) {
    return "<InvoiceQueryRs requestID = \"1\"><InvoiceRet><TxnID>" + id + "</TxnID><RefNumber>" + id +
           "</RefNumber>" + links +
           "<InvoiceLineRet><Desc>Labor</Desc><Amount>10.00</Amount></InvoiceLineRet></InvoiceRet></InvoiceQueryRs>";
  };
  const std::string unknownKind =
      "<LinkedTxn><TxnID>250-1</TxnID><TxnType>DiscountTaken</TxnType><TxnDate>2026-03-06</TxnDate>"
      "<RefNumber>7</RefNumber><Amount>-5.00</Amount></LinkedTxn>";
  ScratchFile in("unwritable_invoices_in.xml", "<Brindlet><QBXMLMsgsRq onError = \"continueOnError\">" +
                                                   invoice("I-1", "") + invoice("I-2", unknownKind) +
                                                   invoice("I-3", "") + "</QBXMLMsgsRq></Brindlet>");
  Invoices invoices;
  invoices.LoadFromXml(in.Path());
  ASSERT_EQ(invoices.Count(), 3);

  ScratchFile out("unwritable_invoices_out.xml");
  TS().gErrorMode = false;
  EXPECT_EQ(invoices.SaveToXml(out.Path()), 1);
  const std::string saved = out.Read();
  EXPECT_NE(saved.find("<TxnID>I-1</TxnID>"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("<TxnID>I-2</TxnID>"), std::string::npos) << saved;
  EXPECT_NE(saved.find("<InvoiceQueryRs requestID = \"3\"><InvoiceRet><TxnID>I-3</TxnID>"), std::string::npos)
      << saved;
  EXPECT_EQ(EntriesOf(invoices.Item(Variant(int32_t{2}))->Errors()),
            (std::vector<ErrorEntry>{{kErrObject, "LinkedTxns(1).TxnType", kMsgUnknownCode}}));
  EXPECT_EQ(EntriesOf(invoices.Errors()), (std::vector<ErrorEntry>{{kErrSaveFailed, "", kMsgSaveFailed, "2"}}));
  EXPECT_TRUE(Requests().empty());
}

}  // namespace
}  // namespace brindlet
