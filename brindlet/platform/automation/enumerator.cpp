/*
 * Walks a fixed vector of Variants with a cursor pos_ that Next, Skip and Reset move, and offers
 * the same walk to late-bound callers through a class table built once.
 */
#include "brindlet/platform/automation/enumerator.h"

#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {

std::optional<Variant> Enumerator::Next() {
  if (pos_ >= items_.size()) return std::nullopt;
  return items_[pos_++];
}

bool Enumerator::Skip(size_t n) {
  // pos_ never passes items_.size(), so left cannot wrap: with 3 items at pos 1, Skip(5) finds 2
  // left, moves to the end and returns false, while Skip(2) returns true.
  size_t left = items_.size() - pos_;
  if (n > left) {
    pos_ = items_.size();
    return false;
  }
  pos_ += n;
  return true;
}

Ref<Enumerator> Enumerator::Clone() const {
  // The copy shares no cursor: it starts at pos_ and then moves on its own.
  auto copy = std::make_shared<Enumerator>(items_);
  copy->pos_ = pos_;
  return copy;
}

namespace {

// Late bound, Next(item) fills its by-reference argument and answers whether it fetched one.
const ClassInfo& EnumeratorClassInfo() {
  static const ClassInfo info = Finish(ClassInfo{
      "Enumerator",
      "",
      "",
      "",
      false,
      {
          MethodMember("Next",
                       [](AutomationObject& o, std::vector<Variant>& a) -> Variant {
                         auto next = As<Enumerator>(o).Next();
                         // a[0] is written only when a member is fetched, so at the end the
                         // caller's item keeps its old value.
                         if (!next) return false;
                         a[0] = *next;
                         return true;
                       },
                       {Optional("item")}),
          MethodMember("Skip",
                       [](AutomationObject& o, std::vector<Variant>& a) -> Variant {
                         int32_t n = a[0].ToInt32();
                         // Checked before the cast to size_t, where -1 would become a huge count.
                         if (n < 0) RaiseRuntimeError(rtInvalidCall);
                         return As<Enumerator>(o).Skip(static_cast<size_t>(n));
                       },
                       {ByVal("count")}),
          MethodMember("Reset",
                       [](AutomationObject& o, std::vector<Variant>&) -> Variant {
                         As<Enumerator>(o).Reset();
                         return Variant();
                       }),
          MethodMember("Clone",
                       [](AutomationObject& o, std::vector<Variant>&) -> Variant {
                         return As<Enumerator>(o).Clone();
                       }),
      },
      nullptr});
  return info;
}

}  // namespace

const ClassInfo& Enumerator::GetClassInfo() const { return EnumeratorClassInfo(); }

}  // namespace brindlet
