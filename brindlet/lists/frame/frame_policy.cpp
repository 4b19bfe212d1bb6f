/*
 * Gives the frame lists their shared starting pieces. FramePolicy fills a ListPolicy with fixed
 * switches. NameOnlyKind and TermKind build a RecordKind from CommonFields, FrameElements and
 * ListImageHead, add their own write bodies, image and name rule, and call Finish last.
 * RecordMembersWith turns a spec order such as FrameCollectionSlots or AddEighthSlots into
 * members, and FinishRecordClass then sets the get of Name as the default member before Finish.
 * ArgsAt reads query arguments out of late-bound slots.
 */
#include "brindlet/lists/frame/frame_policy.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {

ListPolicy FramePolicy(std::string_view word, std::string_view queryRq, qoEnumListType listType,
                       qoEnumListObjectType objectType) {
  ListPolicy p;
  p.word = word;
  p.queryRq = queryRq;
  p.listType = listType;
  p.objectType = objectType;
  p.freshCommitBuilder = false;
  p.refusal = RefusalReading::AfterMarker;
  p.activeQuery = ActiveQueryForm::SingleRequest;
  p.activeQueryEmptiesFirst = true;
  p.imageCountsAsRequest = true;
  p.dirtyRefused = true;
  p.dirtyRefusal = "Modify not allowed";
  return p;
}

std::vector<ElementDef> FrameElements() {
  // UserData is pushed after the list head, so it is the last of the elements returned here.
  std::vector<ElementDef> elements = ListElementHead();
  elements.push_back(UserDataElement());
  return elements;
}

Rule FrameNameRule(std::string_view tooLongText, int limit, int32_t tooLongNumber) {
  // A zero number falls back to kErrNameTooLong, but the text is used as given and never built
  // from limit, so a caller that changes limit must change the text as well. Example:
  // FrameNameRule("Name cannot exceed 31 characters") gives limit 31 with kErrNameTooLong, while
  // the tax code passes 3 with kErrTaxCodeNameTooLong.
  return Rule{RuleKind::Name, kFieldName, limit, tooLongNumber ? tooLongNumber : kErrNameTooLong, tooLongText};
}

RecordKind NameOnlyKind(std::string_view word, qoEnumListObjectType objectType, qoEnumListType listType,
                        std::string_view modifyRefusal) {
  RecordKind k;
  k.className = word;
  k.errorWord = word;
  k.objectType = objectType;
  k.ownListType = listType;
  k.fields = CommonFields();
  k.fields[kFieldName].set = SetRule::NewOnly;
  k.fields[kFieldIsActive].set = SetRule::NewOnly;
  k.elements = FrameElements();
  k.addBody = {{kFieldName, WriteForm::Text}, {kFieldIsActive, WriteForm::Bool}};
  k.image = ListImageHead();
  k.image.push_back({kFieldUserData, WriteForm::UserData});
  k.rules = {FrameNameRule("Name cannot exceed 31 characters")};
  k.modifyRefusal = modifyRefusal;
  k.Finish();
  return k;
}

std::vector<MemberInfo> RecordMembersWith(const RecordKind& kind, const std::vector<MemberSpec>& specs,
                                          const std::vector<MemberInfo>& own) {
  std::vector<MemberInfo> out;
  // The output keeps the order and count of specs. For each spec, all of own is scanned without
  // stopping, so if two members match, the later one wins. With no match, the shared member comes
  // from RecordMembers for that one spec. Example: a CollectionKey spec of kind Method picks the
  // own method, while a plain CollectionKey spec falls through to RecordMembers.
  for (const MemberSpec& s : specs) {
    const MemberInfo* mine = nullptr;
    for (const MemberInfo& m : own)
      if (m.name == s.name && m.kind == s.kind) mine = &m;
    if (mine)
      out.push_back(*mine);
    else
      out.push_back(RecordMembers(kind, {s}).front());
  }
  return out;
}

