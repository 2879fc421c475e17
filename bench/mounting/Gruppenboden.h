#pragma once
// What the mounting benchmarks share: the floor pass over a group's modules and the roof laid
// again before each timed run.
#include "Dachbau.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "editing/EditingState.h"
#include "mounting/Schnittlauf.h"
#include <cstdint>
#include <vector>

namespace bench {

// The floor: one plain pass testing every live module of group `gruppe` against every live
// component of layer `layerNr` (only those of the group when nurGruppe) for overlap.
inline int64_t modulUeberlappungen(int32_t gruppe, int32_t layerNr, bool nurGruppe)
{
    const core::State& c = core::state();
    int64_t treffer = 0;
    for (int32_t i = 1; i <= c.AnzahlBauteile; ++i) {
        const Bauteil& modul = c.Bauteile[static_cast<size_t>(i)];
        if (modul.Loeschflag != 0 || modul.Layer != layer::L_MODUL || modul.MontageNummer != gruppe)
            continue;
        for (int32_t j = 1; j <= c.AnzahlBauteile; ++j) {
            const Bauteil& b = c.Bauteile[static_cast<size_t>(j)];
            if (b.Loeschflag == 0 && b.Layer == layerNr && (!nurGruppe || b.MontageNummer == gruppe) &&
                mounting::ueberlappen(modul.Rechteck, b.Rechteck))
                ++treffer;
        }
    }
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
