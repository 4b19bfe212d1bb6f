#pragma once
// Invoices: the invoices of the company file, on the transaction collection engine. Its Add
// makes a new invoice with the company's defaults and applies the given values through the
// invoice's own setters.

#include <optional>
#include <string>

#include "brindlet/engine/txn_collection.h"
#include "brindlet/transactions/sales/invoice.h"

namespace brindlet {

struct InvoicesAddArgs {
  std::optional<std::string> Customer{};
  std::optional<std::string> RefNumber{};
  std::optional<Date> TxnDate{};
  std::optional<std::string> ARAccount{};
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
  std::optional<std::string> PONumber{};
  std::optional<std::string> SalesRep{};
  std::optional<Date> ShipDate{};
  std::optional<std::string> ShipMethod{};
};

class Invoices : public TxnCollectionOf<Invoice> {
 public:
  Invoices();
  static const TxnPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  Ref<Invoice> Add(const InvoicesAddArgs& args = {});
};

}  // namespace brindlet
