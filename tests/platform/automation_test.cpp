// Late binding, class factories and registration, seen through the library's own classes.
#include <gtest/gtest.h>

#include <functional>

#include "brindlet/core/qc_enum.h"
#include "brindlet/core/qc_error.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/enumerator.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/platform/automation/variant.h"
#include "tests/support/raised_error.h"

namespace brindlet {
namespace {

// ErrorOf runs f, takes the error RaisedBy reports for it and keeps only its number, so the checks
// that use it compare codes and not descriptions.
int32_t ErrorOf(const std::function<void()>& f) { return brindlet::testing::RaisedBy(f).Number(); }

TEST(VariantTest, ConversionsTheLibraryReliesOn) {
  // True converts to -1, the integer with every bit set, not to 1.
  EXPECT_EQ(Variant(true).ToInt32(), -1);
  // Blanks around the digits are accepted when text converts to a 16-bit integer.
  EXPECT_EQ(Variant("  42 ").ToInt16(), 42);
  // A half goes to the even neighbour: 2.5 gives 2 here, and 3.5 gives 4 on the next line, so
  // neither direction is fixed.
  EXPECT_EQ(Variant(2.5).ToInt32(), 2);  // half to even
  EXPECT_EQ(Variant(3.5).ToInt32(), 4);
  EXPECT_EQ(Variant(int32_t{7}).ToString(), "7");
  // A Boolean's text is capitalised as "False", and "True" reads back as true on the next line.
  EXPECT_EQ(Variant(false).ToString(), "False");
  EXPECT_TRUE(Variant("True").ToBool());
  // 40000 is above the 16-bit limit of 32767, so the conversion raises overflow instead of
  // wrapping.
  EXPECT_EQ(ErrorOf([] { Variant(int32_t{40000}).ToInt16(); }), rtOverflow);
  EXPECT_EQ(ErrorOf([] { Variant("abc").ToInt32(); }), rtTypeMismatch);
  // Texts that a C library would read as not-a-number or infinity are not numbers here: IsNumeric
  // says no, and Boolean and date conversions raise type mismatch.
  for (const char* notANumber : {"nan", "-inf", "Infinity"}) {
    SCOPED_TRACE(notANumber);
    EXPECT_FALSE(Variant(notANumber).IsNumeric());
    EXPECT_EQ(ErrorOf([&] { Variant(notANumber).ToBool(); }), rtTypeMismatch);
    EXPECT_EQ(ErrorOf([&] { Variant(notANumber).ToDate(); }), rtTypeMismatch);
  }
  EXPECT_EQ(ErrorOf([] { Variant("x").ToObject(); }), rtTypeMismatch);
  // Null has no text: converting it raises type mismatch instead of giving the empty string.
  EXPECT_EQ(ErrorOf([] { Variant::Null().ToString(); }), rtTypeMismatch);
  Ref<QCEnum> table = std::make_shared<QCEnum>();
  // ToObjectAs gives back the held pointer when the class matches, and null rather than an error
  // when it does not, as the next line shows.
  EXPECT_EQ(Variant(table).ToObjectAs<QCEnum>(), table);
  EXPECT_EQ(Variant(table).ToObjectAs<qcError>(), nullptr);
}

TEST(InvokeTest, QCEnumByNameAndByDispatchId) {
  auto table = std::make_shared<QCEnum>();
  AutomationObject& o = *table;
  // Add returns the new value as an object Variant; it gets no third argument here, which the
  // CollectionKey check below relies on.
  Variant added = Invoke(o, "Add", InvokeKind::Method, {Variant(int16_t{4}), "Other Charge"});
  // Member names ignore letter case, so "add" reaches Add; the third argument sets the XML tag
  // that ItemByCode's result reports below.
  Invoke(o, "add", InvokeKind::Method, {Variant(int32_t{9}), "Sales Tax Item", "SalesTax"});
  EXPECT_EQ(Invoke(o, "Count", InvokeKind::Get).ToInt32(), 2);
  // A method call on a property still reaches the property's get.
  EXPECT_EQ(Invoke(o, "Count", InvokeKind::Method).ToInt32(), 2);  // a property read as a call
  // The first value was added without a key, and its CollectionKey comes back as "OtherCharge",
  // its description without the blank.
  EXPECT_EQ(Invoke(*added.ToObject(), "CollectionKey", InvokeKind::Get).ToString(), "OtherCharge");
  EXPECT_EQ(table->ItemByCode(9)->XMLTagInternal(), "SalesTax");

  // Item is the default member.
  Variant byDefault = Invoke(o, kDispIdValue, InvokeKind::Method, {"OtherCharge"});
  // The default member takes the collection key "OtherCharge", not the description, and returns
  // the same object Add returned.
  EXPECT_EQ(byDefault.ToObject(), added.ToObject());
  // Item also takes a one-based position: 1 is the first value added.
  EXPECT_EQ(Invoke(o, "Item", InvokeKind::Method, {Variant(int32_t{1})}).ToObject(), added.ToObject());
  // ItemByCode looks up by code, so 9 finds the second value, not a position.
  EXPECT_EQ(Invoke(o, "ItemByCode", InvokeKind::Get, {Variant(int16_t{9})})
                .ToObjectAs<qcEnumValue>()
                ->Description(),
            "Sales Tax Item");
  // ItemExists accepts the description text as well as the key.
  EXPECT_TRUE(Invoke(o, "ItemExists", InvokeKind::Method, {"Sales Tax Item"}).ToBool());
  // An integer that matches no value gives False rather than raising.
  EXPECT_FALSE(Invoke(o, "ItemExists", InvokeKind::Method, {Variant(int32_t{3})}).ToBool());
  // An unused code raises this object error number instead of giving an empty result.
  EXPECT_EQ(ErrorOf([&] { Invoke(o, "ItemByCode", InvokeKind::Get, {Variant(int16_t{1})}); }),
            static_cast<int32_t>(0x800403EBu));

  // NewEnum at -4 walks the values in insertion order.
  auto walker = Invoke(o, kDispIdNewEnum, InvokeKind::Method).ToObjectAs<Enumerator>();
  // ASSERT rather than EXPECT, since the loop below dereferences walker.
  ASSERT_NE(walker, nullptr);
  // Next writes the current value into this single slot; InvokeByRef passes the vector so the
  // written value reaches the caller.
  std::vector<Variant> out{Variant()};
  std::vector<std::string> seen;
  // Next answers False once the values run out, which ends the loop.
  while (InvokeByRef(*walker, "Next", InvokeKind::Method, out).ToBool())
    seen.push_back(out[0].ToObjectAs<qcEnumValue>()->Description());
  EXPECT_EQ(seen, (std::vector<std::string>{"Other Charge", "Sales Tax Item"}));
  // After Reset, skipping exactly the two values still succeeds, and it leaves nothing for Next to
  // return.
  Invoke(*walker, "Reset", InvokeKind::Method);
  EXPECT_TRUE(Invoke(*walker, "Skip", InvokeKind::Method, {Variant(int32_t{2})}).ToBool());
  EXPECT_FALSE(walker->Next().has_value());

  // QCEnum's table has no Remove member, so late binding raises 438 ("Object doesn't support this
  // property or method").
  EXPECT_EQ(ErrorOf([&] { Invoke(o, "Remove", InvokeKind::Method, {Variant(int32_t{1})}); }), 438);
  // Add's description is required, so a call with only the code raises 449 ("Argument not
  // optional").
  EXPECT_EQ(ErrorOf([&] { Invoke(o, "Add", InvokeKind::Method, {Variant(int16_t{1})}); }), 449);
  // 70000 is beyond the 16-bit code parameter, so binding raises overflow before Add runs.
  EXPECT_EQ(ErrorOf([&] { Invoke(o, "Add", InvokeKind::Method, {Variant(int32_t{70000}), "Big"}); }), rtOverflow);
}

// Binding errors say which member and which argument, by name and by dispatch id alike; a
// mismatch met inside a member's own work is not blamed on an argument.
TEST(InvokeTest, BindingErrorsNameTheMemberAndTheArgument) {
  auto table = std::make_shared<QCEnum>();
  AutomationObject& o = *table;
  // The ids are looked up once, so the "by id" cases go through the dispatch-id path and not the
  // name lookup.
  const DispId add = o.GetClassInfo().GetIDOfName("Add");
  const DispId count = o.GetClassInfo().GetIDOfName("Count");
  // Each case pairs a call with the error number and the full description it must raise.
  struct Case {
    const char* what;
    std::function<void()> call;
    int32_t number;
    const char* description;
  } cases[] = {
      {"missing argument", [&] { Invoke(o, "Add", InvokeKind::Method, {Variant(int16_t{1})}); }, 449,
       "Argument not optional (argument 2 \"sDesc\" of member \"Add\" of QCEnum)"},
      {"missing argument by id", [&] { Invoke(o, add, InvokeKind::Method, {Variant::Missing(), "x"}); }, 449,
       "Argument not optional (argument 1 \"iCode\" of member \"Add\" of QCEnum)"},
      {"wrong type", [&] { Invoke(o, "Add", InvokeKind::Method, {Variant("one"), "x"}); }, rtTypeMismatch,
       "Type mismatch (argument 1 \"iCode\" of member \"Add\" of QCEnum)"},
      {"wrong type by id", [&] { Invoke(o, add, InvokeKind::Method, {Variant(int16_t{1}), Variant::Null()}); },
       rtTypeMismatch, "Type mismatch (argument 2 \"sDesc\" of member \"Add\" of QCEnum)"},
      {"out of range", [&] { Invoke(o, "Add", InvokeKind::Method, {Variant(int32_t{70000}), "Big"}); }, rtOverflow,
       "Overflow (argument 1 \"iCode\" of member \"Add\" of QCEnum)"},
      {"out of range by id", [&] { Invoke(o, add, InvokeKind::Method, {Variant(1e300), "Big"}); }, rtOverflow,
       "Overflow (argument 1 \"iCode\" of member \"Add\" of QCEnum)"},
      {"too many", [&] { Invoke(o, "Count", InvokeKind::Get, {Variant(int32_t{1})}); }, 450,
       "Wrong number of arguments or invalid property assignment (member \"Count\" of QCEnum)"},
      {"too many by id", [&] { Invoke(o, count, InvokeKind::Get, {Variant(int32_t{1})}); }, 450,
       "Wrong number of arguments or invalid property assignment (member \"Count\" of QCEnum)"},
  };
  // Every case must raise AutomationError: one that returns hits ADD_FAILURE, and any other
  // exception type escapes the catch and fails the test.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.call();
      ADD_FAILURE() << "nothing raised";
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.Number(), c.number);
      EXPECT_EQ(e.Description(), c.description);
    }
  }
  // None of the failed Add calls left a value behind, because each failed while its arguments were
  // being bound.
  EXPECT_EQ(table->Count(), 0);

  // Nothing of the arguments: a member's own conversion of another value keeps the plain text.
  ClassInfo inner;
  // A class table built by hand, whose two methods raise conversion errors in their own bodies and
  // not from any argument.
  inner.name = "Inner";
  // Convert takes no arguments and converts "x" itself, which raises type mismatch.
  inner.members = {MethodMember("Convert", [](AutomationObject&, std::vector<Variant>&) -> Variant {
                     return Variant("x").ToInt32();
                   }),
                   MethodMember("Scale", [](AutomationObject&, std::vector<Variant>&) -> Variant {
                     // 1e300 is far outside the currency range, so ToCurrency raises overflow.
                     return Variant(1e300).ToCurrency();
                   })};
  // The smallest AutomationObject that Invoke can bind: it only supplies its class table, so info
  // must be set before any call.
  struct InnerObject : AutomationObject {
    const ClassInfo* info;
    const ClassInfo& GetClassInfo() const override { return *info; }
  } innerObject;
  innerObject.info = &inner;
  // The expected descriptions are the plain texts, with no note in parentheses naming an argument
  // or member.
  for (const auto& [member, text] : {std::pair{"Convert", "Type mismatch"}, std::pair{"Scale", "Overflow"}}) {
    try {
      Invoke(innerObject, member, InvokeKind::Method);
      ADD_FAILURE() << member << ": nothing raised";
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.Description(), text);
    }
  }
}

