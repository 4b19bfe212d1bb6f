/*
 * Tests XMLBLDR's text building, which appends escaped pieces and joins them without separators,
 * along with its file reading and saving. The cases check the exact text of each writing member,
 * which members discard earlier pieces, and how filters and record blocks fail part way through.
 * They also check that the late-bound interface reaches the same members. Saving is checked byte
 * for byte, including the closing tags it appends, the CR LF line end, symbolic links, and targets
 * refused because they are not regular files.
 */
#include "brindlet/core/xmlbldr.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "brindlet/core/enums.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/date.h"
#include "brindlet/platform/xml/xml_document.h"
#include "tests/core/xmlbldr_test_support.h"

namespace brindlet {
namespace {

using testing::ErrorOf;
using testing::FakeRecord;
using testing::Joined;
using testing::ReadBytes;
using testing::TempDir;
using testing::ThreadStateGuard;

TEST(XMLBLDRTest, EscapesTheSixCharactersOnceEach) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Six characters become entities: the ampersand, both angle brackets, both quotes and the at
  // sign. A CR becomes a character reference, while LF, tab and multibyte UTF-8 pass through
  // unchanged.
  const Case cases[] = {
      {"", ""},
      {"Plain text 123", "Plain text 123"},
      {"A&B <Co> 'y' @z", "A&amp;B &lt;Co&gt; &apos;y&apos; &#64;z"},
      {"say \"hi\"", "say &quot;hi&quot;"},
      // An ampersand already written as an entity is still text, and escaped as such.
      {"&amp;", "&amp;amp;"},
      {"@@&&", "&#64;&#64;&amp;&amp;"},
      // A raw CR would be read back as part of a line end.
      {"line\r\nbreak\ttab", "line&#13;\nbreak\ttab"},
      {"Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xC3\xA9 \xE2\x82\xAC"},
  };
  for (const Case& c : cases) EXPECT_EQ(XMLBLDR::EscapeXml(c.in), c.out) << c.in;
}

TEST(XMLBLDRTest, EachMemberWritesItsExactText) {
  const Date oct1 = Date::FromYmd(2002, 10, 1), oct31 = Date::FromYmd(2002, 10, 31);
  struct Case {
    const char* what;
    std::function<void(XMLBLDR&)> write;
    const char* text;
  };
  // Element and attribute values are escaped, but tag and attribute names are not. Text made only
  // of white space has every character written as a reference. Attribute values get references for
  // tab, CR and LF but keep spaces. With children, a filter writes only the first name. A date
  // filter leaves out any empty Date bound and writes the macro after the dates.
  const std::vector<Case> cases = {
      {"element", [](XMLBLDR& b) { b.CreateElement("Name", "A&B <Co> 'y' @z"); },
       "<Name>A&amp;B &lt;Co&gt; &apos;y&apos; &#64;z</Name>"},
      {"empty element", [](XMLBLDR& b) { b.CreateElement("Memo", ""); }, "<Memo></Memo>"},
      // A reader drops text of white space only, and turns a raw CR LF into LF.
      {"white space only", [](XMLBLDR& b) { b.CreateElement("Memo", " \t\r\n"); },
       "<Memo>&#32;&#9;&#13;&#10;</Memo>"},
      {"carriage return", [](XMLBLDR& b) { b.CreateElement("Memo", "a\r\nb"); }, "<Memo>a&#13;\nb</Memo>"},
      {"tag names are not escaped", [](XMLBLDR& b) { b.CreateElement("A&B", "\""); }, "<A&B>&quot;</A&B>"},
      {"blank tag", [](XMLBLDR& b) { b.CreateBlankTag("IsActive"); }, "<IsActive/>"},
      {"aggregate with attribute", [](XMLBLDR& b) { b.OpenAggregate("CustomerAddRq", "requestID", "3"); },
       "<CustomerAddRq requestID = \"3\">"},
      {"attribute value escaped", [](XMLBLDR& b) { b.OpenAggregate("T", "a", "x\"<@"); },
       "<T a = \"x&quot;&lt;&#64;\">"},
      {"attribute white space", [](XMLBLDR& b) { b.OpenAggregate("T", "a", "1\t2\r\n3 4"); },
       "<T a = \"1&#9;2&#13;&#10;3 4\">"},
      {"aggregate only", [](XMLBLDR& b) { b.OpenAggregateOnly("CustomerQueryRq"); }, "<CustomerQueryRq>"},
      {"end aggregate", [](XMLBLDR& b) { b.EndAggregate("CustomerQueryRq"); }, "</CustomerQueryRq>"},
      {"bare value", [](XMLBLDR& b) { b.EnterValueOnly("a<b"); }, "a&lt;b"},
      {"empty bare value", [](XMLBLDR& b) { b.EnterValueOnly(""); }, ""},
      {"report top", [](XMLBLDR& b) { b.CreateRptTop(); }, "<?xml version=\"1.0\" ?>"},
      {"pieces are joined without separators",
       [](XMLBLDR& b) {
         // Three calls append their own pieces, and the expected text shows no separator between
         // them.
         b.OpenAggregateOnly("A");
         b.CreateElement("B", "1");
         b.EndAggregate("A");
       },
       "<A><B>1</B></A>"},
      {"accounts", [](XMLBLDR& b) { b.InsertAccountFilter({"Bank", "Checking"}, false); },
       "<AccountFilter><FullName>Bank</FullName><FullName>Checking</FullName></AccountFilter>"},
      {"accounts with children", [](XMLBLDR& b) { b.InsertAccountFilter({"Bank", "Checking"}, true); },
       "<AccountFilter><FullNameWithChildren>Bank</FullNameWithChildren></AccountFilter>"},
      {"entities", [](XMLBLDR& b) { b.InsertEntityFilter({"Smith & Co"}, false); },
       "<EntityFilter><FullName>Smith &amp; Co</FullName></EntityFilter>"},
      {"entities with children", [](XMLBLDR& b) { b.InsertEntityFilter({"Smith", "Jones"}, true); },
       "<EntityFilter><FullNameWithChildren>Smith</FullNameWithChildren></EntityFilter>"},
      {"date filter without bounds", [](XMLBLDR& b) { b.InsertDateFilter("Txn"); },
       "<TxnDateRangeFilter></TxnDateRangeFilter>"},
      {"modified date span", [=](XMLBLDR& b) { b.InsertDateFilter("Modified", oct1, oct31); },
       "<ModifiedDateRangeFilter><FromModifiedDate>2002-10-01</FromModifiedDate>"
       "<ToModifiedDate>2002-10-31</ToModifiedDate></ModifiedDateRangeFilter>"},
      {"to date alone", [=](XMLBLDR& b) { b.InsertDateFilter("Txn", Date(), oct31); },
       "<TxnDateRangeFilter><ToTxnDate>2002-10-31</ToTxnDate></TxnDateRangeFilter>"},
      {"dates and macro together", [=](XMLBLDR& b) { b.InsertDateFilter("Txn", oct1, oct31, ThisWeekToDate); },
       "<TxnDateRangeFilter><FromTxnDate>2002-10-01</FromTxnDate><ToTxnDate>2002-10-31</ToTxnDate>"
       "<DateMacro>ThisWeekToDate</DateMacro></TxnDateRangeFilter>"},
      {"macro alone", [](XMLBLDR& b) { b.InsertDateFilter("Txn", Date(), Date(), 8); },
       "<TxnDateRangeFilter><DateMacro>LastFiscalYear</DateMacro></TxnDateRangeFilter>"},
  };
  // A fresh builder per case, so Joined shows only what that member wrote.
  for (const Case& c : cases) {
    XMLBLDR b;
    c.write(b);
    EXPECT_EQ(Joined(b), c.text) << c.what;
  }
}

TEST(XMLBLDRTest, DocumentTypeFollowsTheThreadsQbxmlVersion) {
  ThreadStateGuard guard;
  // Only an unset version or exactly 1.0 gives the 1.0 document type; any other text, even 1.0
  // with a trailing space or plain 1, gives 1.1.
  const std::string v10 = "<?xml version=\"1.0\" ?><!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.0//EN' >";
  const std::string v11 = "<?xml version=\"1.0\" ?><!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.1//EN' >";
  const std::pair<const char*, std::string> cases[] = {
      {"", v10}, {"1.0", v10}, {"1.1", v11}, {"2.0", v11}, {"1.0 ", v11}, {"1", v11},
  };
  for (const auto& [version, text] : cases) {
    // CreateTop reads the version from the thread state at the moment of the call.
    TS().gQBXMLVersion = version;
    XMLBLDR b;
    b.CreateTop();
    EXPECT_EQ(Joined(b), text) << "version '" << version << "'";
  }
}

TEST(XMLBLDRTest, OpeningMembersDiscardEarlierPiecesAndOthersKeepThem) {
  ThreadStateGuard guard;
  TS().gQBXMLVersion = "1.0";
  const std::string top = "<?xml version=\"1.0\" ?><!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.0//EN' >";
  const std::string open = top + "<QBXML><QBXMLMsgsRq onError = \"continueOnError\">";

  // CreateTop, NewClear and XMLInsertBegin each start over, so the stale element never shows in
  // their output.
  XMLBLDR b;
  b.CreateElement("Stale", "x");
  b.CreateTop();
  EXPECT_EQ(Joined(b), top);

  b.CreateElement("Stale", "x");
  b.NewClear();
  EXPECT_EQ(Joined(b), open);

  b.CreateElement("Stale", "x");
  // XMLInsertBegin returns an empty string and leaves the message open at the add aggregate with
  // requestID 2.
  EXPECT_EQ(b.XMLInsertBegin("CustomerAddRq", "CustomerAdd"), "");
  EXPECT_EQ(Joined(b), open + "<CustomerAddRq requestID = \"2\"><CustomerAdd>");

  // CreateRptTop appends and keeps what was there; Clear then leaves no pieces at all.
  b.CreateRptTop();
  b.Clear();
  EXPECT_EQ(b.PieceCount(), 0);
  b.CreateElement("Kept", "x");
  b.CreateRptTop();
  EXPECT_EQ(Joined(b), "<Kept>x</Kept><?xml version=\"1.0\" ?>");
  // IOClear starts over with the Brindlet root used for saved files instead of the message header.
  b.IOClear();
  EXPECT_EQ(Joined(b), "<Brindlet><QBXMLMsgsRq onError = \"continueOnError\">");
}

TEST(XMLBLDRTest, FiltersRaiseAfterWhatTheyAlreadyWrote) {
  XMLBLDR b;
  // The from date is written before the unknown macro 99 is looked up. The error is therefore
  // raised with half a filter left in the pieces, and nothing removes it.
  AutomationError e = ErrorOf([&] { b.InsertDateFilter("Txn", Date::FromYmd(2002, 10, 1), Date(), 99); });
  EXPECT_EQ(e.Number(), kErrObject);
  EXPECT_EQ(e.Source(), "Brindlet: TypeCodes");
  EXPECT_EQ(e.Description(), "Unknown Code");
  EXPECT_EQ(Joined(b), "<TxnDateRangeFilter><FromTxnDate>2002-10-01</FromTxnDate>");

  // An empty name list raises rtSubscriptOutOfRange after the opening filter tag, for accounts and
  // entities alike.
  const std::vector<std::string> none;
  XMLBLDR accounts;
  EXPECT_EQ(ErrorOf([&] { accounts.InsertAccountFilter(none, false); }).Number(), rtSubscriptOutOfRange);
  EXPECT_EQ(Joined(accounts), "<AccountFilter>");
  XMLBLDR entities;
  EXPECT_EQ(ErrorOf([&] { entities.InsertEntityFilter(none, true); }).Number(), rtSubscriptOutOfRange);
  EXPECT_EQ(Joined(entities), "<EntityFilter>");
}

TEST(XMLBLDRTest, NewBuilderHasNoTextAndNoStatus) {
  XMLBLDR b;
  EXPECT_EQ(b.GetXML(), "");
  EXPECT_EQ(b.ErrNumber(), 0);
  EXPECT_EQ(b.ErrMsg(), "");
  EXPECT_EQ(b.PieceCount(), 0);
}

TEST(XMLBLDRTest, RecordBlocksAreNamedAfterTheRecordsKind) {
  struct Case {
    qoEnumListObjectType kind;
    int32_t id;
    void (XMLBLDR::*block)(qcBase&, int32_t);
    const char* text;
  };
  // A table maps the record's kind to the block's element names and may shorten them, so
  // CustomerMessage becomes CustomerMsg. The requestID is written as given, even negative or
  // large, and the body between the inner tags is whatever the record writes.
  const Case cases[] = {
      {qoObjectTypeCustomer, 3, &XMLBLDR::InsertAddRq,
       "<CustomerAddRq requestID = \"3\"><CustomerAdd><Name>Acme</Name></CustomerAdd></CustomerAddRq>"},
      {qoObjectTypeStandardTerms, 2, &XMLBLDR::InsertAddRq,
       "<StandardTermsAddRq requestID = \"2\"><StandardTermsAdd><Name>Acme</Name></StandardTermsAdd>"
       "</StandardTermsAddRq>"},
      {qoObjectTypeCustomerMessage, 1, &XMLBLDR::InsertAddRq,
       "<CustomerMsgAddRq requestID = \"1\"><CustomerMsgAdd><Name>Acme</Name></CustomerMsgAdd></CustomerMsgAddRq>"},
      {qoObjectTypeItemSalesTaxGroup, 12, &XMLBLDR::InsertModRq,
       "<ItemSalesTaxGroupModRq requestID = \"12\"><ItemSalesTaxGroupMod><ListID>80000001-1</ListID>"
       "<EditSequence>7</EditSequence></ItemSalesTaxGroupMod></ItemSalesTaxGroupModRq>"},
      {qoObjectTypeInvoice, -4, &XMLBLDR::InsertModRq,
       "<InvoiceModRq requestID = \"-4\"><InvoiceMod><ListID>80000001-1</ListID>"
       "<EditSequence>7</EditSequence></InvoiceMod></InvoiceModRq>"},
      {qoObjectTypeDateDrivenTerms, 32767, &XMLBLDR::InsertQueryRs,
       "<DateDrivenTermsQueryRs requestID = \"32767\"><DateDrivenTermsRet><ListID>80000001-1</ListID>"
       "<Name>Acme</Name></DateDrivenTermsRet></DateDrivenTermsQueryRs>"},
  };
  for (const Case& c : cases) {
    FakeRecord record(c.kind);
    XMLBLDR b;
    // Written first to show that the blocks append rather than start over.
    b.CreateElement("Before", "");
    (b.*c.block)(record, c.id);
    EXPECT_EQ(Joined(b), std::string("<Before></Before>") + c.text) << c.text;
  }
}

TEST(XMLBLDRTest, RecordBlockFailures) {
  // A kind the ObjectType table lacks is refused before anything is written.
  FakeRecord unknown(static_cast<qoEnumListObjectType>(0));
  XMLBLDR b;
  AutomationError e = ErrorOf([&] { b.InsertAddRq(unknown, 1); });
  EXPECT_EQ(e.Number(), kErrObject);
  EXPECT_EQ(e.Description(), "Unknown Code");
  EXPECT_EQ(b.PieceCount(), 0);

  // A failure inside the record's body passes through unchanged after the opening tags.
  FakeRecord failing(qoObjectTypeVendor);
  // The fake raises its own error from inside the body.
  failing.fail = true;
  e = ErrorOf([&] { b.InsertAddRq(failing, 5); });
  EXPECT_EQ(e.Number(), 13);
  EXPECT_EQ(e.Source(), "Record");
  EXPECT_EQ(Joined(b), "<VendorAddRq requestID = \"5\"><VendorAdd>");
}

TEST(XMLBLDRTest, SavedFileIsOneCrLfLineAndTheTextLastJoined) {
  TempDir dir;
  XMLBLDR b;
  // SaveToFile appends the message and root closing tags to the pieces, joins them, writes the
  // text ending in CR LF and returns 0. GetXML gives the joined text without the line end.
  b.IOClear();
  EXPECT_EQ(b.SaveToFile(dir.File("empty.xml")), 0);
  const std::string empty = "<Brindlet><QBXMLMsgsRq onError = \"continueOnError\"></QBXMLMsgsRq></Brindlet>";
  EXPECT_EQ(ReadBytes(dir.File("empty.xml")), empty + "\r\n");
  EXPECT_EQ(b.GetXML(), empty);

  // The pieces stay, so a second save without IOClear closes the file twice.
  b.SaveToFile(dir.File("twice.xml"));
  EXPECT_EQ(ReadBytes(dir.File("twice.xml")), empty + "</QBXMLMsgsRq></Brindlet>\r\n");

  // An existing file is emptied first.
  b.IOClear();
  b.SaveToFile(dir.File("twice.xml"));
  EXPECT_EQ(ReadBytes(dir.File("twice.xml")), empty + "\r\n");
}

TEST(XMLBLDRTest, SavedFileReadsBackEveryValue) {
  TempDir dir;
  // Every escaped character plus multibyte UTF-8, so reading back proves escaping and parsing are
  // inverses for these values.
  const std::string awkward = "A&B <Co> \"q\" 'y' @z Caf\xC3\xA9 \xE2\x82\xAC";
  FakeRecord first(qoObjectTypeCustomer, awkward);
  FakeRecord second(qoObjectTypeCustomer, "Plain");
  XMLBLDR b;
  b.IOClear();
  b.InsertQueryRs(first, 1);
  b.InsertQueryRs(second, 2);
  b.SaveToFile(dir.File("customers.xml"));
  const std::string saved =
      "<Brindlet><QBXMLMsgsRq onError = \"continueOnError\"><CustomerQueryRs requestID = \"1\"><CustomerRet>"
      "<ListID>80000001-1</ListID><Name>A&amp;B &lt;Co&gt; &quot;q&quot; &apos;y&apos; &#64;z Caf\xC3\xA9 \xE2\x82\xAC"
      "</Name></CustomerRet></CustomerQueryRs><CustomerQueryRs requestID = \"2\"><CustomerRet>"
      "<ListID>80000001-1</ListID><Name>Plain</Name></CustomerRet></CustomerQueryRs></QBXMLMsgsRq></Brindlet>";
  EXPECT_EQ(ReadBytes(dir.File("customers.xml")), saved + "\r\n");

  XMLBLDR reader;
  Ref<XmlDocument> doc = reader.ReadXml(dir.File("customers.xml"));
  ASSERT_TRUE(doc);
  // Items are zero based: the root is the document's first child, and within each CustomerRet the
  // ListID comes before the Name at index 1.
  XmlNode root = doc->ChildNodes().Item(0);
  EXPECT_EQ(root.BaseName(), "Brindlet");
  XmlNode msgs = root.ChildNodes().Item(0);
  ASSERT_EQ(msgs.ChildNodes().Length(), 2);
  XmlNode ret = msgs.ChildNodes().Item(0).ChildNodes().Item(0);
  EXPECT_EQ(ret.BaseName(), "CustomerRet");
  EXPECT_EQ(ret.ChildNodes().Item(1).Text(), awkward);
  EXPECT_EQ(msgs.ChildNodes().Item(1).ChildNodes().Item(0).ChildNodes().Item(1).Text(), "Plain");
}

TEST(XMLBLDRTest, ReadingAndWritingFilesThatAreNotThere) {
  TempDir dir;
  XMLBLDR b;
  // A missing file, an empty path and the folder itself all give a document with no child nodes,
  // not an error.
  for (const std::string& missing : {dir.File("nothing.xml"), std::string(), dir.File("")}) {
    Ref<XmlDocument> doc = b.ReadXml(missing);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->ChildNodes().Length(), 0) << missing;
  }

