/*
 * Tests CompanyStore against a fixture file: loading lists its kinds, walks each kind's records in
 * file order, counts them, and finds a record by ListID, by full name (letter case ignored, Name
 * for lists without FullName) or by TxnID. The second test edits the store through Append, Reindex
 * and Remove and checks that every lookup and the walk order follow. The third checks that bad
 * text or a missing file raises std::runtime_error.
 */
#include "simulator/company_store.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace brindlet::simulator {
namespace {

const std::string kSmallCompany = std::string(BRINDLET_FIXTURES_DIR) + "/simulator/small_company.xml";

// Starts at First and follows next_sibling, so it yields only one kind's records when no other
// kind stands between them; for a kind with no records First returns a null node and the vector
// stays empty.
std::vector<std::string> ListIDs(const CompanyStore& store, const std::string& kind) {
  std::vector<std::string> out;
  for (pugi::xml_node n = store.First(kind); n; n = n.next_sibling()) out.push_back(n.child_value("ListID"));
  return out;
}

TEST(CompanyStoreTest, KeepsEachKindInFileOrderAndFindsRecordsByTheirIdentifiers) {
  auto store = CompanyStore::Load(kSmallCompany);
  EXPECT_EQ(store->Path(), kSmallCompany);
  EXPECT_EQ(store->Kinds(), (std::vector<std::string>{"Company", "Customer", "Vendor", "Invoice"}));
  // Customers stay in file order although a vendor stands between them in the file.
  EXPECT_EQ(ListIDs(*store, "Customer"), (std::vector<std::string>{"10000-1", "10000-2"}));
  EXPECT_EQ(store->Count("Customer"), 2u);
  EXPECT_EQ(store->Count("Account"), 0u);
  EXPECT_FALSE(store->First("Account"));

  EXPECT_STREQ(store->FindByListID("Customer", "10000-2").child_value("Name"), "Kitchen");
  EXPECT_FALSE(store->FindByListID("Vendor", "10000-2"));  // identifiers are per kind
  // Full names are matched without regard to letter case; lists without FullName by Name.
  EXPECT_STREQ(store->FindByFullName("Customer", "ABERCROMBIE:kitchen").child_value("ListID"), "10000-2");
  EXPECT_STREQ(store->FindByFullName("Vendor", "bolt supply").child_value("ListID"), "20000-1");
  EXPECT_FALSE(store->FindByFullName("Customer", "Kitchen"));
  EXPECT_STREQ(store->FindByTxnID("Invoice", "300-1").child_value("RefNumber"), "1001");
}

TEST(CompanyStoreTest, AppendedRenamedAndRemovedRecordsAreFoundAccordingly) {
  auto store = CompanyStore::Load(kSmallCompany);
  pugi::xml_node added = store->Append("Customer");
  EXPECT_STREQ(added.name(), "CustomerRet");
  added.append_child("ListID").text() = "10000-3";
  added.append_child("FullName").text() = "Zephyr";
  // Called after ListID and FullName are set, so the full-name lookup below finds "zephyr"; the
  // rename is followed by another Reindex, after which "Zephyr" no longer matches and "Zenith"
  // does.
  store->Reindex("Customer", added);
  EXPECT_EQ(ListIDs(*store, "Customer"), (std::vector<std::string>{"10000-1", "10000-2", "10000-3"}));
  EXPECT_EQ(store->FindByFullName("Customer", "zephyr"), added);

  added.child("FullName").text() = "Zenith";
  store->Reindex("Customer", added);
  EXPECT_FALSE(store->FindByFullName("Customer", "Zephyr"));
  EXPECT_EQ(store->FindByFullName("Customer", "Zenith"), added);

  // After the remove, the record is gone from the ListID lookup, the full-name lookup, the walk
  // and the count.
  store->Remove("Customer", store->FindByListID("Customer", "10000-1"));
  EXPECT_FALSE(store->FindByListID("Customer", "10000-1"));
  EXPECT_FALSE(store->FindByFullName("Customer", "Abercrombie"));
  EXPECT_EQ(ListIDs(*store, "Customer"), (std::vector<std::string>{"10000-2", "10000-3"}));
  EXPECT_EQ(store->Count("Customer"), 2u);
}

TEST(CompanyStoreTest, RefusesFilesThatAreNotCompanies) {
  // Each throws: empty text, an unclosed document, and a CompanyFile whose only child is a bare
  // Customer element.
  const std::string texts[] = {"", "<CompanyFile><CompanyRet>", "<CompanyFile><Customer/></CompanyFile>"};
  for (const std::string& text : texts) EXPECT_THROW(CompanyStore::FromText(text), std::runtime_error) << text;
  EXPECT_THROW(CompanyStore::Load("/nonexistent/company.xml"), std::runtime_error);
}

}  // namespace
}  // namespace brindlet::simulator
