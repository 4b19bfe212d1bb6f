/*
 * Converts a sales rep reference held by name into one that shows the rep's ListID and initials.
 * If the name is empty, if there is no company, if no rep is found or if the rep has no initials,
 * the reference is left unchanged.
 */
#include "brindlet/lists/classification/sales_rep_ref.h"

#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/engine/ref_setter.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/lists/classification/sales_rep.h"

namespace brindlet {

void TakeSalesRep(detail::FieldWriter record, uint16_t field) {
  Ref<qcListObjectRef> ref = record.RefObject(field);
  // Without a company there is no list to find the rep in.
  if (ref->FullName().empty() || !TS().gCompany) return;
  // A lookup that finds nothing, or finds a record that is not a SalesRep, gives a null rep.
  const auto rep = std::dynamic_pointer_cast<SalesRep>(LookUpRef(record.View().Record(), field, ref->FullName()).second);
  if (!rep || rep->Initial().empty()) return;
  // The reference now holds the rep's ListID, and its full name is replaced by the initials.
  ref->SetListIDInternal(rep->ListID());
  ref->SetFullNameInternal(rep->Initial());
}

}  // namespace brindlet
