// Invoices against the stand-in package's sample company: Add with the company's defaults, the
// add body and record image, the resolving setters, events, queries, deletes and voids. Every
// request the package receives passes the wire check.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_event_sink.h"
#include "tests/support/record_test_access.h"
#include "tests/transactions/sales/sales_test_support.h"

namespace brindlet {
namespace {

using testing::AddBody;
using testing::C;
using testing::Entries;
using testing::Image;
using testing::Joined;
using testing::RaisedBy;

// Adds nothing to testing::SalesTest. The bodies run through its Connected callback.
class InvoicesTest : public testing::SalesTest {};

// The TxnID of the sample invoice whose RefNumber is "1001", the first member of a GetAll.
const char* kInvoice1 = "80000201-1032185700";
// The payment on invoice 1001: while it stands, the package deletes and voids no part of it.
const char* kPaymentOnInvoice1 = "80000301-1033484400";

// A bare Add takes the company's defaults. The date is the sample company's 2024-03-15, used for
// the transaction, due and ship dates. It also takes the 5.75 rate of Ohio Sales Tax, the taxable
// "Tax" code, FOB "Middlefield" and ship method "UPS".
TEST_F(InvoicesTest, AddTakesTheCompanyDefaultsAndWritesThem) {
  Connected([&](Company& company) {
    Ref<Invoices> invoices = company.Invoices();
    ASSERT_TRUE(invoices);
    Ref<Invoice> inv = invoices->Add();
    EXPECT_EQ(invoices->Count(), 1);
    EXPECT_EQ(inv->ObjectState(), qoObjectStateNew);
    EXPECT_EQ(inv->TxnDate(), Date::FromYmd(2024, 3, 15));
    EXPECT_EQ(inv->SalesTaxPercentage(), C(5.75));
    EXPECT_TRUE(inv->TaxCodeIsTaxable());
    // Unlike an estimate's, the invoice add body carries DueDate, ShipDate and IsToBePrinted.
    // References are written by FullName only.
    EXPECT_EQ(AddBody(*inv),
              "<ARAccountRef><FullName>Accounts Receivable</FullName></ARAccountRef><TxnDate>2024-03-15</TxnDate>"
              "<RefNumber></RefNumber><BillAddress></BillAddress><ShipAddress></ShipAddress><IsPending>false</IsPending>"
              "<PONumber></PONumber><DueDate>2024-03-15</DueDate><FOB>Middlefield</FOB><ShipDate>2024-03-15</ShipDate>"
              "<ShipMethodRef><FullName>UPS</FullName></ShipMethodRef><ItemSalesTaxRef><FullName>Ohio Sales Tax"
              "</FullName></ItemSalesTaxRef><Memo></Memo><IsToBePrinted>false</IsToBePrinted>"
              "<CustomerSalesTaxCodeRef><FullName>Tax</FullName></CustomerSalesTaxCodeRef>");
    inv->UserData(Variant(12));
    // The image adds parts that Add never sends: ListIDs, IsFinanceCharge, AppliedAmount,
    // BalanceRemaining and the suggested discount. UserData is written last.
    EXPECT_EQ(Image(*inv),
              "<TxnID></TxnID><TimeCreated>None</TimeCreated><TimeModified>None</TimeModified><EditSequence>"
              "</EditSequence><TxnNumber>0</TxnNumber><ARAccountRef><ListID>80000025-1033412760</ListID>"
              "<FullName>Accounts Receivable</FullName></ARAccountRef><TxnDate>2024-03-15</TxnDate><RefNumber>"
              "</RefNumber><BillAddress></BillAddress><ShipAddress></ShipAddress><IsPending>false</IsPending>"
              "<IsFinanceCharge>false</IsFinanceCharge><PONumber></PONumber><DueDate>2024-03-15</DueDate>"
              "<FOB>Middlefield</FOB><ShipDate>2024-03-15</ShipDate><ShipMethodRef><FullName>UPS</FullName>"
              "</ShipMethodRef><Subtotal>0.00</Subtotal><ItemSalesTaxRef><ListID>80000012-1033412765</ListID>"
              "<FullName>Ohio Sales Tax</FullName></ItemSalesTaxRef><SalesTaxPercentage>5.75</SalesTaxPercentage>"
              "<SalesTaxTotal>0.00</SalesTaxTotal><AppliedAmount>0.00</AppliedAmount><BalanceRemaining>0.00"
              "</BalanceRemaining><Memo></Memo><IsToBePrinted>false</IsToBePrinted><CustomerSalesTaxCodeRef>"
              "<ListID>80000001-1033412758</ListID><FullName>Tax</FullName></CustomerSalesTaxCodeRef>"
              "<SuggestedDiscountAmount>0.00</SuggestedDiscountAmount><SuggestedDiscountDate>None"
              "</SuggestedDiscountDate><UserData>12</UserData>");
    // A zero date is left out of the add body, never written as "None".
    inv->DueDate(Date());
    inv->ShipDate(Date());
    inv->TxnDate(Date());
    const std::string body = AddBody(*inv);
    // Searching for "Date>" catches the TxnDate, DueDate and ShipDate tags, both opening and
    // closing.
    EXPECT_EQ(body.find("Date>"), std::string::npos) << body;
  });
}

TEST_F(InvoicesTest, AddAppliesItsArgumentsThroughTheSetters) {
  Connected([&](Company& company) {
    Ref<Invoices> invoices = company.Invoices();
    // The customer's addresses give way to the address arguments, empty ones included.
    Ref<Invoice> inv = invoices->Add({.Customer = "Carver, Jonah", .RefNumber = "7001",
                                      .BillAddressLine1 = "Jonah", .FOB = "Dock", .IsToBePrinted = true,
                                      .ShipMethod = "Freight"});
    EXPECT_EQ(inv->Customer(), "Carver, Jonah");
    // Only BillAddressLine1 is given, yet Line2 and the ship-to lines are empty. The customer's
    // addresses are not kept once address arguments are passed.
    EXPECT_EQ(inv->BillTo()->Line1(), "Jonah");
    EXPECT_EQ(inv->BillTo()->Line2(), "");
    EXPECT_EQ(inv->ShipTo()->Line1(), "");
    EXPECT_EQ(inv->FOB(), "Dock");
    EXPECT_EQ(inv->ShipMethod(), "Freight");
    EXPECT_TRUE(inv->IsToBePrinted());
    // The sales tax code still comes from the customer.
    EXPECT_EQ(inv->SalesTaxCode(), "Tax");

    // A failing setter leaves nothing behind.
    EXPECT_EQ(RaisedBy([&] { invoices->Add({.Customer = "Nobody"}); }).Number(), static_cast<int32_t>(0x800407E2));
    // The count stays 1, so the refused Add leaves no half-made member.
    EXPECT_EQ(invoices->Count(), 1);

    // Only the master adds.
    Invoices own;
    // A collection not obtained from the company cannot add. It raises with Source "Invoice" and
    // stays empty.
    AutomationError e = RaisedBy([&] { own.Add(); });
    EXPECT_EQ(e.Number(), static_cast<int32_t>(0x800403FD));
    EXPECT_EQ(e.Source(), "Invoice");
    EXPECT_EQ(own.Count(), 0);
  });
}

// Text that is not UTF-8 could go into no request: refused as it is given, naming the field, and a
// name to look up is refused before the lookup is sent.
TEST_F(InvoicesTest, TextThatIsNotUtf8IsRefusedGivenToAddOrPut) {
  Connected([&](Company& company) {
    // 0xFF and 0xFE can never occur in UTF-8, so this text can never be valid.
    const std::string bad = "Bad \xFF\xFE";
    // The expected description is kMsgTextNotUtf8 followed by the field's name in quotes, closed
    // by a parenthesis.
    const std::string refused = std::string(kMsgTextNotUtf8) + " (field \"";
    Ref<Invoices> invoices = company.Invoices();
    const struct {
      InvoicesAddArgs args;
      const char* field;
    } adds[] = {{{.Customer = "Carver, Jonah", .Memo = bad}, "Memo"}, {{.Customer = bad}, "Customer"}};
    for (const auto& add : adds) {
      Mark();
      AutomationError e = RaisedBy([&] { invoices->Add(add.args); });
      EXPECT_EQ(e.Number(), kErrTextNotUtf8);
      EXPECT_EQ(e.Source(), "Invoice");
      EXPECT_EQ(e.Description(), refused + add.field + "\")");
      EXPECT_EQ(invoices->Count(), 0);
      // The bad text reached no request, which for the customer means its lookup was never sent.
      EXPECT_EQ(Joined(Sent()).find("Bad"), std::string::npos);
    }
    Ref<Invoice> inv = invoices->Add({.Customer = "Carver, Jonah", .Memo = "Fine"});
    // A put on an existing invoice is refused the same way and keeps the old Memo.
    EXPECT_EQ(RaisedBy([&] { inv->Memo(bad); }).Description(), refused + "Memo\")");
    EXPECT_EQ(inv->Memo(), "Fine");
  });
}

// Each resolving setter: how it looks its name up, what an empty or unknown name does.
TEST_F(InvoicesTest, ResolvingSettersFollowTheirRows) {
  Connected([&](Company& company) {
    struct Case {
      const char* what;
      std::function<void(Invoice&)> set;
      // RaisedBy gives number 0 when nothing is raised, so 0 marks a row that must succeed.
      int32_t number;  // 0: no error
      // Each row has a literal here, so the source is always compared; rows that must succeed
      // expect an empty one.
      const char* source;
      std::function<bool(Invoice&)> after;
    };
    const std::vector<Case> cases = {
        {"customer, empty: nothing", [](Invoice& i) { i.Customer(""); }, 0, "",
         [](Invoice& i) { return i.Customer().empty(); }},
        {"customer unknown", [](Invoice& i) { i.Customer("Nobody"); }, static_cast<int32_t>(0x800407E2),
         "Brindlet:Invoice", [](Invoice& i) { return i.Customer().empty(); }},
        {"terms, empty: nothing", [](Invoice& i) { i.Terms(""); }, 0, "",
         [](Invoice& i) { return i.DueDate() == Date::FromYmd(2024, 3, 15); }},
        {"terms unknown", [](Invoice& i) { i.Terms("Net 99"); }, static_cast<int32_t>(0x800407D4),
         "Brindlet:Invoice", [](Invoice& i) { return i.Terms().empty(); }},
        {"terms give the due date", [](Invoice& i) { i.Terms("Net 15"); }, 0, "",
         [](Invoice& i) { return i.DueDate() == Date::FromYmd(2024, 3, 30); }},
        {"account, empty", [](Invoice& i) { i.ARAccount(""); }, static_cast<int32_t>(0x800407E3), "Brindlet:Invoice",
         [](Invoice& i) { return i.ARAccount() == "Accounts Receivable"; }},
        {"account of another type", [](Invoice& i) { i.ARAccount("Checking"); }, static_cast<int32_t>(0x800407E4),
         "Brindlet:Invoice", [](Invoice& i) { return i.ARAccount() == "Accounts Receivable"; }},
        {"tax item of another kind", [](Invoice& i) { i.SalesTaxItem("Lumber"); }, 13, "Brindlet",
         [](Invoice& i) { return i.SalesTaxItem() == "Ohio Sales Tax"; }},
        {"tax group: its combined rate", [](Invoice& i) { i.SalesTaxItem("Middlefield Combined"); }, 0, "",
         [](Invoice& i) {
           return i.SalesTaxItem() == "Middlefield Combined" && i.SalesTaxPercentage() == C(7.125);
         }},
        {"tax item unknown", [](Invoice& i) { i.SalesTaxItem("Mars Tax"); }, static_cast<int32_t>(0x800407DF),
         "Brindlet:Invoice", [](Invoice& i) { return i.SalesTaxItem() == "Ohio Sales Tax"; }},
        {"tax item, empty: cleared with its rate", [](Invoice& i) { i.SalesTaxItem(""); }, 0, "",
         [](Invoice& i) { return i.SalesTaxItem().empty() && i.SalesTaxPercentage() == Currency(); }},
        {"tax code unknown", [](Invoice& i) { i.SalesTaxCode("Zzz"); }, static_cast<int32_t>(0x800407DF),
         "Brindlet:Invoice", [](Invoice& i) { return i.SalesTaxCode() == "Tax"; }},
        {"tax code not taxable", [](Invoice& i) { i.SalesTaxCode("Non"); }, 0, "",
         [](Invoice& i) { return !i.TaxCodeIsTaxable(); }},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      // A fresh invoice for each row, so every setter starts from the company defaults.
      Ref<Invoice> inv = company.Invoices()->Add();
      AutomationError e = RaisedBy([&] { c.set(*inv); });
      EXPECT_EQ(e.Number(), c.number);
      if (c.source) {
        EXPECT_EQ(e.Source(), c.source);
      }
      EXPECT_TRUE(c.after(*inv));
    }
    // A refusal names the field and the name it was given, and the class of a record of another kind.
    Ref<Invoice> inv = company.Invoices()->Add();
    // The description names the field and the name that was passed. For a record of another kind,
    // it also names that record's class.
    EXPECT_EQ(RaisedBy([&] { inv->Customer("Nobody"); }).Description(),
              "Invalid customer specified (field \"Customer\", name \"Nobody\")");
    EXPECT_EQ(RaisedBy([&] { inv->SalesTaxItem("Lumber"); }).Description(),
              "Type mismatch (field \"SalesTaxItem\", name \"Lumber\": a record of class \"ItemInventory\")");
  });
}

TEST_F(InvoicesTest, ParsedRecordsTakeNoDefaultsAndRefuseEverySetter) {
  Connected([&](Company& company) {
    Invoices invoices;
    // Made by the test, not the company. GetAll without lines reads the sample company's three
    // invoices.
    ASSERT_EQ(invoices.GetAll({.IncludeLineItems = false}), 3);
    EXPECT_TRUE(Sent().size() == 1);  // the records made for parsing asked the package nothing
    Ref<Invoice> inv = invoices.Item(1);
    EXPECT_EQ(inv->ObjectState(), qoObjectStateClean);
    // Lines were not asked for, so they stay unloaded until ItemLines is called.
    EXPECT_TRUE(RecordTestAccess::LinesNotLoaded(*inv));
    EXPECT_EQ(inv->ShipMethod(), "");  // the sample invoice has none; the preference is not taken
    EXPECT_EQ(inv->TxnID(), kInvoice1);
    // Each refusal names its field and says why.
    const std::pair<const char*, std::function<void()>> setters[] = {
        {"Memo", [&] { inv->Memo("x"); }},
        {"TxnDate", [&] { inv->TxnDate(Date()); }},
        {"Class", [&] { inv->Class("x"); }},
        {"ARAccount", [&] { inv->ARAccount("Accounts Receivable"); }},
        {"SalesTaxCode", [&] { inv->SalesTaxCode("Tax"); }},
        {"Customer", [&] { inv->Customer("Carver, Jonah"); }},
        {"Terms", [&] { inv->Terms("Net 15"); }}};
    for (const auto& [field, set] : setters) {
      SCOPED_TRACE(field);
      AutomationError e = RaisedBy(set);
      EXPECT_EQ(e.Number(), static_cast<int32_t>(0x800403EA));
      EXPECT_EQ(e.Source(), "Invoice");
      EXPECT_EQ(e.Description(), testing::FiledRefusal("field \"" + std::string(field) + "\""));
    }
    // An empty customer or terms does nothing, on a parsed invoice too.
    EXPECT_EQ(RaisedBy([&] { inv->Customer(""); }).Number(), 0);
    // CollectionKey and UserData stay settable on a parsed invoice, and Validate still passes.
    inv->CollectionKey("mine");
    inv->UserData(Variant("note"));
    EXPECT_EQ(inv->CollectionKey(), "mine");
    EXPECT_TRUE(inv->Validate());
    // XMLModify refuses, so a parsed invoice cannot be turned into a modify request.
    EXPECT_EQ(RaisedBy([&] {
                XMLBLDR b;
                inv->XMLModify(b);
              }).Description(),
              "ModRq not supported");
  });
}

TEST_F(InvoicesTest, LinesRaiseEventsTheInvoiceAnswers) {
  Connected([&](Company& company) {
    Ref<Invoice> inv = company.Invoices()->Add();
    std::vector<std::pair<int32_t, std::string>> warnings;
    Connection c = inv->Warning.Connect([&](qoEnumWarning& code, std::string& message) {
      warnings.emplace_back(code, message);
    });
    qoEnumEventTypes id = qoEventWarning;
    std::string param = "1";
    // The test raises on the invoice's own sink, as a line would. For the warning event, param "1"
    // arrives as warning code 1 with that message.
    RecordTestAccess::EventSink(*inv)->Raise(id, param);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].first, 1);
    EXPECT_EQ(warnings[0].second, "This item is associated with an expense account");

    struct Query {
      const char* tax;
      const char* answer;
    };
    // For the header's own tax item the invoice writes an empty answer back into param. For
    // another item, param comes back unchanged.
    for (const Query& q : {Query{"Ohio Sales Tax", ""}, Query{"Middlefield Tax", "Middlefield Tax"}}) {
      id = qoEventItemTaxCodeQuery;
      param = q.tax;
      RecordTestAccess::EventSink(*inv)->Raise(id, param);
      EXPECT_EQ(param, q.answer) << q.tax;
    }
    // With the header tax item cleared, even Ohio Sales Tax is handed back unchanged.
    inv->SalesTaxItem("");
    id = qoEventItemTaxCodeQuery;
    param = "Ohio Sales Tax";
    RecordTestAccess::EventSink(*inv)->Raise(id, param);
    EXPECT_EQ(param, "Ohio Sales Tax");
  });
}

