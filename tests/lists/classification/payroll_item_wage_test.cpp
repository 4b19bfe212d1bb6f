/*
 * Unit tests for one payroll wage record, built from parsed XML elements with no connection.
 * Reading a record matches its WageType text in any case and leaves the record clean. An unknown
 * wage type raises, and the record stays New with no name. The image body writes the fields as
 * read and is refused while no wage type is set, and add and modify bodies always raise. Validate
 * depends only on entries already in Errors.
 */
#include <gtest/gtest.h>

#include <string>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/lists/classification/payroll_item_wage.h"
#include "tests/lists/classification/record_test_support.h"

namespace brindlet {
namespace {

using testing::Body;
using testing::Element;
using testing::RaisedBy;
using testing::Written;

TEST(PayrollItemWageTest, ReadsTheWageTypeByItsKey) {
  struct Case {
    const char* text;
    qbEnumWageType code;
  };
  // "salary" and "SALARY" both give qbSalary, so the wage type text is matched without regard to
  // case.
  const Case cases[] = {{"Hourly", qbHourly}, {"salary", qbSalary}, {"SALARY", qbSalary}};
  for (const Case& c : cases) {
    PayrollItemWage w;
    w.FromDom(Element(std::string("<PayrollItemWageRet><Name>Regular Pay</Name><IsActive>true</IsActive><WageType>") +
                      c.text + "</WageType></PayrollItemWageRet>"));
    EXPECT_EQ(w.WageType(), c.code) << c.text;
    EXPECT_EQ(w.FullName(), "Regular Pay");
    // CollectionKey equals the Name read, and ListID stays empty because the element carried none.
    EXPECT_EQ(w.CollectionKey(), "Regular Pay");
    EXPECT_EQ(w.ListID(), "");
    EXPECT_EQ(w.ObjectState(), qoObjectStateClean);
  }
}

TEST(PayrollItemWageTest, UnknownWageTypeStopsTheRead) {
  PayrollItemWage w;
  AutomationError e = RaisedBy([&] {
    // Name comes after WageType in this element, and the checks below show that neither the name
    // nor a clean state survives the failed read.
    w.FromDom(Element("<PayrollItemWageRet><WageType>Commission</WageType><Name>x</Name></PayrollItemWageRet>"));
  });
  EXPECT_NE(e.Number(), 0);
  EXPECT_EQ(w.Name(), "");
  EXPECT_EQ(w.ObjectState(), qoObjectStateNew);
}

TEST(PayrollItemWageTest, ImageNamesTheWageType) {
  PayrollItemWage w;
  w.FromDom(Element("<PayrollItemWageRet><ListID>W1</ListID><TimeCreated>2002-10-23T14:05:00</TimeCreated>"
                    "<TimeModified>2002-10-23T14:05:00</TimeModified><EditSequence>9</EditSequence>"
                    "<Name>Salary</Name><IsActive>false</IsActive><WageType>Salary</WageType></PayrollItemWageRet>"));
  // The image repeats every field read, in the same order, keeping IsActive false and EditSequence
  // 9 as given.
  EXPECT_EQ(Written(w, Body::Image),
            "<ListID>W1</ListID><TimeCreated>2002-10-23T14:05:00</TimeCreated>"
            "<TimeModified>2002-10-23T14:05:00</TimeModified>"
            "<EditSequence>9</EditSequence><Name>Salary</Name><IsActive>false</IsActive><WageType>Salary</WageType>");
}

TEST(PayrollItemWageTest, ImageWithoutAWageTypeIsRefused) {
  PayrollItemWage w;
  // A fresh record has no wage type, so its image raises from the type-code layer (source
  // "Brindlet: TypeCodes") rather than from the record.
  AutomationError e = RaisedBy([&] { Written(w, Body::Image); });
  EXPECT_EQ(e.Number(), kErrObject);
  EXPECT_EQ(e.Source(), "Brindlet: TypeCodes");
  EXPECT_EQ(e.Description(), kMsgUnknownCode);
}

TEST(PayrollItemWageTest, AddAndModifyBodiesAreRefused) {
  PayrollItemWage w;
  const std::pair<Body, const char*> cases[] = {{Body::Add, "XMLInsert not allowed"},
                                               {Body::Modify, "XMLModify not allowed"}};
  for (const auto& [body, text] : cases) {
    // body = body copies the structured binding into the lambda, while the record is still
    // captured by reference.
    AutomationError e = RaisedBy([&, body = body] { Written(w, body); });
    EXPECT_EQ(e.Number(), kErrObject);
    EXPECT_EQ(e.Source(), "Brindlet: PayrollItemWage");
    EXPECT_EQ(e.Description(), text);
  }
  // The refused writes leave the record's object type unchanged.
  EXPECT_EQ(w.ObjectType(), qoObjectTypePayrollItemWage);
}

// A wage item checks no rule: it is valid exactly while its Errors are empty, in any
// state, and Validate keeps the entries.
TEST(PayrollItemWageTest, ValidateKeepsTheEntriesItFinds) {
  PayrollItemWage w;
  EXPECT_TRUE(w.Validate());
  // One entry added from outside is enough to fail Validate, and Validate neither clears it nor
  // adds its own, so Count stays 1.
  w.Errors()->Add(5, "Name", "set by the caller");
  EXPECT_FALSE(w.Validate());
  EXPECT_EQ(w.Errors()->Count(), 1);
  // A successful read does not clear Errors either, so the record is still invalid afterwards.
  w.FromDom(Element("<PayrollItemWageRet><Name>x</Name></PayrollItemWageRet>"));
  EXPECT_FALSE(w.Validate());
}

}  // namespace
}  // namespace brindlet
