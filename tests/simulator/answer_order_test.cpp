// The order the package answers list queries in: customers and jobs in full-name order, a
// job right after its parent; vendors, employees and other names by name; every other list
// in the order its records were filed. MaxReturned keeps the first records of that order.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "simulator/simulator.h"
#include "tests/core/session_test_support.h"
#include "tests/simulator/request_test_base.h"

namespace brindlet::simulator {
namespace {

constexpr std::time_t kNow = 1034000000;

// Every list filed out of its name order. The customers mix letter case ("acme" against
// "Acme 2", a job "annex" against "Warehouse") and hold a name that begins with another
// customer's name followed by a blank, which a plain comparison puts between that customer
// and its jobs.
const char* const kCompany = R"(<?xml version="1.0"?><CompanyFile>
<CustomerRet><ListID>80000001-1</ListID><TimeModified>2002-06-03T08:00:00-05:00</TimeModified>
 <Name>Acme 2</Name><FullName>Acme 2</FullName><IsActive>true</IsActive><Sublevel>0</Sublevel></CustomerRet>
<CustomerRet><ListID>80000002-1</ListID><TimeModified>2002-06-01T08:00:00-05:00</TimeModified>
 <EditSequence>7</EditSequence><Name>Zulu Freight</Name><FullName>Zulu Freight</FullName><IsActive>true</IsActive><Sublevel>0</Sublevel></CustomerRet>
<CustomerRet><ListID>80000003-1</ListID><TimeModified>2002-01-01T08:00:00-05:00</TimeModified>
 <Name>acme</Name><FullName>acme</FullName><IsActive>true</IsActive><Sublevel>0</Sublevel></CustomerRet>
<CustomerRet><ListID>80000004-1</ListID><TimeModified>2002-01-01T08:00:00-05:00</TimeModified>
 <Name>Shed</Name><FullName>Acme 2:Shed</FullName><IsActive>true</IsActive>
 <ParentRef><ListID>80000001-1</ListID><FullName>Acme 2</FullName></ParentRef><Sublevel>1</Sublevel></CustomerRet>
<CustomerRet><ListID>80000005-1</ListID><TimeModified>2002-01-01T08:00:00-05:00</TimeModified>
 <Name>Warehouse</Name><FullName>acme:Warehouse</FullName><IsActive>true</IsActive>
 <ParentRef><ListID>80000003-1</ListID><FullName>acme</FullName></ParentRef><Sublevel>1</Sublevel></CustomerRet>
<CustomerRet><ListID>80000006-1</ListID><TimeModified>2002-01-01T08:00:00-05:00</TimeModified>
 <Name>Baker, Ann</Name><FullName>Baker, Ann</FullName><IsActive>false</IsActive><Sublevel>0</Sublevel></CustomerRet>
<CustomerRet><ListID>80000007-1</ListID><TimeModified>2002-06-02T08:00:00-05:00</TimeModified>
 <Name>annex</Name><FullName>acme:annex</FullName><IsActive>true</IsActive>
 <ParentRef><ListID>80000003-1</ListID><FullName>acme</FullName></ParentRef><Sublevel>1</Sublevel></CustomerRet>
<CustomerRet><ListID>80000008-1</ListID><TimeModified>2002-01-01T08:00:00-05:00</TimeModified>
 <Name>Dock</Name><FullName>acme:Warehouse:Dock</FullName><IsActive>true</IsActive>
 <ParentRef><ListID>80000005-1</ListID><FullName>acme:Warehouse</FullName></ParentRef><Sublevel>2</Sublevel>
</CustomerRet>
<VendorRet><ListID>80000010-1</ListID><Name>Pioneer Tool</Name><IsActive>true</IsActive></VendorRet>
<VendorRet><ListID>80000011-1</ListID><Name>allied lumber</Name><IsActive>true</IsActive></VendorRet>
<VendorRet><ListID>80000012-1</ListID><Name>Keller Concrete</Name><IsActive>true</IsActive></VendorRet>
<EmployeeRet><ListID>80000020-1</ListID><Name>Marcy Tran</Name><IsActive>true</IsActive></EmployeeRet>
<EmployeeRet><ListID>80000021-1</ListID><Name>Dana Whitfield</Name><IsActive>true</IsActive></EmployeeRet>
<OtherNameRet><ListID>80000030-1</ListID><Name>Vale, Margaret</Name><IsActive>true</IsActive></OtherNameRet>
<OtherNameRet><ListID>80000031-1</ListID><Name>Harrow, Thomas</Name><IsActive>true</IsActive></OtherNameRet>
<ClassRet><ListID>80000040-1</ListID><Name>Zeta</Name><FullName>Zeta</FullName><IsActive>true</IsActive>
 <Sublevel>0</Sublevel></ClassRet>
<ClassRet><ListID>80000041-1</ListID><Name>Alpha</Name><FullName>Alpha</FullName><IsActive>true</IsActive>
 <Sublevel>0</Sublevel></ClassRet>
<ClassRet><ListID>80000042-1</ListID><Name>Sub</Name><FullName>Zeta:Sub</FullName><IsActive>true</IsActive>
 <ParentRef><ListID>80000040-1</ListID><FullName>Zeta</FullName></ParentRef><Sublevel>1</Sublevel></ClassRet>
</CompanyFile>)";

const std::vector<std::string> kCustomersInOrder = {
    "acme",   "acme:annex",  "acme:Warehouse", "acme:Warehouse:Dock",
    "Acme 2", "Acme 2:Shed", "Baker, Ann",     "Zulu Freight"};

class AnswerOrderTest : public RequestTestBase {
 protected:
  void SetUp() override { Open(company_.Path(), kNow); }

