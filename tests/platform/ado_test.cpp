// The data layer on its own: what a declared column type stands for, which sources and names
// reach SQL text, what every back end refuses, and the row life cycle of a record set.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>

#include "brindlet/core/value_forms.h"
#include "brindlet/platform/ado/ado_error.h"
#include "brindlet/platform/ado/command.h"
#include "brindlet/platform/ado/connection.h"
#include "brindlet/platform/ado/database_driver.h"
#include "brindlet/platform/ado/recordset.h"
#include "brindlet/platform/ado/sqlite_driver.h"
#include "brindlet/platform/automation/automation_error.h"
#include "tests/core/session_test_support.h"

namespace brindlet::ado {
namespace {

using testing::ErrorOf;

// DescribeDeclaredType reads the declared type case-insensitively and takes the size from the
// parentheses, so VARCHAR(41) gives 41. TEXT and an empty declaration both give adLongVarWChar
// with size 536870910, and NUMERIC(18,5) gives size 19.
TEST(AdoColumnTypes, DeclaredSqliteTypesGiveTheTypeAndSizeOfTheirColumn) {
  struct Case {
    const char* declared;
    DataTypeEnum type;
    int32_t size;
  };
  const Case cases[] = {
      {"VARCHAR(41)", adVarWChar, 41}, {"nvarchar(5)", adVarWChar, 5},  {"CHAR(3)", adWChar, 3},
      {"TEXT", adLongVarWChar, 536870910}, {"", adLongVarWChar, 536870910}, {"INTEGER", adInteger, 4},
      {"BIGINT", adBigInt, 8},         {"BOOLEAN", adBoolean, 2},       {"NUMERIC(18,5)", adNumeric, 19},
      {"DOUBLE PRECISION", adDouble, 8}, {"DATETIME", adDBTimeStamp, 16}, {"TIMESTAMP", adDBTimeStamp, 16},
      {"DATE", adDBDate, 6},
  };
  for (const Case& c : cases) {
    ColumnInfo info = SqliteDriver::DescribeDeclaredType(c.declared);
    EXPECT_EQ(info.type, c.type) << c.declared;
    EXPECT_EQ(info.definedSize, c.size) << c.declared;
  }
}

// Plain names made of letters, digits and underscores, not starting with a digit, are wrapped in
// double quotes, even reserved words such as Check and Desc. Anything else raises
// adErrInvalidArgument: empty, leading digit, space, quote, semicolon, non-ASCII, hyphen or
// brackets.
TEST(AdoNames, OnlyPlainNamesReachSqlText) {
  for (const char* name : {"Customer", "_x", "Check", "Desc", "BillAddress_Addr1", "a1"})
    EXPECT_EQ(QuoteIdentifier(name), std::string("\"") + name + "\"") << name;
  for (const char* name : {"", "1a", "a b", "a\"b", "a;b", "Nämé", "x-y", "[x]"}) {
    auto error = ErrorOf([&] { QuoteIdentifier(name); });
    ASSERT_TRUE(error) << name;
    EXPECT_EQ(error->Number(), adErrInvalidArgument) << name;
  }
}

// A table name comes back only for a bare SELECT * FROM with a single table name, which may be
// quoted or bracketed and may carry extra spaces or lowercase keywords. A WHERE clause, a column
// list, another statement or a quoted name holding a quote all give an empty result.
TEST(AdoNames, ARecordSetOpensOnlyAWholeTable) {
  struct Case {
    const char* source;
    const char* table;
  };
  const Case cases[] = {
      {"SELECT * FROM  Customer", "Customer"}, {"select * from \"Check\"", "Check"}, {"SELECT * FROM [Desc] ", "Desc"},
      {"SELECT * FROM Customer WHERE 1=1", ""}, {"SELECT Name FROM Customer", ""}, {"DELETE FROM Customer", ""},
      {"SELECT * FROM \"a\"\"b\"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Recordset::TableOfSource(c.source), c.table) << c.source;
}

// A decimal too large for a double, written out in full.
const std::string kHugeDecimalText = "1" + std::string(400, '0') + ".5";
// Both objects are at namespace scope in this one file, so the string is built first and the
// pointer stays valid for the whole run.
const char* const kHugeDecimal = kHugeDecimalText.c_str();

TEST(AdoValues, EveryBackEndRefusesTheSameTexts) {
  struct Case {
    DataTypeEnum type;
    int32_t size;
    const char* text;
    bool fits;
  };
  // The size counts characters, not bytes: "äöü" fits size 3, and the long text type ignores its
  // size. Integers reject fractions. Numerics accept a sign, an exponent and a trailing dot, but
  // reject a comma, a second dot and a bare sign. Booleans take true or false in any case. Dates
  // must be ISO. Doubles too large for the type are refused.
  const Case cases[] = {
      {adVarWChar, 3, "abc", true},         {adVarWChar, 3, "abcd", false},     {adVarWChar, 3, "äöü", true},
      {adLongVarWChar, 10, "longer than ten", true}, {adInteger, 4, "-12", true}, {adInteger, 4, "12.5", false},
      {adInteger, 4, "soon", false},        {adNumeric, 19, "1234.5678", true}, {adNumeric, 19, "1,5", false},
      {adBoolean, 2, "true", true},         {adBoolean, 2, "False", true},      {adBoolean, 2, "yes", false},
      {adDBDate, 6, "2002-10-23", true},    {adDBTimeStamp, 16, "2002-10-23T08:15:30", true},
      {adDBDate, 6, "23/10/2002", false},
      {adNumeric, 19, "-0.25", true},       {adNumeric, 19, "+12.50", true},    {adNumeric, 19, "1e3", true},
      {adNumeric, 19, "12.5.1", false},     {adNumeric, 19, "-", false},        {adNumeric, 19, "12.", true},
      {adDouble, 8, "1e999", false},        {adDouble, 8, kHugeDecimal, false},
  };
  for (const Case& c : cases) {
    ColumnInfo column{"C", c.type, c.size};
    auto error = ErrorOf([&] { CheckTextFits("test", column, c.text); });
    EXPECT_EQ(!error, c.fits) << c.text << " in type " << c.type;
    if (error) {
      EXPECT_EQ(error->Number(), kErrProvider);
    }
  }
}

// A date goes into a database column with the day and time a saved file gives it: the last
// day's last second too, which a rounding to the next midnight (a day the range lacks) made
// raise overflow, and a time before the epoch, which counts away from its day.
TEST(AdoValues, ADateIsWrittenWithTheDayAndTimeASavedFileGivesIt) {
  // One second expressed as a fraction of a day, the unit Date serials count in.
  constexpr double kSecond = 1.0 / 86400;
  struct Case {
    Date date;
    const char* text;
  };
  // Serial 37552 plus 86399.6 seconds rounds to the next midnight, 2002-10-24. On the last day,
  // 86399.9 seconds stays at 23:59:59. A serial of -1.25 is day -1, 1899-12-29, plus 6 hours. At
  // -1 minus 86399.6 seconds, the time rounds up into day 0, 1899-12-30.
  const Case cases[] = {
      {Date(Date::kLastDay + 86399.9 * kSecond), "9999-12-31 23:59:59"},
      {Date(Date::kLastDay - 0.1 * kSecond), "9999-12-31 00:00:00"},
      {Date(37552 + 86399.6 * kSecond), "2002-10-24 00:00:00"},
      {Date(-1.25), "1899-12-29 06:00:00"},
      {Date(-1 - 86399.6 * kSecond), "1899-12-30 00:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DateTimeText(c.date), c.text);
    std::string xml = DateTimeToXml(c.date);
    // DateTimeToXml puts 'T' at position 10. Swapping it for a space checks that both formatters
    // give the same day and time.
    xml[10] = ' ';
    EXPECT_EQ(xml, c.text);
  }
  // The day after the last day raises rtOverflow.
  EXPECT_EQ(ErrorOf([] { DateTimeText(Date(Date::kLastDay + 1)); })->Number(), rtOverflow);
}

// Each test gets a fresh file holding table T (Name VARCHAR(5), Flag BOOLEAN, Count INTEGER),
// opened through Connection with the string "shown". Rows reads the table back through raw
// sqlite3, apart from the layer, with quote() so NULLs and texts can be told apart.
class AdoSqliteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the file name keeps test processes running side by side from sharing one
    // file.
    path_ = (std::filesystem::temp_directory_path() / ("brindlet_ado_" + std::to_string(::getpid()) + ".db")).string();
    sqlite3* db = nullptr;
    sqlite3_open(path_.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE \"T\" (\"Name\" VARCHAR(5), \"Flag\" BOOLEAN, \"Count\" INTEGER)", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
    connection_ = std::make_shared<Connection>();
    connection_->OpenDatabaseFile(path_, "shown");
  }
  void TearDown() override {
    // The connection is dropped before the file is removed.
    connection_.reset();
    std::filesystem::remove(path_);
  }
  std::string Rows() {
    sqlite3* db = nullptr;
    sqlite3_open(path_.c_str(), &db);
    std::string out;
    sqlite3_exec(
        db, "SELECT quote(\"Name\"), quote(\"Flag\"), quote(\"Count\") FROM \"T\" ORDER BY rowid",
        [](void* o, int n, char** values, char**) {
          // Values within a row are joined by commas, and each row ends with a semicolon.
          for (int i = 0; i < n; ++i) *static_cast<std::string*>(o) += std::string(values[i]) + (i + 1 < n ? "," : ";");
          return 0;
        },
        &out, nullptr);
    sqlite3_close(db);
    return out;
  }
  std::string path_;
  Ref<Connection> connection_;
};

TEST_F(AdoSqliteTest, ADatabaseFileMustExistAndIsNeverReadAsAUriOrMemoryName) {
  // A missing file, ":memory:", an empty path and a "file:" URI all raise kErrProvider and leave
  // the connection closed. The next check confirms that no ":memory:" file was created.
  for (std::string path : {std::string("/nonexistent/x.db"), std::string(":memory:"), std::string(""),
                           "file:" + path_ + "?mode=memory"}) {
    auto c = std::make_shared<Connection>();
    auto error = ErrorOf([&] { c->OpenDatabaseFile(path, "x"); });
    ASSERT_TRUE(error) << path;
    EXPECT_EQ(error->Number(), kErrProvider) << path;
    EXPECT_EQ(c->State(), adStateClosed);
  }
  EXPECT_FALSE(std::filesystem::exists(":memory:"));
  EXPECT_EQ(connection_->ConnectionString(), "shown");
  // The connection string reads back as given and cannot be changed while the connection is open.
  EXPECT_EQ(ErrorOf([&] { connection_->ConnectionString("other"); })->Number(), adErrObjectOpen);
}

TEST_F(AdoSqliteTest, AddingARowSavesThePendingOneAndClosingDropsIt) {
  Recordset rs;
  rs.Open("SELECT * FROM T", connection_, adOpenDynamic, adLockOptimistic);
  rs.AddNew();
  // Field names are matched without regard to case.
  rs.Fields("name").Value(Variant("a"));
  // The text "true" is stored as 1 in the BOOLEAN column.
  rs.Fields("Flag").Value(Variant("true"));
  rs.AddNew();  // saves the first row
  // Empty text is stored as NULL, and Name, never set in this row, is NULL as well.
  rs.Fields("Count").Value(Variant(""));
  rs.Fields("Flag").Value(Variant("false"));
  rs.Update();
  rs.AddNew();
  rs.Fields("Name").Value(Variant("lost"));
  // Close drops the pending "lost" row without saving it.
  rs.Close();
  EXPECT_EQ(Rows(), "'a',1,NULL;NULL,0,NULL;");
}

// A writer may look a column up once and fill it by position, and lend it a text instead of
// copying it; the row is the same as one filled by name with copies.
TEST_F(AdoSqliteTest, FieldsByPositionAndBorrowedTextsFillRowsAsByName) {
  Recordset rs;
  rs.Open("SELECT * FROM T", connection_, adOpenDynamic, adLockOptimistic);
  // The position from FieldIndex addresses the same Field object that the name lookup returns.
  const size_t name = rs.FieldIndex("NAME");
  EXPECT_EQ(&rs.FieldAt(name), &rs.Fields("Name"));
  EXPECT_EQ(ErrorOf([&] { rs.FieldIndex("Missing"); })->Number(), adErrItemNotFound);
  // An unknown name and a name that could not be quoted fail with different codes.
  EXPECT_EQ(ErrorOf([&] { rs.FieldIndex("Name\"; --"); })->Number(), adErrInvalidArgument);
  // Each lent string is kept alive through the Update that reads it. Changing lent to "ef"
  // afterwards leaves the stored 'ab' untouched.
  std::string lent = "ab";
  rs.AddNew();
  rs.FieldAt(name).BorrowText(lent);
  rs.Update();
  rs.AddNew();
  rs.FieldAt(name).BorrowText(lent);
  rs.FieldAt(name).Text("cd");  // a copy given after a loan replaces it
  rs.Update();
  rs.AddNew();
  rs.FieldAt(name).BorrowText(lent);
  // A Value given after a loan replaces the loan, just as Text does.
  rs.FieldAt(name).Value(Variant("gh"));
  rs.Update();
  // Five two-byte characters fit VARCHAR(5), because the size counts characters rather than bytes.
  const std::string fiveLetters = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";  // ten bytes
  rs.AddNew();
  rs.FieldAt(name).BorrowText(fiveLetters);
  rs.Update();
  lent = "ef";
  EXPECT_EQ(Rows(), "'ab',NULL,NULL;'cd',NULL,NULL;'gh',NULL,NULL;'" + fiveLetters + "',NULL,NULL;");
  // A sixth character goes past the column size and is refused at Update.
  const std::string sixLetters = fiveLetters + "e";
  rs.AddNew();
  rs.FieldAt(name).BorrowText(sixLetters);
  EXPECT_EQ(ErrorOf([&] { rs.Update(); })->Number(), kErrProvider);
}

TEST_F(AdoSqliteTest, MisuseRaisesTheLayersOwnErrors) {
  Recordset rs;
  // AddNew on a record set that was never opened raises adErrObjectClosed.
  EXPECT_EQ(ErrorOf([&] { rs.AddNew(); })->Number(), adErrObjectClosed);
  rs.Open("SELECT * FROM T", connection_, adOpenForwardOnly, adLockReadOnly);
  // A forward-only, read-only record set refuses AddNew, and Update with no pending row raises
  // adErrNoCurrentRecord.
  EXPECT_EQ(ErrorOf([&] { rs.AddNew(); })->Number(), adErrInvalidArgument);
  EXPECT_EQ(ErrorOf([&] { rs.Update(); })->Number(), adErrNoCurrentRecord);
  EXPECT_EQ(ErrorOf([&] { rs.Fields("Missing"); })->Number(), adErrItemNotFound);
  EXPECT_EQ(ErrorOf([&] { rs.Fields("Name\"; --"); })->Number(), adErrInvalidArgument);
  rs.Close();
  Recordset missing;
  // Opening a table that does not exist raises kErrProvider.
  EXPECT_EQ(ErrorOf([&] { missing.Open("SELECT * FROM NoSuch", connection_, adOpenDynamic, adLockOptimistic); })
                ->Number(),
            kErrProvider);
  connection_->Close();
  // Closing twice raises adErrObjectClosed, and so does executing a Command on the closed
  // connection.
  EXPECT_EQ(ErrorOf([&] { connection_->Close(); })->Number(), adErrObjectClosed);
  Command command;
  command.ActiveConnection(connection_);
  command.CommandText("DELETE FROM \"T\"");
  EXPECT_EQ(ErrorOf([&] { command.Execute(); })->Number(), adErrObjectClosed);
}

}  // namespace
}  // namespace brindlet::ado
