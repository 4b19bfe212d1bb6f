/*
 * Defines the SalesTaxCodes collection and its automation class, which is built once and
 * registered during static initialization. The automation Add fills SalesTaxCodesAddArgs from a
 * table of four arguments with defaults and calls the typed Add. The typed Add sets the name,
 * description, active flag and taxable flag through internal setters, then calls FinishAdd.
 */
#include "brindlet/lists/accounts/sales_tax_codes.h"

#include "brindlet/core/master_collections.h"
#include "brindlet/engine/detail/add_args.h"
#include "brindlet/engine/detail/record_access.h"
#include "brindlet/lists/accounts/frame_policy.h"
#include "brindlet/lists/accounts/type_ids.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

const ClassInfo& SalesTaxCodesTypeInfo() {
  static const ClassInfo info = [] {
    using A = SalesTaxCodesAddArgs;
    // The Variant defaults ("", "", false, true) are the same values Add uses in value_or when an
    // argument is left out.
    static const AddArgTable<A> kAdd = {{"Name", &A::Name, Variant("")},
                                        {"Description", &A::Description, Variant("")},
                                        {"IsTaxable", &A::IsTaxable, Variant(false)},
                                        {"IsActive", &A::IsActive, Variant(true)}};
    MemberInfo add = kAdd.Method("Add", [](AutomationObject& o, const A& x) { return As<SalesTaxCodes>(o).Add(x); });
    return CollectionClassInfo<SalesTaxCodes>("SalesTaxCodes", kSalesTaxCodesClsid, kSalesTaxCodesIid, FrameCollectionSlots(), {add});
  }();
  return info;
}

// Registers the collection class during static initialization.
CollectionRegistrar<SalesTaxCodes> registrar(SalesTaxCodesTypeInfo());

}  // namespace

const ListPolicy& SalesTaxCodes::Policy() {
  static const ListPolicy policy =
      FramePolicy("SalesTaxCode", "SalesTaxCodeQueryRq", qoListSalesTaxCodes, qoObjectTypeSalesTaxCode);
  return policy;
}

// Built on FrameList, which supplies GetByFullName, GetByListID and Commit on top of
// ListCollection.
SalesTaxCodes::SalesTaxCodes() : FrameList(Policy()) {}

const ClassInfo& SalesTaxCodes::GetClassInfo() const { return SalesTaxCodesTypeInfo(); }

Ref<SalesTaxCode> SalesTaxCodes::Add(const SalesTaxCodesAddArgs& args) {
  auto code = std::make_shared<SalesTaxCode>();
  // CheckMaster runs before any field is set on the new code.
  CheckMaster();
  code->SetNameInternal(args.Name.value_or(""));
  code->SetDescriptionInternal(args.Description.value_or(""));
  // The active flag is set through detail::RecordAccess, not through a SalesTaxCode member like
  // the other three fields.
  detail::RecordAccess::SetIsActiveInternal(*code, args.IsActive.value_or(true));
  code->SetIsTaxableInternal(args.IsTaxable.value_or(false));
  FinishAdd(code);
  return code;
}

}  // namespace brindlet
