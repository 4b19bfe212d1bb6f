/*
 * Implements the three bank-side collections on the shared transaction collection engine.
 * BankPolicy builds each collection's policy from its record kind's class name and object type
 * plus the query request name. Each Policy() keeps that policy in a function-local static, and the
 * constructors hand it to TxnCollectionOf. Add makes a record through NewForAdd, fills it from the
 * optional arguments with defaults, and appends it; one template serves both card kinds. The
 * registrars at the end pair each collection with its type info during static initialization.
 */
#include "brindlet/transactions/banking/bank_txns.h"

#include "brindlet/core/address.h"
#include "brindlet/core/clock.h"
#include "brindlet/engine/list_collection.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/engine/txn_kind.h"
#include "brindlet/transactions/banking/banking_type_info.h"

namespace brindlet {
namespace {

template <class R>
TxnPolicy BankPolicy(std::string_view queryRq) {
  TxnPolicy p;
  p.word = R::Kind().className;
  p.objectType = static_cast<qoEnumListObjectType>(R::Kind().objectType);
  p.queryRq = queryRq;
  p.validateEntry = FailedMemberEntry::Key;
  // New records for this collection are made through NewTxnOf<R>.
  p.make = &NewTxnOf<R>;
  return p;
}

}  // namespace

const TxnPolicy& Checks::Policy() {
  static const TxnPolicy policy = BankPolicy<Check>("CheckQueryRq");
  return policy;
}

Checks::Checks() : TxnCollectionOf(Policy()) {}

const ClassInfo& Checks::GetClassInfo() const { return ChecksTypeInfo(); }

Ref<Check> Checks::Add(ChecksAddArgs& a) {
  auto check = std::static_pointer_cast<Check>(NewForAdd());
  // A date that is left out is tested as Date(), and a zero date is replaced by Today(). The
  // chosen date is written back into the args, so the caller can read it.
  if (a.TxnDate.value_or(Date()).IsZero()) a.TxnDate = Today();
  check->Account(a.Account.value_or(""));
  check->RefNumber(a.RefNumber.value_or(""));
  // IsToBePrinted defaults to true, so a check added with a RefNumber and no flag fails
  // CheckNumberNotPrinted when it is validated.
  check->IsToBePrinted(a.IsToBePrinted.value_or(true));
  check->Memo(a.Memo.value_or(""));
  check->PayeeEntity(a.PayeeEntity.value_or(""));
  check->TxnDate(*a.TxnDate);
  FillAddressLines(*check->Address(), {a.AddressLine1, a.AddressLine2, a.AddressLine3, a.AddressCity,
                                       a.AddressState, a.AddressPostalCode, a.AddressCountry});
  AppendAdded(check);
  return check;
}

template <class R>
const TxnPolicy& CardTxns<R>::Policy() {
  static const TxnPolicy policy =
      BankPolicy<R>(R::Kind().objectType == qoObjectTypeCreditCardCharge ? "CreditCardChargeQueryRq"
                                                                          : "CreditCardCreditQueryRq");
  return policy;
}

template <class R>
CardTxns<R>::CardTxns() : TxnCollectionOf<R>(Policy()) {}

template <class R>
const ClassInfo& CardTxns<R>::GetClassInfo() const {
  return R::Kind().objectType == qoObjectTypeCreditCardCharge ? CreditCardChargesTypeInfo()
                                                              : CreditCardCreditsTypeInfo();
}

template <class R>
Ref<R> CardTxns<R>::Add(CardTxnsAddArgs& a) {
  auto txn = std::static_pointer_cast<R>(this->NewForAdd());
  if (a.TxnDate.value_or(Date()).IsZero()) a.TxnDate = Today();
  txn->Account(a.Account.value_or(""));
  txn->RefNumber(a.RefNumber.value_or(""));
  txn->Memo(a.Memo.value_or(""));
  txn->PayeeEntity(a.PayeeEntity.value_or(""));
  txn->TxnDate(*a.TxnDate);
  this->AppendAdded(txn);
  return txn;
}

// Explicit instantiations that match the extern template declarations in the header.
template class CardTxns<CreditCardCharge>;
template class CardTxns<CreditCardCredit>;

namespace {
const CollectionRegistrar<Checks> checks(ChecksTypeInfo());
const CollectionRegistrar<CreditCardCharges> charges(CreditCardChargesTypeInfo());
const CollectionRegistrar<CreditCardCredits> credits(CreditCardCreditsTypeInfo());
}  // namespace

}  // namespace brindlet
