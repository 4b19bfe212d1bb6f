#pragma once
// What the export benchmarks share: a SQLite file with the export's schema, and the reference
// each export is measured against in the same run: raw prepared inserts of the very rows the
// export wrote (read back from the file) into the same tables, in one transaction. Counters:
// `throughput_ratio` (raw insert time / export time; the target is at least 0.8) and
// `peak_B/rec` (most bytes held at once during one export, per record).

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_memory.h"
#include "brindlet/core/enums.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/export/export_schema.h"
#include "brindlet/export/export_to_database.h"
#include "brindlet/platform/system/message_box.h"
#include "brindlet/platform/xml/xml_document.h"

namespace brindlet::bench {

// A database file with the export's schema, removed at the end.
class SchemaFile {
 public:
  SchemaFile()
      : path_((std::filesystem::temp_directory_path() / ("brindlet_export_bench_" + std::to_string(::getpid()) + ".db"))
                  .string()) {
    sqlite3* db = Open();
    sqlite3_exec(db, ("BEGIN;" + ExportSchemaSql(ExportSqlDialect::Sqlite) + "COMMIT;").c_str(), nullptr, nullptr,
                 nullptr);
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

// The rows of one table, with the INSERT that names every column.
struct TableRows {
  std::string table;
  std::string insert;
  std::vector<std::vector<std::string>> values;
};

inline TableRows ReadRows(const SchemaFile& file, const std::string& table) {
  TableRows rows{table, "", {}};
  sqlite3* db = file.Open();
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, ("SELECT * FROM \"" + table + "\"").c_str(), -1, &stmt, nullptr);
  std::string columns, marks;
  for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
    columns += std::string(i ? ", " : "") + "\"" + sqlite3_column_name(stmt, i) + "\"";
    marks += i ? ", ?" : "?";
  }
  rows.insert = "INSERT INTO \"" + table + "\" (" + columns + ") VALUES (" + marks + ")";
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

inline double RawInsertSeconds(const SchemaFile& file, const std::vector<TableRows>& tables) {
  using Clock = std::chrono::steady_clock;
  sqlite3* db = file.Open();
  auto t0 = Clock::now();
  sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
  for (const TableRows& rows : tables) {
    sqlite3_exec(db, ("DELETE FROM \"" + rows.table + "\";").c_str(), nullptr, nullptr, nullptr);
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
  }
  sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
  double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  sqlite3_close(db);
  return seconds;
}

// Exports `text`, a query response of n records, under `tableWord` once per iteration, each
// export beside the raw inserts of the rows it wrote into `tables` (the first the main table).
inline void MeasureExport(benchmark::State& state, const std::string& text, int n, const char* tableWord,
                          const std::vector<std::string>& tables) {
  using Clock = std::chrono::steady_clock;
  XmlDocument doc;
  doc.LoadXml(text);
  const XmlNode response = doc.DocumentElement();
  SetMessageBoxHandler([](const std::string&, const std::string&) {});
  SchemaFile file;
  TS().gDatabaseMode = qoDBOverwrite;

  ExportToDatabase(response, file.Path(), Variant(tableWord));  // warm-up, and the rows to compare with
  std::vector<TableRows> rows;
  for (const std::string& table : tables) rows.push_back(ReadRows(file, table));
  if (static_cast<int>(rows.front().values.size()) != n) state.SkipWithError("not every record was exported");
  RawInsertSeconds(file, rows);

  // The reference runs beside each export, so that both see the same load of the machine.
  double exported = 0, raw = 0;
  {
    NotCounting timed;
    for (auto _ : state) {
      auto t0 = Clock::now();
      ExportToDatabase(response, file.Path(), Variant(tableWord));
      exported += std::chrono::duration<double>(Clock::now() - t0).count();
      state.PauseTiming();
      raw += RawInsertSeconds(file, rows);
      state.ResumeTiming();
    }
  }
  state.counters["throughput_ratio"] = raw / exported;

  const int64_t base = LiveBytes();
  ResetPeak();
  ExportToDatabase(response, file.Path(), Variant(tableWord));
  state.counters["peak_B/rec"] = static_cast<double>(PeakBytes() - base) / n;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n);
}

}  // namespace brindlet::bench
