// Received payments against the stand-in package's sample company: Add and its defaults, the add
// body with auto-apply or applications, the unused payment and credit as applications, discounts
// and credits change, over-application, the payment's rules, commits that pay invoices, queries
// keyed by TxnID, and saved files that send a payment again as it was saved. Every request the
// package receives passes the wire check.

#include <gtest/gtest.h>

#include "tests/transactions/sales/sales_test_support.h"

namespace brindlet {
namespace {

using testing::AddBody;
using testing::C;
using testing::Entries;
using testing::Image;
using testing::RaisedBy;

class ReceivePaymentsTest : public testing::SalesTest {};

const char* kInvoice1001 = "80000201-1032185700";  // Kitchen Remodel, 602.74 open
const char* kMemo5001 = "80000315-1033657200";     // Kitchen Remodel, 44.94
const char* kSamplePayment = "80000301-1033484400";
const char* kKitchen = "Carver, Jonah:Kitchen Remodel";

TEST_F(ReceivePaymentsTest, AddWritesAutoApplyOrItsApplications) {
  Connected([&](Company& company) {
    Ref<ReceivePayments> payments = company.ReceivePayments();
    Ref<ReceivePayment> p = payments->Add();
    EXPECT_EQ(p->TxnDate(), Date::FromYmd(2024, 3, 15));
    EXPECT_EQ(p->ARAccount(), "Accounts Receivable");
    EXPECT_EQ(p->TxnState(), 0);
    const std::string head =
        "<CustomerRef><FullName>Carver, Jonah:Kitchen Remodel</FullName></CustomerRef><ARAccountRef><FullName>"
        "Accounts Receivable</FullName></ARAccountRef><TxnDate>2024-03-01</TxnDate><RefNumber>88</RefNumber>"
        "<TotalAmount>150.00</TotalAmount><PaymentMethodRef><FullName>Check</FullName></PaymentMethodRef>"
        "<Memo></Memo><DepositToAccountRef><FullName>Undeposited Funds</FullName></DepositToAccountRef>";
    struct Case {
      const char* what;
      bool autoApply;
      bool apply;
      std::string tail;
    };
    const std::vector<Case> cases = {
        // The package needs one of the two: a payment with neither says "false".
        {"neither", false, false, "<IsAutoApply>false</IsAutoApply>"},
        {"auto-apply", true, false, "<IsAutoApply>true</IsAutoApply>"},
        {"applications", false, true,
         std::string("<AppliedToTxnAdd><TxnID>") + kInvoice1001 +
             "</TxnID><PaymentAmount>100.00</PaymentAmount><SetCredit><CreditTxnID>" + kMemo5001 +
             "</CreditTxnID><AppliedAmount>20.00</AppliedAmount></SetCredit><DiscountAmount>0.00</DiscountAmount>"
             "</AppliedToTxnAdd>"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      Ref<ReceivePayment> r = payments->Add({.Customer = kKitchen, .RefNumber = "88", .TxnDate = Date::FromYmd(2024, 3, 1),
                                             .DepositToAccount = "Undeposited Funds", .PaymentMethod = "Check",
                                             .Total = C(150), .IsAutoApply = c.autoApply});
      if (c.apply) r->AppliedToTxns()->Add({.TxnID = kInvoice1001, .PaymentAmount = C(100)})->Credits()->AddCredit(kMemo5001, C(20));
      EXPECT_EQ(AddBody(*r), head + c.tail);
    }
    // Only the master adds; a name that names nothing ends Add with nothing appended.
    ReceivePayments own;
    EXPECT_EQ(RaisedBy([&] { own.Add(); }).Number(), static_cast<int32_t>(0x800403FD));
    const int32_t count = payments->Count();
    AutomationError e = RaisedBy([&] { payments->Add({.PaymentMethod = "Barter"}); });
    EXPECT_EQ(e.Number(), static_cast<int32_t>(0x800407EC));
    EXPECT_EQ(e.Description(), "Invalid payment method specified (field \"PaymentMethod\", name \"Barter\")");
    EXPECT_EQ(payments->Count(), count);
  });
}

TEST_F(ReceivePaymentsTest, ApplicationsDiscountsAndCreditsLeaveWhatIsUnused) {
  Connected([&](Company& company) {
    Ref<ReceivePayment> p = company.ReceivePayments()->Add({.Customer = kKitchen, .Total = C(100)});
    Ref<txnAppliedTos> apps = p->AppliedToTxns();
    // A discount or a credit lowers what the invoice owes, not what is left of the payment.
    Ref<txnAppliedTo> first = apps->Add({.TxnID = "A", .PaymentAmount = C(60), .DiscountAmount = C(5)});
    EXPECT_EQ(p->UnusedPayment(), C(40));
    // A credit enters the unused credit at the next change of the applications.
    first->Credits()->AddCredit(kMemo5001, C(10));
    EXPECT_EQ(p->UnusedCredit(), C(0));
    EXPECT_EQ(p->UnusedPayment(), C(40));
    apps->Add({.TxnID = "B", .PaymentAmount = C(40)});
    EXPECT_EQ(p->UnusedPayment(), C(0));
    EXPECT_EQ(p->UnusedCredit(), C(34.94));

    // More than the total is refused before the application joins: it is never sent.
    AutomationError e = RaisedBy([&] { apps->Add({.TxnID = "C", .PaymentAmount = C(0.01)}); });
    EXPECT_EQ(e.Number(), static_cast<int32_t>(0x800407EF));
    const std::string overApplied = "Total AppliedTos payment amount cannot exceed ReceivePayment.Total";
    EXPECT_EQ(e.Description(), overApplied + " (applied \"100.01\", total \"100.00\")");
    EXPECT_EQ(e.Source(), "Brindlet:ReceivePayment");
    EXPECT_EQ(apps->Count(), 2);
    EXPECT_EQ(p->UnusedPayment(), C(0));

    // The applications are measured against a new total at once: what is left of 200.00. A total
    // below what they take, or an application's amount beyond the total, is refused as an
    // application beyond it is, and the payment and the application keep what they held.
    p->Total(C(200));
    EXPECT_EQ(p->UnusedPayment(), C(100));
    const std::string before = Image(*p);
    e = RaisedBy([&] { p->Total(C(99.99)); });
    EXPECT_EQ(e.Number(), static_cast<int32_t>(0x800407EF));
    EXPECT_EQ(e.Description(), overApplied + " (applied \"100.00\", total \"99.99\")");
    EXPECT_EQ(RaisedBy([&] { Invoke(*p, "Total", InvokeKind::Put, {Variant(C(99.99))}); }).Number(),
              static_cast<int32_t>(0x800407EF));
    e = RaisedBy([&] { first->Amount(C(160.01)); });
    EXPECT_EQ(e.Number(), static_cast<int32_t>(0x800407EF));
    EXPECT_EQ(first->Amount(), C(60));
    EXPECT_EQ(Image(*p), before);
    EXPECT_EQ(p->Total(), C(200));
    EXPECT_EQ(p->UnusedPayment(), C(100));
    // What the list keeps of its amounts is as it was: the next change counts from it.
    first->Amount(C(160));
    EXPECT_EQ(p->UnusedPayment(), C(0));
    first->Amount(C(60));
    apps->Remove(Variant(2));
    EXPECT_EQ(p->UnusedPayment(), C(140));

    Ref<ReceivePayment> none = company.ReceivePayments()->Add({.Customer = kKitchen});
    EXPECT_EQ(RaisedBy([&] { none->AppliedToTxns()->Add({.PaymentAmount = C(1)}); }).Number(),
              static_cast<int32_t>(0x800407EF));
    EXPECT_EQ(none->AppliedToTxns()->Count(), 0);
  });
}

// A total below zero is refused as such, early- and late-bound, before anything is stored; an Add
// given one appends nothing. Measured against no applications it read as over-applied.
TEST_F(ReceivePaymentsTest, ANegativeTotalIsRefusedAsSuch) {
  Connected([&](Company& company) {
    Ref<ReceivePayments> payments = company.ReceivePayments();
    const int32_t count = payments->Count();
    const std::string refusal = "ReceivePayment.Total cannot be negative (value \"-5.00\")";
    AutomationError e = RaisedBy([&] { payments->Add({.Customer = kKitchen, .Total = C(-5)}); });
    EXPECT_EQ(e.Number(), kErrNegativePaymentTotal);
    EXPECT_EQ(e.Source(), "Brindlet:ReceivePayment");
    EXPECT_EQ(e.Description(), refusal);
    EXPECT_EQ(payments->Count(), count);

    Ref<ReceivePayment> p = payments->Add({.Customer = kKitchen, .Total = C(10)});
    EXPECT_EQ(RaisedBy([&] { p->Total(C(-5)); }).Description(), refusal);
    EXPECT_EQ(RaisedBy([&] { Invoke(*p, "Total", InvokeKind::Put, {Variant(C(-5))}); }).Description(), refusal);
    EXPECT_EQ(p->Total(), C(10));
    EXPECT_EQ(p->UnusedPayment(), C(10));
    p->Total(C(0));
    EXPECT_EQ(p->UnusedPayment(), C(0));
  });
}

// Each credit memo is looked up in the package, once per credit naming it.
TEST_F(ReceivePaymentsTest, UnusedCreditCountsEachCreditsMemo) {
  Connected([&](Company& company) {
    struct Case {
      const char* what;
      std::vector<std::pair<std::string, double>> credits;
      double unused;
    };
    const std::vector<Case> cases = {
        {"one credit", {{kMemo5001, 30}}, 14.94},
        {"one memo named twice", {{kMemo5001, 30}, {kMemo5001, 30}}, 29.88},
        {"a memo the package lacks", {{"NO-SUCH-MEMO", 30}}, -30},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      Ref<ReceivePayment> p = company.ReceivePayments()->Add({.Customer = kKitchen, .Total = C(500)});
      Ref<txnAppliedTo> app = p->AppliedToTxns()->Add({.TxnID = kInvoice1001, .PaymentAmount = C(1)});
      for (const auto& [id, amount] : c.credits) app->Credits()->AddCredit(id, C(amount));
      app->Amount(C(2));
      EXPECT_EQ(p->UnusedCredit(), C(c.unused));
    }
  });
}

TEST_F(ReceivePaymentsTest, SettersLookUpFirstAndGuardOnceFound) {
  Connected([&](Company& company) {
    ReceivePayments payments;
    Ref<ReceivePayment> parsed = payments.GetByTxnID(kSamplePayment);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->CollectionKey(), kSamplePayment);
    EXPECT_EQ(payments.Item(Variant(kSamplePayment)), parsed);
    Ref<ReceivePayment> fresh = company.ReceivePayments()->Add();
    struct Case {
      const char* what;
      std::function<void(ReceivePayment&)> set;
      int32_t onNew, onParsed;
    };
    const int32_t guarded = static_cast<int32_t>(0x800403EA);
    const std::vector<Case> cases = {
        {"empty names change nothing",
         [](ReceivePayment& p) {
           p.Customer("");
           p.ARAccount("");
           p.DepositToAccount("");
           p.PaymentMethod("");
         },
         0, 0},
        {"unknown customer", [](ReceivePayment& p) { p.Customer("Nobody"); }, static_cast<int32_t>(0x800407E2),
         static_cast<int32_t>(0x800407E2)},
        {"unknown account", [](ReceivePayment& p) { p.ARAccount("Nowhere"); }, static_cast<int32_t>(0x800407E3),
         static_cast<int32_t>(0x800407E3)},
        {"known account", [](ReceivePayment& p) { p.DepositToAccount("Checking"); }, 0, guarded},
        {"customer", [](ReceivePayment& p) { p.Customer(kKitchen); }, 0, guarded},
        {"memo", [](ReceivePayment& p) { p.Memo("x"); }, 0, guarded},
        {"total, in any state", [](ReceivePayment& p) { p.Total(C(5)); }, 0, 0},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(RaisedBy([&] { c.set(*fresh); }).Number(), c.onNew);
      EXPECT_EQ(RaisedBy([&] { c.set(*parsed); }).Number(), c.onParsed);
      EXPECT_EQ(parsed->ObjectState(), qoObjectStateClean);
    }
    EXPECT_EQ(parsed->Memo(), "Deposit on kitchen work");
    EXPECT_EQ(parsed->Customer(), kKitchen);
  });
}

TEST_F(ReceivePaymentsTest, ValidateChecksCustomerAccountAndApplications) {
  Connected([&](Company& company) {
    struct Case {
      const char* what;
      std::function<void(ReceivePayment&)> fill;
      const char* entries;
    };
    const std::vector<Case> cases = {
        {"no customer", [](ReceivePayment&) {},
         "800407E9|Customer|Customer is required for this type of transaction"},
        {"auto-apply with applications",
         [](ReceivePayment& p) {
           p.Customer(kKitchen);
           p.AppliedToTxns()->Add({.TxnID = "A"});
           p.IsAutoApply(true);
         },
         "800407EB|IsAutoApply|Cannot specify transactions to apply ReceivePayments to when IsAutoApply is True"},
        {"a transaction paid twice",
         [](ReceivePayment& p) {
           p.Customer(kKitchen);
           for (const char* id : {"A", "", "B", "", "A"}) p.AppliedToTxns()->Add({.TxnID = id});
         },
         "800407EE|AppliedToTxns(5)|Cannot apply more than one payment to the same TxnID in a ReceivePayment.Add call"},
        {"account of another type",
         [](ReceivePayment& p) {
           p.Customer(kKitchen);
           p.ARAccount("Checking");
         },
         "800407E4|ARAccount|Account type must be Accounts Receivable (name \"Checking\")"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      Ref<ReceivePayment> p = company.ReceivePayments()->Add();
      c.fill(*p);
      EXPECT_FALSE(p->Validate());
      EXPECT_EQ(Entries(*p->Errors()), c.entries);
    }
    ReceivePayments payments;
    ASSERT_EQ(payments.GetAll(), 2);
    EXPECT_TRUE(payments.Item(1)->Validate());
  });
}

TEST_F(ReceivePaymentsTest, ACommittedPaymentPaysTheInvoice) {
  Connected([&](Company& company) {
    Ref<ReceivePayments> payments = company.ReceivePayments();
    Ref<ReceivePayment> p = payments->Add({.Customer = kKitchen, .DepositToAccount = "Undeposited Funds",
                                           .PaymentMethod = "Check", .Total = C(602.74)});
    Ref<txnAppliedTo> app = p->AppliedToTxns()->Add({.TxnID = kInvoice1001, .PaymentAmount = C(582.74)});
    app->Credits()->AddCredit(kMemo5001, C(20));
    Sent();
    EXPECT_EQ(payments->Commit(), 0) << Entries(*payments->Errors());
    EXPECT_EQ(p->ObjectState(), qoObjectStateClean);
    EXPECT_EQ(p->CollectionKey(), p->TxnID());
    ASSERT_EQ(p->AppliedToTxns()->Count(), 1);
    EXPECT_EQ(p->AppliedToTxns()->Item(1)->BalanceRemaining(), C(0));

    Invoices invoices;
    Ref<Invoice> invoice = invoices.GetByTxnID(kInvoice1001);
    ASSERT_TRUE(invoice);
    EXPECT_EQ(invoice->BalanceRemaining(), C(0));
    CreditMemos memos;
    memos.IncludeLinkedTxns(true);
    Ref<CreditMemo> memo = memos.GetByTxnID(kMemo5001);
    ASSERT_TRUE(memo);
    EXPECT_EQ(memo->LinkedTxns()->Count(), 1);

    // The package applies an auto-applied payment itself.
    Ref<ReceivePayment> automatic = payments->Add({.Customer = "Fenwick, Ruth", .Total = C(10), .IsAutoApply = true});
    EXPECT_EQ(payments->Commit(automatic), 0) << Entries(*payments->Errors());
    EXPECT_EQ(automatic->ObjectState(), qoObjectStateClean);
  });
}

// A saved payment keeps IsAutoApply and its applications' credits, so a loaded one is sent as it
// was saved.
TEST_F(ReceivePaymentsTest, ASavedPaymentIsSentAsItWasSaved) {
  Connected([&](Company& company) {
    Ref<ReceivePayments> payments = company.ReceivePayments();
    payments->Add({.Customer = kKitchen, .Total = C(50), .IsAutoApply = true});
    Ref<ReceivePayment> applied = payments->Add({.Customer = kKitchen, .Total = C(50)});
    applied->AppliedToTxns()->Add({.TxnID = kInvoice1001, .PaymentAmount = C(30)})->Credits()->AddCredit(kMemo5001, C(5));
    const std::string path = ::testing::TempDir() + "brindlet_payments.xml";
    payments->SaveToXml(path);
    ReceivePayments loaded;
    Sent();
    loaded.LoadFromXml(path);
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(loaded.Count(), 2);
    for (int32_t i = 1; i <= 2; ++i) {
      SCOPED_TRACE(i);
      Ref<ReceivePayment> p = loaded.Item(i);
      EXPECT_EQ(p->ObjectState(), qoObjectStateNew);
      EXPECT_EQ(AddBody(*p), AddBody(*payments->Item(i)));
      EXPECT_EQ(Image(*p), Image(*payments->Item(i)));
    }
    Ref<txnAppliedTo> app = loaded.Item(2)->AppliedToTxns()->Item(1);
    EXPECT_EQ(app->ObjectState(), qoObjectStateNew);
    EXPECT_EQ(app->Credits()->Item(1)->ObjectState(), qoObjectStateNew);
    // The unused amounts are the ones saved: the credit came after the last application change.
    EXPECT_EQ(loaded.Item(2)->UnusedPayment(), C(20));
    std::remove(path.c_str());
  });
}

}  // namespace
}  // namespace brindlet
