/*
 * Defines PaymentMethod, a record with only a name and an active flag, and its automation class.
 * The ClassInfo is built once and registered during static initialization; Kind builds the record
 * kind once through NameOnlyKind.
 */
#include "brindlet/lists/accounts/payment_method.h"

#include "brindlet/lists/accounts/frame_policy.h"
#include "brindlet/lists/accounts/type_ids.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using Args = std::vector<Variant>;

const ClassInfo& PaymentMethodTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    ClassInfo c;
    c.name = "PaymentMethod";
    c.clsid = kPaymentMethodClsid;
    c.iid = kPaymentMethodIid;
    c.creatable = false;
    // Empty: every member comes from the record kind in the order of the spec list.
    std::vector<MemberInfo> own;
    c.members = RecordMembersWith(PaymentMethod::Kind(),
                                  {{"ObjectState"}, {"ListID"}, {"Name"}, {"CollectionKey"}, {"Errors"},
                                   {"UserData", I::Put}, {"UserData"}, {"IsActive"}, {"TimeCreated"},
                                   {"TimeModified"}, {"FullName"}, {"Validate", I::Method}},
                                  own);
    return FinishRecordClass(std::move(c));
  }();
  return info;
}

// Registers the class during static initialization, which builds PaymentMethodTypeInfo at that
// time.
LibraryClassRegistrar registrar(&PaymentMethodTypeInfo());

}  // namespace

const RecordKind& PaymentMethod::Kind() {
  // Built once. The last argument is the refusal text kept for a modify.
  static const RecordKind kind = NameOnlyKind("PaymentMethod", qoObjectTypePaymentMethod, qoListPaymentMethods, "Modify not allowed");
  return kind;
}

PaymentMethod::PaymentMethod() : ListRecord(Kind()) {}

const ClassInfo& PaymentMethod::GetClassInfo() const { return PaymentMethodTypeInfo(); }

}  // namespace brindlet
