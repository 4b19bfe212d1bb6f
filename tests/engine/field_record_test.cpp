/*
 * Tests the engine that runs a record from its RecordKind table: fields, the elements that fill
 * them, write bodies and rules. Each test class binds a kind that a static lambda builds once and
 * finishes, and so does every record of that class. A test reads an answer element with FromDom,
 * looks at values through detail::StoreOf, and compares the body Written produces. Sub-records
 * (blocks and lines) come from the factories named in a field's subs, and their line lists come
 * from makeList. The global followUps counter is shared and is reset only by the follow-up test.
 */
#include "brindlet/engine/field_record.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/engine/make_record.h"
#include "brindlet/engine/record_kind.h"
#include "brindlet/engine/record_list.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/platform/automation/type_info.h"
#include "tests/core/xmlbldr_test_support.h"
#include "tests/lists/classification/record_test_support.h"

namespace brindlet {
namespace {

using testing::Body;
using testing::Element;
using testing::Entries;
using testing::RaisedBy;
using testing::Written;

// A record without any of the list fields, shaped like a transaction line: its fields
// start at index 0 and it has no ListID, Name or hierarchy.
class Line : public AutomationObject, public FieldRecord {
 public:
  // Each enumerator is an index into k.fields, so the order of the fields list must match: kDesc
  // is 0 because "Desc" is listed first.
  enum Field : uint16_t { kDesc, kAmount, kItem, kServiced };
  Line() : FieldRecord(Kind()) {}
  const ClassInfo& GetClassInfo() const override {
    static const ClassInfo info = testing::NamedClass("TestLine");
    return info;
  }
  static const RecordKind& Kind() {
    // Built on first use and kept for the process, so every Line and every MakeRecord<Line> uses
    // the same kind object.
    static const RecordKind kind = [] {
      using W = WriteForm;
      RecordKind k;
      k.className = "TestLine";
      k.errorWord = "TestLines";
      k.unknownFieldText = "Unknown field: ";
      k.fields = {{"Desc", FieldType::Text, SetRule::Free},
                  {"Amount", FieldType::Currency, SetRule::Modifiable},
                  {"Item", FieldType::Ref, SetRule::NewOnly, qoListItems},
                  {"ServiceDate", FieldType::Date, SetRule::Free}};
      // TxnLineID is mapped to kFieldIgnored, so an answer that carries it reads without the
      // unknown-field error the next tests raise.
      k.elements = {{"ItemRef", kItem}, {"Desc", kDesc}, {"Amount", kAmount}, {"ServiceDate", kServiced},
                    {"TxnLineID", kFieldIgnored}};
      // Only these steps are written, in this order. ServiceDate and TxnLineID are read but never
      // appear in the add body.
      k.addBody = {{kItem, "ItemRef", W::RefByName}, {kDesc, "Desc", W::TextIfSet}, {kAmount, "Amount", W::Amount}};
      // MaxLength 4 on Desc, with error number 77, which the Errors entries show in hex as
      // 0000004D.
      k.rules = {{RuleKind::MaxLength, kDesc, 4, 77, "too long"}};
      return std::move(k.Finish());
    }();
    return kind;
  }
};

TEST(FieldRecordTest, ARecordWithoutListFieldsReadsWritesAndValidates) {
  Line line;
  line.FromDom(Element("<LineRet><TxnLineID>7</TxnLineID><ItemRef><ListID>I1</ListID><FullName>Bolt</FullName></ItemRef>"
                       "<Desc>Short</Desc><Amount>12.50</Amount></LineRet>"));
  // The kind leaves readLeavesState unset, so a read leaves the record Clean. The Sub kinds below
  // set it and stay New.
  EXPECT_EQ(line.ObjectState(), qoObjectStateClean);
  EXPECT_EQ(detail::StoreOf(line).RefName(Line::kItem), "Bolt");
  EXPECT_EQ(detail::StoreOf(line).RefField(Line::kItem)->ListID(), "I1");
  // Currency keeps four decimal places as an integer: 12.50 is stored as 125000.
  EXPECT_EQ(detail::StoreOf(line).CurrencyValue(Line::kAmount).Raw(), 125000);
  // RefByName writes only the FullName of a reference that has one, so the ListID I1 read here is
  // not written.
  EXPECT_EQ(Written(line, Body::Add), "<ItemRef><FullName>Bolt</FullName></ItemRef><Desc>Short</Desc><Amount>12.50</Amount>");

  // The state rules work on the field table alone.
  detail::StoreOf(line).SetText(Line::kDesc, "Longer");
  // A Free field can change without leaving Clean.
  EXPECT_EQ(line.ObjectState(), qoObjectStateClean);  // free
  // "Longer" is 6 bytes against a limit of 4, yet it passes, because rules run only on a record
  // that is not Clean.
  EXPECT_TRUE(line.Validate());                        // a Clean record passes unchecked
  // Item is NewOnly, so putting it on a Clean record raises, and the error's source is the kind's
  // className.
  EXPECT_EQ(RaisedBy([&] { detail::StoreOf(line).SetRefName(Line::kItem, "Nut"); }).Number(), kErrFieldNotModifiable);
  EXPECT_EQ(RaisedBy([&] { detail::StoreOf(line).SetRefName(Line::kItem, "Nut"); }).Source(), "TestLine");
  // Amount is Modifiable: 10000 raw (1.00) is accepted and turns the record Dirty.
  detail::StoreOf(line).SetCurrency(Line::kAmount, Currency::FromRaw(10000));
  EXPECT_EQ(line.ObjectState(), qoObjectStateDirty);
  // Now Dirty, the MaxLength rule runs on the 6-byte Desc and fails.
  EXPECT_FALSE(line.Validate());
  EXPECT_EQ(Entries(*line.Errors()), "0000004D|Desc|too long");
}

TEST(FieldRecordTest, AnUnknownElementRaisesWithTheKindsWords) {
  Line line;
  // Name has no entry in the kind's elements, so the read stops with kErrObject and the kind's
  // unknownFieldText before the element name.
  AutomationError e = RaisedBy([&] { line.FromDom(Element("<LineRet><Desc>a</Desc><Name>x</Name></LineRet>")); });
  EXPECT_EQ(e.Number(), kErrObject);
  EXPECT_EQ(e.Description(), "Unknown field: Name");
  EXPECT_EQ(detail::StoreOf(line).Text(Line::kDesc), "a");  // what was read before it stays
}

TEST(FieldRecordTest, TextsKeepTheirValuesThroughManyReplacements) {
  Line line;
  line.FromDom(Element("<LineRet><ItemRef><ListID>I1</ListID><FullName>Bolt</FullName></ItemRef></LineRet>"));
  // Shorter, equal and longer texts in turn: the record rewrites the room its texts share.
  for (int i = 0; i < 300; ++i) {
    // Lengths cycle through 0 to 40 and the letter through a to z. For example, i = 6 gives 42 %
    // 41 = 1 byte of 'g'.
    std::string text(static_cast<size_t>(i * 7 % 41), static_cast<char>('a' + i % 26));
    // StoreText writes without the set rules or state change, so the loop tests storage alone.
    detail::StoreOf(line).StoreText(Line::kDesc, text);
    // ASSERT stops the test at the first wrong value and reports its i.
    ASSERT_EQ(detail::StoreOf(line).Text(Line::kDesc), text) << i;
  }
  // The reference's name shares room with the texts, so it must survive every rewrite of Desc.
  EXPECT_EQ(detail::StoreOf(line).RefName(Line::kItem), "Bolt");
  EXPECT_EQ(detail::StoreOf(line).RefField(Line::kItem)->ListID(), "I1");
}

// A record made in one allocation with its values starts with the room the last record of its
// kind read took; values that outgrow it move out, and the record reads alike throughout.
TEST(FieldRecordTest, ARecordMadeWithItsValuesKeepsThemWhenTheyOutgrowTheirRoom) {
  const char* answer = "<LineRet><ItemRef><ListID>I1</ListID><FullName>Bolt</FullName></ItemRef>"
                       "<Desc>Short</Desc><Amount>12.50</Amount><ServiceDate>2024-02-29</ServiceDate></LineRet>";
  std::vector<Ref<Line>> lines;
  for (int i = 0; i < 3; ++i) {
    // Each record is made before the previous one's read is forgotten, so the second and third
    // start with the room their predecessor's read took.
    lines.push_back(MakeRecord<Line>());
    lines.back()->FromDom(Element(answer));
  }
  const std::string longer(5000, 'x');
  // 5000 bytes is far more than a record made from this answer starts with, so this value has to
  // move out of the record's own block.
  detail::StoreOf(*lines[1]).StoreText(Line::kDesc, longer);
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    const Line& line = *lines[i];
    // Only the second record changed. The others keep "Short", so records of one kind share no
    // text room.
    EXPECT_EQ(detail::StoreOf(line).Text(Line::kDesc), i == 1 ? longer : "Short");
    EXPECT_EQ(detail::StoreOf(line).RefName(Line::kItem), "Bolt");
    EXPECT_EQ(detail::StoreOf(line).CurrencyValue(Line::kAmount).Raw(), 125000);
    // 2024-02-29 is a leap day, so the date must survive the read exactly and not be rolled to
    // March.
    EXPECT_EQ(detail::StoreOf(line).DateValue(Line::kServiced).Serial(), Date::FromYmd(2024, 2, 29).Serial());
  }
  // A record made otherwise, after them, has a block of its own.
  Line plain;
  // Made with the constructor rather than MakeRecord, yet it reads the same answer to the same
  // values.
  plain.FromDom(Element(answer));
  EXPECT_EQ(detail::StoreOf(plain).Text(Line::kDesc), "Short");
}

TEST(FieldRecordTest, AReferenceReadFromAnAnswerActsAsItsObject) {
  struct Case {
    const char* ref;
    const char* written;  // the add body's reference
  };
  // Empty ItemRef writes nothing at all. Names that only share letters with ListID or FullName are
  // ignored. The order of ListID and FullName inside the reference does not matter.
  const Case cases[] = {
      {"<ItemRef><ListID>I1</ListID><FullName>Bolt</FullName></ItemRef>", "<ItemRef><FullName>Bolt</FullName></ItemRef>"},
      {"<ItemRef><ListID>I1</ListID></ItemRef>", "<ItemRef><ListID>I1</ListID></ItemRef>"},
      {"<ItemRef></ItemRef>", ""},
      // Only the very names count, whatever words they share with them.
      {"<ItemRef><ListIDs>X</ListIDs><FullName>Bolt</FullName></ItemRef>", "<ItemRef><FullName>Bolt</FullName></ItemRef>"},
      {"<ItemRef><ListI>X</ListI><FullNam>Y</FullNam><FullNameX>Z</FullNameX></ItemRef>", ""},
      {"<ItemRef><FullName>Bolt</FullName><ListID>I1</ListID></ItemRef>", "<ItemRef><FullName>Bolt</FullName></ItemRef>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ref);
    Line line;
    // No Desc is read and Desc is TextIfSet, so every written body is just the reference followed
    // by the Amount.
    line.FromDom(Element(std::string("<LineRet>") + c.ref + "<Amount>1.00</Amount></LineRet>"));
    // Written before anything asked for the object.
    EXPECT_EQ(Written(line, Body::Add), std::string(c.written) + "<Amount>1.00</Amount>");
  }

  Line line;
  line.FromDom(Element("<LineRet><ItemRef><ListID>I1</ListID><FullName>Bolt</FullName></ItemRef></LineRet>"));
  EXPECT_EQ(detail::StoreOf(line).RefName(Line::kItem), "Bolt");
  // The reference object comes from the field definition, which is why its list is qoListItems.
  Ref<qcListObjectRef> ref = detail::StoreOf(line).RefField(Line::kItem);
  EXPECT_EQ(ref->List(), qoListItems);
  EXPECT_EQ(ref->FullName(), "Bolt");
  // Once handed out, the object is the reference: a later answer reads into it.
  line.FromDom(Element("<LineRet><ItemRef><FullName>Nut</FullName></ItemRef></LineRet>"));
  // The same shared object is returned, not a new one built from the second read.
  EXPECT_EQ(detail::StoreOf(line).RefField(Line::kItem), ref);
  EXPECT_EQ(ref->FullName(), "Nut");
  // The second answer carries no ListID, and the one read earlier is kept.
  EXPECT_EQ(ref->ListID(), "I1");
  EXPECT_EQ(detail::StoreOf(line).RefName(Line::kItem), "Nut");
}


// Forms the package does not write but XML allows read as the plain form does.
TEST(FieldRecordTest, EveryWrittenFormOfAnElementReadsAlike) {
  // The forms cover namespace prefixes, comments, processing instructions, an empty element inside
  // the reference, stray text, and CDATA that splits a value. Each must yield the same values as
  // the plain form.
  const char* forms[] = {
      "<LineRet><ItemRef><ListID>I1</ListID><FullName>Bolt</FullName></ItemRef><Desc>a &amp; b</Desc></LineRet>",
      "<LineRet><q:ItemRef><q:ListID>I1</q:ListID><FullName>Bolt</FullName></q:ItemRef><q:Desc>a &amp; b</q:Desc></LineRet>",
      "<LineRet><!-- c --><ItemRef><!-- c --><ListID>I1</ListID><Note/><FullName>Bolt</FullName></ItemRef>"
      "<?pi x?><Desc>a &amp; b</Desc></LineRet>",
      "<LineRet>text<ItemRef>text<ListID>I<![CDATA[1]]></ListID><FullName>Bo<!-- c -->lt</FullName></ItemRef>"
      "<Desc><![CDATA[a & b]]></Desc></LineRet>",
  };
  for (const char* form : forms) {
    SCOPED_TRACE(form);
    Line line;
    line.FromDom(Element(form));
    // The &amp; entity and the CDATA form both decode to a plain "a & b".
    EXPECT_EQ(detail::StoreOf(line).Text(Line::kDesc), "a & b");
    EXPECT_EQ(detail::StoreOf(line).RefName(Line::kItem), "Bolt");
    EXPECT_EQ(detail::StoreOf(line).RefField(Line::kItem)->ListID(), "I1");
  }
}

// ---- blocks, line lists and choices ----

using W = WriteForm;

// A sub-record class made of nothing but its kind.
template <const RecordKind& (*K)()>
class Sub : public AutomationObject, public FieldRecord {
 public:
  // The record runs entirely from K(). Its class publishes the kind's members plus ObjectState and
  // Errors, and Make is the factory that a FieldDef's subs name.
  Sub() : FieldRecord(K()) {}
  const ClassInfo& GetClassInfo() const override {
    static const ClassInfo info = [] {
      ClassInfo c;
      c.name = std::string(K().className);
      c.members = RecordMembers(K(), {{"ObjectState"}, {"Errors"}});
      return Finish(std::move(c));
    }();
    return info;
  }
  static Ref<AutomationObject> Make() { return std::make_shared<Sub>(); }
};

// Sold or bought: a price that may be a percentage, and an account.
enum SoldField : uint16_t { kSoldDesc, kSoldAmount, kSoldIsPercent, kSoldAccount };
// readLeavesState keeps a block New after a read. kNameDropsId on Account makes a rename forget
// the ListID that was read with the old name.
const RecordKind& SoldKind() {
  static const RecordKind kind = [] {
    RecordKind k;
    k.className = "sold";
    k.errorWord = "sold";
    k.readLeavesState = true;
    k.fields = {{"Desc", FieldType::Text, SetRule::Free},
                {"Amount", FieldType::Currency, SetRule::Free},
                {"AmountIsPercent", FieldType::Boolean, SetRule::Free},
                {"Account", FieldType::Ref, SetRule::Free, qoListAccounts, kNameDropsId}};
    // Price and PricePercent both fill kSoldAmount and also store false or true into
    // kSoldIsPercent, so the last of them read decides the flag.
    k.elements = {{"Desc", kSoldDesc},
                  {"Price", kSoldAmount, kSoldIsPercent, false},
                  {"PricePercent", kSoldAmount, kSoldIsPercent, true},
                  {"AccountRef", kSoldAccount}};
    // Choice writes the amount under Price, or under PricePercent when kSoldIsPercent is set. As
    // the tests show, raw 125 writes 0.0125, 83750 writes 8.375 and 0 writes 0.00.
    k.addBody = {{kSoldDesc, "Desc", W::TextIfSet},
                 Choice(kSoldAmount, "Price", W::Decimal, kSoldIsPercent, "PricePercent"),
                 {kSoldAccount, "AccountRef", W::RefOwn}};
    // Error 91 appears as 0000005B.
    k.rules = {{RuleKind::MaxLength, kSoldDesc, 3, 91, "long"}};
    return std::move(k.Finish());
  }();
  return kind;
}

// Sold and bought: only a description here.
const RecordKind& BothKind() {
  static const RecordKind kind = [] {
    RecordKind k;
    k.className = "both";
    k.errorWord = "both";
    k.readLeavesState = true;
    // A single field at index 0, with no enum. The tests reach it as Text(0). Its MaxLength error
    // 92 appears as 0000005C.
    k.fields = {{"SalesDesc", FieldType::Text, SetRule::Free}};
    k.elements = {{"SalesDesc", 0}};
    k.addBody = {{0, "SalesDesc", W::Text}};
    k.rules = {{RuleKind::MaxLength, 0, 3, 92, "long"}};
    return std::move(k.Finish());
  }();
  return kind;
}

// A member line: an item by full name and a quantity.
enum MemberField : uint16_t { kMemberItem, kMemberQuantity };
const RecordKind& MemberKind() {
  static const RecordKind kind = [] {
    RecordKind k;
    k.className = "member";
    k.errorWord = "members";
    k.readLeavesState = true;
    k.fields = {{"Item", FieldType::Ref, SetRule::NewOnly, qoListItems},
                {"Quantity", FieldType::Currency, SetRule::NewOnly}};
    k.elements = {{"ItemRef", kMemberItem}, {"Quantity", kMemberQuantity}};
    // QuantityIfNonZero drops a quantity that is zero or unset, as for the Nut line. A quantity of
    // 2 is written padded as 0000002.0000.
    k.addBody = {{kMemberItem, "ItemRef", W::RefFullNameIfSet}, {kMemberQuantity, "Quantity", W::QuantityIfNonZero}};
    // The image steps are a copy of the add body's steps.
    k.image = k.addBody;
    return std::move(k.Finish());
  }();
  return kind;
}

using Sold = Sub<SoldKind>;
using Both = Sub<BothKind>;
using Member = Sub<MemberKind>;

// Names that share their first bytes, or their first words, with another element's.
enum NamedField : uint16_t { kNamedShort, kNamedLong, kNamedLonger, kNamedLongest };
const RecordKind& NamedKind() {
  static const RecordKind kind = [] {
    RecordKind k;
    k.className = "named";
    k.errorWord = "named";
    k.fields = {{"Desc", FieldType::Text, SetRule::Free},
                {"DescLong", FieldType::Text, SetRule::Free},
                {"DescriptionLong", FieldType::Text, SetRule::Free},
                {"DescriptionLongestOfAll", FieldType::Text, SetRule::Free}};
    // Names that share prefixes, such as Desc in DescLong and DescriptionLong in
    // DescriptionLongestOfAll, test that matching compares whole names.
    k.elements = {{"Desc", kNamedShort},
                  {"DescLong", kNamedLong},
                  {"DescriptionLong", kNamedLonger},
                  {"DescriptionLongestOfAll", kNamedLongest}};
    return std::move(k.Finish());
  }();
  return kind;
}

// The reader learns which element follows which from the records it reads; an element after
// another than the one learnt is still told apart from it, however much of the name they share
// and wherever it stands in the text.
TEST(FieldRecordTest, ElementsAreToldApartWhateverOrderWasLearnt) {
  using Named = Sub<NamedKind>;
  struct Case {
    const char* text;
    const char* values;  // the four fields' texts, joined by "|"
  };
  // The same four values come in four orders, and absent elements read as empty texts.
  const Case cases[] = {
      {"<R><Desc>1</Desc><DescLong>2</DescLong><DescriptionLong>3</DescriptionLong>"
       "<DescriptionLongestOfAll>4</DescriptionLongestOfAll></R>",
       "1|2|3|4"},
      {"<R><DescLong>2</DescLong><Desc>1</Desc><DescriptionLongestOfAll>4</DescriptionLongestOfAll>"
       "<DescriptionLong>3</DescriptionLong></R>",
       "1|2|3|4"},
      {"<R><DescriptionLongestOfAll>4</DescriptionLongestOfAll><DescriptionLong>3</DescriptionLong>"
       "<DescLong>2</DescLong><Desc>1</Desc></R>",
       "1|2|3|4"},
      {"<R><Desc>1</Desc><DescriptionLong>3</DescriptionLong><DescLong>2</DescLong>"
       "<DescriptionLongestOfAll>4</DescriptionLongestOfAll></R>",
       "1|2|3|4"},
      {"<R><Desc>1</Desc><DescLong>2</DescLong></R>", "1|2||"},
      // names so close to the end of the text that a word read from them would pass it
      {"<R><Desc>1</Desc><DescLong/></R>", "1|||"},
      {"<R><Desc>1</Desc><DescriptionLong/></R>", "1|||"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Named r;
    r.FromDom(Element(c.text));
    EXPECT_EQ(detail::StoreOf(r).Text(kNamedShort) + "|" + detail::StoreOf(r).Text(kNamedLong) + "|" +
                  detail::StoreOf(r).Text(kNamedLonger) + "|" + detail::StoreOf(r).Text(kNamedLongest),
              c.values);
  }
  // A name that differs from one learnt only in its last byte, or one past its end.
  for (const char* name : {"DescriptionLongestOfAlL", "DescriptionLongestOfAllX", "DescLon", "DescriptionLongestOfAl"}) {
    SCOPED_TRACE(name);
    Named r;
    // DescriptionLong is read first, so the near name follows the element that the learnt order
    // expects DescriptionLongestOfAll after.
    const std::string text = std::string("<R><DescriptionLong>3</DescriptionLong><") + name + ">4</" + name + "></R>";
    // A kind that sets no unknownFieldText reports "Unknown Field: " with a capital F, unlike
    // Line's own text.
    EXPECT_EQ(RaisedBy([&] { r.FromDom(Element(text)); }).Description(), std::string("Unknown Field: ") + name);
  }
}


// The list class the line fields create through makeList. Its lines are reached 1-based by LineAt.
class Members : public RecordList {
 public:
  const ClassInfo& GetClassInfo() const override {
    static const ClassInfo info = testing::NamedClass("members");
    return info;
  }
  static Ref<RecordList> Make() { return std::make_shared<Members>(); }
};

// A tax reference standing for a line: read by its full name alone, quantity 1.
void ReadTaxRef(detail::FieldWriter line, const XmlNode& element) {
  auto ref = std::make_shared<qcListObjectRef>();
  ref->FromDom(element);
  line.StoreRefName(kMemberItem, ref->FullName());
  line.StoreInt(kMemberQuantity, Currency::FromRaw(10000).Raw());
}
// Writes only the FullName, so the tax comes back as <TaxRef><FullName>City</FullName></TaxRef>.
void WriteTaxRef(detail::FieldView line, XMLBLDR& b, std::string_view element) {
  b.OpenAggregateOnly(element);
  b.CreateElement("FullName", line.RefName(kMemberItem));
  b.EndAggregate(element);
}

// Counts Note follow-ups across tests, so the test that checks it resets it first.
int followUps = 0;

enum HolderField : uint16_t { kHolderName, kHolderBlock, kHolderLines, kHolderTaxes, kHolderNote };
const RecordKind& HolderKind() {
  static const RecordKind kind = [] {
    RecordKind k;
    k.className = "holder";
    k.errorWord = "holder";
    // The order of the subs fixes the alternative numbers: 0 is SalesOrPurchase, the one a new
    // holder starts with, and 1 is SalesAndPurchase.
    FieldDef block{"Block", FieldType::Block};
    block.subs = {{"SalesOrPurchase", {}, SoldKind, Sold::Make}, {"SalesAndPurchase", {}, BothKind, Both::Make}};
    FieldDef lines{"Lines", FieldType::Lines};
    // Lines are read from MemberLineRet but written in the add body as MemberLineAdd.
    lines.subs = {{"MemberLineRet", "MemberLineAdd", MemberKind, Member::Make}};
    lines.makeList = Members::Make;
    FieldDef taxes{"Taxes", FieldType::Lines};
    taxes.subs = {{"TaxRef", {}, MemberKind, Member::Make, ReadTaxRef, WriteTaxRef}};
    taxes.makeList = Members::Make;
    FieldDef note{"Note", FieldType::Text, SetRule::Free};
    // The follow-up gets a writer that only stores values, so setting Name here runs no set rules
    // and no second follow-up.
    note.followUp = [](detail::FieldWriter record) {
      ++followUps;
      record.StoreText(kHolderName, "after " + record.View().Text(kHolderNote));
    };
    k.fields = {{"Name", FieldType::Text, SetRule::Free}, block, lines, taxes, note};
    // Both alternative element names point at kHolderBlock, and the element read chooses the
    // alternative. Note has no element, so no read can set it.
    k.elements = {{"Name", kHolderName},
                  {"SalesOrPurchase", kHolderBlock},
                  {"SalesAndPurchase", kHolderBlock},
                  {"MemberLineRet", kHolderLines},
                  {"TaxRef", kHolderTaxes}};
    // An empty tag lets each sub-record write under its own element name.
    k.addBody = {{kHolderName, "Name", W::Text},
                 {kHolderBlock, "", W::SubRecords},
                 {kHolderLines, "", W::SubRecords},
                 {kHolderTaxes, "", W::SubRecords}};
    // The image holds only Name and the member lines, which are written as MemberLineRet. The
    // block and the taxes are left out.
    k.image = {{kHolderName, "Name", W::Text}, {kHolderLines, "", W::SubRecordsImage}};
    // The SubRecords rule folds the live block's validation into the holder's, as the Errors test
    // below shows.
    k.rules = {{RuleKind::SubRecords, kHolderBlock}};
    return std::move(k.Finish());
  }();
  return kind;
}

class Holder : public AutomationObject, public FieldRecord {
 public:
  Holder() : FieldRecord(HolderKind()) {}
  const ClassInfo& GetClassInfo() const override {
    static const ClassInfo info = [] {
      ClassInfo c;
      c.name = "holder";
      // Note is published for both put and get, so Invoke can reach the follow-up. Taxes is not
      // published.
      c.members = RecordMembers(HolderKind(), {{"Note", InvokeKind::Put}, {"Note"}, {"Block"}, {"Lines"}});
      return Finish(std::move(c));
    }();
    return info;
  }
};

// The holder's live block, as its field record.
FieldRecord& LiveBlock(Holder& h) { return dynamic_cast<FieldRecord&>(*detail::StoreOf(h).Block(kHolderBlock)); }

// An answer with alternative 1 for the block, two member lines (only the first with a ListID and a
// quantity) and one tax reference.
const char* kHolderRet =
    "<HolderRet><Name>G</Name><SalesAndPurchase><SalesDesc>both</SalesDesc></SalesAndPurchase>"
    "<MemberLineRet><ItemRef><ListID>I1</ListID><FullName>Bolt</FullName></ItemRef><Quantity>2</Quantity></MemberLineRet>"
    "<MemberLineRet><ItemRef><FullName>Nut</FullName></ItemRef></MemberLineRet>"
    "<TaxRef><ListID>T1</ListID><FullName>City</FullName></TaxRef></HolderRet>";

TEST(FieldRecordTest, BlocksAndLinesReadAndWriteThemselvesInsideTheirRecord) {
  Holder h;
  EXPECT_EQ(detail::StoreOf(h).BlockAlternative(kHolderBlock), 0u);  // the first alternative until another is read
  h.FromDom(Element(kHolderRet));
  EXPECT_EQ(h.ObjectState(), qoObjectStateClean);
  EXPECT_EQ(detail::StoreOf(h).BlockAlternative(kHolderBlock), 1u);
  EXPECT_EQ(detail::StoreOf(LiveBlock(h)).Text(0), "both");
  Ref<RecordList> lines = detail::StoreOf(h).LineList(kHolderLines);
  ASSERT_EQ(lines->Count(), 2);
  // LineAt is 1-based: LineAt(1) is Bolt and LineAt(2) is Nut.
  EXPECT_EQ(detail::StoreOf(lines->LineAt(1)).RefName(kMemberItem), "Bolt");
  EXPECT_EQ(detail::StoreOf(lines->LineAt(1)).RefField(kMemberItem)->ListID(), "I1");
  EXPECT_EQ(detail::StoreOf(lines->LineAt(2)).RefName(kMemberItem), "Nut");
  EXPECT_EQ(lines->LineAt(1).ObjectState(), qoObjectStateNew);  // lines keep their own state
  // The tax line's quantity comes from ReadTaxRef, not from the answer.
  EXPECT_EQ(
      detail::StoreOf(detail::StoreOf(h).LineList(kHolderTaxes)->LineAt(1)).CurrencyValue(kMemberQuantity).Raw(),
      10000);

  const std::string add =
      "<Name>G</Name><SalesAndPurchase><SalesDesc>both</SalesDesc></SalesAndPurchase>"
      "<MemberLineAdd><ItemRef><FullName>Bolt</FullName></ItemRef><Quantity>0000002.0000</Quantity></MemberLineAdd>"
      "<MemberLineAdd><ItemRef><FullName>Nut</FullName></ItemRef></MemberLineAdd>"
      "<TaxRef><FullName>City</FullName></TaxRef>";
  // Name is written by W::Text, the block under its alternative's element, and the lines under
  // MemberLineAdd.
  EXPECT_EQ(Written(h, Body::Add), add);
  EXPECT_EQ(Written(h, Body::Image),
            "<Name>G</Name><MemberLineRet><ItemRef><ListID>I1</ListID><FullName>Bolt</FullName></ItemRef>"
            "<Quantity>0000002.0000</Quantity></MemberLineRet><MemberLineRet><ItemRef><FullName>Nut</FullName>"
            "</ItemRef></MemberLineRet>");

  // The answer to an add is read into the same record: nothing stands twice.
  h.FromDom(Element(kHolderRet));
  EXPECT_EQ(detail::StoreOf(h).LineList(kHolderLines)->Count(), 2);
  EXPECT_EQ(detail::StoreOf(h).LineList(kHolderTaxes)->Count(), 1);
  EXPECT_EQ(Written(h, Body::Add), add);
}

TEST(FieldRecordTest, ABlockSwitchLeavesAFreshEmptyBlock) {
  Holder h;
  detail::StoreOf(LiveBlock(h)).SetText(kSoldDesc, "x");
  // Switching away and back discards the "x" put on alternative 0.
  detail::StoreOf(h).SwitchBlock(kHolderBlock, 1);
  EXPECT_EQ(detail::StoreOf(h).BlockAlternative(kHolderBlock), 1u);
  detail::StoreOf(h).SwitchBlock(kHolderBlock, 0);
  EXPECT_EQ(detail::StoreOf(LiveBlock(h)).Text(kSoldDesc), "");
  // W::Text writes an empty Name element. The fresh Sold block writes Price 0.00 but no Desc
  // (TextIfSet) and no AccountRef. The empty lists write nothing.
  EXPECT_EQ(Written(h, Body::Add), "<Name></Name><SalesOrPurchase><Price>0.00</Price></SalesOrPurchase>");
}

// A record of a kind with blocks and lines, made in one allocation with its values, holds its
// sub-records there too: they stay when its texts outgrow that room, and one taken from it
// outlives it.
TEST(FieldRecordTest, SubRecordsOfARecordMadeWithItsValuesStayAndOutliveIt) {
  struct MadeHolder : Holder {
    // MakeRecord is used here only with classes that have a static Kind(), and this subclass gives
    // Holder one.
    static const RecordKind& Kind() { return HolderKind(); }
  };
  Ref<AutomationObject> block, line;
  {
    Ref<MadeHolder> h = MakeRecord<MadeHolder>();
    h->FromDom(Element(kHolderRet));
    // A 5000-byte Note outgrows the room the read took, which forces the texts out while the
    // sub-records stay.
    detail::StoreOf(*h).StoreText(kHolderNote, std::string(5000, 'x'));
    EXPECT_EQ(detail::StoreOf(*h).BlockAlternative(kHolderBlock), 1u);
    ASSERT_EQ(detail::StoreOf(*h).LineList(kHolderLines)->Count(), 2);
    EXPECT_EQ(detail::StoreOf(detail::StoreOf(*h).LineList(kHolderLines)->LineAt(1)).RefName(kMemberItem), "Bolt");
    block = detail::StoreOf(*h).Block(kHolderBlock);
    // Item(Variant(2)) is the second line, Nut.
    line = detail::StoreOf(*h).LineList(kHolderLines)->Item(Variant(2));
  }
  // The holder is gone at the end of the block above, and the block and line taken from it still
  // read their values.
  EXPECT_EQ(detail::StoreOf(*AsFieldRecord(*block)).Text(0), "both");
  EXPECT_EQ(detail::StoreOf(*AsFieldRecord(*line)).RefName(kMemberItem), "Nut");
}

TEST(FieldRecordTest, AFailingSubRecordStopsTheReadAndAFailingLineIsNotAdded) {
  struct Case {
    const char* xml;
    const char* source;
    const char* description;
    int32_t lines;
  };
  // In the first case the block's kind fails on Cost. In the second the first line reads and is
  // added, while the failing second line is not.
  const Case cases[] = {
      {"<R><SalesOrPurchase><Desc>a</Desc><Cost>1</Cost></SalesOrPurchase></R>", "Brindlet: sold", "Unknown Field: Cost", 0},
      {"<R><MemberLineRet><Quantity>1</Quantity></MemberLineRet><MemberLineRet><Desc>d</Desc></MemberLineRet></R>",
       "Brindlet: members", "Unknown Field: Desc", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    Holder h;
    AutomationError e = RaisedBy([&] { h.FromDom(Element(c.xml)); });
    EXPECT_EQ(e.Number(), kErrObject);
    EXPECT_EQ(e.Source(), c.source);
    EXPECT_EQ(e.Description(), c.description);
    EXPECT_EQ(detail::StoreOf(h).LineList(kHolderLines)->Count(), c.lines);
    // The read stops before the holder is marked Clean, so it stays New.
    EXPECT_EQ(h.ObjectState(), qoObjectStateNew);
  }
}

TEST(FieldRecordTest, AChoiceElementSetsItsFlagAndTheFlagChoosesTheTag) {
  Sold b;
  // The % after the number is accepted, and 15 is stored as raw 150000.
  b.FromDom(Element("<SalesOrPurchase><PricePercent>15%</PricePercent></SalesOrPurchase>"));
  EXPECT_TRUE(detail::StoreOf(b).Bool(kSoldIsPercent));
  EXPECT_EQ(detail::StoreOf(b).CurrencyValue(kSoldAmount).Raw(), 150000);
  // Price is read last, so it wins: the flag becomes false and the amount 0.0125.
  b.FromDom(Element("<SalesOrPurchase><PricePercent>15</PricePercent><Price>0.0125</Price></SalesOrPurchase>"));
  EXPECT_FALSE(detail::StoreOf(b).Bool(kSoldIsPercent));
  EXPECT_EQ(Written(b, Body::Add), "<Price>0.0125</Price>");
  detail::StoreOf(b).SetBool(kSoldIsPercent, true);
  detail::StoreOf(b).SetCurrency(kSoldAmount, Currency::FromRaw(83750));
  // With the flag set, the choice writes PricePercent, and raw 83750 writes as 8.375.
  EXPECT_EQ(Written(b, Body::Add), "<PricePercent>8.375</PricePercent>");
  EXPECT_EQ(b.ObjectState(), qoObjectStateNew);  // a block is read without leaving New
}

TEST(FieldRecordTest, ARenamedReferenceDropsTheIdentifierItWasReadWith) {
  Sold b;
  b.FromDom(Element("<SalesOrPurchase><AccountRef><ListID>A1</ListID><FullName>Sales</FullName></AccountRef>"
                    "</SalesOrPurchase>"));
  detail::StoreOf(b).SetRefName(kSoldAccount, "Sales");  // the same name keeps it
  // RefOwn writes the ListID alone while one is kept.
  EXPECT_EQ(Written(b, Body::Add), "<Price>0.00</Price><AccountRef><ListID>A1</ListID></AccountRef>");
  // A different name drops the ListID (kNameDropsId), so only the new FullName is written.
  detail::StoreOf(b).SetRefName(kSoldAccount, "Other Income");
  EXPECT_EQ(Written(b, Body::Add), "<Price>0.00</Price><AccountRef><FullName>Other Income</FullName></AccountRef>");
}

TEST(FieldRecordTest, TheLiveBlocksErrorsJoinTheRecords) {
  Holder h;
  // Four bytes against the Sold limit of 3.
  detail::StoreOf(LiveBlock(h)).SetText(kSoldDesc, "long");
  LiveBlock(h)
      .Errors()
      ->Add(1, "stale", "entry");  // emptied by the block's own validation
  EXPECT_FALSE(h.Validate());
  // Named by their path from the record: the block's field, then the block's own.
  EXPECT_EQ(Entries(*h.Errors()), "0000005B|Block.Desc|long");
  // After a switch, the rules of the new alternative's kind apply, here limit 3 and error 92.
  detail::StoreOf(h).SwitchBlock(kHolderBlock, 1);
  detail::StoreOf(LiveBlock(h)).SetText(0, "longer");
  EXPECT_FALSE(h.Validate());
  EXPECT_EQ(Entries(*h.Errors()), "0000005C|Block.SalesDesc|long");
}

TEST(FieldRecordTest, AFollowUpRunsAfterEveryPutEarlyAndLateBound) {
  Holder h;
  followUps = 0;
  // An early-bound set runs the follow-up, which writes "after " plus the Note into Name.
  detail::StoreOf(h).SetText(kHolderNote, "early");
  EXPECT_EQ(detail::StoreOf(h).Text(kHolderName), "after early");
  // The late-bound put through the published Note member runs it as well.
  Invoke(h, "Note", InvokeKind::Put, {Variant("late")});
  EXPECT_EQ(detail::StoreOf(h).Text(kHolderName), "after late");
  EXPECT_EQ(followUps, 2);
  // The HolderRet sets only Name; a read stores values without running follow-ups.
  h.FromDom(Element("<HolderRet><Name>n</Name></HolderRet>"));
  EXPECT_EQ(followUps, 2);  // reading is no put
}

TEST(FieldRecordTest, LateBoundBlocksAndLinesAreTheirObjects) {
  Holder h;
  // Invoke hands out the very block and line list objects the store holds, not copies.
  Variant block = Invoke(h, "Block", InvokeKind::Get);
  EXPECT_EQ(block.ToObject().get(), detail::StoreOf(h).Block(kHolderBlock).get());
  Variant lines = Invoke(h, "Lines", InvokeKind::Get);
  EXPECT_EQ(lines.ToObject().get(), detail::StoreOf(h).LineList(kHolderLines).get());
}

}  // namespace
}  // namespace brindlet
