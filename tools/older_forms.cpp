#include "tools/older_forms.h"

#include <fstream>

namespace brindlet::tools {
namespace {

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  size_t e = s.find_last_not_of(" \t\r");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

}  // namespace

AllowedForms ReadAllowList(const std::string& file) {
  AllowedForms out;
  std::ifstream in(file);
  if (!in) {
    out.problems.push_back("no allow-list at " + file);
    return out;
  }
  std::string line;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    for (size_t from = 0;;) {
      // Only the first three bars split the line, so the reason keeps any later bars: "A|B|C|x|y"
      // gives the reason "x|y". A line with fewer bars falls short of four fields.
      const size_t bar = fields.size() < 3 ? line.find('|', from) : std::string::npos;
      fields.push_back(Trim(line.substr(from, bar == std::string::npos ? bar : bar - from)));
      if (bar == std::string::npos) break;
      from = bar + 1;
    }
    if (fields.size() != 4) {
      out.problems.push_back("allow-list line without request, path, element before and reason: " + line);
      continue;
    }
    out.forms.push_back(AllowedForm{fields[0], fields[1], fields[2], fields[3]});
  }
  return out;
}

}  // namespace brindlet::tools