// ---- queries ---------------------------------------------------------------------------

TEST_F(InvoicesTest, EveryQueryFormIsWrittenInTheOrderThePackageReads) {
  Connected([&](Company& company) {
    Invoices invoices;
    Estimates estimates;
    struct Case {
      const char* what;
      std::function<void()> query;
      std::string request;
    };
    // With IncludeLineItems false, no IncludeLineItems element is written. With it true, the
    // request carries <IncludeLineItems>true</IncludeLineItems>, as the lazy-line tests show.
    const TxnQueryArgs noLines{.IncludeLineItems = false};
    // The braced args are positional: line items, MaxReturned, PaidStatus. MaxReturned is written
    // before any filter. A zero To date is left out of the range. Empty reference bounds are still
    // written. WithChildren switches FullName to FullNameWithChildren.
    const std::vector<Case> cases = {
        {"all", [&] { invoices.GetAll(noLines); }, "<InvoiceQueryRq></InvoiceQueryRq>"},
        {"all, limited, not paid", [&] { invoices.GetAll({false, 10, qbPaidStatusNotPaidOnly}); },
         "<InvoiceQueryRq><MaxReturned>10</MaxReturned><PaidStatus>NotPaidOnly</PaidStatus></InvoiceQueryRq>"},
        {"estimates have no paid status", [&] { estimates.GetAll({false, 10, qbPaidStatusNotPaidOnly}); },
         "<EstimateQueryRq><MaxReturned>10</MaxReturned></EstimateQueryRq>"},
        {"date macro", [&] { invoices.GetByDateMacro(6, noLines); },
         "<InvoiceQueryRq><TxnDateRangeFilter><DateMacro>LastMonth</DateMacro></TxnDateRangeFilter></InvoiceQueryRq>"},
        {"modified dates",
         [&] { invoices.GetByDateSpan(Date::FromYmd(2002, 1, 1), Date::FromYmd(2002, 12, 31), true, noLines); },
         "<InvoiceQueryRq><ModifiedDateRangeFilter><FromModifiedDate>2002-01-01</FromModifiedDate><ToModifiedDate>"
         "2002-12-31</ToModifiedDate></ModifiedDateRangeFilter></InvoiceQueryRq>"},
        {"transaction dates, paid",
         [&] { invoices.GetByDateSpan(Date::FromYmd(2002, 9, 1), Date(), false, {false, 0, qbPaidStatusPaidOnly}); },
         "<InvoiceQueryRq><TxnDateRangeFilter><FromTxnDate>2002-09-01</FromTxnDate></TxnDateRangeFilter>"
         "<PaidStatus>PaidOnly</PaidStatus></InvoiceQueryRq>"},
        {"reference range, empty bounds", [&] { invoices.GetByRefNumber("", "", noLines); },
         "<InvoiceQueryRq><RefNumberRangeFilter><FromRefNumber></FromRefNumber><ToRefNumber></ToRefNumber>"
         "</RefNumberRangeFilter></InvoiceQueryRq>"},
        {"reference match", [&] { invoices.GetByRefNumberMatch("10", qbMatchEndsWith, noLines); },
         "<InvoiceQueryRq><RefNumberFilter><MatchCriterion>EndsWith</MatchCriterion><RefNumber>10</RefNumber>"
         "</RefNumberFilter></InvoiceQueryRq>"},
        {"entity with children", [&] { invoices.GetByEntity({"Carver, Jonah"}, true, {false, 5}); },
         "<InvoiceQueryRq><MaxReturned>5</MaxReturned><EntityFilter><FullNameWithChildren>Carver, Jonah"
         "</FullNameWithChildren></EntityFilter></InvoiceQueryRq>"},
        {"two entities", [&] { invoices.GetByEntity({"A", "B"}, false, noLines); },
         "<InvoiceQueryRq><EntityFilter><FullName>A</FullName><FullName>B</FullName></EntityFilter>"
         "</InvoiceQueryRq>"},
        {"one account", [&] { invoices.GetBySingleAccount("Accounts Receivable", false, false); },
         "<InvoiceQueryRq><AccountFilter><FullName>Accounts Receivable</FullName></AccountFilter></InvoiceQueryRq>"},
        {"by identifier",
         [&] {
           // Clear is needed because GetByTxnID answers from a member that is already loaded.
           // Earlier rows have loaded this invoice, so without Clear no request would be sent.
           invoices.Clear();
           invoices.GetByTxnID(kInvoice1, false);
         },
         std::string("<InvoiceQueryRq><TxnID>") + kInvoice1 + "</TxnID></InvoiceQueryRq>"},
        {"linked transactions asked for",
         [&] {
           invoices.IncludeLinkedTxns(true);
           invoices.GetBySingleEntity("Carver, Jonah", true, false);
           // Turned off again so the flag does not carry into any later query on this collection.
           invoices.IncludeLinkedTxns(false);
         },
         "<InvoiceQueryRq><EntityFilter><FullNameWithChildren>Carver, Jonah</FullNameWithChildren></EntityFilter>"
         "<IncludeLinkedTxns>true</IncludeLinkedTxns></InvoiceQueryRq>"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      Mark();
      c.query();
      // Each form must send exactly one request, equal to the expected text, and record no errors.
      std::vector<std::string> sent = Sent();
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0], c.request);
      EXPECT_EQ(Entries(*invoices.Errors()), "");
    }
  });
}