// A script engine calls with method and get together when it uses the result: such a call
// reaches a method or a property get, by name and by dispatch id alike; a get alone on a
// method is still refused.
TEST(InvokeTest, ACallWithSeveralFlagsReachesAMemberOfAnyOfThem) {
  auto table = std::make_shared<QCEnum>();
  // One value is added, so Item(1) and Count both have a known answer.
  table->Add(4, "Other Charge");
  AutomationObject& o = *table;
  // The combined kind has no named enumerator, so it is made by casting 3, the pair of flags a
  // script engine sends.
  const auto methodOrGet = static_cast<InvokeKind>(3);  // the flags a script engine sends
  const DispId count = o.GetClassInfo().GetIDOfName("Count");
  const Variant one(int32_t{1});
  struct Case {
    const char* what;
    std::function<Variant()> call;
    int32_t number;  // 0: the call succeeds
  } cases[] = {
      {"Item by name", [&] { return Invoke(o, "Item", methodOrGet, {one}); }, 0},
      {"Item as the default member", [&] { return Invoke(o, kDispIdValue, methodOrGet, {one}); }, 0},
      {"Count by name", [&] { return Invoke(o, "Count", methodOrGet); }, 0},
      {"Count by dispatch id", [&] { return Invoke(o, count, methodOrGet); }, 0},
      {"Item by name, get alone", [&] { return Invoke(o, "Item", InvokeKind::Get, {one}); }, 438},
      {"Item as the default member, get alone", [&] { return Invoke(o, kDispIdValue, InvokeKind::Get, {one}); }, 438},
      {"Count as a put", [&] { return Invoke(o, "Count", InvokeKind::Put, {one}); }, 438},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Failing cases are checked only for their error number; the rest must return a value.
    if (c.number != 0) {
      EXPECT_EQ(ErrorOf([&] { c.call(); }), c.number);
      continue;
    }
    const Variant answer = c.call();
    // Item answers with the value object and Count with an integer; each must describe the one
    // value added.
    if (answer.IsObject())
      EXPECT_EQ(answer.ToObjectAs<qcEnumValue>()->Description(), "Other Charge");
    else
      EXPECT_EQ(answer.ToInt32(), 1);
  }
}

