/*
 * Builds the Automation type information of JournalEntry and JournalEntries once each, on first
 * call, and registers the entry class with the library. The entry's table is the shared record
 * members from TxnRecordMembers plus its own Lines and RemainingAmount, with the Warning event
 * added by WithEvents. The collection's table comes from TxnCollectionClassInfo, with an Add whose
 * arguments are unpacked into JournalEntriesAddArgs.
 */
#include "brindlet/transactions/journal/journal_type_info.h"

#include "brindlet/engine/detail/add_args.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/transactions/detail/txn_members.h"
#include "brindlet/transactions/journal/journal_entries.h"
#include "brindlet/transactions/lines/journal_entry_line.h"

namespace brindlet {
namespace {

using I = InvokeKind;
using A = std::vector<Variant>;

}  // namespace

const ClassInfo& JournalEntryTypeInfo() {
  static const ClassInfo info = [] {
    // Lines and RemainingAmount are the members the shared record builders lack, so
    // TxnRecordMembers finds them here first.
    std::vector<MemberInfo> own = {
        GetMember("Lines", [](AutomationObject& o, A&) {
          return Variant(Ref<AutomationObject>(dynamic_cast<JournalEntry&>(o).Lines()));
        }),
        MethodMember("RemainingAmount", [](AutomationObject& o, A&) {
          return Variant(dynamic_cast<JournalEntry&>(o).RemainingAmount());
        }),
    };
    // RefNumber sits at id 0, the Automation default member. Its put is listed before its get, as
    // are those of UserData, TxnDate and Memo.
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
    // Maps Add's named arguments onto the JournalEntriesAddArgs fields; being static, the table
    // lives for the whole program.
    static const AddArgTable<Args> kAdd = {
        {"TxnDate", &Args::TxnDate}, {"RefNumber", &Args::RefNumber}, {"Memo", &Args::Memo}};
    // The slots are spelled out because from Add on the ids differ from TxnCollectionHeadSpecs
    // (Add is 0x60030008, not 0x60030007). There is no LoadFromXml or IncludeLinkedTxns slot, and
    // NoPaidStatus leaves the queries IncludeLineItems, MaxReturned and sMDBPath.
    return TxnCollectionClassInfo<JournalEntries>(
        "JournalEntries", "{F95BEBC5-6F0D-42CD-BD9B-B4146B01F914}", "{65F2C9C4-473F-45B9-AD5C-9FB6FB549619}",
        {{"Errors", I::Get, 0x68030002},         {"ItemExists", I::Get, 0x68030001},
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
         {"XMLSaveEnd", I::Put, 0x6803001F}}, kAdd, TxnQueryTail::NoPaidStatus);
  }();
  return info;
}

namespace {
// Only the entry class is registered here; JournalEntries registers itself through its
// CollectionRegistrar.
const LibraryClassRegistrar journalEntryRegistrar(&JournalEntryTypeInfo());
}  // namespace

}  // namespace brindlet
