#pragma once
// The range-for walk of a collection with 1-based positions: each step gives what the
// collection's Item gives for the next position, so a typed collection yields typed members
// (`for (const Ref<Customer>& c : *customers)`) and the walk reads the collection as it is.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>

#include "brindlet/platform/automation/variant.h"

namespace brindlet {

template <class Collection>
class PositionIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = decltype(std::declval<const Collection&>().Item(std::declval<const Variant&>()));
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = value_type;

  PositionIterator() = default;
  PositionIterator(const Collection* collection, int32_t position) : collection_(collection), position_(position) {}
  value_type operator*() const { return collection_->Item(Variant(position_)); }
  PositionIterator& operator++() {
    ++position_;
    return *this;
  }
  PositionIterator operator++(int) { return PositionIterator(collection_, position_++); }
  bool operator==(const PositionIterator& o) const { return position_ == o.position_; }
  bool operator!=(const PositionIterator& o) const { return position_ != o.position_; }

 private:
  const Collection* collection_ = nullptr;
  int32_t position_ = 1;
};

}  // namespace brindlet

// Declares begin() and end() over positions 1..Count() in a collection class with Item and Count.
#define BRINDLET_POSITION_RANGE                                                                              \
  auto begin() const { return ::brindlet::PositionIterator<std::remove_cvref_t<decltype(*this)>>(this, 1); } \
  auto end() const {                                                                                         \
    return ::brindlet::PositionIterator<std::remove_cvref_t<decltype(*this)>>(this, Count() + 1);           \
  }