// A host that caches dispatch ids gets by-reference arguments back as one calling by name does.
TEST(InvokeTest, ByReferenceArgumentsComeBackThroughADispatchIdToo) {
  auto table = std::make_shared<QCEnum>();
  table->Add(1, "One");
  // The enumerator is taken in C++ here; only Next is called late-bound.
  auto walker = table->NewEnum();
  // The id is looked up once and reused, as a host that caches dispatch ids does.
  const DispId next = walker->GetClassInfo().GetIDOfName("Next");
  std::vector<Variant> out{Variant()};
  EXPECT_TRUE(InvokeByRef(*walker, next, InvokeKind::Method, out).ToBool());
  ASSERT_NE(out[0].ToObjectAs<qcEnumValue>(), nullptr);
  EXPECT_EQ(out[0].ToObjectAs<qcEnumValue>()->Description(), "One");
  // With a single value, a second Next finds nothing and answers False.
  EXPECT_FALSE(InvokeByRef(*walker, next, InvokeKind::Method, out).ToBool());
}

TEST(InvokeTest, ClassTablesCarryTheirIdentifiersAndFixedIds) {
  // The reference outlives the temporary QCEnum; the registry check below returns this same
  // table's address, so the table belongs to the class and not to the instance.
  const ClassInfo& info = std::make_shared<QCEnum>()->GetClassInfo();
  EXPECT_EQ(info.clsid, "{3579191A-F5D9-45DA-99FB-04A3830236C4}");
  EXPECT_EQ(info.iid, "{54D927F2-CFB1-4282-9EF1-03CB4DDA0B00}");
  // Item and NewEnum carry the fixed default-member and enumerator ids, not ids given by position.
  EXPECT_EQ(info.GetIDOfName("Item"), kDispIdValue);
  EXPECT_EQ(info.GetIDOfName("NewEnum"), kDispIdNewEnum);
  // The table holds exactly six members, in the order shown in the list below.
  ASSERT_EQ(info.members.size(), 6u);
  const char* order[] = {"Add", "ItemExists", "Item", "ItemByCode", "NewEnum", "Count"};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(info.members[i].name, order[i]);
  // Lookup by programmatic name finds the same table the instance uses.
  EXPECT_EQ(ClassRegistry::Instance().FindLibraryClass("Brindlet.QCEnum"), &info);
  // The registry lookup also accepts a class id string.
  EXPECT_NE(ClassRegistry::Instance().FindLibraryClass("{22BB4687-7EF4-4ED5-931E-5925CB4B6486}"), nullptr);
}

