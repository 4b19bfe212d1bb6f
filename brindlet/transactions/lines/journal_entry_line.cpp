/*
 * Journal entry lines and their list: the line's field table, write forms and validation rule are
 * assembled once into a LineKind, and the automation type information for line and list is built
 * once and registered at load. Setting Account, Class or Entity looks the name up and raises when
 * the package's list lacks it or, for account and class, finds another kind of object; PutField
 * sends those three fields through the same setters. Validation adds errors to the record instead
 * of raising. The list writes debits before credits, and a parsed line gets its side before its
 * fields are read.
 */
#include "brindlet/transactions/lines/journal_entry_line.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list_object.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/engine/detail/add_args.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/line_kind.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/lists/accounts/account.h"
#include "brindlet/lists/classification/class_record.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using W = WriteForm;
using L = JournalEntryLine;

Ref<const qcListObject> Resolve(detail::FieldView line, uint16_t field) {
  // An empty reference name gives null without asking the package, so blank entity and class
  // fields never trigger a lookup.
  return line.RefName(field).empty() ? nullptr : line.Resolve(field);
}

// Most checks add an error and continue, so one line can gather several; the two account checks
// return early because the account-type rules need a resolved account.
void ValidateLine(detail::FieldView record) {
  const auto& line = record.As<JournalEntryLine>();
  if (line.Amount() < Currency())
    AddFieldError(record, L::kAmount, kErrNegativeJournalAmount, kMsgNegativeJournalAmount);
  // The entity is resolved once here and reused below for its object type.
  Ref<const qcListObject> entity = Resolve(record, L::kEntity);
  if (!line.Entity().empty() && !entity) AddFieldError(record, L::kEntity, kErrEntityNotFound, kMsgEntityNotFound);
  // A class name that resolves to an object other than a Class counts as not found.
  if (!line.Class().empty() && !std::dynamic_pointer_cast<const Class>(Resolve(record, L::kClass)))
    AddFieldError(record, L::kClass, kErrClassNotFound, kMsgClassNotFound);
  if (line.Account().empty()) {
    AddFieldError(record, L::kAccount, kErrJournalNeedsAccount, kMsgJournalNeedsAccount);
    return;
  }
  // Held by its own reference: the one Resolve gives is a temporary.
  const Ref<const Account> account = std::dynamic_pointer_cast<const Account>(Resolve(record, L::kAccount));
  if (!account) {
    AddFieldError(record, L::kAccount, kErrInvalidAccount, kMsgInvalidAccount);
    return;
  }
  // No entity gives type 0, which matches neither vendor nor customer; for example, a payables
  // line with no entity, or with a customer, gets the vendor error on its Entity field.
  const int32_t entityType = entity ? entity->ObjectType() : 0;
  switch (account->AccountType()) {
    case qbAccountsPayable:
      if (entityType != qoObjectTypeVendor)
        AddFieldError(record, L::kEntity, kErrPayableNeedsVendor, kMsgPayableNeedsVendor);
      break;
    case qbAccountsReceivable:
      if (entityType != qoObjectTypeCustomer)
        AddFieldError(record, L::kEntity, kErrReceivableNeedsCustomer, kMsgReceivableNeedsCustomer);
      break;
    // A non-posting account is refused whatever the entity.
    case qbNonPosting:
      AddFieldError(record, L::kAccount, kErrNonPostingAccount, kMsgNonPostingAccount);
      break;
    default:
      break;
  }
}

