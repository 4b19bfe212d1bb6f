// References in saved files, across kinds, against the stand-in package: a record image keeps a
// reference as the package answers it (identifier and full name), so a record loaded from the file
// names what it named when it was saved, whether the reference was resolved by a setter of a new
// record or read from the package.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/transactions/sales/sales_test_support.h"

namespace brindlet {
namespace {

using testing::C;
using testing::Entries;
using testing::TempFile;

class RecordImageRefsTest : public testing::SalesTest {};

struct RefCase {
  const char* what;
  // Fills a collection whose first member holds the reference, and saves it to `path`.
  std::function<void(Company&, const std::string& path)> save;
  // Loads the file into a collection of the kind and reads the reference's full name back; null
  // for a kind whose saved files are never loaded back.
  std::function<std::string(const std::string& path)> readBack;
  const char* element;   // the reference as the saved file holds it
  const char* fullName;  // as its getter reads it after the load
};

// Commits the master and saves it, once every member went through.
template <class M>
void CommitAndSave(M& master, const std::string& path) {
  ASSERT_EQ(master.Commit(), 0) << Entries(*master.Errors());
  ASSERT_EQ(master.SaveToXml(path), 0);
}

std::vector<RefCase> Cases() {
  return {
      {"a new time record's entity, resolved by its setter",
       [](Company& c, const std::string& path) {
         ASSERT_TRUE(c.TimeTrackings()->Add({.DurationHours = 1, .Entity = "Luis Ortega"}));
         ASSERT_EQ(c.TimeTrackings()->SaveToXml(path), 0);
       },
       [](const std::string& path) {
         TimeTrackings loaded;
         loaded.LoadFromXml(path);
         return loaded.Item(1)->Entity();
       },
       "<EntityRef><ListID>80000142-1033415060</ListID><FullName>Luis Ortega</FullName></EntityRef>", "Luis Ortega"},
      {"a time record's wage item, as the package answered it",
       [](Company&, const std::string& path) {
         TimeTrackings times;
         ASSERT_EQ(times.GetAll(), 2);
         times.XMLSaveStart(2);
         ASSERT_EQ(times.SaveToXml(path), 0);
       },
       [](const std::string& path) {
         TimeTrackings loaded;
         loaded.LoadFromXml(path);
         return loaded.Item(1)->PayrollItemWage();
       },
       "<PayrollItemWageRef><ListID>800000DD-1033418720</ListID><FullName>Office Salary</FullName>"
       "</PayrollItemWageRef>",
       "Office Salary"},
      {"a journal line's entity, resolved by its setter",
       [](Company& c, const std::string& path) {
         Ref<JournalEntry> entry = c.JournalEntries()->Add({.RefNumber = "JE-30"});
         ASSERT_TRUE(entry->Lines()->Add({.Account = "Checking", .Amount = C(10), .Entity = "Marcy Tran"}));
         ASSERT_EQ(c.JournalEntries()->SaveToXml(path), 0);
       },
       nullptr,
       "<EntityRef><ListID>80000143-1033415120</ListID><FullName>Marcy Tran</FullName></EntityRef>", "Marcy Tran"},
      {"a vendor's terms, as the package answered them",
       [](Company& c, const std::string& path) {
         ASSERT_TRUE(c.Vendors()->Add({.Name = "Brindle Tools", .Terms = "Net 30"}));
         CommitAndSave(*c.Vendors(), path);
       },
       [](const std::string& path) {
         Vendors loaded;
         loaded.LoadFromXml(path);
         return loaded.Item(Variant(1))->Terms();
       },
       "<TermsRef><ListID>", "Net 30"},
      {"a customer's type, as the package answered it",
       [](Company& c, const std::string& path) {
         ASSERT_TRUE(c.Customers()->Add({.Name = "Brindle Homes", .CustomerType = "Referral"}));
         CommitAndSave(*c.Customers(), path);
       },
       [](const std::string& path) {
         Customers loaded;
         loaded.LoadFromXml(path);
         return loaded.Item(Variant(1))->CustomerType();
       },
       "<CustomerTypeRef><ListID>", "Referral"},
      {"a job's parent, as the package answered it",
       [](Company&, const std::string& path) {
         Customers customers;
         ASSERT_GT(customers.GetAll(), 0);
         ASSERT_EQ(customers.SaveToXml(path), 0);
       },
       [](const std::string& path) {
         Customers loaded;
         loaded.LoadFromXml(path);
         return loaded.Item(Variant("Carver, Jonah:Kitchen Remodel"))->Parent();
       },
       "<ParentRef><ListID>80000105-1033413360</ListID><FullName>Carver, Jonah</FullName></ParentRef>",
       "Carver, Jonah"},
      {"an invoice line's item, as the package answered it",
       [](Company&, const std::string& path) {
         Invoices invoices;
         ASSERT_EQ(invoices.GetByRefNumber("1002", "1002"), 1);
         ASSERT_EQ(invoices.SaveToXml(path), 0);
       },
       [](const std::string& path) {
         Invoices loaded;
         loaded.LoadFromXml(path);
         return loaded.Item(1)->ItemLines()->Item(Variant(1))->GroupLines()->Item(Variant(1))->Item();
       },
       "<ItemRef><ListID>80000072-1033416360</ListID><FullName>Lumber:2x4 Stud</FullName></ItemRef>",
       "Lumber:2x4 Stud"},
  };
}

TEST_F(RecordImageRefsTest, ASavedReferenceLoadsBackWhole) {
  for (const RefCase& c : Cases()) {
    Connected([&](Company& company) {
      SCOPED_TRACE(c.what);
      TempFile file("image_refs.xml", "", false);
      c.save(company, file.Path());
      const std::string saved = file.Read();
      EXPECT_NE(saved.find(c.element), std::string::npos) << saved;
      if (c.readBack) {
        EXPECT_EQ(c.readBack(file.Path()), c.fullName);
      }
    });
  }
}

}  // namespace
}  // namespace brindlet
