// Loading members from answers and saved files that fail, and saving over a good file when the
// disk fills: the members and the earlier file stay as they were.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "brindlet/core/debug_log.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/lists/methods/ship_methods.h"
#include "brindlet/lists/terms/terms.h"
#include "brindlet/lists/entities/customers.h"
#include "brindlet/platform/automation/type_info.h"
#include "tests/lists/accounts/accounts_test_support.h"
#include "tests/lists/entities/list_test_support.h"

namespace brindlet {
namespace {

using testing::CustomerRet;
using testing::PlainCustomer;
using testing::RaisedBy;
using testing::ReadBytes;
using testing::Rs;
using testing::TempDir;

constexpr const char* kOpen = "<Brindlet><QBXMLMsgsRq onError = \"continueOnError\">";
constexpr const char* kClose = "</QBXMLMsgsRq></Brindlet>";

std::string SavedFile(const std::string& blocks) { return kOpen + blocks + kClose; }

std::vector<std::string> KeysOf(const ListCollection& list) {
  std::vector<std::string> out;
  for (int32_t i = 1; i <= list.Count(); ++i) out.push_back(list.Item(Variant(i))->CollectionKey());
  return out;
}

class ListLoadingTest : public testing::ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    customers_ = std::dynamic_pointer_cast<Customers>(TS().gCompany->Collection("Customers"));
    ASSERT_TRUE(customers_);
  }
  Ref<ListCollection> List(const char* name) {
    return std::dynamic_pointer_cast<ListCollection>(TS().gCompany->Collection(name));
  }

  Ref<Customers> customers_;
  TempDir dir_;
};

TEST_F(ListLoadingTest, AQueryAnswerThatFailsHalfWayKeepsTheMembers) {
  std::string before, after;
  for (int i = 1; i <= 9; ++i) {
    before += PlainCustomer("Old" + std::to_string(i), "O-" + std::to_string(i));
    after += i == 5 ? CustomerRet("<ListID>N-5</ListID><Name>New5</Name><Bogus/>")
                    : PlainCustomer("New" + std::to_string(i), "N-" + std::to_string(i));
  }
  Answers({Rs("CustomerQueryRs", "", 0, "OK", before)});
  ASSERT_EQ(customers_->GetAll(), 9);
  const std::vector<std::string> keys = KeysOf(*customers_);
  Answers({Rs("CustomerQueryRs", "", 0, "OK", after)});
  EXPECT_EQ(RaisedBy([&] { customers_->GetAll(); }).Number(), kErrObject);
  EXPECT_EQ(KeysOf(*customers_), keys);

  // An answer too deep to read is recorded as unreadable, and the members stay too.
  std::string deep;
  for (int i = 0; i < 150000; ++i) deep += "<Name>";
  Answers({Rs("CustomerQueryRs", "", 0, "OK", CustomerRet(deep))});
  TS().gErrorMode = false;
  EXPECT_EQ(customers_->GetAll(), 9);
  ASSERT_EQ(customers_->Errors()->Count(), 1);
  EXPECT_EQ(customers_->Errors()->Item(Variant(int32_t{1}))->Number(), kErrUnreadableResponse);
}

// An answer with two faults reports the one it meets first, whichever kind each is: a name
// that two records share, or an element no customer has.
TEST_F(ListLoadingTest, AnAnswerWithTwoFaultsReportsTheFirst) {
  const std::string twice = PlainCustomer("Twice", "T-1") + PlainCustomer("TWICE", "T-2");
  const std::string bogus = CustomerRet("<ListID>B-1</ListID><Name>Bogus</Name><Bogus/>");
  const struct {
    std::string records;
    int32_t number;
  } cases[] = {
      {twice + bogus, rtDuplicateKey},
      {bogus + twice, kErrObject},
      {PlainCustomer("Once", "O-1") + twice, rtDuplicateKey},
  };
  for (const auto& c : cases) {
    Answers({Rs("CustomerQueryRs", "", 0, "OK", PlainCustomer("Kept", "K-1"))});
    ASSERT_EQ(customers_->GetAll(), 1);
    Answers({Rs("CustomerQueryRs", "", 0, "OK", c.records)});
    const AutomationError e = RaisedBy([&] { customers_->GetAll(); });
    EXPECT_EQ(e.Number(), c.number) << e.Description();
    EXPECT_EQ(KeysOf(*customers_), std::vector<std::string>{"Kept"});
  }
}

