#pragma once
// simulator/older_forms.txt, the stand-in's allow-list: the request forms the package took at
// qbXML 1.0 and 1.1 that the published schema no longer holds. The stand-in's order tables
// (tools/write_schema_order.cpp) place each right after the element it followed at 1.x; the
// tests' wire check takes each out of its request before the rest is validated. And the
// elements the published schema requires that the package did without at 1.x, which both take
// as optional. One list serves both, so that neither knows a form the other does not.

#include <string>
#include <vector>

namespace brindlet::tools {

struct AllowedForm {
  std::string request;  // request element, e.g. "OtherNameAddRq"
  std::string path;     // the form by its path below the request, e.g. "OtherNameAdd/Suffix"
  // The element it stands right after at 1.x, beside it, e.g. "LastName"; or "optional" for an
  // element the schema holds in its place and requires, which the package did without at 1.x.
  std::string after;
  std::string reason;

  bool Optional() const { return after == "optional"; }
};

struct AllowedForms {
  std::vector<AllowedForm> forms;
  std::vector<std::string> problems;  // a missing file, or each line without its four fields
};

// Entries are "request | path | after | reason" or "request | path | optional | reason"; blank
// lines and lines starting with # are notes.
AllowedForms ReadAllowList(const std::string& file);

}  // namespace brindlet::tools
