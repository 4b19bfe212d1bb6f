/*
 * Declares the receipt collection and the arguments of its Add. Every argument is optional, and
 * Add replaces an unset one with empty text, a zero date or false. The collection derives from the
 * engine's typed collection and gets its behaviour from the policy.
 */
#pragma once
// SalesReceipts: the sales receipts of the company file, on the transaction collection engine.
// Its Add reads no company preference and applies no default account.

#include <optional>
#include <string>

#include "brindlet/engine/txn_collection.h"
#include "brindlet/transactions/sales/sales_receipt.h"

namespace brindlet {

// The fields are declared in the same order as the automation add table, which maps each argument
// name to its field.
struct SalesReceiptsAddArgs {
  std::optional<std::string> Customer{};
  std::optional<std::string> CheckNumber{};
  std::optional<std::string> RefNumber{};
  std::optional<Date> TxnDate{};
  std::optional<std::string> DepositToAccount{};
  std::optional<std::string> PaymentMethod{};
  std::optional<std::string> BillAddressLine1{}, BillAddressLine2{}, BillAddressLine3{}, BillAddressCity{},
      BillAddressState{}, BillAddressPostalCode{}, BillAddressCountry{};
  std::optional<std::string> ShipAddressLine1{}, ShipAddressLine2{}, ShipAddressLine3{}, ShipAddressCity{},
      ShipAddressState{}, ShipAddressPostalCode{}, ShipAddressCountry{};
  std::optional<std::string> Class{};
  std::optional<std::string> CustomerMessage{};
  std::optional<Date> DueDate{};
  std::optional<std::string> FOB{};
  std::optional<bool> IsPending{};
  std::optional<bool> IsToBePrinted{};
  std::optional<std::string> Memo{};
  std::optional<std::string> SalesRep{};
  std::optional<Date> ShipDate{};
  std::optional<std::string> ShipMethod{};
};

class SalesReceipts : public TxnCollectionOf<SalesReceipt> {
 public:
  SalesReceipts();
  static const TxnPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  // With the default arguments, Add makes a receipt with no customer and empty values, and the
  // customer rule then refuses that receipt.
  Ref<SalesReceipt> Add(const SalesReceiptsAddArgs& args = {});
};

}  // namespace brindlet
