#pragma once
// The filter elements that the collections' queries share, written once.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "brindlet/platform/automation/currency.h"
#include "brindlet/platform/automation/date.h"

namespace brindlet {

class XMLBLDR;

// `MaxReturned`, only when above 0.
void WriteMaxReturned(XMLBLDR& b, std::optional<int32_t> maxReturned);
// `ActiveStatus` with the display text of the code in the ActiveStatus table.
void WriteActiveStatus(XMLBLDR& b, int32_t activeStatus);
// `NameRangeFilter` { `FromName`, `ToName` }; texts are written even when empty.
void WriteNameRange(XMLBLDR& b, std::string_view fromName, std::string_view toName);
// `NameFilter` { `MatchCriterion` (StartsWith, Contains, EndsWith), `Name` }.
void WriteNameMatch(XMLBLDR& b, std::string_view matchString, int32_t matchType);
// `From<F>Date` / `To<F>Date` for the bounds that are set: the package's date elements take
// dates only, so a zero bound means "no bound" and is left out.
void WriteDateSpan(XMLBLDR& b, std::string_view prefix, Date fromDate, Date toDate);
// `TotalBalanceFilter` { `Operator`, `Amount` }, only when the operator is not 0.
void WriteBalanceFilter(XMLBLDR& b, std::optional<int32_t> op, std::optional<Currency> amount);

}  // namespace brindlet
