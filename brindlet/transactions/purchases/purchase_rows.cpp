/*
 * Builds the setter rows and the rule shared by the purchase kinds. Each factory returns its
 * RefSetterRow or Rule by value for the field the caller names, and PurchaseOrder keeps its rows
 * in function-local statics.
 */
#include "brindlet/transactions/purchases/purchase_rows.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list_object.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/engine/txn_record.h"
#include "brindlet/lists/entities/vendor.h"
#include "brindlet/transactions/lines/item_line.h"

namespace brindlet {

RefSetterRow VendorRow(uint16_t field, RefFollowUp followUp) {
  // With guardFirst false, the lookup comes before the record's guard. The empty name counts as
  // not found, and offers accepts only Vendor objects.
  return RefSetterRow{
      .field = field,
      .guardFirst = false,
      .empty = EmptyName::NotFound,
      .notFound = kErrVendorNotFound,
      .notFoundText = kMsgVendorNotFound,
      .offers = [](const qcListObject& o) { return dynamic_cast<const Vendor*>(&o) != nullptr; },
      .followUp = followUp,
  };
}

RefSetterRow TermsRow(uint16_t field) {
  // EmptyName::DoesNothing leaves the stored terms and the due date untouched for the empty name.
  return RefSetterRow{
      .field = field,
      .guardFirst = false,
      .empty = EmptyName::DoesNothing,
      .notFound = kErrTermNotFound,
      .notFoundText = kMsgTermNotFound,
  };
}

Rule VendorRequiredRule(uint16_t field) {
  Rule r{RuleKind::Custom};
  // The field is captured by value, so the rule still has it after this call returns. An empty
  // reference name adds the vendor-required error on that field.
  r.custom = [field](detail::FieldView record) {
    if (record.RefName(field).empty())
      AddFieldError(record, field, kErrVendorRequired, kMsgVendorRequired);
  };
  return r;
}

}  // namespace brindlet
