#pragma once
// Account: one entry of the chart of accounts. Sub-accounts stand below their parents;
// an account is only ever added to the package, never modified, so every field the
// package keeps is given only while the account is new.

#include <cstdint>
#include <string>

#include "brindlet/engine/field_enum.h"
#include "brindlet/engine/list_record.h"
#include "brindlet/lists/accounts/account_fields.def"

namespace brindlet {

// Between an account's number and its name in numbered names: blank, middle dot, blank.
inline constexpr std::string_view kAccountNumberSeparator = " \xC2\xB7 ";

class Account : public ListRecord {
 public:
  // The account's own fields, after the common ones (account_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_ACCOUNT_FIELDS, kCommonFieldCount) };

  Account();
  static const RecordKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  // Stored in any state and never sent for an account the package already has.
  void IsActive(bool value);
  using ListRecord::IsActive;

  // qbEnumAccountType; 0 until set.
  int32_t AccountType() const { return Int(kAccountType); }
  void AccountType(int32_t v) { SetInt(kAccountType, v); }
  std::string Number() const { return Text(kNumber); }
  void Number(std::string v) { SetText(kNumber, std::move(v)); }
  std::string LastCheckNumber() const { return Text(kLastCheckNumber); }
  void LastCheckNumber(std::string v) { SetText(kLastCheckNumber, std::move(v)); }
  std::string BankNumber() const { return Text(kBankNumber); }
  void BankNumber(std::string v) { SetText(kBankNumber, std::move(v)); }
  std::string Description() const { return Text(kDescription); }
  void Description(std::string v) { SetText(kDescription, std::move(v)); }
  Currency Balance() const { return CurrencyValue(kBalance); }
  Currency TotalBalance() const { return CurrencyValue(kTotalBalance); }
  Currency OpeningBalance() const { return CurrencyValue(kOpeningBalance); }
  void OpeningBalance(Currency v) { SetCurrency(kOpeningBalance, v); }
  Date OpeningBalanceDate() const { return DateValue(kOpeningBalanceDate); }
  void OpeningBalanceDate(Date v) { SetDate(kOpeningBalanceDate, v); }

  // "1000 · Checking", or the name alone without a number.
  std::string NameWithNumber() const;
  // Every level of the full name numbered, when the company uses account numbers; the
  // ancestors come from the company's master Accounts, which must hold them.
  std::string FullNameWithNumber() const;
  // Balance plus the balances of every account below, at any depth. A child the package
  // no longer has counts 0.
  Currency RollUpBalances() const;

  // An opening balance without a date is dated today when it is written.
  int32_t XMLInsert(XMLBLDR& bldr) override;
  int32_t XMLQueryRs(XMLBLDR& bldr) override;
};

}  // namespace brindlet
