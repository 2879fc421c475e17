/*
 * Builds uncut rails by copying a library record, setting its start and length, and appending it
 * to the components. One path walks a list of positions and spans the roof from edge to edge; the
 * other walks the existing components and lays a rail along each matching support. Both end in
 * legeSchiene, which passes the record through the shared core::State::b2, so nothing may
 * overwrite b2 between filling it and the append.
 */
#include "VolleSchienen.h"
#include "MontageSchritt.h"
#include "MountingState.h"
#include "Schnittlauf.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Syntax.h"
#include "editing/Anhaengen.h"
#include "project/ProjectState.h"

namespace mounting {

namespace {

const Bauteil& bibliotheksVorlage(int32_t index)
{
    return core::state().ToolBauteile.at(static_cast<size_t>(index));
}

// Appends a copy of library record `schiene` with the given start and length.
void legeSchiene(int32_t schiene, int32_t x, int32_t y, bool quer, int32_t laenge)
{
    core::State& cs = core::state();
    cs.b2 = bibliotheksVorlage(schiene);
    cs.b2.PosX = x;
    cs.b2.PosY = y;
    // Just the length is replaced; the extent across the rail stays that of the library record.
    if (quer)
        cs.b2.Istbreite = laenge;
    else
        cs.b2.Isthoehe = laenge;
    editing::neuesBauteilAusb2(1);
}

// Rails over the whole roof, centred on each position of the list.
void volleSchienen(const std::vector<int32_t>& pos, int32_t anzahl, int32_t schiene, bool quer)
{
    // With no positions the library index is not looked at, so a wrong one does not throw here.
    if (anzahl <= 0)
        return;
    const project::Dach& dach = project::state().dach;
    const Bauteil& vorlage = bibliotheksVorlage(schiene);
    // Half the rail's extent across its axis: a rail 40 mm wide at position 500 starts at 480.
    const double halb = (quer ? vorlage.Isthoehe : vorlage.Istbreite) / 2.0;
    for (int32_t i = 1; i <= anzahl; ++i) {
        const int32_t mitte = rundeOderUeberlauf(pos.at(static_cast<size_t>(i)) - halb);
        if (quer)
            legeSchiene(schiene, 0, mitte, true, dach.DachXmm);
        else
            legeSchiene(schiene, mitte, 0, false, dach.DachYmm);
    }
}

// The components from 1 to the end, the count read anew at each visit (the rails appended
// meanwhile are visited too); f gets a copy, as the append may move the array.
template <typename F>
void jedesBauteil(F&& f)
{
    // f must not append a component that passes its own filter, since the end would then move on
    // with every visit and the loop would not stop.
    for (int32_t i = 1; i <= core::state().AnzahlBauteile; ++i)
        f(Bauteil(core::state().Bauteile.at(static_cast<size_t>(i))));
}

} // namespace

void mont2_volleSchienenQuer(const std::vector<int32_t>& Hoehe, int32_t hoehen, int32_t schieneOben)
{
    volleSchienen(Hoehe, hoehen, schieneOben, true);
}

void mont2_volleSchienenLaengs(const std::vector<int32_t>& Hoehe, int32_t hoehen, int32_t schieneOben)
{
    volleSchienen(Hoehe, hoehen, schieneOben, false);
}

void mont6_volleSchienenQuerAufFreifeld(const std::vector<int32_t>& feld, int32_t feldz)
{
    volleSchienen(feld, feldz, state().Montageparameter.SchienenUnten, true);
}

void mont6_volleSchienenLaengsAufFreifeld(const std::vector<int32_t>& feld, int32_t feldz)
{
    volleSchienen(feld, feldz, state().Montageparameter.SchienenUnten, false);
}

void mont6_volleSchienenLaengsAufSparren(int32_t lBauteil)
{
    const int32_t schiene = state().Montageparameter.SchienenUnten;
    jedesBauteil([&](const Bauteil& s) {
        if (s.Loeschflag != 0 || s.Layer != lBauteil || !s.Kategorie.contains(QLatin1String("R1")))
            return;
        // The support's centre is rounded first, then the start is derived from it: PosX 1000 and
        // width 80 give centre 1040, and a rail 40 wide starts at 1020.
        const int32_t mitte = rundeOderUeberlauf(s.PosX + s.Istbreite / 2.0);
        const int32_t x = rundeOderUeberlauf(mitte - bibliotheksVorlage(schiene).Istbreite / 2.0);
        legeSchiene(schiene, x, s.PosY, false, s.Isthoehe);
    });
}

void mont6_volleSchienenQuerAufPfetten()
{
    const Montagerecord& mp = state().Montageparameter;
    const int32_t schiene = mp.SchienenUnten;
    // Fetched once, as it depends on the hook and not on the purlin. A positive value moves the
    // rail towards greater PosY.
    const double f = pfettenHakenVersatz(mp.Dachhaken);
    jedesBauteil([&](const Bauteil& p) {
        if (p.Loeschflag != 0 || p.Layer != layer::L_SPARREN || !p.Kategorie.contains(QLatin1String("R2")))
            return;
        const int32_t mitte = rundeOderUeberlauf(p.PosY + p.Isthoehe / 2.0 + f);
        const int32_t y = rundeOderUeberlauf(mitte - bibliotheksVorlage(schiene).Isthoehe / 2.0);
        // Start and length along X are the purlin's own, so the rail covers it from end to end.
        legeSchiene(schiene, p.PosX, y, true, p.Istbreite);
    });
}

} // namespace mounting
