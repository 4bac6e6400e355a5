#include "freememory.h"

#include <cstdlib> // the C library's own macros (__GLIBC__) come with its headers

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void ReturnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
