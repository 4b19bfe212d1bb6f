#pragma once
// The refusal of a change that a record no longer takes: 0x800403EA "Field cannot be modified",
// with the class as source. Where the record can say why (a transaction the package holds), the
// description names what was changed and the reason after the fixed text.

#include <string_view>

namespace brindlet {

// Why a transaction, its lines and its addresses take no change once the package holds them:
// the protocol versions spoken have no modify for transactions.
inline constexpr std::string_view kFiledTxnNotModifiable =
    "a filed transaction of this kind cannot be modified at this qbXML version";

// Raises the refusal. `subject` names what was changed (`field "Memo"`), `reason` says why;
// without a reason the description is the fixed text alone.
[[noreturn]] void RaiseNotModifiable(std::string_view source, std::string_view subject, std::string_view reason);

}  // namespace brindlet
