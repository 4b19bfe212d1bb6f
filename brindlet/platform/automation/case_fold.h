#pragma once
// The one case fold of the library: every comparison that ignores letter case (collection
// keys, names of collections and late-bound members, ProgIDs and class ids, ini sections
// and keys) compares folded texts, so that "CAFÉ MÜLLER" and "café müller" are one key, as
// they were to the platform's text comparison.

#include <cstdint>
#include <string>
#include <string_view>

namespace brindlet {

// Unicode full case folding of UTF-8 text. Bytes that are not well-formed UTF-8 are kept
// as they are, so a text never folds onto a different well-formed text.
std::string FoldKey(std::string_view text);

// True when the two texts are equal without regard to letter case.
bool SameText(std::string_view a, std::string_view b);

// A hash of FoldKey(text), so that texts SameText calls equal hash alike; plain ASCII text
// is hashed as it is read, without a folded copy.
uint64_t FoldedHash(std::string_view text);

}  // namespace brindlet
