/*
 * Builds the automation class descriptions for purchase orders, bills and vendor credits, and for
 * their collections, each one once in a function-local static. A record class joins the kind's
 * fields, through TxnRecordMembers, with a table of member names, invoke kinds and numbers, plus
 * its own members. Those own members send puts to the setters that look names up and gets to the
 * line collections. A collection class joins a head of specs with its own and carries a table that
 * maps Add's argument names to fields of its args struct. The three record classes register with
 * the library here; the collections register from their own files.
 */
#include "brindlet/transactions/purchases/purchase_type_info.h"

#include "brindlet/engine/detail/add_args.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/transactions/detail/txn_members.h"
#include "brindlet/transactions/purchases/bills.h"
#include "brindlet/transactions/purchases/purchase_orders.h"
#include "brindlet/transactions/purchases/vendor_credits.h"

namespace brindlet {
namespace {

using I = InvokeKind;
using A = std::vector<Variant>;

// A dynamic_cast to a reference throws std::bad_cast for an object that is not a VendorTxn, so a
// wrong object never reaches the setter or the getters.
VendorTxn& Vendor(AutomationObject& o) { return dynamic_cast<VendorTxn&>(o); }

// The vendor setter that looks its name up, and the three line getters.
std::vector<MemberInfo> VendorTxnOwnMembers() {
  // Each getter is a plain function pointer, captured by value. The object is cast to VendorTxn,
  // and the lines it returns are wrapped in a Variant.
  auto lines = [](std::string name, Ref<AutomationObject> (*get)(VendorTxn&)) {
    return GetMember(std::move(name), [get](AutomationObject& o, A&) { return Variant(get(Vendor(o))); });
  };
  // Bills and vendor credits both get all three line getters. The Vendor put goes to
  // VendorTxn::Vendor, the setter that looks the name up.
  return {
      TextPutMember<VendorTxn>("Vendor", &VendorTxn::Vendor),
      lines("ItemLines", [](VendorTxn& t) { return Ref<AutomationObject>(t.ItemLines()); }),
      lines("ExpenseLines", [](VendorTxn& t) { return Ref<AutomationObject>(t.ExpenseLines()); }),
      lines("PaymentLines", [](VendorTxn& t) { return Ref<AutomationObject>(t.PaymentLines()); }),
  };
}

// The shared head of a collection interface, then the slots of the class.
std::vector<LineMemberSpec> Joined(std::initializer_list<LineMemberSpec> tail) {
  // specs is a new vector filled from the head, so each caller's tail goes onto its own copy and
  // the head's list stays as it was for the next caller.
  std::vector<LineMemberSpec> specs = TxnCollectionHeadSpecs();
  specs.insert(specs.end(), tail.begin(), tail.end());
  return specs;
}

}  // namespace

const ClassInfo& BillTypeInfo() {
  // Bill starts from the shared vendor-transaction members and adds a Terms put that looks the
  // name up. Vendor credits do without it.
  static const ClassInfo info = [] {
    std::vector<MemberInfo> own = VendorTxnOwnMembers();
    own.push_back(TextPutMember<Bill>("Terms", &Bill::Terms));
    // A property's Put and Get entries share one number; both of RefNumber's entries carry 0.
    return WithEvents(
        LineClassInfo("Bill", "{80C1632A-251B-4AE8-8B0C-E3B5BCE3A7D1}", "{D9AA3D58-5D9E-466E-9895-C3D6707445E8}",
                      TxnRecordMembers(Bill::Kind(),
                                       {{"CollectionKey", I::Put, 0x68030010}, {"CollectionKey", I::Get, 0x68030010},
                                        {"ObjectState", I::Get, 0x6803000F},   {"ObjectType", I::Get, 0x6803000E},
                                        {"Errors", I::Get, 0x6803000D},        {"TxnID", I::Get, 0x6803000C},
                                        {"TimeCreated", I::Get, 0x6803000B},   {"TimeModified", I::Get, 0x6803000A},
                                        {"TxnDate", I::Put, 0x68030009},       {"TxnDate", I::Get, 0x68030009},
                                        {"ItemLines", I::Get, 0x68030008},     {"ExpenseLines", I::Get, 0x68030007},
                                        {"PaymentLines", I::Get, 0x68030006},  {"Vendor", I::Put, 0x68030005},
                                        {"Vendor", I::Get, 0x68030005},        {"DueDate", I::Put, 0x68030004},
                                        {"DueDate", I::Get, 0x68030004},       {"AmountDue", I::Get, 0x68030003},
                                        {"RefNumber", I::Put, 0},              {"RefNumber", I::Get, 0},
                                        {"Terms", I::Put, 0x68030002},         {"Terms", I::Get, 0x68030002},
                                        {"Memo", I::Put, 0x68030001},          {"Memo", I::Get, 0x68030001},
                                        {"OpenAmount", I::Get, 0x68030000},    {"Validate", I::Method, 0x6003001D},
                                        {"UserData", I::Get, 0x6803001E},      {"UserData", I::Put, 0x6803001E}},
                                       std::move(own))),
        "{AA9ABD1D-4CFD-4F11-BFDA-45228876F5CB}");
  }();
  return info;
}

const ClassInfo& BillsTypeInfo() {
  static const ClassInfo info = [] {
    using Args = BillsAddArgs;
    // Maps each Add argument name to the BillsAddArgs field it fills. It is static, so it lives
    // for the rest of the program whatever TxnCollectionClassInfo keeps of it.
    static const AddArgTable<Args> kAdd = {{"Vendor", &Args::Vendor},   {"TxnDate", &Args::TxnDate},
                                           {"DueDate", &Args::DueDate}, {"Terms", &Args::Terms},
                                           {"RefNumber", &Args::RefNumber}, {"Memo", &Args::Memo}};
    // Bills list Void among their methods. PurchaseOrders below is built from TxnCollectionSpecs
    // with only Delete added, and its policy turns voids off.
    return TxnCollectionClassInfo<Bills>(
        "Bills", "{C0409232-D0B7-4E12-B66E-8BCC78F7EE1C}", "{5C91D7A6-B3DD-4FF0-876E-41BDE4C7784A}",
        Joined({{"Validate", I::Method, 0x60030015},
                {"SaveToXml", I::Method, 0x60030016},
                {"LoadFromXml", I::Method, 0x60030017},
                {"GetByTxnID", I::Method, 0x6003001B},
                {"GetBySingleEntity", I::Method, 0x6003001C},
                {"GetBySingleAccount", I::Method, 0x6003001D},
                {"Delete", I::Method, 0x60030024},
                {"Void", I::Method, 0x60030025},
                {"XMLSaveStart", I::Get, 0x6803001F},
                {"XMLSaveStart", I::Put, 0x6803001F},
                {"XMLSaveEnd", I::Get, 0x6803001E},
                {"XMLSaveEnd", I::Put, 0x6803001E}}), kAdd);
  }();
  return info;
}

const ClassInfo& VendorCreditTypeInfo() {
  // Built in one expression, with no lambda, because nothing is added after construction. Vendor
  // credits get only the shared vendor-transaction members, so they have no Terms put.
  static const ClassInfo info = WithEvents(
      LineClassInfo("VendorCredit", "{A3696173-3BBC-48BF-B011-B42E14F2DBB9}", "{486D564E-22EF-4667-AFD7-0DB5A70FA004}",
                    TxnRecordMembers(VendorCredit::Kind(),
                                     {{"CollectionKey", I::Put, 0x6803000F}, {"CollectionKey", I::Get, 0x6803000F},
                                      {"ObjectState", I::Get, 0x6803000E},   {"ObjectType", I::Get, 0x6803000D},
                                      {"Errors", I::Get, 0x6803000C},        {"UserData", I::Put, 0x6803000B},
                                      {"UserData", I::Get, 0x6803000B},      {"TxnID", I::Get, 0x6803000A},
                                      {"TimeCreated", I::Get, 0x68030009},   {"TimeModified", I::Get, 0x68030008},
                                      {"TxnDate", I::Put, 0x68030007},       {"TxnDate", I::Get, 0x68030007},
                                      {"ItemLines", I::Get, 0x68030006},     {"ExpenseLines", I::Get, 0x68030005},
                                      {"PaymentLines", I::Get, 0x68030004},  {"Vendor", I::Put, 0x68030003},
                                      {"Vendor", I::Get, 0x68030003},        {"Amount", I::Get, 0x68030002},
                                      {"RefNumber", I::Put, 0},              {"RefNumber", I::Get, 0},
                                      {"Memo", I::Put, 0x68030001},          {"Memo", I::Get, 0x68030001},
                                      {"OpenAmount", I::Get, 0x68030000},    {"Validate", I::Method, 0x6003001B}},
                                     VendorTxnOwnMembers())),
      "{207EA531-EADD-4077-8D3F-0EF86788D42D}");
  return info;
}

const ClassInfo& VendorCreditsTypeInfo() {
  static const ClassInfo info = [] {
    using Args = VendorCreditsAddArgs;
    // Vendor credits take four Add arguments: no due date and no terms, unlike bills.
    static const AddArgTable<Args> kAdd = {{"Vendor", &Args::Vendor},
                                           {"TxnDate", &Args::TxnDate},
                                           {"RefNumber", &Args::RefNumber},
                                           {"Memo", &Args::Memo}};
    ClassInfo c = TxnCollectionClassInfo<VendorCredits>(
        "VendorCredits", "{47E9EDFF-1CC1-459E-B775-E7DA940BB51C}", "{49F0AD20-6F83-4114-9659-6BC148C6CBE6}",
        Joined({{"SaveToXml", I::Method, 0x60030014},
                {"LoadFromXml", I::Method, 0x60030015},
                {"Validate", I::Method, 0x60030018},
                {"GetByTxnID", I::Method, 0x6003001D},
                {"GetBySingleEntity", I::Method, 0x6003001E},
                {"GetBySingleAccount", I::Method, 0x6003001F},
                {"Delete", I::Method, 0x60030026},
                {"Void", I::Method, 0x60030027},
                {"XMLSaveStart", I::Get, 0x68030021},
                {"XMLSaveStart", I::Put, 0x68030021},
                {"XMLSaveEnd", I::Get, 0x68030020},
                {"XMLSaveEnd", I::Put, 0x68030020}}), kAdd);
    // Gives the collection two more interface identifiers beside the pair passed in. They are set
    // after construction, which is why c is a local that is changed and then returned.
    c.aliasIids = {"{6E081DB3-1CE3-436B-80EF-519B53490C21}", "{8DB1A9DB-678F-46C4-BB46-03F6B7598EDB}"};
    return c;
  }();
  return info;
}

const ClassInfo& PurchaseOrderTypeInfo() {
  static const ClassInfo info = [] {
    // Casts by reference in the same way as Vendor above, so handing it another class throws
    // instead of returning null.
    auto order = [](AutomationObject& o) -> PurchaseOrder& { return dynamic_cast<PurchaseOrder&>(o); };
    // The three puts go to the order's own setters, which look names up and copy addresses and
    // terms. ItemLines is the order's only line getter.
    std::vector<MemberInfo> own = {
        TextPutMember<PurchaseOrder>("Vendor", &PurchaseOrder::Vendor),
        TextPutMember<PurchaseOrder>("Terms", &PurchaseOrder::Terms),
        TextPutMember<PurchaseOrder>("ShipToEntity", &PurchaseOrder::ShipToEntity),
        GetMember("ItemLines",
                  [order](AutomationObject& o, A&) { return Variant(Ref<AutomationObject>(order(o).ItemLines())); }),
    };
    return WithEvents(
        LineClassInfo("PurchaseOrder", "{E2CCACE3-58C2-4B74-B808-E0036815F00C}",
                      "{4E7D31B1-75EA-4E16-8686-56F3B87D9F6A}",
                      TxnRecordMembers(PurchaseOrder::Kind(),
                                       {{"CollectionKey", I::Put, 0x68030017}, {"CollectionKey", I::Get, 0x68030017},
                                        {"ObjectState", I::Get, 0x68030016},   {"ObjectType", I::Get, 0x68030015},
                                        {"Errors", I::Get, 0x68030014},        {"UserData", I::Put, 0x68030013},
                                        {"UserData", I::Get, 0x68030013},      {"TxnID", I::Get, 0x68030012},
                                        {"TimeCreated", I::Get, 0x68030011},   {"TimeModified", I::Get, 0x68030010},
                                        {"TxnDate", I::Put, 0x6803000F},       {"TxnDate", I::Get, 0x6803000F},
                                        {"ItemLines", I::Get, 0x6803000E},     {"RefNumber", I::Put, 0},
                                        {"RefNumber", I::Get, 0},              {"DueDate", I::Put, 0x6803000D},
                                        {"DueDate", I::Get, 0x6803000D},       {"ExpectedDate", I::Put, 0x6803000C},
                                        {"ExpectedDate", I::Get, 0x6803000C},  {"FOB", I::Put, 0x6803000B},
                                        {"FOB", I::Get, 0x6803000B},           {"TotalAmount", I::Get, 0x6803000A},
                                        {"VendorMessage", I::Put, 0x68030009}, {"VendorMessage", I::Get, 0x68030009},
                                        {"IsToBePrinted", I::Put, 0x68030008}, {"IsToBePrinted", I::Get, 0x68030008},
                                        {"Memo", I::Put, 0x68030007},          {"Memo", I::Get, 0x68030007},
                                        {"VendorAddress", I::Get, 0x68030006}, {"ShipTo", I::Get, 0x68030005},
                                        {"Vendor", I::Get, 0x68030004},        {"Vendor", I::Put, 0x68030004},
                                        {"Class", I::Get, 0x68030003},         {"Class", I::Put, 0x68030003},
                                        {"Terms", I::Get, 0x68030002},         {"Terms", I::Put, 0x68030002},
                                        {"ShipToEntity", I::Get, 0x68030001},  {"ShipToEntity", I::Put, 0x68030001},
                                        {"ShipMethod", I::Get, 0x68030000},    {"ShipMethod", I::Put, 0x68030000},
                                        {"Validate", I::Method, 0x60030024}},
                                       std::move(own))),
        "{60BAFE38-315E-4BF6-99D4-BFCFDB8A877C}");
  }();
  return info;
}

const ClassInfo& PurchaseOrdersTypeInfo() {
  static const ClassInfo info = [] {
    using Args = PurchaseOrdersAddArgs;
    // The fourteen address arguments are listed one by one. Add applies each group of seven only
    // when one of them is non-empty.
    static const AddArgTable<Args> kAdd = {
        {"Vendor", &Args::Vendor}, {"Class", &Args::Class}, {"TxnDate", &Args::TxnDate},
        {"RefNumber", &Args::RefNumber}, {"ShipToEntity", &Args::ShipToEntity}, {"ShipMethod", &Args::ShipMethod},
        {"DueDate", &Args::DueDate}, {"ExpectedDate", &Args::ExpectedDate}, {"VendorMessage", &Args::VendorMessage},
        {"Memo", &Args::Memo}, {"Terms", &Args::Terms}, {"FOB", &Args::FOB}, {"IsToBePrinted", &Args::IsToBePrinted},
        {"VendorAddressLine1", &Args::VendorAddressLine1}, {"VendorAddressLine2", &Args::VendorAddressLine2},
        {"VendorAddressLine3", &Args::VendorAddressLine3}, {"VendorAddressCity", &Args::VendorAddressCity},
        {"VendorAddressState", &Args::VendorAddressState},
        {"VendorAddressPostalCode", &Args::VendorAddressPostalCode},
        {"VendorAddressCountry", &Args::VendorAddressCountry}, {"ShippingAddressLine1", &Args::ShippingAddressLine1},
        {"ShippingAddressLine2", &Args::ShippingAddressLine2}, {"ShippingAddressLine3", &Args::ShippingAddressLine3},
        {"ShippingAddressCity", &Args::ShippingAddressCity}, {"ShippingAddressState", &Args::ShippingAddressState},
        {"ShippingAddressPostalCode", &Args::ShippingAddressPostalCode},
        {"ShippingAddressCountry", &Args::ShippingAddressCountry}};
    // Built from TxnCollectionSpecs with Delete added, not from Joined. The other collection
    // members come from that helper.
    ClassInfo c = TxnCollectionClassInfo<PurchaseOrders>(
        "PurchaseOrders", "{7861BCDA-7A74-4008-B340-5098F8E8B16F}", "{D3531D38-31CD-420E-9B23-5F17344EC604}",
        TxnCollectionSpecs({{"Delete", I::Method, 0x60030025}}), kAdd);
    c.aliasIids = {"{BCF64315-1819-4445-943B-0BCA05DDF7E9}", "{0635788B-437E-4757-BB7F-DABC76DEAFAA}"};
    return c;
  }();
  return info;
}

namespace {
// Each TypeInfo function builds its info on first call, so taking its address during static
// initialization works in whatever order files are initialized, and the address stays valid for
// the life of the program.
const LibraryClassRegistrar purchaseOrderRegistrar(&PurchaseOrderTypeInfo());
const LibraryClassRegistrar billRegistrar(&BillTypeInfo());
const LibraryClassRegistrar vendorCreditRegistrar(&VendorCreditTypeInfo());
}  // namespace

}  // namespace brindlet
