/*
 * Defines the payment item's kind and its type information, and registers the class when the
 * library loads. The kind is flat, refuses modify, and writes no full name in its image. After the
 * shared head come the payment fields, the description, which answers both item descriptions, and
 * the deposit account and payment method steps. Only the deposit account must name an existing
 * account.
 */
#include "brindlet/items/item_payment.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/items/item_kind.h"
#include "brindlet/platform/automation/class_registry.h"

namespace brindlet {
namespace {

using W = WriteForm;
using I = InvokeKind;
using P = ItemPayment;

ItemKind MakeKind() {
  // The two false flags make the kind flat and without children; the final false keeps the full
  // name out of the image.
  ItemKind k = ItemKindHead("ItemPayment", "ItemPayments", qoObjectTypeItemPayment, qbItemPayment, false, false,
                            "XMLModify not supported", false);
  RecordKind& r = k.record;
  AppendFieldTable(r, kItemFirstOwnField, BRINDLET_FIELD_ROWS(BRINDLET_ITEM_PAYMENT_FIELDS));
  // Called first, so the description is the first of the kind's own steps in both the add body and
  // the image.
  ItemDescription(k, P::kDescription);
  // The add body prefers the deposit account's identifier.
  for (bool image : {false, true}) {
    // The loop's first pass fills the add body and its second fills the image. The deposit account
    // is written as RefOwn when adding and by name in the image.
    std::vector<WriteStep>& steps = image ? r.image : r.addBody;
    steps.insert(steps.end(), {{P::kDepositToAccount, image ? W::RefByName : W::RefOwn},
                               {P::kPaymentMethod, W::RefByName}});
  }
  // The deposit account is required; the payment method may be empty.
  r.rules = {ItemNameRule(),
             ItemRefRule(P::kDepositToAccount, true, kErrInvalidAccount, kMsgInvalidAccount),
             ItemRefRule(P::kPaymentMethod, false, kErrItemPaymentMethod,
                         kMsgItemPaymentMethod)};
  // Appends UserData to the image and finishes the record kind.
  return FinishItemKind(k);
}

const ClassInfo& KindInfo() {
  // ItemType is added to these members as an own member; Name keeps id 0.
  static const ClassInfo info = ItemClassInfo(
      P::Kind(), "ItemPayment", "{9DC58064-658D-479B-9011-B15391845762}", "{30E5526B-1639-45B8-A6BE-F0872AF0B796}",
      {{"ObjectState", I::Get, 0x68030022}, {"ItemType", I::Get, 0x6803000C}, {"Name", I::Get, 0},
       {"CollectionKey", I::Get, 0x6803000A}, {"Errors", I::Get, 0x68030009}, {"UserData", I::Put, 0x68030008},
       {"UserData", I::Get, 0x68030008}, {"FullName", I::Get, 0x68030007}, {"IsActive", I::Get, 0x68030006},
       {"TimeCreated", I::Get, 0x68030005}, {"TimeModified", I::Get, 0x68030004},
       {"DepositToAccount", I::Get, 0x68030002}, {"DepositToAccount", I::Put, 0x68030002},
       {"PaymentMethod", I::Get, 0x68030001}, {"PaymentMethod", I::Put, 0x68030001},
       {"Description", I::Get, 0x68030000}, {"Validate", I::Method, 0x6003003D}, {"ListID", I::Get, 0x6803003F},
       {"Description", I::Put, 0x68030000}});
  return info;
}

LibraryClassRegistrar registrar(&KindInfo());

}  // namespace

const ItemKind& ItemPayment::Kind() {
  static const ItemKind kind = MakeKind();
  return kind;
}

ItemPayment::ItemPayment() : ItemRecord(Kind()) {}

const ClassInfo& ItemPayment::GetClassInfo() const { return KindInfo(); }

}  // namespace brindlet
