#pragma once
#include "Dachbau.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "mounting/MountingState.h"
#include <cstdint>

// The library and the mounting request that the mounting benchmarks mount with: rails, hooks,
// clamps and screws of plain sizes, type 1 variant "A" on a tiled rafter roof.
namespace bench {

inline Bauteil bibliotheksteil(const char* id, int32_t layerNr, const char* kategorie, int32_t b, int32_t h,
                               int32_t xOffset = 0, int32_t yOffset = 0)
{
    Bauteil t = bauteilAuf(layerNr, 0, 0, b, h);
    t.Id = QString::fromLatin1(id);
    t.Kategorie = QString::fromLatin1(kategorie);
    t.Breite = b;
    t.Hoehe = h;
    t.XOffset = xOffset;
    t.YOffset = yOffset;
    return t;
}

inline void richteMontageEin()
{
    core::state().ToolBauteile = {
        Bauteil(),
        bibliotheksteil("Schiene40", layer::L_MONT2, "R2SCHIENE", 4200, 40),
        bibliotheksteil("Schiene40L", layer::L_MONT1, "R1SCHIENE", 40, 4200),
        bibliotheksteil("Ziegelhaken", layer::L_MONT0, "HHAK", 40, 180, 20, 30),
        bibliotheksteil("HutKlemmGS", layer::L_MONT3, "KLEMME", 40, 40),
        bibliotheksteil("HutKlemmS", layer::L_MONT3, "KLEMME", 40, 40),
        bibliotheksteil("UKlemm", layer::L_MONT4, "SCHRAUBE", 40, 40),
    };
    mounting::Montagerecord& m = mounting::state().Montageparameter;
    m.Montagetyp = 1;
    m.SchienenOben = 1;
    m.SchienenUnten = 2;
    m.Dachhaken = 3;
    m.ObenKragMax = 600;
    m.UntenKragMax = 250;
    m.Randabstand = 250;
    m.SchienenDistanz = 800;
    m.Hakenabstand = 1500;
    m.Variante = QStringLiteral("A");
}

} // namespace bench
