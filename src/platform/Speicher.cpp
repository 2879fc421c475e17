#include "Speicher.h"
#include <cstdlib>   // defines __GLIBC__ with the C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void behalteFreienSpeicher()
{
#if defined(__GLIBC__)
    // Blocks below 32 MB (the largest bound glibc takes) come from the heap and are reused
    // there; up to 256 MB of free heap stay with the process. (By default glibc maps blocks
    // from 128 KB on afresh and gives them back when freed, raising that bound only after it
    // freed a larger one.)
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

} // namespace platform
