#pragma once
// What checks and credit card charges and credits share: money out of (or back into) one
// account to a payee, split into item and expense lines whose total is the record's amount.
// They are only ever added: every field but UserData is set while the record is New. The
// three kinds differ in their words, the account type they must be written against, and the
// order and extent of their add body and record image (the check alone has an address and a
// to-be-printed flag in both); each is one row of the kinds table in bank_txn.cpp.

#include <cstdint>
#include <string>

#include "brindlet/engine/field_enum.h"
#include "brindlet/engine/txn_record.h"
#include "brindlet/platform/automation/currency.h"
#include "brindlet/transactions/banking/bank_txn_fields.def"
#include "brindlet/transactions/lines/item_line.h"
#include "brindlet/transactions/lines/txn_expense_line.h"

namespace brindlet {

class Address;

class BankTxn : public TxnRecord {
 public:
  // The fields the three kinds share, after the head (bank_txn_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_BANK_TXN_FIELDS, kTxnHeadFields) };
  enum Slot : size_t { kItemLinesSlot, kExpenseLinesSlot };

  std::string RefNumber() const { return Text(kRefNumber); }
  void RefNumber(std::string value) { SetText(kRefNumber, std::move(value)); }
  std::string Memo() const { return Text(kMemo); }
  void Memo(std::string value) { SetText(kMemo, std::move(value)); }
  Currency Amount() const { return CurrencyValue(kAmount); }
  void Amount(Currency value) { SetCurrency(kAmount, value); }
  // Stored as names; the account is looked up when the record is validated, the payee never.
  std::string Account() const { return RefName(kAccount); }
  void Account(std::string name) { SetRefName(kAccount, std::move(name)); }
  std::string PayeeEntity() const { return RefName(kPayeeEntity); }
  void PayeeEntity(std::string name) { SetRefName(kPayeeEntity, std::move(name)); }
  // Takes values until the record is read from the package.
  Ref<brindlet::Address> Address() const;

  // The lines: a record read without lines fetches them first.
  Ref<txnItemLines> ItemLines() { return LinesAs<txnItemLines>(kItemLinesSlot); }
  Ref<txnExpenseLines> ExpenseLines() { return LinesAs<txnExpenseLines>(kExpenseLinesSlot); }

 protected:
  explicit BankTxn(const TxnKind& kind);
  // The amount follows every amount change of the lines: item lines' total plus the expenses.
  void OnAmountChange() override;
};

class Check : public BankTxn {
 public:
  Check();
  static const TxnKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  bool IsToBePrinted() const { return Bool(kIsToBePrinted); }
  void IsToBePrinted(bool value) { SetBool(kIsToBePrinted, value); }
};

class CreditCardCharge : public BankTxn {
 public:
  CreditCardCharge();
  static const TxnKind& Kind();
  const ClassInfo& GetClassInfo() const override;
};

class CreditCardCredit : public BankTxn {
 public:
  CreditCardCredit();
  static const TxnKind& Kind();
  const ClassInfo& GetClassInfo() const override;
};

}  // namespace brindlet
