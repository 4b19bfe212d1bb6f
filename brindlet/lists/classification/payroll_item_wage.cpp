/*
 * Describes the read-only wage item record, which has the common fields followed by the rows of
 * payroll_item_wage_fields.def. Its saved image adds the wage type and the user data. Writing is
 * closed twice: an insert raises an error, and Validate only reports whether Errors is empty.
 */
#include "brindlet/lists/classification/payroll_item_wage.h"
#include "brindlet/lists/classification/classification_type_info.h"

#include "brindlet/core/object_error.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using W = WriteForm;
// A short alias so the image rows below stay on one line.
constexpr uint16_t kWage = PayrollItemWage::kWageType;

RecordKind MakeKind() {
  RecordKind k;
  k.className = "PayrollItemWage";
  k.errorWord = "PayrollItemWage";
  k.objectType = qoObjectTypePayrollItemWage;
  k.ownListType = qoListPayrollItemWages;
  k.fields = CommonFields();
  k.elements = FrameElements();
  // The wage item's own rows are numbered from kCommonFieldCount, the same base the header's Field
  // enum uses.
  AppendFieldTable(k, kCommonFieldCount, BRINDLET_FIELD_ROWS(BRINDLET_PAYROLL_ITEM_WAGE_FIELDS));
  // A wage type of 0 has no text: the image refuses it with "Unknown Code".
  k.image = ListImageHead();
  k.image.push_back({kWage, W::EnumKey});
  k.image.push_back({kFieldUserData, W::UserData});
  k.modifyRefusal = "XMLModify not allowed";
  k.Finish();
  return k;
}

}  // namespace

const RecordKind& PayrollItemWage::Kind() {
  static const RecordKind kind = MakeKind();
  return kind;
}

PayrollItemWage::PayrollItemWage() : ListRecord(Kind()) {}

const ClassInfo& PayrollItemWage::GetClassInfo() const { return PayrollItemWageTypeInfo(); }

// Raises an object error instead of building an add request for the builder.
int32_t PayrollItemWage::XMLInsert(XMLBLDR&) { RaiseObjectError("PayrollItemWage", "XMLInsert not allowed"); }

// Checks no field and adds no entry, so a wage item is valid exactly when its Errors count is
// zero.
bool PayrollItemWage::Validate() { return Errors()->Count() == 0; }

}  // namespace brindlet
