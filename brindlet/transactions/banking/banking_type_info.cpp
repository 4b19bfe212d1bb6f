#include "brindlet/transactions/banking/banking_type_info.h"

#include "brindlet/engine/detail/add_args.h"
#include "brindlet/engine/detail/txn_members.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/transactions/banking/bank_txns.h"
#include "brindlet/transactions/banking/journal_entries.h"
#include "brindlet/transactions/banking/time_trackings.h"
#include "brindlet/transactions/lines/journal_entry_line.h"

namespace brindlet {
namespace {

using I = InvokeKind;
using A = std::vector<Variant>;

BankTxn& Bank(AutomationObject& o) { return dynamic_cast<BankTxn&>(o); }

// The line getters of the three bank-side records.
std::vector<MemberInfo> BankTxnOwnMembers() {
  return {
      GetMember("ItemLines", [](AutomationObject& o, A&) { return Variant(Ref<AutomationObject>(Bank(o).ItemLines())); }),
      GetMember("ExpenseLines",
                [](AutomationObject& o, A&) { return Variant(Ref<AutomationObject>(Bank(o).ExpenseLines())); }),
  };
}

// The slots of the three records. The check's IsToBePrinted stands between the line getters
// and Account, so every slot before it, and Validate, is one id higher on a check than on a
// card record.
std::vector<LineMemberSpec> BankTxnSpecs(bool check) {
  const DispId shift = check ? 1 : 0;
  auto before = [shift](DispId id) { return id + shift; };
  std::vector<LineMemberSpec> specs = {
      {"CollectionKey", I::Put, before(0x6803000F)}, {"CollectionKey", I::Get, before(0x6803000F)},
      {"ObjectState", I::Get, before(0x6803000E)},   {"ObjectType", I::Get, before(0x6803000D)},
      {"Errors", I::Get, before(0x6803000C)},        {"UserData", I::Put, before(0x6803000B)},
      {"UserData", I::Get, before(0x6803000B)},      {"TxnID", I::Get, before(0x6803000A)},
      {"TimeCreated", I::Get, before(0x68030009)},   {"TimeModified", I::Get, before(0x68030008)},
      {"TxnDate", I::Put, before(0x68030007)},       {"TxnDate", I::Get, before(0x68030007)},
      {"ItemLines", I::Get, before(0x68030006)},     {"ExpenseLines", I::Get, before(0x68030005)}};
  if (check) specs.insert(specs.end(), {{"IsToBePrinted", I::Put, 0x68030005}, {"IsToBePrinted", I::Get, 0x68030005}});
  specs.insert(specs.end(), {{"Account", I::Get, 0x68030004},    {"Account", I::Put, 0x68030004},
                             {"PayeeEntity", I::Put, 0x68030003}, {"PayeeEntity", I::Get, 0x68030003},
                             {"Address", I::Get, 0x68030002},     {"RefNumber", I::Put, 0},
                             {"RefNumber", I::Get, 0},            {"Amount", I::Put, 0x68030001},
                             {"Amount", I::Get, 0x68030001},      {"Memo", I::Put, 0x68030000},
                             {"Memo", I::Get, 0x68030000},        {"Validate", I::Method, before(0x6003001B)}});
  return specs;
}

// The collections' slots, the same in all three.
std::vector<LineMemberSpec> BankTxnsSpecs() {
  return TxnCollectionSpecs({{"Delete", I::Method, 0x60030025}, {"Void", I::Method, 0x60030026}});
}

template <class R>
ClassInfo CardTxnsInfo(const char* name, const char* clsid, const char* iid) {
  using Args = CardTxnsAddArgs;
  static const AddArgTable<Args> kAdd = {{"Account", &Args::Account},
                                         {"PayeeEntity", &Args::PayeeEntity},
                                         {"TxnDate", &Args::TxnDate},
                                         {"RefNumber", &Args::RefNumber},
                                         {"Memo", &Args::Memo}};
  std::vector<MemberInfo> own = {kAdd.Method("Add", [](AutomationObject& o, Args& a) {
    return Ref<AutomationObject>(dynamic_cast<R&>(o).Add(a));
  })};
  return LineClassInfo(name, clsid, iid, TxnCollectionMembers(BankTxnsSpecs(), std::move(own)),
                       [] { return Ref<AutomationObject>(std::make_shared<R>()); });
}

}  // namespace

const ClassInfo& CheckTypeInfo() {
  static const ClassInfo info = WithEvents(
      LineClassInfo("Check", "{E797A4DC-10F8-4F39-B1DB-B06D253AFF49}", "{8976541D-C99E-440B-8D8C-19AC37AB99A9}",
                    TxnRecordMembers(Check::Kind(), BankTxnSpecs(true), BankTxnOwnMembers())),
      "{FFCF139B-16F8-4671-A702-1FE15D505634}");
  return info;
}

const ClassInfo& CreditCardChargeTypeInfo() {
  static const ClassInfo info = WithEvents(
      LineClassInfo("CreditCardCharge", "{48DCEB00-D3A2-4EBA-AEE9-517CFC696BBB}",
                    "{D885CA4E-B9D7-4BB0-8B9B-5B9DFA349994}",
                    TxnRecordMembers(CreditCardCharge::Kind(), BankTxnSpecs(false), BankTxnOwnMembers())),
      "{A038533B-B442-4554-B50C-43D495F0CE30}");
  return info;
}

const ClassInfo& CreditCardCreditTypeInfo() {
  static const ClassInfo info = WithEvents(
      LineClassInfo("CreditCardCredit", "{ECFFA5B9-AFFA-4ADA-B2E7-0D74D285028E}",
                    "{B94B8EAE-A647-4FF0-A9A4-B6CC71C1EEF7}",
                    TxnRecordMembers(CreditCardCredit::Kind(), BankTxnSpecs(false), BankTxnOwnMembers())),
      "{CF19E094-05FF-4120-8209-E441A2A35144}");
  return info;
}

const ClassInfo& ChecksTypeInfo() {
  static const ClassInfo info = [] {
    using Args = ChecksAddArgs;
    static const AddArgTable<Args> kAdd = {{"Account", &Args::Account},
                                           {"PayeeEntity", &Args::PayeeEntity},
                                           {"TxnDate", &Args::TxnDate},
                                           {"RefNumber", &Args::RefNumber},
                                           {"IsToBePrinted", &Args::IsToBePrinted},
                                           {"Memo", &Args::Memo},
                                           {"AddressLine1", &Args::AddressLine1},
                                           {"AddressLine2", &Args::AddressLine2},
                                           {"AddressLine3", &Args::AddressLine3},
                                           {"AddressCity", &Args::AddressCity},
                                           {"AddressState", &Args::AddressState},
                                           {"AddressPostalCode", &Args::AddressPostalCode},
                                           {"AddressCountry", &Args::AddressCountry}};
    std::vector<MemberInfo> own = {kAdd.Method("Add", [](AutomationObject& o, Args& a) {
      return Ref<AutomationObject>(dynamic_cast<Checks&>(o).Add(a));
    })};
    return LineClassInfo("Checks", "{C4256768-4B09-4657-B34E-4DA3D13B7094}", "{9DC1936B-4A32-4344-A94E-638CE22DAC90}",
                         TxnCollectionMembers(BankTxnsSpecs(), std::move(own)),
                         [] { return Ref<AutomationObject>(std::make_shared<Checks>()); });
  }();
  return info;
}

const ClassInfo& CreditCardChargesTypeInfo() {
  static const ClassInfo info = CardTxnsInfo<CreditCardCharges>(
      "CreditCardCharges", "{200DDAD2-5DE7-4A00-A50D-1CBAEDA20461}", "{5A00BB57-1E45-4228-BAFD-BF1F3C37542C}");
  return info;
}

const ClassInfo& CreditCardCreditsTypeInfo() {
  static const ClassInfo info = CardTxnsInfo<CreditCardCredits>(
      "CreditCardCredits", "{16234DB4-4F38-46D6-AF49-827458161A7A}", "{A5A0AA75-2A42-4E18-A0A5-5E834C1E73D5}");
  return info;
}

const ClassInfo& JournalEntryTypeInfo() {
  static const ClassInfo info = [] {
    std::vector<MemberInfo> own = {
        GetMember("Lines", [](AutomationObject& o, A&) {
          return Variant(Ref<AutomationObject>(dynamic_cast<JournalEntry&>(o).Lines()));
        }),
        MethodMember("RemainingAmount", [](AutomationObject& o, A&) {
          return Variant(dynamic_cast<JournalEntry&>(o).RemainingAmount());
        }),
    };
    return WithEvents(
        LineClassInfo("JournalEntry", "{EFDC8BF0-5C3C-46E8-9129-A1F5808E3577}", "{EA8C18F2-9B0C-4A6B-B9C2-90AE4B390B65}",
                      TxnRecordMembers(JournalEntry::Kind(),
                                       {{"ObjectState", I::Get, 0x6803000B}, {"ObjectType", I::Get, 0x6803000A},
                                        {"Errors", I::Get, 0x68030009}, {"UserData", I::Put, 0x68030008},
                                        {"UserData", I::Get, 0x68030008}, {"TxnID", I::Get, 0x68030007},
                                        {"TimeCreated", I::Get, 0x68030006}, {"TimeModified", I::Get, 0x68030005},
                                        {"Lines", I::Get, 0x68030003}, {"RefNumber", I::Put, 0},
                                        {"RefNumber", I::Get, 0}, {"TxnDate", I::Put, 0x68030002},
                                        {"TxnDate", I::Get, 0x68030002}, {"Memo", I::Put, 0x68030001},
                                        {"Memo", I::Get, 0x68030001}, {"CollectionKey", I::Get, 0x68030000},
                                        {"Validate", I::Method, 0x60030016},
                                        {"RemainingAmount", I::Method, 0x60030018}},
                                       std::move(own))),
        "{BA6C4B01-27EA-4CD5-9862-3EA9FFE1A206}");
  }();
  return info;
}

const ClassInfo& JournalEntriesTypeInfo() {
  static const ClassInfo info = [] {
    using Args = JournalEntriesAddArgs;
    static const AddArgTable<Args> kAdd = {
        {"TxnDate", &Args::TxnDate}, {"RefNumber", &Args::RefNumber}, {"Memo", &Args::Memo}};
    std::vector<MemberInfo> own = {kAdd.Method("Add", [](AutomationObject& o, Args& a) {
      return Ref<AutomationObject>(dynamic_cast<JournalEntries&>(o).Add(a));
    })};
    return LineClassInfo(
        "JournalEntries", "{F95BEBC5-6F0D-42CD-BD9B-B4146B01F914}", "{65F2C9C4-473F-45B9-AD5C-9FB6FB549619}",
        TxnCollectionMembers({{"Errors", I::Get, 0x68030002},         {"ItemExists", I::Get, 0x68030001},
                              {"Item", I::Method, 0},                 {"Count", I::Get, 0x68030000},
                              {"NewEnum", I::Get, kDispIdNewEnum},    {"Remove", I::Method, 0x60030005},
                              {"Clear", I::Method, 0x60030006},       {"Add", I::Method, 0x60030008},
                              {"GetByDateMacro", I::Method, 0x60030009}, {"GetByDateSpan", I::Method, 0x6003000A},
                              {"GetByEntity", I::Method, 0x6003000B}, {"GetByAccount", I::Method, 0x6003000C},
                              {"GetByRefNumber", I::Method, 0x6003000D},
                              {"GetByRefNumberMatch", I::Method, 0x6003000E}, {"GetAll", I::Method, 0x6003000F},
                              {"Commit", I::Method, 0x60030013},      {"SaveToXml", I::Method, 0x60030015},
                              {"Validate", I::Method, 0x60030018},    {"GetByTxnID", I::Method, 0x6003001C},
                              {"GetBySingleEntity", I::Method, 0x6003001D},
                              {"GetBySingleAccount", I::Method, 0x6003001E}, {"Delete", I::Method, 0x60030025},
                              {"Void", I::Method, 0x60030026},        {"XMLSaveStart", I::Get, 0x68030020},
                              {"XMLSaveStart", I::Put, 0x68030020},   {"XMLSaveEnd", I::Get, 0x6803001F},
                              {"XMLSaveEnd", I::Put, 0x6803001F}},
                             std::move(own), TxnQueryTail::NoPaidStatus),
        [] { return Ref<AutomationObject>(std::make_shared<JournalEntries>()); });
  }();
  return info;
}

const ClassInfo& TimeTrackingTypeInfo() {
  static const ClassInfo info = [] {
    using T = TimeTracking;
    std::vector<MemberInfo> own = {TextPutMember<T>("Entity", &T::Entity), TextPutMember<T>("Customer", &T::Customer),
                                   TextPutMember<T>("Class", &T::Class),
                                   TextPutMember<T>("ItemService", &T::ItemService),
                                   TextPutMember<T>("PayrollItemWage", &T::PayrollItemWage)};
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
    static const AddArgTable<Args> kAdd = {
        {"DurationHours", &Args::DurationHours}, {"DurationMinutes", &Args::DurationMinutes},
        {"Entity", &Args::Entity}, {"TxnDate", &Args::TxnDate}, {"Customer", &Args::Customer},
        {"ServiceItem", &Args::ServiceItem}, {"Rate", &Args::Rate}, {"Class", &Args::Class},
        {"PayrollItemWage", &Args::PayrollItemWage}, {"Notes", &Args::Notes}, {"IsBillable", &Args::IsBillable}};
    std::vector<MemberInfo> own = {
        kAdd.Method("Add", [](AutomationObject& o, Args& a) {
          return Ref<AutomationObject>(dynamic_cast<TimeTrackings&>(o).Add(a));
        }),
        MethodMember("GetByDateMacro", [](AutomationObject& o, A& a) {
          TxnQueryArgs args;
          if (!a[2].IsMissing()) args.MaxReturned = a[2].ToInt32();
          if (!a[3].IsMissing()) args.sMDBPath = a[3].ToString();
          return Variant(dynamic_cast<TimeTrackings&>(o).GetByDateMacro(a[0].ToInt32(), a[1].ToBool(), args));
        }, {Required("DateMacro"), Optional("UseModifiedDate", Variant(false)), Optional("MaxReturned"),
            Optional("sMDBPath")}),
    };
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
const LibraryClassRegistrar checkRegistrar(&CheckTypeInfo());
const LibraryClassRegistrar chargeRegistrar(&CreditCardChargeTypeInfo());
const LibraryClassRegistrar creditRegistrar(&CreditCardCreditTypeInfo());
const LibraryClassRegistrar timeTrackingRegistrar(&TimeTrackingTypeInfo());
const LibraryClassRegistrar journalEntryRegistrar(&JournalEntryTypeInfo());
}  // namespace

}  // namespace brindlet
