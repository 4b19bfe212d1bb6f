#include "brindlet/engine/txn_kind.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/engine/detail/record_access.h"

namespace brindlet {

void TxnHeadFields(RecordKind& kind) {
  kind.fields.clear();
  kind.elements.clear();
  AppendFieldTable(kind, 0, BRINDLET_FIELD_ROWS(BRINDLET_TXN_HEAD_FIELDS));
  kind.elements.push_back(UserDataElement());
}

std::vector<WriteStep> TxnHeadImage() {
  using W = WriteForm;
  return {{kTxnID, W::Text}, {kTimeCreated, W::Date}, {kTimeModified, W::Date}, {kEditSequence, W::Text},
          {kTxnNumber, W::Int}};
}

WriteStep TxnUserDataStep() { return {kFieldUserData, WriteForm::UserData}; }

TxnKind& FinishTxnKind(TxnKind& kind, std::string_view word) {
  kind.className = word;
  kind.errorWord = word;
  kind.unknownFieldText = kMsgUnknownAddressField;  // transactions spell it with a small f, as addresses do
  if (kind.termsDates.due != kNoField) {
    using detail::RecordAccess;
    kind.fields[kTxnDate].followUp = [](FieldRecord& r) { RecordAccess::TxnDatePut(static_cast<TxnRecord&>(r)); };
    kind.fields[kind.termsDates.due].followUp = [](FieldRecord& r) {
      RecordAccess::DueDatePut(static_cast<TxnRecord&>(r));
    };
  }
  kind.Finish();
  return kind;
}

}  // namespace brindlet
