/*
 * Builds the one RecordKind of sales tax codes: the common fields plus the code's own rows, an add
 * body and a record image that both carry IsTaxable and Description, and two length rules. It also
 * gives each code an empty child set, made on first request. TaxesSales reads IsTaxable from
 * whatever object a reference resolves to.
 */
#include "brindlet/lists/sales_tax_codes/sales_tax_code.h"
#include "brindlet/lists/sales_tax_codes/sales_tax_codes_type_info.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/core/qc_list_object_refs.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using C = SalesTaxCode;
using W = WriteForm;

RecordKind MakeKind() {
  RecordKind k;
  k.className = "SalesTaxCode";
  k.errorWord = "SalesTaxCode";
  k.objectType = qoObjectTypeSalesTaxCode;
  k.ownListType = qoListSalesTaxCodes;
  k.fields = CommonFields();
  k.elements = FrameElements();
  // The own rows land after the common fields, which matches the Field enum that starts at
  // kCommonFieldCount.
  AppendFieldTable(k, kCommonFieldCount, BRINDLET_FIELD_ROWS(BRINDLET_SALES_TAX_CODE_FIELDS));
  k.addBody = {
      {kFieldName, W::Text},
      {kFieldIsActive, W::Bool},
      {C::kIsTaxable, W::Bool},
      {C::kDescription, W::Text},
  };
  k.image = ListImageHead();
  k.image.insert(k.image.end(), {
                                    {C::kIsTaxable, W::Bool},
                                    {C::kDescription, W::Text},
                                    {kFieldUserData, W::UserData},
                                });
  k.rules = {
      FrameNameRule("Sales tax code name cannot exceed 3 characters", 3, kErrTaxCodeNameTooLong),
      {RuleKind::MaxLength, C::kDescription, 31, kErrTaxCodeDescriptionTooLong,
       "Sales tax code description cannot exceed 31 characters"},
  };
  k.modifyRefusal = "XMLModify not supported";
  k.Finish();
  return k;
}

}  // namespace

const RecordKind& SalesTaxCode::Kind() {
  static const RecordKind kind = MakeKind();
  return kind;
}

SalesTaxCode::SalesTaxCode() : ListRecord(Kind()) {}

const ClassInfo& SalesTaxCode::GetClassInfo() const { return SalesTaxCodeTypeInfo(); }

Ref<qcListObjectRefs> SalesTaxCode::Children() const {
  // The set is made once and then returned on every call, so callers share the same empty set;
  // mutable lets the const Children fill it.
  if (!noChildren_) noChildren_ = std::make_shared<qcListObjectRefs>(Session());
  return noChildren_;
}

bool TaxesSales(qcListObjectRef& code) {
  // dynamic_pointer_cast yields null when the reference resolves to nothing or to another class,
  // and that case counts as not taxing.
  const auto found = std::dynamic_pointer_cast<SalesTaxCode>(code.Object());
  return found && found->IsTaxable();
}

}  // namespace brindlet