  // A file whose text does not parse gives a document without children.
  std::ofstream(dir.File("broken.xml"), std::ios::binary) << "<Brindlet><QBXMLMsgsRq>";
  EXPECT_EQ(b.ReadXml(dir.File("broken.xml"))->ChildNodes().Length(), 0);

  // A save to a folder that does not exist raises, with the closing tags appended and joined.
  b.IOClear();
  // Error 76 is raised after the closing tags were appended, so GetXML shows the finished text
  // that never reached a file.
  AutomationError e = ErrorOf([&] { b.SaveToFile(dir.File("no/such/folder.xml")); });
  EXPECT_EQ(e.Number(), 76);
  EXPECT_EQ(b.GetXML(), "<Brindlet><QBXMLMsgsRq onError = \"continueOnError\"></QBXMLMsgsRq></Brindlet>");
}

// A save onto a symbolic link writes the file the link leads to, and the link stays a link.
TEST(XMLBLDRTest, SavingThroughASymbolicLinkReplacesItsTarget) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link name, what it points at
    const char* target;                                      // the file that takes the save
  };
  // A chain is followed to its end, a dangling link gets its target created, and relative targets
  // resolve from the link's folder.
  const Case cases[] = {
      {"relative", {{"link.xml", "saved.xml"}}, "saved.xml"},
      {"into a folder", {{"link.xml", "sub/saved.xml"}}, "sub/saved.xml"},
      {"chain", {{"link.xml", "middle.xml"}, {"middle.xml", "saved.xml"}}, "saved.xml"},
      {"dangling", {{"link.xml", "new.xml"}}, "new.xml"},
  };
  const std::string empty = "<Brindlet><QBXMLMsgsRq onError = \"continueOnError\"></QBXMLMsgsRq></Brindlet>";
  for (const Case& c : cases) {
    TempDir dir;
    fs::create_directory(dir.File("sub"));
    // Every target except the dangling one already holds other text, so the check proves the file
    // was replaced, not appended to.
    if (std::string(c.name) != "dangling") std::ofstream(dir.File(c.target)) << "earlier";
    // The link text recorded here lets read_symlink prove later that no link was rewritten.
    for (const auto& [link, to] : c.links) fs::create_symlink(to, dir.File(link));

    XMLBLDR b;
    b.IOClear();
    b.SaveToFile(dir.File("link.xml"));

    for (const auto& [link, to] : c.links) {
      ASSERT_TRUE(fs::is_symlink(dir.File(link))) << c.name << ": " << link;
      EXPECT_EQ(fs::read_symlink(dir.File(link)), to) << c.name;
    }
    // symlink_status does not follow links, so this requires the target itself to be a regular
    // file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.File(c.target)))) << c.name;
    EXPECT_EQ(ReadBytes(dir.File(c.target)), empty + "\r\n") << c.name;
  }
}

