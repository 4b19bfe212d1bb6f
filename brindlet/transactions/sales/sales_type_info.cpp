/*
 * Describes the automation classes of invoices and estimates and their collections, and registers
 * the two record classes during static initialisation. Each record's ClassInfo joins its kind's
 * TxnRecordMembers with a table of member names, invoke kinds and dispatch numbers, adds the sales
 * setters from SalesOwnMembers, and wraps the result with WithEvents. Each collection info pairs
 * the collection's own members with an add-argument table that maps every argument name to a
 * member of the kind's add-args struct. Every info is a function-local static, built once on its
 * first call and shared afterwards.
 */
#include "brindlet/transactions/sales/sales_type_info.h"

#include "brindlet/engine/detail/add_args.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/transactions/detail/txn_members.h"
#include "brindlet/transactions/sales/estimates.h"
#include "brindlet/transactions/sales/invoices.h"

namespace brindlet {
namespace {

using I = InvokeKind;
using A = std::vector<Variant>;

// The reference dynamic_cast throws std::bad_cast when `o` is not a SalesTxn.
SalesTxn& Sales(AutomationObject& o) { return dynamic_cast<SalesTxn&>(o); }

}  // namespace

// These puts go through SalesTxn's resolving setters, so an automation put gets the lookup,
// refusals and follow-ups instead of a plain name write. A fresh vector is returned on each call
// so each kind can append its own members.
std::vector<MemberInfo> SalesOwnMembers() {
  return {
      TextPutMember<SalesTxn>("Customer", &SalesTxn::Customer),
      TextPutMember<SalesTxn>("Terms", &SalesTxn::Terms),
      TextPutMember<SalesTxn>("SalesRep", &SalesTxn::SalesRep),
      TextPutMember<SalesTxn>("SalesTaxItem", &SalesTxn::SalesTaxItem),
      TextPutMember<SalesTxn>("SalesTaxCode", &SalesTxn::SalesTaxCode),
      GetMember("ItemLines", [](AutomationObject& o, A&) { return Variant(Ref<AutomationObject>(Sales(o).ItemLines())); }),
  };
}

// The lambda runs once, under the language's guarantee for function-local statics, to build the
// invoice's extra members before the info is made.
const ClassInfo& InvoiceTypeInfo() {
  static const ClassInfo info = [] {
    std::vector<MemberInfo> own = SalesOwnMembers();
    // ARAccount and LinkedTxns are invoice-only, so they are appended here rather than in
    // SalesOwnMembers.
    own.push_back(TextPutMember<Invoice>("ARAccount", &Invoice::ARAccount));
    own.push_back(GetMember("LinkedTxns", [](AutomationObject& o, A&) {
      // Throws std::bad_cast if called on an object that is not an Invoice.
      return Variant(Ref<AutomationObject>(dynamic_cast<Invoice&>(o).LinkedTxns()));
    }));
    // Get and put of one property are listed as separate entries with the same number. In this
    // table, Validate is the only Method entry.
    return WithEvents(
        LineClassInfo("Invoice", "{110A51CE-B23C-43FA-A5DC-E01871C7AE00}", "{850674A7-A99A-44A8-9EDF-6C719B8EC45E}",
                      TxnRecordMembers(Invoice::Kind(),
                                       {{"CollectionKey", I::Put, 0x68030023}, {"CollectionKey", I::Get, 0x68030023},
                                        {"ObjectState", I::Get, 0x68030022}, {"ObjectType", I::Get, 0x68030021},
                                        {"Errors", I::Get, 0x68030020}, {"UserData", I::Put, 0x6803001F},
                                        {"UserData", I::Get, 0x6803001F}, {"TxnID", I::Get, 0x6803001E},
                                        {"TimeCreated", I::Get, 0x6803001D}, {"TimeModified", I::Get, 0x6803001C},
                                        {"TxnDate", I::Put, 0x6803001B}, {"TxnDate", I::Get, 0x6803001B},
                                        {"ItemLines", I::Get, 0x6803001A}, {"RefNumber", I::Put, 0},
                                        {"RefNumber", I::Get, 0}, {"FOB", I::Put, 0x68030019},
                                        {"FOB", I::Get, 0x68030019}, {"Memo", I::Put, 0x68030018},
                                        {"Memo", I::Get, 0x68030018}, {"Class", I::Get, 0x68030017},
                                        {"Class", I::Put, 0x68030017}, {"Terms", I::Get, 0x68030016},
                                        {"Terms", I::Put, 0x68030016}, {"BillTo", I::Get, 0x68030015},
                                        {"ShipTo", I::Get, 0x68030014}, {"IsPending", I::Put, 0x68030013},
                                        {"IsPending", I::Get, 0x68030013}, {"IsFinanceCharge", I::Get, 0x68030012},
                                        {"IsToBePrinted", I::Put, 0x68030011}, {"IsToBePrinted", I::Get, 0x68030011},
                                        {"ShipMethod", I::Put, 0x68030010}, {"ShipMethod", I::Get, 0x68030010},
                                        {"Customer", I::Put, 0x6803000F}, {"Customer", I::Get, 0x6803000F},
                                        {"ARAccount", I::Put, 0x6803000E}, {"ARAccount", I::Get, 0x6803000E},
                                        {"SalesRep", I::Put, 0x6803000D}, {"SalesRep", I::Get, 0x6803000D},
                                        {"SalesTaxItem", I::Put, 0x6803000C}, {"SalesTaxItem", I::Get, 0x6803000C},
                                        {"CustomerMessage", I::Put, 0x6803000B},
                                        {"CustomerMessage", I::Get, 0x6803000B},
                                        {"SalesTaxCode", I::Put, 0x6803000A}, {"SalesTaxCode", I::Get, 0x6803000A},
                                        {"PONumber", I::Put, 0x68030009}, {"PONumber", I::Get, 0x68030009},
                                        {"DueDate", I::Put, 0x68030008}, {"DueDate", I::Get, 0x68030008},
                                        {"ShipDate", I::Put, 0x68030007}, {"ShipDate", I::Get, 0x68030007},
                                        {"Subtotal", I::Get, 0x68030006}, {"SalesTaxPercentage", I::Get, 0x68030005},
                                        {"SalesTaxTotal", I::Get, 0x68030004}, {"AppliedAmount", I::Get, 0x68030003},
                                        {"BalanceRemaining", I::Get, 0x68030002},
                                        {"SuggestedDiscountAmount", I::Get, 0x68030001},
                                        {"SuggestedDiscountDate", I::Get, 0x68030000},
                                        {"Validate", I::Method, 0x60030030}, {"LinkedTxns", I::Get, 0x68030031}},
                                       std::move(own))),
        "{A11535BB-CF72-4E06-8768-47AD4B2D40D2}");
  }();
  // Every caller receives the same ClassInfo, built on the first call.
  return info;
}

// The add-argument table names no Terms, SalesTaxItem or SalesTaxCode argument. Those reach an Add
// only through the customer's follow-ups or a later put.
const AddArgTable<InvoicesAddArgs>& InvoiceAddArgTable() {
  using Args = InvoicesAddArgs;
  // Each entry binds an argument name to a member pointer of InvoicesAddArgs; an entry with a
  // mismatched name binds the wrong argument to that member.
  static const AddArgTable<Args> kAdd = {
        {"Customer", &Args::Customer}, {"RefNumber", &Args::RefNumber}, {"TxnDate", &Args::TxnDate},
        {"ARAccount", &Args::ARAccount}, {"BillAddressLine1", &Args::BillAddressLine1},
        {"BillAddressLine2", &Args::BillAddressLine2}, {"BillAddressLine3", &Args::BillAddressLine3},
        {"BillAddressCity", &Args::BillAddressCity}, {"BillAddressState", &Args::BillAddressState},
        {"BillAddressPostalCode", &Args::BillAddressPostalCode}, {"BillAddressCountry", &Args::BillAddressCountry},
        {"ShipAddressLine1", &Args::ShipAddressLine1}, {"ShipAddressLine2", &Args::ShipAddressLine2},
        {"ShipAddressLine3", &Args::ShipAddressLine3}, {"ShipAddressCity", &Args::ShipAddressCity},
        {"ShipAddressState", &Args::ShipAddressState}, {"ShipAddressPostalCode", &Args::ShipAddressPostalCode},
        {"ShipAddressCountry", &Args::ShipAddressCountry}, {"Class", &Args::Class},
        {"CustomerMessage", &Args::CustomerMessage}, {"DueDate", &Args::DueDate}, {"FOB", &Args::FOB},
        {"IsPending", &Args::IsPending}, {"IsToBePrinted", &Args::IsToBePrinted}, {"Memo", &Args::Memo},
        {"PONumber", &Args::PONumber}, {"SalesRep", &Args::SalesRep}, {"ShipDate", &Args::ShipDate},
        {"ShipMethod", &Args::ShipMethod}};
  return kAdd;
}

// On top of the shared collection members, invoices add Delete, Void and a readable and writable
// IncludeLinkedTxns.
std::vector<LineMemberSpec> InvoiceCollectionSpecs() {
  return TxnCollectionSpecs({{"Delete", I::Method, 0x60030026},
                             {"Void", I::Method, 0x60030027},
                             {"IncludeLinkedTxns", I::Get, 0x68030021},
                             {"IncludeLinkedTxns", I::Put, 0x68030021}});
}

// The collection info combines the invoice collection's members with the invoice add-argument
// table.
const ClassInfo& InvoicesTypeInfo() {
  static const ClassInfo info = TxnCollectionClassInfo<Invoices>(
      "Invoices", "{094F98DD-D536-417A-839D-33358E30B94F}", "{E3FF7E86-A925-4302-8BC7-B1EB5A123EEE}",
      InvoiceCollectionSpecs(), InvoiceAddArgTable());
  return info;
}

// The estimate takes SalesOwnMembers unchanged. Its table has no ShipTo, ARAccount or LinkedTxns,
// and adds a Total get.
const ClassInfo& EstimateTypeInfo() {
  static const ClassInfo info = WithEvents(
      LineClassInfo("Estimate", "{250C6584-F463-4A1F-ABF1-83E5D10853DD}", "{7297EF84-DEAC-42D3-B2AD-79D3035E4EB0}",
                    TxnRecordMembers(Estimate::Kind(),
                                     {{"CollectionKey", I::Put, 0x6803001B}, {"CollectionKey", I::Get, 0x6803001B},
                                      {"ObjectState", I::Get, 0x68030019}, {"ObjectType", I::Get, 0x68030018},
                                      {"Errors", I::Get, 0x68030017}, {"UserData", I::Put, 0x68030016},
                                      {"UserData", I::Get, 0x68030016}, {"TxnID", I::Get, 0x68030015},
                                      {"TimeCreated", I::Get, 0x68030014}, {"TimeModified", I::Get, 0x68030013},
                                      {"TxnDate", I::Put, 0x68030012}, {"TxnDate", I::Get, 0x68030012},
                                      {"ItemLines", I::Get, 0x68030011}, {"RefNumber", I::Put, 0},
                                      {"RefNumber", I::Get, 0}, {"FOB", I::Put, 0x68030010},
                                      {"FOB", I::Get, 0x68030010}, {"Memo", I::Put, 0x6803000F},
                                      {"Memo", I::Get, 0x6803000F}, {"Class", I::Get, 0x6803000E},
                                      {"Class", I::Put, 0x6803000E}, {"Terms", I::Get, 0x6803000D},
                                      {"Terms", I::Put, 0x6803000D}, {"BillTo", I::Get, 0x6803000C},
                                      {"IsToBePrinted", I::Put, 0x6803000B}, {"IsToBePrinted", I::Get, 0x6803000B},
                                      {"Customer", I::Put, 0x6803000A}, {"Customer", I::Get, 0x6803000A},
                                      {"SalesRep", I::Put, 0x68030009}, {"SalesRep", I::Get, 0x68030009},
                                      {"SalesTaxItem", I::Put, 0x68030008}, {"SalesTaxItem", I::Get, 0x68030008},
                                      {"CustomerMessage", I::Put, 0x68030007}, {"CustomerMessage", I::Get, 0x68030007},
                                      {"SalesTaxCode", I::Put, 0x68030006}, {"SalesTaxCode", I::Get, 0x68030006},
                                      {"PONumber", I::Put, 0x68030005}, {"PONumber", I::Get, 0x68030005},
                                      {"DueDate", I::Put, 0x68030004}, {"DueDate", I::Get, 0x68030004},
                                      {"Subtotal", I::Get, 0x68030003}, {"SalesTaxPercentage", I::Get, 0x68030002},
                                      {"SalesTaxTotal", I::Get, 0x68030001}, {"Total", I::Get, 0x68030000},
                                      {"Validate", I::Method, 0x60030027}},
                                     SalesOwnMembers())),
      "{FCB4EDA7-4A8A-4806-B05B-08572A1B6CCC}");
  return info;
}

// The add table is itself a function-local static inside the once-run lambda. Beside the bill-to
// parts it has no ship-to, account, pending, ship date or ship method arguments.
const ClassInfo& EstimatesTypeInfo() {
  static const ClassInfo info = [] {
    using Args = EstimatesAddArgs;
    static const AddArgTable<Args> kAdd = {
        {"Customer", &Args::Customer}, {"RefNumber", &Args::RefNumber}, {"TxnDate", &Args::TxnDate},
        {"BillAddressLine1", &Args::BillAddressLine1}, {"BillAddressLine2", &Args::BillAddressLine2},
        {"BillAddressLine3", &Args::BillAddressLine3}, {"BillAddressCity", &Args::BillAddressCity},
        {"BillAddressState", &Args::BillAddressState}, {"BillAddressPostalCode", &Args::BillAddressPostalCode},
        {"BillAddressCountry", &Args::BillAddressCountry}, {"Class", &Args::Class},
        {"CustomerMessage", &Args::CustomerMessage}, {"DueDate", &Args::DueDate}, {"FOB", &Args::FOB},
        {"IsToBePrinted", &Args::IsToBePrinted}, {"Memo", &Args::Memo}, {"PONumber", &Args::PONumber},
        {"SalesRep", &Args::SalesRep}};
    // The estimate collection adds only Delete to the shared members.
    return TxnCollectionClassInfo<Estimates>(
        "Estimates", "{F2FB97EC-9C67-459D-B57E-75755FCCCD36}", "{FA02B986-5BAE-4FF1-9A6B-DB5BAAE1DA66}",
        TxnCollectionSpecs({{"Delete", I::Method, 0x60030025}}), kAdd);
  }();
  return info;
}

namespace {
// These namespace-scope objects call the info functions during static initialisation; because each
// info is a function-local static, it is built on demand whatever the order across files. The
// collection infos are not registered here.
const LibraryClassRegistrar invoiceRegistrar(&InvoiceTypeInfo());
const LibraryClassRegistrar estimateRegistrar(&EstimateTypeInfo());
}  // namespace

}  // namespace brindlet
