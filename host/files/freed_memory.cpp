#include "files/freed_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zumi::files {

void giveBackFreedMemory() {
#if defined(__GLIBC__)
    // Also returns whole free pages inside the heap, not only at its top.
    (void)malloc_trim(0);
#endif
}

}  // namespace zumi::files
