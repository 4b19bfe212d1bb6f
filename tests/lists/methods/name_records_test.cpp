// The records of the frame: ship and payment methods (a name and an active flag) and
// sales tax codes, read, written and validated without a session.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_list_object_refs.h"
#include "brindlet/lists/methods/payment_method.h"
#include "brindlet/lists/sales_tax_codes/sales_tax_code.h"
#include "brindlet/lists/methods/ship_method.h"
#include "brindlet/platform/automation/type_info.h"
#include "tests/lists/classification/record_test_support.h"
#include "tests/support/record_test_access.h"

namespace brindlet {
namespace {

using testing::Body;
using testing::Element;
using testing::Entries;
using testing::RaisedBy;
using testing::Written;

// Name and IsActive setters are reached through casts to the concrete class, so the shared fixture
// can call them on a plain ListRecord.
struct Method {
  const char* word;
  std::function<Ref<ListRecord>()> make;
  std::function<void(ListRecord&, const std::string&)> setName;
  std::function<void(ListRecord&, bool)> setActive;
};

void PrintTo(const Method& m, std::ostream* os) { *os << m.word; }

// Only the two method kinds run these cases; sales tax codes have their own tests at the end of
// this file.
const Method kMethods[] = {
    {"ShipMethod", [] { return std::make_shared<ShipMethod>(); },
     [](ListRecord& r, const std::string& n) { dynamic_cast<ShipMethod&>(r).Name(n); },
     [](ListRecord& r, bool a) { dynamic_cast<ShipMethod&>(r).IsActive(a); }},
    {"PaymentMethod", [] { return std::make_shared<PaymentMethod>(); },
     [](ListRecord& r, const std::string& n) { dynamic_cast<PaymentMethod&>(r).Name(n); },
     [](ListRecord& r, bool a) { dynamic_cast<PaymentMethod&>(r).IsActive(a); }},
};

class MethodRecordTest : public ::testing::TestWithParam<Method> {
 protected:
  std::string W() const { return GetParam().word; }
  // Builds the record in code rather than reading it, so it is new and its setters are allowed.
  Ref<ListRecord> Named(const std::string& name) const {
    auto r = GetParam().make();
    GetParam().setName(*r, name);
    return r;
  }
  // Wraps the children in the kind's Ret element; reading one this way makes the record clean.
  Ref<ListRecord> Read(const std::string& children) const {
    auto r = GetParam().make();
    r->FromDom(Element("<" + W() + "Ret>" + children + "</" + W() + "Ret>"));
    return r;
  }
};

// IsActive is written every time and is true by default. An empty name still writes an empty Name
// element, and the setters keep the record new.
TEST_P(MethodRecordTest, AddBodyIsNameAndActiveFlag) {
  auto r = Named("UPS");
  EXPECT_EQ(Written(*r, Body::Add), "<Name>UPS</Name><IsActive>true</IsActive>");
  GetParam().setActive(*r, false);
  GetParam().setName(*r, "");
  EXPECT_EQ(Written(*r, Body::Add), "<Name></Name><IsActive>false</IsActive>");
  EXPECT_EQ(r->ObjectState(), qoObjectStateNew);
}

// The limit counts characters, not bytes: 31 letters pass, 32 are refused and an empty name is
// refused. The last case, two bytes for é plus 30 letters, is 31 characters and passes. Entries
// read as code|field|message.
TEST_P(MethodRecordTest, NameRule) {
  struct Case {
    std::string name;
    std::string entries;
  };
  const Case cases[] = {
      {std::string(31, 'x'), ""},
      {std::string(32, 'x'), "800403F5|Name|Name cannot exceed 31 characters"},
      {"", "800403F4|Name|Name cannot be null"},
      {"\xC3\xA9" + std::string(30, 'x'), ""},  // 31 characters in 32 bytes
  };
  for (const Case& c : cases) {
    auto r = Named(c.name);
    EXPECT_EQ(r->Validate(), c.entries.empty()) << c.name;
    EXPECT_EQ(Entries(*r->Errors()), c.entries) << c.name;
  }
  auto r = Named("");
  r->Validate();
  GetParam().setName(*r, "Fine");
  EXPECT_TRUE(r->Validate());  // the entries of the earlier call are gone
  EXPECT_EQ(r->Errors()->Count(), 0);
  // A clean record read from the package passes Validate even with an empty name.
  auto clean = Read("<Name></Name>");
  EXPECT_TRUE(clean->Validate());
}

// Only the name and active flag are given, so ListID reads empty and TimeCreated as a zero date.
// FullName and CollectionKey both equal the name, and there are no children.
TEST_P(MethodRecordTest, ReadingTakesTheFrameElementsOnly) {
  auto r = Read("<Name>Ground</Name><IsActive>false</IsActive>");
  EXPECT_EQ(r->ObjectState(), qoObjectStateClean);
  EXPECT_EQ(r->ListID(), "");
  EXPECT_TRUE(r->TimeCreated().IsZero());
  EXPECT_FALSE(r->IsActive());
  EXPECT_EQ(r->FullName(), "Ground");
  EXPECT_EQ(r->CollectionKey(), "Ground");
  EXPECT_FALSE(r->SupportsChildren());
  EXPECT_EQ(r->Children(), nullptr);

  // The unknown element raises "Unknown Field: ParentRef". Name, read before it, is kept, but the
  // record stays new rather than becoming clean.
  auto partly = GetParam().make();
  AutomationError e = RaisedBy([&] {
    partly->FromDom(Element("<" + W() + "Ret><Name>Air</Name><ParentRef><FullName>X</FullName></ParentRef></" + W() +
                            "Ret>"));
  });
  EXPECT_EQ(e.Number(), kErrObject);
  EXPECT_EQ(e.Source(), "Brindlet: " + W());
  EXPECT_EQ(e.Description(), "Unknown Field: ParentRef");
  EXPECT_EQ(partly->Name(), "Air");
  EXPECT_EQ(partly->ObjectState(), qoObjectStateNew);
}

// On a record read from the package, the Name and IsActive setters raise kErrFieldNotModifiable
// and leave the values as they were. UserData can still be set and leaves the record clean, while
// asking for a Modify body raises "Modify not allowed".
TEST_P(MethodRecordTest, ARecordFromThePackageTakesNoChangeButUserData) {
  auto r = Read("<ListID>1-1</ListID><Name>Air</Name><IsActive>true</IsActive>");
  AutomationError e = RaisedBy([&] { GetParam().setName(*r, "Sea"); });
  EXPECT_EQ(e.Number(), kErrFieldNotModifiable);
  EXPECT_EQ(e.Source(), W());
  EXPECT_EQ(RaisedBy([&] { GetParam().setActive(*r, false); }).Number(), kErrFieldNotModifiable);
  EXPECT_EQ(r->Name(), "Air");
  EXPECT_TRUE(r->IsActive());
  r->UserData(Variant("note"));
  EXPECT_EQ(r->ObjectState(), qoObjectStateClean);
  AutomationError modify = RaisedBy([&] { Written(*r, Body::Modify); });
  EXPECT_EQ(modify.Number(), kErrObject);
  EXPECT_EQ(modify.Source(), "Brindlet: " + W());
  EXPECT_EQ(modify.Description(), "Modify not allowed");
}

// A TimeModified the record never read is written as None. UserData is written when it holds a
// plain value such as 42, and left out when it holds an object.
TEST_P(MethodRecordTest, ImageKeepsTheTimesAndUserDataWhenPlain) {
  auto r = Read("<ListID>1-1</ListID><TimeCreated>2002-10-23T14:05:00</TimeCreated><EditSequence>3</EditSequence>"
                "<Name>Air</Name><IsActive>true</IsActive>");
  const std::string head =
      "<ListID>1-1</ListID><TimeCreated>2002-10-23T14:05:00</TimeCreated><TimeModified>None</TimeModified>"
      "<EditSequence>3</EditSequence><Name>Air</Name><IsActive>true</IsActive>";
  EXPECT_EQ(Written(*r, Body::Image), head);
  r->UserData(Variant(int32_t{42}));
  EXPECT_EQ(Written(*r, Body::Image), head + "<UserData>42</UserData>");
  r->UserData(Variant(Ref<AutomationObject>(GetParam().make())));
  EXPECT_EQ(Written(*r, Body::Image), head);
}

INSTANTIATE_TEST_SUITE_P(Methods, MethodRecordTest, ::testing::ValuesIn(kMethods),
                         [](const auto& info) { return std::string(info.param.word); });

// The same CollectionKey is exposed as a method on ShipMethod and as a property on PaymentMethod.
// For PaymentMethod, the default-value id kDispIdValue also returns the name.
TEST(MethodRecordTypeInfo, CollectionKeyIsAMethodOfShipMethodsAndAPropertyOfPaymentMethods) {
  ShipMethod ship;
  PaymentMethod pay;
  ship.Name("UPS");
  pay.Name("Cash");
  EXPECT_EQ(Invoke(ship, "CollectionKey", InvokeKind::Method).ToString(), "UPS");
  EXPECT_EQ(Invoke(pay, "CollectionKey", InvokeKind::Get).ToString(), "Cash");
  EXPECT_EQ(ship.GetClassInfo().Find("CollectionKey", InvokeKind::Method)->kind, InvokeKind::Method);
  EXPECT_EQ(pay.GetClassInfo().Find("CollectionKey", InvokeKind::Get)->kind, InvokeKind::Get);
  EXPECT_EQ(Invoke(pay, kDispIdValue, InvokeKind::Get).ToString(), "Cash");
}

// --- Sales tax codes ---------------------------------------------------------------------

Ref<SalesTaxCode> Code(const std::string& name, const std::string& desc = "", bool taxable = false) {
  // Fields are written through RecordTestAccess rather than setters, so the record stays new and
  // can reach Validate and the Add body.
  auto c = std::make_shared<SalesTaxCode>();
  RecordTestAccess::StoreText(*c, kFieldName, name);
  RecordTestAccess::StoreText(*c, SalesTaxCode::kDescription, desc);
  RecordTestAccess::StoreBool(*c, SalesTaxCode::kIsTaxable, taxable);
  return c;
}

TEST(SalesTaxCodeTest, ValidationLimitsNameAndDescription) {
  struct Case {
    std::string name, desc, entries;
  };
  // Names are limited to 3 characters and descriptions to 31. When both break a rule, one call
  // reports both, name first, separated by ';'.
  const Case cases[] = {
      {"Tax", std::string(31, 'd'), ""},
      {"Taxe", "", "80040578|Name|Sales tax code name cannot exceed 3 characters"},
      {"", "", "800403F4|Name|Name cannot be null"},
      {"Non", std::string(32, 'd'), "80040579|Description|Sales tax code description cannot exceed 31 characters"},
      {"", std::string(32, 'd'),
       "800403F4|Name|Name cannot be null;80040579|Description|Sales tax code description cannot exceed 31 "
       "characters"},
  };
  for (const Case& c : cases) {
    auto code = Code(c.name, c.desc);
    EXPECT_EQ(code->Validate(), c.entries.empty()) << c.name;
    EXPECT_EQ(Entries(*code->Errors()), c.entries) << c.name;
  }
  auto clean = std::make_shared<SalesTaxCode>();
  // Read from the package, a 40-character description still passes Validate.
  clean->FromDom(Element("<SalesTaxCodeRet><Name>Taxable</Name><Desc>" + std::string(40, 'd') + "</Desc></SalesTaxCodeRet>"));
  EXPECT_TRUE(clean->Validate());
  EXPECT_EQ(clean->Errors()->Count(), 0);
}

TEST(SalesTaxCodeTest, AddBodyAlwaysCarriesTaxabilityAndDescription) {
  // IsTaxable and Desc follow Name and IsActive even when they are false and empty.
  EXPECT_EQ(Written(*Code("Non"), Body::Add), "<Name>Non</Name><IsActive>true</IsActive><IsTaxable>false</IsTaxable><Desc></Desc>");
  EXPECT_EQ(Written(*Code("Tax", "Taxable sales", true), Body::Add),
            "<Name>Tax</Name><IsActive>true</IsActive><IsTaxable>true</IsTaxable><Desc>Taxable sales</Desc>");
}

TEST(SalesTaxCodeTest, ReadsItsOwnElementsAndWritesThemBackInItsImage) {
  auto code = std::make_shared<SalesTaxCode>();
  code->FromDom(Element("<SalesTaxCodeRet><ListID>20000-1</ListID><TimeCreated>2002-10-23T14:05:00</TimeCreated>"
                        "<TimeModified>2002-10-23T14:05:00</TimeModified><EditSequence>9</EditSequence>"
                        "<Name>Tax</Name><IsActive>true</IsActive><IsTaxable>true</IsTaxable>"
                        "<Desc>Taxable</Desc></SalesTaxCodeRet>"));
  EXPECT_TRUE(code->IsTaxable());
  EXPECT_EQ(code->Description(), "Taxable");
  // The image writes back every element read, in the same order as the answer.
  EXPECT_EQ(Written(*code, Body::Image),
            "<ListID>20000-1</ListID><TimeCreated>2002-10-23T14:05:00</TimeCreated>"
            "<TimeModified>2002-10-23T14:05:00</TimeModified>"
            "<EditSequence>9</EditSequence><Name>Tax</Name><IsActive>true</IsActive><IsTaxable>true</IsTaxable>"
            "<Desc>Taxable</Desc>");
  code->UserData(Variant("x"));
  EXPECT_EQ(code->ObjectState(), qoObjectStateClean);
  EXPECT_EQ(RaisedBy([&] { code->FromDom(Element("<SalesTaxCodeRet><ItemSalesTaxRef/></SalesTaxCodeRet>")); })
                .Description(),
            "Unknown Field: ItemSalesTaxRef");
  // The refusal text differs from the method records': "XMLModify not supported" instead of
  // "Modify not allowed".
  AutomationError modify = RaisedBy([&] { Written(*code, Body::Modify); });
  EXPECT_EQ(modify.Source(), "Brindlet: SalesTaxCode");
  EXPECT_EQ(modify.Description(), "XMLModify not supported");
}

TEST(SalesTaxCodeTest, FlatButChildrenIsAnEmptySetAndTimesReadAsText) {
  auto code = Code("Tax");
  EXPECT_FALSE(code->SupportsChildren());
  EXPECT_EQ(code->Parent(), "");
  // Unlike the method records, Children is not null but an empty set, and repeated calls return
  // the same object.
  ASSERT_NE(code->Children(), nullptr);
  EXPECT_EQ(code->Children()->Count(), 0);
  EXPECT_EQ(code->Children(), code->Children());
  // Through Invoke, TimeCreated comes back as a string: the text of a default Date, which is not
  // empty.
  Variant created = Invoke(*code, "TimeCreated", InvokeKind::Get);
  EXPECT_EQ(created.Type(), VariantType::String);
  EXPECT_EQ(created.ToString(), Variant(Date()).ToString());
  EXPECT_NE(created.ToString(), "");
}

}  // namespace
}  // namespace brindlet