TEST_F(InvoicesTest, QueriesLoadAnswersAndGuardTheirArrays) {
  Connected([&](Company& company) {
    Invoices invoices;
    EXPECT_EQ(invoices.GetByRefNumber("1001", "1001", {.IncludeLineItems = false}), 1);
    EXPECT_EQ(invoices.Item(1)->RefNumber(), "1001");
    // The customer is the full name of a job, with the parent customer before the colon.
    EXPECT_EQ(invoices.Item(1)->Customer(), "Carver, Jonah:Kitchen Remodel");
    Sent();

    struct Guard {
      std::vector<std::string> names;
      bool withChildren;
      int32_t result;
      const char* entries;
    };
    const Guard guards[] = {
        {{}, false, static_cast<int32_t>(0x800403FB), "800403FB|GetByEntity|Empty array passed to GetBy... call"},
        {{"A", "B"}, true, static_cast<int32_t>(0x80040640),
         "80040640|Invoice|If WithChildren is specified only one name is allowed"},
    };
    for (const Guard& g : guards) {
      // A guard returns its error number, records it, and sends nothing. The member loaded above
      // is gone as well, since Count is 0.
      EXPECT_EQ(invoices.GetByEntity(g.names, g.withChildren), g.result);
      EXPECT_EQ(Entries(*invoices.Errors()), g.entries);
      EXPECT_EQ(invoices.Count(), 0);
      EXPECT_TRUE(Sent().empty());
    }
    EXPECT_EQ(invoices.GetByAccount({}, false), static_cast<int32_t>(0x800403FB));
    EXPECT_EQ(Entries(*invoices.Errors()), "800403FB|GetByAccount|Empty array passed to GetBy... call");

    // A refusal is told apart from an empty answer.
    Package().FailNext("InvoiceQueryRq", 3120, "Object not found");
    EXPECT_EQ(invoices.GetAll({.IncludeLineItems = false}), 0);
    EXPECT_EQ(Entries(*invoices.Errors()), "00000C30||Object not found");
  });
}

