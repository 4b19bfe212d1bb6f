#include "brindlet/engine/field_table.h"

#include <stdexcept>

namespace brindlet {

void AppendFieldTable(RecordKind& kind, uint16_t first, std::initializer_list<FieldRow> rows) {
  // Anything appended between the kind's leading fields and its table would shift every
  // field of the table off its enumerator.
  if (kind.fields.size() != first) throw std::logic_error("field table of " + std::string(kind.className) + " misplaced");
  for (const FieldRow& row : rows) {
    const auto field = static_cast<uint16_t>(kind.fields.size());
    kind.fields.push_back(row.def);
    if (!row.element.empty()) kind.elements.push_back({row.element, field});
  }
}

}  // namespace brindlet
