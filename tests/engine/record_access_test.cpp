// A caller of the library reaches a record through its typed members only: were a store past
// the set rules reachable, a caller could change a clean record without marking it, and its
// commit would never send the change.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "brindlet/core/address.h"
#include "brindlet/engine/field_record.h"
#include "brindlet/items/item_blocks.h"
#include "brindlet/items/item_service.h"
#include "brindlet/lists/accounts/account.h"
#include "brindlet/lists/entities/customer.h"
#include "brindlet/transactions/journal/journal_entry.h"
#include "brindlet/transactions/lines/item_line.h"
#include "brindlet/transactions/lines/journal_entry_line.h"
#include "brindlet/transactions/lines/txn_applied_to.h"
#include "brindlet/transactions/payments/receive_payment.h"
#include "brindlet/transactions/purchases/purchase_order.h"
#include "brindlet/transactions/sales/estimate.h"
#include "brindlet/transactions/sales/invoice.h"

namespace brindlet {
namespace {

template <class R>
concept StoresPastTheRules = requires(R& r) {
  r.StoreText(uint16_t{0}, std::string());
}
|| requires(R& r) { r.StoreInt(uint16_t{0}, int64_t{0}); }
|| requires(R& r) { r.StoreDouble(uint16_t{0}, 0.0); }
|| requires(R& r) { r.StoreBool(uint16_t{0}, true); };
template <class R>
concept SetsTheStateItself = requires(R& r) {
  r.SetObjectStateInternal(qoObjectStateClean);
}
|| requires(R& r) { r.SetAddressStates(qoObjectStateClean); }
|| requires(R& r) { r.MarkDirty(false); };
template <class R>
concept UsesFieldIndexes = requires(R& r) {
  r.Text(uint16_t{0});
}
|| requires(R& r) { r.SetText(uint16_t{0}, std::string()); }
|| requires(R& r) { r.SetInt(uint16_t{0}, int32_t{0}); }
|| requires(R& r) { r.RefField(uint16_t{0}); };

// What the collections do to a transaction as they add, load or take an answer: each leaves
// the record in a state no set of the caller's led to.
template <class R>
concept ChangesTheTransactionItself = requires(R& r) {
  r.ApplyCreationDefaults();
}
|| requires(R& r) { r.ClearLines(); } || requires(R& r) { r.MarkLoaded(); }
|| requires(R& r, const XmlNode& element) { r.TakeIdentity(element); };

// What a line's holder does after a load: the line (and the lines it holds) take a state
// without being marked.
template <class R>
concept SetsTheLineStateItself = requires(R& r) {
  r.ObjectState(qoObjectStateClean);
}
|| requires(R& r) { r.SetStates(qoObjectStateClean); };

template <class R>
constexpr bool Closed = !StoresPastTheRules<R> && !SetsTheStateItself<R> && !UsesFieldIndexes<R>;
template <class R>
constexpr bool ClosedTransaction = Closed<R> && !ChangesTheTransactionItself<R>;
template <class R>
constexpr bool ClosedLine = Closed<R> && !SetsTheLineStateItself<R>;

// What the checks would see on a record that handed its raw access out.
struct OpenRecord : FieldRecord {
  using FieldRecord::MarkDirty;
  using FieldRecord::StoreText;
  using FieldRecord::Text;
};
struct OpenTransaction : Invoice {
  using TxnRecord::MarkLoaded;
};
struct OpenLine : txnItemLine {
  using txnItemLine::SetStates;
};

TEST(RecordAccessTest, RecordsOfEveryFamilyKeepTheirRawAccessToTheEngine) {
  static_assert(StoresPastTheRules<OpenRecord> && SetsTheStateItself<OpenRecord> && UsesFieldIndexes<OpenRecord>);

  static_assert(Closed<FieldRecord> && Closed<ListRecord>);
  static_assert(Closed<Customer> && Closed<Account>);
  static_assert(Closed<ItemService> && Closed<itemSalesOrPurchase>);
  static_assert(ChangesTheTransactionItself<OpenTransaction>);
  static_assert(ClosedTransaction<TxnRecord> && ClosedTransaction<Invoice> && ClosedTransaction<JournalEntry>);
  static_assert(ClosedTransaction<Estimate> && ClosedTransaction<PurchaseOrder> && ClosedTransaction<ReceivePayment>);
  static_assert(SetsTheLineStateItself<OpenLine>);
  static_assert(ClosedLine<LineRecord> && ClosedLine<txnItemLine> && ClosedLine<JournalEntryLine>);
  static_assert(ClosedLine<txnAppliedTo>);
  static_assert(Closed<Address>);
}

}  // namespace
}  // namespace brindlet
