#pragma once
// An item kind described as data: the record kind of its records, the item type, and where the
// qcItem answers of its records come from; with the head and the rules every item kind shares.
// The kinds' sources build it; the item classes' headers name it only.

#include <cstdint>
#include <string_view>
#include <vector>

#include "brindlet/core/enums.h"
#include "brindlet/engine/record_kind.h"
#include "brindlet/items/item_record.h"

namespace brindlet {

constexpr uint16_t kNoItemField = 0xFFFF;

// Where the qcItem answers of a kind come from: a field of the kind, or nothing (an empty
// text, 0, false).
struct ItemAnswers {
  uint16_t salesDescription = kNoItemField;
  uint16_t purchaseDescription = kNoItemField;
  uint16_t salesCost = kNoItemField;
  uint16_t purchaseCost = kNoItemField;
  uint16_t salesCostIsPercent = kNoItemField;
  bool salesCostAlwaysPercent = false;
  uint16_t salesTaxCode = kNoItemField;  // a Ref field
  bool hasSalesAndPurchase = false;
};

struct ItemKind {
  RecordKind record;
  qbEnumItemType itemType = qbItemEmpty;
  bool supportsChildren = false;
  // What a modify through qcBase answers: empty for the kind that writes a modify body.
  std::string_view modifyAnswer;
  ItemAnswers answers;
};

// The head of an item kind's table: the class and error words, the common fields (with the
// full name as read), the elements every kind reads, and the opening of its add body and
// record image (Name, IsActive and in hierarchical kinds ParentRef; ListID, the times as
// dates, EditSequence, Name, [FullName], IsActive, [ParentRef, Sublevel]). The kind appends
// its own fields, elements, steps and rules, then calls FinishItemKind.
ItemKind ItemKindHead(std::string_view className, std::string_view errorWord, qoEnumListObjectType objectType,
                      qbEnumItemType itemType, bool hierarchical, bool supportsChildren,
                      std::string_view modifyAnswer, bool imageWritesFullName);
// Appends the kind's own steps to its add body and its record image alike.
void AppendToBoth(ItemKind& kind, const std::vector<WriteStep>& steps);
// The kind's description: the text field (declared among the kind's fields) read and written
// as ItemDesc, first of the kind's own steps in the add body and the image; both
// descriptions a transaction line asks for are this one field.
void ItemDescription(ItemKind& kind, uint16_t description);
// Closes the record image with UserData and builds the kind's indexes.
ItemKind& FinishItemKind(ItemKind& kind);

// Validation rules shared by the kinds.
Rule ItemNameRule();
// A rule of the kind's own.
Rule ItemOwnRule(void (*check)(detail::FieldView));
// The parent must be an item of the record's own kind.
Rule ItemParentRule();
// A reference that must name a record of its list (required), or that may be empty
// (optional); a failure adds (number, the field, message naming the name).
Rule ItemRefRule(uint16_t field, bool required, int32_t number, std::string_view message);

}  // namespace brindlet
