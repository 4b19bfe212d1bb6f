#pragma once
// The refusal of a change that a record no longer takes: 0x800403EA "Field cannot be modified",
// with the class as source. The description names what was changed and why after the fixed text:
// "Field cannot be modified (field "JobStatus": the field is sent only when the record is added)".

#include <string_view>

namespace brindlet {

// Why a transaction, its lines and its addresses take no change once the package holds them:
// the protocol versions spoken have no modify for transactions.
inline constexpr std::string_view kFiledTxnNotModifiable =
    "a filed transaction of this kind cannot be modified at this qbXML version";

// Why a list record that came from the package refuses a field it takes only while New: the
// library sends that field in the record's add request alone.
inline constexpr std::string_view kNewOnlyFieldNotModifiable = "the field is sent only when the record is added";

// Raises the refusal. `subject` names what was changed (`field "Memo"`), `reason` says why; either
// may be empty, and with neither the description is the fixed text alone.
[[noreturn]] void RaiseNotModifiable(std::string_view source, std::string_view subject, std::string_view reason);

}  // namespace brindlet