TEST_F(ListLoadingTest, LoadFromXmlRefusesWhatItCannotTakeInWhole) {
  std::string good;
  {
    // A real saved file of two customers, to damage.
    Answers({Rs("CustomerQueryRs", "", 0, "OK", PlainCustomer("Acme", "A-1") + PlainCustomer("Brook", "B-1"))});
    customers_->GetAll();
    const std::string path = dir_.File("good.xml");
    customers_->SaveToXml(path);
    good = ReadBytes(path);
  }
  std::string deep;
  for (int i = 0; i < 150000; ++i) deep += "<Name>";
  struct Case {
    const char* what;
    const char* list;
    std::string text;  // the file's content; none for a missing file
    bool exists;
    int32_t error;  // 0: nothing raised and nothing loaded
  };
  const std::vector<Case> cases = {
      {"a file cut in half", "Customers", good.substr(0, good.size() / 2), true, kErrSavedFileUnreadable},
      {"an empty file", "Customers", "", true, kErrSavedFileUnreadable},
      {"a file nested too deep", "Customers", SavedFile("<CustomerQueryRs>" + CustomerRet(deep)), true,
       kErrSavedFileUnreadable},
      {"a file holding &#0;", "Customers",
       SavedFile("<CustomerQueryRs requestID = \"1\">" + PlainCustomer("A&#0;cme", "A-1") + "</CustomerQueryRs>"), true,
       kErrSavedFileUnreadable},
      {"another root", "Customers", "<QBXML><QBXMLMsgsRs/></QBXML>", true, kErrSavedFileUnreadable},
      {"a saved accounts file", "Customers",
       SavedFile("<AccountQueryRs requestID = \"1\"><AccountRet><Name>Cash</Name><AccountType>Bank</AccountType>"
                 "</AccountRet></AccountQueryRs>"),
       true, kErrSavedFileOtherList},
      // A list of several kinds, which makes its records by element name.
      {"a saved accounts file into terms", "Terms",
       SavedFile("<AccountQueryRs requestID = \"1\"><AccountRet><Name>Cash</Name></AccountRet></AccountQueryRs>"), true,
       kErrSavedFileOtherList},
      {"payment methods into ship methods", "ShipMethods",
       SavedFile("<PaymentMethodQueryRs requestID = \"1\"><PaymentMethodRet><Name>Cash</Name><IsActive>true</IsActive>"
                 "</PaymentMethodRet></PaymentMethodQueryRs>"),
       true, kErrSavedFileOtherList},
      {"a missing file", "Customers", "", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ref<ListCollection> list = List(c.list);
    ASSERT_TRUE(list);
    list->Clear();
    // An unsaved new member, which a refused load must not lose.
    if (auto ships = std::dynamic_pointer_cast<ShipMethods>(list))
      ships->Add({.Name = "Unsaved"});
    else if (auto terms = std::dynamic_pointer_cast<Terms>(list))
      terms->AddStandard({.Name = "Unsaved"});
    else
      customers_->Add({.Name = "Unsaved"});
    testing::ScratchFile file(std::string("load_") + std::to_string(&c - cases.data()) + ".xml", c.text, c.exists);
    AutomationError e = RaisedBy([&] { list->LoadFromXml(file.Path()); });
    EXPECT_EQ(e.Number(), c.error) << e.Description();
    if (c.error != 0) {
      EXPECT_EQ(e.Source(), list->Policy().word);
    }
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Item(Variant(int32_t{1}))->Name(), "Unsaved");
    EXPECT_EQ(list->Item(Variant(int32_t{1}))->ObjectState(), qoObjectStateNew);
  }
}

