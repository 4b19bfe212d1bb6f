// The queries a session begins with: the host, the company record and its preferences.
#include "simulator/request_dispatcher.h"

namespace brindlet::simulator {

namespace {

// The company and its preferences are single records that every company has: the query
// answers the stored one, or, for a company file that stores none, a record with nothing set.
Handler SingleRecord(std::string kind) {
  return [kind = std::move(kind)](const RequestContext& ctx) -> Reply {
    pugi::xml_node record = ctx.company.First(kind);
    if (record) return Reply{Status::Ok(), [record](WireWriter& w) { w.Record(record); }};
    return Reply{Status::Ok(), [name = kind + "Ret"](WireWriter& w) {
                   w.Open(name);
                   w.Close(name);
                 }};
  };
}

Reply HostQuery(const RequestContext& ctx) {
  return Reply{Status::Ok(), [&host = ctx.host](WireWriter& w) {
                 w.Open("HostRet");
                 w.Element("ProductName", host.productName);
                 w.Element("MajorVersion", host.majorVersion);
                 w.Element("MinorVersion", host.minorVersion);
                 for (const std::string& v : host.supportedVersions) w.Element("SupportedQBXMLVersion", v);
                 w.Close("HostRet");
               }};
}

}  // namespace

void AddSessionQueries(RequestDispatcher& table) {
  table.Add("HostQueryRq", HostQuery);
  table.Add("CompanyQueryRq", SingleRecord("Company"));
  table.Add("PreferencesQueryRq", SingleRecord("Preferences"));
}

}  // namespace brindlet::simulator
