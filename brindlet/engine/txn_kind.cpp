#include "brindlet/engine/txn_kind.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/core/not_modifiable.h"
#include "brindlet/engine/detail/record_access.h"
#include "brindlet/engine/field_table.h"

namespace brindlet {

void TxnHeadFields(RecordKind& kind) {
  kind.fields.clear();
  kind.elements.clear();
  AppendFieldTable(kind, 0, BRINDLET_FIELD_ROWS(BRINDLET_TXN_HEAD_FIELDS));
  kind.elements.push_back(UserDataElement());
}

std::vector<WriteStep> TxnHeadImage() {
  using W = WriteForm;
  return {{kTxnID, W::Text}, {kTimeCreated, W::DateTime}, {kTimeModified, W::DateTime}, {kEditSequence, W::Text},
          {kTxnNumber, W::Int}};
}

WriteStep TxnUserDataStep() { return {kFieldUserData, WriteForm::UserData}; }

TxnKind& FinishTxnKind(TxnKind& kind, std::string_view word) {
  kind.className = word;
  kind.errorWord = word;
  kind.notNewReason = kFiledTxnNotModifiable;
  kind.unknownFieldText = kMsgUnknownAddressField;  // transactions spell it with a small f, as addresses do
  using detail::RecordAccess;
  for (FieldDef& field : kind.fields) {
    if (!(field.flags & kFeedsTotals)) continue;
    if (field.followUp) throw AutomationError(rtInvalidCall, "Brindlet", "A field of the totals has a follow-up");
    field.followUp = [](FieldRecord& r) { RecordAccess::TotalsStale(static_cast<TxnRecord&>(r)); };
  }
  if (kind.termsDates.due != kNoField) {
    kind.fields[kTxnDate].followUp = [](FieldRecord& r) { RecordAccess::TxnDatePut(static_cast<TxnRecord&>(r)); };
    kind.fields[kind.termsDates.due].followUp = [](FieldRecord& r) {
      RecordAccess::DueDatePut(static_cast<TxnRecord&>(r));
    };
  }
  kind.Finish();
  return kind;
}

}  // namespace brindlet