TEST_F(InvoicesTest, GetByTxnIDFindsMembersFirstAndAppends) {
  Connected([&](Company& company) {
    Invoices invoices;
    Ref<Invoice> first = invoices.GetByTxnID(kInvoice1, false);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ObjectState(), qoObjectStateClean);
    EXPECT_EQ(invoices.Count(), 1);
    Sent();
    // The second lookup finds the member and returns the same object without a request.
    EXPECT_EQ(invoices.GetByTxnID(kInvoice1, false), first);
    EXPECT_TRUE(Sent().empty());
    ASSERT_TRUE(invoices.GetByTxnID("80000207-1033484700", false));
    EXPECT_EQ(invoices.Count(), 2);
    // An unknown id returns null, adds no member and records one error.
    EXPECT_FALSE(invoices.GetByTxnID("NO-SUCH-TXN", false));
    EXPECT_EQ(invoices.Count(), 2);
    EXPECT_EQ(invoices.Errors()->Count(), 1);
  });
}

TEST_F(InvoicesTest, ARecordTheMasterCannotFindAgainStaysAsItWas) {
  Connected([&](Company& company) {
    Invoices invoices;
    ASSERT_EQ(invoices.GetAll({.IncludeLineItems = false}), 3);
    Ref<Invoice> inv = invoices.Item(1);
    // The payment is removed first because, while it stands, the package deletes no part of this
    // invoice.
    ReceivePayments().Delete(kPaymentOnInvoice1);
    invoices.Delete(inv->TxnID(), false);
    Sent();
    // Fetching lines re-queries the invoice by TxnID with line items. The invoice is gone, so the
    // call raises, and the record keeps its RefNumber with lines still unloaded.
    AutomationError e = RaisedBy([&] { inv->ItemLines(); });
    EXPECT_EQ(e.Number(), static_cast<int32_t>(0x80040417));
    EXPECT_EQ(Sent(), std::vector<std::string>{std::string("<InvoiceQueryRq><TxnID>") + kInvoice1 +
                                               "</TxnID><IncludeLineItems>true</IncludeLineItems></InvoiceQueryRq>"});
    EXPECT_TRUE(RecordTestAccess::LinesNotLoaded(*inv));
    EXPECT_EQ(inv->RefNumber(), "1001");
  });
}

