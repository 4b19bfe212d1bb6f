// Holds the error table to its rule (detail/error_table_rules.h) at compile time. The build
// compiles this unit on its own before any other unit of the library (CMakeLists.txt), so a
// number given twice by accident stops the build within seconds of a change to the table.
#include "brindlet/core/detail/error_table_rules.h"

namespace brindlet::detail {

template struct ErrorTableCheck<kErrorTable>;

}  // namespace brindlet::detail
