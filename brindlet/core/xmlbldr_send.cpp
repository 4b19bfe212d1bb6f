// The request builder's send: every message of the library leaves through SendToQB.

#include <exception>
#include <string>
#include <utility>

#include "brindlet/core/debug_log.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/core/ticket_refusal.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/processor/request_processor.h"
#include "brindlet/platform/xml/xml_document.h"

namespace brindlet {
namespace {

// Number reported for a failure that did not come as an automation error ("Unspecified error").
constexpr int32_t kErrUnspecified = static_cast<int32_t>(0x80004005u);

}  // namespace

Ref<XmlDocument> XMLBLDR::SendToQB() {
  auto doc = std::make_shared<XmlDocument>();
  JoinText();
  WriteDebugLogEntry("OUTGOING", requestText_);

  // A status left from an earlier message must never stand for this one.
  statusCode_.clear();
  statusMessage_.clear();
  ThreadState& ts = TS();
  if (!ts.gRequestProcessor) ts.gRequestProcessor = CreateRequestProcessor();
  std::string response =
      TellingTicketRefusal(ts, [&] { return ts.gRequestProcessor->ProcessRequest(ts.gTicket, requestText_); });

  Clear();
  WriteDebugLogEntry("RETURNS", response, requestText_);
  doc->LoadXml(std::move(response));
  doc->Async(false);
  ReadFirstStatus(*doc);
  return doc;
}

// The status of a message is that of its first response: the document's second child is
// QBXML (the first is the declaration), its first child QBXMLMsgsRs, whose children are
// the responses. Status 1 (nothing matched) counts as success.
void XMLBLDR::ReadFirstStatus(const XmlDocument& doc) {
  XmlNode first;
  if (XmlNode qbxml = doc.ChildNodes().Item(1))
    if (XmlNode msgs = qbxml.ChildNodes().Item(0)) first = msgs.ChildNodes().Item(0);
  if (!first || first.NodeType() != XmlNodeType::Element) {
    statusCode_ = std::to_string(kErrUnreadableResponse);
    statusMessage_ = kMsgUnreadableResponse;
    return;
  }
  XmlAttributeList attributes = first.Attributes();
  for (int32_t i = 0, n = attributes.Length(); i < n; ++i) {
    XmlAttribute attribute = attributes.Item(i);
    std::string_view name = attribute.BaseName();
    if (name == "statusCode") {
      statusCode_ = attribute.Text();
      try {
        // Replaced by a new string rather than assigned the literal: g++ 12's optimiser misreads
        // that assignment as an overlapping copy (-Wrestrict).
        if (StatusNumber(statusCode_) == 1) statusCode_ = std::string("0");
      } catch (const AutomationError&) {
        // A code out of range is kept as it came; ErrNumber reports the overflow.
      }
    } else if (name == "statusMessage") {
      statusMessage_ = attribute.Text();
    }
  }
}

Ref<XmlDocument> XMLBLDR::NewSendRequest() {
  AppendText("</QBXMLMsgsRq>");
  AppendText("</QBXML>");
  return SendToQB();
}

void XMLBLDR::CatchIntoStatus() {
  try {
    throw;
  } catch (const AutomationError& e) {
    statusCode_ = std::to_string(e.Number());
    statusMessage_ = e.Description();
  } catch (const std::exception& e) {
    statusCode_ = std::to_string(kErrUnspecified);
    statusMessage_ = e.what();
  } catch (...) {
    statusCode_ = std::to_string(kErrUnspecified);
    statusMessage_ = "Unspecified error";
  }
}

std::string XMLBLDR::XMLInsertBegin(std::string_view QueryType, std::string_view InsertCmd) {
  try {
    OpenMessage(QueryType, "2");
    OpenAggregateOnly(InsertCmd);
  } catch (...) {
    CatchIntoStatus();
  }
  return std::string();
}

Ref<XmlDocument> XMLBLDR::XMLInsertFinish(std::string_view QueryType, std::string_view InsertCmd) {
  try {
    EndAggregate(InsertCmd);
    EndAggregate(QueryType);
    return NewSendRequest();
  } catch (...) {
    CatchIntoStatus();
    return nullptr;
  }
}

}  // namespace brindlet
