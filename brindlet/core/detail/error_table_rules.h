#pragma once
// The rule the error table keeps, as constant expressions: a number belongs to the first row
// that gives it; a later row takes it only with a reason (its `reuse`), and a reason stands
// only on a row whose number an earlier row gives. error_table_check.cpp holds the library's
// table to the rule before anything else of the library compiles, so that a number taken twice
// by accident stops the build in its first seconds, naming the rows, rather than in a test
// after every unit that includes the table was rebuilt.

#include <cstddef>
#include <cstdint>
#include <span>

#include "brindlet/core/error_codes.h"

namespace brindlet::detail {

// The first row that breaks the rule (-1: none) and the earlier row that gives its number
// (-1: none, so the row's reason names a number no earlier row gives).
struct ErrorTableFault {
  int row = -1;
  int owner = -1;
};

constexpr ErrorTableFault FindErrorTableFault(std::span<const ErrorTableRow> rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    int owner = -1;
    for (size_t j = 0; j < i && owner < 0; ++j)
      if (rows[j].number == rows[i].number) owner = static_cast<int>(j);
    if ((owner >= 0) != (rows[i].reuse != nullptr)) return {static_cast<int>(i), owner};
  }
  return {};
}

// A row's name or number as a template argument: the compiler's message about a template
// shows its arguments, and so names the rows at fault.
struct ErrorTableText {
  char text[48] = {};

  constexpr ErrorTableText() = default;
  constexpr explicit ErrorTableText(const char* s) {
    for (size_t i = 0; s[i] != '\0' && i + 1 < sizeof text; ++i) text[i] = s[i];
  }
  constexpr bool empty() const { return text[0] == '\0'; }
};

// "0x800403F5", as the table writes its numbers.
constexpr ErrorTableText ErrorNumberText(int32_t number) {
  ErrorTableText t;
  const auto n = static_cast<uint32_t>(number);
  t.text[0] = '0';
  t.text[1] = 'x';
  for (int i = 0; i < 8; ++i) t.text[9 - i] = "0123456789ABCDEF"[(n >> (4 * i)) & 0xF];
  return t;
}

// Instantiated with empty texts when the table keeps the rule; otherwise the compiler's message
// reads "In instantiation of ErrorNumberTakenWithoutAReason<{"0x800403F5"}, {"NameTooLong"},
// {"NameNull"}>": the number, the row that takes it and the row that gave it first.
template <ErrorTableText Number, ErrorTableText Row, ErrorTableText FirstRow>
struct ErrorNumberTakenWithoutAReason {
  static_assert(Row.empty(),
                "an error number is given by two rows: give the later row a number of its own, or say in its "
                "last argument why it shares the number (the rows are named above)");
};

template <ErrorTableText Number, ErrorTableText Row>
struct ReasonOnANumberNoEarlierRowGives {
  static_assert(Row.empty(),
                "an error row says why it shares its number, but no earlier row gives that number: drop the "
                "reason, or move the row after the one it shares with (the row is named above)");
};

// Checks the table `Table` (an array of ErrorTableRow) where it is instantiated:
//   template struct ErrorTableCheck<kErrorTable>;
template <const auto& Table>
struct ErrorTableCheck {
  static constexpr ErrorTableFault fault = FindErrorTableFault(Table);
  static constexpr bool taken = fault.row >= 0 && fault.owner >= 0;
  static constexpr bool reason = fault.row >= 0 && fault.owner < 0;

  static constexpr ErrorTableText NameOf(int row) {
    return row < 0 ? ErrorTableText{} : ErrorTableText(Table[row].name);
  }
  static constexpr ErrorTableText number = fault.row < 0 ? ErrorTableText{} : ErrorNumberText(Table[fault.row].number);

  ErrorNumberTakenWithoutAReason<taken ? number : ErrorTableText{}, taken ? NameOf(fault.row) : ErrorTableText{},
                                 NameOf(fault.owner)>
      takenCheck;
  ReasonOnANumberNoEarlierRowGives<reason ? number : ErrorTableText{}, reason ? NameOf(fault.row) : ErrorTableText{}>
      reasonCheck;
};

}  // namespace brindlet::detail
