// The steps of the plan that do not depend on the components: the grid with its scale, the
// logo and the free texts.
#include "DrawingSurface.h"
#include "PlanState.h"
#include "PlanZeichnung.h"
#include "Textvariablen.h"
#include "core/Syntax.h"
#include "drawing/DrawingState.h"
#include "project/ProjectState.h"
#include <algorithm>
#include <cmath>

namespace reports {

namespace {

// Number form Z of the scale: one blank, the digits, one blank.
QString zahlZ(int64_t v)
{
    return QStringLiteral(" ") + QString::number(v) + QStringLiteral(" ");
}

// The first multiple of the spacing at or below v.
int64_t rasterStart(int64_t v, int64_t s)
{
    return static_cast<int64_t>(std::floor(static_cast<double>(v) / static_cast<double>(s))) * s;
}

RECTL abgebildet(const PlanZeichnung& z, int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    RECTL p;
    rectAufBild(RECTL{alsLong(x1), alsLong(y1), alsLong(x2), alsLong(y2)}, p, z.A);
    return p;
}

// A scale number's top, inside the surface: never above 0, never below SH less its height.
int32_t zahlOben(const PlanZeichnung& z, double y, double th1)
{
    double v = std::max(0.0, y);
    if (v + th1 > z.SH)
        v = rundeGerade(z.SH - th1);
    return rundeBegrenzt(v);
}

} // namespace

void zeichneRaster(PlanZeichnung& z)
{
    DrawingSurface& s = z.s;
    const PlanState& ps = plan();
    const PlanSetup& st = ps.aktSetup;
    const project::Dach& dach = project::state().dach;
    const int64_t dachHoehe = drawing::state().ansicht.DachHoehe;

    // 1
    z.schrift(st.PrintFontSize3 * z.f);
    z.vordergrund(ps.FC[3]);
    z.ganz(s.scaleWidth(), z.SW);
    z.ganz(s.scaleHeight(), z.SH);
    const double th1 = s.textHeight(QStringLiteral("1"));

    // 2: a spacing of 0 or below would never end the loops: no grid and no scale then.
    if (st.Raster == 0 || st.RasterWidth <= 0)
        return;

    const int64_t gMinX = z.A.GesamtMinX, gMaxX = z.A.GesamtMaxX;
    const int64_t gMinY = z.A.GesamtMinY, gMaxY = z.A.GesamtMaxY;
    const int64_t links = std::max<int64_t>(gMinX, 0), rechts = std::min<int64_t>(gMaxX, dach.DachXmm);
    const int64_t oben = std::max<int64_t>(gMinY, 0), unten = std::min<int64_t>(gMaxY, dach.DachYmm);
    auto zeileGilt = [&](int64_t y) { return gMinY <= y && y <= gMaxY && y >= 0 && y <= dach.DachYmm; };
    auto spalteGilt = [&](int64_t x) { return gMinX <= x && x <= gMaxX && x >= 0; };

    // 3 to 5: the dotted grid, limited to the roof, the window and the desk's roof height.
    s.setLineStyle(Qt::DotLine);
    s.setLineWidth(1);
    z.vordergrund(ps.FC[1]);
    const int64_t raster = st.RasterWidth;
    for (int64_t y = rasterStart(gMinY, raster); y <= std::min(gMaxY, dachHoehe); y += raster) {
        if (!zeileGilt(y))
            continue;
        const RECTL p = abgebildet(z, links, y, rechts, y);
        z.vordergrund(sw(ps.FC[1]));
        s.line(p.Left, p.Top, p.Right, p.Bottom);
    }
    s.setLineStyle(Qt::DotLine);
    for (int64_t x = rasterStart(gMinX, raster); x <= std::min<int64_t>(gMaxX, dach.DachXmm); x += raster) {
        if (!spalteGilt(x))
            continue;
        const RECTL p = abgebildet(z, x, oben, x, unten);
        z.vordergrund(sw(ps.FC[1]));
        s.line(p.Left, p.Top, p.Right, p.Bottom);
    }

    // 6
    const double wx = rundeGerade(s.textWidth(QStringLiteral("x")));
    const double hy = rundeGerade(s.textHeight(QStringLiteral("yy")) / 2);
    // A scale spacing of 0 or below counts as 500.
    const int64_t s2 = st.RasterWidthText > 0 ? st.RasterWidthText : 500;
    s.setLineStyle(Qt::SolidLine);
    s.setLineWidth(2);
    z.vordergrund(ps.FC[3]);
    const int32_t grau = sw(0xA0A0A0);

    // 7: the sides, numbered by y (from the bottom edge when Y is swapped).
    for (int64_t y = rasterStart(gMinY, s2); y <= std::min(gMaxY, dachHoehe); y += s2) {
        if (!zeileGilt(y))
            continue;
        const RECTL p = abgebildet(z, links, y, rechts, y);
        z.vordergrund(sw(ps.FC[1]));
        z.linie(p.Left - wx / 2, p.Top, p.Left + wx, p.Top, grau);
        z.linie(p.Right + wx / 2, p.Top, p.Right - wx, p.Top, grau);
        const int64_t v = st.YTausch != 0 ? int64_t{dach.DachYmm} - y : y;
        const QString zahl = zahlZ(v);
        const double tw = s.textWidth(zahl);
        z.vordergrund(sw(ps.FC[3]));
        const int32_t ty = zahlOben(z, p.Top - hy, th1);
        s.CurrentX = std::max(0.0, rundeGerade(p.Left - tw));
        s.CurrentY = ty;
        s.drawText(zahl);
        s.CurrentX = p.Right + tw > z.SW ? rundeGerade(z.SW - tw) : p.Right;
        s.CurrentY = ty;
        s.drawText(QStringLiteral(" ") + zahl);
    }

    // 8: top and bottom, always numbered by x.
    for (int64_t x = rasterStart(gMinX, s2); x <= std::min<int64_t>(gMaxX, dach.DachXmm); x += s2) {
        if (!spalteGilt(x))
            continue;
        const RECTL p = abgebildet(z, x, oben, x, unten);
        z.vordergrund(sw(ps.FC[1]));
        z.linie(p.Left, p.Top - wx / 2, p.Left, p.Top + wx, grau);
        z.linie(p.Left, p.Bottom + wx / 2, p.Left, p.Bottom - wx, grau);
        z.vordergrund(sw(ps.FC[3]));
        const double tw = s.textWidth(zahlN(x)) / 2;
        const double tx = std::max(0.0, rundeGerade(p.Left - tw));
        s.CurrentX = tx;
        s.CurrentY = zahlOben(z, p.Top - 3 * hy, th1);
        s.drawText(zahlZ(x));
        s.CurrentX = tx;
        s.CurrentY = zahlOben(z, p.Bottom, th1);
        s.drawText(zahlZ(x));
    }
    s.setLineStyle(Qt::SolidLine);   // 9
}

void zeichneLogo(PlanZeichnung& z)
{
    const PlanDienste& d = plan().dienste;
    if (!d.logo)
        return;
    const QImage logo = d.logo();
    if (logo.isNull())
        return;
    // At its own size: 15 twips a pixel, the units of both targets.
    z.s.picture(logo, 10, 10, 10 + logo.width() * 15.0, 10 + logo.height() * 15.0);
}

void zeichneFreitexte(PlanZeichnung& z)
{
    DrawingSurface& s = z.s;
    const PlanState& ps = plan();
    const PlanSetup& st = ps.aktSetup;
    double sx = 1, sy = 1;
    if (s.istDrucker() && ps.dienste.bildGroesse) {
        // The fields are stored in twips of the plan picture; the page has the picture's shape.
        const QSizeF bild = ps.dienste.bildGroesse();
        if (bild.width() > 0 && bild.height() > 0) {
            sx = s.scaleWidth() / bild.width();
            sy = s.scaleHeight() / bild.height();
        }
    }
    const std::array<const RECTL*, 3> felder{&st.TFeld1, &st.TFeld2, &st.TFeld3};
    const std::array<int16_t, 3> groessen{st.PrintFontSize4, st.PrintFontSize5, st.PrintFontSize6};
    for (int n = 1; n <= 3; ++n) {
        const RECTL& r = *felder[static_cast<size_t>(n - 1)];
        s.fill(r.Left * sx, r.Top * sy, r.Right * sx, r.Bottom * sy, Qt::white);
        z.schrift(groessen[static_cast<size_t>(n - 1)] * z.f);
        z.vordergrund(ps.FC[static_cast<size_t>(3 + n)]);
        const double lh = rundeGerade(s.textHeight(QStringLiteral("!")));
        FeldListe zeilen;
        const int anzahl = std::min({splitMitQuotes(st.DruckText[static_cast<size_t>(n - 1)], zeilen, 10,
                                                    QStringLiteral("/")),
                                     10, static_cast<int>(zeilen.size()) - 1});
        for (int j = 1; j <= anzahl; ++j) {
            QString zeile = zeilen[j];
            parseText(zeile);
            s.CurrentX = r.Left * sx;
            s.CurrentY = r.Top * sy + (j - 0.5) * lh;
            s.drawText(zeile);
        }
    }
}

} // namespace reports
