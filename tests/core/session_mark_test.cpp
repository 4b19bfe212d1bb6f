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
#include "brindlet/lists/entities/customers.h"
#include "brindlet/transactions/lines/item_line.h"
#include "brindlet/transactions/sales/invoices.h"
#include "tests/core/session_test_support.h"

namespace brindlet {
namespace {

using testing::OnFreshThread;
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

// Only a later connect of the same thread replaces a session: an object made before any connect
// is never refused, nor one of another thread's session, which the package refuses by its ticket.
TEST(SessionMarkUnitTest, OnlyALaterConnectOfTheSameThreadReplacesASession) {
  OnFreshThread([] {
    const SessionMark none = SessionMark::Current();
    SessionMark::Begin(TS());
    const SessionMark first = SessionMark::Current();
    SessionMark otherThread;
    std::thread([&] {
      SessionMark::Begin(TS());
      otherThread = SessionMark::Current();
    }).join();
    EXPECT_FALSE(first.Replaced());
    SessionMark::Begin(TS());
    EXPECT_TRUE(first.Replaced());
    EXPECT_AUTOMATION_ERROR(first.Check("Customer"), kErrSessionReplaced, "Customer", kMsgSessionReplaced);
    for (const SessionMark& kept : {none, otherThread, SessionMark::Current()}) EXPECT_FALSE(kept.Replaced());
  });
}

}  // namespace
}  // namespace brindlet
