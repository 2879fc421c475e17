/*
 * Computes the geometry and pixels of a drawn button face in free functions that keep no state
 * between calls. For a gradient, fuelleVerlauf splits both end colours with UnRGB, widens the
 * channels with vertexKanal and mixes each strip with verlaufKanal. The edge, icon and caption
 * functions are independent of that chain, so the caller sets the order; a gradient covers its
 * whole rectangle, so an edge has to be drawn after it.
 */
#include "KnopfFlaeche.h"
#include "core/Syntax.h"
#include <QPainter>
#include <QString>
#include <cmath>
#include <cstdlib>

namespace controls {

int32_t UnRGB(int32_t colorVal, int32_t part)
{
    QString hex = QString::number(static_cast<uint32_t>(colorVal), 16).toUpper();
    // The offsets below need six digits: 0x0000FF converts to just FF, and channel 0, read from
    // offset 4, would find nothing there.
    while (hex.size() < 6)
        hex.prepend(QLatin1Char('0'));
    int von = 0;
    switch (part) {
    case 0: von = 4; break;
    case 1: von = 2; break;
    case 2: von = 0; break;
    default: return 0;
    }
    return hex.mid(von, 2).toInt(nullptr, 16);
}

uint16_t vertexKanal(int c)
{
    // For c = 128 this gives 32895, or 0x807F, whose high byte is 128 again.
    return static_cast<uint16_t>(rundeGerade(c * 65534.0 / 255.0));
}

int verlaufKanal(uint16_t v1, uint16_t v2, int pos, int len)
{
    if (len <= 0)
        return v1 >> 8;
    // At the last step, pos = len - 1, the mix still stops short of v2: from 0 to 65534 over 4
    // steps it is 49150, which gives 191.
    const int64_t mix = (static_cast<int64_t>(v1) * (len - pos) + static_cast<int64_t>(v2) * pos) / len;
    return static_cast<int>(mix >> 8);
}

void fuelleVerlauf(QImage& bild, const QRect& r, int32_t c1, int32_t c2, bool horizontal)
{
    const QRect ziel = r.intersected(bild.rect());
    if (ziel.isEmpty())
        return;
    uint16_t a[3];
    uint16_t b[3];
    for (int k = 0; k < 3; ++k) {
        a[k] = vertexKanal(UnRGB(c1, k));
        b[k] = vertexKanal(UnRGB(c2, k));
    }
    // The length comes from r and not from the clipped ziel, so a rectangle reaching beyond the
    // image keeps its colour positions and merely loses the strips outside.
    const int len = horizontal ? r.width() : r.height();
    // One colour per column (row): mixed once, then the column (row) is filled with it.
    QPainter p(&bild);
    for (int i = 0; i < len; ++i) {
        const QColor farbe(verlaufKanal(a[0], b[0], i, len), verlaufKanal(a[1], b[1], i, len),
                           verlaufKanal(a[2], b[2], i, len));
        const QRect streifen = horizontal ? QRect(r.left() + i, r.top(), 1, r.height())
                                          : QRect(r.left(), r.top() + i, r.width(), 1);
        p.fillRect(streifen.intersected(ziel), farbe);
    }
}

namespace {

// One ring of an edge: the top-left colour on the top row and left column, short of the far
// corners; the bottom-right colour on the bottom row and right column, corners included.
void ring(QImage& bild, const QRect& r, const QColor& obenLinks, const QColor& untenRechts)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    QPainter p(&bild);
    p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), obenLinks);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), obenLinks);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), untenRechts);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), untenRechts);
}

} // namespace

void zeichneKante(QImage& bild, const QRect& r, bool erhaben, bool voll, const KantenFarben& f)
{
    if (!voll) {
        if (erhaben)
            ring(bild, r, f.licht, f.schatten);
        else
            ring(bild, r, f.schatten, f.licht);
        return;
    }
    // The inner ring lies one pixel further in; when r is at most two pixels wide or high it is
    // empty and ring draws nothing for it.
    const QRect innen = r.adjusted(1, 1, -1, -1);
    if (erhaben) {
        ring(bild, r, f.halbLicht, f.dunkelSchatten);
        ring(bild, innen, f.licht, f.schatten);
    } else {
        ring(bild, r, f.schatten, f.licht);
        ring(bild, innen, f.dunkelSchatten, f.halbLicht);
    }
}

QSize icoGroesse(int16_t iconSize, int32_t iconWidth, int32_t iconHeight, QSize knopf)
{
    switch (iconSize) {
    case 1: return QSize(16, 16);
    case 2: return QSize(32, 32);
    case 3: return QSize(iconWidth, iconHeight);
    case 4: return knopf;
    default: return QSize(0, 0);
    }
}

QPointF icoLage(int16_t iconAlign, QSize knopf, QSize box, int32_t d, QPointF alt)
{
    // Dividing by 2.0 keeps the half: a box 16 high in a button 25 high starts at 4.5.
    const double mitteX = (knopf.width() - box.width()) / 2.0;
    const double mitteY = (knopf.height() - box.height()) / 2.0;
    switch (iconAlign) {
    case 0: return {mitteX, mitteY};
    case 1: return {static_cast<double>(d), mitteY};
    case 2: return {static_cast<double>(knopf.width() - box.width() - d), mitteY};
    case 3: return {mitteX, static_cast<double>(d)};
    case 4: return {mitteX, static_cast<double>(knopf.height() - box.height() - d)};
    default: return alt;
    }
}

QPoint beschriftungsPunkt(int16_t textAlign, QSize knopf, int tw, int th)
{
    const double w = knopf.width();
    const double h = knopf.height();
    // With w = 81 and tw = 40 the middle is 20.5, which rounds to the even 20.
    const int mitteX = rundeBegrenzt(w / 2 - tw / 2.0);
    QPoint p(2, rundeBegrenzt(h / 2 - th / 2.0));
    switch (textAlign) {
    case 0: p.setX(mitteX); break;
    case 1: p.setX(4); break;
    case 2: p.setX(rundeBegrenzt(w - tw - 4)); break;
    case 3: p = QPoint(mitteX, 4); break;
    case 4: p = QPoint(mitteX, rundeBegrenzt(h - th - 4)); break;
    default: break;
    }
    return p;
}

int32_t mulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0)
        return -1;
    const int64_t z = static_cast<int64_t>(a) * b;
    // Doubling both sides adds the half without fractions: 9 * 100 / 72 is 12.5, computed as (1800
    // + 72) / 144 = 13. The sign is put back afterwards, so -9 gives -13.
    const int64_t q = (std::llabs(z) * 2 + std::llabs(c)) / (2 * std::llabs(static_cast<int64_t>(c)));
    return static_cast<int32_t>(((z < 0) != (c < 0)) ? -q : q);
}

} // namespace controls
