/*
 * Builds the late-bound class descriptions of the three bank-side records and their three
 * collections, each once into a function-local static. A record class combines the kind's shared
 * transaction members, a list of member slots with their dispatch ids, and the two line getters.
 * The check's slot list differs only by its IsToBePrinted slots and the ids those shift. A
 * collection class pairs the shared collection slots with a table that maps each Add argument name
 * to its field in the args struct. The registrars at the end register the three record classes
 * during static initialization, which runs their builders.
 */
#include "brindlet/transactions/banking/banking_type_info.h"

#include "brindlet/engine/detail/add_args.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/transactions/banking/bank_txns.h"
#include "brindlet/transactions/detail/txn_members.h"

namespace brindlet {
namespace {

using I = InvokeKind;
using A = std::vector<Variant>;

// The reference dynamic_cast throws std::bad_cast if o is not a BankTxn.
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
  // Shifted ids are one higher on a check. For example, ObjectState is 0x6803000E on a card record
  // and 0x6803000F on a check, and Validate goes from 0x6003001B to 0x6003001C.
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
  // IsToBePrinted takes 0x68030005, the id ExpenseLines has on a card record; on a check
  // ExpenseLines moves up to 0x68030006.
  if (check) specs.insert(specs.end(), {{"IsToBePrinted", I::Put, 0x68030005}, {"IsToBePrinted", I::Get, 0x68030005}});
  // These ids are the same on all three records; only Validate at the end is shifted.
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
  // Delete and Void are the two slots added to the engine's shared collection slots.
  return TxnCollectionSpecs({{"Delete", I::Method, 0x60030025}, {"Void", I::Method, 0x60030026}});
}

template <class R>
ClassInfo CardTxnsInfo(const char* name, const char* clsid, const char* iid) {
  using Args = CardTxnsAddArgs;
  // Being static inside a template, this table exists once for each record type the template is
  // used with.
  static const AddArgTable<Args> kAdd = {{"Account", &Args::Account},
                                         {"PayeeEntity", &Args::PayeeEntity},
                                         {"TxnDate", &Args::TxnDate},
                                         {"RefNumber", &Args::RefNumber},
                                         {"Memo", &Args::Memo}};
  return TxnCollectionClassInfo<R>(name, clsid, iid, BankTxnsSpecs(), kAdd);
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
    // Unlike the card table, this one adds IsToBePrinted and the seven address parts, which
    // Checks::Add passes to FillAddressLines.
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
    // Checks is used directly here, while the card collections go through their derived classes
    // CreditCardCharges and CreditCardCredits.
    return TxnCollectionClassInfo<Checks>(
        "Checks", "{C4256768-4B09-4657-B34E-4DA3D13B7094}", "{9DC1936B-4A32-4344-A94E-638CE22DAC90}",
        BankTxnsSpecs(), kAdd);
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

namespace {
const LibraryClassRegistrar checkRegistrar(&CheckTypeInfo());
const LibraryClassRegistrar chargeRegistrar(&CreditCardChargeTypeInfo());
const LibraryClassRegistrar creditRegistrar(&CreditCardCreditTypeInfo());
}  // namespace

}  // namespace brindlet
