#include "simulator/value_pattern.h"

#include <bit>
#include <stdexcept>
#include <string>

namespace brindlet::simulator {
namespace {

// A set of states fits in this many words: a pattern of more steps is refused when read.
constexpr size_t kMostWords = 4;
constexpr int kMostSteps = 64 * kMostWords;
// A count beyond this would only make the automaton large: no type of the schema comes near it.
constexpr int kMostCount = 100;
constexpr int kUnbounded = -1;

// What a pattern is read into before it is laid out as steps, back to front.
struct Term {
  enum Kind { kClass, kSequence, kChoice, kRepeat } kind = kSequence;
  uint64_t bytes[2] = {0, 0};
  std::vector<Term> items;  // a sequence's or choice's members; a repeat's one body
  int min = 1, max = 1;
};

void Add(Term& t, unsigned char from, unsigned char to) {
  for (unsigned c = from; c <= to; ++c) t.bytes[c >> 6] |= uint64_t{1} << (c & 63);
}

}  // namespace

struct ValuePattern::Parser {
  std::string_view p;
  size_t at = 0;

  [[noreturn]] void Refuse(const std::string& what) const {
    throw std::invalid_argument("pattern \"" + std::string(p) + "\", at " + std::to_string(at) + ": " + what);
  }
  bool AtEnd() const { return at == p.size(); }
  char Peek() const { return AtEnd() ? '\0' : p[at]; }
  char Take() {
    if (AtEnd()) Refuse("ends early");
    const char c = p[at++];
    if (static_cast<unsigned char>(c) >= 0x80) Refuse("a character beyond ASCII");
    return c;
  }

  Term Choice() {
    Term first = Sequence();
    if (Peek() != '|') return first;
    Term choice{.kind = Term::kChoice};
    choice.items.push_back(std::move(first));
    while (Peek() == '|') {
      ++at;
      choice.items.push_back(Sequence());
    }
    return choice;
  }

  Term Sequence() {
    Term sequence{.kind = Term::kSequence};
    while (!AtEnd() && Peek() != '|' && Peek() != ')') sequence.items.push_back(Piece());
    return sequence;
  }

  Term Piece() {
    Term atom = Atom();
    int min, max;
    switch (Peek()) {
      case '?':
        min = 0, max = 1;
        break;
      case '*':
        min = 0, max = kUnbounded;
        break;
      case '+':
        min = 1, max = kUnbounded;
        break;
      case '{':
        ++at, Counts(min, max);
        break;  // left at its '}'
      default:
        return atom;
    }
    ++at;
    Term repeat{.kind = Term::kRepeat, .min = min, .max = max};
    repeat.items.push_back(std::move(atom));
    return repeat;
  }

  // "{n}", "{n,}", "{n,m}", read past the '{' up to the '}'.
  void Counts(int& min, int& max) {
    min = max = Number();
    if (Peek() == ',') {
      ++at;
      max = Peek() == '}' ? kUnbounded : Number();
    }
    if (Peek() != '}') Refuse("a count not closed");
    if (max != kUnbounded && max < min) Refuse("a count whose most is below its least");
  }

  int Number() {
    int n = 0;
    const size_t from = at;
    while (Peek() >= '0' && Peek() <= '9') {
      n = n * 10 + (p[at++] - '0');
      if (n > kMostCount) Refuse("a count beyond " + std::to_string(kMostCount));
    }
    if (at == from) Refuse("a count without a number");
    return n;
  }

  Term Atom() {
    const char c = Take();
    if (c == '(') {
      Term inner = Choice();
      if (Take() != ')') Refuse("a group not closed");
      return inner;
    }
    Term one{.kind = Term::kClass};
    if (c == '[') {
      Class(one);
    } else if (c == '\\') {
      const unsigned char e = Escaped();
      Add(one, e, e);
    } else if (std::string_view(".?*+{}[]|)").find(c) != std::string_view::npos) {
      Refuse(std::string("'") + c + "' where a character stands");
    } else {
      Add(one, c, c);
    }
    return one;
  }

  // The character a single-character escape stands for, read past its '\'.
  char Escaped() {
    const char c = Take();
    switch (c) {
      case 'n':
        return '\n';
      case 'r':
        return '\r';
      case 't':
        return '\t';
    }
    if (std::string_view("\\|.-^?*+{}()[]").find(c) == std::string_view::npos) Refuse(std::string("the escape \\") + c);
    return c;
  }

