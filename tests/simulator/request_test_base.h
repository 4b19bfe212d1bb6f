#pragma once
// Tests that send the package request text as the library writes it and read the answer:
// a session on a company file through the library's request processor, with the package's
// clock fixed.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <ctime>
#include <iterator>
#include <string>
#include <vector>

#include "brindlet/platform/processor/request_processor.h"
#include "simulator/list_kinds.h"
#include "simulator/simulator.h"

namespace brindlet::simulator {

class RequestTestBase : public ::testing::Test {
 protected:
  void TearDown() override { Package::Instance().Reset(); }

  // A fresh package with a session on the company file at `path`, its clock at `now`.
  void Open(const std::string& path, std::time_t now) {
    Package::Instance().Reset();
    Install();
    Package::Instance().SetClock(now);
    processor_ = CreateRequestProcessor();
    processor_->OpenConnection("", "Simulator request test");
    ticket_ = processor_->BeginSession(path, qbOpenModeDontCare);
  }

  // A request message as the library writes it.
  static std::string Message(const std::string& requests) {
    return "<?xml version=\"1.0\" ?><!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.1//EN' ><QBXML>"
           "<QBXMLMsgsRq onError = \"continueOnError\">" +
           requests + "</QBXMLMsgsRq></QBXML>";
  }

  // The first response of the answer to `requests`; it lives until the next Send.
  pugi::xml_node Send(const std::string& requests) {
    lastAnswer_ = processor_->ProcessRequest(ticket_, Message(requests));
    EXPECT_TRUE(answer_.load_string(lastAnswer_.c_str())) << lastAnswer_;
    return answer_.child("QBXML").child("QBXMLMsgsRs").first_child();
  }

  static int StatusOf(pugi::xml_node rs) { return rs.attribute("statusCode").as_int(); }

  // The status of a query for the customer of that full name: 0 when there is one, 500 when not.
  int CustomerNamed(const std::string& name) {
    return StatusOf(Send("<CustomerQueryRq requestID = \"1\"><FullName>" + name + "</FullName></CustomerQueryRq>"));
  }
  size_t CustomerCount() {
    pugi::xml_node rs = Send("<CustomerQueryRq requestID = \"1\"></CustomerQueryRq>");
    return static_cast<size_t>(std::distance(rs.children("CustomerRet").begin(), rs.children("CustomerRet").end()));
  }
  static std::string MessageOf(pugi::xml_node rs) { return rs.attribute("statusMessage").value(); }

  // The full names (or names) of the records a response holds, in order.
  static std::vector<std::string> Names(pugi::xml_node rs) {
    std::vector<std::string> out;
    for (pugi::xml_node r : rs.children()) out.push_back(NameOf(r));
    return out;
  }

  static std::vector<std::string> ElementNames(pugi::xml_node record) {
    std::vector<std::string> out;
    for (pugi::xml_node c : record.children()) out.push_back(c.name());
    return out;
  }

  Ref<RequestProcessor> processor_;
  std::string ticket_;
  std::string lastAnswer_;  // the text of the last answer
  pugi::xml_document answer_;
};

}  // namespace brindlet::simulator
