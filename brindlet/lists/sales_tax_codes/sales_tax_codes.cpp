/*
 * Holds the add-only collection of sales tax codes, built on FramePolicy with the
 * SalesTaxCodeQueryRq request.
 */
#include "brindlet/lists/sales_tax_codes/sales_tax_codes.h"
#include "brindlet/lists/sales_tax_codes/sales_tax_codes_type_info.h"

#include "brindlet/core/master_collections.h"
#include "brindlet/engine/detail/add_args.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
const ListPolicy& SalesTaxCodes::Policy() {
  static const ListPolicy policy =
      FramePolicy("SalesTaxCode", "SalesTaxCodeQueryRq", qoListSalesTaxCodes, qoObjectTypeSalesTaxCode);
  return policy;
}

SalesTaxCodes::SalesTaxCodes() : FrameList(Policy()) {}

const ClassInfo& SalesTaxCodes::GetClassInfo() const { return SalesTaxCodesTypeInfo(); }

Ref<SalesTaxCode> SalesTaxCodes::Add(const SalesTaxCodesAddArgs& args) {
  auto code = std::make_shared<SalesTaxCode>();
  CheckMaster();
  // SalesTaxCode offers no setters, so the fields are written straight into its store. Missing
  // arguments give an empty name and description, IsActive true and IsTaxable false. FinishAdd
  // runs only after all four fields are stored.
  detail::StoreOf(*code).StoreText(kFieldName, args.Name.value_or(""));
  detail::StoreOf(*code).StoreText(SalesTaxCode::kDescription, args.Description.value_or(""));
  detail::StoreOf(*code).StoreBool(kFieldIsActive, args.IsActive.value_or(true));
  detail::StoreOf(*code).StoreBool(SalesTaxCode::kIsTaxable, args.IsTaxable.value_or(false));
  FinishAdd(code);
  return code;
}

}  // namespace brindlet
