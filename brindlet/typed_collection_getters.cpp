// The typed collection getters of the company and the global object: the master collection
// of that name as its own class. They need every collection class, so they live here above
// the kinds, not in the core that declares them: the core knows the collections only by name.
#include "brindlet/core/collection_getters.h"

#include "brindlet/brindlet.h"

namespace brindlet {

#define BRINDLET_DEFINE_GETTERS(Name)                                             \
  Ref<brindlet::Name> Company::Name() const {                                    \
    return std::dynamic_pointer_cast<brindlet::Name>(Collection(#Name));         \
  }                                                                               \
  Ref<brindlet::Name> BrindletGlobals::Name() const {                            \
    return std::dynamic_pointer_cast<brindlet::Name>(Collection(#Name));         \
  }
BRINDLET_BUILT_COLLECTIONS(BRINDLET_DEFINE_GETTERS)
#undef BRINDLET_DEFINE_GETTERS

}  // namespace brindlet
