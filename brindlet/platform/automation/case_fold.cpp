#include "brindlet/platform/automation/case_fold.h"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/stringoptions.h>

namespace brindlet {
namespace {

bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Keys are mostly plain ASCII names; they stay clear of ICU.
std::string FoldAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

std::string FoldKey(std::string_view text) {
  if (IsAscii(text)) return FoldAscii(text);
  std::string out;
  out.reserve(text.size());
  icu::StringByteSink<std::string> sink(&out);
  UErrorCode status = U_ZERO_ERROR;
  icu::CaseMap::utf8Fold(U_FOLD_CASE_DEFAULT, icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), sink,
                         nullptr, status);
  if (U_FAILURE(status)) return FoldAscii(text);
  return out;
}

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The hash of a text's bytes with ASCII capitals read as small letters: the same number for
// a plain text and for its folded copy.
constexpr uint64_t kHashSeed = 0xcbf29ce484222325ull, kHashPrime = 0x100000001b3ull;

// FNV alone leaves the low bits, which pick a table's slot, weakly mixed.
uint64_t MixHash(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}

uint64_t LowerBytesHash(std::string_view text) {
  uint64_t h = kHashSeed ^ text.size();
  for (char c : text) h = (h ^ static_cast<unsigned char>(LowerAscii(c))) * kHashPrime;
  return MixHash(h);
}

}  // namespace

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() == b.size()) {
    // One pass while both are plain ASCII: a difference there is a difference of the folded
    // texts too, as everything before it folds byte for byte.
    size_t i = 0;
    for (; i < a.size(); ++i) {
      const char x = a[i], y = b[i];
      if ((x | y) & 0x80) break;
      if (LowerAscii(x) != LowerAscii(y)) return false;
    }
    if (i == a.size()) return true;
  } else if (IsAscii(a) && IsAscii(b)) {
    return false;
  }
  return FoldKey(a) == FoldKey(b);
}

uint64_t FoldedHash(std::string_view text) {
  uint64_t h = kHashSeed ^ text.size();
  for (char c : text) {
    if (c & 0x80) return LowerBytesHash(FoldKey(text));
    h = (h ^ static_cast<unsigned char>(LowerAscii(c))) * kHashPrime;
  }
  return MixHash(h);
}

}  // namespace brindlet
