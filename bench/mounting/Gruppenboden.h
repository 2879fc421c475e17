#pragma once
// What the mounting benchmarks share: the floor pass over a group's modules and the roof laid
// again before each timed run.
#include "Dachbau.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "editing/EditingState.h"
#include "mounting/Schnittlauf.h"
#include <algorithm>
#include <cstdint>
#include <vector>

namespace bench {

// The linear floor of a mounting step: each live module of group `gruppe` tested only against
// the live components of layer `layerNr` (the supports, only those of the group when
// nurGruppe) that it crosses, found by a binary search in the supports sorted along the axis
// they follow one another on (upright ones by their left edge, those running across by their
// top edge), then `teile` copies of `teil` appended as the step appends its parts. Its time
// per module stays the same whatever the group's size.
inline int64_t modulKreuzungenUndTeile(int32_t gruppe, int32_t layerNr, const Bauteil& teil, int32_t teile,
                                       std::vector<Bauteil>& angehaengt, bool quer = false, bool nurGruppe = false)
{
    const core::State& c = core::state();
    const auto anfang = [quer](const RECTL& r) { return quer ? r.Top : r.Left; };
    const auto ende = [quer](const RECTL& r) { return quer ? r.Bottom : r.Right; };
    std::vector<RECTL> stuetzen;
    for (int32_t j = 1; j <= c.AnzahlBauteile; ++j) {
        const Bauteil& b = c.Bauteile[static_cast<size_t>(j)];
        if (b.Loeschflag == 0 && b.Layer == layerNr && (!nurGruppe || b.MontageNummer == gruppe))
            stuetzen.push_back(b.Rechteck);
    }
    std::sort(stuetzen.begin(), stuetzen.end(), [&](const RECTL& a, const RECTL& b) { return anfang(a) < anfang(b); });
    int64_t treffer = 0;
    for (int32_t i = 1; i <= c.AnzahlBauteile; ++i) {
        const Bauteil& modul = c.Bauteile[static_cast<size_t>(i)];
        if (modul.Loeschflag != 0 || modul.Layer != layer::L_MODUL || modul.MontageNummer != gruppe)
            continue;
        const RECTL& m = modul.Rechteck;
        // Supports do not overlap each other: the first that may reach the module is found by
        // its leading edge, at most one support wider than the gap lies before it.
        auto it = std::lower_bound(stuetzen.begin(), stuetzen.end(), anfang(m),
                                   [&](const RECTL& s, int32_t x) { return anfang(s) < x; });
        if (it != stuetzen.begin())
            --it;
        for (; it != stuetzen.end() && anfang(*it) < ende(m); ++it)
            treffer += mounting::ueberlappen(m, *it) ? 1 : 0;
    }
    angehaengt.clear();
    angehaengt.shrink_to_fit();
    for (int32_t k = 0; k < teile; ++k)
        angehaengt.push_back(teil);
    return treffer;
}

// The roof as before the run, with an empty undo list (every append of a run adds an entry).
inline void legeDachOhneUndo(const std::vector<Bauteil>& vorlage)
{
    legeDach(vorlage);
    editing::state().UndoListe.assign(1, editing::UndoEintrag());
    editing::state().UndoAnzahl = 0;
    editing::state().UndoPos = 0;
}

} // namespace bench
