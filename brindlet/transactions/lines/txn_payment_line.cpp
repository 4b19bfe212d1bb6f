/*
 * Builds the payment line's static descriptors on first use. MakeKind's field table, image steps
 * and element name feed Kind(), which TypeInfo() passes to the member table, while ListPolicy()
 * and ListTypeInfo() describe the txnPaymentLines list. The two registrars at the end call
 * TypeInfo() and ListTypeInfo() during static initialization, so both descriptors, and through
 * TypeInfo the kind, exist before any script asks for them.
 */
#include "brindlet/transactions/lines/txn_payment_line.h"

#include "brindlet/engine/field_table.h"
#include "brindlet/engine/line_kind.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using W = WriteForm;
using L = txnPaymentLine;

LineKind MakeKind() {
  LineKind k;
  k.className = "txnPaymentLine";
  k.errorWord = "txnPaymentLine";
  k.unknownFieldText = "Unknown field: ";
  // The fields start at 0 because the line has no head fields before them, unlike a transaction
  // whose own fields start after kTxnHeadFields.
  AppendFieldTable(k, 0, BRINDLET_FIELD_ROWS(BRINDLET_PAYMENT_LINE_FIELDS));
  // These steps set the order of the saved image. TxnType is written as its enum description, so a
  // code outside the table fails here rather than when it is put.
  k.image = {{L::kTxnID, W::Text},
             {L::kTxnType, W::EnumDescription},
             {L::kTxnDate, W::Date},
             {L::kRefNumber, W::Text},
             {L::kTotalAmount, W::Amount},
             {L::kAppliedAmount, W::Amount}};
  k.elementNames = {{0, "", "PaymentLineRet"}};
  k.Finish();
  return k;
}

}  // namespace

const ClassInfo& txnPaymentLine::TypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    return LineClassInfo("txnPaymentLine", "{F073B3A9-E635-44B5-A026-C0EFD81F095B}", "{132A6996-143F-44D9-A83B-816C1AFDEBAB}", LineMembers(
        L::Kind(),
        {{"Errors", I::Get, 0x68030007},        {"UserData", I::Put, 0x68030006},   {"UserData", I::Get, 0x68030006},
         {"TxnType", I::Put, 0x68030005},       {"TxnType", I::Get, 0x68030005},    {"TxnID", I::Get, 0x68030004},
         {"TxnDate", I::Put, 0x68030003},       {"TxnDate", I::Get, 0x68030003},    {"RefNumber", I::Put, 0x68030002},
         {"RefNumber", I::Get, 0x68030002},     {"TotalAmount", I::Put, 0x68030001}, {"TotalAmount", I::Get, 0x68030001},
         {"AppliedAmount", I::Put, 0x68030000}, {"AppliedAmount", I::Get, 0x68030000}}));
  }();
  return info;
}

const LineListPolicy& txnPaymentLine::ListPolicy() {
  // Every guard and relay is off, so adds, removes and changes on the list go through without
  // checks and raise nothing.
  static const LineListPolicy policy{
      .className = "txnPaymentLines",
      .newLine = &NewLineOf<txnPaymentLine>,
      .guardAdd = false,
      .guardRemove = false,
      .changeRaises = false,
      .parsedGetRelay = false,
  };
  return policy;
}

const ClassInfo& txnPaymentLine::ListTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    // Item takes the automation default-member id and NewEnum the enumerator id, so scripts can
    // index the list directly and loop over it.
    return LineClassInfo("txnPaymentLines", "{15BDABA1-0E6E-461D-A851-AF5B80D37362}", "{C7AF96FF-3CE0-4F55-85F5-5450BC47FE05}", LineListMembers({{"ObjectState", I::Get, 0x68030003}, {"Errors", I::Get, 0x68030002},
                                 {"ItemExists", I::Get, 0x68030001}, {"Item", I::Method, kDispIdValue},
                                 {"Count", I::Get, 0x68030000}, {"NewEnum", I::Get, kDispIdNewEnum},
                                 {"Clear", I::Method, 0x60030007}, {"Remove", I::Method, 0x6003000C}}));
  }();
  return info;
}

const LineKind& txnPaymentLine::Kind() {
  static const LineKind kind = MakeKind();
  return kind;
}

namespace {

const LibraryClassRegistrar lineRegistrar(&txnPaymentLine::TypeInfo());
const LibraryClassRegistrar listRegistrar(&txnPaymentLine::ListTypeInfo());

}  // namespace
}  // namespace brindlet
