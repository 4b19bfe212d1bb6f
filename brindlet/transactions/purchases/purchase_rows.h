#pragma once
// What the purchase kinds share: the resolving setters of the vendor and the terms (both looked
// up before the record's guard; the sales kinds take their terms by the same row), the vendor
// rule and the item lines.

#include <cstdint>

#include "brindlet/engine/record_kind.h"
#include "brindlet/engine/ref_setter.h"
#include "brindlet/engine/txn_kind.h"

namespace brindlet {

class TxnRecord;

using RefFollowUp = void (*)(TxnRecord& record, const Ref<qcListObject>& found);

// A name no vendor has, the empty one included, is refused; `followUp` takes what the kind
// needs of the vendor once it is stored.
RefSetterRow VendorRow(uint16_t field, RefFollowUp followUp);
// The empty name does nothing at all, so terms once set cannot be cleared; terms found give the
// due date, which then follows the transaction date (TxnKind::termsDates).
RefSetterRow TermsRow(uint16_t field);
// The vendor rule: a record without a vendor records it (checked before the line walk).
Rule VendorRequiredRule(uint16_t field);

}  // namespace brindlet
