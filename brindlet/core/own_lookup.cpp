#include "brindlet/core/own_lookup.h"

namespace brindlet {
namespace {

// The library's lookups under way on this thread. Nothing a caller writes runs inside one,
// so whatever a list is asked meanwhile is asked on the library's account.
thread_local int tOpen = 0;

}  // namespace

OwnLookup::OwnLookup() { ++tOpen; }
OwnLookup::~OwnLookup() { --tOpen; }
bool OwnLookup::Running() { return tOpen > 0; }

}  // namespace brindlet
