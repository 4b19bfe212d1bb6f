#pragma once
// qcListObjectRef: a field of a record that names another list record (a customer's
// terms, a job's parent, an item line's item). It holds the other record's identifier,
// full name and list kind, reads and writes itself as a ...Ref element, and finds the
// record it names among the loaded members of the company's list of that kind, or else
// by one query of the package.

#include <string>
#include <string_view>

#include "brindlet/core/enums.h"
#include "brindlet/core/session_mark.h"
#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/automation/ref.h"
#include "brindlet/platform/automation/variant.h"
#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {

class qcListObject;
class XMLBLDR;

inline constexpr const char* kQcListObjectRefClsid = "{3C09D136-F15C-4163-BA2E-6F1BB7D25F0F}";
inline constexpr const char* kQcListObjectRefIid = "{36D233BA-1652-4415-A0FE-33A5FD88E60D}";

class qcListObjectRef : public AutomationObject {
 public:
  qcListObjectRef() = default;
  explicit qcListObjectRef(qoEnumListType list) : list_(list) {}
  // A reference held for a record of `session`.
  qcListObjectRef(qoEnumListType list, const SessionMark& session) : list_(list), session_(session) {}
  const ClassInfo& GetClassInfo() const override;
  static const ClassInfo& TypeInfo();

  const std::string& ListID() const { return listID_; }
  qoEnumListType List() const { return list_; }
  const std::string& FullName() const { return fullName_; }
  // The record named, or null. Null without any lookup for an empty FullName. A record
  // found is kept for later reads until ListID or FullName is set; a failed lookup is
  // not kept, so the next read tries again. Needs the thread's company object; a reference of
  // a session a later connect replaced looks nothing up (kErrSessionReplaced).
  Ref<qcListObject> Object();
  // An object is held by reference, any other value copied.
  const Variant& UserData() const { return userData_; }
  void UserData(Variant value) { userData_ = std::move(value); }

  // --- Internal to the library -----------------------------------------------------
  // True when neither an identifier nor a full name is held.
  bool IsEmpty() const { return listID_.empty() && fullName_.empty(); }
  // The ListID and FullName setters drop the record found before; the others do not.
  void SetListIDInternal(std::string listID);
  void SetFullNameInternal(std::string fullName);
  void SetListInternal(qoEnumListType list) { list_ = list; }
  void SetIsParentRefInternal(bool isParentRef) { isParentRef_ = isParentRef; }
  bool IsParentRef() const { return isParentRef_; }
  // The session of the record holding the reference: lookups are made for that session only.
  const SessionMark& Session() const { return session_; }
  // Takes ListID and FullName from the children of a ...Ref element; other children are
  // skipped. Keeps the record found before.
  void FromDom(const XmlNode& node);
  // What FromDom takes from an element, for holders that keep the texts until the
  // reference object is needed: the last ListID and FullName children, when there are any.
  struct ElementTexts {
    bool hasListID = false, hasFullName = false;
    std::string_view listID, fullName;
    std::string listIDScratch, fullNameScratch;
  };
  // Reads by the parser's node; a handle on the tree is made only for a reference written in
  // another form than the package's.
  static void ReadElementTexts(XmlNodeHandle element, const XmlTree& tree, ElementTexts& out);
  // The reference's own writer: the identifier when it has one, else the full name, in
  // the element Tag; with an empty Tag, in its ElementName (a parent reference first takes
  // its identifier from the record it names). Writes nothing for an empty reference.
  void XMLInsert(XMLBLDR& builder, const std::string& Tag);
  // The element a reference is written in when its writer is given no tag: "ParentRef" for a
  // parent reference, else the list key + "Ref".
  std::string ElementName() const;

 private:
  std::string listID_;
  qoEnumListType list_ = static_cast<qoEnumListType>(0);
  std::string fullName_;
  Variant userData_;
  bool isParentRef_ = false;
  SessionMark session_ = SessionMark::Current();
  // Not owned: records refer to one another both ways (a job's parent and the parent's
  // children), so a strong hold would keep released records alive in a cycle. The
  // record's collection owns it; once it is gone the next read looks it up again.
  WeakRef<qcListObject> cached_;
};

}  // namespace brindlet
