/*
 * Builds the head shared by every list record's field table, reader and write image, and
 * implements ListRecord's identity and hierarchy. Head is the one row list from which
 * ListImageHead and ListElementHead both derive, so the two keep the same order. The parent is
 * held as text in the field store until PseudoRef or PseudoObject creates the reference object in
 * parent_, after which ParentView reads through that object. A full name joins the parent's full
 * name and the record's own name with ':', which is why CheckNameSeparator is part of the Name
 * rule.
 */
#include "brindlet/engine/list_record.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/core/list_ref_routines.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/core/qc_list_object_refs.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/engine/record_kind.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {

namespace {

// The head every list record opens with, one row an element, for the reader and the record
// image alike.
struct HeadRow {
  std::string_view element;
  uint16_t field;
  WriteForm form;
};

// FullName follows Name when given, IsActive comes next, and nesting kinds add ParentRef and
// Sublevel. Example: both options give 9 rows, neither gives 6.
std::vector<HeadRow> Head(std::optional<uint16_t> fullName, bool nests) {
  using W = WriteForm;
  std::vector<HeadRow> head{{"ListID", kFieldListID, W::Text},
                            {"TimeCreated", kFieldTimeCreated, W::DateTime},
                            {"TimeModified", kFieldTimeModified, W::DateTime},
                            {"EditSequence", kFieldEditSequence, W::Text},
                            {"Name", kFieldName, W::Text}};
  if (fullName) head.push_back({"FullName", *fullName, W::Text});
  head.push_back({"IsActive", kFieldIsActive, W::Bool});
  if (nests) {
    head.push_back({"ParentRef", kFieldParent, W::RefByName});
    head.push_back({"Sublevel", kFieldSublevel, W::Int});
  }
  return head;
}

}  // namespace

std::vector<WriteStep> ListImageHead(std::optional<uint16_t> fullName, bool nests) {
  std::vector<WriteStep> steps;
  // The image may write another field under FullName than the reader reads it into (the full
  // name worked out rather than the one read), so each step keeps its element.
  for (const HeadRow& row : Head(fullName, nests)) steps.emplace_back(row.field, row.element, row.form);
  return steps;
}

std::vector<ElementDef> ListElementHead(std::optional<uint16_t> fullName, bool nests) {
  std::vector<ElementDef> elements;
  // The reader needs only element and field, so the write form is dropped here.
  for (const HeadRow& row : Head(fullName, nests)) elements.push_back({row.element, row.field});
  return elements;
}

// The six entries match kFieldListID through kFieldIsActive in order, so a kind table that starts
// with them keeps those indexes valid.
std::vector<FieldDef> CommonFields() {
  return {
      {"ListID", FieldType::Text},     {"TimeCreated", FieldType::Date}, {"TimeModified", FieldType::Date},
      {"EditSequence", FieldType::Text}, {"Name", FieldType::Text},      {"IsActive", FieldType::Boolean},
  };
}

// Every new record starts with IsActive true.
ListRecord::ListRecord(const RecordKind& kind) : FieldRecord(kind) { Store().StoreBool(kFieldIsActive, true); }

ListRecord::~ListRecord() = default;

bool ListRecord::SupportsChildren() const { return Kind().hierarchical; }

// The stored integer is narrowed to int16_t.
int16_t ListRecord::Sublevel() const { return static_cast<int16_t>(Int(kFieldSublevel)); }

void ListRecord::SetNameInternal(std::string name) { Store().StoreText(kFieldName, name); }

std::string ListRecord::Parent() const {
  std::string scratch;
  return std::string(ParentView(scratch));
}

// Non-hierarchical kinds always answer empty. Once parent_ exists it wins over the held text, and
// the scratch is not used.
std::string_view ListRecord::ParentView(std::string&) const {
  if (!Kind().hierarchical) return {};
  return parent_ ? std::string_view(parent_->FullName()) : Store().HeldParentName();
}

Ref<qcListObjectRefs> ListRecord::Children() const {
  if (!Kind().hierarchical) return nullptr;
  // The children collection is created on the first call and shared after that; mutable allows
  // this from a const method.
  if (!children_) children_ = std::make_shared<qcListObjectRefs>(Session());
  return children_;
}

std::string ListRecord::FullName() const {
  std::string scratch;
  const std::string_view fullName = FullNameView(scratch);
  // A view into scratch lets the string be moved out; any other view is copied.
  return fullName.data() == scratch.data() ? std::move(scratch) : std::string(fullName);
}

