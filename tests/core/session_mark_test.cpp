// A company whose session a later connect replaced: its collections add and commit nothing and
// its records read nothing through the session that replaced its own, whatever file that one is on.
#include "brindlet/core/session_mark.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <string>
#include <vector>

#include "brindlet/core/company.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/qb_connection.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/core/qc_list_object_refs.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/lists/classification/sales_reps.h"
#include "brindlet/lists/entities/customers.h"
#include "brindlet/transactions/lines/item_line.h"
#include "brindlet/transactions/payments/receive_payments.h"
#include "brindlet/transactions/sales/invoices.h"
#include "tests/core/session_test_support.h"

namespace brindlet {
namespace {

using testing::OnFreshThread;

Currency Whole(int n) { return Currency::FromRaw(n * Currency::kScale); }
using testing::TempFile;

class SessionMarkTest : public testing::SimulatorTest {
 protected:
  // Two company files with the same records, and so the same identifiers.
  const std::string sample_ = ReadSample();
  TempFile fileA_{"session_a.xml", sample_}, fileB_{"session_b.xml", sample_};

 private:
  static std::string ReadSample() {
    std::ifstream in(simulator::Package::SampleCompanyFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(SessionMarkTest, ACompanyReplacedByALaterConnectSendsAndReadsNothingThroughIt) {
  for (const std::string* next : {&fileB_.Path(), &fileA_.Path()}) {
    SCOPED_TRACE(next == &fileA_.Path() ? "the same file again" : "another file");
    Package().Reset();
    OnFreshThread([&] {
      auto connection = std::make_shared<QBConnection>();
      ASSERT_EQ(connection->Connect("", "Session test", qbOpenModeDontCare, fileA_.Path()), 0);
      Ref<Company> companyA = connection->Company();
      Ref<Customers> customersA = companyA->Customers();
      ASSERT_EQ(customersA->GetAll(), 9);
      Ref<Customer> ruth = customersA->ItemOf<Customer>(Variant("Fenwick, Ruth"));
      Ref<Customer> parent = customersA->ItemOf<Customer>(Variant("Bellweather Properties"));
      Ref<Invoices> invoicesA = companyA->Invoices();
      ASSERT_EQ(invoicesA->GetAll({.IncludeLineItems = false}), 3);
      Ref<Invoice> invoice = invoicesA->Item(1);
      Ref<Invoice> made = invoicesA->Add({.Customer = "Carver, Jonah"});
      const std::string phone = ruth->Phone();
      // A payment taking a credit memo works its unused credit out by that memo's total.
      Ref<ReceivePayment> payment =
          companyA->ReceivePayments()->Add({.Customer = "Carver, Jonah:Kitchen Remodel", .Total = Whole(500)});
      Ref<txnAppliedTo> applied =
          payment->AppliedToTxns()->Add({.TxnID = "80000201-1032185700", .PaymentAmount = Whole(1)});
      applied->Credits()->AddCredit("80000315-1033657200", Whole(30));
      Ref<SalesRep> rep = companyA->SalesReps()->Add({.Initial = "ZZ", .EntityFullName = "Allied Lumber Supply"});

      // Closed, the company is still the thread's: its collections take adds as before.
      connection->CloseConnection();
      Ref<Customer> added = customersA->Add({.Name = "Added While Closed"});
      EXPECT_EQ(added->ObjectState(), qoObjectStateNew);
      customersA->Remove(Variant("Added While Closed"));

      ASSERT_EQ(connection->Connect("", "Session test", qbOpenModeDontCare, *next), 0);
      Package().ClearRecords();
      const struct {
        const char* what;
        std::function<void()> call;
        const char* source;
      } cases[] = {
          {"an add to its customers", [&] { customersA->Add({.Name = "Granger Hardware"}); }, "Customer"},
          {"a commit of a changed customer",
           [&] {
             ruth->Phone("440-555-0999");
             customersA->Commit();
           },
           "Customer"},
          {"a commit of that customer alone", [&] { customersA->Commit(ruth); }, "Customer"},
          {"the company's commit of every list", [&] { companyA->Commit(); }, "Company"},
          {"an add to its invoices", [&] { invoicesA->Add({.Customer = "Fenwick, Ruth"}); }, "Invoice"},
          {"the lines of an invoice read without them", [&] { invoice->ItemLines(); }, "Invoice"},
          {"a customer put on an invoice it made", [&] { made->Customer("Fenwick, Ruth"); }, "Brindlet"},
          {"an item line added to that invoice", [&] { made->ItemLines()->Add({.Item = "Equipment Rental"}); },
           "Brindlet"},
          {"a job its parent names", [&] { parent->Jobs()->Item(Variant(int32_t{1}))->Object(); }, "Brindlet"},
          {"a job by the parent's list of jobs", [&] { parent->Jobs()->Object(Variant(int32_t{2})); }, "Brindlet"},
          {"the credit memo a payment's application takes", [&] { applied->Amount(Whole(2)); }, "Brindlet"},
          {"the entity a new sales rep names", [&] { rep->Validate(); }, "Brindlet"},
      };
      for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_AUTOMATION_ERROR(c.call(), kErrSessionReplaced, c.source, kMsgSessionReplaced);
      }
      // A save is written from what the records hold; a lookup it would make finds nothing.
      const TempFile saved("session_saved.xml", "", false);
      EXPECT_EQ(invoicesA->SaveToXml(saved.Path()), 0);
      EXPECT_NE(saved.Read().find("<InvoiceRet>"), std::string::npos);
      EXPECT_EQ(Package().Requests(), std::vector<std::string>{});

      // The package's records are as they were; the new company's own collections work.
      Ref<Customers> customers = connection->Company()->Customers();
      ASSERT_EQ(customers->GetAll(), 9);
      EXPECT_EQ(customers->ItemOf<Customer>(Variant("Fenwick, Ruth"))->Phone(), phone);
      customers->Add({.Name = "Granger Hardware"});
      EXPECT_EQ(customers->Commit(), 0);
      EXPECT_EQ(customers->GetAll(), 10);
    });
  }
}

// A session is its thread's: a mark of another session is refused on a thread with a session of
// its own, whether a later connect of the thread or another thread made that one. An object made
// before any connect is never refused, nor any object on a thread without a session.
TEST(SessionMarkUnitTest, AMarkOfAnotherSessionIsForeignOnAThreadWithOne) {
  OnFreshThread([] {
    const SessionMark none = SessionMark::Current();
    SessionMark::Begin(TS());
    const SessionMark first = SessionMark::Current();
    SessionMark otherThread;
    bool foreignWithoutSession = true;
    std::thread([&] {
      foreignWithoutSession = first.Foreign();
      SessionMark::Begin(TS());
      otherThread = SessionMark::Current();
    }).join();
    EXPECT_FALSE(foreignWithoutSession);
    EXPECT_FALSE(first.Foreign());
    EXPECT_TRUE(otherThread.Foreign());
    EXPECT_AUTOMATION_ERROR(otherThread.Check("Customer"), kErrSessionReplaced, "Customer", kMsgSessionReplaced);
    SessionMark::Begin(TS());
    EXPECT_TRUE(first.Foreign());
    EXPECT_AUTOMATION_ERROR(first.Check("Customer"), kErrSessionReplaced, "Customer", kMsgSessionReplaced);
    for (const SessionMark& kept : {none, SessionMark::Current()}) EXPECT_FALSE(kept.Foreign());
  });
}

// A company's collections handed to another thread that connected to another file add and commit
// nothing there: the other thread's ticket would carry them to its own file.
TEST_F(SessionMarkTest, AnotherThreadsSessionTakesNothingOfACompanyItDidNotOpen) {
  OnFreshThread([&] {
    auto connectionA = std::make_shared<QBConnection>();
    ASSERT_EQ(connectionA->Connect("", "Session test", qbOpenModeDontCare, fileA_.Path()), 0);
    Ref<Customers> customersA = connectionA->Company()->Customers();
    ASSERT_EQ(customersA->GetAll(), 9);
    Ref<Customer> ruth = customersA->ItemOf<Customer>(Variant("Fenwick, Ruth"));
    OnFreshThread([&] {
      auto connectionB = std::make_shared<QBConnection>();
      ASSERT_EQ(connectionB->Connect("", "Session test", qbOpenModeDontCare, fileB_.Path()), 0);
      EXPECT_AUTOMATION_ERROR(customersA->Add({.Name = "X"}), kErrSessionReplaced, "Customer", kMsgSessionReplaced);
      ruth->Phone("440-555-0999");
      EXPECT_AUTOMATION_ERROR(customersA->Commit(), kErrSessionReplaced, "Customer", kMsgSessionReplaced);
      Ref<Customers> customersB = connectionB->Company()->Customers();
      ASSERT_EQ(customersB->GetAll(), 9);
      EXPECT_FALSE(customersB->ItemExists(Variant("X")));
      EXPECT_NE(customersB->ItemOf<Customer>(Variant("Fenwick, Ruth"))->Phone(), "440-555-0999");
    });
    // Its own thread still commits it, to its own file.
    EXPECT_EQ(customersA->Commit(), 0);
  });
}

}  // namespace
}  // namespace brindlet