  struct Case {
    std::string request;
    std::vector<std::string> names;
  };
  void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      pugi::xml_node rs = Send(c.request);
      EXPECT_EQ(StatusOf(rs), 0) << c.request << ": " << MessageOf(rs);
      EXPECT_EQ(Names(rs), c.names) << c.request;
    }
  }

  testing::TempFile company_{"answer_order_company.xml", kCompany};
};

TEST_F(AnswerOrderTest, CustomersComeInFullNameOrderEachJobRightAfterItsParent) {
  auto query = [](const std::string& filters) { return "<CustomerQueryRq>" + filters + "</CustomerQueryRq>"; };
  Check({
      {query("<ActiveStatus>All</ActiveStatus>"), kCustomersInOrder},
      {query(""),
       {"acme", "acme:annex", "acme:Warehouse", "acme:Warehouse:Dock", "Acme 2", "Acme 2:Shed", "Zulu Freight"}},
      // MaxReturned keeps the first of the name order, not of the file.
      {query("<MaxReturned>3</MaxReturned><ActiveStatus>All</ActiveStatus>"),
       {"acme", "acme:annex", "acme:Warehouse"}},
      // A range is a stretch of that order: the next page from the last name given goes on
      // with the jobs, then the name that merely begins with their parent's name.
      {query("<MaxReturned>3</MaxReturned><NameRangeFilter><FromName>ACME:WAREHOUSE</FromName><ToName></ToName>"
             "</NameRangeFilter>"),
       {"acme:Warehouse", "acme:Warehouse:Dock", "Acme 2"}},
      {query("<NameRangeFilter><FromName>acme:b</FromName><ToName>acme 2</ToName></NameRangeFilter>"),
       {"acme:Warehouse", "acme:Warehouse:Dock", "Acme 2"}},
      {query("<NameFilter><MatchCriterion>StartsWith</MatchCriterion><Name>ACME</Name></NameFilter>"),
       {"acme", "acme:annex", "acme:Warehouse", "acme:Warehouse:Dock", "Acme 2", "Acme 2:Shed"}},
      {query("<FromModifiedDate>2002-06-01</FromModifiedDate>"), {"acme:annex", "Acme 2", "Zulu Freight"}},
      // Records named one by one come in the same order, not in the order named.
      {query("<FullName>Zulu Freight</FullName><FullName>acme:warehouse:dock</FullName><FullName>ACME</FullName>"),
       {"acme", "acme:Warehouse:Dock", "Zulu Freight"}},
      {query("<ListID>80000006-1</ListID><ListID>80000004-1</ListID><ListID>80000001-1</ListID>"),
       {"Acme 2", "Acme 2:Shed", "Baker, Ann"}},
  });
}

