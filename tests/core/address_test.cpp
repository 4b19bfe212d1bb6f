/*
 * Tests Address, a record of seven text lines, through its two writers, its reader, its setters,
 * its copies and its late-bound members. Written renders an address with one writer and returns
 * the text. ReadFrom parses a document and hands its root element to FromDom. Filled builds an
 * address with every line set. The state tests use RecordTestAccess to force the modifiable flag
 * and the object state before a setter runs, then check the resulting state and the error RaisedBy
 * caught. Most tests run a table of cases in a loop and label each run, so that a failure names
 * its case.
 */
#include "brindlet/core/address.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/type_info.h"
#include "brindlet/platform/xml/xml_document.h"
#include "tests/support/raised_error.h"
#include "tests/support/record_test_access.h"

namespace brindlet {
namespace {

using testing::RaisedBy;

// Each call starts from a fresh builder, so the text returned is only what this one writer
// appended. The expected strings below are bare element sequences with no enclosing element.
std::string Written(const Address& a, int32_t (*writer)(const Address&, XMLBLDR&)) {
  XMLBLDR b;
  writer(a, b);
  b.JoinText();
  return b.GetXML();
}

// Parses text and hands the root element to FromDom; the document lives as long as the node.
int32_t ReadFrom(Address& a, const std::string& xml) {
  XmlDocument doc;
  EXPECT_TRUE(doc.LoadXml(xml)) << xml;
  return RecordTestAccess::FromDom(a, doc.DocumentElement());
}

// Left in the state a new address starts in, New. Tests that need it Clean or not modifiable force
// that afterwards.
Ref<Address> Filled() {
  auto a = std::make_shared<Address>();
  a->Line1("1 Main St");
  a->Line2("Suite 5");
  a->Line3("Back door");
  a->City("Springfield");
  a->State("IL");
  a->PostalCode("62701");
  a->Country("USA");
  return a;
}

TEST(AddressTest, AddBodyWritesOnlyNonEmptyLinesAndModifyBodyWritesEveryLine) {
  struct Case {
    const char* what;
    std::function<void(Address&)> fill;
    const char* insert;
    const char* modify;
  };
  // The insert form leaves out every empty line, so the empty case writes nothing at all. The
  // modify form always writes all seven elements, giving an empty line a start and end tag pair
  // rather than an empty-element tag.
  const Case cases[] = {
      {"empty", [](Address&) {}, "",
       "<Addr1></Addr1><Addr2></Addr2><Addr3></Addr3><City></City><State></State><PostalCode></PostalCode>"
       "<Country></Country>"},
      {"country only", [](Address& a) { a.Country("Canada"); }, "<Country>Canada</Country>",
       "<Addr1></Addr1><Addr2></Addr2><Addr3></Addr3><City></City><State></State><PostalCode></PostalCode>"
       "<Country>Canada</Country>"},
      {"gaps and escapes",
       [](Address& a) {
         // Covers each escape the expectations show: '&', '<', '>' and the apostrophe as entities,
         // and '@' as a character reference.
         a.Line1("Smith & Sons <Ltd>");
         a.Line3("c/o 'Bob' @ home");
         a.PostalCode(" ");  // white space only: written as a reference, so that it is not dropped
       },
       "<Addr1>Smith &amp; Sons &lt;Ltd&gt;</Addr1><Addr3>c/o &apos;Bob&apos; &#64; home</Addr3>"
       "<PostalCode>&#32;</PostalCode>",
       "<Addr1>Smith &amp; Sons &lt;Ltd&gt;</Addr1><Addr2></Addr2><Addr3>c/o &apos;Bob&apos; &#64; home</Addr3>"
       "<City></City><State></State><PostalCode>&#32;</PostalCode><Country></Country>"},
  };
  for (const Case& c : cases) {
    Address a;
    c.fill(a);
    EXPECT_EQ(Written(a, &RecordTestAccess::XMLInsert), c.insert) << c.what;
    EXPECT_EQ(Written(a, &RecordTestAccess::XMLModify), c.modify) << c.what;
  }
  auto full = Filled();
  EXPECT_EQ(Written(*full, &RecordTestAccess::XMLInsert),
            "<Addr1>1 Main St</Addr1><Addr2>Suite 5</Addr2><Addr3>Back door</Addr3><City>Springfield</City>"
            "<State>IL</State><PostalCode>62701</PostalCode><Country>USA</Country>");
  EXPECT_EQ(full->ObjectState(), qoObjectStateNew) << "writing does not change the state";
}

TEST(AddressTest, SettersFollowTheStateRules) {
  struct Case {
    qoEnumObjectState from;
    bool modifiable;
    qoEnumObjectState to;
    bool refused;
  };
  // Only a Clean address that is not modifiable refuses a change. A New address stays New either
  // way. A Clean one turns Dirty on a change. A Dirty one stays Dirty even when it is not
  // modifiable.
  const Case cases[] = {
      {qoObjectStateNew, true, qoObjectStateNew, false},
      {qoObjectStateNew, false, qoObjectStateNew, false},
      {qoObjectStateClean, true, qoObjectStateDirty, false},
      {qoObjectStateClean, false, qoObjectStateClean, true},
      {qoObjectStateDirty, true, qoObjectStateDirty, false},
      {qoObjectStateDirty, false, qoObjectStateDirty, false},
  };
  const std::function<void(Address&, std::string)> setters[] = {
      [](Address& a, std::string v) { a.Line1(std::move(v)); },
      [](Address& a, std::string v) { a.Line2(std::move(v)); },
      [](Address& a, std::string v) { a.Line3(std::move(v)); },
      [](Address& a, std::string v) { a.City(std::move(v)); },
      [](Address& a, std::string v) { a.State(std::move(v)); },
      [](Address& a, std::string v) { a.PostalCode(std::move(v)); },
      [](Address& a, std::string v) { a.Country(std::move(v)); },
  };
  // The refusal names the line (only a filed transaction's address is not modifiable).
  const char* names[] = {"Line1", "Line2", "Line3", "City", "State", "PostalCode", "Country"};
  // Six cases times seven setters gives 42 runs, each on a fresh Filled address so that no run
  // sees another's change.
  for (const Case& c : cases) {
    for (size_t s = 0; s < std::size(setters); ++s) {
      SCOPED_TRACE(::testing::Message() << "from " << c.from << " modifiable " << c.modifiable << " setter " << s);
      auto a = Filled();
      RecordTestAccess::IsModifiable(*a, c.modifiable);
      RecordTestAccess::SetObjectStateInternal(*a, c.from);
      // RaisedBy returns the error the call raised; a Number of 0 means the setter raised nothing.
      AutomationError e = RaisedBy([&] { setters[s](*a, "changed"); });
      EXPECT_EQ(a->ObjectState(), c.to);
      if (c.refused) {
        EXPECT_EQ(e.Number(), kErrFieldNotModifiable);
        // Pins the raw number as well, so a change to the named constant also fails here.
        EXPECT_EQ(e.Number(), static_cast<int32_t>(0x800403EAu));
        EXPECT_EQ(e.Source(), "Address");
        EXPECT_EQ(e.Description(), testing::FiledRefusal("field \"" + std::string(names[s]) + "\""));
        // A refused setter must leave all seven lines as Filled set them, compared through the
        // insert form.
        EXPECT_EQ(Written(*a, &RecordTestAccess::XMLInsert), Written(*Filled(), &RecordTestAccess::XMLInsert))
            << "old text kept";
      } else {
        EXPECT_EQ(e.Number(), 0);
        EXPECT_NE(Written(*a, &RecordTestAccess::XMLInsert).find("changed"), std::string::npos);
      }
    }
  }
}

// No comparison with the stored text is made: any setter call on a Clean, modifiable address marks
// it Dirty.
TEST(AddressTest, SettingTheSameTextStillMarksACleanAddressDirty) {
  auto a = Filled();
  RecordTestAccess::SetObjectStateInternal(*a, qoObjectStateClean);
  a->City("Springfield");
  EXPECT_EQ(a->ObjectState(), qoObjectStateDirty);
}

// UserData is set on a Clean address that is not modifiable, yet raises no refusal and leaves the
// state Clean. The writers never emit it.
TEST(AddressTest, UserDataIsKeptWithoutTouchingTheState) {
  auto a = Filled();
  RecordTestAccess::IsModifiable(*a, false);
  RecordTestAccess::SetObjectStateInternal(*a, qoObjectStateClean);
  auto other = std::make_shared<Address>();
  a->UserData(Variant(other));
  EXPECT_EQ(a->ObjectState(), qoObjectStateClean);
  EXPECT_EQ(a->UserData().ToObject(), other) << "an object is held by reference";
  EXPECT_EQ(Written(*a, &RecordTestAccess::XMLInsert).find("UserData"), std::string::npos);
}

// Line2 is set before the read, and the element carries no Addr2, so the reader overwrites only
// the lines it finds. UserData and the modifiable flag also survive the read.
TEST(AddressTest, ReaderTakesTheSevenElementsAndLeavesTheAddressClean) {
  Address a;
  RecordTestAccess::IsModifiable(a, false);
  a.UserData(Variant("kept"));
  a.Line2("old line 2");
  EXPECT_EQ(ReadFrom(a,
                     "<BillAddress><Addr1>A &amp; B</Addr1><Addr3>Dock 4</Addr3><City>Leeds</City>"
                     "<State>WY</State><PostalCode>LS1</PostalCode><Country>UK</Country></BillAddress>"),
            0);
  EXPECT_EQ(a.Line1(), "A & B");
  EXPECT_EQ(a.Line2(), "old line 2") << "a line the element does not carry keeps its value";
  EXPECT_EQ(a.Line3(), "Dock 4");
  EXPECT_EQ(a.City(), "Leeds");
  EXPECT_EQ(a.State(), "WY");
  EXPECT_EQ(a.PostalCode(), "LS1");
  EXPECT_EQ(a.Country(), "UK");
  EXPECT_EQ(a.ObjectState(), qoObjectStateClean);
  EXPECT_EQ(a.UserData().ToString(), "kept");
  // IsModifiable was not touched by the reader: the clean address still refuses changes.
  EXPECT_EQ(RaisedBy([&] { a.Line1("x"); }).Number(), kErrFieldNotModifiable);

  // A Dirty address read from an empty element still ends Clean, with City untouched. The reader
  // sets the state whatever the element holds.
  Address dirty;
  RecordTestAccess::SetObjectStateInternal(dirty, qoObjectStateDirty);
  dirty.City("Paris");
  ReadFrom(dirty, "<ShipAddress/>");
  EXPECT_EQ(dirty.ObjectState(), qoObjectStateClean);
  EXPECT_EQ(dirty.City(), "Paris");
}

// The reader stores elements in document order and stops at the first unknown one. Addr1 is kept,
// City is never reached, and the state stays New.
TEST(AddressTest, ReaderRefusesAnUnknownElementAfterStoringTheOnesBeforeIt) {
  Address a;
  AutomationError e = RaisedBy([&] { ReadFrom(a, "<BillAddress><Addr1>First</Addr1><Note>x</Note><City>C</City></BillAddress>"); });
  EXPECT_EQ(e.Number(), static_cast<int32_t>(0x800403EBu));
  EXPECT_EQ(e.Source(), "Brindlet: Address");
  EXPECT_EQ(e.Description(), "Unknown field: Note");
  EXPECT_EQ(a.Line1(), "First");
  EXPECT_EQ(a.City(), "") << "the rest of the element is not read";
  EXPECT_EQ(a.ObjectState(), qoObjectStateNew);

  // Element names are compared exactly.
  EXPECT_EQ(RaisedBy([&] { ReadFrom(a, "<A><addr1>x</addr1></A>"); }).Description(), "Unknown field: addr1");
}

// Forms the package does not write but XML allows read as the plain form does: a prefix, a
// text in pieces; a text of the address element itself is refused as an unnamed field.
TEST(AddressTest, ReaderTakesEveryWrittenFormOfTheLines) {
  // All three forms must give the same two lines: a prefixed name, text split by a CDATA section,
  // and text split by a comment.
  const char* forms[] = {
      "<BillAddress><Addr1>1 Main</Addr1><City>Leeds</City></BillAddress>",
      "<BillAddress><q:Addr1>1 Main</q:Addr1><City>Leeds</City></BillAddress>",
      "<BillAddress><Addr1>1 <![CDATA[Main]]></Addr1><City>Le<!-- x -->eds</City></BillAddress>",
  };
  for (const char* form : forms) {
    SCOPED_TRACE(form);
    Address a;
    ReadFrom(a, form);
    EXPECT_EQ(a.Line1(), "1 Main");
    EXPECT_EQ(a.City(), "Leeds");
  }
  Address a;
  // Text directly inside the address element is refused as a field with an empty name, so the
  // message ends right after the colon.
  EXPECT_EQ(RaisedBy([&] { ReadFrom(a, "<BillAddress>stray<Addr1>1 Main</Addr1></BillAddress>"); }).Description(),
            "Unknown field: ");
}

// The source is made Clean first, so the check after each copy shows that copying leaves the
// source's state alone.
TEST(AddressTest, CopyGoesThroughTheTargetsSetters) {
  auto source = Filled();
  RecordTestAccess::SetObjectStateInternal(*source, qoObjectStateClean);
  const std::string image = Written(*source, &RecordTestAccess::XMLModify);

  // Both copy entry points must behave the same. They must match the source's modify image,
  // including overwriting Line2, and leave the target Dirty.
  const std::function<void(const Address&, Address&)> copies[] = {
      [](const Address& s, Address& t) { s.CopyAddress(t); },
      [](const Address& s, Address& t) { CopyAddressFields(s, t); },
  };
  for (const auto& copy : copies) {
    Address target;
    target.Line2("to be overwritten");
    RecordTestAccess::SetObjectStateInternal(target, qoObjectStateClean);
    copy(*source, target);
    EXPECT_EQ(Written(target, &RecordTestAccess::XMLModify), image);
    EXPECT_EQ(target.ObjectState(), qoObjectStateDirty);
    EXPECT_EQ(source->ObjectState(), qoObjectStateClean);

    Address locked;
    locked.Line1("keep");
    RecordTestAccess::IsModifiable(locked, false);
    RecordTestAccess::SetObjectStateInternal(locked, qoObjectStateClean);
    // Against a locked target the copy raises the refusal. Line1 and the Clean state are checked
    // afterwards to show they are unchanged.
    EXPECT_EQ(RaisedBy([&] { copy(*source, locked); }).Number(), kErrFieldNotModifiable);
    EXPECT_EQ(locked.Line1(), "keep");
    EXPECT_EQ(locked.ObjectState(), qoObjectStateClean);
  }
}

// IsEmpty treats a single blank as text, and turns true again once that line is set back to "".
TEST(AddressTest, IsEmptyAndValidate) {
  Address a;
  EXPECT_TRUE(a.IsEmpty());
  a.State(" ");
  EXPECT_FALSE(a.IsEmpty()) << "a single blank is text";
  a.State("");
  EXPECT_TRUE(a.IsEmpty());

  a.Errors()->Add(5, "City", "left over");
  // Validate returns true with no errors left. The entry added by hand is gone, and a
  // 500-character line adds none.
  a.Line1(std::string(500, 'x'));
  EXPECT_TRUE(a.Validate());
  EXPECT_EQ(a.Errors()->Count(), 0);
  EXPECT_EQ(a.Errors(), a.Errors()) << "one list for the address's life";
}

// The class and interface identifiers are fixed strings checked exactly, and the class is marked
// not creatable.
TEST(AddressTest, LateBoundMembers) {
  auto a = std::make_shared<Address>();
  const ClassInfo& info = a->GetClassInfo();
  EXPECT_EQ(info.clsid, "{48DB9A9C-C84D-40C3-A927-5E27A71F39F5}");
  EXPECT_EQ(info.iid, "{09956754-BB1B-4541-B00F-20DB4BE9F5BA}");
  EXPECT_FALSE(info.creatable);

  // The same members as the direct calls above, reached by name through Invoke, with Put, Get and
  // Method kinds.
  Invoke(*a, "City", InvokeKind::Put, {Variant("Oslo")});
  EXPECT_EQ(Invoke(*a, "City", InvokeKind::Get).ToString(), "Oslo");
  EXPECT_FALSE(Invoke(*a, "IsEmpty", InvokeKind::Method).ToBool());
  EXPECT_EQ(Invoke(*a, "ObjectState", InvokeKind::Get).ToInt32(), qoObjectStateNew);

  auto target = std::make_shared<Address>();
  Invoke(*a, "CopyAddress", InvokeKind::Method, {Variant(target)});
  EXPECT_EQ(target->City(), "Oslo");
  // CopyAddress given an unset object reference raises rtObjectNotSet. FromDom, used internally by
  // the reader, is refused when called through Invoke.
  EXPECT_EQ(RaisedBy([&] { Invoke(*a, "CopyAddress", InvokeKind::Method, {Variant(Ref<AutomationObject>())}); })
                .Number(),
            rtObjectNotSet);
  // The internal members are not reachable late-bound.
  EXPECT_EQ(RaisedBy([&] { Invoke(*a, "FromDom", InvokeKind::Method, {Variant()}); }).Number(), 438);
}

}  // namespace
}  // namespace brindlet
