// The dimension chains of the rail centres: per mounting group the distance of each rail from
// the roof's first edge, from the opposite edge and from its neighbour, as texts only.
#include "DrawingSurface.h"
#include "PlanState.h"
#include "PlanZeichnung.h"
#include "core/Syntax.h"
#include "mounting/Montagegruppen.h"
#include "mounting/MountingState.h"
#include "project/ProjectState.h"
#include <QLocale>
#include <algorithm>

namespace reports {

namespace {

// Number form D: decimals only as the value needs them, a point, a blank before a value that
// is not negative.
QString zahlD(double v)
{
    // The shortest digits that read back as the same double: 1250.0 gives " 1250", 12.5 gives "
    // 12.5" and -3.0 gives "-3".
    const QString t = QString::number(v, 'f', QLocale::FloatingPointShortest);
    return v < 0 ? t : QStringLiteral(" ") + t;
}

// Reads an entry back as a number, trimming the blank that may stand before it. An index outside
// the list, or a text that is no number, counts as 0.
double wert(const QStringList& l, int32_t i)
{
    return i >= 0 && i < l.size() ? l[i].trimmed().toDouble() : 0.0;
}

// The entry as text, empty when i lies outside the list, so a caller may ask for the neighbour k -
// 1 without a check of its own.
QString eintrag(const QStringList& l, int32_t i)
{
    return i >= 0 && i < l.size() ? l[i] : QString();
}

// The chain's place kept on the whole-roof window.
int32_t aufFenster(int32_t v, int32_t min, int32_t max)
{
    // A place beyond the window comes back inside by a tenth of its range: with min 0 and max
    // 10000, 12000 becomes 9000. A place before the window goes exactly onto min.
    if (v > max)
        v = rundeBegrenzt(max - (static_cast<double>(max) - min) * 0.1);
    if (v < min)
        v = min;
    return v;
}

// Decides whether rail k of n gets a text in this pass. Pass 1 counts from the first rail and pass
// 2 from the last, a limit of 0 meaning no limit; pass 3 takes every rail. With n = 5 and vonEnde
// = 2, rails 4 and 5 pass (1 < 2, 0 < 2) and rail 3 does not (2 < 2).
bool gewaehlt(int pass, int32_t k, int32_t n, int16_t vonAnfang, int16_t vonEnde)
{
    if (pass == 1)
        return vonAnfang == 0 || k <= vonAnfang;
    if (pass == 2)
        return vonEnde == 0 || n - k < vonEnde;
    return true;
}

} // namespace

// Only appends labels to z; schreibeBeschriftungen writes them later. The boxes take their height
// from z.H, which zeichneBauteile sets, so that step has to run first.
void zeichneMassketten(PlanZeichnung& z)
{
    const PlanState& ps = plan();
    const PlanSetup& st = ps.aktSetup;
    if (st.ZeigLaenge2 == 0)
        return;
    const project::Dach& dach = project::state().dach;
    DrawingSurface& s = z.s;
    // The search runs before the state is read, since the count and the group numbers below are
    // taken from it.
    mounting::sucheMontagegruppen();
    const mounting::State& ms = mounting::state();
    // Groups are counted from 1, so the last usable index is size - 1. An empty list gives -1 and
    // the loop does not run.
    const int32_t gruppen = std::min<int32_t>(ms.AnzahlMontagegruppen, static_cast<int32_t>(ms.Montagegruppen.size()) - 1);

    // Tests one point, edges included, not the whole text box. It needs target ranges that run
    // forwards, as the renderer sets them.
    auto imBild = [&](int32_t x, int32_t y) {
        return z.A.BildMinX <= x && x <= z.A.BildMaxX && z.A.BildMinY <= y && y <= z.A.BildMaxY;
    };
    auto abbilden = [&](double x, double y) {
        PlanPunkt p, b;
        p.x = rundeBegrenzt(x);
        p.y = rundeBegrenzt(y);
        punktAufBild(p, b, z.A);
        return b;
    };

    for (int32_t g = 1; g <= gruppen; ++g) {
        // Set before any text is measured, because the widths below depend on the font.
        z.schrift(st.PrintFontSize2 * z.f);
        int32_t nX = 0, nY = 0;
        QStringList X, Y;
        sammleSchienenMitten(nX, X, nY, Y, ms.Montagegruppen[static_cast<size_t>(g)]);
        // The chain stands midway between the last two rails: centres 1000, 3000 and 5000 put it
        // at 4000. With fewer than two rails it starts from 0 and is then brought into the window.
        int32_t mx = nX >= 2 ? rundeBegrenzt((wert(X, nX - 1) + wert(X, nX)) / 2) : 0;
        int32_t my = nY >= 2 ? rundeBegrenzt((wert(Y, nY - 1) + wert(Y, nY)) / 2) : 0;
        mx = aufFenster(mx, z.A.GesamtMinX, z.A.GesamtMaxX);
        my = aufFenster(my, z.A.GesamtMinY, z.A.GesamtMaxY);

        for (int pass = 1; pass <= 3; ++pass) {
            // Indexed by pass, in blue-green-red order: 1 red, 2 blue, 3 green.
            static constexpr int32_t farben[] = {0, 0xFF, 0xFF0000, 0xFF00};
            z.vordergrund(st.ZeigLaengeSw != 0 ? 0 : farben[pass]);
            QString text;
            // Along the horizontal: the vertical rails' centres.
            for (int32_t k = 1; k <= nX; ++k) {
                if (!gewaehlt(pass, k, nX, st.DistanzZeig[0], st.DistanzZeig[1]))
                    continue;
                // A gap text needs a rail before it, so pass 3 starts at k = 2. A rail whose text
                // equals the one before is skipped in all passes.
                if (!(k >= 2 || pass != 3) || eintrag(X, k) == eintrag(X, k - 1))
                    continue;
                PlanPunkt P;
                if (pass == 3)
                    P = abbilden(rundeBegrenzt((wert(X, k - 1) + wert(X, k)) / 2),
                                 my - s.textHeight(QStringLiteral("!")));
                else
                    P = abbilden(rundeBegrenzt(wert(X, k)), my);
                // On a roof 10000 wide with rails at 1000 and 3000, the second rail gets "<- 7000"
                // in pass 2 and "<- 2000->" in pass 3.
                if (pass == 1)
                    text = eintrag(X, k) + QStringLiteral("->");
                else if (pass == 2)
                    text = QStringLiteral("<-") + zahlD(dach.DachXmm - wert(X, k));
                else
                    text = QStringLiteral("<-") + zahlD(wert(X, k) - wert(X, k - 1)) + QStringLiteral("->");
                const int32_t W = rundeBegrenzt(s.textWidth(text));
                // The arrow end has to touch the rail: pass 1 ends its text there, pass 2 starts
                // it there, and pass 3 centres it on the midpoint.
                const int32_t x = pass == 1 ? P.x - W : pass == 2 ? P.x : rundeBegrenzt(P.x - W / 2.0);
                if (imBild(x, P.y))
                    z.fuegeBeschriftungAn(text, x, P.y, W);
            }
            // The row height for the vertical chain: a text height of 200 gives 380, and a gap of
            // 76.
            const int32_t hY = rundeBegrenzt(s.textHeight(text) * 1.9);
            const int32_t gap = rundeBegrenzt(hY * 0.2);
            // Along the vertical: the horizontal rails' centres.
            for (int32_t k = 1; k <= nY; ++k) {
                if (!gewaehlt(pass, k, nY, st.DistanzZeig[2], st.DistanzZeig[3]))
                    continue;
                if (!(k >= 2 || pass != 3) || eintrag(Y, k) == eintrag(Y, k - 1))
                    continue;
                PlanPunkt P;
                if (pass == 3)
                    P = abbilden(mx, rundeBegrenzt((wert(Y, k - 1) + wert(Y, k)) / 2 - hY / 2.0));
                else
                    P = abbilden(mx, rundeBegrenzt(wert(Y, k)));
                int32_t y;
                // The arrow points at the rail from the side the text stands on: pass 1 goes above
                // it with " v", pass 2 below it with " ^".
                if (pass == 1) {
                    text = eintrag(Y, k) + QStringLiteral(" v");
                    y = P.y - hY;
                } else if (pass == 2) {
                    text = zahlD(dach.DachYmm - wert(Y, k)) + QStringLiteral(" ^");
                    y = P.y + gap;
                } else {
                    text = zahlD(wert(Y, k) - wert(Y, k - 1)) + QStringLiteral(" +");
                    y = P.y;
                }
                const int32_t W = rundeBegrenzt(s.textWidth(text));
                const int32_t x = rundeBegrenzt(P.x - W / 2.0);
                if (imBild(x, y))
                    z.fuegeBeschriftungAn(text, x, y, W);
            }
        }
    }
}

} // namespace reports
