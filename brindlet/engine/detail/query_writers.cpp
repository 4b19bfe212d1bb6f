/*
 * Writes the query filters through the XMLBLDR passed in. Each writer emits its elements in a
 * fixed order, and several write nothing at all when their option is unset.
 */
#include "brindlet/engine/detail/query_writers.h"

#include "brindlet/core/enum_lookup.h"
#include "brindlet/core/enums.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/core/xmlbldr.h"

namespace brindlet {

void WriteMaxReturned(XMLBLDR& b, std::optional<int32_t> maxReturned) {
  // value_or(0) treats an absent count like 0, and the count is dereferenced only once it is known
  // to be positive: 25 writes MaxReturned 25, while 0 or -1 write nothing.
  if (maxReturned.value_or(0) > 0) b.CreateElement("MaxReturned", std::to_string(*maxReturned));
}

void WriteActiveStatus(XMLBLDR& b, int32_t activeStatus) {
  b.CreateElement("ActiveStatus", EnumDescription(activeStatus, qoeActiveStatus));
}

void WriteNameRange(XMLBLDR& b, std::string_view fromName, std::string_view toName) {
  b.OpenAggregateOnly("NameRangeFilter");
  b.CreateElement("FromName", fromName);
  b.CreateElement("ToName", toName);
  b.EndAggregate("NameRangeFilter");
}

void WriteNameMatch(XMLBLDR& b, std::string_view matchString, int32_t matchType) {
  b.OpenAggregateOnly("NameFilter");
  b.CreateElement("MatchCriterion", EnumXmlValue(matchType, qoeMatchType));
  b.CreateElement("Name", matchString);
  b.EndAggregate("NameFilter");
}

void WriteDateSpan(XMLBLDR& b, std::string_view prefix, Date fromDate, Date toDate) {
  std::string p(prefix);
  // With prefix "Modified", a set fromDate writes FromModifiedDate and a set toDate writes
  // ToModifiedDate; either bound may be written alone.
  if (!fromDate.IsZero()) b.CreateElement("From" + p + "Date", DateToXml(fromDate));
  if (!toDate.IsZero()) b.CreateElement("To" + p + "Date", DateToXml(toDate));
}

void WriteBalanceFilter(XMLBLDR& b, std::optional<int32_t> op, std::optional<Currency> amount) {
  // An empty or 0 operator skips the whole aggregate. An empty amount with a set operator is
  // written as a default Currency.
  if (op.value_or(0) == 0) return;
  b.OpenAggregateOnly("TotalBalanceFilter");
  b.CreateElement("Operator", EnumXmlValue(*op, qoeOperator));
  b.CreateElement("Amount", AmountToXml(amount.value_or(Currency())));
  b.EndAggregate("TotalBalanceFilter");
}

}  // namespace brindlet