LineKind MakeKind() {
  LineKind k;
  k.className = "JournalEntryLine";
  k.errorWord = "JournalEntryLine";
  k.unknownFieldText = "Unknown field: ";
  // A package that numbers its lines sends TxnLineID; the line keeps no identifier.
  k.elements = {{"TxnLineID", kFieldIgnored}};
  // The field rows come from journal_entry_line_fields.def and are appended from index 0, after
  // the ignored TxnLineID element.
  AppendFieldTable(k, 0, BRINDLET_FIELD_ROWS(BRINDLET_JOURNAL_ENTRY_LINE_FIELDS));
  // The account by its full name, entity and class by their identifier when they hold one.
  k.addBody = {{L::kAccount, W::RefByName},
               {L::kAmount, W::Amount},
               {L::kMemo, W::TextIfSet},
               {L::kEntity, W::RefOwn},
               {L::kClass, W::RefOwn}};
  // The image writes the same fields in the same forms as the add body.
  k.image = k.addBody;
  // The one rule is custom: ValidateLine, with its other slots zero or empty.
  k.rules = {{RuleKind::Custom, 0, 0, 0, {}, ValidateLine}};
  // Finish runs only after every table above is in place.
  k.Finish();
  return k;
}

}  // namespace

const ClassInfo& JournalEntryLine::TypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    // Unlike the item line, these members carry explicit dispatch ids.
    return LineClassInfo("JournalEntryLine", "{FB8D0CD1-CA0A-4AD8-BE3D-70C4A43699D4}", "{BBBEDF00-1EFD-4632-8715-E5449576C736}", LineMembers(
        L::Kind(),
        {{"IsDebit", I::Put, 0x68030007}, {"IsDebit", I::Get, 0x68030007},  {"Amount", I::Put, 0x68030006},
         {"Amount", I::Get, 0x68030006},  {"Errors", I::Get, 0x68030005},   {"UserData", I::Put, 0x68030004},
         {"UserData", I::Get, 0x68030004}, {"Account", I::Get, 0x68030003}, {"Account", I::Put, 0x68030003},
         {"Class", I::Get, 0x68030002},   {"Class", I::Put, 0x68030002},    {"Entity", I::Get, 0x68030001},
         {"Entity", I::Put, 0x68030001},  {"Memo", I::Put, 0x68030000},     {"Memo", I::Get, 0x68030000}}));
  }();
  return info;
}

const LineListPolicy& JournalEntryLine::ListPolicy() {
  // The four flags named false switch off behaviour the policy defaults provide; the header notes
  // that these lines raise no events.
  static const LineListPolicy policy{
      .className = "JournalEntryLines",
      .newLine = &NewLineOf<JournalEntryLine>,
      .guardRemove = false,
      .changeRaises = false,
      .parseSetsClean = false,
      .parsedGetRelay = false,
      .addClearsErrors = true,
  };
  return policy;
}

const ClassInfo& JournalEntryLine::ListTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    using A = JournalEntryLinesAddArgs;
    static const AddArgTable<A> kAdd = {{"Account", &A::Account}, {"Amount", &A::Amount},
                                        {"IsDebit", &A::IsDebit}, {"Class", &A::Class},
                                        {"Entity", &A::Entity},   {"Memo", &A::Memo}};
    return LineClassInfo("JournalEntryLines", "{640F9877-2B3E-4091-8522-7939CD5E5F5F}", "{CFF7EA1B-BE27-4EEA-BE10-4AC793AD6B54}", LineListMembers(
        {{"ObjectState", I::Get, 0x68030003}, {"Errors", I::Get, 0x68030002}, {"Add", I::Method, 0x60030005},
         {"ItemExists", I::Get, 0x68030001}, {"Item", I::Method, kDispIdValue}, {"Count", I::Get, 0x68030000},
         {"NewEnum", I::Get, kDispIdNewEnum}, {"Remove", I::Method, 0x60030009}},
        {kAdd.Method("Add", [](AutomationObject& o, const A& x) { return As<JournalEntryLines>(o).Add(x); })}));
  }();
  return info;
}

const LineKind& JournalEntryLine::Kind() {
  static const LineKind kind = MakeKind();
  return kind;
}

// The element name comes from the side alone; bRet is unused.
std::string_view JournalEntryLine::ElementName(bool) const {
  return IsDebit() ? "JournalDebitLine" : "JournalCreditLine";
}

