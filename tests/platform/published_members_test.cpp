// Every class's published members, pinned: a host that cached a dispatch id calls whatever
// member carries that id now, so a member added anywhere but at the end of its class's list
// moves the ids of the members after it and late-bound callers read or write the wrong
// property without any error. tests/fixtures/published_members.txt holds one line per member,
// "Class.Member kind dispid", classes by name and members in interface order (then the
// class's events); a new member goes at the end of its class's list and gets its line there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "brindlet/platform/automation/class_registry.h"

namespace brindlet {
namespace {

const char* const kPinnedFile = BRINDLET_FIXTURES_DIR "/published_members.txt";

std::string KindWord(InvokeKind kind) {
  switch (kind) {
    case InvokeKind::Method: return "method";
    case InvokeKind::Get: return "get";
    case InvokeKind::Put: return "put";
    case InvokeKind::PutRef: return "putref";
  }
  return "?";
}

std::string Line(const std::string& cls, const std::string& member, const std::string& kind, DispId id) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", static_cast<uint32_t>(id));
  return cls + "." + member + " " + kind + " " + hex;
}

std::vector<std::string> PublishedLines() {
  std::vector<const ClassInfo*> classes = ClassRegistry::Instance().LibraryClasses();
  std::stable_sort(classes.begin(), classes.end(),
                   [](const ClassInfo* a, const ClassInfo* b) { return a->name < b->name; });
  std::vector<std::string> lines;
  for (const ClassInfo* c : classes) {
    for (const MemberInfo& m : c->members) lines.push_back(Line(c->name, m.name, KindWord(m.kind), m.dispId));
    for (const EventMemberInfo& e : c->events) lines.push_back(Line(c->name, e.name, "event", e.dispId));
  }
  return lines;
}

std::vector<std::string> PinnedLines() {
  std::vector<std::string> lines;
  std::ifstream in(kPinnedFile);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  return lines;
}

// "Class.Member kind" of a line, without its id.
std::string Key(const std::string& line) { return line.substr(0, line.rfind(' ')); }

const std::string* WithKey(const std::vector<std::string>& lines, const std::string& key) {
  for (const std::string& l : lines)
    if (Key(l) == key) return &l;
  return nullptr;
}

// Why the first differing line differs, in the terms a maintainer acts on.
std::string Difference(const std::vector<std::string>& pinned, const std::vector<std::string>& published, size_t i) {
  const std::string* now = i < published.size() ? &published[i] : nullptr;
  const std::string* was = i < pinned.size() ? &pinned[i] : nullptr;
  if (now) {
    if (const std::string* same = WithKey(pinned, Key(*now)); same && *same != *now)
      return "dispatch id changed: pinned " + *same + ", published " + *now +
             " (a member was added, moved or removed before it in its class's list)";
    if (!WithKey(pinned, Key(*now))) {
      std::string moved;
      const std::string cls = now->substr(0, now->find('.') + 1);
      for (size_t j = i + 1; j < published.size() && published[j].starts_with(cls) && moved.empty(); ++j)
        if (const std::string* was = WithKey(pinned, Key(published[j])); was && *was != published[j])
          moved = "\nPlaced there it moves a published id: pinned " + *was + ", published " + published[j] + ".";
      return "published but not pinned: " + *now + moved +
             "\nA new member goes at the end of its class's member list; then add this line after the class's "
             "last line in the pinned file.";
    }
  }
  if (was && !WithKey(published, Key(*was))) return "pinned but no longer published: " + *was;
  return "members in another order: pinned " + (was ? *was : std::string("(end)")) + ", published " +
         (now ? *now : std::string("(end)"));
}

TEST(PublishedMembersTest, EveryClassPublishesThePinnedMembersWithThePinnedIds) {
  const std::vector<std::string> pinned = PinnedLines();
  ASSERT_FALSE(pinned.empty()) << "no pinned members read from " << kPinnedFile;
  const std::vector<std::string> published = PublishedLines();
  const size_t lines = std::max(pinned.size(), published.size());
  for (size_t i = 0; i < lines; ++i) {
    if (i < pinned.size() && i < published.size() && pinned[i] == published[i]) continue;
    FAIL() << "the first member that differs from " << kPinnedFile << ": " << Difference(pinned, published, i);
  }
}

}  // namespace
}  // namespace brindlet
