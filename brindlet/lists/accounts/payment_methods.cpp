/*
 * Defines the PaymentMethods collection and its automation class. It is registered both as a
 * library class and as a master-collection factory under "PaymentMethods". The automation Add
 * unpacks two optional arguments and calls the typed Add, which fills a new PaymentMethod and
 * hands it to FinishAdd.
 */
#include "brindlet/lists/accounts/payment_methods.h"

#include "brindlet/core/master_collections.h"
#include "brindlet/lists/accounts/frame_policy.h"
#include "brindlet/lists/accounts/type_ids.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

const ClassInfo& PaymentMethodsTypeInfo() {
  static const ClassInfo info = [] {
    ClassInfo c;
    c.name = "PaymentMethods";
    c.clsid = kPaymentMethodsClsid;
    c.iid = kPaymentMethodsIid;
    c.creatable = true;
    // Creatable: each client creation makes a new, empty collection.
    c.create = [] { return Ref<AutomationObject>(std::make_shared<PaymentMethods>()); };
    // A missing argument leaves its optional empty, and Add then applies "" and true.
    MemberInfo add = MethodMember("Add", [](AutomationObject& o, std::vector<Variant>& a) {
      PaymentMethodsAddArgs x;
      if (!a[0].IsMissing()) x.Name = a[0].ToString();
      if (!a[1].IsMissing()) x.IsActive = a[1].ToBool();
      return Variant(Ref<AutomationObject>(As<PaymentMethods>(o).Add(x)));
    }, {Optional("Name", Variant("")), Optional("IsActive", Variant(true))});
    c.members = CollectionMembers(FrameCollectionSlots(), {add});
    return Finish(std::move(c));
  }();
  return info;
}

LibraryClassRegistrar registrar(&PaymentMethodsTypeInfo());
// The factory that makes the company's master PaymentMethods collection under this name.
MasterFactoryRegistrar master("PaymentMethods", [] { return Ref<AutomationObject>(std::make_shared<PaymentMethods>()); });

}  // namespace

const ListPolicy& PaymentMethods::Policy() {
  static const ListPolicy policy = FramePolicy("PaymentMethod", "PaymentMethodQueryRq", qoListPaymentMethods, qoObjectTypePaymentMethod);
  return policy;
}

PaymentMethods::PaymentMethods() : ListCollection(Policy()) {}

const ClassInfo& PaymentMethods::GetClassInfo() const { return PaymentMethodsTypeInfo(); }

Ref<PaymentMethod> PaymentMethods::Add(const PaymentMethodsAddArgs& args) {
  auto record = std::make_shared<PaymentMethod>();
  // CheckMaster runs before any field is set. Unlike Accounts::Add, Errors is not cleared first.
  CheckMaster();
  record->Name(args.Name.value_or(""));
  // A left-out IsActive becomes true, the same value the automation Add declares as its default.
  record->IsActive(args.IsActive.value_or(true));
  FinishAdd(record);
  return record;
}

}  // namespace brindlet