void JournalEntryLine::Account(const std::string& name) {
  // Dirty is marked before the lookup, so it happens even when the lookup then raises.
  Store().MarkDirty(true, kAccount);
  auto [ref, found] = LookUp(kAccount, name);
  // Unlike Class and Entity, an empty account name still goes through LookUp and ReplaceRef; only
  // the type check is skipped for it.
  if (!name.empty() && !dynamic_cast<brindlet::Account*>(found.get()))
    RaiseLineError(kErrInvalidAccount, kMsgInvalidAccount, kAccount, name);
  ReplaceRef(kAccount, *ref);
}

void JournalEntryLine::Class(const std::string& name) {
  if (name.empty()) {
    // An empty name clears the reference name without marking the field dirty or looking anything
    // up.
    SetRefName(kClass, "");
    return;
  }
  Store().MarkDirty(true, kClass);
  auto [ref, found] = LookUp(kClass, name);
  if (!dynamic_cast<brindlet::Class*>(found.get())) RaiseLineError(kErrClassNotFound, kMsgClassNotFound, kClass, name);
  ReplaceRef(kClass, *ref);
}

void JournalEntryLine::Entity(const std::string& name) {
  if (name.empty()) {
    SetRefName(kEntity, "");
    return;
  }
  Store().MarkDirty(true, kEntity);
  auto [ref, found] = LookUp(kEntity, name);
  // Any found object is accepted here; whether it must be a vendor or a customer is checked later
  // by ValidateLine against the account type.
  if (!found) RaiseLineError(kErrEntityNotFound, kMsgEntityNotFound, kEntity, name);
  ReplaceRef(kEntity, *ref);
}

void JournalEntryLine::PutField(uint16_t field, const Variant& value) {
  switch (field) {
    // The three reference fields go through their setters so that names are looked up and checked,
    // while every other field is stored by LineRecord.
    case kAccount: Account(value.ToString()); break;
    case kClass: Class(value.ToString()); break;
    case kEntity: Entity(value.ToString()); break;
    default: LineRecord::PutField(field, value);
  }
}

Ref<JournalEntryLine> JournalEntryLines::Add(const JournalEntryLinesAddArgs& args) {
  return std::static_pointer_cast<JournalEntryLine>(AddLine([&](LineRecord& r) {
    auto& line = static_cast<JournalEntryLine&>(r);
    // Account is set only when given and non-empty; the other setters always run, so an omitted
    // Amount is zero, IsDebit false (a credit), and empty names clear Class and Entity.
    if (!args.Account.value_or("").empty()) line.Account(*args.Account);
    line.Amount(args.Amount.value_or(Currency()));
    line.Class(args.Class.value_or(""));
    line.Entity(args.Entity.value_or(""));
    line.IsDebit(args.IsDebit.value_or(false));
    line.Memo(args.Memo.value_or(""));
  }));
}

int32_t JournalEntryLines::AddFromDom(bool IsDebit, const XmlNode& node) {
  Ref<LineRecord> line = NewParsedLine(node);
  // The side comes from the element name rather than the element's contents, and is set before
  // ReadParsedLine reads the fields.
  static_cast<JournalEntryLine&>(*line).IsDebit(IsDebit);
  ReadParsedLine(line, node);
  return 0;
}

int32_t JournalEntryLines::XMLInsert(XMLBLDR& bldr, bool bRet) {
  // Two passes keep list order within each side: lines C1, D1, C2 are written D1, C1, C2.
  for (bool debit : {true, false})
    for (const Ref<LineRecord>& line : lines_)
      if (auto& entry = static_cast<JournalEntryLine&>(*line); entry.IsDebit() == debit) entry.XMLInsert(bldr, bRet);
  return 0;
}

namespace {

const LibraryClassRegistrar lineRegistrar(&JournalEntryLine::TypeInfo());
const LibraryClassRegistrar listRegistrar(&JournalEntryLine::ListTypeInfo());

}  // namespace
}  // namespace brindlet
