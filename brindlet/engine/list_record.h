#pragma once
// A list record: a field record (field_record.h) with the identity every list record
// carries (ListID, TimeCreated, TimeModified, EditSequence, Name, IsActive, the first
// fields of its kind's table), its place in a hierarchy (parent reference, sublevel,
// children), its full name, and the qcListObject interface the collections use.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brindlet/core/enums.h"
#include "brindlet/core/qc_list_object.h"
#include "brindlet/engine/field_record.h"

namespace brindlet {

class qcErrors;
class qcListObjectRefs;
struct ElementDef;
struct FieldDef;
struct WriteStep;

// Fields every list record holds, at these indexes, before the kind's own fields.
enum CommonField : uint16_t {
  kFieldListID = 0,
  kFieldTimeCreated,
  kFieldTimeModified,
  kFieldEditSequence,
  kFieldName,
  kFieldIsActive,
  kCommonFieldCount
};

// The common fields, to start a list kind's field table with.
std::vector<FieldDef> CommonFields();

// The head every list record image opens with: ListID, TimeCreated, TimeModified,
// EditSequence and Name, then FullName from `fullName` when given, IsActive, and ParentRef
// and Sublevel for a kind whose records nest. Each is written always.
std::vector<WriteStep> ListImageHead(std::optional<uint16_t> fullName = std::nullopt, bool nests = false);

// Adds to the record's Errors the entry of an own name holding ":", the separator of full names:
// a record gets its place below another from its parent, and such a name would read as that
// place. The name rule of the lists runs it; a kind whose name has a rule of its own runs it there.
void CheckNameSeparator(qcErrors& errors, std::string_view name);

// The elements every list record opens with, in the same order, for the reader.
std::vector<ElementDef> ListElementHead(std::optional<uint16_t> fullName = std::nullopt, bool nests = false);

class ListRecord : public qcListObject, public FieldRecord {
 public:
  explicit ListRecord(const RecordKind& kind);
  ~ListRecord() override;

  // qcBase / qcListObject: the engine's answers.
  qoEnumListObjectType ObjectType() const override { return FieldRecord::ObjectType(); }
  Ref<qcErrors> Errors() const override { return FieldRecord::Errors(); }
  qoEnumObjectState ObjectState() const override { return FieldRecord::ObjectState(); }
  int32_t FromDom(const XmlNode& node) override { return FieldRecord::FromDom(node); }
  bool Validate() override { return FieldRecord::Validate(); }
  int32_t XMLInsert(XMLBLDR& bldr) override { return FieldRecord::XMLInsert(bldr); }
  int32_t XMLModify(XMLBLDR& bldr) override { return FieldRecord::XMLModify(bldr); }
  int32_t XMLQueryRs(XMLBLDR& bldr) override { return FieldRecord::XMLQueryRs(bldr); }

  std::string ListID() const override { return Text(kFieldListID); }
  std::string Name() const override { return Text(kFieldName); }
  std::string CollectionKey() const override { return FullName(); }
  bool SupportsChildren() const override;
  std::string Parent() const override;
  Ref<qcListObjectRefs> Children() const override;
  std::string FullName() const override;
  int16_t Sublevel() const override;

  // Identity fields.
  bool IsActive() const { return Bool(kFieldIsActive); }
  Date TimeCreated() const { return DateValue(kFieldTimeCreated); }
  Date TimeModified() const { return DateValue(kFieldTimeModified); }
  std::string EditSequence() const { return Text(kFieldEditSequence); }

 protected:
  std::string_view CollectionKeyView(std::string& scratch) const override { return FullNameView(scratch); }
  std::string_view ParentView(std::string& scratch) const override;
  std::string_view FullNameView(std::string& scratch) const override;

  // The record's own name, stored without any state change (the collections' Add stores it
  // through the record's field store, as the identity fields and the parent).
  void SetNameInternal(std::string name) override;

  // The parent reference under kFieldParent.
  Ref<qcListObjectRef> PseudoRef(uint16_t field) const override;

  void ReadPseudoField(uint16_t field, const XmlNode& child) override;
  std::string PseudoText(uint16_t field) const override;
  const AutomationObject* PseudoObject(uint16_t field) const override;
  void ApplyOwnRule(const Rule& rule) override;

 private:
  mutable Ref<qcListObjectRef> parent_;
  mutable Ref<qcListObjectRefs> children_;
};

}  // namespace brindlet