// ---- delete and void ---------------------------------------------------------------------

TEST_F(InvoicesTest, DeleteAndVoidTakeTheFirstMemberOfTheirTxnID) {
  Connected([&](Company& company) {
    Invoices invoices;
    ASSERT_EQ(invoices.GetAll({.IncludeLineItems = false}), 3);
    const std::string second = invoices.Item(2)->TxnID();
    Sent();
    // Void sends one TxnVoidRq naming the type and id and returns 0. Afterwards the collection
    // holds two of the three members.
    EXPECT_EQ(invoices.Void(second), 0);
    EXPECT_EQ(Sent(), std::vector<std::string>{"<TxnVoidRq requestID = \"1\"><TxnVoidType>Invoice</TxnVoidType><TxnID>" +
                                               second + "</TxnID></TxnVoidRq>"});
    EXPECT_EQ(invoices.Count(), 2);
    ReceivePayments().Delete(kPaymentOnInvoice1);
    // With false, Delete returns 0 and the count stays 2. A second Delete of the same id, after
    // the first has gone through, raises with Source "Invoice" and changes nothing.
    EXPECT_EQ(invoices.Delete(kInvoice1, false), 0);
    EXPECT_EQ(invoices.Count(), 2);
    AutomationError e = RaisedBy([&] { invoices.Delete(kInvoice1); });
    EXPECT_EQ(e.Number(), static_cast<int32_t>(0x80040402));
    EXPECT_EQ(e.Source(), "Invoice");
    EXPECT_EQ(invoices.Count(), 2);

    Estimates estimates;
    // Estimates have no Void: their class info gives -1 for the name below, and calling it raises
    // 438.
    EXPECT_EQ(RaisedBy([&] { estimates.Void("80000210-1033570000"); }).Number(), 438);
  });
}

