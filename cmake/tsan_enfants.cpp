// Linked into every test program of a QUORVEL_TSAN tree (quorvel_tests()), never
// into the product.
//
// Qt starts a QProcess child with clone(CLONE_VM | CLONE_VFORK): the child runs
// in the parent's memory until its exec. ThreadSanitizer's clone interceptor
// takes every clone for a fork and runs its after-fork step in the child; when
// the parent has other threads running, that step switches the calling thread
// to "ignore everything" for good, and, the memory being shared, it is the
// parent's thread that is switched. From the first child on, the test's main
// thread has its accesses and its synchronisation left out of the record: its
// races are missed, and its earlier writes are reported against workers it
// hands data to in order (GCC 12's runtime), or the runtime stops the program
// (LLVM 14's). The child is made a plain copy instead, which the sanitizer
// handles as the fork it expects; Qt's start, errors and exit codes do not
// depend on the shared memory.

#include <dlfcn.h>
#include <sched.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdarg>

extern "C" int clone(int (*fonction)(void *), void *pile, int drapeaux, void *argument, ...) noexcept
{
    va_list suite;
    va_start(suite, argument);
    auto *tidParent = va_arg(suite, pid_t *);
    void *tls = va_arg(suite, void *);
    auto *tidEnfant = va_arg(suite, pid_t *);
    va_end(suite);
    using Clone = int (*)(int (*)(void *), void *, int, void *, ...);
    // The sanitizer's interceptor (or the C library's clone), which comes after
    // the program in the lookup order.
    static Clone const suivante = reinterpret_cast<Clone>(dlsym(RTLD_NEXT, "clone"));
    if (suivante == nullptr) {
        errno = ENOSYS;
        return -1;
    }
    if ((drapeaux & CLONE_VM) != 0 && (drapeaux & CLONE_VFORK) != 0 && (drapeaux & CLONE_THREAD) == 0)
        drapeaux &= ~(CLONE_VM | CLONE_VFORK);
    return suivante(fonction, pile, drapeaux, argument, tidParent, tls, tidEnfant);
}
