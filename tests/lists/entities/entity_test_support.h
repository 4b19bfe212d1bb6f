#pragma once
// Helpers of the entity record tests: a record's three bodies as the text a send would
// join, a record read from a response element, and its errors as (number, field) pairs.

#include <string>
#include <utility>
#include <vector>

#include "brindlet/core/qc_error.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/list_record.h"
#include "brindlet/platform/xml/xml_document.h"
#include "brindlet/platform/xml/xml_node.h"

namespace brindlet::testing {

enum class Body { Add, Modify, Image };

// The text the record writes for that body, alone in a fresh builder.
inline std::string BodyText(ListRecord& record, Body body) {
  XMLBLDR b;
  b.Clear();
  switch (body) {
    case Body::Add: record.XMLInsert(b); break;
    case Body::Modify: record.XMLModify(b); break;
    case Body::Image: record.XMLQueryRs(b); break;
  }
  b.JoinText();
  return b.GetXML();
}

// Reads `element` (one …Ret element) into the record: the record becomes Clean.
inline void Read(ListRecord& record, const std::string& element) {
  XmlDocument doc;
  doc.LoadXml(element);
  record.FromDom(doc.DocumentElement());
}

// The entries of an error list as (number, field) pairs, in order.
inline std::vector<std::pair<int32_t, std::string>> Entries(qcErrors& errors) {
  std::vector<std::pair<int32_t, std::string>> out;
  for (int32_t i = 1; i <= errors.Count(); ++i) {
    Ref<qcError> e = errors.Item(Variant(i));
    out.emplace_back(e->Number(), e->Field());
  }
  return out;
}

}  // namespace brindlet::testing
