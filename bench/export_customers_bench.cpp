// Exporting a query response of N customers into a SQLite file, beside raw prepared inserts
// of the same rows into the same kind of file. Counters: `throughput_ratio` (raw insert time /
// export time, measured in the same run; the target is at least 0.5) and `peak_B/rec` (most
// bytes held at once during one export).

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_memory.h"
#include "bench/customer_records.h"
#include "brindlet/core/enums.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/export/export_to_database.h"
#include "brindlet/platform/system/message_box.h"
#include "brindlet/platform/xml/xml_document.h"

namespace brindlet {
namespace {

using Clock = std::chrono::steady_clock;

// A database file with the tests' schema, removed at the end.
class SchemaFile {
 public:
  SchemaFile() : path_((std::filesystem::temp_directory_path() /
                        ("brindlet_export_bench_" + std::to_string(::getpid()) + ".db")).string()) {
    std::ifstream in(std::string(BRINDLET_FIXTURES_DIR) + "/export/sqlite.sql");
    std::stringstream ddl;
    ddl << in.rdbuf();
    sqlite3* db = Open();
    sqlite3_exec(db, ("BEGIN;" + ddl.str() + "COMMIT;").c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  ~SchemaFile() { std::filesystem::remove(path_); }
  const std::string& Path() const { return path_; }
  sqlite3* Open() const {
    sqlite3* db = nullptr;
    sqlite3_open(path_.c_str(), &db);
    return db;
  }

 private:
  std::string path_;
};

struct Rows {
  std::string insert;  // INSERT with one placeholder per column
  std::vector<std::vector<std::string>> values;
};

// The rows the export wrote, read back: what the raw reference inserts.
Rows ReadRows(const SchemaFile& file) {
  Rows rows;
  sqlite3* db = file.Open();
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT * FROM \"Customer\"", -1, &stmt, nullptr);
  std::string columns, marks;
  for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
    columns += std::string(i ? ", " : "") + "\"" + sqlite3_column_name(stmt, i) + "\"";
    marks += i ? ", ?" : "?";
  }
  rows.insert = "INSERT INTO \"Customer\" (" + columns + ") VALUES (" + marks + ")";
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
      const unsigned char* text = sqlite3_column_text(stmt, i);
      row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    rows.values.push_back(std::move(row));
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return rows;
}

double RawInsertSeconds(const SchemaFile& file, const Rows& rows) {
  sqlite3* db = file.Open();
  auto t0 = Clock::now();
  sqlite3_exec(db, "BEGIN; DELETE FROM \"Customer\";", nullptr, nullptr, nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, rows.insert.c_str(), -1, &stmt, nullptr);
  for (const auto& row : rows.values) {
    for (size_t i = 0; i < row.size(); ++i) {
      if (row[i].empty())
        sqlite3_bind_null(stmt, static_cast<int>(i + 1));
      else
        sqlite3_bind_text(stmt, static_cast<int>(i + 1), row[i].data(), static_cast<int>(row[i].size()),
                          SQLITE_STATIC);
    }
    sqlite3_step(stmt);
    sqlite3_reset(stmt);
  }
  sqlite3_finalize(stmt);
  sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
  double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  sqlite3_close(db);
  return seconds;
}

void ExportCustomers(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string text = "<CustomerQueryRs>";
  for (int i = 0; i < n; ++i) bench::AppendCustomer(text, i);
  text += "</CustomerQueryRs>";
  XmlDocument doc;
  doc.LoadXml(text);
  const XmlNode response = doc.DocumentElement();
  SetMessageBoxHandler([](const std::string&, const std::string&) {});
  SchemaFile file;
  TS().gDatabaseMode = qoDBOverwrite;

  ExportToDatabase(response, file.Path(), Variant("Customer"));  // warm-up, and the rows to compare with
  Rows rows = ReadRows(file);
  if (static_cast<int>(rows.values.size()) != n) state.SkipWithError("not every customer was exported");
  RawInsertSeconds(file, rows);

  // The reference runs beside each export, so that both see the same load of the machine.
  double exported = 0, raw = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    ExportToDatabase(response, file.Path(), Variant("Customer"));
    exported += std::chrono::duration<double>(Clock::now() - t0).count();
    state.PauseTiming();
    raw += RawInsertSeconds(file, rows);
    state.ResumeTiming();
  }
  state.counters["throughput_ratio"] = raw / exported;

  size_t base = bench::LiveBytes();
  bench::ResetPeak();
  ExportToDatabase(response, file.Path(), Variant("Customer"));
  state.counters["peak_B/rec"] = static_cast<double>(bench::PeakBytes() - base) / n;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n);
}

BENCHMARK(ExportCustomers)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brindlet

int main(int argc, char** argv) { return brindlet::bench::RunBenchmarks(argc, argv); }
