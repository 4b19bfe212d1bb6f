#pragma once
// ItemPayment: the item that records a payment received on a sales form, naming the
// account it is deposited to and its payment method. A flat kind.

#include <string>

#include "brindlet/engine/field_enum.h"
#include "brindlet/items/item_payment_fields.def"
#include "brindlet/items/item_record.h"

namespace brindlet {

class ItemPayment : public ItemRecord {
 public:
  // The payment item's own fields, after the item's (item_payment_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_ITEM_PAYMENT_FIELDS, kItemFirstOwnField) };

  ItemPayment();
  static const ItemKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  // Given only while the item is new.
  std::string DepositToAccount() const { return RefName(kDepositToAccount); }
  void DepositToAccount(std::string value) { SetRefName(kDepositToAccount, std::move(value)); }
  std::string PaymentMethod() const { return RefName(kPaymentMethod); }
  void PaymentMethod(std::string value) { SetRefName(kPaymentMethod, std::move(value)); }
  // Stored in any state.
  std::string Description() const { return Text(kDescription); }
  void Description(std::string value) { SetText(kDescription, std::move(value)); }
};

}  // namespace brindlet