  // A class's characters and ranges, read past its '[' up to and past its ']'. A '-' stands for
  // itself first or last.
  void Class(Term& t) {
    if (Peek() == '^') Refuse("a class of the characters it does not name");
    if (Peek() == ']') Refuse("an empty class");
    while (Peek() != ']') {
      const char from = ClassCharacter();
      if (Peek() == '-' && at + 1 < p.size() && p[at + 1] != ']') {
        ++at;
        if (Peek() == '[') Refuse("a class subtraction");
        const char to = ClassCharacter();
        if (to < from) Refuse("a range that runs backwards");
        Add(t, from, to);
      } else {
        Add(t, from, from);
      }
    }
    ++at;
  }

  char ClassCharacter() {
    const char c = Take();
    if (c == '\\') return Escaped();
    if (c == '[') Refuse("'[' inside a class");
    return c;
  }
};

ValuePattern::ValuePattern(std::string_view pattern) {
  Parser parser{pattern};
  const Term root = parser.Choice();
  if (!parser.AtEnd()) parser.Refuse("')' without its '('");
  // A step more than a set of states holds is refused as it is added: counts inside counts grow fast.
  auto add = [&](Node step) {
    if (nodes_.size() == static_cast<size_t>(kMostSteps)) parser.Refuse("more steps than a value is matched with");
    nodes_.push_back(std::move(step));
    return static_cast<int>(nodes_.size()) - 1;
  };
  add(Node{});  // the end
  // Each term is laid out in front of what follows it, so that its steps know where they go on to.
  auto lay = [&](auto& self, const Term& t, int next) -> int {
    switch (t.kind) {
      case Term::kClass:
        return add(Node{.takes = true, .bytes = {t.bytes[0], t.bytes[1]}, .next = next});
      case Term::kSequence:
        for (auto it = t.items.rbegin(); it != t.items.rend(); ++it) next = self(self, *it, next);
        return next;
      case Term::kChoice: {
        const int split = add(Node{});
        std::vector<int> to;
        for (const Term& item : t.items) to.push_back(self(self, item, next));
        nodes_[split].to = std::move(to);
        return split;
      }
      case Term::kRepeat: {
        const Term& body = t.items.front();
        int at = next;
        // Past the least, each further one may be left out, and with it every one after it.
        const int optional = t.max == kUnbounded ? 1 : t.max - t.min;
        for (int i = 0; i < optional; ++i) {
          const int split = add(Node{});
          const int again = self(self, body, t.max == kUnbounded ? split : at);
          nodes_[split].to = {again, next};
          at = split;
        }
        for (int i = 0; i < t.min; ++i) at = self(self, body, at);
        return at;
      }
    }
    return next;
  };
  start_ = lay(lay, root, 0);
  words_ = (nodes_.size() + 63) / 64;
  reached_.assign(nodes_.size() * words_, 0);
  for (size_t i = 0; i < nodes_.size(); ++i) {
    if (!nodes_[i].takes) continue;
    std::vector<uint64_t> set(words_, 0);
    Close(nodes_[i].next, set);
    std::copy(set.begin(), set.end(), reached_.begin() + static_cast<std::ptrdiff_t>(i * words_));
  }
  first_.assign(words_, 0);
  Close(start_, first_);
}

void ValuePattern::Close(int node, std::vector<uint64_t>& set) const {
  std::vector<bool> seen(nodes_.size());
  std::vector<int> open{node};
  while (!open.empty()) {
    const int n = open.back();
    open.pop_back();
    if (seen[static_cast<size_t>(n)]) continue;
    seen[static_cast<size_t>(n)] = true;
    const Node& step = nodes_[static_cast<size_t>(n)];
    if (step.takes || n == 0)
      set[static_cast<size_t>(n) / 64] |= uint64_t{1} << (n % 64);
    else
      open.insert(open.end(), step.to.begin(), step.to.end());
  }
}

bool ValuePattern::Matches(std::string_view text) const {
  uint64_t now[kMostWords] = {}, then[kMostWords];
  std::copy(first_.begin(), first_.end(), now);
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x80) return false;
    bool any = false;
    for (size_t w = 0; w < words_; ++w) then[w] = 0;
    for (size_t w = 0; w < words_; ++w)
      for (uint64_t bits = now[w]; bits; bits &= bits - 1) {
        const size_t n = w * 64 + static_cast<size_t>(std::countr_zero(bits));
        if (!(nodes_[n].bytes[c >> 6] >> (c & 63) & 1)) continue;
        const uint64_t* to = &reached_[n * words_];
        for (size_t k = 0; k < words_; ++k) then[k] |= to[k];
        any = true;
      }
    if (!any) return false;
    std::copy(then, then + words_, now);
  }
  return now[0] & 1;
}

}  // namespace brindlet::simulator
