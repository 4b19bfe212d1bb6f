/*
 * Tests qcErrors, a list of qcError entries that is read by 1-based position and, for entries that
 * have a key, by a key compared without regard to letter case. Add makes an entry with no key,
 * while AddObject takes an entry built elsewhere and files it under that entry's own key. Lookups
 * that miss raise runtime errors rather than returning null. Removing an entry shifts the
 * positions of the entries after it. Enumeration walks a snapshot of the list. The late-bound
 * table exposes the same members.
 */
#include "brindlet/core/qc_errors.h"

#include <gtest/gtest.h>

#include <functional>

#include "brindlet/core/enums.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/object_error.h"
#include "brindlet/platform/automation/enumerator.h"
#include "tests/support/raised_error.h"

namespace brindlet {
namespace {

using testing::RaisedBy;

// Builds an entry that belongs to no list, through its internal setters, because only AddObject
// tests need a key. Field is left empty.
Ref<qcError> Entry(const std::string& key, int32_t number, const std::string& description) {
  auto e = std::make_shared<qcError>();
  e->KeyInternal(key);
  e->NumberInternal(number);
  e->FieldInternal("");
  e->DescriptionInternal(description);
  return e;
}

TEST(QcErrorsTest, AddAppendsAnEntryWithoutKeyAndReturnsIt) {
  qcErrors errors;
  EXPECT_EQ(errors.Count(), 0);
  Ref<qcError> added = errors.Add(kErrNameNull, "Name", kMsgNameNull);
  ASSERT_EQ(errors.Count(), 1);
  Ref<qcError> first = errors.Item(Variant(int32_t{1}));
  EXPECT_EQ(first, added);
  EXPECT_EQ(first->Key(), "");
  EXPECT_EQ(first->CollectionKey(), "");
  EXPECT_EQ(first->Number(), static_cast<int32_t>(0x800403F4u));
  EXPECT_EQ(first->Field(), "Name");
  EXPECT_EQ(first->Description(), "Name cannot be null");

  // Entries added with Add are found only by position.
  errors.Add(3100, "", "The name is in use");
  // An empty key raises rtInvalidCall rather than matching the keyless entries.
  EXPECT_EQ(RaisedBy([&] { errors.Item(""); }).Number(), rtInvalidCall);
  EXPECT_EQ(errors.Item(Variant(int32_t{2}))->Number(), 3100);
  // With two entries, position 3 is past the end, and positions start at 1.
  EXPECT_EQ(RaisedBy([&] { errors.Item(Variant(int32_t{3})); }).Number(), rtSubscriptOutOfRange);
}

TEST(QcErrorsTest, AddObjectKeysTheEntryAndRefusesATakenKey) {
  qcErrors errors;
  Ref<qcError> zero = Entry("0", kErrCommitFailed, kMsgCommitFailed);
  // AddObject returns the new count: 1 here, and 2 when the same call is made late-bound below.
  EXPECT_EQ(errors.AddObject(zero), 1);
  EXPECT_EQ(errors.Item("0"), zero);
  EXPECT_EQ(errors.Item(Variant(int32_t{1})), zero);
  // A refused duplicate leaves the list as it was, as the count check after it shows.
  EXPECT_EQ(RaisedBy([&] { errors.AddObject(Entry("0", kErrCommitFailed, "again")); }).Number(), rtDuplicateKey);
  EXPECT_EQ(errors.Count(), 1);
  // Keys are compared without regard to letter case.
  errors.AddObject(Entry("Acme", kErrCommitFailed, kMsgCommitFailed));
  EXPECT_EQ(RaisedBy([&] { errors.AddObject(Entry("ACME", 1, "")); }).Number(), rtDuplicateKey);
  EXPECT_EQ(errors.Item("acme")->Key(), "Acme");
}

TEST(QcErrorsTest, RemoveAndClear) {
  qcErrors errors;
  errors.Add(1, "", "one");
  errors.AddObject(Entry("k", 2, "two"));
  errors.Add(3, "", "three");
  // Removing position 1 moves the keyed entry "k" up to position 1.
  errors.Remove(Variant(int32_t{1}));
  EXPECT_EQ(errors.Item(Variant(int32_t{1}))->Number(), 2);
  // "K" finds "k" because key matching ignores case, so only "three" remains.
  errors.Remove("K");
  ASSERT_EQ(errors.Count(), 1);
  EXPECT_EQ(errors.Item(Variant(int32_t{1}))->Number(), 3);
  // Removing a key that is no longer present raises the same error as an empty key.
  EXPECT_EQ(RaisedBy([&] { errors.Remove("k"); }).Number(), rtInvalidCall);

  // A held reference keeps its entry alive and unchanged after Clear empties the list.
  Ref<qcError> held = errors.Item(Variant(int32_t{1}));
  errors.Clear();
  EXPECT_EQ(errors.Count(), 0);
  EXPECT_EQ(held->Number(), 3);
  EXPECT_EQ(held->Description(), "three");
}

TEST(QcErrorsTest, NumbersComeBackExactly) {
  qcErrors errors;
  // Zero, negatives and both ends of int32_t are stored without any change.
  for (int32_t n : {kErrObject, kErrNotConnected, kErrSSNTooLong, 0, 1, 3100, -1, INT32_MIN, INT32_MAX})
    EXPECT_EQ(errors.Add(n, "", "")->Number(), n);
  // Fixes the constant's value, so a change to it fails here.
  EXPECT_EQ(kErrObject, -2147220501);
  EXPECT_EQ(static_cast<int32_t>(qErrorValidateFailed), kErrValidateFailed);
}

TEST(QcErrorsTest, WalksInListOrder) {
  qcErrors errors;
  errors.Add(1, "A", "");
  errors.AddObject(Entry("b", 2, ""));
  std::vector<int32_t> seen;
  for (const Ref<qcError>& e : errors) seen.push_back(e->Number());
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 2}));

  // The enumerator is taken before Clear to show that it keeps its own copy of the entries.
  auto walker = std::dynamic_pointer_cast<Enumerator>(errors.NewEnum());
  ASSERT_NE(walker, nullptr);
  errors.Clear();  // the walk works on what the list held when it began
  EXPECT_EQ(walker->Next()->ToObjectAs<qcError>()->Number(), 1);
  EXPECT_EQ(walker->Next()->ToObjectAs<qcError>()->Number(), 2);
  // An empty optional marks the end of the walk.
  EXPECT_FALSE(walker->Next().has_value());
}

