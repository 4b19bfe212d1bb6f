/*
 * Builds the automation type information of sales receipts, credit memos and their two
 * collections, each held in a function-local static built on the first call. The record infos join
 * the kind's record members and a table of member names, invoke kinds and dispatch ids with the
 * sales members, and WithEvents adds an events interface id. The collection infos pair collection
 * specs with an add-argument table that maps argument names to fields of the add-arguments struct.
 * The credit memo collection reuses the invoice collection's specs and add table. Registrars at
 * the end register both record infos with the class library.
 */
#include "brindlet/transactions/sales/sales_kinds_type_info.h"

#include "brindlet/engine/detail/add_args.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/transactions/detail/txn_members.h"
#include "brindlet/transactions/sales/credit_memos.h"
#include "brindlet/transactions/sales/sales_receipts.h"
#include "brindlet/transactions/sales/sales_type_info.h"

namespace brindlet {
namespace {

using I = InvokeKind;
using A = std::vector<Variant>;

}  // namespace

// The info is built once, on the first call, and every later call returns the same object.
const ClassInfo& SalesReceiptTypeInfo() {
  // In this table a property's Put and Get share one dispatch id, and the ids run downward from
  // CollectionKey to DepositToAccount, with Validate listed last as a method.
  static const ClassInfo info = WithEvents(
      LineClassInfo("SalesReceipt", "{AB5D92C1-E88B-4053-A567-947E42E0ABC6}", "{CE2D51C6-D5B1-44CD-9C3E-AA243A840A85}",
                    TxnRecordMembers(SalesReceipt::Kind(),
                                     {{"CollectionKey", I::Put, 0x6803001F}, {"CollectionKey", I::Get, 0x6803001F},
                                      {"ObjectState", I::Get, 0x6803001E}, {"ObjectType", I::Get, 0x6803001D},
                                      {"Errors", I::Get, 0x6803001C}, {"UserData", I::Put, 0x6803001B},
                                      {"UserData", I::Get, 0x6803001B}, {"TxnID", I::Get, 0x6803001A},
                                      {"TimeCreated", I::Get, 0x68030019}, {"TimeModified", I::Get, 0x68030018},
                                      {"TxnDate", I::Put, 0x68030017}, {"TxnDate", I::Get, 0x68030017},
                                      {"ItemLines", I::Get, 0x68030016}, {"RefNumber", I::Put, 0},
                                      {"RefNumber", I::Get, 0}, {"FOB", I::Put, 0x68030015},
                                      {"FOB", I::Get, 0x68030015}, {"Memo", I::Put, 0x68030014},
                                      {"Memo", I::Get, 0x68030014}, {"Class", I::Get, 0x68030013},
                                      {"Class", I::Put, 0x68030013}, {"BillTo", I::Get, 0x68030012},
                                      {"ShipTo", I::Get, 0x68030011}, {"IsPending", I::Put, 0x68030010},
                                      {"IsPending", I::Get, 0x68030010}, {"CheckNumber", I::Get, 0x6803000F},
                                      {"CheckNumber", I::Put, 0x6803000F}, {"PaymentMethod", I::Get, 0x6803000E},
                                      {"PaymentMethod", I::Put, 0x6803000E}, {"IsToBePrinted", I::Put, 0x6803000D},
                                      {"IsToBePrinted", I::Get, 0x6803000D}, {"ShipMethod", I::Put, 0x6803000C},
                                      {"ShipMethod", I::Get, 0x6803000C}, {"Customer", I::Put, 0x6803000B},
                                      {"Customer", I::Get, 0x6803000B}, {"SalesRep", I::Put, 0x6803000A},
                                      {"SalesRep", I::Get, 0x6803000A}, {"SalesTaxItem", I::Put, 0x68030009},
                                      {"SalesTaxItem", I::Get, 0x68030009}, {"CustomerMessage", I::Put, 0x68030008},
                                      {"CustomerMessage", I::Get, 0x68030008}, {"SalesTaxCode", I::Put, 0x68030007},
                                      {"SalesTaxCode", I::Get, 0x68030007}, {"DueDate", I::Put, 0x68030006},
                                      {"DueDate", I::Get, 0x68030006}, {"ShipDate", I::Put, 0x68030005},
                                      {"ShipDate", I::Get, 0x68030005}, {"Subtotal", I::Get, 0x68030004},
                                      {"SalesTaxPercentage", I::Get, 0x68030003}, {"SalesTaxTotal", I::Get, 0x68030002},
                                      {"Total", I::Get, 0x68030001}, {"DepositToAccount", I::Get, 0x68030000},
                                      {"DepositToAccount", I::Put, 0x68030000}, {"Validate", I::Method, 0x6003002B}},
                                     SalesOwnMembers())),
      "{9A419912-4E7B-422E-A867-DB2A91FBC107}");
  return info;
}

// Collection info for the sales receipts collection, which Add and the Delete and Void methods
// use.
const ClassInfo& SalesReceiptsTypeInfo() {
  static const ClassInfo info = [] {
    using Args = SalesReceiptsAddArgs;
    // The table is static, so it is built once and lives on after the lambda returns. Its entries
    // follow the field order of SalesReceiptsAddArgs, and each name is the argument name that
    // selects a field.
    static const AddArgTable<Args> kAdd = {
        {"Customer", &Args::Customer}, {"CheckNumber", &Args::CheckNumber}, {"RefNumber", &Args::RefNumber},
        {"TxnDate", &Args::TxnDate}, {"DepositToAccount", &Args::DepositToAccount},
        {"PaymentMethod", &Args::PaymentMethod}, {"BillAddressLine1", &Args::BillAddressLine1},
        {"BillAddressLine2", &Args::BillAddressLine2}, {"BillAddressLine3", &Args::BillAddressLine3},
        {"BillAddressCity", &Args::BillAddressCity}, {"BillAddressState", &Args::BillAddressState},
        {"BillAddressPostalCode", &Args::BillAddressPostalCode}, {"BillAddressCountry", &Args::BillAddressCountry},
        {"ShipAddressLine1", &Args::ShipAddressLine1}, {"ShipAddressLine2", &Args::ShipAddressLine2},
        {"ShipAddressLine3", &Args::ShipAddressLine3}, {"ShipAddressCity", &Args::ShipAddressCity},
        {"ShipAddressState", &Args::ShipAddressState}, {"ShipAddressPostalCode", &Args::ShipAddressPostalCode},
        {"ShipAddressCountry", &Args::ShipAddressCountry}, {"Class", &Args::Class},
        {"CustomerMessage", &Args::CustomerMessage}, {"DueDate", &Args::DueDate}, {"FOB", &Args::FOB},
        {"IsPending", &Args::IsPending}, {"IsToBePrinted", &Args::IsToBePrinted}, {"Memo", &Args::Memo},
        {"SalesRep", &Args::SalesRep}, {"ShipDate", &Args::ShipDate}, {"ShipMethod", &Args::ShipMethod}};
    // Void is offered only as a collection method, which agrees with the receipts policy allowing
    // voids.
    return TxnCollectionClassInfo<SalesReceipts>(
        "SalesReceipts", "{B61A25F4-8A8D-4A53-96DA-73CD1F68D387}", "{5ACF0553-19AA-4242-AF86-F5AB7415A12E}",
        TxnCollectionSpecs({{"Delete", I::Method, 0x60030025},
                            {"Void", I::Method, 0x60030026}}), kAdd);
  }();
  return info;
}

// A lambda builds the info because two members must be appended to the shared sales members before
// the table is assembled.
const ClassInfo& CreditMemoTypeInfo() {
  static const ClassInfo info = [] {
    // A copy of the sales members, so the list shared with other kinds stays unchanged.
    std::vector<MemberInfo> own = SalesOwnMembers();
    // Adds only a put handler for ARAccount. It converts the first argument to text and calls the
    // credit memo's lookup setter. The dynamic_cast to a reference throws std::bad_cast when the
    // object is not a CreditMemo.
    own.push_back(PutMember("ARAccount", [](AutomationObject& o, A& a) {
      dynamic_cast<CreditMemo&>(o).ARAccount(a[0].ToString());
      return Variant();
    }));
    // A get-only member that returns the memo's linked-transaction lines as an automation object.
    own.push_back(GetMember("LinkedTxns", [](AutomationObject& o, A&) {
      return Variant(Ref<AutomationObject>(dynamic_cast<CreditMemo&>(o).LinkedTxns()));
    }));
    // Unlike the receipt table, Total and LinkedTxns come after Validate, and their ids are above
    // the run that descends to SalesTaxTotal.
    return WithEvents(
        LineClassInfo("CreditMemo", "{DC5F59C8-3E57-48F2-9456-7C1632A61071}", "{B8DB9D79-5973-47DE-A0AA-EDCF83786D14}",
                      TxnRecordMembers(CreditMemo::Kind(),
                                       {{"CollectionKey", I::Put, 0x6803001E}, {"CollectionKey", I::Get, 0x6803001E},
                                        {"ObjectState", I::Get, 0x6803001D}, {"ObjectType", I::Get, 0x6803001C},
                                        {"Errors", I::Get, 0x6803001B}, {"UserData", I::Put, 0x6803001A},
                                        {"UserData", I::Get, 0x6803001A}, {"TxnID", I::Get, 0x68030019},
                                        {"TimeCreated", I::Get, 0x68030018}, {"TimeModified", I::Get, 0x68030017},
                                        {"TxnDate", I::Put, 0x68030016}, {"TxnDate", I::Get, 0x68030016},
                                        {"ItemLines", I::Get, 0x68030015}, {"RefNumber", I::Put, 0},
                                        {"RefNumber", I::Get, 0}, {"FOB", I::Put, 0x68030014},
                                        {"FOB", I::Get, 0x68030014}, {"Memo", I::Put, 0x68030013},
                                        {"Memo", I::Get, 0x68030013}, {"Class", I::Get, 0x68030012},
                                        {"Class", I::Put, 0x68030012}, {"Terms", I::Get, 0x68030011},
                                        {"Terms", I::Put, 0x68030011}, {"BillTo", I::Get, 0x68030010},
                                        {"ShipTo", I::Get, 0x6803000F}, {"IsPending", I::Put, 0x6803000E},
                                        {"IsPending", I::Get, 0x6803000E}, {"IsToBePrinted", I::Put, 0x6803000D},
                                        {"IsToBePrinted", I::Get, 0x6803000D}, {"ShipMethod", I::Put, 0x6803000C},
                                        {"ShipMethod", I::Get, 0x6803000C}, {"Customer", I::Put, 0x6803000B},
                                        {"Customer", I::Get, 0x6803000B}, {"ARAccount", I::Put, 0x6803000A},
                                        {"ARAccount", I::Get, 0x6803000A}, {"SalesRep", I::Put, 0x68030009},
                                        {"SalesRep", I::Get, 0x68030009}, {"SalesTaxItem", I::Put, 0x68030008},
                                        {"SalesTaxItem", I::Get, 0x68030008}, {"CustomerMessage", I::Put, 0x68030007},
                                        {"CustomerMessage", I::Get, 0x68030007},
                                        {"SalesTaxCode", I::Put, 0x68030006}, {"SalesTaxCode", I::Get, 0x68030006},
                                        {"PONumber", I::Put, 0x68030005}, {"PONumber", I::Get, 0x68030005},
                                        {"DueDate", I::Put, 0x68030004}, {"DueDate", I::Get, 0x68030004},
                                        {"ShipDate", I::Put, 0x68030003}, {"ShipDate", I::Get, 0x68030003},
                                        {"Subtotal", I::Get, 0x68030002}, {"SalesTaxPercentage", I::Get, 0x68030001},
                                        {"SalesTaxTotal", I::Get, 0x68030000}, {"Validate", I::Method, 0x6003002A},
                                        {"Total", I::Get, 0x6803002C}, {"LinkedTxns", I::Get, 0x6803002B}},
                                       std::move(own))),
        "{FA09EB68-0320-410B-8DAB-8FE261550EB6}");
  }();
  return info;
}

// The credit memo collection reuses the invoice collection's specs and add table, so it takes the
// same named add arguments as invoices.
const ClassInfo& CreditMemosTypeInfo() {
  static const ClassInfo info = TxnCollectionClassInfo<CreditMemos>(
      "CreditMemos", "{A3B69F1E-5889-4D35-94CE-DFE5CBB70337}", "{0A7EB3D2-9209-4A06-BEFA-96959F14D48C}",
      InvoiceCollectionSpecs(), InvoiceAddArgTable());
  return info;
}

namespace {
// Registers the record infos during static initialization. They come from accessor functions, so
// they are already built when registered, whatever order the translation units start in.
const LibraryClassRegistrar receiptRegistrar(&SalesReceiptTypeInfo());
const LibraryClassRegistrar memoRegistrar(&CreditMemoTypeInfo());
}  // namespace

}  // namespace brindlet
