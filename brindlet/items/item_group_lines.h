#pragma once
// The member lines of group items and sales tax group items: each line names one item by
// full name and a quantity. itemGroupLines holds them in order, without keys; the record
// engine reads and writes them inside their group.

#include <cstdint>
#include <string>
#include <vector>

#include "brindlet/engine/field_record.h"
#include "brindlet/engine/field_enum.h"
#include "brindlet/engine/record_list.h"
#include "brindlet/items/item_group_line_fields.def"
#include "brindlet/platform/automation/automation_object.h"

namespace brindlet {

class ItemRecord;
class qcListObjectRef;
struct FieldDef;
struct SubRecordDef;

class itemGroupLine : public AutomationObject, public FieldRecord {
 public:
  // The line's fields, from the first (item_group_line_fields.def).
  enum Field : uint16_t { BRINDLET_ITEM_GROUP_LINE_FIELDS(BRINDLET_FIELD_ENUMERATOR) };

  itemGroupLine();
  static const RecordKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  // Given only while the line is new, which it always is.
  Currency Quantity() const { return CurrencyValue(kQuantity); }
  void Quantity(Currency v) { SetCurrency(kQuantity, v); }
  // The member item's full name; a new name drops the identifier read with the old.
  std::string Item() const { return RefName(kItem); }
  void Item(std::string v) { SetRefName(kItem, std::move(v)); }
  Ref<qcListObjectRef> ItemRef() const { return RefField(kItem); }
  // The member item as the item list resolves it; raises an error of ours, naming the item,
  // when there is none. `owner` is the class name of the group asking.
  Ref<ItemRecord> MemberItem(std::string_view owner) const;
};

// Completes a group's field of member lines (a Lines row of its table), read from and
// written in elements of `sub`.
void GroupLinesField(FieldDef& field, SubRecordDef sub);

class itemGroupLines : public RecordList {
 public:
  static Ref<RecordList> Make();
  const ClassInfo& GetClassInfo() const override;

  // Appends a line of that quantity naming that item; returns it.
  Ref<itemGroupLine> Add(Currency Quantity, const std::string& ItemRef);
  // By 1-based position; a text or a position outside 1..Count fails as a missing member.
  Ref<itemGroupLine> Item(const Variant& vntIndexKey) const;
  // Empties the line's Errors: no rule applies to a line alone.
  bool Validate(itemGroupLine& cItemGroupLine) const;
  // The lines in order, for walks.
  std::vector<Ref<itemGroupLine>> Snapshot() const;
};

}  // namespace brindlet
