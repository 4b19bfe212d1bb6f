#pragma once
// OwnLookup: marks, for as long as it lives, a lookup the library makes on its own account (a
// reference finding the record it names, a setter or a line finding a name, validation finding
// a parent, a saved image asking what a name stands for). The list asked answers such a lookup
// as it answers a caller's (the member it holds, else the record the package holds, which joins
// the members), but leaves alone what the caller reads of it: its Errors still describe the last
// operation the caller asked of the list (a commit's refusals stay until the caller has read
// them), and the list's own request builder, which may hold a message the list is writing, is
// not used. Only a lookup a caller asks for itself empties the list's Errors and reports into
// them.

namespace brindlet {

class OwnLookup {
 public:
  // Opens on the calling thread; lookups nest, and the outermost one closes the mark.
  OwnLookup();
  ~OwnLookup();
  OwnLookup(const OwnLookup&) = delete;
  OwnLookup& operator=(const OwnLookup&) = delete;

  // Whether a lookup of the library's own is under way on the calling thread.
  static bool Running();
};

}  // namespace brindlet
