#include "brindlet/platform/automation/type_info.h"

#include <algorithm>
#include <atomic>

#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/automation/case_fold.h"

namespace brindlet {
namespace {

std::atomic<long> g_liveObjects{0};

// Whether a call with the flags `wanted` reaches a member of that kind. A call's flags may
// name several kinds: script engines call with method and get together when the result is
// used, and such a call reaches a method or a property get. A get alone never reaches a method.
bool KindMatches(InvokeKind member, InvokeKind wanted) {
  if ((static_cast<int>(member) & static_cast<int>(wanted)) != 0) return true;
  // A property without parameters read through a method call, as late binding allows.
  return wanted == InvokeKind::Method && member == InvokeKind::Get;
}

std::string ClassWord(const ClassInfo& info) {
  return info.name.empty() ? std::string("an unnamed class") : info.name;
}

// Names the member asked for and the class that lacks it.
[[noreturn]] void NotSupported(const ClassInfo& info, const std::string& subject) {
  RaiseRuntimeErrorFor(rtNotSupported, subject + " of " + ClassWord(info));
}

constexpr int32_t kArgumentNotOptional = 449;
constexpr int32_t kWrongArgumentCount = 450;

// A binding error of one call, worded as automation hosts report it and naming where it
// happened, so that a script's author can find the argument.
[[noreturn]] void BindingError(int32_t number, const std::string& text, const ClassInfo& info, const MemberInfo& m,
                               size_t argument) {
  std::string where = Subject("member", m.name) + " of " + ClassWord(info);
  if (argument < m.params.size())
    where = "argument " + std::to_string(argument + 1) + " \"" + m.params[argument].name + "\" of " + where;
  throw AutomationError(number, "Brindlet", text + " (" + where + ")");
}

Variant Call(AutomationObject& self, const MemberInfo& m, std::vector<Variant>& args) {
  const ClassInfo& info = self.GetClassInfo();
  if (args.size() > m.params.size())
    BindingError(kWrongArgumentCount, "Wrong number of arguments or invalid property assignment", info, m,
                 m.params.size());
  std::vector<Variant> full(m.params.size());
  for (size_t i = 0; i < m.params.size(); ++i) {
    if (i < args.size() && !args[i].IsMissing()) {
      full[i] = args[i];
    } else if (m.params[i].optional) {
      full[i] = m.params[i].defaultValue;
    } else {
      BindingError(kArgumentNotOptional, "Argument not optional", info, m, i);
    }
  }
  Variant result;
  try {
    result = m.fn(self, full);
  } catch (const ConversionError& e) {
    // Only a conversion of one of this call's own arguments is a binding error; a mismatch or
    // overflow met deeper in the member's work keeps its own words.
    for (size_t i = 0; i < full.size(); ++i)
      if (e.From() == &full[i]) BindingError(e.Number(), e.Description(), info, m, i);
    throw;
  }
  for (size_t i = 0; i < args.size(); ++i)
    if (m.params[i].byRef) args[i] = full[i];
  return result;
}

}  // namespace

AutomationObject::AutomationObject() { ++g_liveObjects; }
AutomationObject::AutomationObject(const AutomationObject&) : enable_shared_from_this() { ++g_liveObjects; }
AutomationObject::~AutomationObject() { --g_liveObjects; }
long AutomationObject::LiveObjects() { return g_liveObjects.load(); }

// Open addressing over the members: each slot holds a member's position and the upper bits
// of its name's folded hash; the members of one name lie along one probe chain in member
// order, so the first match in probe order is the first in interface order.
struct MemberNameIndex::Table {
  struct Slot {
    uint32_t hash = 0;
    int32_t member = -1;
  };
  std::vector<Slot> slots;
  size_t mask = 0;

  explicit Table(const std::vector<MemberInfo>& members) {
    size_t size = 8;
    while (size < members.size() * 2) size *= 2;
    slots.resize(size);
    mask = size - 1;
    for (size_t i = 0; i < members.size(); ++i) {
      const uint64_t h = FoldedHash(members[i].name);
      size_t at = static_cast<size_t>(h) & mask;
      while (slots[at].member >= 0) at = (at + 1) & mask;
      slots[at] = Slot{static_cast<uint32_t>(h >> 32), static_cast<int32_t>(i)};
    }
  }