// Nothing but a regular file is ever replaced: a FIFO or a folder standing at the path (or at
// the end of a link) is refused and left as it was, with no half-written file beside it.
TEST(XMLBLDRTest, SavingOntoWhatIsNotARegularFileIsRefused) {
  namespace fs = std::filesystem;
  TempDir dir;
  // A FIFO, a folder and a link to the FIFO each stand where the file would go.
  ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
  // A reader on the FIFO, so that a writer that opened it would not block the test.
  const int reader = ::open(dir.File("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  fs::create_directory(dir.File("folder"));
  fs::create_symlink("fifo", dir.File("to_fifo"));

  // Each refusal is error 75 with source Brindlet, and the FIFO's reader stays open until all
  // three attempts are done.
  for (const char* name : {"fifo", "folder", "to_fifo"}) {
    XMLBLDR b;
    b.IOClear();
    AutomationError e = ErrorOf([&] { b.SaveToFile(dir.File(name)); });
    EXPECT_EQ(e.Number(), 75) << name;
    EXPECT_EQ(e.Source(), "Brindlet") << name;
    EXPECT_NE(e.Description().find("is not a regular file"), std::string::npos) << e.Description();
  }
  ::close(reader);
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir.File("fifo"))));
  EXPECT_TRUE(fs::is_directory(fs::symlink_status(dir.File("folder"))));
  EXPECT_TRUE(fs::is_symlink(dir.File("to_fifo")));
  // Only the three entries made above remain, so nothing was left beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.File("")), fs::directory_iterator()), 3);
}

