#pragma once
// Reads a request message and answers each request through the handler registered under
// its element name. Handlers are table entries: a later kind of record adds its requests
// to the table without touching the reading or the writing of messages.

#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "simulator/company_store.h"
#include "simulator/wire_writer.h"

namespace brindlet::simulator {

class SchemaOrder;

// What the package says about itself in answer to a host query.
struct HostSettings {
  std::string productName;
  std::string majorVersion;
  std::string minorVersion;
  std::vector<std::string> supportedVersions;
};

// The test controls that change how requests are answered.
struct PackageSettings {
  // A fixed clock for the times and identifiers the package assigns; the system clock when empty.
  std::optional<std::time_t> clock;
  // The entity query answers as to a user who may not see employees and vendors.
  bool partialEntityAnswer = false;

  std::time_t Now() const { return clock ? *clock : std::time(nullptr); }
};

// A message that is not a qbXML request message: the package refuses it as a whole.
class MessageParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct RequestContext {
  pugi::xml_node request;  // the …Rq element
  CompanyStore& company;
  const HostSettings& host;
  const PackageSettings& settings;
};

// A handler's answer: its status and, for a successful request, the body of the response.
struct Reply {
  Status status;
  std::function<void(WireWriter&)> body;
};

using Handler = std::function<Reply(const RequestContext&)>;

class RequestDispatcher {
 public:
  // The package's table of requests.
  static const RequestDispatcher& Standard();

  void Add(const std::string& requestName, Handler handler);
  // The requests the table answers, in name order.
  std::vector<std::string> RequestNames() const;

  // A forced status for a request name, consulted before the handler (the test controls).
  using Override = std::function<std::optional<Status>(const std::string& requestName)>;

  // Answers a whole message; throws MessageParseError when the text is not one.
  std::string Answer(std::string_view message, CompanyStore& company, const HostSettings& host,
                     const Override& override = {}, const PackageSettings& settings = PackageSettings{}) const;

  // `FooRq` is answered by `FooRs`.
  static std::string ResponseName(std::string_view requestName);

 private:
  std::map<std::string, Handler, std::less<>> handlers_;
  // The order the package reads requests in; the package's own table checks every message by
  // it, a table of made-up requests has none.
  const SchemaOrder* order_ = nullptr;
};

// Status codes and texts of the package used by more than one handler.
namespace status {
inline constexpr int kNoMatch = 1;
inline constexpr int kUnsupportedRequest = 3250;
Status NoMatch();
Status UnsupportedRequest();
}  // namespace status

// Handler groups, each adding its requests to the table.
void AddSessionQueries(RequestDispatcher& table);
// List kinds (simulator/list_kinds.h), one group a file.
void AddEntityKinds(RequestDispatcher& table);
void AddAccountKinds(RequestDispatcher& table);
void AddClassificationKinds(RequestDispatcher& table);
void AddItemKinds(RequestDispatcher& table);
// Transaction kinds (simulator/txn_kinds.h).
void AddSalesKinds(RequestDispatcher& table);
void AddPaymentKinds(RequestDispatcher& table);
void AddPurchaseKinds(RequestDispatcher& table);
void AddBankingKinds(RequestDispatcher& table);

}  // namespace brindlet::simulator
