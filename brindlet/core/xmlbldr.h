#pragma once
// XMLBLDR: the request builder. Records, collections and the session write qbXML into it
// piece by piece; it sends the joined message to the package (SendToQB) and keeps the
// status of the first response, and it writes and reads saved collection files.
//
// Appending never copies earlier pieces: the text comes into being only when the pieces
// are joined (on a send or a save), in one allocation, so a message of any size builds
// in time linear in its length.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/automation/date.h"
#include "brindlet/platform/automation/ref.h"
#include "brindlet/platform/automation/variant.h"

namespace brindlet {

class qcBase;
class XmlDocument;

inline constexpr const char* kXMLBLDRClsid = "{E58D3D2A-E2A9-495A-AC74-FC0BF269B353}";
inline constexpr const char* kXMLBLDRIid = "{3FD38CB9-008F-4EC5-84F8-209991525C4E}";

class XMLBLDR : public AutomationObject {
 public:
  XMLBLDR() = default;
  const ClassInfo& GetClassInfo() const override;
  static const ClassInfo& TypeInfo();

  // Status of the first response of the last send, or of an error caught by
  // XMLInsertBegin / XMLInsertFinish.
  int32_t ErrNumber() const;
  const std::string& ErrMsg() const { return statusMessage_; }
  // The text last joined: the message last sent or the file last saved.
  const std::string& GetXML() const { return requestText_; }

  // Text members: each appends one piece unless it says otherwise.
  void Clear();
  void CreateRptTop();
  void CreateTop();  // clears first
  void CreateElement(std::string_view TagName, std::string_view Value);
  void CreateBlankTag(std::string_view TagName);
  void OpenAggregate(std::string_view TagName, std::string_view Attrib, std::string_view Value);
  void OpenAggregateOnly(std::string_view TagName);
  void EndAggregate(std::string_view TagName);
  void EnterValueOnly(std::string_view TagName);

  // Whole one-request messages, sent at once. MaxRows has no effect.
  Ref<XmlDocument> QueryFullTableExecute(std::string_view QueryName, int32_t MaxRows);
  Ref<XmlDocument> QuerySingleExecute(std::string_view QueryType, std::string_view sValue,
                                      std::string_view sIdentifier, int32_t MaxRows,
                                      std::string_view sFilterType = {});

  // Query filters. An empty array has no bounds and raises "Subscript out of range"
  // after the opening tag.
  Variant InsertAccountFilter(const std::vector<std::string>& Accounts, bool WithChildren);
  Variant InsertEntityFilter(const std::vector<std::string>& Entities, bool WithChildren);
  // Either filter, or a kind's own of the same shape (TimeTrackingEntityFilter): one
  // FullNameWithChildren with the first name, or one FullName per name.
  void InsertNameFilter(std::string_view filter, const std::vector<std::string>& names, bool withChildren);
  // A zero date or macro 0 leaves its element out; an unknown macro raises "Unknown Code".
  int32_t InsertDateFilter(std::string_view FilterType, Date FromDate = Date(), Date ToDate = Date(),
                           int32_t DateMacro = 0);

  // Record blocks: the wrapper named after the record's kind around the record's own body. The
  // request id is written as a whole number of any size: it is only text to the package.
  void InsertQueryRs(qcBase& o, int32_t iRequestId);
  void InsertAddRq(qcBase& o, int32_t iRequestId);
  void InsertModRq(qcBase& o, int32_t iRequestId);
  // The record word the blocks of `o` are named after ("Customer", "StandardTerms").
  static std::string BlockWord(const qcBase& o);

  void NewClear();  // Clear, CreateTop, <QBXML>, <QBXMLMsgsRq onError = "continueOnError">
  void IOClear();   // Clear, <Brindlet>, <QBXMLMsgsRq onError = "continueOnError">
  // The saved file as a document; a missing file gives an empty document.
  Ref<XmlDocument> ReadXml(const std::string& sFile);
  int32_t SaveToFile(const std::string& Path);

  // For callers that compose one add request themselves; errors are caught into the status.
  std::string XMLInsertBegin(std::string_view QueryType, std::string_view InsertCmd);
  Ref<XmlDocument> XMLInsertFinish(std::string_view QueryType, std::string_view InsertCmd);

  Ref<XmlDocument> SendToQB();
  Ref<XmlDocument> NewSendRequest();

  // Internal members: not part of the automation interface.
  void AppendText(std::string text);
  void JoinText();
  static std::string EscapeXml(std::string_view text);
  int32_t PieceCount() const { return static_cast<int32_t>(pieces_.size()); }
  // Takes back every piece after the first `count` (a block that failed half way).
  void DropPiecesFrom(int32_t count) {
    if (count >= 0 && static_cast<size_t>(count) < pieces_.size()) pieces_.resize(static_cast<size_t>(count));
  }

 private:
  void OpenMessage(std::string_view request, std::string_view requestID);
  void AppendElement(std::string_view tag, std::string_view value);
  void AppendOpen(std::string_view tag);
  void AppendClose(std::string_view tag);
  void InsertBlock(qcBase& o, int32_t iRequestId, std::string_view rq, std::string_view inner,
                   int32_t (qcBase::*body)(XMLBLDR&));
  void CatchIntoStatus();
  static int32_t StatusNumber(std::string_view text);
  void ReadFirstStatus(const XmlDocument& doc);

  std::string requestText_;
  std::string statusCode_;
  std::string statusMessage_;
  std::vector<std::string> pieces_;
};

}  // namespace brindlet
