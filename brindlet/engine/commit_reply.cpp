#include "brindlet/engine/commit_reply.h"

#include <string_view>
#include <unordered_map>
#include <vector>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/collection_member.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/keyed_collection.h"
#include "brindlet/platform/automation/variant.h"
#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {
namespace {

constexpr std::string_view kQuickBooksErrorMarker = "QuickBooks error message: ";
constexpr std::string_view kAddSuffix = "AddRs";
constexpr std::string_view kModSuffix = "ModRs";

// The record word of a response's element name ("CustomerAddRs" gives "Customer"); empty
// for a name that is no add or modify response.
std::string_view WordOf(std::string_view responseName) {
  for (std::string_view suffix : {kAddSuffix, kModSuffix})
    if (responseName.size() > suffix.size() && responseName.ends_with(suffix))
      return responseName.substr(0, responseName.size() - suffix.size());
  return {};
}

XmlNode FirstElementOf(const XmlNode& node) {
  for (const XmlNode& child : node.ChildNodes())
    if (child.NodeType() == XmlNodeType::Element) return child;
  return XmlNode();
}

bool SameText(std::string_view a, std::string_view b) { return FoldKey(a) == FoldKey(b); }

// A response's status code; a missing or unreadable code counts as an answer that could not
// be read, never as success.
int32_t StatusOf(const XmlNode& response) {
  std::string_view code = response.Attribute("statusCode");
  if (code.empty()) return kErrUnreadableResponse;
  try {
    return Variant(std::string(code)).ToInt32();
  } catch (const AutomationError&) {
    return kErrUnreadableResponse;
  }
}

// The refusal message as the collection's reading records it: the attribute's text, decoded once.
std::string RefusalMessage(const XmlNode& response, RefusalReading reading) {
  std::string_view message = response.Attribute("statusMessage");
  if (reading == RefusalReading::AfterMarker) {
    const size_t at = message.find(kQuickBooksErrorMarker);
    if (at != std::string_view::npos) message.remove_prefix(at + kQuickBooksErrorMarker.size());
  }
  return std::string(message);
}

class ReplyReader {
 public:
  ReplyReader(CommitLedger& ledger, qcErrors& errors, const CommitReplyRules& rules)
      : ledger_(ledger), errors_(errors), rules_(rules) {
    // Responses are matched by their id: an index keeps a large commit linear.
    byId_.reserve(ledger_.Requests().size());
    for (CommitRequest& request : ledger_.Requests()) byId_[request.requestID].push_back(&request);
  }

  // The response's status: 0 when it is accepted or answers no request of the ledger.
  int32_t Response(const XmlNode& response) {
    CommitRequest* request = Match(response);
    if (!request) return 0;
    CollectionMember& member = *request->member;
    if (rules_.refusal == RefusalReading::Whole && !rules_.refusalKeepsEntries) member.Errors()->Clear();
    int32_t status = StatusOf(response);
    if (status == 0) {
      Apply(*request, response);
      return 0;
    }
    Failed(member);
    // The package's message goes with a status it gave; beside a status that cannot be read it
    // may well say "Status OK", so the member is told what went wrong instead.
    if (status == kErrUnreadableResponse)
      member.Errors()->Add(kErrUnreadableResponse, "", kMsgUnreadableStatus);
    else if (status == 3100)
      member.Errors()->Add(kErrNameExists, "Name", kMsgNameExists);
    else if (status == 3180 && !rules_.nameInUseText.empty())
      member.Errors()->Add(kErrNameInUse, "Name", std::string(rules_.nameInUseText));
    else
      member.Errors()->Add(kErrRequestFailed, "", RefusalMessage(response, rules_.refusal));
    return status;
  }

  void Unanswered() {
    for (CommitRequest& request : ledger_.Requests()) {
      if (request.answered) continue;
      Failed(*request.member);
      request.member->Errors()->Add(kErrNoResponse, "", kMsgNoResponse);
    }
  }

 private:
  // The request this response answers, or null (and an error on the collection) when it answers
  // none of this message, or one already answered.
  CommitRequest* Match(const XmlNode& response) {
    std::string_view id = response.Attribute("requestID");
    std::string_view name = response.BaseName();
    auto sent = byId_.find(id);
    if (sent != byId_.end()) {
      for (CommitRequest* request : sent->second) {
        if (request->response != name) continue;
        if (request->answered) {
          errors_.AddForMember(std::string(id), kErrResponseRepeated, kMsgResponseRepeated);
          return nullptr;
        }
        request->answered = true;
        return request;
      }
    }
    errors_.AddForMember(std::string(id), kErrResponseNotSent, kMsgResponseNotSent);
    return nullptr;
  }

  // An accepted request: the member takes the returned record, when there is one and it is
  // the member's own; otherwise the member stays as it was.
  void Apply(CommitRequest& request, const XmlNode& response) {
    if (rules_.accepted) {
      rules_.accepted(request, response, errors_);
      return;
    }
    CollectionMember& member = *request.member;
    XmlNode record = FirstElementOf(response);
    if (!record) {
      Failed(member);
      member.Errors()->Add(kErrNoRecordReturned, "", kMsgNoRecordReturned);
      return;
    }
    try {
      // Read apart first, so that a record that cannot be read leaves nothing half applied.
      Ref<CollectionMember> returned = rules_.parse(record);
      if (rules_.identity && !SameText(rules_.identity(*returned, request.add), request.identity)) {
        Failed(member);
        member.Errors()->Add(kErrOtherRecordReturned, request.add ? "Name" : "ListID", kMsgOtherRecordReturned);
        return;
      }
      member.FromDom(record);
    } catch (const AutomationError& e) {
      Failed(member);
      member.Errors()->Add(e.Number(), "", e.Description());
    }
  }

  void Failed(const CollectionMember& member) {
    errors_.AddForMember(member.CollectionKey(), kErrCommitFailed, kMsgCommitFailed);
  }

  CommitLedger& ledger_;
  qcErrors& errors_;
  const CommitReplyRules& rules_;
  std::unordered_map<std::string_view, std::vector<CommitRequest*>> byId_;
};

}  // namespace

void CommitLedger::Note(const Ref<CollectionMember>& member, int32_t position, bool add, std::string identity) {
  CommitRequest request;
  request.requestID = std::to_string(position);
  request.word = XMLBLDR::BlockWord(*member);
  request.response = request.word + std::string(add ? kAddSuffix : kModSuffix);
  request.member = member;
  request.add = add;
  request.identity = std::move(identity);
  requests_.push_back(std::move(request));
}

bool CommitLedger::Claims(std::string_view responseName) const {
  std::string_view word = WordOf(responseName);
  if (word.empty()) return false;
  for (const CommitRequest& request : requests_)
    if (request.word == word) return true;
  return false;
}

CommitStatus ReadCommitReply(const std::vector<XmlNode>& responses, CommitLedger& ledger, qcErrors& errors,
                             const CommitReplyRules& rules, bool claimAll, std::vector<bool>* taken) {
  ReplyReader reader(ledger, errors, rules);
  CommitStatus first;
  for (size_t i = 0; i < responses.size(); ++i) {
    if (!claimAll) {
      if (!ledger.Claims(responses[i].BaseName())) continue;
      if (taken) (*taken)[i] = true;
    }
    int32_t status = reader.Response(responses[i]);
    if (first.number == 0 && status != 0) first = {status, std::string(responses[i].Attribute("statusMessage"))};
  }
  reader.Unanswered();
  return first;
}

}  // namespace brindlet
