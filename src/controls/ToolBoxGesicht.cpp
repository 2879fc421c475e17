#include "ToolBoxGesicht.h"
#include "Farben.h"
#include "core/Syntax.h"
#include "platform/Cp1252.h"
#include <QFontMetrics>
#include <QPainter>
#include <array>
#include <cmath>
#include <limits>

namespace controls {

namespace {

using Komponenten = std::array<int, 3>;

Komponenten teile(const core::PanelRGB& c) { return {c.rot, c.gruen, c.blau}; }

std::array<double, 3> differenz(const core::PanelRGB& start, const core::PanelRGB& ende)
{
    return {static_cast<double>(ende.rot - start.rot), static_cast<double>(ende.gruen - start.gruen),
            static_cast<double>(ende.blau - start.blau)};
}

// Fills the rectangle (left, top, right, bottom), right and bottom excluded.
void fuelle(QPainter& p, int left, int top, int right, int bottom, const Komponenten& col)
{
    if (right <= left || bottom <= top)
        return;
    p.fillRect(left, top, right - left, bottom - top, pinselFarbe(col[0], col[1], col[2]));
}

// Each component takes its new value only when it can hold it.
template <class Wert>
void setzeKomponenten(Komponenten& col, Wert wert)
{
    for (size_t i = 0; i < 3; ++i)
        if (auto v = rundePassend<int16_t>(wert(i)))
            col[i] = *v;
}

const Verlauf& titelVerlauf(const ToolBoxFlaeche& f) { return f.status == 0 ? f.titelOffen : f.titelZu; }

// The bands of one axis: the body stripes from the far edge toward the title, then the title
// rows (Style 0, shaped by fbx) or columns (Styles 1 and 2, linear) from the title's inner
// edge outward. band(lo, hi, col) fills [lo, hi) along the axis across the whole face.
template <class Band>
void malAchse(const Band& band, int laenge, const ToolBoxFlaeche& f, bool stil0)
{
    const int t = f.t;
    const int s = streifenDicke(laenge);
    // The body fraction's divisor: H − t across, W (not W − t) at the side.
    const int divisor = stil0 ? laenge - t : laenge;
    const Komponenten start = teile(f.koerper.start);
    const auto diff = differenz(f.koerper.start, f.koerper.ende);
    Komponenten col = start;
    int ende = laenge;
    if (!stil0 || divisor > 0) {
        for (int pos = laenge; pos >= t; pos -= s) {
            band(ende - s, ende, col);
            ende -= s;
            setzeKomponenten(col, [&](size_t i) {
                return static_cast<double>(laenge - t - pos) * diff[i] / divisor + start[i];
            });
        }
    }
    const Verlauf& v = titelVerlauf(f);
    const Komponenten tStart = teile(v.start);
    const auto tDiff = differenz(v.start, v.ende);
    col = tStart;
    ende = t;
    for (int pos = t; pos >= 0; --pos) {
        band(ende - 1, ende, col);
        --ende;
        if (stil0) {
            const double g = static_cast<double>(fbx(static_cast<float>(t - pos) / static_cast<float>(t)));
            setzeKomponenten(col, [&](size_t i) { return g * tDiff[i] + tStart[i]; });
        } else {
            setzeKomponenten(col, [&](size_t i) { return static_cast<double>(t - pos) * tDiff[i] / t + tStart[i]; });
        }
    }
}

} // namespace

float fbx(float a)
{
    // The constants and products of the shaping are double; the result is single.
    if (a >= 0.0f && a <= 0.2f)
        return a / 10.0f;
    if (a >= 0.201f && a <= 0.45f)
        return static_cast<float>(static_cast<double>(a) * 0.2);
    if (a >= 0.4501f && a <= 0.8f)
        return static_cast<float>(static_cast<double>(a) * 0.8);
    if (a >= 0.801f && a <= 1.0f)
        return static_cast<float>(static_cast<double>(a) * 0.9);
    return 0.0f;
}

int streifenDicke(int laenge)
{
    const int s = laenge / 255;
    return s == 0 ? 1 : s;
}

void malToolBoxFlaeche(QPainter& p, int W, int H, const ToolBoxFlaeche& f)
{
    if (f.noGradient)
        return;
    if (f.style == 0)
        malAchse([&](int lo, int hi, const Komponenten& col) { fuelle(p, 0, lo, W, hi, col); }, H, f, true);
    else if (f.style == 1 || f.style == 2)
        malAchse([&](int lo, int hi, const Komponenten& col) { fuelle(p, lo, 0, hi, H, col); }, W, f, false);
}

QFont titelSchrift(const QFont& controlFont, int dpiY, bool fett)
{
    QFont f = controlFont;
    const double punkte = rundeGerade(controlFont.pointSizeF() > 0 ? controlFont.pointSizeF()
                                                                 : controlFont.pixelSize() * 72.0 / dpiY);
    const int pixel = rundeBegrenzt(punkte * dpiY / 72.0);
    if (pixel > 0)
        f.setPixelSize(pixel);
    f.setWeight(fett ? QFont::Bold : QFont::Normal);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

namespace {
// What the ANSI code page can hold; other characters show as "?".
QString ansiText(const QString& title) { return platform::fromCp1252(platform::toCp1252(title)); }
} // namespace

int titelBreite(QPainter& p, const QString& title, const QFont& schrift)
{
    return QFontMetrics(schrift, p.device()).horizontalAdvance(ansiText(title));
}

void malTitelAn(QPainter& p, QPointF punkt, bool gedreht, const QString& title, const QFont& schrift,
                const QColor& farbe)
{
    if (title.isEmpty())
        return;
    const int ascent = QFontMetrics(schrift, p.device()).ascent();
    p.save();
    p.setFont(schrift);
    p.setPen(farbe);
    p.setBackgroundMode(Qt::TransparentMode);
    p.translate(punkt);
    if (gedreht)
        p.rotate(-90);
    p.drawText(QPointF(0, ascent), ansiText(title));
    p.restore();
}

void malToolBoxTitel(QPainter& p, int W, int16_t style, const QString& title, const QFont& schrift,
                     const QColor& farbe)
{
    if (style < 0 || style > 2 || title.isEmpty())
        return;
    const int tw = titelBreite(p, title, schrift);
    if (style == 0)
        malTitelAn(p, QPointF(22, 2), false, title, schrift, farbe);
    else
        malTitelAn(p, style == 1 ? QPointF(2, tw + 22) : QPointF(W - 22, tw + 18), true, title, schrift, farbe);
}

} // namespace controls
