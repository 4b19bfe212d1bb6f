// A record's time stamps survive its saved file: a list record and a transaction queried from
// the package (which answers them with a time of day), saved and loaded back, carry the times
// the package gave, so that a loaded record does not look older than a fresh query of the same
// record. A file whose stamps hold dates only still loads, at midnight of those dates.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <string>

#include "brindlet/core/value_forms.h"
#include "tests/transactions/sales/sales_test_support.h"

namespace brindlet {
namespace {

// Both stamps of every member, with their times of day.
template <class Collection, class Record>
std::string Stamps(Collection& members, Ref<Record> (*item)(Collection&, int32_t)) {
  std::string out;
  for (int32_t i = 1; i <= members.Count(); ++i) {
    Ref<Record> r = item(members, i);
    out += DateTimeToXml(r->TimeCreated()) + " " + DateTimeToXml(r->TimeModified()) + "\n";
  }
  return out;
}

struct KindCase {
  const char* word;
  // Queries the kind's records into a fresh collection, saves them to `path`, and answers their
  // stamps; then loads `path` into another fresh collection and answers those.
  std::function<std::string(const std::string& path)> query;
  std::function<std::string(const std::string& path)> load;
};

Ref<Customer> CustomerAt(Customers& c, int32_t i) { return c.ItemOf<Customer>(Variant(i)); }
Ref<Invoice> InvoiceAt(Invoices& c, int32_t i) { return c.Item(i); }

template <class Collection, class Record>
KindCase KindOf(const char* word, std::function<void(Collection&)> query, Ref<Record> (*item)(Collection&, int32_t)) {
  return {word,
          [=](const std::string& path) {
            Collection read;
            query(read);
            EXPECT_EQ(read.SaveToXml(path), 0);
            return Stamps(read, item);
          },
          [=](const std::string& path) {
            Collection loaded;
            loaded.LoadFromXml(path);
            return Stamps(loaded, item);
          }};
}

std::vector<KindCase> Kinds() {
  return {
      KindOf<Customers, Customer>("Customer", [](Customers& c) { EXPECT_GT(c.GetAll(), 0); }, &CustomerAt),
      KindOf<Invoices, Invoice>(
          "Invoice", [](Invoices& c) { EXPECT_TRUE(c.GetByTxnID("80000201-1032185700")); }, &InvoiceAt),
  };
}

class RecordImageTimesTest : public testing::SalesTest {};

TEST_F(RecordImageTimesTest, ASavedRecordKeepsTheTimesThePackageGave) {
  for (const KindCase& k : Kinds()) {
    SCOPED_TRACE(k.word);
    Connected([&](Company&) {
      testing::TempFile file(std::string("image_times_") + k.word + ".xml", "", false);
      const std::string queried = k.query(file.Path());
      ASSERT_FALSE(queried.empty());
      // The sample company's records were made and changed during the day.
      EXPECT_EQ(queried.find("T00:00:00"), std::string::npos) << queried;
      EXPECT_EQ(k.load(file.Path()), queried);

      // A file whose stamps hold dates only loads them at midnight.
      const std::string datesOnly =
          std::regex_replace(file.Read(), std::regex("(<Time(Created|Modified)>[0-9-]+)T[^<]*<"), "$1<");
      ASSERT_NE(datesOnly, file.Read());
      std::ofstream(file.Path(), std::ios::binary | std::ios::trunc) << datesOnly;
      EXPECT_EQ(k.load(file.Path()),
                std::regex_replace(queried, std::regex("T[0-9:]+"), "T00:00:00"));
    });
  }
}

}  // namespace
}  // namespace brindlet
