#include "simulator/request_dispatcher.h"

#include "simulator/schema_order.h"
#include "simulator/text_limits.h"
#include "simulator/well_formed.h"

namespace brindlet::simulator {

namespace status {
Status NoMatch() { return Status{kNoMatch, "A query request did not find a matching object in QuickBooks"}; }
Status UnsupportedRequest() {
  return Status{kUnsupportedRequest, "This feature is not enabled or not available in this version of QuickBooks."};
}
}  // namespace status

const RequestDispatcher& RequestDispatcher::Standard() {
  static const RequestDispatcher table = [] {
    RequestDispatcher t;
    t.order_ = &SchemaOrder::Standard();
    AddSessionQueries(t);
    AddEntityKinds(t);
    AddAccountKinds(t);
    AddClassificationKinds(t);
    AddItemKinds(t);
    AddSalesKinds(t);
    AddPaymentKinds(t);
    AddPurchaseKinds(t);
    AddBankingKinds(t);
    return t;
  }();
  return table;
}

void RequestDispatcher::Add(const std::string& requestName, Handler handler) {
  handlers_[requestName] = std::move(handler);
}

std::vector<std::string> RequestDispatcher::RequestNames() const {
  std::vector<std::string> names;
  for (const auto& [name, handler] : handlers_) names.push_back(name);
  return names;
}

std::string RequestDispatcher::ResponseName(std::string_view requestName) {
  std::string name(requestName);
  if (name.size() > 2 && name.compare(name.size() - 2, 2, "Rq") == 0) name.resize(name.size() - 2);
  return name + "Rs";
}

namespace {

// The envelope the package takes: <QBXML><QBXMLMsgsRq onError="…">requests</QBXMLMsgsRq></QBXML>,
// with nothing but elements inside the two envelope elements.
pugi::xml_node Requests(const pugi::xml_document& doc) {
  pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "QBXML") throw MessageParseError("the root element is not QBXML");
  pugi::xml_node msgs;
  for (pugi::xml_node n : root.children()) {
    if (n.type() != pugi::node_element || std::string_view(n.name()) != "QBXMLMsgsRq" || msgs)
      throw MessageParseError("QBXML holds something other than one QBXMLMsgsRq");
    msgs = n;
  }
  if (!msgs) throw MessageParseError("QBXML holds no QBXMLMsgsRq");
  if (!msgs.attribute("onError")) throw MessageParseError("QBXMLMsgsRq has no onError attribute");
  for (pugi::xml_node n : msgs.children())
    if (n.type() != pugi::node_element) throw MessageParseError("QBXMLMsgsRq holds text");
  return msgs;
}

}  // namespace

std::string RequestDispatcher::Answer(std::string_view message, CompanyStore& company, const HostSettings& host,
                                      const Override& override, const PackageSettings& settings) const {
  // pugixml takes much that is not XML: the package's parser takes none of it.
  if (auto fault = WellFormedFault(message)) throw MessageParseError(*fault);
  pugi::xml_document doc;
  // Read as the text it was handed, whatever encoding its declaration names.
  pugi::xml_parse_result parsed =
      doc.load_buffer(message.data(), message.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) throw MessageParseError(parsed.description());
  pugi::xml_node msgs = Requests(doc);
  // The package reads the whole message against its schema before it does any of it, each value
  // read in its one form.
  if (order_) {
    if (auto fault = order_->EnvelopeFault(msgs)) throw MessageParseError(*fault);
    for (pugi::xml_node request : msgs.children())
      if (handlers_.count(request.name()))
        if (auto fault = order_->Read(request)) throw MessageParseError(*fault);
  }
  const bool stopOnError = std::string_view(msgs.attribute("onError").value()) != "continueOnError";

  std::string out;
  out.reserve(256 + message.size() / 2);
  WireWriter w(out);
  w.BeginMessage();
  for (pugi::xml_node request : msgs.children()) {
    const std::string name = request.name();
    pugi::xml_attribute id = request.attribute("requestID");
    Reply reply;
    std::optional<Status> forced = override ? override(name) : std::nullopt;
    if (forced) {
      reply.status = std::move(*forced);
    } else if (auto h = handlers_.find(name); h != handlers_.end()) {
      // The package reads every text of a record before it looks at what the record says.
      if (auto tooLong = TooLongText(request))
        reply.status = std::move(*tooLong);
      else
        reply = h->second(RequestContext{request, company, host, settings});
    } else {
      reply.status = status::UnsupportedRequest();
    }
    const std::string rs = ResponseName(name);
    w.OpenResponse(rs, id ? id.value() : nullptr, reply.status);
    if (reply.body) reply.body(w);
    w.CloseResponse(rs);
    if (stopOnError && reply.status.Severity() == "Error") break;
  }
  w.EndMessage();
  return out;
}

}  // namespace brindlet::simulator
