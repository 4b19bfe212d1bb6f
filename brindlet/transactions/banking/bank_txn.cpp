/*
 * Builds the shared record kind for checks, credit card charges and credit card credits, one row
 * per kind, and supplies their validation rules. MakeKind fills a TxnKind with the head fields,
 * the bank fields, the XML element map, the write steps for an add request and for the record
 * image, and the custom rules. Each kind's Kind() runs it once into a function-local static that
 * the record constructors and the type info share. The rules read the record through a FieldView,
 * and BankTxn keeps Amount equal to the total of its lines.
 */
#include "brindlet/transactions/banking/bank_txn.h"

#include <string_view>

#include "brindlet/core/address.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/ref_setter.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/lists/accounts/account.h"
#include "brindlet/transactions/banking/banking_type_info.h"
#include "brindlet/transactions/purchases/purchase_rows.h"
#include "brindlet/transactions/purchases/vendor_txn.h"

namespace brindlet {
namespace {

using W = WriteForm;
using B = BankTxn;

// One row per kind: what sets the three apart.
struct BankKindRow {
  // The kind's object type, copied into the TxnKind and later read by the collections to pick
  // their query.
  int16_t objectType;
  // Plural name, set as the kind's masterName.
  std::string_view masterName;
  // Singular name, passed to FinishTxnKind.
  std::string_view word;
  int32_t accountType;  // qbEnumAccountType the account must have
  // Error code and text that CheckAccountType records on the Account field when the account has
  // the wrong type.
  int32_t accountError;
  const char* accountMessage;
  bool check;  // the address, the to-be-printed flag and the check-number rule
};

constexpr BankKindRow kCheckRow{qoObjectTypeCheck, "Checks", "Check", qbBank, kErrNotBankAccount,
                                kMsgNotBankAccount, true};
constexpr BankKindRow kChargeRow{qoObjectTypeCreditCardCharge, "CreditCardCharges", "CreditCardCharge",
                                 qbCreditCard, kErrNotCreditCardAccount, kMsgNotCreditCardAccount, false};
constexpr BankKindRow kCreditRow{qoObjectTypeCreditCardCredit, "CreditCardCredits", "CreditCardCredit",
                                 qbCreditCard, kErrNotCreditCardAccount, kMsgNotCreditCardAccount, false};

// The account must name an account of the row's type; an empty name or one that names nothing
// counts as the wrong type.
void CheckAccountType(detail::FieldView record, const BankKindRow& row) {
  // Only the second half of LookUpRef's result, the object found, is used. An empty name, or one
  // that finds nothing or finds something other than an Account, fails the dynamic_cast below.
  const Ref<qcListObject> found = LookUpRef(record.Record(), B::kAccount, record.RefName(B::kAccount)).second;
  const auto* account = dynamic_cast<const brindlet::Account*>(found.get());
  if (!account || account->AccountType() != row.accountType)
    AddFieldError(record, B::kAccount, row.accountError, row.accountMessage);
}

// The rule fires only when both hold. For example, RefNumber "1024" with IsToBePrinted true is an
// error on RefNumber, while an empty RefNumber passes whatever the flag says.
void CheckNumberNotPrinted(detail::FieldView record) {
  if (!record.Text(B::kRefNumber).empty() && record.Bool(B::kIsToBePrinted))
    AddFieldError(record, B::kRefNumber, kErrCheckNumberToBePrinted, kMsgCheckNumberToBePrinted);
}

TxnKind MakeKind(const BankKindRow& row) {
  TxnKind k;
  k.objectType = row.objectType;
  k.masterName = row.masterName;
  // The head fields go in first because BankTxn::Field numbers its fields from kTxnHeadFields
  // onward.
  TxnHeadFields(k);
  AppendFieldTable(k, kTxnHeadFields, BRINDLET_FIELD_ROWS(BRINDLET_BANK_TXN_FIELDS));
  // ItemGroupLineRet elements land in the same item lines slot as ItemLineRet, told apart by the
  // trailing true.
  k.elements.insert(k.elements.end(), {{"TxnDate", kTxnDate},
                                       LineElement("ExpenseLineRet", B::kExpenseLinesSlot),
                                       LineElement("ItemLineRet", B::kItemLinesSlot),
                                       LineElement("ItemGroupLineRet", B::kItemLinesSlot, true)});
  if (row.check) k.elements.push_back({"IsToBePrinted", B::kIsToBePrinted});

  // Account and payee are written by name and open both the add body and the image, with the
  // image's head steps coming before them.
  const std::vector<WriteStep> refs = {{B::kAccount, W::RefByName}, {B::kPayeeEntity, W::RefByName}};
  k.addBody = refs;
  k.image = TxnHeadImage();
  k.image.insert(k.image.end(), refs.begin(), refs.end());
  std::vector<WriteStep> addRest, imageRest;
  // For a check the add body runs Account, PayeeEntity, RefNumber, TxnDate, Memo, Address,
  // IsToBePrinted and then the lines. The image has the same order with Amount after TxnDate, and
  // the add body never writes Amount.
  if (row.check) {
    addRest = {{B::kRefNumber, W::Text},
               {kTxnDate, W::Date},
               {B::kMemo, W::Text},
               {B::kAddress, W::AddressAlways},
               {B::kIsToBePrinted, W::Bool}};
    imageRest = {{B::kRefNumber, W::Text},
                 {kTxnDate, W::Date},
                 {B::kAmount, W::Amount},
                 {B::kMemo, W::Text},
                 {B::kAddress, W::AddressAlways},
                 {B::kIsToBePrinted, W::Bool}};
  } else {
    // The card kinds date before the reference number and hold no address in what they write.
    addRest = {{kTxnDate, W::Date}, {B::kRefNumber, W::Text}, {B::kMemo, W::Text}};
    imageRest = {{kTxnDate, W::Date},
                 {B::kAmount, W::Amount},
                 {B::kRefNumber, W::Text},
                 {B::kMemo, W::Text}};
  }
  k.addBody.insert(k.addBody.end(), addRest.begin(), addRest.end());
  // Expense lines come before item lines in both lists; the flag is false for the add body and
  // true for the image.
  k.addBody.push_back(LinesStep(B::kExpenseLinesSlot, false));
  k.addBody.push_back(LinesStep(B::kItemLinesSlot, false));
  k.image.insert(k.image.end(), imageRest.begin(), imageRest.end());
  k.image.push_back(LinesStep(B::kExpenseLinesSlot, true));
  k.image.push_back(LinesStep(B::kItemLinesSlot, true));
  // UserData is written only in the image and always last.
  k.image.push_back(TxnUserDataStep());

  // The check-number rule exists only on checks and is added before the account rule.
  if (row.check) k.rules.push_back({RuleKind::Custom, 0, 0, 0, {}, CheckNumberNotPrinted});
  k.rules.push_back(
      {RuleKind::Custom, 0, 0, 0, {}, [&row](detail::FieldView record) { CheckAccountType(record, row); }});
  k.modifyRefusal = kMsgModNotSupported;
  // A check number on a check to be printed, or the wrong account, is as wrong in a record the
  // package reports as in a new one.
  k.rulesOnClean = true;
  // The order must match the Slot enum: item lines at index 0, expense lines at index 1.
  k.slots = {ItemLinesSlot(false), ExpenseLinesSlot()};
  k.countSlot = B::kExpenseLinesSlot;
  FinishTxnKind(k, row.word);
  return k;
}

}  // namespace

// The address refuses changes once read, as every transaction address does (TxnRecord).
BankTxn::BankTxn(const TxnKind& kind) : TxnRecord(kind) {}

Ref<brindlet::Address> BankTxn::Address() const { return AddressField(kAddress); }

void BankTxn::OnAmountChange() {
  // Amount is recomputed from both line collections and stored raw, which overwrites any value set
  // through Amount(). For example, items totalling 30.00 and expenses of 12.50 give 42.50.
  Store().StoreInt(kAmount, ItemAndExpenseTotal(OwnLines<txnItemLines>(kItemLinesSlot),
                                        OwnLines<txnExpenseLines>(kExpenseLinesSlot)).Raw());
}

const TxnKind& Check::Kind() {
  // Built on the first call and shared by every Check.
  static const TxnKind kind = MakeKind(kCheckRow);
  return kind;
}
Check::Check() : BankTxn(Kind()) {}
const ClassInfo& Check::GetClassInfo() const { return CheckTypeInfo(); }

const TxnKind& CreditCardCharge::Kind() {
  static const TxnKind kind = MakeKind(kChargeRow);
  return kind;
}
CreditCardCharge::CreditCardCharge() : BankTxn(Kind()) {}
const ClassInfo& CreditCardCharge::GetClassInfo() const { return CreditCardChargeTypeInfo(); }

const TxnKind& CreditCardCredit::Kind() {
  static const TxnKind kind = MakeKind(kCreditRow);
  return kind;
}
CreditCardCredit::CreditCardCredit() : BankTxn(Kind()) {}
const ClassInfo& CreditCardCredit::GetClassInfo() const { return CreditCardCreditTypeInfo(); }

}  // namespace brindlet
