/*
 * Builds, once each, the automation descriptions of a received payment and of its collection. The
 * payment's table combines the shared transaction record members for its kind with the named
 * entries and PaymentOwnMembers, which bind the lookup setters and the AppliedToTxns getter. The
 * collection's table is paired with an argument table that maps Add's named arguments onto
 * ReceivePaymentsAddArgs. Only the payment is registered here; the collection is registered
 * alongside ReceivePayments itself.
 */
#include "brindlet/transactions/payments/payments_type_info.h"

#include "brindlet/engine/detail/add_args.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/transactions/detail/txn_members.h"
#include "brindlet/transactions/payments/receive_payments.h"
#include "brindlet/transactions/sales/sales_type_info.h"

namespace brindlet {
namespace {

using I = InvokeKind;
using A = std::vector<Variant>;

// The reference cast throws std::bad_cast when the object is not a ReceivePayment.
ReceivePayment& Payment(AutomationObject& o) { return dynamic_cast<ReceivePayment&>(o); }

// The setters that look their names up, and the applications getter.
std::vector<MemberInfo> PaymentOwnMembers() {
  using P = ReceivePayment;
  // Each text setter hands the name to the payment's own reference setter, so the lookup, its
  // errors and the empty-name case are handled there. The getter returns the payment's
  // applications list as an object reference.
  return {
      TextPutMember<P>("Customer", &P::Customer),
      TextPutMember<P>("ARAccount", &P::ARAccount),
      TextPutMember<P>("DepositToAccount", &P::DepositToAccount),
      TextPutMember<P>("PaymentMethod", &P::PaymentMethod),
      GetMember("AppliedToTxns",
                [](AutomationObject& o, A&) { return Variant(Ref<AutomationObject>(Payment(o).AppliedToTxns())); }),
  };
}

}  // namespace

const ClassInfo& ReceivePaymentTypeInfo() {
  // Each entry pairs a name and invoke kind with its dispatch id, and a property readable and
  // writable has one entry per direction under the same id. TxnID, the time stamps, TxnState and
  // the two unused figures are Get only, since the payment computes or receives them, while
  // IsAutoApply is listed only as Put. WithEvents adds the events interface under the last id.
  static const ClassInfo info = WithEvents(
      LineClassInfo("ReceivePayment", "{D269D00E-8155-4AFB-A8E0-DB39F4D9F558}", "{A79AA0B4-4357-4C32-9429-A784BBB19CD6}",
                    TxnRecordMembers(ReceivePayment::Kind(),
                                     {{"CollectionKey", I::Put, 0x68030014}, {"CollectionKey", I::Get, 0x68030014},
                                      {"ObjectState", I::Get, 0x68030013}, {"ObjectType", I::Get, 0x68030012},
                                      {"Errors", I::Get, 0x68030011}, {"UserData", I::Put, 0x68030010},
                                      {"UserData", I::Get, 0x68030010}, {"TxnID", I::Get, 0x6803000F},
                                      {"TimeCreated", I::Get, 0x6803000E}, {"TimeModified", I::Get, 0x6803000D},
                                      {"TxnDate", I::Put, 0x6803000C}, {"TxnDate", I::Get, 0x6803000C},
                                      {"TxnState", I::Get, 0x6803000B}, {"ARAccount", I::Get, 0x6803000A},
                                      {"ARAccount", I::Put, 0x6803000A}, {"RefNumber", I::Put, 0x68030009},
                                      {"RefNumber", I::Get, 0x68030009}, {"Memo", I::Put, 0x68030008},
                                      {"Memo", I::Get, 0x68030008}, {"PaymentMethod", I::Get, 0x68030007},
                                      {"PaymentMethod", I::Put, 0x68030007}, {"Customer", I::Put, 0x68030006},
                                      {"Customer", I::Get, 0x68030006}, {"Total", I::Get, 0x68030005},
                                      {"Total", I::Put, 0x68030005}, {"DepositToAccount", I::Get, 0x68030004},
                                      {"DepositToAccount", I::Put, 0x68030004}, {"UnusedPayment", I::Get, 0x68030003},
                                      {"UnusedCredit", I::Get, 0x68030002}, {"IsAutoApply", I::Put, 0x68030001},
                                      {"AppliedToTxns", I::Get, 0x68030000}, {"Validate", I::Method, 0x60030020}},
                                     PaymentOwnMembers())),
      "{9FDE4683-1387-4C45-9659-AA14421B0360}");
  return info;
}

const ClassInfo& ReceivePaymentsTypeInfo() {
  static const ClassInfo info = [] {
    using Args = ReceivePaymentsAddArgs;
    // These are Add's arguments by name. Any argument left out stays empty in its optional field,
    // and Add then applies its own default.
    static const AddArgTable<Args> kAdd = {{"Customer", &Args::Customer},
                                           {"RefNumber", &Args::RefNumber},
                                           {"TxnDate", &Args::TxnDate},
                                           {"DepositToAccount", &Args::DepositToAccount},
                                           {"PaymentMethod", &Args::PaymentMethod},
                                           {"Memo", &Args::Memo},
                                           {"Total", &Args::Total},
                                           {"IsAutoApply", &Args::IsAutoApply}};
    // Item sits at id 0, the automation default member, so a script can index the collection
    // directly. XMLSaveStart and XMLSaveEnd are both readable and writable.
    return TxnCollectionClassInfo<ReceivePayments>(
        "ReceivePayments", "{7E481CDC-6AB4-4453-A2BE-DB0F6CE12DAE}", "{BAE049E6-DCB7-4EBD-875F-2AC961D278C3}",
        {{"Errors", I::Get, 0x68030005},         {"ItemExists", I::Get, 0x68030004},
         {"Item", I::Method, 0},                 {"Count", I::Get, 0x68030002},
         {"NewEnum", I::Get, kDispIdNewEnum},    {"Remove", I::Method, 0x60030009},
         {"Clear", I::Method, 0x6003000A},       {"Add", I::Method, 0x6003000B},
         {"Delete", I::Method, 0x6003000C},      {"GetByDateMacro", I::Method, 0x6003000D},
         {"GetByDateSpan", I::Method, 0x6003000E}, {"GetByEntity", I::Method, 0x6003000F},
         {"GetByAccount", I::Method, 0x60030010}, {"GetByRefNumber", I::Method, 0x60030011},
         {"GetByRefNumberMatch", I::Method, 0x60030012}, {"GetAll", I::Method, 0x60030013},
         {"GetByTxnID", I::Method, 0x60030014},  {"GetBySingleEntity", I::Method, 0x60030015},
         {"GetBySingleAccount", I::Method, 0x60030016}, {"Commit", I::Method, 0x60030019},
         {"SaveToXml", I::Method, 0x6003001C},   {"LoadFromXml", I::Method, 0x6003001D},
         {"XMLSaveStart", I::Get, 0x68030001},   {"XMLSaveStart", I::Put, 0x68030001},
         {"XMLSaveEnd", I::Get, 0x68030000},     {"XMLSaveEnd", I::Put, 0x68030000},
         {"Validate", I::Method, 0x60030020}}, kAdd);
  }();
  return info;
}

namespace {
// Registration during static initialization builds the payment descriptor, and with it the payment
// kind, before first use.
const LibraryClassRegistrar paymentRegistrar(&ReceivePaymentTypeInfo());
}  // namespace

}  // namespace brindlet
