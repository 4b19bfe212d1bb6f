// A field is named once in its kind's table (a *_fields.def file or the kind's source), but
// three places outside the kind restate it, and nothing else ties them to the table: the
// class's late-bound members (its type information), the stand-in package's element order
// (simulator/kinds_*.cpp) and the export table's columns (brindlet/export/export_schema.cpp).
// Inside the kind, its three write lists (add body, modify body, record image) name it again,
// each by hand: a settable field left out of them is published, kept and exported, yet never
// sent nor saved. These tests walk every kind's fields (field_places.h) and name, for each
// place that lacks one, the field and the file to edit. A field a place leaves out on purpose
// is listed in DeliberateGaps (field_places.cpp) with the reason; an entry there that no
// longer excuses anything fails too, so the list stays true.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "brindlet/engine/record_kind.h"
#include "brindlet/export/export_schema.h"
#include "simulator/list_kinds.h"
#include "simulator/request_dispatcher.h"
#include "tests/engine/field_places.h"

namespace brindlet {
namespace {

using namespace ::brindlet::testing;

// ---- the places outside the kind ----

bool StandInHolds(const sim::ListKind& shape, std::string_view element) {
  auto in = [&](const std::vector<std::string>& v) { return std::find(v.begin(), v.end(), element) != v.end(); };
  if (in(shape.recordOrder) || in(shape.hidden)) return true;
  for (const sim::StoredAs& s : shape.storedAs)
    if (s.element == element) return true;
  return false;
}

// The column an element's value lands in: a reference by its identifier, an address by its
// first line.
std::string ColumnOf(FieldType type, std::string_view element) {
  if (type == FieldType::Ref) return std::string(element) + "_ListID";
  if (type == FieldType::Address) return std::string(element) + "_Addr1";
  return std::string(element);
}

const ExportTable* ExportTableNamed(std::string_view name) {
  for (const ExportTable& t : ExportSchema())
    if (t.name == name) return &t;
  return nullptr;
}

bool HasColumn(const ExportTable& table, const std::string& column) {
  return std::any_of(table.columns.begin(), table.columns.end(),
                     [&](const ExportColumn& c) { return c.name == column; });
}

std::vector<Gap> FindGaps(const KindRow& row) {
  std::vector<Gap> gaps;
  const RecordKind& kind = row.kind();
  const ClassInfo* info = ClassOf(row);
  if (!info) return gaps;
  for (uint16_t f = 0; f < kind.fields.size(); ++f) {
    const FieldDef& def = kind.fields[f];
    const std::string where = std::string(row.name) + "." + std::string(def.name);
    if (!Publishes(*info, def.name, {InvokeKind::Get}))
      gaps.push_back({std::string(row.name), def.name, Place::Get,
                      where + ": the class's type information has no get of it: add one at the end of " +
                          std::string(row.className) + "'s member list in " + std::string(row.membersFile)});
    if (def.set != SetRule::None && !Publishes(*info, def.name, {InvokeKind::Put, InvokeKind::PutRef}))
      gaps.push_back({std::string(row.name), def.name, Place::Put,
                      where + ": settable, but the class's type information has no put of it: add one at the end of " +
                          std::string(row.className) + "'s member list in " + std::string(row.membersFile)});
    const std::vector<std::string_view> elements = ElementsOf(kind, f);
    if (elements.empty()) continue;  // read from no element: nothing the package or the export holds
    for (const StandIn& s : row.standIns) {
      const sim::ListKind* shape = s.find();
      if (!shape) {
        ADD_FAILURE() << row.name << ": the stand-in has no shape " << s.shape << " (" << s.file << ")";
        continue;
      }
      if (std::none_of(elements.begin(), elements.end(), [&](std::string_view e) { return StandInHolds(*shape, e); }))
        gaps.push_back({std::string(row.name), def.name, Place::StandIn,
                        where + ": the stand-in's element order of " + std::string(s.shape) + " lacks \"" +
                            std::string(elements.front()) + "\": add it where the package answers it in " +
                            std::string(s.file)});
    }
    if (def.type == FieldType::Lines || def.type == FieldType::Block) continue;  // their own detail tables
    for (std::string_view tableName : row.exportTables) {
      const ExportTable* table = ExportTableNamed(tableName);
      if (!table) {
        ADD_FAILURE() << row.name << ": the export schema has no table " << tableName;
        continue;
      }
      if (std::none_of(elements.begin(), elements.end(),
                       [&](std::string_view e) { return HasColumn(*table, ColumnOf(def.type, e)); }))
        gaps.push_back({std::string(row.name), def.name, Place::Export,
                        where + ": the export table " + std::string(tableName) + " has no column " +
                            ColumnOf(def.type, elements.front()) +
                            ": add it to the table's words in brindlet/export/export_schema.cpp"});
    }
  }
  return gaps;
}

// ---- the write lists ----

// A step writes its field, and a choice the flag that picks its element.
bool Writes(const std::vector<WriteStep>& steps, uint16_t field) {
  return std::any_of(steps.begin(), steps.end(),
                     [&](const WriteStep& s) { return s.field == field || s.choice == field; });
}

std::vector<Gap> FindWriteGaps(const KindRow& row) {
  std::vector<Gap> gaps;
  const RecordKind& kind = row.kind();
  const ClassInfo* info = ClassOf(row);
  if (!info) return gaps;
  const std::vector<WriteLists> all =
      row.writes ? row.writes()
                 : std::vector<WriteLists>{{std::string(row.name), &kind.addBody,
                                            kind.modifyBody.empty() ? nullptr : &kind.modifyBody, &kind.image}};
  const std::vector<std::string> addArguments = AddArguments(row);
  for (const WriteLists& lists : all) {
    for (uint16_t f = 0; f < kind.fields.size(); ++f) {
      const FieldDef& def = kind.fields[f];
      if (!Settable(def, *info, addArguments)) continue;
      const auto lacks = [&](Place place, std::string_view list) {
        gaps.push_back({lists.name, def.name, place,
                        lists.name + "." + std::string(def.name) + ": settable, but the " + std::string(list) +
                            " does not write it: add a step for it to the kind's " + std::string(list) +
                            " (the kind beside " + std::string(row.fieldsFile) + ")"});
      };
      if (!Writes(*lists.add, f)) lacks(Place::Add, "add body");
      if (lists.modify && Modifiable(def) && !Writes(*lists.modify, f)) lacks(Place::Modify, "modify body");
      if (!Writes(*lists.image, f)) lacks(Place::Image, "record image");
    }
  }
  return gaps;
}

// ---- the check ----

// Fails for each gap that no deliberate gap excuses, and for each entry of the places
// walked that no longer excuses a kind it names.
void ExpectOnlyDeliberateGaps(std::initializer_list<Place> places, std::vector<Gap> (*find)(const KindRow&)) {
  sim::RequestDispatcher::Standard();  // registers the stand-in's kinds
  // The kinds each deliberate gap excused a gap of.
  std::vector<std::set<std::string>> excused(DeliberateGaps().size());
  for (const KindRow& row : Kinds()) {
    for (const Gap& gap : find(row)) {
      bool deliberate = false;
      for (size_t i = 0; i < DeliberateGaps().size(); ++i)
        if (Excuses(DeliberateGaps()[i], gap)) {
          excused[i].insert(gap.kind);
          deliberate = true;
        }
      if (!deliberate)
        ADD_FAILURE() << gap.message << "\n(or, if it is left out on purpose, list {\"" << gap.kind << "\", \""
                      << gap.field << "\", Place::" << PlaceWord(gap.place) << ", reason} in DeliberateGaps, "
                      << "tests/engine/field_places.cpp)";
    }
  }
  // An entry that no longer excuses a kind it names is out of date.
  for (size_t i = 0; i < DeliberateGaps().size(); ++i) {
    const Deliberate& d = DeliberateGaps()[i];
    if (std::find(places.begin(), places.end(), d.place) == places.end()) continue;
    std::vector<std::string_view> kinds = Words(d.kinds);
    if (kinds.empty() && excused[i].empty()) kinds.push_back("every kind");
    for (std::string_view kind : kinds)
      EXPECT_TRUE(excused[i].count(std::string(kind))) << "DeliberateGaps excuses " << kind << "." << d.field << " ("
                                                       << PlaceWord(d.place)
                                                       << "), which is no longer left out: drop it there";
  }
}

TEST(FieldConsumersTest, EveryPlaceThatRestatesAFieldHasIt) {
  ExpectOnlyDeliberateGaps({Place::Get, Place::Put, Place::StandIn, Place::Export}, FindGaps);
}

// Every settable field is sent by the add body (a record takes every settable field while it
// is new), by the modify body where the kind has one and the field changes on a record the
// package holds, and saved by the record image; a flag that picks the element of another field
// travels with that field.
TEST(FieldConsumersTest, EverySettableFieldIsWrittenByTheAddTheModifyAndTheImage) {
  ExpectOnlyDeliberateGaps({Place::Add, Place::Modify, Place::Image}, FindWriteGaps);
}

}  // namespace
}  // namespace brindlet