// ---- end to end ----------------------------------------------------------------------------

TEST_F(InvoicesTest, AnInvoiceWithItemAndGroupLinesIsAddedAndReadBack) {
  Connected([&](Company& company) {
    Ref<Invoices> invoices = company.Invoices();
    Ref<Invoice> inv = invoices->Add({.Customer = "Carver, Jonah", .RefNumber = "7010"});
    inv->Terms("2% 10 Net 30");
    // "2% 10 Net 30" from 2024-03-15 puts the due date 30 days later, on 2024-04-14, and the
    // discount date 10 days later, on 2024-03-25.
    EXPECT_EQ(inv->DueDate(), Date::FromYmd(2024, 4, 14));
    EXPECT_EQ(inv->SuggestedDiscountDate(), Date::FromYmd(2024, 3, 25));
    EXPECT_EQ(inv->SuggestedDiscountAmount(), Currency());  // nothing to discount yet
    Ref<txnItemLines> lines = inv->ItemLines();
    Ref<txnItemLine> lumber = lines->Add({.Item = "Lumber:2x4 Stud", .Quantity = C(10)});
    ASSERT_TRUE(lumber);
    lumber->Cost(C(4.50));
    ASSERT_TRUE(lines->Add({.Item = "Deck Framing Kit", .Quantity = C(1)}));
    const Currency subtotal = inv->Subtotal();
    EXPECT_GT(subtotal, C(45));
    // The tax total is 5.75 % of the taxable 677: 677 × 0.0575 = 38.9275, which rounds to 38.93.
    EXPECT_EQ(lines->TaxableTotal(), C(677));
    EXPECT_EQ(inv->SalesTaxTotal(), C(38.93));  // 5.75 % of it, in cents
    EXPECT_EQ(inv->BalanceRemaining(), subtotal + inv->SalesTaxTotal());  // what the customer owes
    // The 2 % discount is taken from the subtotal alone. BalanceRemaining includes the tax.
    EXPECT_EQ(inv->SuggestedDiscountAmount(), Currency::FromDouble(subtotal.ToDouble() * 0.02));  // not on the tax

    Sent();
    EXPECT_EQ(invoices->Commit(), 0);
    std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // One request adds the whole invoice with requestID 1. The kit line goes as a group add.
    EXPECT_NE(sent[0].find("<InvoiceAddRq requestID = \"1\"><InvoiceAdd><CustomerRef>"), std::string::npos);
    EXPECT_NE(sent[0].find("<InvoiceLineGroupAdd>"), std::string::npos);
    EXPECT_EQ(inv->ObjectState(), qoObjectStateClean);
    EXPECT_FALSE(inv->TxnID().empty());
    EXPECT_EQ(inv->ItemLines()->Count(), 2);
    // The accepted answer leaves the invoice clean with a TxnID, and keeps its two lines and its
    // subtotal.
    EXPECT_EQ(inv->Subtotal(), subtotal);

    Invoices mine;
    // A separate collection reads the invoice back by its new id, with its lines included.
    Ref<Invoice> back = mine.GetByTxnID(inv->TxnID());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->RefNumber(), "7010");
    EXPECT_EQ(back->Terms(), "2% 10 Net 30");
    EXPECT_EQ(back->ItemLines()->Count(), 2);
    EXPECT_TRUE(back->ItemLines()->Item(2)->IsGroup());
  });
}

