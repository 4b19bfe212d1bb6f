#pragma once
// A line family described as data: the record kind of its lines (line_record.h) with the
// element a line writes for each owner type and the field whose change the owner totals. The
// family's source builds it; the line classes' headers name it only.

#include <cstdint>
#include <string_view>
#include <vector>

#include "brindlet/core/not_modifiable.h"
#include "brindlet/engine/record_kind.h"

namespace brindlet {

// The element a line writes for its owner type: the add form (request bodies) and the
// record-image form (saved files). An empty name means the line has no such form.
struct LineElementNames {
  int16_t ownerType;  // 0: every owner type without a row of its own
  std::string_view add;
  std::string_view ret;
};

constexpr uint16_t kNoAmountField = 0xFFFF;

struct LineKind : RecordKind {
  // A line is refused a change as the transaction holding it is.
  LineKind() { notNewReason = kFiledTxnNotModifiable; }
  // The rows by owner type; the row of type 0 (or else the first row) serves the others.
  std::vector<LineElementNames> elementNames;
  // The field whose change raises the amount-change event (kNoAmountField: none). Its
  // setter returns at once for the amount already held, else applies the create-only rule.
  uint16_t amountField = kNoAmountField;
};

// A line with an amount (in `amount`) says what it is for (its item, its account, in `field`):
// one that names nothing there records (number, that field, message). The line then fails, so
// its owner's validation keeps it and fails too, instead of dropping the amount unnoticed.
Rule AmountNeedsRule(uint16_t amount, uint16_t field, int32_t number, std::string_view message);

}  // namespace brindlet
