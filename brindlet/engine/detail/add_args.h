#pragma once
// The late-bound Add of a collection, described by one table: each argument's name, the
// optional field of the early-bound argument struct it fills (its type follows from the
// field), and the default the type information shows. From the table come the member's
// parameters, the unpacking of the late-bound arguments and the write-back of the
// by-reference ones, so that no Add unpacks its arguments by index.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/automation/currency.h"
#include "brindlet/platform/automation/date.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/platform/automation/type_info.h"
#include "brindlet/platform/automation/variant.h"

namespace brindlet {

namespace add_args {
// A given argument as the type of its field; a missing one leaves the field empty.
void Read(const Variant& v, std::optional<std::string>& out);
void Read(const Variant& v, std::optional<bool>& out);
void Read(const Variant& v, std::optional<int16_t>& out);
void Read(const Variant& v, std::optional<int32_t>& out);
void Read(const Variant& v, std::optional<Currency>& out);
void Read(const Variant& v, std::optional<Date>& out);
template <class T>
Variant Back(const std::optional<T>& value) {
  return Variant(*value);
}
}  // namespace add_args

template <class A>
struct AddArg {
  using Field = std::variant<std::optional<std::string> A::*, std::optional<bool> A::*, std::optional<int16_t> A::*,
                             std::optional<int32_t> A::*, std::optional<Currency> A::*, std::optional<Date> A::*>;
  std::string_view name;
  Field field;
  Variant defaultValue = Variant::Missing();  // shown by the type information for a left-out argument
  bool byRef = true;                          // the platform's default; input-only arguments say false
  // Hands the argument, when given, to the new record's setter; empty for an argument the
  // Add treats itself.
  std::function<void(AutomationObject& record, const A& args)> set = nullptr;
};

// A row whose given argument the Add hands to the record's own setter `set` (the public one,
// so that the setter's rules apply as to any caller).
template <class A, class R, class T>
AddArg<A> SetArg(std::string_view name, std::optional<T> A::*field, void (R::*set)(T),
                 Variant defaultValue = Variant::Missing(), bool byRef = true) {
  return {name, field, std::move(defaultValue), byRef, [field, set](AutomationObject& record, const A& args) {
            if (args.*field) (As<R>(record).*set)(*(args.*field));
          }};
}

// A row whose setter runs on every Add: with the given argument, or with `fallback` when the
// caller left it out.
template <class A, class R, class T>
AddArg<A> SetArgOr(std::string_view name, std::optional<T> A::*field, void (R::*set)(T),
                   std::type_identity_t<T> fallback, Variant defaultValue = Variant::Missing(), bool byRef = true) {
  return {name, field, std::move(defaultValue), byRef, [field, set, fallback](AutomationObject& record, const A& args) {
            (As<R>(record).*set)((args.*field).value_or(fallback));
          }};
}

template <class A>
class AddArgTable {
 public:
  AddArgTable(std::initializer_list<AddArg<A>> args) : args_(args) {}

  std::vector<ParamInfo> Params() const {
    std::vector<ParamInfo> out;
    for (const AddArg<A>& a : args_) out.push_back(ParamInfo{std::string(a.name), true, a.byRef, a.defaultValue});
    return out;
  }

  // The early-bound arguments of the late-bound ones, in table order; a missing argument
  // stays empty, so that the Add applies its own default.
  A Unpack(const std::vector<Variant>& given) const {
    A x{};
    for (size_t i = 0; i < args_.size() && i < given.size(); ++i) {
      if (given[i].IsMissing()) continue;
      std::visit([&](auto member) { add_args::Read(given[i], x.*member); }, args_[i].field);
    }
    return x;
  }

  // Each by-reference argument the caller gave holds afterwards the value the Add took, in
  // its field's type (a number passed for a text comes back as that text).
  void WriteBack(const A& x, std::vector<Variant>& given) const {
    for (size_t i = 0; i < args_.size() && i < given.size(); ++i) {
      if (!args_[i].byRef || given[i].IsMissing()) continue;
      std::visit([&](auto member) {
        if ((x.*member).has_value()) given[i] = add_args::Back(x.*member);
      }, args_[i].field);
    }
  }

  // The Add member itself.
  template <class Add>
  MemberInfo Method(std::string name, Add add, DispId id = kDispIdUnassigned) const {
    const AddArgTable* table = this;  // tables are static, as the class tables that hold the member
    return MethodMember(std::move(name), [table, add](AutomationObject& o, std::vector<Variant>& given) {
      A x = table->Unpack(given);
      Variant result(Ref<AutomationObject>(add(o, x)));
      table->WriteBack(x, given);
      return result;
    }, Params(), id);
  }

  // Each given argument whose row carries a setter, handed to the record in table order.
  void Apply(AutomationObject& record, const A& x) const {
    for (const AddArg<A>& a : args_)
      if (a.set) a.set(record, x);
  }

  const std::vector<AddArg<A>>& Args() const { return args_; }

 private:
  std::vector<AddArg<A>> args_;
};

}  // namespace brindlet
