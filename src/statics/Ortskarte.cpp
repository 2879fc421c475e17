/*
 * Turns place records and zone colours into map output through free functions that hold no state;
 * only Punktstempel keeps something between calls. For the place map, sichtfenster picks the
 * section in degrees, kartenTransform maps it to pixels, punktBreiteRoh and zonenFarbe give a dot
 * its width and colour, and Punktstempel::stempel writes it into the picture. For the zone maps,
 * fuelleFarbtabelle lists the reference colours and suchFarbe finds the one closest to a pixel.
 * The colours stand both in the table and in zonenFarbe, so a change to one needs the same change
 * in the other.
 */
#include "Ortskarte.h"
#include "core/Syntax.h"
#include <QPainter>
#include <QPen>
#include <cmath>

namespace statics {

Farbtabelle_t fuelleFarbtabelle()
{
    // Row 0 keeps its zeros. suchFarbe divides by the channels, so a search must not reach it, and
    // the rows' places are fixed by the ranges 1 to 5 and 6 to 9 it uses.
    Farbtabelle_t t;
    const auto zeile = [&t](int i, int r, int g, int b, int nr, const char* zone, const char* name) {
        t[static_cast<size_t>(i)] = {r, g, b, static_cast<int16_t>(nr), QString::fromLatin1(zone), QString::fromLatin1(name)};
    };
    zeile(1, 255, 250, 156, 1, "1", "SLZ 1");
    zeile(2, 196, 190, 102, 2, "1a", "SLZ 1a");
    zeile(3, 182, 221, 200, 3, "2", "SLZ 2");
    zeile(4, 122, 196, 159, 4, "2a", "SLZ 2a");
    zeile(5, 69, 145, 107, 5, "3", "SLZ 3");
    zeile(6, 246, 196, 145, 1, "1", "WZ 1");
    zeile(7, 238, 155, 105, 2, "2", "WZ 2");
    zeile(8, 192, 160, 99, 3, "3", "WZ 3");
    zeile(9, 149, 127, 103, 4, "4", "WZ 4");
    return t;
}

Sichtfenster sichtfenster(double mitteX, double mitteY, double spanne, double a)
{
    Sichtfenster s;
    // A span of 2 degrees and a square picture (a = 1) give a height of 2 · 64 / 111 = 1.153
    // degrees.
    const double hoehe = spanne * a * (64.0 / 111.0);
    s.xmin = mitteX - spanne / 2;
    s.ymin = mitteY - hoehe / 2;
    s.xmax = s.xmin + spanne;
    s.ymax = s.ymin + hoehe;
    const double breite = s.xmax - s.xmin;
    // The window is shifted, not shrunk: centre 6.0 with span 2 gives 5.0 to 7.0, which becomes
    // 5.8 to 7.8.
    if (s.xmin < KarteXMin) {
        s.xmin = KarteXMin;
        s.xmax = KarteXMin + breite;
    }
    if (s.xmax > KarteXMax) {
        if (s.xmin > KarteXMin && breite < KarteXMax - KarteXMin) {
            s.xmax = KarteXMax;
            s.xmin = KarteXMax - breite;
        } else {
            // A span wider than the box is centred on it: 12 degrees give 4.45 to 16.45, the same
            // overhang on both sides.
            s.xmin = (KarteXMin + KarteXMax) / 2 - breite / 2;
            s.xmax = s.xmin + breite;
        }
    }
    const double h = s.ymax - s.ymin;
    if (s.ymin < KarteYMin) {
        s.ymin = KarteYMin;
        s.ymax = KarteYMin + h;
    }
    if (s.ymax > KarteYMax) {
        if (s.ymin > KarteYMin) {
            s.ymax = KarteYMax;
            s.ymin = KarteYMax - h;
        } else {
            s.ymin = (KarteYMin + KarteYMax) / 2 - h / 2;
            s.ymax = s.ymin + h;
        }
    }
    return s;
}

QTransform kartenTransform(const Sichtfenster& s, QSize bild)
{
    // The window must have an extent in both directions, since both scales divide by it. The
    // negative vertical scale turns north up, because picture rows count downwards.
    const double sx = bild.width() / (s.xmax - s.xmin);
    const double sy = bild.height() / (s.ymax - s.ymin);
    // x' = (x − xmin)·sx, y' = (ymax − y)·sy
    return QTransform(sx, 0, 0, -sy, -s.xmin * sx, s.ymax * sy);
}

double punktBreiteRoh(int16_t punktModus, const Ort& o, float f, double breiteTwips, double kartenBreiteKm)
{
    // With Flaeche 10000, 8000 twips and 640 km this is 10 · 8000 · 0.0625 / 640 = 7.8.
    if (punktModus == 1)
        return std::sqrt(o.Flaeche / 100.0) * breiteTwips * 0.0625 / kartenBreiteKm;
    const int32_t e = o.Einwohner;
    // The 10 stays for counts above 500000 and for negative ones. 45000 inhabitants with f = 1.5
    // give 4 · 1.5 = 6.
    float faktor = 10;
    if (e >= 0 && e <= 1000)
        faktor = 1;
    else if (e >= 1001 && e <= 10000)
        faktor = 2;
    else if (e >= 10001 && e <= 100000)
        faktor = 4;
    else if (e >= 100001 && e <= 500000)
        faktor = 6;
    return static_cast<double>(f * faktor);
}

QColor zonenFarbe(int16_t farbModus, const Ort& o, QColor hoehenschatten)
{
    if (farbModus == 0) {
        switch (o.WindZone) {
        case 0: return QColor(255, 255, 255);
        case 1: return QColor(246, 196, 145);
        case 2: return QColor(238, 155, 105);
        case 3: return QColor(192, 160, 99);
        case 4: return QColor(149, 127, 103);
        default: return hoehenschatten;
        }
    }
    // The two 0 bytes are tested before trimming, while the field still has its full width.
    // Trimming then makes the stored "1 " equal to "1"; a text that matches no zone comes out
    // white as well.
    QString z = feldText(o.SchneelastZone);
    if (z == QString(2, QChar(0)))
        return QColor(255, 255, 255);
    z = z.trimmed();
    if (z == QLatin1String("1"))
        return QColor(255, 250, 156);
    if (z == QLatin1String("1a"))
        return QColor(196, 190, 102);
    if (z == QLatin1String("2"))
        return QColor(182, 221, 200);
    if (z == QLatin1String("2a"))
        return QColor(122, 196, 159);
    if (z == QLatin1String("3"))
        return QColor(69, 145, 107);
    return QColor(255, 255, 255);
}

// Any karte other than 0 searches the wind rows. The caller has to compare the error with a
// threshold itself, because some row is returned even for a poor match: black has error 3 against
// every row and yields the first one.
Farbtreffer suchFarbe(const Farbtabelle_t& t, int karte, int r, int g, int b)
{
    Farbtreffer best;
    const int von = karte == 0 ? 1 : 6;
    const int bis = karte == 0 ? 5 : 9;
    for (int j = von; j <= bis; ++j) {
        const Zonenfarbe& z = t[static_cast<size_t>(j)];
        // A wind-map pixel (246, 190, 145) differs from row 6 only in green, |190 / 196 − 1| =
        // 0.031, which lies below FarbSchwelle.
        const float e = std::fabs(static_cast<float>(r) / static_cast<float>(z.Rot) - 1.0f)
                        + std::fabs(static_cast<float>(g) / static_cast<float>(z.Gruen) - 1.0f)
                        + std::fabs(static_cast<float>(b) / static_cast<float>(z.Blau) - 1.0f);
        if (e < best.fehler) {
            best.fehler = e;
            best.zeile = j;
        }
    }
    return best;
}

namespace {

// One dot as the map draws it: a plain pixel pen for width 1, a round cap above.
void malePunkt(QPainter& p, QPoint q, const QColor& c, int breite)
{
    if (breite <= 1)
        p.setPen(QPen(c, 1));
    else
        p.setPen(QPen(c, breite, Qt::SolidLine, Qt::RoundCap));
    p.drawPoint(q);
}

} // namespace

// Returns the pixel offsets of a dot from its centre. The reference holds only until a call with a
// larger width resizes formen_, and breite must not be negative because it becomes an index.
const std::vector<QPoint>& Punktstempel::form(int breite)
{
    const auto w = static_cast<size_t>(breite);
    if (formen_.size() <= w) {
        formen_.resize(w + 1);
        gemacht_.resize(w + 1, false);
    }
    if (!gemacht_[w]) {
        // Drawn in the middle of a picture large enough for the whole dot, then read back.
        const int mitte = breite + 2;
        QImage maske(2 * mitte + 1, 2 * mitte + 1, QImage::Format_RGB32);
        maske.fill(Qt::white);
        {
            // The block ends the painter before the mask's pixels are read.
            QPainter p(&maske);
            malePunkt(p, QPoint(mitte, mitte), Qt::black, breite);
        }
        std::vector<QPoint>& f = formen_[w];
        for (int y = 0; y < maske.height(); ++y) {
            const auto* zeile = reinterpret_cast<const QRgb*>(maske.constScanLine(y));
            for (int x = 0; x < maske.width(); ++x)
                if (qGray(zeile[x]) < 128)
                    f.emplace_back(x - mitte, y - mitte);
        }
        gemacht_[w] = true;
    }
    return formen_[w];
}

void Punktstempel::stempel(QImage& bild, QPoint q, const QColor& farbe, int breite)
{
    // Widths below 1 become 1, as malePunkt treats them, and form gets a valid index.
    breite = std::max(1, breite);
    if (breite > GroessteBreite || bild.format() != QImage::Format_RGB32 || farbe.alpha() != 255) {
        QPainter p(&bild);
        malePunkt(p, q, farbe, breite);
        return;
    }
    const int b = bild.width(), h = bild.height();
    const qsizetype zeilenBytes = bild.bytesPerLine();
    // bits() detaches a picture that shares its data, so it is called once before the loop and not
    // for each pixel.
    uchar* bits = bild.bits();
    const QRgb pixel = farbe.rgb();
    for (const QPoint& d : form(breite)) {
        const int x = q.x() + d.x(), y = q.y() + d.y();
        // Offsets are clipped one by one, so a dot on the edge is drawn in part and one outside
        // writes nothing.
        if (x >= 0 && y >= 0 && x < b && y < h)
            reinterpret_cast<QRgb*>(bits + y * zeilenBytes)[x] = pixel;
    }
}

} // namespace statics
