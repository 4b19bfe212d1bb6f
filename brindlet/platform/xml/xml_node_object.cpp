/*
 * Builds the late-bound class descriptions for XML nodes, node lists and documents, and converts
 * between node handles and automation values. XmlNodeVariant wraps a handle in an XmlNodeObject,
 * and XmlNodeFromVariant unwraps either that or an XmlDocument. The childNodes member wraps the
 * node's children in an XmlNodeListObject, whose Item goes back through XmlNodeVariant.
 * NodeMembers builds the four node members once for both the node class and the document class,
 * and each class passes its own way of reaching the node. Each description is built on first use
 * into a function-local static and returned by reference.
 */
#include "brindlet/platform/xml/xml_node_object.h"

#include <memory>

#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/platform/xml/xml_document.h"

namespace brindlet {
namespace {

// The DOM's own interface identities.
constexpr const char* kDocumentClsid = "{88D969C0-F192-11D4-A65F-0040963251E5}";
constexpr const char* kDocumentIid = "{2933BF95-7B36-11D2-B20E-00C04F983E60}";
constexpr const char* kNodeIid = "{2933BF80-7B36-11D2-B20E-00C04F983E60}";
constexpr const char* kNodeListIid = "{2933BF82-7B36-11D2-B20E-00C04F983E60}";

// Each call makes a new list object around whatever ChildNodes returns for the node.
Variant ListVariant(const XmlNode& node) { return Ref<AutomationObject>(std::make_shared<XmlNodeListObject>(node.ChildNodes())); }

// The members every node answers, reached through `nodeOf`.
template <class T, class NodeOf>
std::vector<MemberInfo> NodeMembers(NodeOf nodeOf) {
  return {
      GetMember("childNodes", [nodeOf](AutomationObject& o, std::vector<Variant>&) -> Variant {
        return ListVariant(nodeOf(As<T>(o)));
      }),
      GetMember("baseName", [nodeOf](AutomationObject& o, std::vector<Variant>&) -> Variant {
        // The base name is turned into a std::string before it goes into the Variant.
        return std::string(nodeOf(As<T>(o)).BaseName());
      }),
      GetMember("Text", [nodeOf](AutomationObject& o, std::vector<Variant>&) -> Variant {
        return nodeOf(As<T>(o)).Text();
      }),
      GetMember("xml", [nodeOf](AutomationObject& o, std::vector<Variant>&) -> Variant {
        return nodeOf(As<T>(o)).Xml();
      }),
  };
}

}  // namespace

Variant XmlNodeVariant(const XmlNode& node) {
  // A null node gives an empty reference, not an object wrapping the null node, so late-bound
  // callers can test it against Nothing.
  if (node.IsNull()) return Ref<AutomationObject>();
  return Ref<AutomationObject>(std::make_shared<XmlNodeObject>(node));
}

XmlNode XmlNodeFromVariant(const Variant& v) {
  Ref<AutomationObject> o = v.ToObject();
  // The null test comes first, so a null reference raises object not set rather than type
  // mismatch.
  if (!o) RaiseRuntimeError(rtObjectNotSet);
  if (auto n = std::dynamic_pointer_cast<XmlNodeObject>(o)) return n->Node();
  // A document stands for its document node, so document objects can be passed wherever a node is
  // expected.
  if (auto d = std::dynamic_pointer_cast<XmlDocument>(o)) return d->Node();
  RaiseRuntimeError(rtTypeMismatch);
}

const ClassInfo& XmlNodeObject::GetClassInfo() const {
  static const ClassInfo info = Finish(ClassInfo{
      "IXMLDOMNode", "", kNodeIid, "", false,
      NodeMembers<XmlNodeObject>([](const XmlNodeObject& o) -> const XmlNode& { return o.Node(); }), nullptr});
  return info;
}

const ClassInfo& XmlNodeListObject::GetClassInfo() const {
  static const ClassInfo info = Finish(ClassInfo{
      "IXMLDOMNodeList",
      "",
      kNodeListIid,
      "",
      false,
      {
          GetMember("Item",
                    [](AutomationObject& o, std::vector<Variant>& a) -> Variant {
                      // The index is the first argument converted to a 32-bit integer, and Item is
                      // the list's default member; an index that yields the null node comes back
                      // as an empty reference.
                      return XmlNodeVariant(As<XmlNodeListObject>(o).List().Item(a[0].ToInt32()));
                    },
                    {ByVal("index")}, kDispIdValue),
          GetMember("length",
                    [](AutomationObject& o, std::vector<Variant>&) -> Variant {
                      return As<XmlNodeListObject>(o).List().Length();
                    }),
      },
      nullptr});
  return info;
}

const ClassInfo& XmlDocumentClassInfo() {
  // A lambda builds this description because the document's own members have to be appended to the
  // shared node members before Finish seals the table.
  static const ClassInfo info = [] {
    ClassInfo c{"DOMDocument", kDocumentClsid, kDocumentIid, "", false,
                NodeMembers<XmlDocument>([](const XmlDocument& d) { return d.Node(); }), nullptr};
    c.members.push_back(GetMember("documentElement", [](AutomationObject& o, std::vector<Variant>&) -> Variant {
      return XmlNodeVariant(As<XmlDocument>(o).DocumentElement());
    }));
    c.members.push_back(GetMember("async", [](AutomationObject& o, std::vector<Variant>&) -> Variant {
      return As<XmlDocument>(o).Async();
    }));
    // async is registered twice under one name, once as a getter and once as a putter; the putter
    // converts its first argument to a bool.
    c.members.push_back(PutMember("async", [](AutomationObject& o, std::vector<Variant>& a) -> Variant {
      As<XmlDocument>(o).Async(a[0].ToBool());
      return Variant();
    }));
    c.members.push_back(MethodMember(
        "loadXML",
        [](AutomationObject& o, std::vector<Variant>& a) -> Variant {
          // loadXML passes its argument as text and returns whatever LoadXml returns.
          return As<XmlDocument>(o).LoadXml(a[0].ToString());
        },
        {ByVal("bstrXML")}));
    return Finish(std::move(c));
  }();
  return info;
}

}  // namespace brindlet
