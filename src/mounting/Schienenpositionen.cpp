/*
 * Derives rail positions from the live modules, either at a fixed inset from two opposite edges or
 * at the centre of a support found near each module side. Both routines walk the components up to
 * the count read on entry and hand their results to fuegeHoeheAn, which keeps out repeats when
 * several modules share an edge line or a support. The snapping routine needs two passes, because
 * all support centres must be gathered before the first module side is searched.
 */
#include "Schienenpositionen.h"
#include "MontageSchritt.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Syntax.h"
#include <algorithm>

namespace mounting {

namespace {

const QString kopfWS = QStringLiteral("F:mont1_bestimmeHoehenWS:");
const QString kopfTrapez = QStringLiteral("F:mont1_bestimmeHoehenTrapez:");

bool zaehltAlsModul(const Bauteil& b, int32_t nurselected)
{
    return b.Loeschflag == 0 && b.Layer == layer::L_MODUL && (nurselected == 0 || b.Selektiert != 0);
}

// The support in [unten, oben] that comes last in the list, if any.
bool sucheStuetze(const std::vector<int32_t>& stuetzen, int32_t unten, int32_t oben, int32_t& treffer)
{
    // Walking backwards makes the last listed support win, not the nearest: with 100, 300, 250 and
    // the window 50 to 350 the result is 250. Without a hit, treffer keeps its old value.
    for (auto it = stuetzen.rbegin(); it != stuetzen.rend(); ++it) {
        if (*it >= unten && *it <= oben) {
            treffer = *it;
            return true;
        }
    }
    return false;
}

} // namespace

void fuegeHoeheAn(std::vector<int32_t>& Hoehe, int32_t& hoehen, int32_t v)
{
    // An empty list has no entry 0 to step over, so the search is left out. Otherwise it stops at
    // the smaller of hoehen and the real size, so a count that is too large cannot lead past the
    // end.
    if (!Hoehe.empty()) {
        const auto ende = Hoehe.begin() + std::min<int64_t>(int64_t{std::max(hoehen, 0)} + 1,
                                                            static_cast<int64_t>(Hoehe.size()));
        if (std::find(Hoehe.begin() + 1, ende, v) != ende)
            return;
    }
    ++hoehen;
    Hoehe.resize(static_cast<size_t>(hoehen) + 1);
    Hoehe[static_cast<size_t>(hoehen)] = v;
}

void mont1_bestimmeHoehenWS(std::vector<int32_t>& Hoehe, int32_t& hoehen, float ydiff, const QString& ri,
                            int32_t nurselected)
{
    const auto& cs = core::state();
    const int32_t anzahl = cs.AnzahlBauteile;
    const bool senkrecht = ri == QLatin1String("S");
    for (int32_t i = 1; i <= anzahl; ++i) {
        montageSchritt(kopfWS, false, [&] {
            const Bauteil& b = cs.Bauteile.at(static_cast<size_t>(i));
            if (!zaehltAlsModul(b, nurselected))
                return;
            // The edge is summed in whole millimetres first, the inset then added as a real value.
            const int64_t anfang = senkrecht ? b.PosY : b.PosX;
            // The 64-bit start keeps this sum from overflowing. A module at PosX 1000 with
            // Istbreite 1700 and ydiff 300 gives 1300 and 2400.
            const int64_t ende = anfang + (senkrecht ? b.Isthoehe : b.Istbreite);
            int32_t p1 = 0;
            int32_t p2 = 0;
            montageSchritt(kopfWS, false, [&] {
                p1 = rundeOderUeberlauf(static_cast<double>(anfang) + ydiff);
                fuegeHoeheAn(Hoehe, hoehen, p1);
            });
            montageSchritt(kopfWS, false, [&] {
                p2 = rundeOderUeberlauf(static_cast<double>(ende) - ydiff);
                fuegeHoeheAn(Hoehe, hoehen, p2);
            });
        });
    }
}

void mont1_bestimmeHoehenTrapez(int32_t typ, std::vector<int32_t>& Hoehe, int32_t& hoehen, int32_t nurselected,
                                int32_t& nix)
{
    const auto& cs = core::state();
    const int32_t anzahl = cs.AnzahlBauteile;
    // Only nix starts afresh; Hoehe and hoehen are extended, so entries from earlier calls stay
    // and also count as repeats.
    nix = 0;
    // Centres in component order, unsorted. A typ other than 1 or 2 collects none, so each module
    // side then ends up in nix.
    std::vector<int32_t> stuetzen;
    for (int32_t i = 1; i <= anzahl; ++i) {
        montageSchritt(kopfTrapez, false, [&] {
            const Bauteil& b = cs.Bauteile.at(static_cast<size_t>(i));
            if (b.Loeschflag != 0)
                return;
            if ((b.Layer == layer::L_MONTAGELINIE && typ == 1) || (b.Layer == layer::L_SPARREN && typ == 2))
                stuetzen.push_back(rundeOderUeberlauf(b.PosX + b.Istbreite / 2.0));
        });
    }

    struct Fenster {
        double unten, oben;   // fractions of the module width
    };
    // Left side: first the inner window, then the edge strip, then (typ 2) towards the middle.
    const Fenster links[] = {{0.125, 0.25}, {0.0, 0.125}, {0.25, 0.5}};
    // Mirror image of the left side. For x 1000 and w 1600 the left windows are 1200 to 1400, 1000
    // to 1200 and 1400 to 1800, the right ones 2200 to 2400, 2400 to 2600 and 1800 to 2200. Bounds
    // are inclusive, so with typ 2 a support at 1800 can serve both sides and is still entered
    // once.
    const Fenster rechts[] = {{0.75, 0.875}, {0.875, 1.0}, {0.5, 0.75}};
    const int fenster = typ == 2 ? 3 : 2;

    for (int32_t i = 1; i <= anzahl; ++i) {
        montageSchritt(kopfTrapez, false, [&] {
            const Bauteil& b = cs.Bauteile.at(static_cast<size_t>(i));
            if (!zaehltAlsModul(b, nurselected))
                return;
            const double x = b.PosX;
            const double w = b.Istbreite;
            for (const Fenster* seite : {links, rechts}) {
                montageSchritt(kopfTrapez, false, [&] {
                    int32_t treffer = 0;
                    bool gefunden = false;
                    for (int f = 0; f < fenster && !gefunden; ++f)
                        gefunden = sucheStuetze(stuetzen, rundeOderUeberlauf(x + seite[f].unten * w),
                                                rundeOderUeberlauf(x + seite[f].oben * w), treffer);
                    if (gefunden)
                        fuegeHoeheAn(Hoehe, hoehen, treffer);
                    else
                        ++nix;
                });
            }
        });
    }
}

} // namespace mounting
