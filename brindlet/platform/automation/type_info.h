#pragma once
// Type information published by every class, and the late-bound Invoke that works from it.
//
// A class describes its default interface as one table beside the class: identifiers,
// whether callers may create it, and its members in interface order. Members without a
// fixed dispatch id get 0x60030000 + n (methods) or 0x68030000 + n (properties) in
// interface order, a get and a put of one property sharing the id.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "brindlet/platform/automation/event.h"
#include "brindlet/platform/automation/ref.h"
#include "brindlet/platform/automation/variant.h"

namespace brindlet {

class AutomationObject;

using DispId = int32_t;
constexpr DispId kDispIdValue = 0;      // default member
constexpr DispId kDispIdNewEnum = -4;   // enumerator
constexpr DispId kDispIdUnassigned = INT32_MIN;

// The kinds of a member, and the flags of a call: a call may combine them (a script engine
// sends Method and Get together for a call whose result it uses).
enum class InvokeKind { Method = 1, Get = 2, Put = 4, PutRef = 8 };

struct ParamInfo {
  std::string name;
  bool optional = false;
  bool byRef = true;  // the platform's default: parameters are by reference unless marked input only
  Variant defaultValue = Variant::Missing();
};

// A member's implementation: receives the object and its arguments in declared order
// (a put's new value last); by-reference arguments may be written back into args.
using MemberFn = std::function<Variant(AutomationObject& self, std::vector<Variant>& args)>;

struct MemberInfo {
  std::string name;
  InvokeKind kind;
  std::vector<ParamInfo> params;
  MemberFn fn;
  DispId dispId = kDispIdUnassigned;  // fixed id, or assigned from interface order
};

// What an event hands a late-bound sink: its arguments in declared order. What the sink
// writes into a by-reference argument goes back to the object that raised the event.
using EventDelivery = std::function<void(std::vector<Variant>& args)>;

// One event of a class's event (source) interface. Unless fixed, events are numbered from 1
// in declaration order. `connect` hooks an object of the class to the event and hands each
// raise to the delivery, until the connection it returns is dropped.
struct EventMemberInfo {
  std::string name;
  std::vector<ParamInfo> params;
  std::function<Connection(AutomationObject& source, EventDelivery deliver)> connect;
  DispId dispId = kDispIdUnassigned;
};

// The members of a class by folded name, built on the first lookup by name so that a
// late-bound call by name costs one hash of the name instead of a folded copy of every
// member's name. A copy of a class table starts without one.
class MemberNameIndex {
 public:
  MemberNameIndex() = default;
  MemberNameIndex(const MemberNameIndex&) {}
  MemberNameIndex& operator=(const MemberNameIndex&) { return *this; }
  ~MemberNameIndex();

  struct Table;
  const Table& For(const std::vector<MemberInfo>& members) const;

 private:
  mutable std::atomic<const Table*> table_{nullptr};
};

// Every field has a default, so that a program's own table (a late-bound sink's, say) names
// only what it needs, `ClassInfo{.name = ..., .members = ...}`, and compiles without a
// missing-initializer warning.
struct ClassInfo {
  std::string name{};        // class name, e.g. "QCEnum"; ProgID is "Brindlet.<name>"
  std::string clsid{};       // "{...}" upper case
  std::string iid{};         // default interface
  std::string eventIid{};    // event interface, "" when the class raises none
  bool creatable = false;
  // In interface order. A new member goes at the end: the ids not fixed follow this order, so a
  // member placed before others moves their published ids (tests/fixtures/published_members.txt).
  std::vector<MemberInfo> members{};
  std::function<Ref<AutomationObject>()> create{};  // set for creatable classes
  std::vector<std::string> aliasIids{};  // earlier identifiers of the default interface, kept as aliases
  std::vector<EventMemberInfo> events{};  // the event interface's members; empty when it has none
  MemberNameIndex byName{};

  std::string ProgID() const { return "Brindlet." + name; }
  // Assigns dispatch ids to members that have none; called once when the table is built.
  void AssignDispIds();
  const MemberInfo* Find(std::string_view memberName, InvokeKind kind) const;
  const MemberInfo* Find(DispId id, InvokeKind kind) const;
  DispId GetIDOfName(std::string_view memberName) const;  // -1 when unknown
};

// Late-bound call by name or by dispatch id. Unknown members raise 438
// ("Object doesn't support this property or method"). Binding errors name the member and
// the argument's position: a missing required argument 449, an argument of the wrong type
// 13, more arguments than the member takes 450.
Variant Invoke(AutomationObject& self, const std::string& member, InvokeKind kind, std::vector<Variant> args = {});
Variant Invoke(AutomationObject& self, DispId id, InvokeKind kind, std::vector<Variant> args = {});
// The same, with by-reference arguments returned to the caller.
Variant InvokeByRef(AutomationObject& self, const std::string& member, InvokeKind kind, std::vector<Variant>& args);
Variant InvokeByRef(AutomationObject& self, DispId id, InvokeKind kind, std::vector<Variant>& args);

}  // namespace brindlet