// An added record and a renamed one take their places in the order, wherever the package
// filed them.
TEST_F(AnswerOrderTest, AnAddedOrRenamedCustomerTakesItsPlace) {
  pugi::xml_node rs = Send("<CustomerAddRq requestID = \"1\"><CustomerAdd><Name>Loading Bay</Name><ParentRef>"
                           "<FullName>acme:Warehouse</FullName></ParentRef></CustomerAdd></CustomerAddRq>");
  ASSERT_EQ(StatusOf(rs), 0) << MessageOf(rs);
  rs = Send("<CustomerModRq requestID = \"1\"><CustomerMod><ListID>80000002-1</ListID><EditSequence>7</EditSequence>"
            "<Name>Able Freight</Name></CustomerMod></CustomerModRq>");
  ASSERT_EQ(StatusOf(rs), 0) << MessageOf(rs);
  Check({{"<CustomerQueryRq><MaxReturned>6</MaxReturned><ActiveStatus>All</ActiveStatus></CustomerQueryRq>",
          {"Able Freight", "acme", "acme:annex", "acme:Warehouse", "acme:Warehouse:Dock",
           "acme:Warehouse:Loading Bay"}}});
}

TEST_F(AnswerOrderTest, VendorsEmployeesAndOtherNamesComeByNameOtherListsAsFiled) {
  Check({
      {"<VendorQueryRq><MaxReturned>2</MaxReturned></VendorQueryRq>", {"allied lumber", "Keller Concrete"}},
      {"<EmployeeQueryRq></EmployeeQueryRq>", {"Dana Whitfield", "Marcy Tran"}},
      {"<OtherNameQueryRq><FullName>Vale, Margaret</FullName><FullName>Harrow, Thomas</FullName></OtherNameQueryRq>",
       {"Harrow, Thomas", "Vale, Margaret"}},
      {"<ClassQueryRq></ClassQueryRq>", {"Zeta", "Alpha", "Zeta:Sub"}},
      {"<ClassQueryRq><MaxReturned>2</MaxReturned></ClassQueryRq>", {"Zeta", "Alpha"}},
      {"<ClassQueryRq><FullName>Zeta:Sub</FullName><FullName>Alpha</FullName></ClassQueryRq>", {"Zeta:Sub", "Alpha"}},
  });
}

// The entity query answers the four lists in turn, each in its own order, and MaxReturned
// cuts that answer.
TEST_F(AnswerOrderTest, TheEntityQueryAnswersEachListInItsOrder) {
  std::vector<std::string> all = kCustomersInOrder;
  all.insert(all.end(), {"Dana Whitfield", "Marcy Tran", "Harrow, Thomas", "Vale, Margaret", "allied lumber",
                         "Keller Concrete", "Pioneer Tool"});
  Check({
      {"<EntityQueryRq><ActiveStatus>All</ActiveStatus></EntityQueryRq>", all},
      {"<EntityQueryRq><MaxReturned>9</MaxReturned><ActiveStatus>All</ActiveStatus></EntityQueryRq>",
       std::vector<std::string>(all.begin(), all.begin() + 9)},
      {"<EntityQueryRq><FullName>Pioneer Tool</FullName><FullName>Harrow, Thomas</FullName>"
       "<FullName>Allied Lumber</FullName></EntityQueryRq>",
       {"Harrow, Thomas", "allied lumber", "Pioneer Tool"}},
  });
}

}  // namespace
}  // namespace brindlet::simulator