TEST(XMLBLDRTest, LateBoundCallsReachTheSameMembers) {
  // The class registered as Brindlet.XMLBLDR creates the builder that the calls below reach
  // through name lookup and Invoke.
  Ref<AutomationObject> obj = ClassRegistry::Instance().FindLibraryClass("Brindlet.XMLBLDR")->create();
  ASSERT_TRUE(obj);
  const ClassInfo& info = obj->GetClassInfo();
  EXPECT_EQ(info.clsid, "{E58D3D2A-E2A9-495A-AC74-FC0BF269B353}");
  EXPECT_EQ(info.iid, "{3FD38CB9-008F-4EC5-84F8-209991525C4E}");
  EXPECT_TRUE(info.creatable);
  // Dispatch IDs are fixed values; NewSendRequest's is GetXML's plus 25.
  EXPECT_EQ(info.GetIDOfName("ErrNumber"), 0x68030000);
  EXPECT_EQ(info.GetIDOfName("GetXML"), 0x60030000);
  EXPECT_EQ(info.GetIDOfName("NewSendRequest"), 0x60030000 + 25);

  auto record = std::make_shared<FakeRecord>(qoObjectTypeCustomer);
  // Arguments arrive as Variants: a single date fills only the from bound, a string vector becomes
  // the name list, and a record object with a 16-bit requestID reaches InsertAddRq.
  Invoke(*obj, "OpenAggregate", InvokeKind::Method, {Variant("CustomerQueryRq"), Variant("requestID"), Variant("1")});
  Invoke(*obj, "InsertDateFilter", InvokeKind::Method, {Variant("Modified"), Variant(Date::FromYmd(2002, 10, 1))});
  Invoke(*obj, "InsertAccountFilter", InvokeKind::Method,
         {Variant(std::vector<std::string>{"Bank"}), Variant(true)});
  Invoke(*obj, "InsertAddRq", InvokeKind::Method, {Variant(Ref<AutomationObject>(record)), Variant(int16_t{4})});
  Invoke(*obj, "CreateElement", InvokeKind::Method, {Variant("Memo"), Variant("x@y")});
  // The created object is the XMLBLDR itself, so Joined reads the pieces the late-bound calls
  // appended.
  auto& b = static_cast<XMLBLDR&>(*obj);
  EXPECT_EQ(Joined(b),
            "<CustomerQueryRq requestID = \"1\"><ModifiedDateRangeFilter><FromModifiedDate>2002-10-01"
            "</FromModifiedDate></ModifiedDateRangeFilter><AccountFilter><FullNameWithChildren>Bank"
            "</FullNameWithChildren></AccountFilter><CustomerAddRq requestID = \"4\"><CustomerAdd><Name>Acme</Name>"
            "</CustomerAdd></CustomerAddRq><Memo>x&#64;y</Memo>");
  EXPECT_EQ(Invoke(*obj, "GetXML", InvokeKind::Method).ToString(), b.GetXML());
  EXPECT_EQ(Invoke(*obj, "ErrNumber", InvokeKind::Get).ToInt32(), 0);

  // Something that is not a record is refused by the block members.
  EXPECT_EQ(ErrorOf([&] {
              Invoke(*obj, "InsertModRq", InvokeKind::Method, {Variant(Ref<AutomationObject>(obj)), Variant(int16_t{1})});
            }).Number(),
            rtTypeMismatch);
}

}  // namespace
}  // namespace brindlet
