#pragma once
// Reading the package's answer to a commit. Every add or modify request a collection writes is
// noted in a CommitLedger; the answer's responses are then matched to those requests by their
// requestID and their kind (the response's element name), never by their place in the answer,
// and a returned record is applied only to the member it belongs to. Whatever does not fit is
// recorded as an error and the rest of the answer is still read:
//  - a response to a request not sent, or a second response to one request: on the collection;
//  - a request left without a response: on its member (and the collection names the member);
//  - an accepted request whose response holds no record, or a record that cannot be read or is
//    not the member's (by the identity the collection gives, letter case aside): on the member,
//    which stays as it was; transactions take their accepted answers otherwise (see
//    CommitReplyRules::accepted).
// The statuses are read here alone: the commit raises from the one this reader returns, never
// from the builder's status of the message's first response.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "brindlet/platform/automation/ref.h"

namespace brindlet {

class CollectionMember;
class qcErrors;
class XmlNode;

// On the member whose response carries a statusCode that is missing or not a number.
inline constexpr const char* kMsgUnreadableStatus =
    "The status of the accounting package's answer to this object's request could not be read";

// How a refused add or modify is read from its response. Either way the member's entry holds the
// package's words as they read once the attribute is decoded, with no Field: the refusal is of
// the record as a whole.
enum class RefusalReading : uint8_t {
  Whole,        // the whole message, the member's Errors emptied first
  AfterMarker,  // the text after "QuickBooks error message: " when the message holds it
};

// One add or modify request of a commit message.
struct CommitRequest {
  std::string requestID;  // as written into the request
  std::string word;       // the record word of its block ("Customer")
  std::string response;   // the element name of its response ("CustomerAddRs")
  Ref<CollectionMember> member;
  bool add = false;
  std::string identity;   // who the member was when it was written (CommitReplyRules::identity)
  bool answered = false;
};

class CommitLedger {
 public:
  void Clear() { requests_.clear(); }
  bool Empty() const { return requests_.empty(); }
  // Notes the request just written for `member` with requestID `position`; `identity` is what
  // the returned record must answer to (empty: anything).
  void Note(const Ref<CollectionMember>& member, int32_t position, bool add, std::string identity);
  // Whether a response of this element name is one of this ledger's record words: in a message
  // that several collections share, the collection that wrote a word takes its responses.
  bool Claims(std::string_view responseName) const;

  std::vector<CommitRequest>& Requests() { return requests_; }

 private:
  std::vector<CommitRequest> requests_;
};

struct CommitReplyRules {
  RefusalReading refusal = RefusalReading::Whole;
  bool refusalKeepsEntries = false;  // a Whole refusal leaves the member's earlier Errors entries
  std::string_view nameInUseText;    // a 3180 refusal: (kErrNameInUse, "Name", this text) when set
  // A record of the collection made of a returned element, apart from every member; raises when
  // the element cannot be read.
  std::function<Ref<CollectionMember>(const XmlNode&)> parse;
  // Who a record is, for the check that a returned record is the member's own (a list's name
  // for an add, its ListID for a modify); no check without it.
  std::function<std::string(const CollectionMember&, bool add)> identity;
  // An accepted request's answer taken the collection's own way instead of parse and check:
  // the request, its response and the collection's Errors. Transaction collections set it: the
  // returned record is read straight into the member, unchecked, its lines replaced by the
  // answer's; when it cannot be read the member still takes the package's identity of it
  // (TxnID, edit sequence, number, times) and goes Clean, the failure recorded on the
  // collection. The package has made the transaction by then, and a member left New would add
  // it a second time at the next commit.
  std::function<void(CommitRequest&, const XmlNode& response, qcErrors& errors)> accepted;
};

// The first refusal of a commit answer: its status and the package's message; number 0 when
// every response read was accepted.
struct CommitStatus {
  int32_t number = 0;
  std::string message;
};

// Reads the responses of a commit answer against the ledger, recording errors in `errors` (the
// collection's) and in the members. With `claimAll` every response is taken as this ledger's;
// otherwise only those it Claims, and `taken` (one flag per response) marks them. Returns the
// first non-zero status of a response matched to a request: the one status a commit raises from.
CommitStatus ReadCommitReply(const std::vector<XmlNode>& responses, CommitLedger& ledger, qcErrors& errors,
                             const CommitReplyRules& rules, bool claimAll, std::vector<bool>* taken = nullptr);

}  // namespace brindlet
