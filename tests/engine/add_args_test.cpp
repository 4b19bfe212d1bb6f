/*
 * Tests an argument table that describes an Add method by rows. Each row joins a parameter name to
 * one optional field of an argument struct. From the rows the table builds the method's parameter
 * list: position, optional flag, by-reference flag and default. Late-bound Variant arguments are
 * converted into each field's type, by-reference ones are written back in that type, and a failed
 * conversion raises a type mismatch. Setter rows pass the fields to a record's setters in table
 * order, and a row with a default runs even when its argument is left out.
 */
#include "brindlet/engine/detail/add_args.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {
namespace {

// One field per table row. An empty optional means the argument was left out, and the mixed types
// exercise each conversion.
struct ThingAddArgs {
  std::optional<std::string> Name;
  std::optional<bool> IsActive;
  std::optional<int16_t> Days;
  std::optional<int32_t> Kind;
  std::optional<Currency> Price;
  std::optional<Date> Since;
  std::optional<std::string> Note;
};

// A collection whose Add records what it was given.
class Things : public AutomationObject {
 public:
  const ClassInfo& GetClassInfo() const override {
    static const ClassInfo info = [] {
      using A = ThingAddArgs;
      // A row's position is its parameter's position (Name 0 through Note 6). A row without a
      // default gets Missing, and the trailing false on Note makes that parameter input-only.
      static const AddArgTable<A> kAdd = {{"Name", &A::Name, Variant("")},  {"IsActive", &A::IsActive, Variant(true)},
                                          {"Days", &A::Days},                {"Kind", &A::Kind},
                                          {"Price", &A::Price},              {"Since", &A::Since},
                                          {"Note", &A::Note, Variant::Missing(), false}};
      ClassInfo c;
      c.name = "Things";
      // The lambda receives the converted struct, keeps it in last and returns this object, so the
      // tests that call Add create Things with make_shared for shared_from_this.
      c.members = {kAdd.Method("Add", [](AutomationObject& o, const A& x) {
        auto& self = static_cast<Things&>(o);
        self.last = x;
        return Ref<AutomationObject>(self.shared_from_this());
      })};
      return Finish(std::move(c));
    }();
    return info;
  }
  ThingAddArgs last;
};

TEST(AddArgsTest, TheTableGivesTheParameters) {
  // The ClassInfo is a function-level static, so the pointer stays valid after the temporary
  // Things is gone.
  const MemberInfo* add = Things().GetClassInfo().Find("Add", InvokeKind::Method);
  ASSERT_NE(add, nullptr);
  ASSERT_EQ(add->params.size(), 7u);
  EXPECT_EQ(add->params[1].name, "IsActive");
  EXPECT_TRUE(add->params[1].optional);
  EXPECT_TRUE(add->params[1].byRef);
  // IsActive's row gives Variant(true), which shows up as the parameter's default.
  EXPECT_TRUE(add->params[1].defaultValue.ToBool());
  EXPECT_TRUE(add->params[2].defaultValue.IsMissing());
  EXPECT_FALSE(add->params[6].byRef);
}

TEST(AddArgsTest, LateBoundArgumentsFillTheirFieldsInTheirTypes) {
  auto things = std::make_shared<Things>();
  // Worked conversions: int 42 to Name "42", string "7" to Days 7, double 2.0 to Kind 2, "12.5" to
  // Price, Missing to Since with no value, and int 5 to Note "5".
  std::vector<Variant> args = {Variant(int32_t{42}), Variant::Missing(), Variant("7"), Variant(2.0),
                               Variant("12.5"),      Variant::Missing(), Variant(int32_t{5})};
  InvokeByRef(*things, "Add", InvokeKind::Method, args);
  const ThingAddArgs& x = things->last;
  EXPECT_EQ(x.Name, "42");
  EXPECT_EQ(x.Days, int16_t{7});
  EXPECT_EQ(x.Kind, 2);
  // Raw 125000 is 12.5, so Currency keeps four decimal places.
  EXPECT_EQ(x.Price, Currency::FromRaw(125000));
  EXPECT_FALSE(x.Since.has_value());
  EXPECT_EQ(x.Note, "5");
  // By-reference arguments come back in their field's type; an input-only one stays as given.
  EXPECT_EQ(args[0].ToString(), "42");
  EXPECT_TRUE(args[0].IsString());
  EXPECT_EQ(args[4].Type(), VariantType::Currency);
  // Note is not by reference, so its Int32 argument stays as the caller gave it and is not turned
  // into a string.
  EXPECT_EQ(args[6].Type(), VariantType::Int32);
}

TEST(AddArgsTest, AnArgumentThatDoesNotConvertFailsTheAdd) {
  auto things = std::make_shared<Things>();
  try {
    // "many" cannot become the int16 Days; only three arguments are passed, and the rest count as
    // left out.
    Invoke(*things, "Add", InvokeKind::Method, {Variant("x"), Variant::Missing(), Variant("many")});
    ADD_FAILURE() << "no error";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.Number(), rtTypeMismatch);
  }
}

// A record whose setters say what they were handed.
class Thing : public AutomationObject {
 public:
  const ClassInfo& GetClassInfo() const override {
    // No late-bound members: the setter rows call Thing's C++ methods directly.
    static const ClassInfo info = Finish(ClassInfo{.name = "Thing"});
    return info;
  }
  void Name(std::string v) { calls.push_back("Name=" + v); }
  void Days(int16_t v) { calls.push_back("Days=" + std::to_string(v)); }
  std::vector<std::string> calls;
};

TEST(AddArgsTest, SetterRowsHandTheirArgumentsToTheRecordInTableOrder) {
  using A = ThingAddArgs;
  // The Note row has no setter and is skipped by Apply. SetArgOr passes 30 to Days when the field
  // is empty.
  static const AddArgTable<A> kAdd = {{"Note", &A::Note}, SetArg("Name", &A::Name, &Thing::Name),
                                      SetArgOr("Days", &A::Days, &Thing::Days, 30)};
  struct Case {
    A given;
    std::vector<std::string> calls;
  };
  // A plain setter row stays silent for a left-out argument; one with a default runs anyway.
  const std::vector<Case> cases = {
      {{}, {"Days=30"}},
      {{.Name = "Acme", .Days = 7, .Note = "n"}, {"Name=Acme", "Days=7"}},
  };
  for (const Case& c : cases) {
    // A fresh Thing for each case, so calls from one case never carry into the next.
    Thing thing;
    kAdd.Apply(thing, c.given);
    EXPECT_EQ(thing.calls, c.calls);
  }
}

}  // namespace
}  // namespace brindlet
