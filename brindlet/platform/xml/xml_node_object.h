#pragma once
// Late-bound faces of the XML handles. A record's FromDom can be called through Invoke with a node
// as a generic automation object; these objects carry such a node (or a node list) and answer the
// members a DOM caller reads it by: "childNodes", "Item", "length", "baseName", "Text" and "xml".
// Early-bound code never needs them: it passes XmlNode handles.

#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/automation/variant.h"
#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {

class XmlNodeObject : public AutomationObject {
 public:
  explicit XmlNodeObject(XmlNode node) : node_(std::move(node)) {}
  const ClassInfo& GetClassInfo() const override;
  const XmlNode& Node() const { return node_; }

 private:
  XmlNode node_;
};

class XmlNodeListObject : public AutomationObject {
 public:
  explicit XmlNodeListObject(XmlNodeList list) : list_(std::move(list)) {}
  const ClassInfo& GetClassInfo() const override;
  const XmlNodeList& List() const { return list_; }

 private:
  XmlNodeList list_;
};

// A node as an automation value: a node object, or a null reference for the null node.
Variant XmlNodeVariant(const XmlNode& node);

// The node a late-bound argument carries: a node object or a document (its document node).
// Raises type mismatch (13) for anything else and object not set (91) for a null reference.
XmlNode XmlNodeFromVariant(const Variant& v);

const ClassInfo& XmlDocumentClassInfo();

}  // namespace brindlet
