#include "brindlet/lists/classification/sales_reps.h"

#include "brindlet/core/master_collections.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/engine/detail/add_args.h"
#include "brindlet/engine/detail/record_access.h"
#include "brindlet/lists/accounts/frame_policy.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

const ClassInfo& SalesRepsTypeInfo() {
  static const ClassInfo info = [] {
    ClassInfo c;
    c.name = "SalesReps";
    c.clsid = kSalesRepsClsid;
    c.iid = kSalesRepsIid;
    c.aliasIids = {"{A8848B30-5C82-4423-8004-58F4B4958F50}", "{7EB04D7B-B387-40EE-A7A1-A1BD7754ED25}"};
    c.creatable = true;
    c.create = [] { return Ref<AutomationObject>(std::make_shared<SalesReps>()); };
    using A = SalesRepsAddArgs;
    static const AddArgTable<A> kAdd = {{"Initial", &A::Initial, Variant("")},
                                        {"IsActive", &A::IsActive, Variant(true)},
                                        {"EntityFullName", &A::EntityFullName, Variant("")}};
    MemberInfo add = kAdd.Method("Add", [](AutomationObject& o, const A& x) { return As<SalesReps>(o).Add(x); });
    c.members = CollectionMembers(AddEighthSlots(), {add});
    FixDispIds(c, {{"Errors", 0x68030002}, {"ItemExists", 0x68030001}, {"Count", 0x68030000},
                   {"Remove", 0x60030017}, {"Clear", 0x60030018}, {"Add", 0x6003001A}, {"GetAll", 0x6003001D},
                   {"GetActive", 0x6003001E}, {"GetByFullName", 0x6003001F}, {"GetByListID", 0x60030020},
                   {"GetByNameRange", 0x60030021}, {"GetByNameMatch", 0x60030022}, {"Commit", 0x60030024},
                   {"SaveToXml", 0x60030027}, {"LoadFromXml", 0x60030028}, {"Validate", 0x6003002B},
                   {"GetByDateSpan", 0x60030043}, {"Delete", 0x6003005B}, {"XMLSaveStart", 0x68030045},
                   {"XMLSaveEnd", 0x68030044}});
    return Finish(std::move(c));
  }();
  return info;
}

CollectionRegistrar<SalesReps> registrar(SalesRepsTypeInfo());

ListPolicy MakePolicy() {
  ListPolicy p = FramePolicy("SalesRep", "SalesRepQueryRq", qoListSalesRep, qoObjectTypeSalesRep);
  p.refusal = RefusalReading::Decoded;
  return p;
}

}  // namespace

const ListPolicy& SalesReps::Policy() {
  static const ListPolicy policy = MakePolicy();
  return policy;
}

SalesReps::SalesReps() : ClassificationList(Policy()) {}

const ClassInfo& SalesReps::GetClassInfo() const { return SalesRepsTypeInfo(); }

Ref<SalesRep> SalesReps::Add(const SalesRepsAddArgs& args) {
  auto record = std::make_shared<SalesRep>();
  Errors()->Clear();
  CheckMaster();
  record->Initial(args.Initial.value_or(""));
  detail::RecordAccess::SetIsActiveInternal(*record, args.IsActive.value_or(true));
  record->Entity(args.EntityFullName.value_or(""));
  FinishAdd(record);
  return record;
}

}  // namespace brindlet
