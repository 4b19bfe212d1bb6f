/*
 * Builds the purchase order's record kind once and gives the order its resolving setters. MakeKind
 * lists the fields, the line elements read back, the steps that write an add request and the full
 * image, the vendor rule and the link from terms to due date. Kind caches that kind in a
 * function-local static, and the constructor hands it to TxnRecord. The vendor, terms and ship-to
 * setters each go through PutRef with a static RefSetterRow, whose follow-up copies what the found
 * entity gives into the order. OnAmountChange keeps the stored total in step with the item lines.
 */
#include "brindlet/transactions/purchases/purchase_order.h"

#include "brindlet/core/address.h"
#include "brindlet/core/company.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/object_error.h"
#include "brindlet/core/qc_list_object.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/lists/entities/customer.h"
#include "brindlet/lists/entities/other_name.h"
#include "brindlet/lists/entities/vendor.h"
#include "brindlet/transactions/purchases/purchase_rows.h"
#include "brindlet/transactions/purchases/purchase_type_info.h"

namespace brindlet {
namespace {

using W = WriteForm;
using P = PurchaseOrder;

// The address a ship-to entity gives: a customer's ship-to address, a vendor's or other
// name's address; null for any other kind of entity.
Ref<Address> EntityAddress(const qcListObject& entity) {
  if (const auto* c = dynamic_cast<const Customer*>(&entity)) return c->ShipTo();
  if (const auto* v = dynamic_cast<const Vendor*>(&entity)) return v->Address();
  if (const auto* o = dynamic_cast<const OtherName*>(&entity)) return o->Address();
  // A null result is what ShipToEntity's check refuses, so an entity kind with no branch here
  // cannot be a ship-to entity.
  return nullptr;
}

// The shared head fields go in first and this order's own rows after them; the header's Field enum
// is built from the same field list starting at kTxnHeadFields.
TxnKind MakeKind() {
  TxnKind k;
  k.objectType = qoObjectTypePurchaseOrder;
  k.masterName = "PurchaseOrders";
  TxnHeadFields(k);
  AppendFieldTable(k, kTxnHeadFields, BRINDLET_FIELD_ROWS(BRINDLET_PURCHASE_ORDER_FIELDS));
  // Both line elements read into the one item-lines slot; the group element differs only by its
  // true flag.
  k.elements.insert(k.elements.end(), {
      LineElement("PurchaseOrderLineRet", P::kItemLinesSlot),
      LineElement("PurchaseOrderLineGroupRet", P::kItemLinesSlot, true),
  });

  // Zero dates are left out of the add body: the package refuses "None". The due and expected
  // dates are sent, so that the order the package keeps has them.
  k.addBody = {{P::kVendor, W::RefByName},
               {P::kClass, W::RefByName},
               {P::kShipToEntity, W::RefByName},
               {kTxnDate, W::DateIfSet},
               {P::kRefNumber, W::Text},
               {P::kVendorAddress, W::AddressAlways},
               {P::kShipTo, W::AddressAlways},
               {P::kTerms, W::RefByName},
               {P::kDueDate, W::DateIfSet},
               {P::kExpectedDate, W::DateIfSet},
               {P::kShipMethod, W::RefByName},
               {P::kFOB, W::Text},
               {P::kMemo, W::Text},
               {P::kVendorMessage, W::Text},
               {P::kIsToBePrinted, W::Bool}};
  // The item lines follow every head field in the add body; LinesStep gets false here and true in
  // the image below.
  k.addBody.push_back(LinesStep(P::kItemLinesSlot, false));

  // The image starts from the shared head steps and then repeats the add body's fields, but it
  // writes dates with W::Date whether set or not and adds the total amount, which the add body
  // leaves out.
  k.image = TxnHeadImage();
  std::vector<WriteStep> image = {{P::kVendor, W::RefByName},
                                  {P::kClass, W::RefByName},
                                  {P::kShipToEntity, W::RefByName},
                                  {kTxnDate, W::Date},
                                  {P::kRefNumber, W::Text},
                                  {P::kVendorAddress, W::AddressAlways},
                                  {P::kShipTo, W::AddressAlways},
                                  {P::kTerms, W::RefByName},
                                  {P::kDueDate, W::Date},
                                  {P::kExpectedDate, W::Date},
                                  {P::kShipMethod, W::RefByName},
                                  {P::kFOB, W::Text},
                                  {P::kTotalAmount, W::Amount},
                                  {P::kMemo, W::Text},
                                  {P::kVendorMessage, W::Text},
                                  {P::kIsToBePrinted, W::Bool}};
  k.image.insert(k.image.end(), image.begin(), image.end());
  // Lines and then user data close the image, after all head fields.
  k.image.push_back(LinesStep(P::kItemLinesSlot, true));
  k.image.push_back(TxnUserDataStep());

  // The vendor rule is the only rule. A modify request is refused with kMsgModNotSupported.
  k.rules = {VendorRequiredRule(P::kVendor)};
  k.modifyRefusal = kMsgModNotSupported;
  k.slots = {ItemLinesSlot(false)};
  // Found terms set kDueDate from the transaction date; without terms the days come from
  // DueOnTheTxnDate.
  k.termsDates = {.terms = P::kTerms, .due = P::kDueDate, .dueDaysWithoutTerms = &DueOnTheTxnDate};
  k.countSlot = P::kItemLinesSlot;
  FinishTxnKind(k, "PurchaseOrder");
  return k;
}

}  // namespace

// The local static runs MakeKind once, on first call, even with several threads, and the kind
// lives for the rest of the program.
const TxnKind& PurchaseOrder::Kind() {
  static const TxnKind kind = MakeKind();
  return kind;
}

PurchaseOrder::PurchaseOrder() : TxnRecord(Kind()) {}

const ClassInfo& PurchaseOrder::GetClassInfo() const { return PurchaseOrderTypeInfo(); }

// The base defaults run first. Then the company's address is copied field by field into ShipTo,
// but only when a company is connected and has an address.
void PurchaseOrder::ApplyCreationDefaults() {
  TxnRecord::ApplyCreationDefaults();
  // Without a connected company there is no address to take; the ship-to address stays empty.
  if (Ref<Company> company = TS().gCompany; company && company->Address())
    CopyAddressFields(*company->Address(), *ShipTo());
}

void PurchaseOrder::Vendor(const std::string& name) {
  // Built once per process. After the vendor is stored, the follow-up sets Terms through the
  // order's own setter, which looks the terms up and recomputes the due date; a vendor without
  // terms passes the empty name, which TermsRow ignores, so terms already on the order stay. Then
  // it copies the vendor's address over VendorAddress.
  static const RefSetterRow row = VendorRow(kVendor, [](TxnRecord& r, const Ref<qcListObject>& found) {
    auto& order = static_cast<P&>(r);
    order.Terms(static_cast<const brindlet::Vendor&>(*found).Terms());
    CopyAddressFields(*static_cast<const brindlet::Vendor&>(*found).Address(), *order.VendorAddress());
  });
  PutRef(row, name);
}

void PurchaseOrder::Terms(const std::string& name) {
  static const RefSetterRow row = TermsRow(kTerms);
  PutRef(row, name);
}

void PurchaseOrder::ShipToEntity(const std::string& name) {
  static const RefSetterRow row{
      .field = kShipToEntity,
      .empty = EmptyName::Clears,
      .notFound = kErrEntityNotFound,
      .notFoundText = kMsgEntityNotFound,
      .check =
          [](TxnRecord&, const qcListObject& found) {
            // Runs on the found entity and refuses any kind that EntityAddress gives no address
            // for.
            if (!EntityAddress(found)) RaiseObjectError("PurchaseOrder", "Unknown entity type");
          },
      .followUp =
          [](TxnRecord& r, const Ref<qcListObject>& found) {
            // Copies only when an entity was found, so the empty name, which clears the reference,
            // leaves ShipTo as it was.
            if (found) CopyAddressFields(*EntityAddress(*found), *static_cast<P&>(r).ShipTo());
          },
  };
  PutRef(row, name);
}

void PurchaseOrder::OnAmountChange() {
  // Stores the item lines' total as its raw integer, which TotalAmount reads back as a Currency.
  Store().StoreInt(kTotalAmount, OwnLines<txnItemLines>(kItemLinesSlot).Total().Raw());
}

}  // namespace brindlet
