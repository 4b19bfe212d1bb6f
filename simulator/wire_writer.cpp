#include "simulator/wire_writer.h"

namespace brindlet::simulator {

std::string Status::Severity() const {
  if (code == 0 || code == 1) return "Info";
  if (code >= 500 && code <= 599) return "Warn";
  return "Error";
}

namespace {

// Takes a stored record as pugixml prints it. pugixml leaves a CR in a value as it is, and a
// raw CR reads back as part of a line end (CR LF as LF), so each one goes out as a reference,
// as AppendEscaped writes it. The record is printed without indentation: every CR is a value's.
class StringSink : public pugi::xml_writer {
 public:
  explicit StringSink(std::string& out) : out_(out) {}
  void write(const void* data, size_t size) override {
    std::string_view text(static_cast<const char*>(data), size);
    for (size_t cr = text.find('\r'); cr != std::string_view::npos; cr = text.find('\r')) {
      out_.append(text.substr(0, cr));
      out_ += "&#13;";
      text.remove_prefix(cr + 1);
    }
    out_.append(text);
  }

 private:
  std::string& out_;
};

void Attribute(std::string& out, std::string_view name, std::string_view value) {
  out += ' ';
  out += name;
  out += "=\"";
  WireWriter::AppendEscaped(out, value);
  out += '"';
}

}  // namespace

void WireWriter::AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      case '\r': out += "&#13;"; break;  // a raw CR would read back as part of a line end
      default: out += c;
    }
  }
}

void WireWriter::BeginMessage() { out_ += "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs>"; }
void WireWriter::EndMessage() { out_ += "</QBXMLMsgsRs></QBXML>"; }

void WireWriter::OpenResponse(std::string_view name, const char* requestID, const Status& status) {
  out_ += '<';
  out_ += name;
  if (requestID) Attribute(out_, "requestID", requestID);
  Attribute(out_, "statusCode", std::to_string(status.code));
  Attribute(out_, "statusSeverity", status.Severity());
  Attribute(out_, "statusMessage", status.message);
  out_ += '>';
}

void WireWriter::CloseResponse(std::string_view name) { Close(name); }

void WireWriter::Open(std::string_view name) {
  out_ += '<';
  out_ += name;
  out_ += '>';
}

void WireWriter::Close(std::string_view name) {
  out_ += "</";
  out_ += name;
  out_ += '>';
}

void WireWriter::Element(std::string_view name, std::string_view value) {
  Open(name);
  AppendEscaped(out_, value);
  Close(name);
}

void WireWriter::Record(pugi::xml_node record) {
  StringSink sink(out_);
  record.print(sink, "", pugi::format_raw | pugi::format_no_empty_element_tags, pugi::encoding_utf8);
}

}  // namespace brindlet::simulator
