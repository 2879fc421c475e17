#include "Anhaengen.h"
#include "EditingState.h"
#include "Undo.h"
#include "core/BauteilAblage.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
#include "core/Schritt.h"
#include "core/Syntax.h"
#include "drawing/DrawingState.h"

namespace editing {

namespace {

// Runs one step of the append; a failure is logged and the next step runs, so that the record
// and its undo entry are there even when its picture could not be made.
template <typename F>
void anhaengSchritt(F&& f)
{
    const std::optional<QString> fehler = core::schrittFehler(f);
    if (!fehler)
        return;
    ::prot(QStringLiteral("F:neuesBauteilAusb2 ") + *fehler);
    if (core::einstellungen().DebugDateiAn != 0)
        core::schreibeEreignis(QStringLiteral("F:neuesBauteilausb2") + *fehler);
}

} // namespace

void NeuesBauteilInListe()
{
    const core::State& cs = core::state();
    const int32_t n = cs.AnzahlBauteile;
    const auto& zeile = state().dienste.bauteilListeZeile;
    if (!zeile || n < 0 || n >= static_cast<int32_t>(cs.Bauteile.size()))
        return;
    zeile(zahlTextL(n) + QLatin1Char(' ') + cs.Bauteile[static_cast<size_t>(n)].Bildname);
}

void neuesBauteilAusb2(int32_t autoFlag)
{
    core::State& cs = core::state();
    const drawing::Dienste& zeichnen = drawing::state().dienste;
    ++cs.AnzahlBauteile;
    ++cs.pBauteilMax;
    const int32_t n = cs.AnzahlBauteile;
    const int32_t bild = cs.pBauteilMax;
    anhaengSchritt([&] { drawing::loadpbauteil(bild); });
    cs.b2.Nummer = n;
    // Copied straight into place; the array grows by doubling.
    anhaengSchritt([&] { core::setzeBauteil(n, cs.b2); });
    anhaengSchritt([&] {
        const MontageLauf lauf = state().dienste.aktMontageLauf ? state().dienste.aktMontageLauf() : MontageLauf{};
        if (lauf.nummer == 0)
            return;
        Bauteil& neu = cs.Bauteile.at(static_cast<size_t>(n));
        neu.MontageNummer = lauf.nummer;
        neu.MontageTyp = lauf.typ;
        cs.b2.MontageNummer = lauf.nummer;
    });
    anhaengSchritt([] { NeuesBauteilInListe(); });
    anhaengSchritt([&] { zeichnen.zeigbauteil(n, 1, 1); });
    anhaengSchritt([&] { machBauteilRect(n); });
    anhaengSchritt([&] { zeichnen.bildNachVorn(bild); });
    anhaengSchritt([&] { merkUndoNeu(autoFlag); });
}

int32_t haengeKopieAn(const Bauteil& vorlage, int32_t bildVon)
{
    // Copied before Bauteile grows: vorlage may be one of its elements.
    Bauteil kopie = vorlage;
    core::State& c = core::state();
    ++c.AnzahlBauteile;
    ++c.pBauteilMax;
    const int32_t n = c.AnzahlBauteile;
    drawing::loadpbauteil(c.pBauteilMax);
    kopie.Nummer = n;
    core::setzeBauteil(n, std::move(kopie));
    auto& bilder = drawing::state().deskBilder.pBauteil;
    const int32_t bildN = c.pBauteilMax;
    if (bildVon >= 0 && bildVon < static_cast<int64_t>(bilder.size()) && bildN < static_cast<int64_t>(bilder.size()))
        bilder[static_cast<size_t>(bildN)].bild = bilder[static_cast<size_t>(bildVon)].bild;
    return n;
}

} // namespace editing
