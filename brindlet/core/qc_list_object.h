#pragma once
// qcListObject: what every list record offers the library's generic code. List
// references, the company's list registry and the collections handle any list record
// through it; the record engine and the few hand-written kinds implement it.

#include <cstdint>
#include <string>
#include <string_view>

#include "brindlet/core/enums.h"
#include "brindlet/core/collection_member.h"
#include "brindlet/core/qc_base.h"
#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/automation/ref.h"

namespace brindlet {

class qcErrors;
class qcListObjectRefs;
namespace detail {
struct ListAccess;
}

inline constexpr const char* kQcListObjectClsid = "{49927C2F-6E28-4E53-A49B-DAE84527746E}";
inline constexpr const char* kQcListObjectIid = "{EBCF7C9D-6429-4BB5-9E9D-6C9308754780}";

class qcListObject : public CollectionMember {
 public:
  // The record kind (as qcBase::ObjectType).
  qoEnumListObjectType ObjectType() const override = 0;
  // The package's identifier; empty for a record not yet added to the package.
  virtual std::string ListID() const = 0;
  // The record's own name: the last part of its full name.
  virtual std::string Name() const = 0;
  // The key a collection holds the record under; every list record answers its FullName.
  std::string CollectionKey() const override = 0;
  Ref<qcErrors> Errors() const override = 0;
  // True for a kind whose records can stand below one another.
  virtual bool SupportsChildren() const = 0;
  // The full name of the record one level up; empty at the top and for flat kinds.
  virtual std::string Parent() const = 0;
  // References to the records one level below; null for flat kinds.
  virtual Ref<qcListObjectRefs> Children() const = 0;
  // "Parent:Name" below another record, the name alone otherwise.
  virtual std::string FullName() const = 0;
  // Depth below the top level, 0 at the top.
  virtual int16_t Sublevel() const = 0;
  qoEnumObjectState ObjectState() const override = 0;
  // Fills the record from its <KRet> element and leaves it Clean; returns 0.
  int32_t FromDom(const XmlNode& obj) override = 0;
  // Checks the fields, filling Errors; true when no rule failed.
  bool Validate() override = 0;
  // The add body, modify body and record image (as qcBase).
  int32_t XMLInsert(XMLBLDR& cXMLBldr) override = 0;
  int32_t XMLModify(XMLBLDR& cXMLBldr) override = 0;
  int32_t XMLQueryRs(XMLBLDR& cXMLBldr) override = 0;

  // Implementers publish their own table; this is the interface's.
  const ClassInfo& GetClassInfo() const override;
  static const ClassInfo& TypeInfo();

 protected:
  // Stores the record's own name without any state change (detail::ListAccess).
  virtual void SetNameInternal(std::string name) = 0;
  // Internal: Parent as a view, of the record's own text where it keeps one, else of
  // `scratch`; good until the record or scratch changes. The linking of children reaches it
  // through detail::ListAccess.
  virtual std::string_view ParentView(std::string& scratch) const { return scratch = Parent(); }
  // Internal: FullName as a view, as ParentView is.
  virtual std::string_view FullNameView(std::string& scratch) const { return scratch = FullName(); }

 private:
  friend struct detail::ListAccess;
};

}  // namespace brindlet
