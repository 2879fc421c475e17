#include "Sperrflaechenschnitt.h"
#include "core/CoreState.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "editing/EditingState.h"
#include "editing/Sperrliste.h"
#include "editing/Teilen.h"

namespace mounting {

namespace {

// What a cut may change of a rail.
struct Lage {
    int32_t PosX, PosY, Istbreite, Isthoehe;
    int16_t Loeschflag;
    bool operator==(const Lage&) const = default;
};

Lage lageVon(const Bauteil& b)
{
    return {b.PosX, b.PosY, b.Istbreite, b.Isthoehe, static_cast<int16_t>(b.Loeschflag)};
}

} // namespace

void mont37_schneideAnSperrflaechen(int32_t Layer, int32_t& result)
{
    core::State& cs = core::state();
    const editing::State& es = editing::state();
    // A rail's blocking list holds the blockers of the other layers only, and the cuts change
    // rails of this layer and append pieces of them: one list, with its grid, serves every
    // rail of the pass, instead of a list of the whole roof per rail.
    bool listeGebaut = false;
    for (int32_t a = 1; a <= cs.AnzahlBauteile; ++a) {
        const Bauteil& schiene = cs.Bauteile.at(static_cast<size_t>(a));
        if (schiene.Layer != Layer || schiene.Loeschflag != 0)
            continue;
        for (;;) {
            // Re-read each time: a cut appends and may move the array.
            const Bauteil& s = cs.Bauteile.at(static_cast<size_t>(a));
            if (s.Loeschflag != 0)
                break;
            cs.b2 = s;
            cs.b2.Nummer = a;
            if (!listeGebaut) {
                editing::machASperr(a, 1, 0);
                editing::baueSperrIndex();
                listeGebaut = true;
            }
            const int32_t p = editing::pruefSperreAusB2();
            if (p == 0 || es.Sperrliste.SperrNr.at(static_cast<size_t>(p)) == a)
                break;
            ++result;
            const Lage vorher = lageVon(s);
            const bool hoch = s.Kategorie.contains(QLatin1String("R1"));
            if (hoch)
                editing::vertikalSplit(a);
            else
                editing::HorizontalSplit(a);
            if (lageVon(cs.Bauteile.at(static_cast<size_t>(a))) == vorher) {
                ::prot(QStringLiteral("mont37_schneideAnSperrflaechen: Schiene") + zahlTextL(a) +
                       QStringLiteral(" an Sperrfläche nicht teilbar"));
                break;
            }
        }
    }
}

} // namespace mounting
