#pragma once
// Helpers of the line tests: the text a line or a line list writes, line elements from
// their text, and a fresh thread connected to the sample company for the lines that look
// accounts, classes and names up.

#include <functional>
#include <memory>
#include <string>

#include "brindlet/core/qb_connection.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/line_list.h"
#include "brindlet/engine/line_record.h"
#include "tests/core/session_test_support.h"
#include "tests/lists/classification/record_test_support.h"
#include "tests/support/owner_stand_in.h"
#include "tests/support/record_test_access.h"

namespace brindlet::testing {

// What a line or a list writes in the add form, or in the record-image form with bRet.
template <class T>
std::string WrittenLines(T& linesOrLine, bool bRet) {
  XMLBLDR b;
  RecordTestAccess::XMLInsert(linesOrLine, b, bRet);
  b.JoinText();
  return b.GetXML();
}

// Lines that look records up run against the sample company of the stand-in package.
class SampleCompanyTest : public SimulatorTest {
 protected:
  void InSession(const std::function<void()>& body) {
    OnFreshThread([&] {
      auto connection = std::make_shared<QBConnection>();
      ASSERT_EQ(connection->Connect("", "Transaction lines", qbOpenModeDontCare), 0);
      ShowingMembersErrors(body);
    });
  }
};

}  // namespace brindlet::testing
