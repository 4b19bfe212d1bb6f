/*
 * Builds, once each, the automation type information for a time record and for the time record
 * collection: names, interface identifiers, the dispatch id of every member, and the argument
 * tables of the collection's own methods. The record's reference puts are routed to its lookup
 * setters. The collection's Add and GetByDateMacro unpack their arguments and call the C++
 * methods. Only the record's class info is registered here; the collection's is passed to the
 * collection registrar in time_trackings.cpp.
 */
#include "brindlet/transactions/time/time_type_info.h"

#include "brindlet/engine/detail/add_args.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/transactions/detail/txn_members.h"
#include "brindlet/transactions/time/time_trackings.h"

namespace brindlet {
namespace {

using I = InvokeKind;
using A = std::vector<Variant>;

}  // namespace

const ClassInfo& TimeTrackingTypeInfo() {
  // Built on the first call only; later calls return the same object.
  static const ClassInfo info = [] {
    using T = TimeTracking;
    // The five reference puts go to the setters that look the name up, so an automation put gets
    // the same refusals as a C++ call.
    std::vector<MemberInfo> own = {TextPutMember<T>("Entity", &T::Entity), TextPutMember<T>("Customer", &T::Customer),
                                   TextPutMember<T>("Class", &T::Class),
                                   TextPutMember<T>("ItemService", &T::ItemService),
                                   TextPutMember<T>("PayrollItemWage", &T::PayrollItemWage)};
    // Each entry pairs a member and its access with a dispatch id, and a property's put and get
    // share an id. The PayrollItemWage put comes last, after Validate and apart from its getter,
    // though both carry 0x68030006.
    return LineClassInfo("TimeTracking", "{B6F7B5F1-8370-4FFC-B4B5-FE36280A73FB}",
                         "{AECA9399-D343-4618-9141-1EC63A0B2285}",
                         TxnRecordMembers(TimeTracking::Kind(),
                                          {{"CollectionKey", I::Put, 0x68030014}, {"CollectionKey", I::Get, 0x68030014},
                                           {"ObjectState", I::Get, 0x68030013}, {"ObjectType", I::Get, 0x68030012},
                                           {"Errors", I::Get, 0x68030011}, {"UserData", I::Put, 0x68030010},
                                           {"UserData", I::Get, 0x68030010}, {"TxnID", I::Get, 0x6803000F},
                                           {"EditSequence", I::Get, 0x6803000E}, {"TimeCreated", I::Get, 0x6803000D},
                                           {"TimeModified", I::Get, 0x6803000C}, {"TxnDate", I::Put, 0x6803000B},
                                           {"TxnDate", I::Get, 0x6803000B}, {"Entity", I::Put, 0x6803000A},
                                           {"Entity", I::Get, 0x6803000A}, {"Customer", I::Put, 0x68030009},
                                           {"Customer", I::Get, 0x68030009}, {"Class", I::Put, 0x68030008},
                                           {"Class", I::Get, 0x68030008}, {"ItemService", I::Put, 0x68030007},
                                           {"ItemService", I::Get, 0x68030007}, {"PayrollItemWage", I::Get, 0x68030006},
                                           {"Hours", I::Put, 0x68030005}, {"Hours", I::Get, 0x68030005},
                                           {"Minutes", I::Put, 0x68030004}, {"Minutes", I::Get, 0x68030004},
                                           {"Rate", I::Put, 0x68030003}, {"Rate", I::Get, 0x68030003},
                                           {"Notes", I::Put, 0x68030002}, {"Notes", I::Get, 0x68030002},
                                           {"IsBillable", I::Put, 0x68030001}, {"IsBillable", I::Get, 0x68030001},
                                           {"IsBilled", I::Get, 0x68030000}, {"Validate", I::Method, 0x60030022},
                                           {"PayrollItemWage", I::Put, 0x68030006}},
                                          std::move(own)));
  }();
  return info;
}

const ClassInfo& TimeTrackingsTypeInfo() {
  static const ClassInfo info = [] {
    using Args = TimeTrackingsAddArgs;
    // Maps each Add argument name to the TimeTrackingsAddArgs member it fills.
    static const AddArgTable<Args> kAdd = {
        {"DurationHours", &Args::DurationHours}, {"DurationMinutes", &Args::DurationMinutes},
        {"Entity", &Args::Entity}, {"TxnDate", &Args::TxnDate}, {"Customer", &Args::Customer},
        {"ServiceItem", &Args::ServiceItem}, {"Rate", &Args::Rate}, {"Class", &Args::Class},
        {"PayrollItemWage", &Args::PayrollItemWage}, {"Notes", &Args::Notes}, {"IsBillable", &Args::IsBillable}};
    std::vector<MemberInfo> own = {
        kAdd.Method("Add", [](AutomationObject& o, Args& a) {
          // The object must be a TimeTrackings; otherwise the cast to a reference throws
          // std::bad_cast.
          return Ref<AutomationObject>(dynamic_cast<TimeTrackings&>(o).Add(a));
        }),
        MethodMember("GetByDateMacro", [](AutomationObject& o, A& a) {
          // Arguments come by position: DateMacro, UseModifiedDate (false when left out),
          // MaxReturned and sMDBPath. The last two are set only when given; otherwise TxnQueryArgs
          // keeps its defaults.
          TxnQueryArgs args;
          if (!a[2].IsMissing()) args.MaxReturned = a[2].ToInt32();
          if (!a[3].IsMissing()) args.sMDBPath = a[3].ToString();
          return Variant(dynamic_cast<TimeTrackings&>(o).GetByDateMacro(a[0].ToInt32(), a[1].ToBool(), args));
        }, {Required("DateMacro"), Optional("UseModifiedDate", Variant(false)), Optional("MaxReturned"),
            Optional("sMDBPath")}),
    };
    // Item takes dispatch id 0, the automation default member, and NewEnum takes the enumerator
    // id. The closing lambda returns a newly constructed TimeTrackings.
    return LineClassInfo(
        "TimeTrackings", "{EAB0BC9B-A31D-45B2-82BA-8D6D9E8A3313}", "{33953377-F97F-4C19-B0A5-8EFE95CF37AB}",
        TxnCollectionMembers({{"Errors", I::Get, 0x68030002},         {"ItemExists", I::Get, 0x68030001},
                              {"Item", I::Method, 0},                 {"Count", I::Get, 0x68030000},
                              {"NewEnum", I::Get, kDispIdNewEnum},    {"Remove", I::Method, 0x60030005},
                              {"Clear", I::Method, 0x60030006},       {"Add", I::Method, 0x60030007},
                              {"GetByDateMacro", I::Method, 0x60030009}, {"GetByDateSpan", I::Method, 0x6003000A},
                              {"GetByEntity", I::Method, 0x6003000B}, {"GetAll", I::Method, 0x6003000C},
                              {"Commit", I::Method, 0x6003000E},      {"SaveToXml", I::Method, 0x60030011},
                              {"LoadFromXml", I::Method, 0x60030012}, {"Validate", I::Method, 0x60030015},
                              {"GetByTxnID", I::Method, 0x60030019},  {"GetBySingleEntity", I::Method, 0x6003001A},
                              {"Delete", I::Method, 0x60030021},      {"XMLSaveStart", I::Get, 0x6803001C},
                              {"XMLSaveStart", I::Put, 0x6803001C},   {"XMLSaveEnd", I::Get, 0x6803001B},
                              {"XMLSaveEnd", I::Put, 0x6803001B}},
                             std::move(own), TxnQueryTail::MaxReturnedOnly),
        [] { return Ref<AutomationObject>(std::make_shared<TimeTrackings>()); });
  }();
  return info;
}

namespace {
// Registers the record's class info at static initialization.
const LibraryClassRegistrar timeTrackingRegistrar(&TimeTrackingTypeInfo());
}  // namespace

}  // namespace brindlet
