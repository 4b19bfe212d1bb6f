// The column rules of a record's row: references from their own children, addresses by line,
// time stamps as dates, plain texts cut only to the size of a character column.
#include "tests/export/export_test_fixture.h"

namespace brindlet::testing {
namespace {

class RecordColumnsTest : public ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    if (IsSkipped()) return;
    Db().Execute(
        "CREATE TABLE \"Wide\" (\"ListID\" VARCHAR(10), \"Code\" VARCHAR(3), \"ParentRef_ListID\" VARCHAR(36), "
        "\"ParentRef_FullName\" VARCHAR(400), \"OwnerRef_ListID\" VARCHAR(36), \"OwnerRef_FullName\" VARCHAR(400), "
        "\"LongRef_ListID\" VARCHAR(36), \"LongRef_FullName\" VARCHAR(400), \"shipaddress_Addr1\" VARCHAR(41), "
        "\"shipaddress_City\" VARCHAR(5), \"Tagref\" VARCHAR(50), \"TimeCreated\" TIMESTAMP, "
        "\"Amount\" NUMERIC(18,5), \"Name\" VARCHAR(8), \"DataExt\" VARCHAR(50), \"Memo\" TEXT, \"Count\" INTEGER)");
  }
};

TEST_P(RecordColumnsTest, EachChildElementFillsItsColumnsByItsRule) {
  const std::string x300(300, 'x');
  OnThread([&] {
    ExportRecords("<WideRet>"
                  "<ListID>123456789012</ListID>"
                  "<Code>AB</Code>"
                  "<ParentRef><ListID>80000001-1</ListID><FullName>Accounts Payable</FullName></ParentRef>"
                  "<OwnerRef><FullName>Abe  Lincoln Jr</FullName></OwnerRef>"
                  "<LongRef><ListID>9</ListID><FullName>" + x300 + "</FullName></LongRef>"
                  "<shipaddress><Addr1>1 Main St</Addr1><City>Springfield</City></shipaddress>"
                  "<Tagref><ListID>1</ListID><FullName>x</FullName></Tagref>"
                  "<TimeCreated>2002-10-23T08:15:30-05:00</TimeCreated>"
                  "<Amount>1234.56789012345678901234</Amount>"
                  "<Name>Zoë Čapekovič</Name>"
                  "<DataExt><A>a</A><B>b</B></DataExt>"
                  "<Notes>never written</Notes><NOTES>nor this</NOTES>"
                  "<Memo>" + x300 + "</Memo>"
                  "<Count>1234567890</Count>"
                  "</WideRet>",
                  "Wide");
  });
  struct Case {
    const char* column;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"ListID", "1234567890"},                       // cut to its character column's size
      {"Code", "AB"},
      {"ParentRef_ListID", "80000001-1"},
      {"ParentRef_FullName", "Accounts Payable"},
      {"OwnerRef_ListID", std::nullopt},              // a name without an id keeps every word
      {"OwnerRef_FullName", "Abe  Lincoln Jr"},
      {"LongRef_FullName", std::string(255, 'x')},    // a reference's full name stops at 255
      {"shipaddress_Addr1", "1 Main St"},             // address in any letter case
      {"shipaddress_City", "Sprin"},
      {"Tagref", "1 x"},                              // "ref" in lower case is a plain element
      {"Name", "Zoë Čape"},                           // cut by characters, not bytes
      {"DataExt", "a b"},
      {"Memo", x300},                                 // a text column without a size is never cut
      {"Count", "1234567890"},                        // numbers are never cut
  };
  for (const Case& c : cases)
    EXPECT_EQ(Value(std::string("SELECT \"") + c.column + "\" FROM \"Wide\""), c.expected) << c.column;
  EXPECT_EQ(Value("SELECT \"TimeCreated\" FROM \"Wide\"")->substr(0, 19), "2002-10-23 08:15:30");
  EXPECT_NEAR(std::stod(*Value("SELECT \"Amount\" FROM \"Wide\"")), 1234.56789, 1e-4);
}

// Each element's rule and column are worked out once per export and found again by the element
// that followed the previous one in the row before: rows whose elements come in another order,
// are missing, or carry a prefix still fill exactly their own columns, and two joined texts of
// one row keep their own values.
TEST_P(RecordColumnsTest, RowsOfEveryShapeFillTheirOwnColumns) {
  OnThread([&] {
    ExportRecords("<WideRet><ListID>1</ListID><ParentRef><ListID>P1</ListID><FullName>Parent</FullName></ParentRef>"
                  "<DataExt><A>a</A><B>b</B></DataExt><Memo><C>c</C><D>d</D></Memo></WideRet>"
                  "<WideRet><Memo>m2</Memo><ListID>2</ListID><ParentRef><FullName>Only a name</FullName></ParentRef>"
                  "</WideRet>"
                  "<WideRet><q:ListID>3</q:ListID><shipaddress><City>Here</City><Addr1>A3</Addr1></shipaddress>"
                  "</WideRet>"
                  "<WideRet><ListID>4</ListID><shipaddress><Addr1>A4</Addr1></shipaddress><Memo>m4</Memo></WideRet>",
                  "Wide");
  });
  const std::vector<Row> expected = {
      {"1", "P1", "Parent", "a b", "c d", std::nullopt, std::nullopt},
      {"2", std::nullopt, "Only a name", std::nullopt, "m2", std::nullopt, std::nullopt},
      {"3", std::nullopt, std::nullopt, std::nullopt, std::nullopt, "A3", "Here"},
      {"4", std::nullopt, std::nullopt, std::nullopt, "m4", "A4", std::nullopt},
  };
  EXPECT_EQ(Db().Query("SELECT \"ListID\", \"ParentRef_ListID\", \"ParentRef_FullName\", \"DataExt\", \"Memo\", "
                       "\"shipaddress_Addr1\", \"shipaddress_City\" FROM \"Wide\" ORDER BY \"ListID\""),
            expected);
}

// The two time stamps keep the time of day the package gave them (its zone is not applied);
// the transaction's own dates stay dates.
TEST_P(RecordColumnsTest, TimeStampsKeepTheirTimeOfDayAndDatesStayDates) {
  OnThread([&] {
    ExportRecords("<InvoiceRet><TxnID>7-1</TxnID><TimeCreated>2002-10-23T08:15:30-05:00</TimeCreated>"
                  "<TimeModified>2002-11-02T23:59:59+01:00</TimeModified><TxnDate>2002-10-23</TxnDate>"
                  "<DueDate>2002-11-22</DueDate><ShipDate>2002-10-24</ShipDate></InvoiceRet>",
                  "Invoice");
  });
  struct Case {
    const char* column;
    std::string expected;
  };
  const Case cases[] = {
      {"TimeCreated", "2002-10-23 08:15:30"},
      {"TimeModified", "2002-11-02 23:59:59"},
      {"TxnDate", "2002-10-23"},
      {"DueDate", "2002-11-22"},
      {"ShipDate", "2002-10-24"},
  };
  for (const Case& c : cases) {
    std::optional<std::string> value = Value(std::string("SELECT \"") + c.column + "\" FROM \"Invoice\"");
    ASSERT_TRUE(value) << c.column;
    // A back end may add a fraction of a second to a time stamp, never a time to a date.
    if (value->size() > 19) value->resize(19);
    EXPECT_EQ(*value, c.expected) << c.column;
  }
}

INSTANTIATE_EXPORT_BACKENDS(RecordColumnsTest);

}  // namespace
}  // namespace brindlet::testing
