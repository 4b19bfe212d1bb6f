#pragma once
// Checks, CreditCardCharges and CreditCardCredits: the three collections of the bank-side
// records, on the transaction collection engine. Add gives a zero transaction date today's
// date and tells the caller so; it neither validates nor sends.

#include <optional>
#include <string>

#include "brindlet/engine/txn_collection.h"
#include "brindlet/transactions/banking/bank_txn.h"

namespace brindlet {

struct ChecksAddArgs {
  std::optional<std::string> Account{};
  std::optional<std::string> PayeeEntity{};
  std::optional<Date> TxnDate{};
  std::optional<std::string> RefNumber{};
  std::optional<bool> IsToBePrinted{};  // True when left out
  std::optional<std::string> Memo{};
  std::optional<std::string> AddressLine1{}, AddressLine2{}, AddressLine3{}, AddressCity{}, AddressState{},
      AddressPostalCode{}, AddressCountry{};
};

struct CardTxnsAddArgs {
  std::optional<std::string> Account{};
  std::optional<std::string> PayeeEntity{};
  std::optional<Date> TxnDate{};
  std::optional<std::string> RefNumber{};
  std::optional<std::string> Memo{};
};

class Checks : public TxnCollectionOf<Check> {
 public:
  Checks();
  static const TxnPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  // The date the check took is written back into `args`.
  Ref<Check> Add(ChecksAddArgs& args);
  Ref<Check> Add(ChecksAddArgs&& args = {}) { return Add(args); }
};

// The two card collections differ only in their record kind.
template <class R>
class CardTxns : public TxnCollectionOf<R> {
 public:
  CardTxns();
  static const TxnPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  Ref<R> Add(CardTxnsAddArgs& args);
  Ref<R> Add(CardTxnsAddArgs&& args = {}) { return Add(args); }
};

class CreditCardCharges : public CardTxns<CreditCardCharge> {};
class CreditCardCredits : public CardTxns<CreditCardCredit> {};

extern template class CardTxns<CreditCardCharge>;
extern template class CardTxns<CreditCardCredit>;

}  // namespace brindlet
