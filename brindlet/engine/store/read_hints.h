#pragma once
// What the record reader learnt from the last record of a kind it read, kept beside the kind's
// description (which stays as built): records of a kind come in one order, so the element that
// followed each element last time nearly always follows it again, and the texts of one record
// take about the room the last one's took. Each thread keeps its own hints, so reading them costs
// no lock; a stale hint only costs a lookup.

#include <cstdint>
#include <vector>

namespace brindlet {

struct RecordKind;

struct ReadHints {
  // Per element (and for the start of a record, first): the last two elements that followed
  // it, the later first.
  std::vector<uint16_t> nextElement;
  uint32_t textRoom = 0;

  // The calling thread's hints for the kind, made on its first use.
  static ReadHints& Of(const RecordKind& kind);
};

}  // namespace brindlet
