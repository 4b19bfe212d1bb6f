/*
 * Checks with gtest that two RecordKind values describe the same kind. ExpectSameKind compares the
 * scalar settings directly, matches fields by name through FieldIndex, and compares element rows,
 * rules and the three step lists (through ExpectSameSteps) position by position. Every field index
 * in those rows is turned into a field name before comparing, so two tables that number their
 * fields differently can still match. Callables are compared only for presence, never for
 * identity.
 */
#pragma once
// Temporary: compares a kind's table as it was written out by hand with the one built from
// its field table, row by row. Fields are matched by name (the table may number them in
// another order); every other row compares in place, its fields by name.

#include <gtest/gtest.h>

#include <string>

#include "brindlet/engine/record_kind.h"

namespace brindlet::testing {

// Turning an index into a name lets rows from tables with different field numbering compare equal.
// An index past the end, say 7 in a six-field kind, becomes "#7", so two such rows match only when
// their numbers agree.
inline std::string FieldNameOf(const RecordKind& k, uint16_t f) {
  if (f < k.fields.size()) return std::string(k.fields[f].name);
  return "#" + std::to_string(f);
}

inline void ExpectSameSteps(const RecordKind& was, const RecordKind& is, const std::vector<WriteStep>& a,
                            const std::vector<WriteStep>& b, const char* list) {
  // A size mismatch returns from this helper only, so ExpectSameKind still goes on to compare its
  // other tables.
  ASSERT_EQ(a.size(), b.size()) << list;
  for (size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(std::string(list) + " row " + std::to_string(i) + " " + std::string(a[i].tag));
    EXPECT_EQ(FieldNameOf(was, a[i].field), FieldNameOf(is, b[i].field));
    EXPECT_EQ(a[i].tag, b[i].tag);
    EXPECT_EQ(a[i].form, b[i].form);
    EXPECT_EQ(bool(a[i].custom), bool(b[i].custom));
    EXPECT_EQ(FieldNameOf(was, a[i].choice), FieldNameOf(is, b[i].choice));
    EXPECT_EQ(a[i].choiceTag, b[i].choiceTag);
    // Only whether each row has a condition is compared, not which one.
    EXPECT_EQ(a[i].when != nullptr, b[i].when != nullptr);
  }
}

inline void ExpectSameKind(const RecordKind& was, const RecordKind& is) {
  EXPECT_EQ(was.className, is.className);
  EXPECT_EQ(was.errorWord, is.errorWord);
  EXPECT_EQ(was.objectType, is.objectType);
  EXPECT_EQ(was.ownListType, is.ownListType);
  EXPECT_EQ(was.hierarchical, is.hierarchical);
  EXPECT_EQ(was.reportsAddressState, is.reportsAddressState);
  EXPECT_EQ(was.readLeavesState, is.readLeavesState);
  EXPECT_EQ(was.modifyRefusal, is.modifyRefusal);
  EXPECT_EQ(was.unknownFieldText, is.unknownFieldText);

  // The counts must agree before any lookup by name. With equal counts and every name of was found
  // in is, the two hold the same set of fields.
  ASSERT_EQ(was.fields.size(), is.fields.size());
  for (const FieldDef& a : was.fields) {
    SCOPED_TRACE("field " + std::string(a.name));
    const FieldDef& b = is.fields[is.FieldIndex(a.name)];
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.set, b.set);
    EXPECT_EQ(a.aux, b.aux);
    EXPECT_EQ(a.flags, b.flags);
    EXPECT_EQ(a.followUp != nullptr, b.followUp != nullptr);
    EXPECT_EQ(a.subs.size(), b.subs.size());
    EXPECT_EQ(a.makeList != nullptr, b.makeList != nullptr);
  }
  // Beyond matching by name, the first six fields must also sit at the same indexes in both
  // tables.
  for (uint16_t f = 0; f < 6 && f < was.fields.size(); ++f)  // the common fields keep their places
    EXPECT_EQ(was.fields[f].name, is.fields[f].name);

  ASSERT_EQ(was.elements.size(), is.elements.size());
  for (size_t i = 0; i < was.elements.size(); ++i) {
    const ElementDef& a = was.elements[i];
    const ElementDef& b = is.elements[i];
    SCOPED_TRACE("element row " + std::to_string(i) + " " + std::string(a.element));
    EXPECT_EQ(a.element, b.element);
    EXPECT_EQ(FieldNameOf(was, a.field), FieldNameOf(is, b.field));
    EXPECT_EQ(FieldNameOf(was, a.flag), FieldNameOf(is, b.flag));
    EXPECT_EQ(a.flagValue, b.flagValue);
  }

  ExpectSameSteps(was, is, was.addBody, is.addBody, "add body");
  ExpectSameSteps(was, is, was.modifyBody, is.modifyBody, "modify body");
  ExpectSameSteps(was, is, was.image, is.image, "image");

  // Rules compare in place and by field name, so a changed rule order counts as a difference.
  ASSERT_EQ(was.rules.size(), is.rules.size());
  for (size_t i = 0; i < was.rules.size(); ++i) {
    const Rule& a = was.rules[i];
    const Rule& b = is.rules[i];
    SCOPED_TRACE("rule row " + std::to_string(i) + " " + std::string(a.fieldText));
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(FieldNameOf(was, a.field), FieldNameOf(is, b.field));
    EXPECT_EQ(a.limit, b.limit);
    EXPECT_EQ(a.number, b.number);
    EXPECT_EQ(a.fieldText, b.fieldText);
    EXPECT_EQ(a.message, b.message);
    EXPECT_EQ(bool(a.custom), bool(b.custom));
  }
}

}  // namespace brindlet::testing
