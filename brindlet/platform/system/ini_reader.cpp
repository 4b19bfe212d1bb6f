#include "brindlet/platform/system/ini_reader.h"

#include <filesystem>
#include <fstream>
#include <string_view>

#include "brindlet/platform/automation/keyed_collection.h"

namespace brindlet {
namespace {

// The buffer the value is read into holds 255 characters including its terminating NUL.
constexpr size_t kBufferChars = 255;

std::string_view Trim(std::string_view s) {
  const char* blanks = " \t\r\n";
  size_t first = s.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  size_t last = s.find_last_not_of(blanks);
  return s.substr(first, last - first + 1);
}

// Cuts a UTF-8 text to at most `chars` characters without splitting one.
std::string FirstChars(std::string_view text, size_t chars) {
  size_t count = 0, i = 0;
  while (i < text.size()) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (count == chars) break;
      ++count;
    }
    ++i;
  }
  return std::string(text.substr(0, i));
}

}  // namespace

std::string GetIniString(const std::string& path, const std::string& section, const std::string& key) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return "";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";

  const std::string wantedSection = FoldKey(Trim(section));
  const std::string wantedKey = FoldKey(Trim(key));
  bool inSection = false;
  std::string line;
  while (std::getline(in, line)) {
    std::string_view l = Trim(line);
    if (l.empty() || l.front() == ';') continue;
    if (l.front() == '[') {
      size_t close = l.find(']');
      std::string_view name = close == std::string_view::npos ? l.substr(1) : l.substr(1, close - 1);
      // The first section of that name is the one read, as its key's first line is.
      if (inSection) return "";
      inSection = FoldKey(Trim(name)) == wantedSection;
      continue;
    }
    if (!inSection) continue;
    size_t eq = l.find('=');
    if (eq == std::string_view::npos) continue;
    if (FoldKey(Trim(l.substr(0, eq))) != wantedKey) continue;
    std::string_view value = Trim(l.substr(eq + 1));
    // A value in matching quotes is given without them.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    // The caller sees the buffer up to its first NUL.
    value = value.substr(0, value.find('\0'));
    return FirstChars(value, kBufferChars - 1);
  }
  return "";
}

}  // namespace brindlet
