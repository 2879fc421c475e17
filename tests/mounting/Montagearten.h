#pragma once
#include <cstdint>

// The mounting types, coverings and roof structures of the run tests.
namespace montagetest {

// The combinations of type, covering and structure (pfetten 1: purlin roof) a run refuses.
inline bool abgelehnt(int32_t typ, int32_t eindeckung, int32_t pfetten)
{
    return (eindeckung == 0 && typ == 11 && pfetten == 1) ||
           (eindeckung == 1 && (typ == 1 || typ == 2 || typ == 5 || typ == 11)) ||
           (eindeckung == 2 && (typ == 3 || typ == 4 || typ == 6 || typ == 11));
}

// The types whose upper rails run across the roof (portrait modules).
inline bool istQuerPipeline(int32_t typ) { return typ == 1 || typ == 3 || typ == 5 || (typ >= 7 && typ <= 10); }

} // namespace montagetest
