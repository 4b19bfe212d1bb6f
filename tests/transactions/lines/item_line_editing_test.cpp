// Item lines edited as grid rows: which fields a line lets a caller change, what each shows,
// and edited texts going back through the put accessors, under a process locale whose
// decimal separator is a comma.

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>

#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/transactions/lines/item_line.h"
#include "tests/support/comma_locale.h"
#include "tests/transactions/lines/item_lines_test_support.h"

namespace brindlet {
namespace {

using testing::Cur;
using testing::OwnedLines;

// Runs each test under a process locale whose decimal separator is a comma, on top of the
// item-line fixture. A parse or a format that followed the locale's separator would break these
// cases.
class ItemLineEditingTest : public testing::UnderCommaDecimalLocale<testing::ItemLinesTest> {};

TEST_F(ItemLineEditingTest, EditedTextsAreReadWithAFullStopWhateverTheLocale) {
  // Each case puts one text into one field of a fresh line, checks what the line then holds, and
  // compares the field's display string. Worked numbers: "2.5" Widget at 15.00 gives 37.50; an
  // estimate Consulting line at 50.00 marked up 12.5% gives 56.25; the cost "12.345 each" is held
  // as 12.345 and shown as "12.35".
  struct Case {
    const char* name;
    qoEnumListObjectType owner;
    const char* item;  // "" for a line without item
    qoEnumFldTxn field;
    const char* text;
    std::function<void(const txnItemLine&)> check;
    const char* shown;  // FieldDisplayString afterwards
  } cases[] = {
      {"a quantity with decimals", qoObjectTypeInvoice, "Widget", qoFldTxnQuantity, "2.5",
       [](const txnItemLine& l) { EXPECT_EQ(l.Amount(), Cur(37.5)); }, "2.5"},
      {"an empty quantity is one, shown as nothing", qoObjectTypeInvoice, "Widget", qoFldTxnQuantity, "",
       [](const txnItemLine& l) { EXPECT_EQ(l.Quantity(), Cur(1)); }, ""},
      {"a cost followed by a percent sign", qoObjectTypeInvoice, "Consulting", qoFldTxnCost, "7.5%",
       [](const txnItemLine& l) { EXPECT_TRUE(l.CostIsPercent()); EXPECT_EQ(l.Cost(), Cur(7.5)); }, "7.50%"},
      {"a cost read as far as it is a number", qoObjectTypeBill, "Install", qoFldTxnCost, "12.345 each",
       [](const txnItemLine& l) { EXPECT_FALSE(l.CostIsPercent()); EXPECT_EQ(l.Cost(), Cur(12.345)); }, "12.35"},
      {"an amount", qoObjectTypeInvoice, "", qoFldTxnAmount, "1234.5",
       [](const txnItemLine& l) { EXPECT_EQ(l.Amount(), Cur(1234.5)); }, "1234.50"},
      {"an estimate markup as a percentage", qoObjectTypeEstimate, "Consulting", qoFldTxnMarkup, "12.5%",
       [](const txnItemLine& l) { EXPECT_EQ(l.Amount(), Cur(56.25)); }, "12.50%"},
      {"a service date as shown", qoObjectTypeInvoice, "Consulting", qoFldTxnServiceDate, "12/01/2026",
       [](const txnItemLine& l) { EXPECT_EQ(l.ServiceDate(), Date::FromYmd(2026, 12, 1)); }, "12/01/2026"},
      {"a description", qoObjectTypeInvoice, "Consulting", qoFldTxnDescription, "Evening hour",
       [](const txnItemLine& l) { EXPECT_EQ(l.Description(), "Evening hour"); }, "Evening hour"},
      {"a sales tax code", qoObjectTypeInvoice, "Consulting", qoFldTxnTax, "Non",
       [](const txnItemLine& l) { EXPECT_FALSE(l.IsTaxable()); }, "Non"},
      {"a customer on a purchase", qoObjectTypeCheck, "Install", qoFldTxnCustomer, "Acme",
       [](const txnItemLine& l) { EXPECT_EQ(l.Customer(), "Acme"); }, "Acme"},
  };
  InSession([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // A new owner per case keeps the lines of one case from pricing another's.
      OwnedLines owned(c.owner);
      txnItemLinesAddArgs args;
      // An empty item text leaves the Item argument unset, which adds a line without an item.
      if (*c.item) args.Item = c.item;
      Ref<txnItemLine> line = owned.lines.Add(args);
      // Quantity cases start from 4, so the text put next has to change it: "2.5" replaces 4, and
      // "" brings it back to 1.
      if (c.field == qoFldTxnQuantity) line->FieldUpdate(qoFldTxnQuantity, "4");
      EXPECT_TRUE(line->FieldUpdate(c.field, c.text));
      c.check(*line);
      EXPECT_EQ(line->FieldDisplayString(c.field), c.shown);
      // Putting back the text just shown must report no change, so what is displayed reads back as
      // the same value; for example, "7.50%" gives the same 7.5 percent cost.
      EXPECT_FALSE(line->FieldUpdate(c.field, c.shown)) << "the text shown changes nothing";
    }
  });
}

TEST_F(ItemLineEditingTest, ACommaIsNoDecimalPoint) {
  InSession([&] {
    OwnedLines owned(qoObjectTypeInvoice);
    Ref<txnItemLine> line = owned.lines.Add({.Item = "Widget"});
    // ErrorOf catches the error the update raises, so the test can check its number and what the
    // line kept.
    auto error = testing::ErrorOf([&] { line->FieldUpdate(qoFldTxnQuantity, "2,5"); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Number(), rtTypeMismatch);
    // The refused text leaves the line at its default quantity, and a quantity never put displays
    // as empty.
    EXPECT_EQ(line->Quantity(), Cur(1));
    EXPECT_EQ(line->FieldDisplayString(qoFldTxnQuantity), "") << "a quantity never entered is not shown";
  });
}

// Subtotal, group, percentage, discount, payment and tax items each show some fields empty or
// fixed and refuse edits to them. The cases give the shown text and whether the field can be
// updated for a fresh invoice line of each item.
TEST_F(ItemLineEditingTest, WhatEachKindOfLineShowsAndLetsChange) {
  struct Case {
    const char* item;
    qoEnumFldTxn field;
    const char* shown;
    bool updatable;
  } cases[] = {
      {"Subtotal", qoFldTxnQuantity, "", false},      {"Subtotal", qoFldTxnCost, "", false},
      {"Subtotal", qoFldTxnAmount, "0.00", false},    {"Subtotal", qoFldTxnClass, "", false},
      {"Subtotal", qoFldTxnTax, "", false},           {"Subtotal", qoFldTxnDescription, "Subtotal", true},
      {"Kit", qoFldTxnAmount, "0.00", false},         {"Kit", qoFldTxnQuantity, "", true},
      {"Kit", qoFldTxnCost, "", false},               {"Kit", qoFldTxnMarkup, "0.00%", false},
      {"Handling", qoFldTxnQuantity, "", false},      {"Handling", qoFldTxnCost, "10.00%", true},
      {"Ten Off", qoFldTxnCost, "10.00%", true},      {"Ten Off", qoFldTxnTax, "Tax", true},
      {"Deposit", qoFldTxnTax, "", false},            {"State Tax", qoFldTxnTax, "", false},
      {"Consulting", qoFldTxnCustomer, "", false},    {"Consulting", qoFldTxnMarkup, "0.00", false},
      {"Consulting", static_cast<qoEnumFldTxn>(11), "", false},
  };
  InSession([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.item) + " field " + std::to_string(c.field));
      OwnedLines owned(qoObjectTypeInvoice);
      Ref<txnItemLine> line = owned.lines.Add({.Item = c.item});
      EXPECT_EQ(line->FieldDisplayString(c.field), c.shown);
      EXPECT_EQ(line->FieldCanBeUpdated(c.field), c.updatable);
    }
    OwnedLines owned(qoObjectTypeInvoice);
    // The first member line of a Kit group, taken from the group's own lines.
    Ref<txnItemLine> member = owned.lines.Add({.Item = "Kit"})->GroupLines()->Item(1);
    EXPECT_FALSE(member->FieldCanBeUpdated(qoFldTxnItem));
    EXPECT_FALSE(member->FieldCanBeUpdated(qoFldTxnClass));
    EXPECT_FALSE(member->FieldCanBeUpdated(qoFldTxnCost)) << "a member line refuses a cost of its own";
    EXPECT_TRUE(member->FieldCanBeUpdated(qoFldTxnTax));
    // Once the lines are marked clean, the first line refuses a description.
    RecordTestAccess::SetStates(owned.lines, qoObjectStateClean);
    EXPECT_FALSE(owned.lines.Item(1)->FieldCanBeUpdated(qoFldTxnDescription));
  });
}

}  // namespace
}  // namespace brindlet