TEST(QcErrorsTest, LateBoundMembers) {
  auto errors = std::make_shared<qcErrors>();
  Variant added = Invoke(*errors, "Add", InvokeKind::Method, {Variant(kErrNameNull), "Name", kMsgNameNull});
  EXPECT_EQ(Invoke(*errors, "Count", InvokeKind::Get).ToInt32(), 1);
  // The default member, called with an index, acts as Item.
  Variant first = Invoke(*errors, kDispIdValue, InvokeKind::Method, {Variant(int32_t{1})});
  EXPECT_EQ(first.ToObject(), added.ToObject());
  EXPECT_EQ(Invoke(*first.ToObject(), "Number", InvokeKind::Get).ToInt32(), kErrNameNull);
  EXPECT_EQ(Invoke(*first.ToObject(), "Field", InvokeKind::Get).ToString(), "Name");
  EXPECT_EQ(Invoke(*errors, "AddObject", InvokeKind::Method, {Variant(Entry("x", 5, ""))}).ToInt32(), 2);
  // Any object that is not a qcError, here another list, is refused with rtTypeMismatch.
  EXPECT_EQ(RaisedBy([&] { Invoke(*errors, "AddObject", InvokeKind::Method, {Variant(std::make_shared<qcErrors>())}); })
                .Number(),
            rtTypeMismatch);
  Invoke(*errors, "Remove", InvokeKind::Method, {"X"});
  Invoke(*errors, "Clear", InvokeKind::Method);
  EXPECT_EQ(errors->Count(), 0);
  EXPECT_EQ(errors->GetClassInfo().GetIDOfName("NewEnum"), kDispIdNewEnum);
}

TEST(RaiseObjectErrorTest, RaisesTheObjectErrorWithTheObjectWordAsSource) {
  // The source is "Brindlet: " followed by the object word, and the description is the caller's
  // message unchanged.
  AutomationError e = RaisedBy([] { RaiseObjectError("Customer", std::string(kMsgUnknownField) + "Nickname"); });
  EXPECT_EQ(e.Number(), static_cast<int32_t>(0x800403EBu));
  EXPECT_EQ(e.Source(), "Brindlet: Customer");
  EXPECT_EQ(e.Description(), "Unknown Field: Nickname");
}

}  // namespace
}  // namespace brindlet
