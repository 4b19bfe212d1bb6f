/*
 * Writes the XML of a transaction query through XMLBLDR: one request element whose optional
 * children follow a fixed order, with filter writers that the call's form hands in as its filter.
 */
#include "brindlet/engine/txn_query.h"

#include "brindlet/core/enum_lookup.h"
#include "brindlet/core/enums.h"
#include "brindlet/core/xmlbldr.h"

namespace brindlet {

void WriteTxnQuery(XMLBLDR& b, const TxnQuerySpec& spec, const TxnQueryForm& form) {
  // The texts of enumerations are looked up first: a code outside its table fails the query
  // before anything is sent.
  std::string paid;
  if (spec.paidStatus && form.paidStatus != qbPaidStatusAll) paid = EnumXmlValue(form.paidStatus, qoePaidStatus);
  // The full-table form opens the request with requestID "1"; any other form opens it bare.
  if (form.fullTable)
    b.OpenAggregate(spec.request, "requestID", "1");
  else
    b.OpenAggregateOnly(spec.request);
  if (form.txnID) b.CreateElement("TxnID", *form.txnID);
  // Zero or a negative count leaves MaxReturned out; 25 writes "25".
  if (form.maxReturned > 0) b.CreateElement("MaxReturned", std::to_string(form.maxReturned));
  if (form.filter) form.filter(b);
  if (!paid.empty()) b.CreateElement("PaidStatus", paid);
  // Defaults to true, so it is written unless the form turns it off.
  if (form.includeLineItems) b.CreateElement("IncludeLineItems", "true");
  if (form.includeLinkedTxns) b.CreateElement("IncludeLinkedTxns", "true");
  b.EndAggregate(spec.request);
}

void WriteTxnDateFilter(XMLBLDR& b, bool modified, Date fromDate, Date toDate, int32_t dateMacro) {
  b.InsertDateFilter(modified ? "Modified" : "Txn", fromDate, toDate, dateMacro);
}

void WriteRefNumberRange(XMLBLDR& b, std::string_view fromRefNumber, std::string_view toRefNumber) {
  b.OpenAggregateOnly("RefNumberRangeFilter");
  b.CreateElement("FromRefNumber", fromRefNumber);
  b.CreateElement("ToRefNumber", toRefNumber);
  b.EndAggregate("RefNumberRangeFilter");
}

void WriteRefNumberMatch(XMLBLDR& b, std::string_view matchString, int32_t matchType) {
  // Looked up before the aggregate opens, so a failing code leaves no half-written filter.
  std::string criterion = EnumXmlValue(matchType, qoeMatchType);
  b.OpenAggregateOnly("RefNumberFilter");
  b.CreateElement("MatchCriterion", criterion);
  b.CreateElement("RefNumber", matchString);
  b.EndAggregate("RefNumberFilter");
}

}  // namespace brindlet
