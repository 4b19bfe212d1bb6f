#pragma once
// A pattern a type of the package's schema narrows its values with, read as the schema's regular
// expressions are: anchored at both ends, so a value matches only whole. The forms read are those
// of ASCII text: characters and the escaped metacharacters (\- \. \{ …), classes of characters and
// ranges ("[+\-]", "[0-9a-fA-F]"), groups, alternatives and the quantifiers ? * + {n} {n,} {n,m}.
// Any other form (".", "\d", "[^…]", a class subtraction, a character beyond ASCII) is refused when
// the pattern is read, not matched loosely: "\d" and "." take characters beyond ASCII that a
// matcher of bytes would not.
//
// A pattern is compiled once into a small automaton that is run over a value's bytes in one pass
// holding every state it may be in, so a value costs time in proportion to its length whatever the
// pattern.

#include <cstdint>
#include <string_view>
#include <vector>

namespace brindlet::simulator {

class ValuePattern {
 public:
  // Throws std::invalid_argument naming the first form it does not read.
  explicit ValuePattern(std::string_view pattern);

  // Whether the whole of `text` matches.
  bool Matches(std::string_view text) const;

 private:
  // A step of the automaton: one that takes a character of `bytes` and goes on to `next`, or one
  // that goes on to each of `to` without taking one.
  struct Node {
    bool takes = false;
    uint64_t bytes[2] = {0, 0};  // the ASCII characters it takes, by code
    int next = -1;
    std::vector<int> to;
  };
  struct Parser;

  // The steps reached from `node` without taking a character, as bits of a set of states: those
  // that take one, and the end.
  void Close(int node, std::vector<uint64_t>& set) const;

  std::vector<Node> nodes_;  // nodes_[0] is the end: a value that reaches it there matches
  int start_ = 0;
  size_t words_ = 0;  // the 64-bit words a set of states holds
  // By step that takes a character, words_ words each: the set its next step closes to.
  std::vector<uint64_t> reached_;
  std::vector<uint64_t> first_;  // the set the start closes to
};

}  // namespace brindlet::simulator
