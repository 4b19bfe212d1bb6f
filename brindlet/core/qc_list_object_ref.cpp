/*
 * Resolves, reads and writes a reference from one list record to another. Object() finds the named
 * record by full name through FindListObject and keeps only a weak hold on it, which the two
 * internal setters drop. ReadElementTexts takes the ListID and FullName texts of a ...Ref element,
 * first by a quick walk over plain children and otherwise through XmlNode handles, and FromDom
 * copies them in. XMLInsert writes one child back, preferring ListID. The class table exposes
 * ListID, List, FullName, Object and UserData to automation callers, and a namespace-scope
 * LibraryClassRegistrar is built with it at static initialization.
 */
#include "brindlet/core/qc_list_object_ref.h"

#include "brindlet/core/list_ref_routines.h"
#include "brindlet/core/qc_list_object.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/platform/xml/detail/xml_walk.h"
#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {

// The lookup goes by full name, list kind and session; the identifier plays no part in finding the
// record.
Ref<qcListObject> qcListObjectRef::Object() {
  if (fullName_.empty()) return nullptr;
  // A record still alive since the last lookup is returned without asking again; the hold lapses
  // once the owning collection lets the record go.
  if (auto cached = cached_.lock()) return cached;
  auto record = FindListObject(fullName_, list_, session_);
  // Only a found record is kept, so a null result leaves cached_ empty and the next call searches
  // again.
  if (record) cached_ = record;
  return record;
}

void qcListObjectRef::SetListIDInternal(std::string listID) {
  listID_ = std::move(listID);
  // The record found before may not carry the new identifier, so it is forgotten.
  cached_.reset();
}

void qcListObjectRef::SetFullNameInternal(std::string fullName) {
  fullName_ = std::move(fullName);
  cached_.reset();
}

void qcListObjectRef::ReadElementTexts(XmlNodeHandle element, const XmlTree& tree, ElementTexts& out) {
  // A reference as the package writes it, read by the parser's nodes.
  const bool plain = ForEachPlainChild(element, [&](const char* name, std::string_view text) {
    // A child named anything other than exactly ListID or FullName makes the callback return
    // false.
    if (XmlNode::SameName(name, "ListID")) {
      out.listID = text;
      out.hasListID = true;
    } else if (XmlNode::SameName(name, "FullName")) {
      out.fullName = text;
      out.hasFullName = true;
    } else {
      return false;
    }
    return true;
  });
  // The quick walk succeeded, so the texts it set are final.
  if (plain) return;
  // The quick walk may have set some texts before it gave up; they are cleared so the full pass
  // below starts from nothing.
  out = ElementTexts{};
  for (const XmlNode& child : XmlNode(element, tree).ChildNodes()) {
    std::string_view name = child.NodeName();  // as written; without a prefix only when it is neither
    // For example, a child written as "ns:FullName" fails the first comparison and is then matched
    // by its base name.
    if (name != "ListID" && name != "FullName") name = child.BaseName();
    if (name == "ListID") {
      out.listID = child.TextView(out.listIDScratch);
      out.hasListID = true;
    } else if (name == "FullName") {
      out.fullName = child.TextView(out.fullNameScratch);
      out.hasFullName = true;
    }
  }
}

// Children that are absent leave the current values as they are. The views may point into the tree
// or into the local scratch strings, so assign copies them before texts goes out of scope.
void qcListObjectRef::FromDom(const XmlNode& node) {
  ElementTexts texts;
  ReadElementTexts(node.Raw(), node.Tree(), texts);
  if (texts.hasListID) listID_.assign(texts.listID);
  if (texts.hasFullName) fullName_.assign(texts.fullName);
}

std::string qcListObjectRef::ElementName() const { return isParentRef_ ? "ParentRef" : ListKeyOf(list_) + "Ref"; }

// Only the default-tag path refreshes a parent's identifier; a caller that passes Tag gets the
// held values as they stand.
void qcListObjectRef::XMLInsert(XMLBLDR& builder, const std::string& Tag) {
  std::string tag = Tag;
  if (tag.empty()) {
    tag = ElementName();
    // The parent may have been added to the package since this reference was read;
    // its identifier is the one the package checks.
    if (isParentRef_)
      if (auto parent = Object()) listID_ = parent->ListID();
  }
  const char* element;
  const std::string* value;
  // When both are held, only ListID is written.
  if (!listID_.empty()) {
    element = "ListID";
    value = &listID_;
  } else if (!fullName_.empty()) {
    element = "FullName";
    value = &fullName_;
  } else {
    // An empty reference writes no aggregate at all, not even an empty element.
    return;
  }
  builder.OpenAggregateOnly(tag);
  builder.CreateElement(element, *value);
  builder.EndAggregate(tag);
}

namespace {

using Args = std::vector<Variant>;
qcListObjectRef& Self(AutomationObject& o) { return As<qcListObjectRef>(o); }

const ClassInfo& QcListObjectRefClassInfo() {
  static const ClassInfo info = Finish(ClassInfo{
      "qcListObjectRef",
      kQcListObjectRefClsid,
      kQcListObjectRefIid,
      "",
      false,
      {
          GetMember("ListID", [](AutomationObject& o, Args&) -> Variant { return Self(o).ListID(); }),
          GetMember("List", [](AutomationObject& o, Args&) -> Variant { return static_cast<int32_t>(Self(o).List()); }),
          GetMember(
              "FullName", [](AutomationObject& o, Args&) -> Variant { return Self(o).FullName(); }, {}, kDispIdValue),
          GetMember("Object", [](AutomationObject& o, Args&) -> Variant { return Self(o).Object(); }),
          MemberInfo{"UserData", InvokeKind::Put, {ByVal("value")},
                     [](AutomationObject& o, Args& a) -> Variant {
                       // a[0] is the assigned value; the put returns an empty Variant.
                       Self(o).UserData(a[0]);
                       return {};
                     }},
          GetMember("UserData", [](AutomationObject& o, Args&) -> Variant { return Self(o).UserData(); }),
      },
      nullptr});
  return info;
}

const LibraryClassRegistrar registrar(&QcListObjectRefClassInfo());

}  // namespace

const ClassInfo& qcListObjectRef::TypeInfo() { return QcListObjectRefClassInfo(); }
const ClassInfo& qcListObjectRef::GetClassInfo() const { return QcListObjectRefClassInfo(); }

}  // namespace brindlet
