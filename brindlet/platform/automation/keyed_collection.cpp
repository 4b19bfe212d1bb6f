/*
 * Copies a key with only ASCII capitals A through Z lowered; other bytes stay.
 */
#include "brindlet/platform/automation/keyed_collection.h"

namespace brindlet {

std::string FoldKey(std::string_view key) {
  std::string out(key);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace brindlet
