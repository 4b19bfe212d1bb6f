#pragma once
// Every record kind of the library, with the places that restate its fields (its class's type
// information, the stand-in's element order, the export's columns) and the write lists its
// records are written by, and the one table of the gaps a place leaves on purpose, each with
// its reason. The field consumers test (field_consumers_test.cpp) walks the tables; the write
// lists test (field_writes_e2e_test.cpp) holds what the package receives and a saved file
// keeps to the same table.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "brindlet/engine/record_kind.h"
#include "brindlet/platform/automation/type_info.h"
#include "simulator/list_kinds.h"

namespace brindlet::testing {

namespace sim = simulator;

// A shape of the stand-in's records that holds a kind's elements: a list kind, or the head,
// the line or a plain line of a transaction kind.
struct StandIn {
  std::string_view shape;  // as messages and the deliberate gaps name it: "Vendor", "Invoice line"
  std::string_view file;
  std::function<const sim::ListKind*()> find;
};

// The write lists the records of a kind are written by: the add body, the modify body (null:
// the kind is never modified) and the record image.
struct WriteLists {
  std::string name;  // as messages and the deliberate gaps name it: the kind's, or "txnItemLine(Bill)"
  const std::vector<WriteStep>* add;
  const std::vector<WriteStep>* modify;
  const std::vector<WriteStep>* image;
};

struct KindRow {
  std::string_view name;  // as messages and the deliberate gaps name it
  std::function<const RecordKind&()> kind;
  std::string_view fieldsFile;  // where its own fields are listed
  // Its class's type information: the class and the file that lists its members.
  std::string_view className;
  std::string_view membersFile;
  std::vector<StandIn> standIns;             // none: the stand-in keeps no shape of it
  std::vector<std::string_view> exportTables;  // none: the export writes no table of it
  // The members that make a record of it, each its class and name ("Customers.Add"), separated
  // by blanks: their arguments give fields values too. None: only the library makes them.
  std::string_view adds = {};
  // Its write lists where they are not the kind's own (a line that writes the elements of its
  // owner's family); null: the kind's.
  std::vector<WriteLists> (*writes)() = nullptr;
};

// Every kind, as messages and the deliberate gaps name it.
const std::vector<KindRow>& Kinds();
// The row of that name; a failure of the calling test when there is none.
const KindRow* KindRowNamed(std::string_view name);
// The type information of the row's class; a failure of the calling test when the class
// registry has none.
const ClassInfo* ClassOf(const KindRow& row);

enum class Place { Get, Put, StandIn, Export, Add, Modify, Image };

const char* PlaceWord(Place p);

struct Deliberate {
  std::string_view kinds;  // the kinds it holds for, separated by blanks; empty: every kind
  std::string_view field;
  Place place;
  std::string_view reason;
};

// The gaps the places leave on purpose.
const std::vector<Deliberate>& DeliberateGaps();

struct Gap {
  std::string kind;  // the kind, or the write lists, as the deliberate gaps name it
  std::string_view field;
  Place place;
  std::string message;
};

// Whether the entry excuses the gap: same field and place, and a kind it names (or every kind).
bool Excuses(const Deliberate& d, const Gap& g);
// The words of a Deliberate's kinds.
std::vector<std::string_view> Words(std::string_view kinds);

// The elements a field is read from.
std::vector<std::string_view> ElementsOf(const RecordKind& kind, uint16_t field);
// Whether the class publishes a member of that name and one of those kinds.
bool Publishes(const ClassInfo& info, std::string_view name, std::initializer_list<InvokeKind> kinds);
// The names of the arguments of the members that make the row's records.
std::vector<std::string> AddArguments(const KindRow& row);
// A field a caller gives a value: through a setter under the kind's rule or one of its own (a
// reference resolved by name), an argument of the same name of the Add that makes the record
// (`addArguments`), or, for an address, a block or lines, through the object it holds.
bool Settable(const FieldDef& def, const ClassInfo& info, const std::vector<std::string>& addArguments);
// One that still takes a value once the package holds the record.
bool Modifiable(const FieldDef& def);

}  // namespace brindlet::testing