std::string_view ListRecord::FullNameView(std::string& scratch) const {
  // Every load keys and links each record by it: a top-level record answers its name as held,
  // one below another builds the full name in the caller's scratch, which a loop reuses.
  std::string parentScratch, nameScratch;
  // Example: parent "Food:Fruit" and name "Apple" give "Food:Fruit:Apple", and an empty parent
  // gives just "Apple".
  const std::string_view parent = ParentView(parentScratch);
  const std::string_view name = TextView(kFieldName, nameScratch);
  if (parent.empty()) {
    if (name.data() != nameScratch.data()) return name;
    // A name built in the local nameScratch would dangle after return, so it moves into the
    // caller's scratch.
    scratch = std::move(nameScratch);
    return scratch;
  }
  // Reserving the exact length makes the three appends allocate at most once.
  scratch.clear();
  scratch.reserve(parent.size() + 1 + name.size());
  scratch.append(parent).append(1, ':').append(name);
  return scratch;
}

Ref<qcListObjectRef> ListRecord::PseudoRef(uint16_t field) const {
  if (field != kFieldParent) return FieldRecord::PseudoRef(field);
  if (!parent_) {
    // The reference is built once from the held parent text and marked as a parent reference;
    // later calls return the same object.
    parent_ = Store().MakeHeldParent();
    parent_->SetIsParentRefInternal(true);
  }
  return parent_;
}

void ListRecord::ReadPseudoField(uint16_t field, const XmlNode& child) {
  switch (field) {
    case kFieldSublevel: {
      std::string scratch;
      // Sublevel is parsed from the element text as a 16-bit integer.
      Store().StoreInt(kFieldSublevel, XmlToInt16(child.TextView(scratch)));
      break;
    }
    case kFieldParent:
      // Kept as texts until the reference object is asked for.
      if (parent_ || !Store().ReadHeldParent(child)) RefField(kFieldParent)->FromDom(child);
      break;
    default:
      FieldRecord::ReadPseudoField(field, child);
  }
}

std::string ListRecord::PseudoText(uint16_t field) const {
  // The full name is worked out on each call, never stored.
  return field == kFieldFullName ? FullName() : FieldRecord::PseudoText(field);
}

const AutomationObject* ListRecord::PseudoObject(uint16_t field) const {
  if (field != kFieldParent) return FieldRecord::PseudoObject(field);
  // Held parent text forces the reference object into being; without either the answer is null.
  if (!parent_ && Store().HasHeldParent()) RefField(kFieldParent);
  return parent_.get();
}

void CheckNameSeparator(qcErrors& errors, std::string_view name) {
  // One entry is added however many colons the name holds.
  if (name.find(':') != std::string_view::npos) errors.Add(kErrNameHoldsColon, "Name", kMsgNameHoldsColon);
}

void ListRecord::ApplyOwnRule(const Rule& rule) {
  switch (rule.kind) {
    case RuleKind::Name: {
      // An empty name gets kErrNameNull, and one longer than rule.limit by CharCount gets the
      // rule's own error. The separator check always runs, so a name that is too long and holds a
      // colon gets two entries; with a limit of 31, a 32-character name fails.
      std::string name = Text(kFieldName);
      if (name.empty())
        Errors()->Add(kErrNameNull, "Name", kMsgNameNull);
      else if (static_cast<int>(CharCount(name)) > rule.limit)
        Errors()->Add(rule.number, "Name", std::string(rule.message));
      CheckNameSeparator(*Errors(), name);
      break;
    }
    case RuleKind::Parent:
      ValidateParent(*this, static_cast<qoEnumListType>(Kind().ownListType), Session());
      break;
    case RuleKind::ParentSameKind: {
      Ref<qcListObject> parent =
          ValidateParent(*this, static_cast<qoEnumListType>(Kind().ownListType), Session());
      if (!parent) break;
      auto* record = dynamic_cast<ListRecord*>(parent.get());
      // With no field named, parent and record must have the same object type. With a field, the
      // parent must be a ListRecord with an equal integer in it, so a parent of another class
      // fails.
      bool same = rule.field == kNoField ? parent->ObjectType() == ObjectType()
                                         : record && record->Int(rule.field) == Int(rule.field);
      if (!same) Errors()->Add(rule.number, std::string(FieldName(kFieldParent)), std::string(rule.message));
      break;
    }
    default:
      FieldRecord::ApplyOwnRule(rule);
  }
}

}  // namespace brindlet
