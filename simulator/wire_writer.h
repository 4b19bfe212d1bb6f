#pragma once
// Writes a response message in the package's wire form:
//   <?xml version="1.0" ?><QBXML><QBXMLMsgsRs>…</QBXMLMsgsRs></QBXML>
// one line, nothing between elements, attribute values in double quotes, values escaped.
// Everything is appended to one string, so a message of N records costs O(N).

#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace brindlet::simulator {

// The status a response carries. Severity follows the package's custom: codes 0 and 1
// (nothing matched) are information, 500 to 599 warnings, the rest errors.
struct Status {
  int code = 0;
  std::string message = "Status OK";

  static Status Ok() { return Status{}; }
  std::string Severity() const;
};

class WireWriter {
 public:
  explicit WireWriter(std::string& out) : out_(out) {}

  void BeginMessage();
  void EndMessage();

  // `<NameRs requestID="…" statusCode="…" statusSeverity="…" statusMessage="…">`; the
  // requestID attribute only when the request carried one.
  void OpenResponse(std::string_view name, const char* requestID, const Status& status);
  void CloseResponse(std::string_view name);

  void Open(std::string_view name);
  void Close(std::string_view name);
  void Element(std::string_view name, std::string_view value);
  // A stored element tree, as it stands.
  void Record(pugi::xml_node record);

  static void AppendEscaped(std::string& out, std::string_view text);

 private:
  std::string& out_;
};

}  // namespace brindlet::simulator
