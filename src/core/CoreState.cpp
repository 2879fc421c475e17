/*
 * Holds the one shared state and grows its component list. Stores by index and advance
 * reservations both go through platzMitTakt; neither changes AnzahlBauteile, so that count stays
 * with the caller.
 */
#include "CoreState.h"
#include "BauteilAblage.h"
#include "Benutzer.h"
#include "LangeArbeit.h"
#include <algorithm>
#include <stdexcept>

namespace core {

State& state()
{
    static State s;
    return s;
}

void resetState()
{
    state() = State();
    // A test that set a user leaves none behind for the next.
    benutzer() = Benutzer();
}

void setzeBauteil(int32_t n, Bauteil b)
{
    if (n < 0)
        throw std::out_of_range("setzeBauteil");
    auto& v = state().Bauteile;
    const auto i = static_cast<size_t>(n);
    if (i < v.size()) {
        v[i] = std::move(b);
        return;
    }
    // Doubling keeps repeated appends cheap: capacity 8 and n = 8 ask for 16.
    if (v.capacity() < i + 1)
        platzMitTakt(v, std::max(i + 1, 2 * v.capacity()));
    // Fresh records fill a gap: size 3 and n = 5 add 3 and 4 first.
    if (v.size() < i)
        v.resize(i);
    v.push_back(std::move(b));
}

void machPlatzFuer(int64_t weitere)
{
    constexpr int64_t hoechstens = 131072;
    auto& v = state().Bauteile;
    // Element 0 needs a slot too, so 10 placed components occupy 11.
    const int64_t belegt = std::max<int64_t>(static_cast<int64_t>(v.size()), int64_t{state().AnzahlBauteile} + 1);
    platzMitTakt(v, static_cast<size_t>(belegt + std::clamp<int64_t>(weitere, 0, hoechstens)));
}

} // namespace core
