// Lookups the library makes on its own account, against the stand-in package's sample company:
// a setter finding the name it was given, a line finding its item, a reference reading its
// Object. The list asked keeps what its caller has not read yet: the refusals a commit left in
// its Errors stay, however the lookup ends.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/core/session_mark.h"
#include "tests/support/record_test_access.h"
#include "tests/transactions/sales/sales_test_support.h"

namespace brindlet {
namespace {

using testing::C;
using testing::Entries;
using testing::RaisedBy;

class OwnLookupTest : public testing::SalesTest {};

const char kLocked[] = "The record is in use by another user";

// A put the library refuses once its lookup found nothing.
void Refused(const std::function<void()>& put) { EXPECT_NE(RaisedBy(put).Number(), 0); }

// An invoice for a customer the lists have not loaded: its Add looks the customer up, and with
// it the customer's terms and tax.
Ref<Invoice> NewInvoice(Company& company) { return company.Invoices()->Add({.Customer = "Carver, Jonah"}); }

TEST_F(OwnLookupTest, TheLibrarysOwnLookupLeavesTheListsErrors) {
  struct Case {
    const char* list;
    std::function<Ref<qcList>(Company&)> master;
    // A new member, valid, whose add request the package is made to refuse.
    const char* addRq;
    std::function<void(Company&)> addNew;
    // Makes the library look up `found`, which the members lack, and names nobody has.
    std::function<void(Company&)> lookUp;
    const char* found;
  };
  const std::vector<Case> cases = {
      {"SalesReps", [](Company& c) { return Ref<qcList>(c.SalesReps()); }, "SalesRepAddRq",
       [](Company& c) { c.SalesReps()->Add({.Initial = "LX", .EntityFullName = "Luis Ortega"}); },
       [](Company& c) {
         Ref<Invoice> inv = NewInvoice(c);
         // Asked of the package by name (which it refuses), then found in its whole list.
         inv->SalesRep("Harrow, Thomas");
         Refused([&] { inv->SalesRep("Nobody Known"); });
       },
       "Harrow, Thomas"},
      {"Customers", [](Company& c) { return Ref<qcList>(c.Customers()); }, "CustomerAddRq",
       [](Company& c) { c.Customers()->Add({.Name = "Quill, Ada"}); },
       [](Company& c) {
         Ref<Invoice> inv = NewInvoice(c);
         Refused([&] { inv->Customer("Nobody Known"); });
       },
       "Carver, Jonah"},
      {"Items", [](Company& c) { return Ref<qcList>(c.Items()); }, "ItemSubtotalAddRq",
       [](Company& c) { c.Items()->AddSubTotal({.Name = "Quill Subtotal"}); },
       [](Company& c) { NewInvoice(c)->ItemLines()->Add({.Item = "Lumber:2x4 Stud", .Quantity = C(1)}); },
       "Lumber:2x4 Stud"},
      {"Terms", [](Company& c) { return Ref<qcList>(c.Terms()); }, "StandardTermsAddRq",
       [](Company& c) { c.Terms()->AddStandard({.Name = "Net 99"}); },
       [](Company& c) {
         Ref<Invoice> inv = NewInvoice(c);
         inv->Terms("Net 15");
         Refused([&] { inv->Terms("Nobody Known"); });
       },
       "Net 15"},
      {"Classes", [](Company& c) { return Ref<qcList>(c.Classes()); }, "ClassAddRq",
       [](Company& c) { c.Classes()->Add({.Name = "Porches"}); },
       [](Company&) {
         for (const char* name : {"Commercial", "Nobody Known"}) {
           qcListObjectRef ref(qoListClasses, SessionMark::Current());
           ref.SetFullNameInternal(name);
           ref.Object();
         }
       },
       "Commercial"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    Connected([&](Company& company) {
      TS().gErrorMode = false;
      Ref<qcList> list = c.master(company);
      c.addNew(company);
      Package().FailNext(c.addRq, 3170, kLocked);
      ASSERT_EQ(list->Commit(), 1);
      const std::string refusals = Entries(*list->Errors());
      ASSERT_FALSE(list->ItemExists(Variant(c.found)));

      c.lookUp(company);
      EXPECT_TRUE(list->ItemExists(Variant(c.found))) << "the record found joins the members";
      EXPECT_EQ(Entries(*list->Errors()), refusals);

      // A lookup the caller asks for reports into the list: it empties its Errors first, and
      // records the package's refusal of a name it does not hold.
      EXPECT_TRUE(list->GetByFullName(c.found));
      EXPECT_EQ(list->Errors()->Count(), 0);
      EXPECT_FALSE(list->GetByFullName("Nobody Known"));
      EXPECT_EQ(list->Errors()->Count(), 1);
    });
  }
}

// A transaction read without its lines fetches them through its kind's master on the first
// read of a line getter: the master's Errors still hold the refusal its commit left.
TEST_F(OwnLookupTest, ReadingLinesLoadedLaterLeavesTheMastersErrors) {
  Connected([&](Company& company) {
    TS().gErrorMode = false;
    Ref<Invoices> master = company.Invoices();
    Ref<Invoice> draft = NewInvoice(company);
    draft->ItemLines()->Add({.Item = "Lumber:2x4 Stud", .Quantity = C(1)});
    Package().FailNext("InvoiceAddRq", 3170, kLocked);
    ASSERT_EQ(master->Commit(), 1);
    const std::string refusals = Entries(*master->Errors());

    Invoices invoices;
    ASSERT_GT(invoices.GetAll({.IncludeLineItems = false}), 0);
    Ref<Invoice> filed = invoices.Item(1);
    ASSERT_TRUE(RecordTestAccess::LinesNotLoaded(*filed));
    EXPECT_GT(filed->ItemLines()->Count(), 0);
    EXPECT_FALSE(RecordTestAccess::LinesNotLoaded(*filed));
    EXPECT_EQ(Entries(*master->Errors()), refusals);
  });
}

}  // namespace
}  // namespace brindlet