  // Calls visit(member position) for each member whose name folds to `name`, in member
  // order, until visit answers true.
  template <class Visit>
  void ForEach(const std::vector<MemberInfo>& members, std::string_view name, Visit visit) const {
    const uint64_t h = FoldedHash(name);
    const auto high = static_cast<uint32_t>(h >> 32);
    for (size_t at = static_cast<size_t>(h) & mask; slots[at].member >= 0; at = (at + 1) & mask) {
      const Slot& s = slots[at];
      if (s.hash == high && SameText(members[static_cast<size_t>(s.member)].name, name) &&
          visit(static_cast<size_t>(s.member)))
        return;
    }
  }
};

MemberNameIndex::~MemberNameIndex() { delete table_.load(); }

const MemberNameIndex::Table& MemberNameIndex::For(const std::vector<MemberInfo>& members) const {
  const Table* t = table_.load(std::memory_order_acquire);
  if (t) return *t;
  // Two threads may build at once; one table wins and the other is dropped.
  auto* built = new Table(members);
  const Table* expected = nullptr;
  if (table_.compare_exchange_strong(expected, built, std::memory_order_acq_rel)) return *built;
  delete built;
  return *expected;
}

void ClassInfo::AssignDispIds() {
  int nextMethod = 0, nextProp = 0;
  for (size_t i = 0; i < members.size(); ++i) {
    MemberInfo& m = members[i];
    if (m.dispId != kDispIdUnassigned) continue;
    if (m.kind == InvokeKind::Method) {
      m.dispId = 0x60030000 + nextMethod++;
      continue;
    }
    // A get and a put of one property share the id given to the first of them.
    DispId shared = kDispIdUnassigned;
    for (size_t j = 0; j < i; ++j)
      if (members[j].kind != InvokeKind::Method && SameText(members[j].name, m.name)) shared = members[j].dispId;
    m.dispId = shared != kDispIdUnassigned ? shared : 0x68030000 + nextProp++;
  }
  for (size_t i = 0; i < events.size(); ++i)
    if (events[i].dispId == kDispIdUnassigned) events[i].dispId = static_cast<DispId>(i + 1);
}

const MemberInfo* ClassInfo::Find(std::string_view memberName, InvokeKind kind) const {
  const MemberInfo* exact = nullptr;
  const MemberInfo* fallback = nullptr;
  byName.For(members).ForEach(members, memberName, [&](size_t i) {
    const MemberInfo& m = members[i];
    if (m.kind == kind) {
      exact = &m;
      return true;
    }
    if (KindMatches(m.kind, kind)) fallback = &m;
    return false;
  });
  return exact ? exact : fallback;
}

const MemberInfo* ClassInfo::Find(DispId id, InvokeKind kind) const {
  const MemberInfo* fallback = nullptr;
  for (const auto& m : members) {
    if (m.dispId != id) continue;
    if (m.kind == kind) return &m;
    if (KindMatches(m.kind, kind)) fallback = &m;
  }
  return fallback;
}

DispId ClassInfo::GetIDOfName(std::string_view memberName) const {
  DispId id = -1;
  byName.For(members).ForEach(members, memberName, [&](size_t i) {
    id = members[i].dispId;
    return true;
  });
  return id;
}

Variant InvokeByRef(AutomationObject& self, const std::string& member, InvokeKind kind, std::vector<Variant>& args) {
  const MemberInfo* m = self.GetClassInfo().Find(member, kind);
  if (!m) NotSupported(self.GetClassInfo(), Subject("member", member));
  return Call(self, *m, args);
}

Variant InvokeByRef(AutomationObject& self, DispId id, InvokeKind kind, std::vector<Variant>& args) {
  const MemberInfo* m = self.GetClassInfo().Find(id, kind);
  if (!m) NotSupported(self.GetClassInfo(), "dispatch id " + std::to_string(id));
  return Call(self, *m, args);
}

Variant Invoke(AutomationObject& self, const std::string& member, InvokeKind kind, std::vector<Variant> args) {
  return InvokeByRef(self, member, kind, args);
}

Variant Invoke(AutomationObject& self, DispId id, InvokeKind kind, std::vector<Variant> args) {
  return InvokeByRef(self, id, kind, args);
}

}  // namespace brindlet
