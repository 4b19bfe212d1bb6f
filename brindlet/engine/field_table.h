#pragma once
// A kind's own fields, each named once: a table macro (kept in a .def file beside the kind)
// with one row per field,
//   X(Name, "Element", Type, SetRule, aux, flags)
// gives the kind's field enum (kName), its field definitions and the reader's element rows,
// so that the index an early-bound accessor uses and the one the late-bound members and the
// reader use cannot drift apart. The write lists name the field only: each step is written
// under the element of its row (RecordKind::Finish). Rows stand in field order, which callers see (validation
// walks the fields in it); the reader finds an element by name, so the element rows may
// follow it. A row with an empty element is read under an element the kind names itself.
// Elements of no field of the table (pseudo, ignored and choice elements) stay with the kind.

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "brindlet/engine/field_enum.h"
#include "brindlet/engine/record_kind.h"

namespace brindlet {

struct FieldRow {
  FieldDef def;
  std::string_view element;
};

// Appends the rows' fields to the kind's and the element of each to its elements, in table
// order. The rows are numbered from `first`, where the kind's fields must end.
void AppendFieldTable(RecordKind& kind, uint16_t first, std::initializer_list<FieldRow> rows);

}  // namespace brindlet

#define BRINDLET_FIELD_ROW(Name, Element, Type, Set, Aux, Flags)                                                 \
  ::brindlet::FieldRow{{#Name, ::brindlet::FieldType::Type, ::brindlet::SetRule::Set, Aux, Flags}, Element},

// The table's rows, for AppendFieldTable.
#define BRINDLET_FIELD_ROWS(TABLE) {TABLE(BRINDLET_FIELD_ROW)}
