// The static objects of this shared library are never destroyed. The compiler registers the
// destructor of each one (tables of kinds, type information, policies, the class registry's
// neighbours) through __cxa_atexit; the link hands those registrations to this function
// instead (-Wl,--wrap=__cxa_atexit, see CMakeLists.txt), which drops them.
//
// At exit those tables would otherwise go while they are still read: by the release of
// objects a caller keeps in statics of its own, which are destroyed after the library's
// tables, and by every other thread when one thread calls exit(). Left alone they stay
// readable to the end, and the process gives their memory back.
//
// Thread-local objects (the thread state) are registered elsewhere and still go with their
// thread. No source of a library linked this way may include <iostream>: its per-file stream
// initialiser would never go either, and the standard streams are flushed when the last goes.

extern "C" __attribute__((visibility("hidden"))) int __wrap___cxa_atexit(void (*)(void*), void*, void*) {
  return 0;
}
