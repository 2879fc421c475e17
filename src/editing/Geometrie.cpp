/*
 * Finds the grab zone of a point and the screen rectangle of a component picture, checks component
 * numbers and clears the selection. griffZone works on its arguments alone; the others read the
 * shared core and drawing state, and only deselectAll changes it.
 */
#include "Geometrie.h"
#include "EditingState.h"
#include "core/CoreState.h"
#include "drawing/DrawingState.h"

namespace editing {

QString griffZone(QPoint p, const RECTL& r, int16_t rand)
{
    // 64-bit sums: a rectangle near the limits of the screen coordinates must not wrap.
    const int64_t x = p.x();
    const int64_t y = p.y();
    // With Left 100, Right 200 and rand 6, x up to 105 gives L, 106 to 193 gives M and 194 onwards
    // R. L is tested first and wins where the margins overlap.
    const QChar h = x < static_cast<int64_t>(r.Left) + rand    ? QLatin1Char('L')
                    : x < static_cast<int64_t>(r.Right) - rand ? QLatin1Char('M')
                                                               : QLatin1Char('R');
    const QChar v = y < static_cast<int64_t>(r.Top) + rand      ? QLatin1Char('O')
                    : y < static_cast<int64_t>(r.Bottom) - rand ? QLatin1Char('M')
                                                                : QLatin1Char('U');
    return QString(h) + v;
}

void holBildschirmRect(int32_t i, RECTL& r)
{
    r = RECTL{};
    const auto& bilder = drawing::state().deskBilder.pBauteil;
    if (i < 0 || i >= static_cast<int32_t>(bilder.size()))
        return;
    const drawing::BauteilBild& b = bilder[static_cast<size_t>(i)];
    const auto& abbilden = state().dienste.deskAufBildschirm;
    const QPoint oben = abbilden ? abbilden(QPoint(b.left, b.top)) : QPoint(b.left, b.top);
    r.Left = oben.x();
    r.Top = oben.y();
    // Only the top left corner goes through the mapping; width and height are added unscaled.
    r.Right = r.Left + b.width;
    r.Bottom = r.Top + b.height;
}

bool istBauteilNr(int32_t i)
{
    const core::State& c = core::state();
    return i >= 0 && i <= c.AnzahlBauteile && i < static_cast<int32_t>(c.Bauteile.size());
}

void deselectAll()
{
    auto& bauteile = core::state().Bauteile;
    const auto& status = drawing::state().layer.LayerStatus;
    // The last valid index caps the loop; for an empty vector it is -1 and the loop does not run.
    const int32_t ende = std::min<int32_t>(core::state().AnzahlBauteile, static_cast<int32_t>(bauteile.size()) - 1);
    bool geaendert = false;
    for (int32_t i = 1; i <= ende; ++i) {
        Bauteil& b = bauteile[static_cast<size_t>(i)];
        if (b.Loeschflag != 0 || b.Selektiert == 0)
            continue;
        if (b.Layer < 0 || b.Layer >= static_cast<int>(status.size()) || status[static_cast<size_t>(b.Layer)] == 0)
            continue;
        b.Selektiert = 0;
        b.Extra = -1;
        geaendert = true;
    }
    if (geaendert)
        drawing::zeigBauteile();
}

} // namespace editing
