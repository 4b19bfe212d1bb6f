#pragma once
// The fixture of the export tests: each test runs once per database back end, on a fresh
// thread (the export's connection and the database mode are per thread) against the stand-in
// package, and reads what the export wrote with plain SQL.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "brindlet/core/company.h"
#include "brindlet/core/qb_connection.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/export/export_to_database.h"
#include "brindlet/platform/ado/ado_error.h"
#include "brindlet/platform/xml/xml_document.h"
#include "tests/core/session_test_support.h"
#include "tests/export/export_test_support.h"

namespace brindlet::testing {

class ExportTest : public SimulatorTest, public ::testing::WithParamInterface<Backend> {
 protected:
  void SetUp() override {
    SimulatorTest::SetUp();
    std::string why;
    db_ = MakeTestDatabase(GetParam(), why);
    if (!db_) GTEST_SKIP() << why;
  }

  TestDatabase& Db() { return *db_; }

  // Runs f on a fresh thread whose caller's connection is set when the database is reached
  // through one.
  void OnThread(const std::function<void()>& f) {
    OnFreshThread([&] {
      db_->Connect();
      f();
    });
  }

  // As OnThread, connected to the sample company.
  void OnConnectedThread(const std::function<void()>& f) {
    OnThread([&] {
      auto connection = std::make_shared<QBConnection>();
      TS().gConnection = connection;
      ASSERT_EQ(connection->Connect("", "Export tests", qbOpenModeDontCare), 0);
      ShowingMembersErrors(f);
    });
  }

  static Ref<qcList> List(const std::string& name) {
    return std::dynamic_pointer_cast<qcList>(TS().gCompany->Collection(name));
  }

  // Exports hand-made records (the children of a response element) under `table`.
  void ExportRecords(const std::string& records, const std::string& table) {
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml("<QueryRs>" + records + "</QueryRs>"));
    ExportToDatabase(doc.DocumentElement(), db_->ExportPath(), Variant(table));
  }

  std::optional<std::string> Value(const std::string& sql) { return db_->Value(sql); }

 private:
  std::unique_ptr<TestDatabase> db_;
};

#define INSTANTIATE_EXPORT_BACKENDS(suite)                                                                   \
  INSTANTIATE_TEST_SUITE_P(Backends, suite,                                                                  \
                           ::testing::Values(::brindlet::testing::Backend::SqliteFile,                      \
                                             ::brindlet::testing::Backend::SqliteOdbc,                      \
                                             ::brindlet::testing::Backend::Postgres),                       \
                           [](const auto& info) { return ::brindlet::testing::BackendName(info.param); })

}  // namespace brindlet::testing
