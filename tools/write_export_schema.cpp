// Writes the export's schema files, sqlite.sql and postgresql.sql, into the directory given:
// run by the build, which installs them under share/brindlet/export/.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "brindlet/export/export_schema.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " DIRECTORY\n";
    return 2;
  }
  // The schema's table is checked as it is built: a fault in it stops the build with its own
  // words, before any file is written.
  try {
    brindlet::ExportSchema();
  } catch (const std::logic_error& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  for (auto [name, dialect] : {std::pair{"sqlite.sql", brindlet::ExportSqlDialect::Sqlite},
                               std::pair{"postgresql.sql", brindlet::ExportSqlDialect::Postgres}}) {
    std::ofstream out(dir / name, std::ios::binary);
    out << brindlet::ExportSchemaSql(dialect);
    if (!out) {
      std::cerr << "cannot write " << (dir / name) << "\n";
      return 1;
    }
  }
  return 0;
}
