// Record blocks (add, modify, record image) and saved collection files of the request builder.

#include <filesystem>
#include <string>

#include "brindlet/core/debug_log.h"
#include "brindlet/core/enum_lookup.h"
#include "brindlet/core/enums.h"
#include "brindlet/core/qc_base.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/platform/xml/xml_document.h"

namespace brindlet {

// The record word (Customer, StandardTerms, ...) is looked up before anything is appended,
// so a kind the ObjectType table lacks leaves the builder as it was.
std::string XMLBLDR::BlockWord(const qcBase& o) { return StripBlanks(EnumDescription(o.ObjectType(), qoeObjectType)); }

void XMLBLDR::InsertBlock(qcBase& o, int32_t iRequestId, std::string_view rq, std::string_view inner,
                          int32_t (qcBase::*body)(XMLBLDR&)) {
  const std::string word = BlockWord(o);
  const std::string request = word + std::string(rq);
  const std::string element = word + std::string(inner);
  OpenAggregate(request, "requestID", std::to_string(iRequestId));
  AppendOpen(element);
  (o.*body)(*this);
  AppendClose(element);
  AppendClose(request);
}

void XMLBLDR::InsertQueryRs(qcBase& o, int32_t iRequestId) {
  InsertBlock(o, iRequestId, "QueryRs", "Ret", &qcBase::XMLQueryRs);
}

void XMLBLDR::InsertAddRq(qcBase& o, int32_t iRequestId) {
  InsertBlock(o, iRequestId, "AddRq", "Add", &qcBase::XMLInsert);
}

void XMLBLDR::InsertModRq(qcBase& o, int32_t iRequestId) {
  InsertBlock(o, iRequestId, "ModRq", "Mod", &qcBase::XMLModify);
}

void XMLBLDR::IOClear() {
  Clear();
  AppendText("<Brindlet>");
  AppendText("<QBXMLMsgsRq onError = \"continueOnError\">");
}

int32_t XMLBLDR::SaveToFile(const std::string& Path) {
  AppendText("</QBXMLMsgsRq>");
  AppendText("</Brindlet>");
  JoinText();
  ReplaceFileWithLine(Path, requestText_);
  return 0;
}

Ref<XmlDocument> XMLBLDR::ReadXml(const std::string& sFile) {
  auto doc = std::make_shared<XmlDocument>();
  std::error_code ec;
  if (sFile.empty() || !std::filesystem::exists(sFile, ec) || std::filesystem::is_directory(sFile, ec))
    return doc;
  doc->LoadXml(ReadTextFile(sFile));
  doc->Async(false);
  return doc;
}

}  // namespace brindlet
