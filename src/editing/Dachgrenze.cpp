/*
 * Tests a placed component against the roof rectangle and, when it sticks out, moves, resizes or
 * deletes it, then lets the rest of the selection follow. checkBauteilR takes the verdict from
 * checkBauteilDach, asks through a callback unless autocorrection is on, and leaves the shift
 * really applied in KorrekturDX/KorrekturDY. Each call resets these two fields, so a caller that
 * passes them to korrigiereVersatz has to read them before the next check.
 */
#include "Dachgrenze.h"
#include "EditingState.h"
#include "Luftausrichtung.h"
#include "Undo.h"
#include "core/BauteilText.h"
#include "core/CoreState.h"
#include "core/Hilfen.h"
#include "core/OptionenModell.h"
#include "drawing/DrawingState.h"
#include "project/DachDatei.h"
#include <algorithm>

namespace editing {

namespace {

constexpr int OptionAutokorrektur = 7;
constexpr int OptionLuft = 12;

// The count alone does not prove that the list holds the entry, so both are tested; bauteil()
// below indexes without a check.
bool gueltig(int32_t nr)
{
    const auto& c = core::state();
    return nr >= 1 && nr <= c.AnzahlBauteile && nr < static_cast<int32_t>(c.Bauteile.size());
}

Bauteil& bauteil(int32_t nr) { return core::state().Bauteile[static_cast<size_t>(nr)]; }

void zeig(int32_t nr, int noBlue)
{
    bauteil(nr).Extra = -1;
    drawing::state().dienste.zeigbauteil(nr, noBlue, 0);
}

// The smallest shift that brings the component into the roof, its size first cut to the roof.
void automatischKorrigieren(int32_t nr)
{
    State& st = state();
    const drawing::DeskAnsicht& a = drawing::state().ansicht;
    // A copy, as the offsets at the end are differences against the position before the move.
    const Bauteil alt = bauteil(nr);
    int64_t x = alt.PosX, y = alt.PosY, w = alt.Istbreite, h = alt.Isthoehe;
    // The size is cut first so that the shift to the left cannot go below 0. On a roof 10000 wide,
    // x 9500 with width 1000 becomes x 9000, offset -500; width 12000 becomes 10000 at x 0, where
    // the uncut width would give -2000.
    w = std::min<int64_t>(w, a.DachBreite);
    h = std::min<int64_t>(h, a.DachHoehe);
    x = std::max<int64_t>(x, 0);
    y = std::max<int64_t>(y, 0);
    if (x + w > a.DachBreite)
        x = a.DachBreite - w;
    if (y + h > a.DachHoehe)
        y = a.DachHoehe - h;
    verschiebeBauteilMitUndo(nr, static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(w),
                             static_cast<int32_t>(h), 0);
    // The shift that really happened: a locked component does not move, and nothing else may
    // move on its account.
    st.KorrekturDX = bauteil(nr).PosX - alt.PosX;
    st.KorrekturDY = bauteil(nr).PosY - alt.PosY;
    project::markiereDachGeaendert();
    zeig(nr, 0);
}

} // namespace

int checkBauteilDach(int32_t nr)
{
    if (!gueltig(nr))
        return 0;
    const drawing::DeskAnsicht& a = drawing::state().ansicht;
    const RECTL dach{0, 0, a.DachBreite, a.DachHoehe};
    const RECTL& r = bauteil(nr).Rechteck;
    RECTL schnitt;
    // The intersection equals the rectangle exactly when nothing sticks out: 9500 to 10500 on a
    // roof 10000 wide is cut to 10000, so the right edges differ and the result is 0.
    drawing::schnittRechteck(schnitt, r, dach);
    return (schnitt.Left == r.Left && schnitt.Top == r.Top && schnitt.Right == r.Right && schnitt.Bottom == r.Bottom)
               ? 1
               : 0;
}

int checkBauteilR(int32_t nr)
{
    State& st = state();
    // Reset before the number is tested, so no call leaves the offset of an earlier component
    // behind.
    st.KorrekturDX = 0;
    st.KorrekturDY = 0;
    if (!gueltig(nr))
        return 0;
    // Tells how the component lay on entry: it stays 0 even when the correction succeeds.
    int ergebnis = 1;
    if (checkBauteilDach(nr) == 0) {
        ergebnis = 0;
        core::OptionenModell& o = core::optionen();
        int antwort = 1;
        if (!o.istAn(OptionAutokorrektur)) {
            st.FrageKorrekturNr = nr;
            // A window closed by its title bar answers nothing: that is a cancel, never the
            // answer to the previous question.
            st.FrageKorrekturAntwort = 0;
            st.KorrekturEingabe = KorrekturAntwort{};
            const KorrekturAntwort a = st.dienste.frageKorrektur ? st.dienste.frageKorrektur(nr) : KorrekturAntwort{};
            st.KorrekturEingabe = a;
            // The tick for "always" counts as answer 1 for this call too, whatever a.antwort
            // holds.
            if (a.immerAutokorrektur) {
                o.setzeXCheck(OptionAutokorrektur, 1);
                st.FrageKorrekturAntwort = 1;
            } else {
                st.FrageKorrekturAntwort = static_cast<int16_t>(a.antwort);
            }
            antwort = st.FrageKorrekturAntwort;
        }
        switch (antwort) {
        case 1: automatischKorrigieren(nr); break;
        case 2: {
            const KorrekturAntwort e = st.KorrekturEingabe;
            if (e.Breite <= 0 || e.Hoehe <= 0) {
                zeigMsgBoxCode(dachgrenze::GroesseUngueltig, msgCode::OkOnly, programmTitel());
                break;
            }
            verschiebeBauteilMitUndo(nr, e.X, e.Y, e.Breite, e.Hoehe, 0);
            project::markiereDachGeaendert();
            zeig(nr, 0);
            break;
        }
        case 3:
            // Deleting means the placed component as well; its file alone would leave it
            // sticking out of the roof.
            loescheBauteilDatei(nr);
            loescheBauteilMitUndo(nr);
            project::markiereDachGeaendert();
            break;
        default: break;
        }
    }
    // Runs for components that lay inside as well; the flag keeps a component just deleted by
    // answer 3 from being snapped.
    if (core::optionen().istAn(OptionLuft) && bauteil(nr).Loeschflag == 0)
        adjustLuft(nr);
    return ergebnis;
}

void checkBauteil(int32_t nr) { checkBauteilR(nr); }

void korrigiereVersatz(int32_t bt, int32_t b, int32_t h, int32_t x, int32_t y)
{
    if (!gueltig(bt))
        return;
    const int32_t gruppe = bauteil(bt).Gruppe;
    if (bauteil(bt).Selektiert == 0 && gruppe == 0)
        return;
    const int32_t anzahl = core::state().AnzahlBauteile;
    bool bewegt = false;
    for (int32_t e = 1; e <= anzahl && gueltig(e); ++e) {
        const Bauteil& t = bauteil(e);
        if (e == bt || t.Loeschflag != 0)
            continue;
        // Gruppe 0 means no group; without that test all ungrouped components would count as
        // members of one.
        if (t.Selektiert == 0 && (gruppe == 0 || t.Gruppe != gruppe))
            continue;
        // Added in 64 bits and clamped: 2147483000 + 1000 gives 2147483647 instead of overflowing.
        const auto summe = [](int32_t a, int32_t d) {
            return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(a) + d, INT32_MIN, INT32_MAX));
        };
        verschiebeBauteilMitUndo(e, summe(t.PosX, x), summe(t.PosY, y), summe(t.Istbreite, b), summe(t.Isthoehe, h), 1);
        zeig(e, 1);
        bewegt = true;
    }
    if (bewegt)
        project::markiereDachGeaendert();
}

} // namespace editing