TEST(DllEntryPointsTest, ClassObjectOfACreatableClassCreatesIt) {
  void* pv = nullptr;
  // The class id is accepted in lowercase, and on success the factory comes back through pv.
  ASSERT_EQ(DllGetClassObject("{3579191a-f5d9-45da-99fb-04a3830236c4}", IID_IClassFactory, &pv), S_OK_);
  auto* factory = static_cast<ClassFactory*>(pv);
  // A factory that is still held keeps DllCanUnloadNow at S_FALSE_.
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE_);  // the factory holds the server
  Ref<AutomationObject> created = factory->CreateInstance();
  EXPECT_NE(std::dynamic_pointer_cast<QCEnum>(created), nullptr);
  // Release drops the factory that DllGetClassObject handed out.
  factory->Release();

  // qcError is a known class that cannot be created, so no factory is given and pv is left null.
  EXPECT_EQ(DllGetClassObject(kQcErrorClsid, IID_IClassFactory, &pv), CLASS_E_CLASSNOTAVAILABLE_);
  EXPECT_EQ(pv, nullptr);
  EXPECT_EQ(DllGetClassObject("{00000000-1111-2222-3333-444444444444}", IID_IClassFactory, &pv),
            CLASS_E_CLASSNOTAVAILABLE_);
  // A creatable class asked for an interface other than IID_IClassFactory gives E_NOINTERFACE_.
  EXPECT_EQ(DllGetClassObject(kQCEnumClsid, "{11111111-0000-0000-0000-000000000000}", &pv), E_NOINTERFACE_);
  // A null out pointer is refused with E_POINTER_.
  EXPECT_EQ(DllGetClassObject(kQCEnumClsid, IID_IClassFactory, nullptr), E_POINTER_);
}

