/*
 * Declares the estimates collection and the arguments its Add takes. Each argument is optional, so
 * a caller sets only what it needs.
 */
#pragma once
// Estimates: the estimates of the company file, on the transaction collection engine. The
// package does not void estimates.

#include <optional>
#include <string>

#include "brindlet/engine/txn_collection.h"
#include "brindlet/transactions/sales/estimate.h"

namespace brindlet {

struct EstimatesAddArgs {
  std::optional<std::string> Customer{};
  std::optional<std::string> RefNumber{};
  std::optional<Date> TxnDate{};
  // The bill-to address parts; Add hands them to FillBillAndShip with no ship-to.
  std::optional<std::string> BillAddressLine1{}, BillAddressLine2{}, BillAddressLine3{}, BillAddressCity{},
      BillAddressState{}, BillAddressPostalCode{}, BillAddressCountry{};
  std::optional<std::string> Class{};
  std::optional<std::string> CustomerMessage{};
  // Left absent, the due date is set to an empty date, which replaces any date the customer's
  // terms gave.
  std::optional<Date> DueDate{};
  std::optional<std::string> FOB{};
  std::optional<bool> IsToBePrinted{};
  std::optional<std::string> Memo{};
  std::optional<std::string> PONumber{};
  std::optional<std::string> SalesRep{};
};

class Estimates : public TxnCollectionOf<Estimate> {
 public:
  Estimates();
  static const TxnPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  // The default argument lets Add() run with every field absent.
  Ref<Estimate> Add(const EstimatesAddArgs& args = {});
};

}  // namespace brindlet
