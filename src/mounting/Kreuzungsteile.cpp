#include "Kreuzungsteile.h"
#include "Flaechenindex.h"
#include "MontageSchritt.h"
#include "Schnittlauf.h"
#include "core/CoreState.h"
#include "core/LangeArbeit.h"
#include "core/Syntax.h"
#include "editing/Anhaengen.h"
#include "editing/EditingState.h"
#include "project/ProjectState.h"
#include <algorithm>
#include <cmath>

namespace mounting {

namespace {

const Bauteil& bibliotheksTeil(int32_t index) { return core::state().ToolBauteile.at(static_cast<size_t>(index)); }

const Bauteil& gelegtesTeil(int32_t i) { return core::state().Bauteile.at(static_cast<size_t>(i)); }

// The overlap of two overlapping rectangles.
RECTL schnitt(const RECTL& a, const RECTL& b)
{
    return RECTL{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                 std::min(a.Bottom, b.Bottom)};
}

double mitteZwischen(int32_t a, int32_t b) { return (static_cast<double>(a) + b) / 2.0; }

// b2 = library record `teil` at (x, y) of its own position, appended.
void haengeAn(int32_t teil, int32_t x, int32_t y, int16_t traegerwert = -1)
{
    core::State& cs = core::state();
    cs.b2 = bibliotheksTeil(teil);
    cs.b2.PosX = x;
    cs.b2.PosY = y;
    if (traegerwert >= 0)
        cs.b2.Traegerwert = traegerwert;
    editing::neuesBauteilAusb2(1);
}

} // namespace

int32_t min_l(int32_t a, int32_t b) { return a < b ? a : b; }

void mont9_setzBauteilanSchnittLayerLayer(int32_t, int32_t Layer1, int32_t Layer2, int32_t GL_MontageTypDachhaken,
                                          int16_t TypPfetten)
{
    const core::State& cs = core::state();
    // The rails a support crosses come from an index, in component order as a scan gives them.
    Partnersuche schienen([Layer2](const Bauteil& b) { return b.Loeschflag == 0 && b.Layer == Layer2; },
                          [](const Bauteil& b) { return b.Rechteck; });
    int64_t gesehen = 0;
    for (int32_t a = 1; a <= cs.AnzahlBauteile; ++a) {
        // A group of thousands of modules makes tens of thousands of parts in this step: the
        // run pauses within it (the loop holds no record across the pause, which appends nothing).
        if (a % 256 == 0)
            core::arbeitsTakt();
        if (gelegtesTeil(a).Loeschflag != 0 || gelegtesTeil(a).Layer != Layer1)
            continue;
        // The hooks appended below may move the array: the support's values are copied.
        const RECTL stuetze = gelegtesTeil(a).Rechteck;
        const int32_t stuetzeY = gelegtesTeil(a).PosY;
        const int32_t stuetzeH = gelegtesTeil(a).Isthoehe;
        for (const int32_t b : schienen.partner(stuetze, cs.AnzahlBauteile)) {
            if (++gesehen % 64 == 0)
                core::arbeitsTakt();
            const Bauteil& schiene = gelegtesTeil(b);
            if (schiene.Loeschflag != 0 || schiene.Layer != Layer2 || !ueberlappen(schiene.Rechteck, stuetze))
                continue;
            const RECTL i = schnitt(schiene.Rechteck, stuetze);
            const Bauteil& haken = bibliotheksTeil(GL_MontageTypDachhaken);
            const int32_t x = rundeOderUeberlauf(mitteZwischen(i.Left, i.Right) - haken.XOffset);
            // The purlin rule puts the hook's top at the top of a support running across the
            // roof; an upright support's top is the roof's edge, far from the rail, so a hook
            // on it stays on the crossing.
            const bool querStuetze = static_cast<int64_t>(stuetze.Right) - stuetze.Left >=
                                     static_cast<int64_t>(stuetze.Bottom) - stuetze.Top;
            const int32_t y = TypPfetten != 0 && querStuetze
                                  ? stuetzeY
                                  : rundeOderUeberlauf(mitteZwischen(i.Top, i.Bottom) - min_l(rundeOderUeberlauf(stuetzeH / 2.0), haken.YOffset));
            haengeAn(GL_MontageTypDachhaken, x, y);
        }
    }
}

void mont9_setzBauteilAufLayer(int32_t Layer1, int32_t abstand, int32_t GL_MontageTypDachhaken)
{
    const core::State& cs = core::state();
    const project::Dach& dach = project::state().dach;
    int64_t gesetzt = 0;
    for (int32_t c = 1; c <= cs.AnzahlBauteile; ++c) {
        if (c % 256 == 0)
            core::arbeitsTakt();
        if (gelegtesTeil(c).Loeschflag != 0 || gelegtesTeil(c).Layer != Layer1)
            continue;
        const Bauteil schiene = gelegtesTeil(c);
        const Bauteil& haken = bibliotheksTeil(GL_MontageTypDachhaken);
        const bool quer = schiene.Kategorie.contains(QLatin1String("R2"));
        const int64_t versatz = quer ? haken.XOffset : haken.YOffset;
        const int64_t hakenLaenge = quer ? haken.Istbreite : haken.Isthoehe;
        const int64_t dachLaenge = quer ? dach.DachXmm : dach.DachYmm;
        int64_t start = quer ? schiene.PosX : schiene.PosY;
        int64_t ende = start + (quer ? schiene.Istbreite : schiene.Isthoehe);
        if (start - versatz < 0)
            start = versatz;
        if (ende - versatz + hakenLaenge > dachLaenge)
            ende = dachLaenge - hakenLaenge + versatz;
        // A spacing of 0 or less lays none: a negative one would step backwards without end.
        if (abstand <= 0)
            continue;
        const double z = std::floor(static_cast<double>(ende - start) / abstand + 0.99);
        if (z < 1)
            continue;
        const int64_t schritt = static_cast<int64_t>(std::floor(static_cast<double>(ende - start) / z));
        if (schritt < 1)
            continue;
        const int32_t quermitte = quer ? rundeOderUeberlauf(mitteZwischen(schiene.Rechteck.Top, schiene.Rechteck.Bottom) - haken.YOffset)
                                       : rundeOderUeberlauf(mitteZwischen(schiene.Rechteck.Left, schiene.Rechteck.Right) - haken.XOffset);
        for (int64_t p = start; p <= ende; p += schritt) {
            // A long rail takes dozens of hooks, a group's rails ten thousand and more: the run
            // pauses between hooks too (nothing here is held across it but plain values).
            if (++gesetzt % 64 == 0)
                core::arbeitsTakt();
            const int32_t laengs = rundeOderUeberlauf(static_cast<double>(p - versatz));
            if (quer)
                haengeAn(GL_MontageTypDachhaken, laengs, quermitte);
            else
                haengeAn(GL_MontageTypDachhaken, quermitte, laengs);
        }
    }
}

void mont11_setzSchraubeanSchnittLayerLayer(int32_t Layer1, int32_t Layer2, int32_t GL_MontageTypSchraube,
                                            int32_t MTyp, int32_t MGruppe)
{
    editing::State& es = editing::state();
    es.SelektionsListe.assign(1, Bauteil());
    es.SelektionsZahl = 0;
    if (MTyp < 1 || MTyp > 999)
        return;
    const core::State& cs = core::state();
    // The group's upper rails a lower rail crosses come from an index, in component order.
    Partnersuche obere(
        [Layer2, MGruppe](const Bauteil& b) { return b.Loeschflag == 0 && b.Layer == Layer2 && b.MontageNummer == MGruppe; },
        [](const Bauteil& b) { return b.Rechteck; });
    int64_t gesehen = 0;
    for (int32_t l = 1; l <= cs.AnzahlBauteile; ++l) {
        if (l % 256 == 0)
            core::arbeitsTakt();
        if (gelegtesTeil(l).Loeschflag != 0 || gelegtesTeil(l).Layer != Layer1)
            continue;
        const RECTL unten = gelegtesTeil(l).Rechteck;
        for (const int32_t u : obere.partner(unten, cs.AnzahlBauteile)) {
            if (++gesehen % 64 == 0)
                core::arbeitsTakt();
            const Bauteil& oben = gelegtesTeil(u);
            if (oben.Loeschflag != 0 || oben.Layer != Layer2 || oben.MontageNummer != MGruppe ||
                !ueberlappen(oben.Rechteck, unten))
                continue;
            const RECTL r = schnitt(oben.Rechteck, unten);
            const Bauteil& teil = bibliotheksTeil(GL_MontageTypSchraube);
            const int32_t x = rundeOderUeberlauf(mitteZwischen(r.Left, r.Right)) - teil.XOffset;
            const int32_t y = rundeOderUeberlauf(mitteZwischen(r.Top, r.Bottom)) - teil.YOffset;
            Bauteil kopie = teil;
            kopie.PosX = x;
            kopie.PosY = y;
            kopie.Traegerwert = 1;
            // Thousands of screws: the list's doubling copies in steps with the run's pauses.
            core::haengeAnMitTakt(es.SelektionsListe, std::move(kopie));
            ++es.SelektionsZahl;
            haengeAn(GL_MontageTypSchraube, x, y, 1);
        }
    }
}

} // namespace mounting
