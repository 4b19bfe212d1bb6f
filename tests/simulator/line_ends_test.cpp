// Line ends in texts the stand-in package stores: a CR LF committed through the library comes
// back as CR LF from the package's answers, as the library sends it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/transactions/sales/sales_test_support.h"

namespace brindlet {
namespace {

class LineEndsTest : public testing::SalesTest {};

const std::string kTwoLines = "first line\r\nsecond line\r\n";

TEST_F(LineEndsTest, ACarriageReturnComesBackFromThePackage) {
  struct Case {
    const char* what;
    // Commits a record holding the text; returns it as a fresh query reads it back.
    std::function<std::string(Company&)> commitAndReadBack;
  } cases[] = {
      {"customer notes",
       [](Company& company) {
         company.Customers()->Add({.Name = "Line Ends Ltd"})->Notes(kTwoLines);
         EXPECT_EQ(company.Customers()->Commit(), 0);
         Customers fresh;
         Ref<qcListObject> back = fresh.GetByFullName("Line Ends Ltd");
         return back ? std::dynamic_pointer_cast<Customer>(back)->Notes() : std::string("(not found)");
       }},
      {"invoice memo",
       [](Company& company) {
         Ref<Invoice> inv = company.Invoices()->Add({.Customer = "Carver, Jonah", .Memo = kTwoLines});
         inv->ItemLines()->Add({.Item = "Lumber:2x4 Stud", .Quantity = testing::C(2)});
         EXPECT_EQ(company.Invoices()->Commit(), 0);
         Invoices fresh;
         Ref<Invoice> back = fresh.GetByTxnID(inv->TxnID());
         return back ? back->Memo() : std::string("(not found)");
       }},
  };
  for (const Case& c : cases) {
    Connected([&](Company& company) {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(c.commitAndReadBack(company), kTwoLines);
    });
  }
}

}  // namespace
}  // namespace brindlet
