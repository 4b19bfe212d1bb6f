// A table that breaks the error table's rule, for the tests that compile it and expect the
// compiler to refuse it, naming the number and the rows (CMakeLists.txt, error_table_*).
// Not part of any program.
#include "brindlet/core/detail/error_table_rules.h"

namespace brindlet::detail {

#if defined(NUMBER_TAKEN_TWICE)
inline constexpr ErrorTableRow kFaultyTable[] = {
    {"NameNull", ObjectError(0x800403F4), "Name cannot be null", nullptr},
    {"InvalidAccount", ObjectError(0x800403F6), "Invalid account specified", nullptr},
    {"NameTooLong", ObjectError(0x800403F4), "Name cannot exceed 41 characters", nullptr},
};
#elif defined(REASON_WITHOUT_SHARING)
inline constexpr ErrorTableRow kFaultyTable[] = {
    {"NameNull", ObjectError(0x800403F4), "Name cannot be null", nullptr},
    {"InvalidAccount", ObjectError(0x800403F6), "Invalid account specified", "callers know this number"},
};
#endif

template struct ErrorTableCheck<kFaultyTable>;

}  // namespace brindlet::detail
