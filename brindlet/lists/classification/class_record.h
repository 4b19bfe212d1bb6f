#pragma once
// The hierarchical classification records: classes, customer types, job types and vendor
// types. The four are one design that differs only in words, codes and whether the
// collection's setters are new-only; ClassFamilyRecord holds that design, `Class` is its
// first member (customer_type.h, job_type.h and vendor_type.h hold the others).
//
// A record may sit below a parent of its own list: its full name, and so its key in its
// collection, is the parent's full name, a colon and its own name.

#include <string>
#include <string_view>

#include "brindlet/core/enums.h"
#include "brindlet/engine/field_enum.h"
#include "brindlet/engine/list_record.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/lists/classification/class_record_fields.def"

namespace brindlet {

// What tells the members of the family apart.
struct ClassFamilyTraits {
  std::string_view word;  // record word, error source, request and element names
  qoEnumListObjectType objectType;
  qoEnumListType listType;  // of the parent reference and the parent check
  bool newOnlySetters;      // the collection's setters refuse a record that is not New
};

// The kind table of a member of the family.
RecordKind MakeClassFamilyKind(const ClassFamilyTraits& traits);

// The members of the family's default interface: the shared order, with UserData right
// after ObjectState (`Class`) or right after Errors (the three types); Name is the
// default member.
ClassInfo MakeClassFamilyInfo(const RecordKind& kind, const char* name, const char* clsid, const char* iid,
                              bool userDataFirst);

class ClassFamilyRecord : public ListRecord {
 public:
  // The family's own fields, after the common ones (class_record_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_CLASS_FAMILY_FIELDS, kCommonFieldCount) };

  ClassFamilyRecord(const RecordKind& kind, bool newOnlySetters);

  // The FullName element as the package last sent it; only the saved image uses it.
  std::string StoredFullName() const { return Text(kStoredFullName); }

 protected:
  // The name stored without the set rule; members whose setters are new-only refuse a record
  // that is not New ("Field cannot be modified").
  void SetNameInternal(std::string name) override;

 private:
  friend struct detail::ListAccess;
  // The setters the collection's Add calls on a record it has just made (through
  // detail::ListAccess), with the name's: new-only as the name's is.
  void SetIsActive(bool active);
  void SetParent(std::string parentFullName);
  void GuardNewOnly(uint16_t field);

  bool newOnlySetters_;
};

class Class : public ClassFamilyRecord {
 public:
  Class();
  static const RecordKind& Kind();
  static const ClassFamilyTraits& Traits();
  const ClassInfo& GetClassInfo() const override;
};

}  // namespace brindlet