// A list of several kinds knows the record element of each of its kinds: a record of one of them
// that cannot be read says why, and only a record of no kind of the collection's is another
// list's, whichever field it would have failed on.
TEST_F(ListLoadingTest, ASavedRecordIsJudgedByItsElementBeforeItIsRead) {
  const std::string unreadable = std::string(kMsgSavedFileUnreadable) + ": Unknown Field: Foo";
  struct Case {
    const char* what;
    const char* list;  // a company collection
    std::string text;
    int32_t error;
    std::string description;
  };
  const std::vector<Case> cases = {
      {"an inventory item with an unknown element", "Items",
       SavedFile("<ItemInventoryQueryRs requestID = \"1\"><ItemInventoryRet><Name>Stud</Name><Foo/>"
                 "</ItemInventoryRet></ItemInventoryQueryRs>"),
       kErrSavedFileUnreadable, unreadable},
      {"a service item with an unknown element", "Items",
       SavedFile("<ItemServiceQueryRs requestID = \"1\"><ItemServiceRet><Name>Labor</Name><Foo/>"
                 "</ItemServiceRet></ItemServiceQueryRs>"),
       kErrSavedFileUnreadable, unreadable},
      {"a date-driven term with an unknown element", "Terms",
       SavedFile("<DateDrivenTermsQueryRs requestID = \"1\"><DateDrivenTermsRet><Name>15th</Name><Foo/>"
                 "</DateDrivenTermsRet></DateDrivenTermsQueryRs>"),
       kErrSavedFileUnreadable, unreadable},
      {"a vendor with an unknown element into entities", "Entities",
       SavedFile("<VendorQueryRs requestID = \"1\"><VendorRet><Name>Vend</Name><Foo/></VendorRet></VendorQueryRs>"),
       kErrSavedFileUnreadable, unreadable},
      {"items into entities", "Entities",
       SavedFile("<ItemServiceQueryRs requestID = \"1\"><ItemServiceRet><Name>Labor</Name></ItemServiceRet>"
                 "</ItemServiceQueryRs>"),
       kErrSavedFileOtherList, std::string(kMsgSavedFileOtherList) + "ItemServiceRet"},
      {"invoices into bills", "Bills",
       SavedFile("<InvoiceQueryRs requestID = \"1\"><InvoiceRet><CustomerRef><FullName>Acme</FullName>"
                 "</CustomerRef></InvoiceRet></InvoiceQueryRs>"),
       kErrSavedFileOtherList, std::string(kMsgSavedFileOtherList) + "InvoiceRet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::ScratchFile file(std::string("judged_") + std::to_string(&c - cases.data()) + ".xml", c.text);
    Ref<AutomationObject> list = TS().gCompany->Collection(c.list);
    ASSERT_TRUE(list);
    AutomationError e = RaisedBy([&] { Invoke(*list, "LoadFromXml", InvokeKind::Method, {Variant(file.Path())}); });
    EXPECT_EQ(e.Number(), c.error);
    EXPECT_EQ(e.Description(), c.description);
  }
}

// A value that cannot be converted, or a code its table lacks, keeps its number and text, and says
// where it stands: the element and the record's place in the answer or the file.
TEST_F(ListLoadingTest, AValueThatCannotBeReadIsNamedWithItsElementAndRecord) {
  struct Case {
    const char* element;
    const char* value;
    int32_t number;
    const char* text;
    const char* named;  // what the conversion names itself, after the place
  } cases[] = {
      {"Balance", "12,3x", rtTypeMismatch, "Type mismatch", ", value \"12,3x\": a number reads -1234.56"},
      {"JobStartDate", "next spring", rtTypeMismatch, "Type mismatch",
       ", value \"next spring\": a date reads yyyy-mm-dd"},
      {"Sublevel", "70000", rtOverflow, "Overflow", ", value \"70000\""},
      // before the first day of the platform's dates
      {"JobStartDate", "0050-01-01", rtOverflow, "Overflow", ", value \"0050-01-01\""},
      // A code text the enumeration's table lacks: the table's own refusal, with the place.
      {"JobStatus", "Bogus", rtInvalidCall, "Invalid procedure call or argument", ", key \"Bogus\""},
  };
  const std::string good = PlainCustomer("Acme", "A-1") + PlainCustomer("Brook", "B-1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    const std::string damaged = CustomerRet(std::string("<ListID>C-1</ListID><Name>Cole</Name><") + c.element + ">" +
                                            c.value + "</" + c.element + ">");
    const std::string where = std::string(" (element \"") + c.element + "\" of record 3 in the ";

    Answers({Rs("CustomerQueryRs", "", 0, "OK", good + damaged)});
    AutomationError e = RaisedBy([&] { customers_->GetAll(); });
    EXPECT_EQ(e.Number(), c.number);
    EXPECT_EQ(e.Description(), c.text + where + "answer" + c.named + ")");

    std::string blocks;
    int n = 0;
    for (const std::string& record : {PlainCustomer("Acme", "A-1"), PlainCustomer("Brook", "B-1"), damaged})
      blocks += "<CustomerQueryRs requestID = \"" + std::to_string(++n) + "\">" + record + "</CustomerQueryRs>";
    testing::ScratchFile file("damaged_value.xml", SavedFile(blocks));
    e = RaisedBy([&] { customers_->LoadFromXml(file.Path()); });
    EXPECT_EQ(e.Number(), kErrSavedFileUnreadable);
    EXPECT_EQ(e.Description(), std::string(kMsgSavedFileUnreadable) + ": " + c.text + where + "file" + c.named + ")");
  }
}

