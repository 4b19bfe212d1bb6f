/*
 * Defines the linked-transaction line type, which is only read from answers. Its LineKind has no
 * add body and an empty add element name, and it reads and writes only the LinkedTxn return form.
 * The automation description gives Put access only to UserData, TxnID and Amount. The list has no
 * Add or Total member, and its policy sets ownRelay. Registrars at the end register both
 * descriptions during static initialisation.
 */
#include "brindlet/transactions/lines/txn_linked_transaction.h"

#include "brindlet/engine/field_table.h"
#include "brindlet/engine/line_kind.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using W = WriteForm;
using L = txnLinkedTransaction;

LineKind MakeKind() {
  LineKind k;
  k.className = "txnLinkedTransaction";
  k.errorWord = "txnLinkedTransaction";
  k.unknownFieldText = "Unknown field: ";
  AppendFieldTable(k, 0, BRINDLET_FIELD_ROWS(BRINDLET_LINKED_TXN_FIELDS));
  // TxnType is always written as its enum description, whether or not it was set.
  k.image = {{L::kTxnID, W::Text},
             {L::kTxnType, W::EnumDescription},
             {L::kTxnDate, W::Date},
             {L::kRefNumber, W::Text},
             {L::kAmount, W::Amount}};
  // The empty first name means a linked transaction has no add element, only the LinkedTxn return
  // form.
  k.elementNames = {{0, "", "LinkedTxn"}};
  k.amountField = L::kAmount;
  k.Finish();
  return k;
}

}  // namespace

const ClassInfo& txnLinkedTransaction::TypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    return LineClassInfo("txnLinkedTransaction", "{AA260B3E-36C4-45BA-99B1-4BEA44E30877}", "{98BD1245-AD0E-49BB-BF9B-E5A956C0298C}", LineMembers(L::Kind(), {{"UserData", I::Put, 0x6803000A}, {"UserData", I::Get, 0x6803000A},
                                        {"Errors", I::Get, 0x68030005}, {"TxnID", I::Get, 0x68030004},
                                        {"TxnID", I::Put, 0x68030004}, {"TxnType", I::Get, 0x68030003},
                                        {"TxnDate", I::Get, 0x68030002}, {"RefNumber", I::Get, 0x68030001},
                                        {"Amount", I::Put, 0x68030000}, {"Amount", I::Get, 0x68030000}}));
  }();
  return info;
}

const LineListPolicy& txnLinkedTransaction::ListPolicy() {
  // Beyond the class name and the line factory, the only flag this policy sets is ownRelay, which
  // is true.
  static const LineListPolicy policy{
      .className = "txnLinkedTransactions",
      .newLine = &NewLineOf<txnLinkedTransaction>,
      .ownRelay = true,
  };
  return policy;
}

const ClassInfo& txnLinkedTransaction::ListTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    // The list members are ObjectState, Errors, ItemExists, Item, Count, NewEnum, Clear and
    // Remove. There is no Add and no Total.
    return LineClassInfo("txnLinkedTransactions", "{8C39E1C4-17FD-4049-BC4C-86BE6269E299}", "{D2382258-1763-46BA-A4E0-ECA52C3ED0D5}", LineListMembers({{"ObjectState", I::Get, 0x68030003}, {"Errors", I::Get, 0x68030002},
                                 {"ItemExists", I::Get, 0x68030001}, {"Item", I::Method, 0x60030008},
                                 {"Count", I::Get, 0x68030000}, {"NewEnum", I::Get, kDispIdNewEnum},
                                 {"Clear", I::Method, 0x60030009}, {"Remove", I::Method, 0x6003000E}}));
  }();
  return info;
}

const LineKind& txnLinkedTransaction::Kind() {
  static const LineKind kind = MakeKind();
  return kind;
}

namespace {

// These static registrars build and register both class descriptions during static initialisation.
const LibraryClassRegistrar lineRegistrar(&txnLinkedTransaction::TypeInfo());
const LibraryClassRegistrar listRegistrar(&txnLinkedTransaction::ListTypeInfo());

}  // namespace
}  // namespace brindlet
