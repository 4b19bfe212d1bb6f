#pragma once
// Expense lines: amounts charged straight to an account, beside or instead of the item
// lines of a bill, check, vendor credit or credit card charge or credit. A line checks its
// account when it is set; every amount change of a line made by Add, and every Add and
// Remove, tells the owner through its relay so that it recomputes its total.

#include <optional>
#include <string>

#include "brindlet/engine/field_enum.h"
#include "brindlet/engine/line_list.h"
#include "brindlet/engine/line_record.h"
#include "brindlet/platform/automation/currency.h"
#include "brindlet/transactions/lines/txn_expense_line_fields.def"

namespace brindlet {

class txnExpenseLine : public LineOf<txnExpenseLine> {
 public:
  // The expense line's fields (txn_expense_line_fields.def).
  enum Field : uint16_t { BRINDLET_EXPENSE_LINE_FIELDS(BRINDLET_FIELD_ENUMERATOR) };

  static const LineKind& Kind();
  static const ClassInfo& TypeInfo();
  static const LineListPolicy& ListPolicy();
  static const ClassInfo& ListTypeInfo();

  Currency Amount() const { return CurrencyValue(kAmount); }
  void Amount(Currency value) { SetAmount(value); }
  std::string Memo() const { return Text(kMemo); }
  void Memo(std::string value) { SetText(kMemo, std::move(value)); }
  // Looks the account up: an unknown name raises "Invalid account specified", a
  // non-posting account is refused; the empty name clears the account.
  std::string Account() const { return RefName(kAccount); }
  void Account(const std::string& name);
  std::string Customer() const { return RefName(kCustomer); }
  void Customer(std::string name) { SetRefName(kCustomer, std::move(name)); }
  std::string Class() const { return RefName(kClass); }
  void Class(std::string name) { SetRefName(kClass, std::move(name)); }

 protected:
  void PutField(uint16_t field, const Variant& value) override;
};

struct txnExpenseLinesAddArgs {
  std::optional<std::string> Account{};
  std::optional<Currency> Amount{};
  std::optional<std::string> Memo{};
  std::optional<std::string> Class{};
  std::optional<std::string> Customer{};
};

class txnExpenseLines : public LineListOf<txnExpenseLine> {
 public:

  Ref<txnExpenseLine> Add(const txnExpenseLinesAddArgs& args = {});
  Currency Total() const { return AmountTotal(); }
};

}  // namespace brindlet
