#pragma once
// The way to an address's reading, writing, state and lock from outside the records' field
// stores and the company that hold addresses: the tests stand an address where a holder would.
// The header is not installed, so a caller of the library cannot unlock a clean address or fill
// one past its state rules.

#include <cstdint>

#include "brindlet/core/address.h"
#include "brindlet/core/enums.h"

namespace brindlet::detail {

struct AddressAccess {
  static void SetObjectStateInternal(Address& a, qoEnumObjectState state) { a.SetObjectStateInternal(state); }
  static void IsModifiable(Address& a, bool value) { a.IsModifiable(value); }
  static int32_t FromDom(Address& a, const XmlNode& obj) { return a.FromDom(obj); }
  static int32_t XMLInsert(const Address& a, XMLBLDR& bldr) { return a.XMLInsert(bldr); }
  static int32_t XMLModify(const Address& a, XMLBLDR& bldr) { return a.XMLModify(bldr); }
};

}  // namespace brindlet::detail