// Invoice 1001's subtotal and discount lines come without a quantity: they count no units, as
// read and as read back from a saved file.
TEST_F(InvoicesTest, ALineReadWithoutAQuantityCountsNoUnits) {
  Connected([&](Company&) {
    Invoices invoices;
    ASSERT_TRUE(invoices.GetByTxnID(kInvoice1));
    testing::TempFile file("invoices_quantities.xml", "", false);
    ASSERT_EQ(invoices.SaveToXml(file.Path()), 0);
    Invoices loaded;
    loaded.LoadFromXml(file.Path());
    ASSERT_EQ(loaded.Count(), 1);
    // The queried invoice and its reloaded copy must list the same items and quantities. The
    // subtotal and discount lines read 0 in both.
    for (Invoices* read : {&invoices, &loaded}) {
      Ref<txnItemLines> lines = read->Item(1)->ItemLines();
      std::string units;
      for (int32_t i = 1; i <= lines->Count(); ++i)
        units += lines->Item(i)->Item() + " " + Variant(lines->Item(i)->Quantity()).ToString() + "\n";
      EXPECT_EQ(units,
                "Labor:Finish Carpentry 20\nCabinet Hardware 24\nLumber:Plywood Sheet 2\nSubtotal 0\n"
                "Repeat Client 0\n");
    }
  });
}

TEST_F(InvoicesTest, ARecordReadWithoutLinesFetchesThemOnce) {
  Connected([&](Company& company) {
    Invoices invoices;
    ASSERT_EQ(invoices.GetAll({.IncludeLineItems = false}), 3);
    Ref<Invoice> inv = invoices.Item(1);
    Sent();
    // The first ItemLines sends one query for this invoice with line items. A second call sends
    // nothing.
    EXPECT_GT(inv->ItemLines()->Count(), 0);
    EXPECT_EQ(Sent(), std::vector<std::string>{std::string("<InvoiceQueryRq><TxnID>") + kInvoice1 +
                                               "</TxnID><IncludeLineItems>true</IncludeLineItems></InvoiceQueryRq>"});
    EXPECT_FALSE(RecordTestAccess::LinesNotLoaded(*inv));
    inv->ItemLines();
    EXPECT_TRUE(Sent().empty());
    // Saved and loaded with its lines, it is a new invoice with new lines.
    testing::TempFile file("invoices_lines.xml", "", false);
    // The end of 1 saves only the first member, the one whose lines were fetched.
    invoices.XMLSaveEnd(1);
    invoices.SaveToXml(file.Path());
    Sent();
    Invoices loaded;
    loaded.LoadFromXml(file.Path());
    EXPECT_EQ(testing::Joined(Sent()), "");
    ASSERT_EQ(loaded.Count(), 1);
    EXPECT_EQ(loaded.Item(1)->ItemLines()->Count(), inv->ItemLines()->Count());
    // Loaded lines, and the lines collection itself, are new, yet the image matches the
    // original's.
    EXPECT_EQ(loaded.Item(1)->ItemLines()->ObjectState(), qoObjectStateNew);
    EXPECT_EQ(loaded.Item(1)->ItemLines()->Item(1)->ObjectState(), qoObjectStateNew);
    EXPECT_EQ(Image(*loaded.Item(1)), Image(*inv));
  });
}

// A value that cannot be read inside a line names the line's element on its way to the value, and
// the record it stands in.
TEST_F(InvoicesTest, AValueThatCannotBeReadInALineNamesItsPathAndRecord) {
  Connected([&](Company&) {
    Invoices invoices;
    ASSERT_EQ(invoices.GetAll(), 3);
    testing::TempFile saved("invoices_to_damage.xml", "", false);
    invoices.SaveToXml(saved.Path());
    // The amount of the first item line of the second invoice, which stands in a group.
    std::string text = saved.Read();
    // The second <InvoiceRet> is found by searching past the first one. Its first <InvoiceLineRet>
    // must fall before the third invoice, so the damaged amount belongs to record 2.
    const size_t second = text.find("<InvoiceRet>", text.find("<InvoiceRet>") + 1);
    size_t at = text.find("<InvoiceLineRet>", second);
    ASSERT_LT(at, text.find("<InvoiceRet>", second + 1));
    at = text.find("<Amount>", at) + std::string("<Amount>").size();
    // Only the text between <Amount> and </Amount> is replaced, with "12,3x".
    text.replace(at, text.find("</Amount>", at) - at, "12,3x");
    testing::TempFile damaged("invoices_damaged.xml", text);

    Invoices loaded;
    AutomationError e = RaisedBy([&] { loaded.LoadFromXml(damaged.Path()); });
    EXPECT_EQ(e.Number(), kErrSavedFileUnreadable);
    EXPECT_EQ(e.Description(),
              "The saved file could not be read: Type mismatch (element \"InvoiceLineGroupRet/InvoiceLineRet/Amount\" "
              "of record 2 in the file, value \"12,3x\": a number reads -1234.56)");
    // One unreadable value fails the whole load; not even record 1 is kept.
    EXPECT_EQ(loaded.Count(), 0);
  });
}

