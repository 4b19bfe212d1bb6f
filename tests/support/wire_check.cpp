#include "tests/support/wire_check.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <utility>

#include "simulator/package.h"
#include "tests/support/wire_schema.h"

namespace brindlet::test_support {

namespace {

const std::string kSchemaFile = std::string(BRINDLET_SCHEMA_DIR) + "/qbxmlops130-intuit.xsd";
const std::string kAllowListFile = BRINDLET_ALLOW_LIST;

#if LIBXML_VERSION >= 21200
void CollectError(void* out, const xmlError* error) {
#else
void CollectError(void* out, xmlErrorPtr error) {
#endif
  std::string& messages = *static_cast<std::string*>(out);
  std::string text = error->message ? error->message : "(no message)";
  while (!text.empty() && text.back() == '\n') text.pop_back();
  messages += "line " + std::to_string(error->line) + ": " + text + "\n";
}

// The library's DOCTYPE names a public identifier without a system literal, which a
// validating parser refuses; the schema, not a DTD, is what the check is about.
std::string WithoutDoctype(const std::string& message) {
  size_t start = message.find("<!DOCTYPE");
  if (start == std::string::npos) return message;
  char quote = 0;
  for (size_t i = start; i < message.size(); ++i) {
    char c = message[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '>') {
      return message.substr(0, start) + message.substr(i + 1);
    }
  }
  return message;
}

bool NameIs(xmlNodePtr n, const std::string& name) {
  return n->type == XML_ELEMENT_NODE && name == reinterpret_cast<const char*>(n->name);
}

// The elements at `path` ("OtherNameAdd/Suffix") below `parent`.
void CollectAt(xmlNodePtr parent, std::string_view path, std::vector<xmlNodePtr>& out) {
  const size_t slash = path.find('/');
  const std::string name(path.substr(0, slash));
  for (xmlNodePtr c = parent->children; c; c = c->next) {
    if (!NameIs(c, name)) continue;
    if (slash == std::string_view::npos)
      out.push_back(c);
    else
      CollectAt(c, path.substr(slash + 1), out);
  }
}

// Takes the allowed forms out of each request, so that the rest of the request is still
// checked in full. A form the schema holds but no longer does without stays: the schema checks
// it where it is there.
void RemoveAllowedForms(xmlDocPtr doc, const std::vector<tools::AllowedForm>& allowed) {
  xmlNodePtr root = xmlDocGetRootElement(doc);
  if (!root) return;
  std::vector<xmlNodePtr> doomed;
  for (xmlNodePtr msgs = root->children; msgs; msgs = msgs->next) {
    if (!NameIs(msgs, "QBXMLMsgsRq")) continue;
    for (xmlNodePtr rq = msgs->children; rq; rq = rq->next)
      for (const tools::AllowedForm& form : allowed)
        if (!form.Optional() && NameIs(rq, form.request)) CollectAt(rq, form.path, doomed);
  }
  for (xmlNodePtr n : doomed) {
    xmlUnlinkNode(n);
    xmlFreeNode(n);
  }
}

}  // namespace

WireCheck& WireCheck::Instance() {
  static WireCheck* check = new WireCheck;
  return *check;
}

void WireCheck::Load() {
  std::call_once(loaded_, [this] {
    tools::AllowedForms list = tools::ReadAllowList(kAllowListFile);
    for (const std::string& problem : list.problems) std::fprintf(stderr, "wire check: %s\n", problem.c_str());
    allowList_ = std::move(list.forms);
    if (!std::filesystem::exists(kSchemaFile)) {
      std::fprintf(stderr, "wire check skipped: no qbXML schema at %s\n", kSchemaFile.c_str());
      return;
    }
    const WireSchema schema = ReadWireSchema(kSchemaFile, allowList_);
    for (const std::string& problem : schema.problems) std::fprintf(stderr, "wire check: %s\n", problem.c_str());
    if (schema.text.empty()) {
      std::fprintf(stderr, "wire check skipped: the schema at %s could not be read\n", kSchemaFile.c_str());
      return;
    }
    xmlInitParser();
    xmlSchemaParserCtxtPtr pctxt = xmlSchemaNewMemParserCtxt(schema.text.data(), static_cast<int>(schema.text.size()));
    std::string messages;
    xmlSchemaSetParserStructuredErrors(pctxt, CollectError, &messages);
    schema_ = xmlSchemaParse(pctxt);
    xmlSchemaFreeParserCtxt(pctxt);
    if (!schema_) std::fprintf(stderr, "wire check skipped: the schema did not parse:\n%s", messages.c_str());
  });
}

bool WireCheck::Available() {
  Load();
  return schema_ != nullptr;
}

const std::vector<tools::AllowedForm>& WireCheck::AllowList() {
  Load();
  return allowList_;
}

std::string WireCheck::Validate(const std::string& message) {
  if (!Available()) return "";
  const std::string text = WithoutDoctype(message);
  xmlParserCtxtPtr parser = xmlNewParserCtxt();
  xmlDocPtr doc = xmlCtxtReadMemory(parser, text.data(), static_cast<int>(text.size()), "request.xml", nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) {
    const xmlError* e = xmlCtxtGetLastError(parser);
    std::string why = std::string("not well-formed: ") + (e && e->message ? e->message : "(no message)");
    xmlFreeParserCtxt(parser);
    return why;
  }
  xmlFreeParserCtxt(parser);
  RemoveAllowedForms(doc, allowList_);

  std::string messages;
  xmlSchemaValidCtxtPtr vctxt = xmlSchemaNewValidCtxt(static_cast<xmlSchemaPtr>(schema_));
  xmlSchemaSetValidStructuredErrors(vctxt, CollectError, &messages);
  int rc = xmlSchemaValidateDoc(vctxt, doc);
  xmlSchemaFreeValidCtxt(vctxt);
  xmlFreeDoc(doc);
  if (rc != 0 && messages.empty()) messages = "validation failed (libxml2 code " + std::to_string(rc) + ")\n";
  return messages;
}

void WireCheck::Receive(const std::string& message) {
  if (optOuts_.load() > 0) return;
  std::lock_guard<std::mutex> g(mu_);
  received_.push_back(message);
}

std::vector<std::string> WireCheck::TakeReceived() {
  std::lock_guard<std::mutex> g(mu_);
  std::vector<std::string> out;
  out.swap(received_);
  return out;
}

namespace {

constexpr size_t kShownRequestChars = 20000;

void CheckReceived() {
  WireCheck& check = WireCheck::Instance();
  std::vector<std::string> requests = check.TakeReceived();
  if (requests.empty() || !check.Available()) return;
  for (const std::string& request : requests) {
    std::string messages = check.Validate(request);
    if (messages.empty()) continue;
    std::string shown = request.size() > kShownRequestChars ? request.substr(0, kShownRequestChars) + "…" : request;
    ADD_FAILURE() << "The package would refuse this request message (qbXML schema):\n"
                  << shown << "\n"
                  << messages;
  }
}

class WireCheckListener : public ::testing::EmptyTestEventListener {
 public:
  void OnTestEnd(const ::testing::TestInfo&) override { CheckReceived(); }
  void OnTestProgramEnd(const ::testing::UnitTest&) override { CheckReceived(); }
};

const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new WireCheckListener);
  simulator::Package::Instance().SetRequestListener(
      [](const std::string& request) { WireCheck::Instance().Receive(request); });
  return true;
}();

}  // namespace

}  // namespace brindlet::test_support
