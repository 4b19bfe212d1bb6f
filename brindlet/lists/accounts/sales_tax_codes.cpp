#include "brindlet/lists/accounts/sales_tax_codes.h"

#include "brindlet/core/master_collections.h"
#include "brindlet/lists/accounts/frame_policy.h"
#include "brindlet/lists/accounts/type_ids.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

const ClassInfo& SalesTaxCodesTypeInfo() {
  static const ClassInfo info = [] {
    MemberInfo add = MethodMember("Add", [](AutomationObject& o, std::vector<Variant>& a) {
      SalesTaxCodesAddArgs x;
      if (!a[0].IsMissing()) x.Name = a[0].ToString();
      if (!a[1].IsMissing()) x.Description = a[1].ToString();
      if (!a[2].IsMissing()) x.IsTaxable = a[2].ToBool();
      if (!a[3].IsMissing()) x.IsActive = a[3].ToBool();
      return Variant(Ref<AutomationObject>(As<SalesTaxCodes>(o).Add(x)));
    }, {Optional("Name", Variant("")), Optional("Description", Variant("")), Optional("IsTaxable", Variant(false)),
        Optional("IsActive", Variant(true))});
    return CollectionClassInfo<SalesTaxCodes>("SalesTaxCodes", kSalesTaxCodesClsid, kSalesTaxCodesIid, FrameCollectionSlots(), {add});
  }();
  return info;
}

CollectionRegistrar<SalesTaxCodes> registrar(SalesTaxCodesTypeInfo());

}  // namespace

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
  code->SetNameInternal(args.Name.value_or(""));
  code->SetDescriptionInternal(args.Description.value_or(""));
  code->SetIsActiveInternal(args.IsActive.value_or(true));
  code->SetIsTaxableInternal(args.IsTaxable.value_or(false));
  FinishAdd(code);
  return code;
}

}  // namespace brindlet