// A saved file is a way in like a put: a record takes no text from it that XML cannot carry (not
// UTF-8, or a character XML 1.0 does not allow, which the XML layer refuses only as a character
// reference), and the load says which element of which record held it.
TEST_F(ListLoadingTest, TextXmlCannotCarryIsNamedWithItsElementAndRecord) {
  struct Case {
    std::string record;
    const char* element;
    const char* message;
  };
  const Case cases[] = {
      {CustomerRet("<ListID>C-1</ListID><Name>Bad \xFF\xFE</Name>"), "Name", kMsgTextNotUtf8},
      {CustomerRet("<ListID>C-1</ListID><Name>Cole</Name><BillAddress><Addr1>\xC3</Addr1></BillAddress>"),
       "BillAddress/Addr1", kMsgTextNotUtf8},
      {CustomerRet("<ListID>C-1</ListID><Name>Bad \x01</Name>"), "Name", kMsgTextNotXmlChar},
      {CustomerRet("<ListID>C-1</ListID><Name>Cole</Name><Notes>\x1F</Notes>"), "Notes", kMsgTextNotXmlChar},
      {CustomerRet("<ListID>C-1</ListID><Name>Cole</Name><ShipAddress><City>\xEF\xBF\xBF</City></ShipAddress>"),
       "ShipAddress/City", kMsgTextNotXmlChar},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    customers_->Clear();
    customers_->Add({.Name = "Unsaved"});
    std::string blocks;
    int n = 0;
    for (const std::string& record : {PlainCustomer("Acme", "A-1"), c.record, PlainCustomer("Brook", "B-1")})
      blocks += "<CustomerQueryRs requestID = \"" + std::to_string(++n) + "\">" + record + "</CustomerQueryRs>";
    testing::ScratchFile file("not_xml_text.xml", SavedFile(blocks));
    AutomationError e = RaisedBy([&] { customers_->LoadFromXml(file.Path()); });
    EXPECT_EQ(e.Number(), kErrSavedFileUnreadable);
    EXPECT_EQ(e.Description(), std::string(kMsgSavedFileUnreadable) + ": " + c.message + " (element \"" + c.element +
                                   "\" of record 2 in the file)");
    EXPECT_EQ(KeysOf(*customers_), std::vector<std::string>{"Unsaved"});
  }
}

TEST_F(ListLoadingTest, SavingOnAFullDiskKeepsTheEarlierFile) {
  const std::string path = dir_.File("customers.xml");
  customers_->Add({.Name = "Acme"});
  customers_->SaveToXml(path);
  const std::string earlier = ReadBytes(path);
  customers_->Add({.Name = "Brook"});

  FailNextFileWrite(ENOSPC, 40);
  AutomationError e = RaisedBy([&] { customers_->SaveToXml(path); });
  EXPECT_EQ(e.Number(), 61);
  EXPECT_EQ(e.Description(), "Disk full (file \"" + path + "\")");
  EXPECT_EQ(ReadBytes(path), earlier);
  // Nothing is left beside it, and it still loads.
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1u);
  customers_->LoadFromXml(path);
  EXPECT_EQ(customers_->Count(), 1);

  // Once there is room again, the save replaces the file.
  customers_->Add({.Name = "Brook"});
  customers_->SaveToXml(path);
  customers_->LoadFromXml(path);
  EXPECT_EQ(customers_->Count(), 2);
}

TEST_F(ListLoadingTest, TextWithLineEndsReadsBackUnchanged) {
  const std::string notes = "first line\r\nsecond\rthird\n\tindented";
  Ref<Customer> acme = customers_->Add({.Name = "Acme"});
  acme->Notes(notes);
  const std::string path = dir_.File("notes.xml");
  customers_->SaveToXml(path);
  customers_->LoadFromXml(path);
  EXPECT_EQ(customers_->ItemOf<Customer>(Variant("Acme"))->Notes(), notes);

  // The request carries the CR as a reference, so the package reads what was meant.
  Answers({Rs("CustomerAddRs", "1", 0, "OK", PlainCustomer("Acme", "A-1"))});
  customers_->Commit();
  EXPECT_NE(Requests().back().find("<Notes>first line&#13;\nsecond&#13;third\n\tindented</Notes>"), std::string::npos);
}

}  // namespace
}  // namespace brindlet
