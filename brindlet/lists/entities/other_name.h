#pragma once
// OtherName: one record of the other-name list (neither customer, vendor nor employee);
// flat, with one address, and every field may be changed on a record the package holds.

#include <string>

#include "brindlet/engine/field_enum.h"
#include "brindlet/lists/entities/party_record.h"
#include "brindlet/lists/entities/other_name_fields.def"

namespace brindlet {

class Address;

inline constexpr const char* kOtherNameClsid = "{79164B98-F614-4F6A-A40F-11FE252454CB}";
inline constexpr const char* kOtherNameIid = "{DF6FE767-FF70-4B5A-8B8F-91040D49BD19}";

class OtherName : public CompanyPartyRecord<OtherName> {
 public:
  // The other name's own fields, after the common ones (other_name_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_OTHER_NAME_FIELDS, kCommonFieldCount) };

  OtherName();
  static const RecordKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  Ref<brindlet::Address> Address() const { return AddressField(kAddress); }

};

}  // namespace brindlet
