#pragma once
// What a transaction record and its kind's header name of the head every transaction holds:
// the head fields' indexes and the pseudo fields standing for the line slots. The transaction
// kind's description (txn_kind.h) builds its tables from the same rows.

#include <cstddef>
#include <cstdint>

#include "brindlet/engine/field_enum.h"
#include "brindlet/engine/txn_head_fields.def"

namespace brindlet {

// The head fields every transaction holds, at these indexes of its field table
// (txn_head_fields.def).
enum TxnHeadField : uint16_t { BRINDLET_TXN_HEAD_FIELDS(BRINDLET_FIELD_ENUMERATOR) kTxnHeadFields };

// Pseudo fields standing for the line slots in the element list and the write lists: slot i's
// plain (or add-form) element is kFieldLinesFirst + 2i, its group (or image-form) element the
// one after. Five slots at most.
constexpr uint16_t kFieldLinesFirst = 0xFFF4;
constexpr size_t kMaxLineSlots = 5;
constexpr uint16_t LinesField(size_t slot, bool second) {
  return static_cast<uint16_t>(kFieldLinesFirst + 2 * slot + (second ? 1 : 0));
}

}  // namespace brindlet
