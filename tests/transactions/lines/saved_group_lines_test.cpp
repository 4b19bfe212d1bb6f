// Group lines in saved files, for every kind with item lines, against the stand-in package: a
// group the package answered is saved in the package's own form and loads back whole, and a
// file written before groups kept their amount loads with the amount the totalling walk gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "brindlet/core/value_forms.h"
#include "brindlet/platform/xml/xml_document.h"
#include "brindlet/platform/xml/xml_node.h"
#include "tests/transactions/sales/sales_test_support.h"

namespace brindlet {
namespace {

using testing::C;
using testing::Image;
using testing::TempFile;

class SavedGroupLinesTest : public testing::SalesTest {};

const char* kAllied = "Allied Lumber Supply";
const char* kCarver = "Carver, Jonah";
const char* kKit = "Deck Framing Kit";

Ref<txnItemLines> ItemLinesOf(TxnRecord& record) {
  Variant lines = Invoke(record, "ItemLines", InvokeKind::Get);
  return std::dynamic_pointer_cast<txnItemLines>(lines.ToObjectAs<AutomationObject>());
}

struct GroupKind {
  const char* word;
  // Adds a record to the company's master of the kind, to be given its lines.
  std::function<Ref<TxnRecord>(Company&)> add;
  std::function<Ref<TxnCollection>(Company&)> master;
  std::function<Ref<TxnCollection>()> fresh;
  const char* groupElement;
  // The package's answer for a group, as the image is to keep it: its children before the members.
  std::vector<std::string> groupChildren;
};

template <class T>
std::function<Ref<TxnCollection>()> Fresh() {
  return [] { return Ref<TxnCollection>(std::make_shared<T>()); };
}

// The package answers the groups of the purchase kinds without a printing choice.
const std::vector<std::string> kPurchaseGroup = {"TxnLineID", "ItemGroupRef", "Desc", "Quantity", "TotalAmount"};
const std::vector<std::string> kPrintingGroup = {"TxnLineID",           "ItemGroupRef", "Desc", "Quantity",
                                                 "IsPrintItemsInGroup", "TotalAmount"};

std::vector<GroupKind> Kinds() {
  return {
      {"Invoice", [](Company& c) -> Ref<TxnRecord> { return c.Invoices()->Add({.Customer = kCarver}); },
       [](Company& c) -> Ref<TxnCollection> { return c.Invoices(); }, Fresh<Invoices>(), "InvoiceLineGroupRet",
       kPrintingGroup},
      {"SalesReceipt", [](Company& c) -> Ref<TxnRecord> { return c.SalesReceipts()->Add({.Customer = kCarver}); },
       [](Company& c) -> Ref<TxnCollection> { return c.SalesReceipts(); }, Fresh<SalesReceipts>(),
       "SalesReceiptLineGroupRet", kPrintingGroup},
      {"CreditMemo", [](Company& c) -> Ref<TxnRecord> { return c.CreditMemos()->Add({.Customer = kCarver}); },
       [](Company& c) -> Ref<TxnCollection> { return c.CreditMemos(); }, Fresh<CreditMemos>(),
       "CreditMemoLineGroupRet", kPrintingGroup},
      {"Estimate", [](Company& c) -> Ref<TxnRecord> { return c.Estimates()->Add({.Customer = kCarver}); },
       [](Company& c) -> Ref<TxnCollection> { return c.Estimates(); }, Fresh<Estimates>(), "EstimateLineGroupRet",
       kPrintingGroup},
      {"PurchaseOrder", [](Company& c) -> Ref<TxnRecord> { return c.PurchaseOrders()->Add({.Vendor = kAllied}); },
       [](Company& c) -> Ref<TxnCollection> { return c.PurchaseOrders(); }, Fresh<PurchaseOrders>(),
       "PurchaseOrderLineGroupRet", kPrintingGroup},
      {"Bill", [](Company& c) -> Ref<TxnRecord> { return c.Bills()->Add({.Vendor = kAllied}); },
       [](Company& c) -> Ref<TxnCollection> { return c.Bills(); }, Fresh<Bills>(), "ItemGroupLineRet",
       kPurchaseGroup},
      {"VendorCredit", [](Company& c) -> Ref<TxnRecord> { return c.VendorCredits()->Add({.Vendor = kAllied}); },
       [](Company& c) -> Ref<TxnCollection> { return c.VendorCredits(); }, Fresh<VendorCredits>(),
       "ItemGroupLineRet", kPurchaseGroup},
      {"Check",
       [](Company& c) -> Ref<TxnRecord> { return c.Checks()->Add({.Account = "Checking", .PayeeEntity = kAllied}); },
       [](Company& c) -> Ref<TxnCollection> { return c.Checks(); }, Fresh<Checks>(), "ItemGroupLineRet",
       kPurchaseGroup},
      {"CreditCardCharge",
       [](Company& c) -> Ref<TxnRecord> {
         return c.CreditCardCharges()->Add({.Account = "Company Visa", .PayeeEntity = kAllied});
       },
       [](Company& c) -> Ref<TxnCollection> { return c.CreditCardCharges(); }, Fresh<CreditCardCharges>(),
       "ItemGroupLineRet", kPurchaseGroup},
      {"CreditCardCredit",
       [](Company& c) -> Ref<TxnRecord> {
         return c.CreditCardCredits()->Add({.Account = "Company Visa", .PayeeEntity = kAllied});
       },
       [](Company& c) -> Ref<TxnCollection> { return c.CreditCardCredits(); }, Fresh<CreditCardCredits>(),
       "ItemGroupLineRet", kPurchaseGroup},
  };
}

// The first element of that name below `node`, depth first.
XmlNode Find(const XmlNode& node, std::string_view name) {
  for (const XmlNode& child : node.ChildNodes()) {
    if (child.NodeType() != XmlNodeType::Element) continue;
    if (child.BaseName() == name) return child;
    if (XmlNode found = Find(child, name)) return found;
  }
  return {};
}

// The names of a group element's own children, before its members.
std::vector<std::string> GroupChildren(const XmlNode& group) {
  std::vector<std::string> names;
  for (const XmlNode& child : group.ChildNodes()) {
    if (child.NodeType() != XmlNodeType::Element) continue;
    std::string name(child.BaseName());
    if (name.ends_with("LineRet")) break;
    names.push_back(std::move(name));
  }
  return names;
}

// The file as it was written before a group's image kept its identifier, printing choice and
// amount: those three elements taken out of every group element.
std::string AsWrittenBefore(std::string saved, const std::string& groupElement) {
  const std::regex kept("<(TxnLineID|IsPrintItemsInGroup|TotalAmount)>[^<]*</\\1>");
  std::string out;
  size_t at = 0;
  for (size_t open; (open = saved.find("<" + groupElement + ">", at)) != std::string::npos;) {
    const size_t members = saved.find("LineRet>", open + groupElement.size() + 2);
    out += saved.substr(at, open - at);
    out += std::regex_replace(saved.substr(open, members - open), kept, "");
    at = members;
  }
  return out + saved.substr(at);
}

TEST_F(SavedGroupLinesTest, AnAnsweredGroupIsSavedInThePackagesFormAndLoadsBackWhole) {
  for (const GroupKind& kind : Kinds()) {
    Connected([&](Company& company) {
      SCOPED_TRACE(kind.word);
      Ref<TxnRecord> record = kind.add(company);
      ASSERT_TRUE(record);
      ASSERT_TRUE(ItemLinesOf(*record)->Add({.Item = kKit, .Quantity = C(2)}));
      Ref<TxnCollection> master = kind.master(company);
      ASSERT_EQ(master->Commit(), 0);
      ASSERT_EQ(record->ObjectState(), qoObjectStateClean);
      Ref<txnItemLine> answered = ItemLinesOf(*record)->Item(Variant(1));
      ASSERT_TRUE(answered->IsGroup());
      ASSERT_GT(answered->Amount(), Currency());
      const bool printsItems = kind.groupChildren.size() > kPurchaseGroup.size();
      EXPECT_EQ(answered->PrintItemsInGroup(), printsItems);

      TempFile file(std::string(kind.word) + "_group.xml", "", false);
      master->SaveToXml(file.Path());
      const std::string saved = file.Read();
      XmlDocument doc;
      doc.LoadXml(saved);
      XmlNode group = Find(doc.DocumentElement(), kind.groupElement);
      ASSERT_TRUE(group) << saved;
      EXPECT_EQ(GroupChildren(group), kind.groupChildren);
      EXPECT_NE(saved.find("<TotalAmount>" + AmountToXml(answered->Amount()) + "</TotalAmount>"), std::string::npos)
          << saved;
      EXPECT_NE(saved.find("<ItemGroupRef><ListID>800000A2-1033416780</ListID><FullName>Deck Framing Kit</FullName>"
                           "</ItemGroupRef>"),
                std::string::npos)
          << saved;

      Ref<TxnCollection> loaded = kind.fresh();
      loaded->LoadFromXml(file.Path());
      ASSERT_EQ(loaded->Count(), 1);
      Ref<TxnRecord> back = loaded->ItemRecord(Variant(1));
      Ref<txnItemLine> line = ItemLinesOf(*back)->Item(Variant(1));
      EXPECT_TRUE(line->IsGroup());
      EXPECT_EQ(line->Amount(), answered->Amount());
      EXPECT_EQ(line->PrintItemsInGroup(), printsItems);
      EXPECT_EQ(line->GroupLines()->Count(), answered->GroupLines()->Count());
      // Saved again, it writes what it was loaded from.
      EXPECT_EQ(Image(*back), Image(*record));
    });
  }
}

TEST_F(SavedGroupLinesTest, AGroupSavedWithoutItsAmountHasItOnItsFirstRead) {
  for (const GroupKind& kind : Kinds()) {
    Connected([&](Company& company) {
      SCOPED_TRACE(kind.word);
      Ref<TxnRecord> record = kind.add(company);
      ASSERT_TRUE(record);
      ASSERT_TRUE(ItemLinesOf(*record)->Add({.Item = "Lumber:2x4 Stud", .Quantity = C(4)}));
      ASSERT_TRUE(ItemLinesOf(*record)->Add({.Item = kKit, .Quantity = C(2)}));
      const Currency groupAmount = ItemLinesOf(*record)->Item(Variant(2))->Amount();
      ASSERT_GT(groupAmount, Currency());

      TempFile file(std::string(kind.word) + "_before.xml", "", false);
      kind.master(company)->SaveToXml(file.Path());
      const std::string before = AsWrittenBefore(file.Read(), kind.groupElement);
      XmlDocument doc;
      doc.LoadXml(before);
      XmlNode group = Find(doc.DocumentElement(), kind.groupElement);
      ASSERT_TRUE(group) << before;
      ASSERT_EQ(GroupChildren(group), (std::vector<std::string>{"ItemGroupRef", "Desc", "Quantity"}));
      TempFile old(std::string(kind.word) + "_old.xml", before);

      Ref<TxnCollection> loaded = kind.fresh();
      loaded->LoadFromXml(old.Path());
      ASSERT_EQ(loaded->Count(), 1);
      Ref<txnItemLines> lines = ItemLinesOf(*loaded->ItemRecord(Variant(1)));
      ASSERT_EQ(lines->Count(), 2);
      EXPECT_EQ(lines->Item(Variant(2))->Amount(), groupAmount);
      EXPECT_EQ(lines->Item(Variant(1))->Amount(), ItemLinesOf(*record)->Item(Variant(1))->Amount());
      EXPECT_EQ(lines->ObjectState(), qoObjectStateNew);
    });
  }
}

// A file written before groups kept their amount, loaded and saved again at once, keeps what its
// groups add up to, whether the package is there or not: a save totals what it writes as a read
// does. With the package the group is written with its amount; without it, as the file gave it
// (no amount, no identifier), never as 0.00. Either file reads back with the group's amount.
TEST_F(SavedGroupLinesTest, AnOldFileSavedAgainAtOnceKeepsWhatItsGroupsAddUpTo) {
  for (const GroupKind& kind : Kinds()) {
    SCOPED_TRACE(kind.word);
    std::string before;
    Currency groupAmount;
    Connected([&](Company& company) {
      Ref<TxnRecord> record = kind.add(company);
      ASSERT_TRUE(record);
      ASSERT_TRUE(ItemLinesOf(*record)->Add({.Item = kKit, .Quantity = C(2)}));
      groupAmount = ItemLinesOf(*record)->Item(Variant(1))->Amount();
      TempFile current(std::string(kind.word) + "_again_current.xml", "", false);
      kind.master(company)->SaveToXml(current.Path());
      before = AsWrittenBefore(current.Read(), kind.groupElement);
    });
    TempFile old(std::string(kind.word) + "_again_old.xml", before);
    const auto saveAgain = [&](const std::string& path) {
      Ref<TxnCollection> loaded = kind.fresh();
      loaded->LoadFromXml(old.Path());
      loaded->SaveToXml(path);
    };
    auto groupOf = [&](const std::string& saved) {
      XmlDocument doc;
      doc.LoadXml(saved);
      return GroupChildren(Find(doc.DocumentElement(), kind.groupElement));
    };
    auto holds = [](const std::vector<std::string>& children, const char* name) {
      return std::find(children.begin(), children.end(), name) != children.end();
    };

    TempFile offline(std::string(kind.word) + "_again_offline.xml", "", false);
    testing::OnFreshThread([&] { saveAgain(offline.Path()); });
    const std::vector<std::string> offlineGroup = groupOf(offline.Read());
    EXPECT_FALSE(holds(offlineGroup, "TotalAmount")) << offline.Read();
    EXPECT_FALSE(holds(offlineGroup, "TxnLineID")) << offline.Read();

    TempFile connected(std::string(kind.word) + "_again_connected.xml", "", false);
    Connected([&](Company&) { saveAgain(connected.Path()); });
    EXPECT_FALSE(holds(groupOf(connected.Read()), "TxnLineID")) << connected.Read();
    EXPECT_NE(connected.Read().find("<TotalAmount>" + AmountToXml(groupAmount) + "</TotalAmount>"), std::string::npos)
        << connected.Read();

    for (const TempFile* saved : {&offline, &connected}) {
      Connected([&](Company&) {
        Ref<TxnCollection> loaded = kind.fresh();
        loaded->LoadFromXml(saved->Path());
        ASSERT_EQ(loaded->Count(), 1);
        EXPECT_EQ(ItemLinesOf(*loaded->ItemRecord(Variant(1)))->Item(Variant(1))->Amount(), groupAmount)
            << saved->Path();
      });
    }
  }
}

// A file that keeps its groups' amounts needs no walk, so its lines read without the package and
// without a query; a file written before waits for a session to walk its lines, and reads as it
// always did meanwhile.
TEST_F(SavedGroupLinesTest, ALoadedFileReadsWithoutThePackageAndAnOldGroupWaitsForIt) {
  const GroupKind kind = Kinds().front();
  TempFile saved("offline_group.xml", "", false);
  std::string before;
  Currency groupAmount;
  Connected([&](Company& company) {
    Ref<TxnRecord> record = kind.add(company);
    ASSERT_TRUE(ItemLinesOf(*record)->Add({.Item = kKit, .Quantity = C(2)}));
    groupAmount = ItemLinesOf(*record)->Item(Variant(1))->Amount();
    kind.master(company)->SaveToXml(saved.Path());
    before = AsWrittenBefore(saved.Read(), kind.groupElement);

    Ref<TxnCollection> loaded = kind.fresh();
    loaded->LoadFromXml(saved.Path());
    const size_t sent = Package().Requests().size();
    EXPECT_EQ(ItemLinesOf(*loaded->ItemRecord(Variant(1)))->Item(Variant(1))->Amount(), groupAmount);
    EXPECT_EQ(Package().Requests().size(), sent) << "a file that keeps the amount needs no walk";
  });
  TempFile old("offline_group_old.xml", before);
  testing::OnFreshThread([&] {
    Ref<TxnCollection> current = kind.fresh();
    current->LoadFromXml(saved.Path());
    EXPECT_EQ(ItemLinesOf(*current->ItemRecord(Variant(1)))->Item(Variant(1))->Amount(), groupAmount);

    Ref<TxnCollection> written = kind.fresh();
    written->LoadFromXml(old.Path());
    Ref<TxnRecord> record = written->ItemRecord(Variant(1));
    EXPECT_EQ(ItemLinesOf(*record)->Item(Variant(1))->Amount(), Currency());
    EXPECT_EQ(ItemLinesOf(*record)->Count(), 1);
  });
}

}  // namespace
}  // namespace brindlet