std::vector<MemberSpec> FrameCollectionSlots() {
  using I = InvokeKind;
  // Order matters: dispatch ids follow interface order, so inserting or moving an entry shifts the
  // id of every later member. XMLSaveStart and XMLSaveEnd each take two slots, first the plain
  // entry and then its Put.
  return {{"Item", I::Method},           {"Add", I::Method},           {"Errors"},
          {"ItemExists"},                {"Count"},                    {"NewEnum"},
          {"Remove", I::Method},         {"Clear", I::Method},         {"GetAll", I::Method},
          {"GetActive", I::Method},      {"GetByFullName", I::Method}, {"GetByListID", I::Method},
          {"GetByNameRange", I::Method}, {"GetByNameMatch", I::Method}, {"Commit", I::Method},
          {"Validate", I::Method},       {"SaveToXml", I::Method},     {"LoadFromXml", I::Method},
          {"GetByDateSpan", I::Method},  {"Delete", I::Method},        {"XMLSaveStart"},
          {"XMLSaveStart", I::Put},      {"XMLSaveEnd"},               {"XMLSaveEnd", I::Put}};
}

std::vector<MemberSpec> AddEighthSlots() {
  using I = InvokeKind;
  // These are the same 24 entries as FrameCollectionSlots in another order: Errors and ItemExists
  // lead, Item is third, Add is eighth and Validate moves after LoadFromXml.
  return {{"Errors"}, {"ItemExists"}, {"Item", I::Method}, {"Count"}, {"NewEnum"}, {"Remove", I::Method},
         {"Clear", I::Method}, {"Add", I::Method}, {"GetAll", I::Method}, {"GetActive", I::Method},
         {"GetByFullName", I::Method}, {"GetByListID", I::Method}, {"GetByNameRange", I::Method},
         {"GetByNameMatch", I::Method}, {"Commit", I::Method}, {"SaveToXml", I::Method}, {"LoadFromXml", I::Method},
         {"Validate", I::Method}, {"GetByDateSpan", I::Method}, {"Delete", I::Method}, {"XMLSaveStart"},
         {"XMLSaveStart", I::Put}, {"XMLSaveEnd"}, {"XMLSaveEnd", I::Put}};
}

RecordKind TermKind(std::string_view word, qoEnumListObjectType objectType, std::initializer_list<FieldRow> own) {
  using W = WriteForm;
  RecordKind k;
  k.className = word;
  k.errorWord = word;
  k.objectType = objectType;
  k.ownListType = qoListTerms;
  k.fields = CommonFields();
  k.elements = FrameElements();
  k.addBody = {{kFieldName, W::Text}, {kFieldIsActive, W::Bool}};
  k.image = ListImageHead();
  AppendFieldTable(k, kCommonFieldCount, own);
  // The index counts up from kCommonFieldCount in the order of own, which keeps it in step with
  // the rows AppendFieldTable just placed after the common fields. With two rows, they are written
  // at kCommonFieldCount and kCommonFieldCount + 1.
  auto index = static_cast<uint16_t>(kCommonFieldCount);
  for (const FieldRow& f : own) {
    // Currency rows use the amount forms; every other type falls to the integer forms.
    const bool amount = f.def.type == FieldType::Currency;
    k.addBody.push_back({index, amount ? W::AmountIfPositive : W::IntIfPositive});
    k.image.push_back({index, amount ? W::Amount : W::Int});
    ++index;
  }
  k.image.push_back({kFieldUserData, W::UserData});
  k.rules = {FrameNameRule("Name cannot exceed 31 characters")};
  k.modifyRefusal = "XMLModify not supported";
  k.Finish();
  return k;
}

ClassInfo FinishRecordClass(ClassInfo info) {
  // Every get named Name takes kDispIdValue, not just the first one, and the loop runs before
  // Finish.
  for (auto& m : info.members)
    if (m.name == "Name" && m.kind == InvokeKind::Get) m.dispId = kDispIdValue;
  return Finish(std::move(info));
}

QueryArgs ArgsAt(std::vector<Variant>& a, size_t maxReturned, size_t path) {
  QueryArgs q;
  // a is indexed without a bounds check, so both indexes must lie inside the argument slots. A
  // missing path slot leaves sMDBPath at its default.
  q.MaxReturned = OptionalNumber(a[maxReturned]);
  if (!a[path].IsMissing()) q.sMDBPath = a[path].ToString();
  return q;
}

}  // namespace brindlet
