#pragma once
// Reading one value from an ini (profile) file, with the rules the package's own settings
// files were read by: a missing file, section or key gives the empty text, sections and
// keys compare without regard to letter case, and the value is read into a buffer of 255
// characters, so at most 254 characters of it come back.

#include <string>

namespace brindlet {

// The value of `key` in `section` of the file at `path`; the empty text when the file, the
// section or the key is missing, or when the value is empty. Never raises.
std::string GetIniString(const std::string& path, const std::string& section, const std::string& key);

}  // namespace brindlet
