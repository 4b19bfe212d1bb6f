#include "brindlet/platform/automation/case_fold.h"

#include <cstring>
#include <optional>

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
// a plain text and for its folded copy. Keys are hashed on every lookup, so it reads eight
// bytes at a time.
constexpr uint64_t kHashSeed = 0xcbf29ce484222325ull, kWordPrime = 0x9e3779b97f4a7c15ull;
constexpr uint64_t kOnes = 0x0101010101010101ull, kHighBits = 0x8080808080808080ull;

// FNV alone leaves the low bits, which pick a table's slot, weakly mixed.
uint64_t MixHash(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}

// The (up to) eight bytes of text from `at`, zeros past its end.
uint64_t WordAt(std::string_view text, size_t at) {
  uint64_t word = 0;
  // A whole word is one load; only the last, partial one is copied byte by byte.
  if (text.size() - at >= sizeof word)
    std::memcpy(&word, text.data() + at, sizeof word);
  else
    for (size_t i = 0; at + i < text.size(); ++i) word |= uint64_t{static_cast<unsigned char>(text[at + i])} << (8 * i);
  return word;
}

// Each ASCII capital of the word as its small letter; bytes from 0x80 up stay as they are.
uint64_t LowerWord(uint64_t word) {
  const uint64_t low7 = word & ~kHighBits;
  const uint64_t fromA = low7 + (0x80 - 'A') * kOnes;     // high bit where the byte is 'A' or above
  const uint64_t pastZ = low7 + (0x80 - 'Z' - 1) * kOnes;  // high bit where it is above 'Z'
  const uint64_t capitals = fromA & ~pastZ & ~word & kHighBits;
  return word | (capitals >> 2);
}

// Without a value when asciiOnly and the text holds a byte from 0x80 up.
std::optional<uint64_t> LowerBytesHash(std::string_view text, bool asciiOnly) {
  uint64_t h = kHashSeed ^ text.size();
  for (size_t at = 0; at < text.size(); at += sizeof(uint64_t)) {
    const uint64_t word = WordAt(text, at);
    if (asciiOnly && (word & kHighBits)) return std::nullopt;
    h = (h ^ LowerWord(word)) * kWordPrime;
  }
  return MixHash(h);
}

}  // namespace

bool SameText(std::string_view a, std::string_view b) {
  // A key is mostly looked up as it was written, and equal bytes are equal folded texts.
  if (a == b) return true;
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
  if (std::optional<uint64_t> plain = LowerBytesHash(text, true)) return *plain;
  return *LowerBytesHash(FoldKey(text), false);
}

}  // namespace brindlet
