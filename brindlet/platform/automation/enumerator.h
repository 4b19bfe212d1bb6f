#pragma once
// The enumerator a collection's NewEnum hands to late-bound callers: a snapshot of the
// members taken when it was made, walked with Next. Changes to the collection afterwards
// do not disturb a walk in progress.

#include <cstddef>
#include <optional>
#include <vector>

#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/automation/variant.h"

namespace brindlet {

class Enumerator : public AutomationObject {
 public:
  explicit Enumerator(std::vector<Variant> items) : items_(std::move(items)) {}

  // A snapshot of any range of members that convert to Variant (e.g. Ref<T>).
  template <class Range>
  static Ref<Enumerator> Of(const Range& range) {
    std::vector<Variant> items;
    for (const auto& member : range) items.emplace_back(member);
    return std::make_shared<Enumerator>(std::move(items));
  }

  // The next member, or nothing once the walk is past the last one.
  std::optional<Variant> Next();
  // Skips up to n members; false when fewer than n were left.
  bool Skip(size_t n);
  void Reset() { pos_ = 0; }
  // A second enumerator over the same snapshot, at the same place.
  Ref<Enumerator> Clone() const;

  const ClassInfo& GetClassInfo() const override;

 private:
  std::vector<Variant> items_;
  size_t pos_ = 0;
};

}  // namespace brindlet
