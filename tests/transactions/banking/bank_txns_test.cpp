// Checks and credit card charges and credits against the stand-in package's sample company:
// one table row per kind for Add, the add body and record image on exact text, the account
// type each kind needs, and a commit, void and delete end to end. Every request the package
// receives passes the wire check.

#include <gtest/gtest.h>

#include <functional>

#include "brindlet/core/address.h"
#include "brindlet/transactions/banking/bank_txns.h"
#include "tests/transactions/sales/sales_test_support.h"

namespace brindlet {
namespace {

using testing::AddBody;
using testing::C;
using testing::Entries;
using testing::Image;
using testing::RaisedBy;
using testing::TempFile;

// The payee every kind names; each add and image head expects it in PayeeEntityRef.
const char* kAllied = "Allied Lumber Supply";
// The expense account every line charges. The heads stop before the lines, so this account is
// exercised only through Validate and Commit succeeding.
const char* kRental = "Job Expenses:Equipment Rental";

// One row per kind of bank transaction. Each test loops over Kinds() and uses only these fields,
// so a further kind needs only a row.
struct KindCase {
  // Serves both as the diagnostic label and as the element stem. The commit test builds the kind's
  // AddRq element from it, and the void test sends it as TxnVoidType, so it must match the element
  // name exactly.
  const char* word;
  // The sample company's account of the type this kind requires.
  const char* rightAccount;
  // Adds a record to the company's master of the kind with the shared arguments.
  std::function<Ref<BankTxn>(Company&, const std::string& account)> add;
  // Looks a TxnID up through a new, empty collection of the kind. The commit test expects a null
  // result once the record is deleted.
  std::function<Ref<BankTxn>(const std::string& txnID)> readBack;
  std::function<Ref<TxnCollection>()> fresh;  // a collection of the kind the caller made
  // The company's own collection, so Commit, Void and Delete act on the records that add put
  // there.
  std::function<Ref<TxnCollection>(Company&)> master;
  const char* addHead;    // the add body before its expense lines
  const char* imageHead;  // the image after its head, before its expense lines
  // The single error entry, as number, source and text joined by bars, expected for a wrong or
  // unknown account.
  const char* wrongAccountEntry;
};

// The TxnDate that both heads expect in year-month-day form.
const Date kDate = Date::FromYmd(2024, 3, 1);

// Constructs a temporary M for each lookup, so readBack keeps no collection between calls.
template <class M>
std::function<Ref<BankTxn>(const std::string&)> ReadBack() {
  return [](const std::string& id) -> Ref<BankTxn> { return M().GetByTxnID(id); };
}

// Built anew on each call. The heads follow each kind's own element order: a check puts RefNumber
// before TxnDate, the card kinds put it after, and every image places Amount after TxnDate.
std::vector<KindCase> Kinds() {
  return {
      {"Check", "Checking",
       [](Company& c, const std::string& account) -> Ref<BankTxn> {
         // Only the check sets IsToBePrinted false and an address. A RefNumber on a check to be
         // printed is refused, as the validation test shows.
         return c.Checks()->Add({.Account = account, .PayeeEntity = kAllied, .TxnDate = kDate,
                                 .RefNumber = "101", .IsToBePrinted = false, .Memo = "Lumber",
                                 .AddressLine1 = "Allied Lumber", .AddressCity = "Bayshore"});
       },
       ReadBack<Checks>(), [] { return Ref<TxnCollection>(std::make_shared<Checks>()); },
       [](Company& c) { return Ref<TxnCollection>(c.Checks()); },
       "<AccountRef><FullName>Checking</FullName></AccountRef><PayeeEntityRef><FullName>Allied Lumber Supply"
       "</FullName></PayeeEntityRef><RefNumber>101</RefNumber><TxnDate>2024-03-01</TxnDate><Memo>Lumber</Memo>"
       "<Address><Addr1>Allied Lumber</Addr1><City>Bayshore</City></Address><IsToBePrinted>false</IsToBePrinted>",
       "<AccountRef><FullName>Checking</FullName></AccountRef><PayeeEntityRef><FullName>Allied Lumber Supply"
       "</FullName></PayeeEntityRef><RefNumber>101</RefNumber><TxnDate>2024-03-01</TxnDate><Amount>75.00</Amount>"
       "<Memo>Lumber</Memo><Address><Addr1>Allied Lumber</Addr1><City>Bayshore</City></Address>"
       "<IsToBePrinted>false</IsToBePrinted>",
       "800408FD|Account|Checks can only be written against bank accounts"},
      {"CreditCardCharge", "Company Visa",
       [](Company& c, const std::string& account) -> Ref<BankTxn> {
         // Card kinds take no address or print flag, so their heads end at Memo.
         return c.CreditCardCharges()->Add(
             {.Account = account, .PayeeEntity = kAllied, .TxnDate = kDate, .RefNumber = "101", .Memo = "Lumber"});
       },
       ReadBack<CreditCardCharges>(), [] { return Ref<TxnCollection>(std::make_shared<CreditCardCharges>()); },
       [](Company& c) { return Ref<TxnCollection>(c.CreditCardCharges()); },
       "<AccountRef><FullName>Company Visa</FullName></AccountRef><PayeeEntityRef><FullName>Allied Lumber Supply"
       "</FullName></PayeeEntityRef><TxnDate>2024-03-01</TxnDate><RefNumber>101</RefNumber><Memo>Lumber</Memo>",
       "<AccountRef><FullName>Company Visa</FullName></AccountRef><PayeeEntityRef><FullName>Allied Lumber Supply"
       "</FullName></PayeeEntityRef><TxnDate>2024-03-01</TxnDate><Amount>75.00</Amount><RefNumber>101</RefNumber>"
       "<Memo>Lumber</Memo>",
       "800407DB|Account|Account type must be Credit Card"},
      {"CreditCardCredit", "Company Visa",
       [](Company& c, const std::string& account) -> Ref<BankTxn> {
         return c.CreditCardCredits()->Add(
             {.Account = account, .PayeeEntity = kAllied, .TxnDate = kDate, .RefNumber = "101", .Memo = "Lumber"});
       },
       ReadBack<CreditCardCredits>(), [] { return Ref<TxnCollection>(std::make_shared<CreditCardCredits>()); },
       [](Company& c) { return Ref<TxnCollection>(c.CreditCardCredits()); },
       "<AccountRef><FullName>Company Visa</FullName></AccountRef><PayeeEntityRef><FullName>Allied Lumber Supply"
       "</FullName></PayeeEntityRef><TxnDate>2024-03-01</TxnDate><RefNumber>101</RefNumber><Memo>Lumber</Memo>",
       "<AccountRef><FullName>Company Visa</FullName></AccountRef><PayeeEntityRef><FullName>Allied Lumber Supply"
       "</FullName></PayeeEntityRef><TxnDate>2024-03-01</TxnDate><Amount>75.00</Amount><RefNumber>101</RefNumber>"
       "<Memo>Lumber</Memo>",
       "800407DB|Account|Account type must be Credit Card"},
  };
}

// Tests rely on the fixture's Connected to run a body against the connected company, and on Sent
// to return and drain the requests sent since its previous call.
class BankTxnsTest : public testing::SalesTest {};

// When the marker is absent, find gives npos and the whole text is returned, so the add test also
// asserts the marker is present.
std::string Before(const std::string& text, const std::string& marker) { return text.substr(0, text.find(marker)); }

TEST_F(BankTxnsTest, AddBodyAndImageOnExactText) {
  Connected([&](Company& company) {
    for (const KindCase& k : Kinds()) {
      Ref<BankTxn> txn = k.add(company, k.rightAccount);
      // A record made by Add is New until a commit sends it.
      EXPECT_EQ(txn->ObjectState(), qoObjectStateNew) << k.word;
      txn->ExpenseLines()->Add({.Account = kRental, .Amount = C(75)});
      // Amount is the sum of the expense lines: one line of 75 gives 75.
      EXPECT_EQ(txn->Amount(), C(75)) << k.word;
      const std::string body = AddBody(*txn);
      EXPECT_EQ(Before(body, "<ExpenseLineAdd>"), k.addHead) << k.word;
      EXPECT_NE(body.find("<ExpenseLineAdd>"), std::string::npos) << k.word;
      const std::string image = Image(*txn);
      // An unsent record's image begins with an empty id, None for both times, an empty edit
      // sequence and number 0, ahead of the kind's own fields.
      const std::string head = "<TxnID></TxnID><TimeCreated>None</TimeCreated><TimeModified>None</TimeModified>"
                               "<EditSequence></EditSequence><TxnNumber>0</TxnNumber>";
      EXPECT_EQ(Before(image, "<ExpenseLineRet>"), head + k.imageHead) << k.word;
    }
  });
}

// Each kind wants its own account type; an account that names nothing counts as the wrong one.
TEST_F(BankTxnsTest, ValidationWantsTheKindsAccountType) {
  Connected([&](Company& company) {
    for (const KindCase& k : Kinds()) {
      // A check's wrong account is the card account and a card's is Checking, so each kind tries
      // its right account, the other kind's, and one that does not exist.
      const std::string other = std::string(k.word) == "Check" ? "Company Visa" : "Checking";
      for (const std::string& account : {std::string(k.rightAccount), other, std::string("No Such Account")}) {
        Ref<BankTxn> txn = k.add(company, account);
        txn->ExpenseLines()->Add({.Account = kRental, .Amount = C(5)});
        const bool right = account == k.rightAccount;
        // Validate passes only for the right account and then records no entries; the other two
        // accounts each record the kind's one entry.
        EXPECT_EQ(txn->Validate(), right) << k.word << " " << account;
        EXPECT_EQ(Entries(*txn->Errors()), right ? "" : k.wrongAccountEntry) << k.word << " " << account;
      }
    }
    // A check to be printed takes no number.
    Ref<Check> check = company.Checks()->Add({.Account = "Checking", .RefNumber = "7"});
    check->ExpenseLines()->Add({.Account = kRental, .Amount = C(5)});
    EXPECT_FALSE(check->Validate());
    EXPECT_EQ(Entries(*check->Errors()),
              "800408FC|RefNumber|You cannot specify a check number for a check to be printed");
  });
}

// What the package reports is held to the kind's own rules too; only its lines are left as read.
TEST_F(BankTxnsTest, ARecordReadFromThePackageKeepsTheKindsRules) {
  Connected([&](Company&) {
    struct Case {
      const char* what;
      std::function<Ref<BankTxn>()> make;
      const char* element;
      const char* entries;
    };
    // One expense line follows each head; the element is then closed from its own first tag.
    const std::string lines = "<ExpenseLineRet><Amount>5.00</Amount></ExpenseLineRet>";
    const std::vector<Case> cases = {
        {"a numbered check to be printed", [] { return Ref<BankTxn>(std::make_shared<Check>()); },
         "<CheckRet><TxnID>9-1</TxnID><AccountRef><FullName>Checking</FullName></AccountRef><RefNumber>2101"
         "</RefNumber><IsToBePrinted>true</IsToBePrinted>",
         "800408FC|RefNumber|You cannot specify a check number for a check to be printed"},
        {"a check numbered but not to be printed", [] { return Ref<BankTxn>(std::make_shared<Check>()); },
         "<CheckRet><TxnID>9-1</TxnID><AccountRef><FullName>Checking</FullName></AccountRef><RefNumber>2101"
         "</RefNumber><IsToBePrinted>false</IsToBePrinted>",
         ""},
        {"a charge to a bank account", [] { return Ref<BankTxn>(std::make_shared<CreditCardCharge>()); },
         "<CreditCardChargeRet><TxnID>9-2</TxnID><AccountRef><FullName>Checking</FullName></AccountRef>",
         "800407DB|Account|Account type must be Credit Card"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      Ref<BankTxn> txn = c.make();
      const std::string text = c.element + lines;
      // The closing tag is named from the opening one: for text starting with the CheckRet tag,
      // substr(1, find('>') - 1) gives CheckRet.
      txn->FromDom(testing::Element(text + "</" + text.substr(1, text.find('>') - 1) + ">"));
      // FromDom leaves the record Clean, as read, yet Validate below still applies the kind's
      // rules to it.
      ASSERT_EQ(txn->ObjectState(), qoObjectStateClean);
      EXPECT_EQ(txn->Validate(), std::string(c.entries).empty());
      EXPECT_EQ(Entries(*txn->Errors()), c.entries);
    }
  });
}

TEST_F(BankTxnsTest, CommitVoidAndDeleteEndToEnd) {
  Connected([&](Company& company) {
    for (const KindCase& k : Kinds()) {
      Ref<BankTxn> txn = k.add(company, k.rightAccount);
      txn->ExpenseLines()->Add({.Account = kRental, .Amount = C(75)});
      // Drains earlier requests so that only the commit's requests are inspected.
      Sent();
      // Commit returns the number of failures, and zero means the record went through; the entries
      // are printed if it did not.
      ASSERT_EQ(k.master(company)->Commit(), 0) << k.word << Entries(*txn->Errors());
      // Validation may look the account up first; the add is the last request.
      const std::vector<std::string> sent = Sent();
      ASSERT_FALSE(sent.empty()) << k.word;
      // The last request must be the add with id 1, wrapping the same head that AddBody showed
      // before the commit.
      EXPECT_EQ(Before(sent.back(), "<ExpenseLineAdd>"), "<" + std::string(k.word) + "AddRq requestID = \"1\"><" +
                                                         k.word + "Add>" + k.addHead)
          << k.word;
      EXPECT_EQ(txn->ObjectState(), qoObjectStateClean) << k.word;
      // The package's answer gives the record its TxnID and makes it Clean.
      ASSERT_FALSE(txn->TxnID().empty()) << k.word;
      EXPECT_EQ(txn->Amount(), C(75)) << k.word;
      // Once read, the record takes no new values.
      EXPECT_EQ(RaisedBy([&] { txn->Memo("late"); }).Number(), static_cast<int32_t>(0x800403EA)) << k.word;

      const std::string id = txn->TxnID();
      // Read back through a new collection, the record must carry the right account, the 75 total
      // and its one line.
      Ref<BankTxn> read = k.readBack(id);
      ASSERT_TRUE(read) << k.word;
      EXPECT_EQ(read->Account(), k.rightAccount) << k.word;
      EXPECT_EQ(read->Amount(), C(75)) << k.word;
      EXPECT_EQ(read->ExpenseLines()->Count(), 1) << k.word;
      if (std::string(k.word) == "Check") {  // the address the package reported is kept as read
        AutomationError refused = RaisedBy([&] { read->Address()->Line1("elsewhere"); });
        EXPECT_EQ(refused.Number(), static_cast<int32_t>(0x800403EA));
        EXPECT_EQ(refused.Source(), "Address");
      }
      // Drained so that the void request is the only one compared.
      Sent();
      // Void with false sends exactly one TxnVoidRq naming the kind and the id.
      EXPECT_EQ(k.master(company)->Void(id, false), 0) << k.word;
      EXPECT_EQ(Sent(), std::vector<std::string>{"<TxnVoidRq requestID = \"1\"><TxnVoidType>" + std::string(k.word) +
                                                 "</TxnVoidType><TxnID>" + id + "</TxnID></TxnVoidRq>"});
      EXPECT_EQ(k.master(company)->Delete(id), 0) << k.word;
      // After Delete, readBack must find nothing.
      EXPECT_FALSE(k.readBack(id)) << k.word;
    }
  });
}

// A saved record loads back New with its fields and lines, the check's address among them.
TEST_F(BankTxnsTest, SavedRecordsLoadBackNew) {
  Connected([&](Company& company) {
    for (const KindCase& k : Kinds()) {
      Ref<BankTxn> txn = k.add(company, k.rightAccount);
      txn->ExpenseLines()->Add({.Account = kRental, .Amount = C(75)});
      Ref<TxnCollection> saved = k.master(company);
      TempFile file(std::string(k.word) + "_saved.xml", "", false);
      ASSERT_EQ(saved->SaveToXml(file.Path()), 0) << k.word;
      // A new collection of the kind, not the master, so a count of 1 means the saved record alone
      // came back.
      Ref<TxnCollection> loaded = k.fresh();
      loaded->LoadFromXml(file.Path());
      ASSERT_EQ(loaded->Count(), 1) << k.word;
      auto back = std::dynamic_pointer_cast<BankTxn>(loaded->ItemRecord(Variant(1)));
      ASSERT_TRUE(back) << k.word;
      // Loaded records and their lines are New, as if never sent.
      EXPECT_EQ(back->ObjectState(), qoObjectStateNew) << k.word;
      // The image covers the head and the lines, so equal images show every field came back, the
      // check's address among them.
      EXPECT_EQ(Image(*back), Image(*txn)) << k.word;
      EXPECT_EQ(back->ExpenseLines()->Item(1)->ObjectState(), qoObjectStateNew) << k.word;
    }
  });
}

TEST_F(BankTxnsTest, AddOnlyOnTheMasterAndTypeInformation) {
  Connected([&](Company&) {
    Checks checks;
    CreditCardCharges charges;
    // Add on a collection not taken from a company raises an error whose Source is the kind's
    // name, and the count below shows nothing was added.
    EXPECT_EQ(RaisedBy([&] { checks.Add(); }).Source(), "Check");
    EXPECT_EQ(RaisedBy([&] { charges.Add(); }).Source(), "CreditCardCharge");
    EXPECT_EQ(checks.Count(), 0);
    // GetIDOfName must return these exact ids for late-bound callers.
    EXPECT_EQ(checks.GetClassInfo().GetIDOfName("Void"), 0x60030026);
    EXPECT_EQ(CreditCardCredits().GetClassInfo().GetIDOfName("Add"), 0x60030007);
    EXPECT_EQ(Check().GetClassInfo().GetIDOfName("IsToBePrinted"), 0x68030005);
  });
}

}  // namespace
}  // namespace brindlet
