#pragma once
#include <memory>

namespace brindlet {

// Objects handed to callers are shared; back-links are weak so that releasing the
// last reference runs the release behaviour of the class.
template <class T>
using Ref = std::shared_ptr<T>;
template <class T>
using WeakRef = std::weak_ptr<T>;

}  // namespace brindlet