// The image writer asks the package what each line's item is (a subtotal writes no quantity,
// say). A group line knows it is a group from where it came, so it is saved with its members
// however the lookups go; the others are each asked for once per save, and a lookup the package
// refuses or never answers writes the line as for a name that resolves to nothing, which keeps
// every value it holds. So the file is the same whatever the package does.
TEST_F(InvoicesTest, AGroupLineIsSavedWithItsMembersHoweverTheItemLookupsGo) {
  struct Source {
    const char* what;
    std::function<void(Invoices&)> fill;
  };
  // The two sources are invoice 1002 read from the package, and an invoice built here from the
  // group item plus a plain item.
  const std::vector<Source> sources = {
      {"read from the package", [](Invoices& invoices) { ASSERT_EQ(invoices.GetByRefNumber("1002", "1002"), 1); }},
      {"made from a group item",
       [](Invoices& invoices) {
         Ref<Invoice> inv = invoices.Add({.Customer = "Carver, Jonah", .RefNumber = "7011"});
         ASSERT_TRUE(inv->ItemLines()->Add({.Item = "Deck Framing Kit", .Quantity = C(2)}));
         ASSERT_TRUE(inv->ItemLines()->Add({.Item = "Equipment Rental"}));
       }},
  };
  enum Answering { kAnswered, kRefused, kNotAnswered };
  for (const Source& source : sources) {
    std::string answered;  // the file saved while the package answers
    for (Answering answering : {kAnswered, kRefused, kNotAnswered}) {
      SCOPED_TRACE(std::string(source.what) + ", lookups " + std::to_string(answering));
      Connected([&](Company& company) {
        Ref<Invoices> invoices = company.Invoices();
        source.fill(*invoices);
        // The lines' items are no longer at hand: the image writer has to ask for them.
        company.Items()->Clear();
        Sent();
        // Twelve failures are queued, more than the four lookups an answered save makes, so every
        // lookup in that save fails.
        for (int i = 0; i < 12; ++i) {
          if (answering == kRefused) Package().FailNext("ItemQueryRq", 500, "busy");
          if (answering == kNotAnswered) Package().FailNextCall("ProcessRequest", ObjectError(0x80040408), "gone");
        }
        testing::TempFile file("invoices_group.xml", "", false);
        // No answering mode makes the save raise.
        EXPECT_EQ(RaisedBy([&] { invoices->SaveToXml(file.Path()); }).Number(), 0);
        const std::string saved = file.Read();
        // At most one lookup for each item of a plain or member line: none for the group, and
        // none twice, answered or not.
        std::vector<std::string> lookups;
        for (const std::string& request : Sent())
          if (request.starts_with("<ItemQueryRq")) lookups.push_back(request);
        // A set as large as the list means no item was looked up twice.
        EXPECT_EQ(std::set<std::string>(lookups.begin(), lookups.end()).size(), lookups.size())
            << testing::Joined(lookups);
        if (answering == kAnswered) {
          answered = saved;
          // The answered mode runs first in each source and stores its file. The refused and
          // unanswered runs must then write it byte for byte.
          EXPECT_EQ(lookups.size(), 4u) << testing::Joined(lookups);
        } else {
          EXPECT_EQ(saved, answered);
        }
        // Reset drops the queued failures the save left unused, so they cannot hit the load's
        // work.
        Package().Reset();
        Invoices loaded;
        loaded.LoadFromXml(file.Path());
        ASSERT_EQ(loaded.Count(), 1);
        // The first loaded line is the group itself, not a member, and holds its three member
        // lines.
        Ref<txnItemLine> group = loaded.Item(1)->ItemLines()->Item(1);
        EXPECT_TRUE(group->IsGroup());
        EXPECT_FALSE(group->IsGroupMemberLine());
        EXPECT_EQ(group->GroupLines()->Count(), 3);
      });
    }
  }
}

// ---- late binding ------------------------------------------------------------------------

TEST_F(InvoicesTest, LateBoundMembersReachTheSameRecords) {
  Connected([&](Company& company) {
    Ref<Invoices> invoices = company.Invoices();
    const ClassInfo& info = invoices->GetClassInfo();
    // Invoices expose Void by name while Estimates return -1 for it, though both have Delete.
    EXPECT_EQ(info.GetIDOfName("Void"), 0x60030027);
    EXPECT_EQ(Estimates().GetClassInfo().GetIDOfName("Void"), -1);
    EXPECT_EQ(Estimates().GetClassInfo().GetIDOfName("Delete"), 0x60030025);
    // Add by position: Customer, RefNumber; the ARAccount left out takes the company's.
    Variant added = Invoke(*invoices, "Add", InvokeKind::Method, {Variant("Carver, Jonah"), Variant("7002")});
    auto inv = std::dynamic_pointer_cast<Invoice>(added.ToObjectAs<AutomationObject>());
    ASSERT_TRUE(inv);
    EXPECT_EQ(Invoke(*inv, 0, InvokeKind::Get).ToString(), "7002");  // RefNumber is the default member
    EXPECT_EQ(Invoke(*inv, "ARAccount", InvokeKind::Get).ToString(), "Accounts Receivable");
    EXPECT_EQ(Invoke(*inv, 0x6803001B, InvokeKind::Get).ToDate(), Date::FromYmd(2024, 3, 15));  // TxnDate
    // A put through Invoke resolves Terms like the direct setter. "Net 99" is refused with the
    // same number, and "Net 30" moves the due date to 2024-04-14.
    EXPECT_EQ(RaisedBy([&] { Invoke(*inv, "Terms", InvokeKind::Put, {Variant("Net 99")}); }).Number(),
              static_cast<int32_t>(0x800407D4));
    Invoke(*inv, "Terms", InvokeKind::Put, {Variant("Net 30")});
    EXPECT_EQ(inv->DueDate(), Date::FromYmd(2024, 4, 14));
    // GetAll with false loads the three sample invoices. The count of 3 shows the invoice added
    // above is no longer a member.
    EXPECT_EQ(Invoke(*invoices, "GetAll", InvokeKind::Method, {Variant(false)}).ToInt32(), 3);
    EXPECT_EQ(Invoke(*invoices, "Count", InvokeKind::Get).ToInt32(), 3);
  });
}

}  // namespace
}  // namespace brindlet