TEST(DllEntryPointsTest, CanUnloadNowAnswersFromLiveObjectsAndLocks) {
  // Other tests may leave objects alive, so counts are measured against this starting figure.
  const long before = AutomationObject::LiveObjects();
  {
    auto table = std::make_shared<QCEnum>();
    table->Add(1, "One");
    // The table and its one value each count as a live object, hence two more.
    EXPECT_EQ(AutomationObject::LiveObjects(), before + 2);
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE_);
  }
  EXPECT_EQ(AutomationObject::LiveObjects(), before);
  // The idle answer is computed, because objects or locks present at the start would still hold
  // the server.
  const HRESULT idle = ClassRegistry::Instance().Locks() == 0 && before == 0 ? S_OK_ : S_FALSE_;
  EXPECT_EQ(DllCanUnloadNow(), idle);

  void* pv = nullptr;
  ASSERT_EQ(DllGetClassObject(kQCEnumClsid, IID_IClassFactory, &pv), S_OK_);
  auto* factory = static_cast<ClassFactory*>(pv);
  // LockServer(true) adds to the registry's lock count; the ClassRegistry Lock(false) below takes
  // it away again, so both act on the same count.
  factory->LockServer(true);
  factory->Release();  // the lock alone still holds the server
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE_);
  ClassRegistry::Instance().Lock(false);
  EXPECT_EQ(DllCanUnloadNow(), idle);
}

TEST(DllEntryPointsTest, RegistrationWritesAndRemovesTheCreatableClasses) {
  auto& registry = ClassRegistry::Instance();
  ASSERT_EQ(DllRegisterServer(), S_OK_);
  EXPECT_TRUE(registry.IsRegistered("Brindlet.QCEnum"));
  EXPECT_TRUE(registry.IsRegistered(kQCEnumClsid));
  // Only creatable classes are registered: qcError and Enumerations are left out.
  EXPECT_FALSE(registry.IsRegistered("Brindlet.qcError"));
  EXPECT_FALSE(registry.IsRegistered("Brindlet.Enumerations"));
  // CreateObject matches the programmatic name without regard to letter case.
  Ref<AutomationObject> created = registry.CreateObject("brindlet.qcenum");
  ASSERT_NE(std::dynamic_pointer_cast<QCEnum>(created), nullptr);
  EXPECT_EQ(Invoke(*created, "Count", InvokeKind::Get).ToInt32(), 0);

  ASSERT_EQ(DllUnregisterServer(), S_OK_);
  EXPECT_FALSE(registry.IsRegistered("Brindlet.QCEnum"));
  // After unregistering, creating by name raises kClassNotRegistered instead of returning null.
  EXPECT_EQ(ErrorOf([&] { registry.CreateObject("Brindlet.QCEnum"); }), kClassNotRegistered);
}

}  // namespace
}  // namespace brindlet
