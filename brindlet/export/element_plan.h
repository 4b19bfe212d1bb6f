#pragma once
// What the export decides about an element name once, for the rest of an export: the rows of a
// table repeat the same elements in nearly the same order, so each name's rule, its column and
// anything else its writer works out are kept in a step of the plan of that table, and the
// next element is mostly found by comparing its name with the one that followed the previous
// element in the row before.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace brindlet {

class ElementPlan;
struct DetailRows;

struct ElementStep {
  ElementStep() = default;
  ~ElementStep();
  ElementStep(const ElementStep&) = delete;
  ElementStep& operator=(const ElementStep&) = delete;

  static constexpr size_t kNoColumn = SIZE_MAX;

  std::string rawName;  // as written, prefix included: what the plan compares a node's name with
  std::string name;     // without its prefix: the name every rule reads
  // Set by the writer of the plan's rows the first time it meets the name; until then the
  // fields below are unset.
  bool ready = false;
  uint8_t role = 0;   // what the writer does with the element, in the writer's own terms
  uint8_t marks = 0;  // anything else the writer notes about the name
  size_t column = kNoColumn;  // the column the element fills, once found
  std::string detailBase;     // the detail table the element is a row of, without "Detail"
  std::string detailTable;    // the same with "Detail", or empty when no such table is known
  DetailRows* detail = nullptr;  // that table, once opened

  // The plan of the element's own children (the lines of an address, the parts of a reference).
  ElementPlan& Children();

 private:
  friend class ElementPlan;
  std::unique_ptr<ElementPlan> children_;
  ElementStep* next_ = nullptr;  // the step after this one in the row before
};

class ElementPlan {
 public:
  // The step of the element named `rawName` (terminated) that follows `previous` (nullptr for a
  // row's first element), made the first time the name is met here.
  ElementStep& Find(const char* rawName, ElementStep* previous);

 private:
  std::map<std::string, ElementStep, std::less<>> steps_;  // node-based: steps stay in place
  ElementStep* first_ = nullptr;
};

}  // namespace brindlet
