#include "brindlet/engine/txn_kind.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {

std::vector<FieldDef> TxnHeadFieldDefs() {
  return {
      {"TxnID", FieldType::Text},
      {"TimeCreated", FieldType::Date},
      {"TimeModified", FieldType::Date},
      {"EditSequence", FieldType::Text},
      {"TxnNumber", FieldType::Int32},
      {"TxnDate", FieldType::Date, SetRule::NewOnly},
  };
}

std::vector<ElementDef> TxnHeadElements() {
  return {{"TxnID", kTxnID},           {"TimeCreated", kTimeCreated}, {"TimeModified", kTimeModified},
          {"EditSequence", kEditSequence}, {"TxnNumber", kTxnNumber}, {"TxnDate", kTxnDate},
          {"UserData", kFieldUserData}};
}

std::vector<WriteStep> TxnHeadImage() {
  using W = WriteForm;
  return {{kTxnID, "TxnID", W::Text},
          {kTimeCreated, "TimeCreated", W::Date},
          {kTimeModified, "TimeModified", W::Date},
          {kEditSequence, "EditSequence", W::Text},
          {kTxnNumber, "TxnNumber", W::Int}};
}

std::vector<WriteStep> StepsOf(const std::vector<ElementDef>& elements,
                               std::initializer_list<std::pair<uint16_t, WriteForm>> steps) {
  std::vector<WriteStep> out;
  for (const auto& [field, form] : steps) {
    std::string_view tag;
    for (const ElementDef& e : elements)
      if (e.field == field) {
        tag = e.element;
        break;
      }
    if (tag.empty()) throw AutomationError(rtInvalidCall, "Brindlet", "No element for a write step");
    out.push_back(WriteStep{field, tag, form});
  }
  return out;
}

WriteStep TxnUserDataStep() { return {kFieldUserData, "UserData", WriteForm::UserData}; }

TxnKind& FinishTxnKind(TxnKind& kind, std::string_view word) {
  kind.className = word;
  kind.errorWord = word;
  kind.unknownFieldText = kMsgUnknownAddressField;  // transactions spell it with a small f, as addresses do
  kind.Finish();
  return kind;
}

}  // namespace brindlet
