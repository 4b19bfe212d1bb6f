// A rule written against the view a kind's rules are handed, for the tests that compile it
// (CMakeLists.txt, field_view_*). As it stands it reads the record, looks up what a reference
// names and validates the record's own lines, and compiles without reaching the field store's
// headers; each switch adds one way a rule once changed the record it reads, which the compiler
// must now refuse. Not part of any program.
#include "brindlet/engine/store/field_view.h"

#include <memory>
#include <string>

#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list_object.h"
#include "brindlet/engine/line_list.h"
#include "brindlet/lists/entities/customer.h"
#include "brindlet/transactions/lines/txn_applied_to.h"
#include "brindlet/transactions/payments/receive_payment.h"
#if defined(CONST_STORE_LINES)
#include "brindlet/engine/store/field_store.h"
#endif

namespace brindlet {

using P = ReceivePayment;

void CheckApplications(detail::FieldView record) {
  const Ref<const qcListObject> customer = record.Resolve(P::kCustomer);
  if (!record.As<P>().Customer().empty() && !customer) record.Errors()->Add(1, "Customer", "not found");
  for (int32_t i = 1; i <= record.Lines(P::kAppliedSlot).Count(); ++i) {
    const std::string id = record.LineAt<txnAppliedTo>(P::kAppliedSlot, i).TxnID();
    if (!id.empty() && !record.ValidateLine(P::kAppliedSlot, i)) record.Errors()->Add(2, id, "failed");
  }

#if defined(STORE_OF_RECORD) || defined(CONST_STORE_LINES)
  // The record's store, and through it a list of the record's lines.
  detail::StoreOf(record.Record()).Lines(P::kAppliedSlot).Remove(Variant(1));
#elif defined(RESOLVED_RECORD)
  // The record a reference names, changed.
  std::dynamic_pointer_cast<Customer>(record.Resolve(P::kCustomer))->Notes("seen by a rule");
#elif defined(VALIDATE_ANY_RECORD)
  // A validation of a record that is not a line of the record (here the record itself).
  record.ValidateSub(record.Record());
#endif
}

#if defined(DERIVED_VIEW)
// A view of one's own, reaching the store the view holds.
struct Peek : detail::FieldView {
  using FieldView::FieldView;
  void Clean() const { const_cast<detail::FieldStore*>(store_)->SetState(qoObjectStateClean); }
};
#elif defined(DERIVED_WRITER)
// A writer of one's own, likewise.
struct Scribe : detail::FieldWriter {
  using FieldWriter::FieldWriter;
  void Clean() const { const_cast<detail::FieldStore*>(store_)->SetState(qoObjectStateClean); }
};
#endif

}  // namespace brindlet
