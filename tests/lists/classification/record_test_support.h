#pragma once
// Helpers of the classification record tests: a record element from its text, the body a
// record writes into a fresh builder, and the error a call raises.

#include <cstdio>
#include <functional>
#include <string>

#include "brindlet/core/qc_error.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/list_record.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/xml/xml_document.h"
#include "tests/support/raised_error.h"

namespace brindlet::testing {

// The root element of the text, which must parse.
inline XmlNode Element(const std::string& text) {
  auto doc = std::make_shared<XmlDocument>();
  if (!doc->LoadXml(text)) throw std::runtime_error("fixture does not parse: " + text);
  return doc->DocumentElement();
}

enum class Body { Add, Modify, Image };

// What the record writes for that body, as one text.
inline std::string Written(FieldRecord& r, Body body) {
  XMLBLDR b;
  switch (body) {
    case Body::Add: r.XMLInsert(b); break;
    case Body::Modify: r.XMLModify(b); break;
    case Body::Image: r.XMLQueryRs(b); break;
  }
  b.JoinText();
  return b.GetXML();
}

// "number|field|description" of each entry of an error list, the number in hex, joined by ";";
// an entry with a key (a collection's about one of its members) ends "|key".
inline std::string Entries(const qcErrors& errors) {
  std::string out;
  for (int32_t i = 1; i <= errors.Count(); ++i) {
    Ref<qcError> e = errors.Item(Variant(i));
    char number[16];
    std::snprintf(number, sizeof number, "%08X", static_cast<uint32_t>(e->Number()));
    if (!out.empty()) out += ";";
    out += std::string(number) + "|" + e->Field() + "|" + e->Description();
    if (!e->Key().empty()) out += "|" + e->Key();
  }
  return out;
}

}  // namespace brindlet::testing
