#pragma once
// The way to the internal members of lines, line lists and a transaction's line slots from
// outside their own classes: the owning transactions read line elements into their lists, hand
// the item lines the customer's sales tax code and ask whether credits were applied through here,
// and the tests wire, state, read and write lines and lists as their owners do. (A line's or a
// list's values and puts are its field store's: detail::StoreOf.) The header is not installed, so
// a caller of the library cannot read elements into a list or change what its lines share with
// the owner.

#include <cstdint>
#include <string_view>
#include <vector>

#include "brindlet/platform/automation/currency.h"
#include "brindlet/engine/line_list.h"
#include "brindlet/engine/line_record.h"
#include "brindlet/engine/txn_record.h"
#include "brindlet/platform/automation/ref.h"
#include "brindlet/transactions/lines/item_line.h"
#include "brindlet/transactions/lines/journal_entry_line.h"
#include "brindlet/transactions/lines/txn_applied_to.h"

namespace brindlet::detail {

struct LineAccess {
  // The line engine's: a line's and a list's owner type, relay, states, elements.
  static qoEnumListObjectType ParentTxnType(const LineRecord& line) { return line.ParentTxnType(); }
  static void ParentTxnType(LineRecord& line, qoEnumListObjectType type) { line.ParentTxnType(type); }
  static std::string_view ElementName(const LineRecord& line, bool bRet) { return line.ElementName(bRet); }
  static int32_t XMLInsert(LineRecord& line, XMLBLDR& bldr, bool bRet) { return line.XMLInsert(bldr, bRet); }
  static void SetObjectStateInternal(brindlet::LineList& list, qoEnumObjectState state) { list.ObjectState(state); }
  static void SetStates(brindlet::LineList& list, qoEnumObjectState state) { list.SetStates(state); }
  static qoEnumListObjectType ParentTxnType(const brindlet::LineList& list) { return list.ParentTxnType(); }
  static void ParentTxnType(brindlet::LineList& list, qoEnumListObjectType type) { list.ParentTxnType(type); }
  static void EventSink(brindlet::LineList& list, const Ref<qcEventSink>& relay) { list.EventSink(relay); }
  static Ref<qcEventSink> EventSink(const brindlet::LineList& list) { return list.EventSink(); }
  static int32_t AddFromDom(brindlet::LineList& list, const XmlNode& node) { return list.AddFromDom(node); }
  static int32_t XMLInsert(brindlet::LineList& list, XMLBLDR& bldr, bool bRet) { return list.XMLInsert(bldr, bRet); }
  static void Rewind(brindlet::LineList& list, int32_t position) { list.Rewind(position); }
  // A transaction's line slots: loaded from a saved file, their relay, still to be fetched.
  static void MarkLoaded(TxnRecord& r) { r.MarkLoaded(); }
  static const Ref<qcEventSink>& EventSink(const TxnRecord& r) { return r.EventSink(); }
  static bool LinesNotLoaded(const TxnRecord& r) { return r.LinesNotLoaded(); }

  // The families'.
  static int32_t AddFromDom(txnItemLines& lines, const XmlNode& node, bool bIsGroup) {
    return lines.AddFromDom(node, bIsGroup);
  }
  static int32_t AddFromDom(JournalEntryLines& lines, bool IsDebit, const XmlNode& node) {
    return lines.AddFromDom(IsDebit, node);
  }
  static Ref<txnItemLine> Line(const txnItemLines& lines, int32_t position) { return lines.Line(position); }
  static void CustomerSalesTaxCode(txnItemLines& lines, const Ref<qcListObjectRef>& code) {
    lines.CustomerSalesTaxCode(code);
  }
  static void HoldCustomerSalesTaxCode(txnItemLines& lines, const Ref<qcListObjectRef>& code) {
    lines.HoldCustomerSalesTaxCode(code);
  }
  static const Ref<qcListObjectRef>& CustomerSalesTaxCode(const txnItemLines& lines) {
    return lines.CustomerSalesTaxCode();
  }
  // What an item line of an owner of that type writes as a line (not a group): the add form,
  // or the record image.
  static const std::vector<WriteStep>& ItemLineSteps(qoEnumListObjectType owner, bool bRet) {
    return txnItemLine::WriteSteps(owner, false, bRet);
  }
  static Currency QuantityPerGroup(const txnItemLine& line) { return line.QuantityPerGroup(); }
  static bool AmountKnown(const txnItemLine& line) { return line.AmountKnown(); }
  static bool HasQuantity(const txnItemLine& line) { return line.HasQuantity(); }
  static bool RateGivesAmount(const txnItemLine& line, bool quantitySent) { return line.RateGivesAmount(quantitySent); }
  static bool HasCredits(const txnAppliedTo& application) { return application.HasCredits(); }
};

}  // namespace brindlet::detail
