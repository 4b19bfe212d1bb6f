#include "brindlet/engine/store/field_view.h"

#include "brindlet/core/list_ref_routines.h"
#include "brindlet/core/qc_list_object.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/engine/line_list.h"
#include "brindlet/platform/automation/variant.h"

namespace brindlet::detail {

const LineRecord& FieldView::LineAt(size_t slot, int32_t position) const {
  // The list hands its lines out to its owner's callers; this one only reads it.
  return *const_cast<brindlet::LineList&>(Lines(slot)).LineAt(Variant(position));
}

Ref<qcListObject> FieldView::Resolve(uint16_t field) const { return ResolveListRef(*store_->RefField(field)); }

bool FieldView::ValidateSub(const FieldRecord& sub) const {
  // Validation changes nothing of the sub-record but its Errors.
  return const_cast<FieldRecord&>(sub).Validate();
}

}  // namespace brindlet::detail
