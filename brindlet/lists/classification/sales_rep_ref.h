#pragma once
// A sales rep reference as the package takes it. The package knows a rep by its initials and
// refuses its entity's name, by which a caller often knows it: once a customer or a sales
// transaction is given a rep by either, its reference takes the rep's ListID and initials, as
// the package answers the reference, and the request names the rep as the package does. A
// customer keeps a name no rep has as given, for the package to judge; a sales transaction's
// setter has refused it already.

#include <cstdint>

namespace brindlet {

namespace detail {
class FieldWriter;
}  // namespace detail

// The follow-up of every put of a sales rep reference field.
void TakeSalesRep(detail::FieldWriter record, uint16_t field);

}  // namespace brindlet
