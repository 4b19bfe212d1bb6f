#pragma once
// The tests' one way to what only the library does to its records, lines and lists: a case
// stores a value past the set rules or puts a state as a collection or a reader would, reads a
// value no member publishes, reads elements into a line list or wires it as its owner would,
// stands an address where its holder would, or makes a collection of its own a master.
// Everything else a case does through the members a caller has (a kind's rule runs by its
// record's Validate). Its part that reaches the field store is defined in a source of its own
// (record_test_access.cpp), so that no case compiles the store's header.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "brindlet/core/detail/address_access.h"
#include "brindlet/core/detail/list_access.h"
#include "brindlet/core/enums.h"
#include "brindlet/platform/automation/ref.h"
#include "brindlet/transactions/lines/detail/line_access.h"

namespace brindlet {

class FieldRecord;
class qcListObjectRef;

struct RecordTestAccess : detail::LineAccess, detail::ListAccess, detail::AddressAccess {
  using detail::AddressAccess::FromDom;
  using detail::AddressAccess::SetObjectStateInternal;
  using detail::AddressAccess::XMLInsert;
  using detail::LineAccess::AddFromDom;
  using detail::LineAccess::SetObjectStateInternal;
  using detail::LineAccess::XMLInsert;

  // Stores past the set rules, as a collection's Add or a reader does: nothing is marked.
  static void StoreText(FieldRecord& record, uint16_t field, std::string_view value);
  static void StoreRefName(FieldRecord& record, uint16_t field, std::string_view fullName);
  // The identifier a reference holds beside its full name, as an answer gives it.
  static void StoreRefID(FieldRecord& record, uint16_t field, std::string_view listID);
  static void StoreInt(FieldRecord& record, uint16_t field, int64_t value);
  static void StoreBool(FieldRecord& record, uint16_t field, bool value);
  // Puts the record's own state, or every one of its addresses' states, as it is kept.
  static void SetState(FieldRecord& record, qoEnumObjectState state);
  static void SetAddressStates(FieldRecord& record, qoEnumObjectState state);
  // Makes the live sub-record of a Block field a new one of that alternative, as a reader does.
  static void SwitchBlock(FieldRecord& record, uint16_t field, size_t alternative);

  // What no member publishes: the state as kept (a record reports Dirty for a dirty address
  // alone), a field's text, a reference's whole (identifier and full name).
  static qoEnumObjectState StoredState(const FieldRecord& record);
  static std::string Text(const FieldRecord& record, uint16_t field);
  static Ref<const qcListObjectRef> RefField(const FieldRecord& record, uint16_t field);
};

}  // namespace brindlet
