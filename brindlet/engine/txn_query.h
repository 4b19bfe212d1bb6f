#pragma once
// The one query writer of every transaction collection. A query is one <K>QueryRq element
// whose children come, each under its condition, always in this order: TxnID, MaxReturned, the
// method's filter, PaidStatus, IncludeLineItems, IncludeLinkedTxns. What a collection may
// write (PaidStatus, IncludeLinkedTxns) is its spec; what a call asks is its form.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brindlet/platform/automation/date.h"

namespace brindlet {

class XMLBLDR;

struct TxnQuerySpec {
  std::string_view request;  // "InvoiceQueryRq"
  bool paidStatus = false;   // the package's query of the kind has PaidStatus
};

struct TxnQueryForm {
  bool fullTable = false;                    // the package's full-table query: requestID "1"
  std::optional<std::string> txnID;          // GetByTxnID and the lazy refresh
  int32_t maxReturned = 0;                   // written above 0
  std::function<void(XMLBLDR&)> filter;      // the method's filter, when it has one
  int32_t paidStatus = 1;                    // written when not 1 (all) and the kind has it
  bool includeLineItems = true;
  bool includeLinkedTxns = false;
};

void WriteTxnQuery(XMLBLDR& b, const TxnQuerySpec& spec, const TxnQueryForm& form);

// The filters.
// TxnDateRangeFilter (ModifiedDateRangeFilter with `modified`) holding the dates that are not
// zero and the macro when it is not 0; a macro outside the table raises "Unknown Code".
void WriteTxnDateFilter(XMLBLDR& b, bool modified, Date fromDate, Date toDate, int32_t dateMacro);
// RefNumberRangeFilter with both bounds, also empty ones.
void WriteRefNumberRange(XMLBLDR& b, std::string_view fromRefNumber, std::string_view toRefNumber);
// RefNumberFilter: MatchCriterion (StartsWith, Contains, EndsWith) and RefNumber.
void WriteRefNumberMatch(XMLBLDR& b, std::string_view matchString, int32_t matchType);

}  // namespace brindlet
