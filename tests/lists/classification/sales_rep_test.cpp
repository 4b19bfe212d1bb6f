/*
 * Unit tests for one sales representative record, with no connection. The record's FullName and
 * CollectionKey are its entity's full name, its own Name stays empty, and a Name element raises on
 * read. The add body writes Initial only when it is non-empty. It names the entity by full name
 * when one is set, else by the stored ListID, else not at all. Once a record is read, setting
 * Initial or Entity raises, and a modify body is always refused.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/lists/classification/sales_rep.h"
#include "tests/lists/classification/record_test_support.h"
#include "tests/support/record_test_access.h"

namespace brindlet {
namespace {

using testing::Body;
using testing::Element;
using testing::RaisedBy;
using testing::Written;

TEST(SalesRepTest, KeyedByItsEntityAndNamedByNothing) {
  SalesRep r;
  EXPECT_EQ(r.Entity(), "");
  EXPECT_EQ(r.FullName(), "");
  r.Entity("Dan Brown");
  r.Initial("DB");
  // Text stored directly under the name field changes neither Name nor FullName, which come from
  // the entity.
  RecordTestAccess::StoreText(r, kFieldName, "ignored");
  EXPECT_EQ(r.FullName(), "Dan Brown");
  EXPECT_EQ(r.CollectionKey(), "Dan Brown");
  EXPECT_EQ(r.Name(), "");
  // The value member, read through late binding, also gives the entity's name.
  EXPECT_EQ(Invoke(r, kDispIdValue, InvokeKind::Get).ToString(), "Dan Brown");
}

TEST(SalesRepTest, AddBody) {
  struct Case {
    std::string initial, entity, listID, body;
  };
  const Case cases[] = {
      {"DB", "Dan Brown", "", "<Initial>DB</Initial><IsActive>true</IsActive>"
                              "<SalesRepEntityRef><FullName>Dan Brown</FullName></SalesRepEntityRef>"},
      {"", "Dan Brown", "E-1", "<IsActive>true</IsActive>"
                               "<SalesRepEntityRef><FullName>Dan Brown</FullName></SalesRepEntityRef>"},
      {"DB", "", "E-1", "<Initial>DB</Initial><IsActive>true</IsActive>"
                        "<SalesRepEntityRef><ListID>E-1</ListID></SalesRepEntityRef>"},
      {"DB", "", "", "<Initial>DB</Initial><IsActive>true</IsActive>"},
  };
  for (const Case& c : cases) {
    SalesRep r;
    r.Initial(c.initial);
    r.Entity(c.entity);
    // Writes the entity reference's ListID directly, bypassing the setters, so each case can pair
    // an identifier with or without a full name.
    RecordTestAccess::StoreRefID(r, SalesRep::kEntity, c.listID);
    // When both a full name and a ListID are set, only the full name is written, as the second
    // case shows.
    EXPECT_EQ(Written(r, Body::Add), c.body);
  }
}

// The image writes the entity as it was read, so a representative read back from a saved
// file names it by both its identifier and its full name.
TEST(SalesRepTest, ReadImageAndReadBack) {
  SalesRep r;
  r.FromDom(Element("<SalesRepRet><ListID>R1</ListID><TimeCreated>2002-10-23T14:05:00</TimeCreated>"
                    "<TimeModified>2002-10-23T14:05:00</TimeModified><EditSequence>4</EditSequence>"
                    "<Initial></Initial><IsActive>true</IsActive>"
                    "<SalesRepEntityRef><ListID>E-1</ListID><FullName>Dan Brown</FullName></SalesRepEntityRef>"
                    "</SalesRepRet>"));
  // The read keeps both the ListID and the full name of the entity reference.
  EXPECT_EQ(r.ObjectState(), qoObjectStateClean);
  EXPECT_EQ(RecordTestAccess::RefField(r, SalesRep::kEntity)->ListID(), "E-1");
  // The empty Initial element is written back as an empty element.
  const std::string image = Written(r, Body::Image);
  EXPECT_EQ(image,
            "<ListID>R1</ListID><TimeCreated>2002-10-23T14:05:00</TimeCreated>"
            "<TimeModified>2002-10-23T14:05:00</TimeModified>"
            "<EditSequence>4</EditSequence><Initial></Initial><IsActive>true</IsActive><SalesRepEntityRef><ListID>E-1"
            "</ListID><FullName>Dan Brown</FullName></SalesRepEntityRef>");
  SalesRep back;
  // The image, wrapped in a SalesRepRet element, reads back with the entity's name and identifier
  // intact.
  back.FromDom(Element("<SalesRepRet>" + image + "</SalesRepRet>"));
  EXPECT_EQ(back.Entity(), "Dan Brown");
  EXPECT_EQ(RecordTestAccess::RefField(back, SalesRep::kEntity)->ListID(), "E-1");
}

TEST(SalesRepTest, InitialsAndEntityAreFixedOnceRead) {
  SalesRep r;
  r.FromDom(Element("<SalesRepRet><Initial>DB</Initial>"
                    "<SalesRepEntityRef><FullName>Dan Brown</FullName></SalesRepEntityRef></SalesRepRet>"));
  // Each setter raises kErrFieldNotModifiable with source "SalesRep", and the values read stay as
  // they were.
  const std::function<void()> setters[] = {[&] { r.Initial("XX"); }, [&] { r.Entity("Other"); }};
  for (const auto& set : setters) {
    AutomationError e = RaisedBy(set);
    EXPECT_EQ(e.Number(), kErrFieldNotModifiable);
    EXPECT_EQ(e.Source(), "SalesRep");
  }
  EXPECT_EQ(r.Initial(), "DB");
  EXPECT_EQ(r.Entity(), "Dan Brown");
  // Setting UserData does not mark the record changed, so it stays clean.
  r.UserData(Variant("note"));
  EXPECT_EQ(r.ObjectState(), qoObjectStateClean);
  EXPECT_TRUE(r.Validate()) << "a clean representative is valid without any check";
}

TEST(SalesRepTest, RefusesANameElementAndItsModifyBody) {
  SalesRep r;
  // Name is no field of a representative, so reading an element that holds one raises "Unknown
  // Field: Name".
  AutomationError read = RaisedBy([&] { r.FromDom(Element("<SalesRepRet><Name>x</Name></SalesRepRet>")); });
  EXPECT_EQ(read.Source(), "Brindlet: SalesRep");
  EXPECT_EQ(read.Description(), "Unknown Field: Name");
  AutomationError modify = RaisedBy([&] { Written(r, Body::Modify); });
  EXPECT_EQ(modify.Number(), kErrObject);
  EXPECT_EQ(modify.Source(), "Brindlet: SalesRep");
  EXPECT_EQ(modify.Description(), "XMLModify not supported");
}

}  // namespace
}  // namespace brindlet
