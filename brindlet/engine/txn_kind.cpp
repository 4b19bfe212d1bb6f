/*
 * Builds the head every transaction kind shares and finishes a kind: the head's fields, elements
 * and image steps, then the shared words set before the kind's table is finished.
 */
#include "brindlet/engine/txn_kind.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/core/not_modifiable.h"
#include "brindlet/engine/field_table.h"

namespace brindlet {

void TxnHeadFields(RecordKind& kind) {
  // Both tables are emptied, so this runs before the kind adds its own rows.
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
  kind.Finish();
  return kind;
}

}  // namespace brindlet
