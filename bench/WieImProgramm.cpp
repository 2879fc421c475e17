// Linked into every benchmark: the process starts as the program does (AppMain), so that the
// benchmarks measure the program's memory behaviour, not the allocator's defaults.
#include "platform/Speicher.h"

namespace {

const bool speicherBehalten = [] {
    platform::behalteFreienSpeicher();
    return true;
}();

} // namespace
