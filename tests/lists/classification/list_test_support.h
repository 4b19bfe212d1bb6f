#pragma once
// The classification lists against the stand-in package: a small company holding records
// of every classification list, a fresh connected thread per test, and the request bodies
// the package received.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brindlet/core/company.h"
#include "brindlet/core/qb_connection.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/engine/list_collection.h"
#include "brindlet/lists/classification/sales_reps.h"
#include "tests/core/session_test_support.h"

namespace brindlet::testing {

// The same tree in each hierarchical list, identifiers <prefix>1 to <prefix>5: Retail,
// Retail:North, Retail:North:East, Wholesale (inactive) and Wholesale:Bulk.
inline std::string FamilyTree(const std::string& kind, const std::string& prefix) {
  struct Node {
    const char* name;
    const char* fullName;
    const char* active;
    int parent;  // 0: top level
    int sublevel;
  };
  static const Node kNodes[] = {{"Retail", "Retail", "true", 0, 0},
                                {"North", "Retail:North", "true", 1, 1},
                                {"East", "Retail:North:East", "true", 2, 2},
                                {"Wholesale", "Wholesale", "false", 0, 0},
                                {"Bulk", "Wholesale:Bulk", "true", 4, 1}};
  std::string out;
  for (int i = 0; i < 5; ++i) {
    const Node& n = kNodes[i];
    const std::string day = "2002-10-0" + std::to_string(i + 1) + "T09:00:00";
    out += "<" + kind + "Ret><ListID>" + prefix + std::to_string(i + 1) + "</ListID><TimeCreated>" + day +
           "</TimeCreated><TimeModified>" + day + "</TimeModified><EditSequence>1</EditSequence><Name>" + n.name +
           "</Name><FullName>" + n.fullName + "</FullName><IsActive>" + n.active + "</IsActive>";
    if (n.parent)
      out += "<ParentRef><ListID>" + prefix + std::to_string(n.parent) + "</ListID><FullName>" +
             kNodes[n.parent - 1].fullName + "</FullName></ParentRef>";
    out += "<Sublevel>" + std::to_string(n.sublevel) + "</Sublevel></" + kind + "Ret>";
  }
  return out;
}

// The tree above in each hierarchical list, and a few records of each of the other lists.
inline const std::string kClassificationCompany = CompanyFile(
    "<CompanyName>Lists Co</CompanyName>",
    FamilyTree("Class", "C") + FamilyTree("CustomerType", "T") + FamilyTree("JobType", "J") +
        FamilyTree("VendorType", "V") +
    // Customer messages.
    "<CustomerMsgRet><ListID>M1</ListID><TimeCreated>2002-10-01T09:00:00</TimeCreated>"
    "<TimeModified>2002-10-01T09:00:00</TimeModified><EditSequence>1</EditSequence>"
    "<Name>Thank you for your business.</Name><IsActive>true</IsActive></CustomerMsgRet>"
    "<CustomerMsgRet><ListID>M2</ListID><Name>Net 30, please.</Name><IsActive>false</IsActive></CustomerMsgRet>"
    // Entities a sales representative can stand for, and one it cannot.
    "<EmployeeRet><ListID>E1</ListID><Name>Dana Whitfield</Name><IsActive>true</IsActive></EmployeeRet>"
    "<VendorRet><ListID>E2</ListID><Name>Allied Lumber</Name><IsActive>true</IsActive></VendorRet>"
    "<OtherNameRet><ListID>E3</ListID><Name>Harrow, Thomas</Name><IsActive>true</IsActive></OtherNameRet>"
    "<CustomerRet><ListID>E4</ListID><Name>Acme</Name><FullName>Acme</FullName><IsActive>true</IsActive>"
    "<Sublevel>0</Sublevel></CustomerRet>"
    "<SalesRepRet><ListID>R1</ListID><Initial>DW</Initial><IsActive>true</IsActive>"
    "<SalesRepEntityRef><ListID>E1</ListID><FullName>Dana Whitfield</FullName></SalesRepEntityRef>"
    "<Name>DW</Name></SalesRepRet>"
    // To-do notes: open, done, and an inactive one.
    "<ToDoRet><ListID>D1</ListID><TimeModified>2002-10-01T09:00:00</TimeModified><Notes>Order lumber</Notes>"
    "<IsActive>true</IsActive><IsDone>false</IsDone><ReminderDate>2002-10-15</ReminderDate></ToDoRet>"
    "<ToDoRet><ListID>D2</ListID><TimeModified>2002-10-02T09:00:00</TimeModified><Notes>Call inspector</Notes>"
    "<IsActive>true</IsActive><IsDone>true</IsDone></ToDoRet>"
    "<ToDoRet><ListID>D3</ListID><TimeModified>2002-10-03T09:00:00</TimeModified><Notes>Old note</Notes>"
    "<IsActive>false</IsActive><IsDone>false</IsDone></ToDoRet>"
    // Payroll wage items.
    "<PayrollItemWageRet><ListID>W1</ListID><TimeCreated>2002-10-01T09:30:00</TimeCreated>"
    "<TimeModified>2002-10-01T09:30:00</TimeModified><EditSequence>1</EditSequence><Name>Regular Pay</Name>"
    "<IsActive>true</IsActive><WageType>Hourly</WageType></PayrollItemWageRet>"
    "<PayrollItemWageRet><ListID>W2</ListID><TimeCreated>2002-10-02T09:30:00</TimeCreated>"
    "<TimeModified>2002-10-02T09:30:00</TimeModified><EditSequence>1</EditSequence><Name>Salary</Name>"
    "<IsActive>true</IsActive><WageType>Salary</WageType></PayrollItemWageRet>"
    "<PayrollItemWageRet><ListID>W3</ListID><Name>Old Rate</Name><IsActive>false</IsActive>"
    "<WageType>Hourly</WageType></PayrollItemWageRet>");

// Query arguments with only MaxReturned given.
inline QueryArgs MaxOf(std::optional<int32_t> maxReturned) {
  QueryArgs args;
  args.MaxReturned = maxReturned;
  return args;
}

// The request elements of a message: what the message holds inside QBXMLMsgsRq.
inline std::string Inside(const std::string& message) {
  const size_t open = message.find("<QBXMLMsgsRq");
  const size_t start = message.find('>', open) + 1;
  const size_t end = message.rfind("</QBXMLMsgsRq>");
  return open == std::string::npos || end == std::string::npos ? message : message.substr(start, end - start);
}

// Another program, on a connection and thread of its own, adds a sales rep to the company the
// package has open, as a second program or a person at the package may at any time.
inline void RepAddedElsewhere(const std::string& initial, const std::string& entity) {
  OnFreshThread([&] {
    auto connection = std::make_shared<QBConnection>();
    ASSERT_EQ(connection->Connect("", "Another program", qbOpenModeDontCare), 0);
    Ref<SalesReps> reps = TS().gCompany->SalesReps();
    reps->Add({.Initial = initial, .EntityFullName = entity});
    EXPECT_EQ(reps->Commit(), 0);
    EXPECT_EQ(reps->Errors()->Count(), 0);
  });
}

class ClassificationListTest : public SimulatorTest {
 protected:
  void SetUp() override {
    SimulatorTest::SetUp();
    company_ = std::make_unique<TempFile>("classification_company.xml", kClassificationCompany);
    Package().SetOpenCompanyFile(company_->Path());
  }

  // Runs f on a fresh thread connected to the company above, recording only what f sends.
  void Connected(const std::function<void(Company&)>& f) {
    OnFreshThread([&] {
      auto connection = std::make_shared<QBConnection>();
      ASSERT_EQ(connection->Connect("", "Classification lists", qbOpenModeDontCare), 0);
      Package().ClearRecords();
      seen_ = 0;
      ShowingMembersErrors([&] { f(*TS().gCompany); });
    });
  }

  // The master collection of that name.
  template <class T>
  static Ref<T> Master(Company& company, const char* name) {
    return std::dynamic_pointer_cast<T>(company.Collection(name));
  }

  // The request elements of every message sent since the last call.
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    const std::vector<std::string> all = Package().Requests();
    for (size_t i = seen_; i < all.size(); ++i) out.push_back(Inside(all[i]));
    seen_ = all.size();
    return out;
  }
  // Forgets what was sent so far.
  void Mark() { seen_ = Package().Requests().size(); }

 private:
  std::unique_ptr<TempFile> company_;
  size_t seen_ = 0;
};

}  // namespace brindlet::testing
