#pragma once
#include "Ortsdatenbank.h"
#include <QColor>
#include <QImage>
#include <QString>
#include <QTransform>
#include <QPoint>
#include <array>
#include <cstdint>
#include <vector>

// The zone finder's maps as windowless functions: the place map's viewport and dots, the
// hover search, and the zone picking on the two zone maps by the colour of a pixel.
namespace statics {

// One reference colour of the zone maps.
struct Zonenfarbe {
    int32_t Rot = 0;
    int32_t Gruen = 0;
    int32_t Blau = 0;
    int16_t Nummer = 0;      // zone number within its map (filled, never read)
    QString ZonenText;       // the zone as the project stores it
    QString Bezeichnung;     // label of the row
};
// Rows 1-5 snow-load zones "1", "1a", "2", "2a", "3"; rows 6-9 wind zones "1" to "4" (0 unused).
using Farbtabelle_t = std::array<Zonenfarbe, 10>;
Farbtabelle_t fuelleFarbtabelle();

// The map box that the viewport never leaves (degrees).
inline constexpr double KarteXMin = 5.8, KarteXMax = 15.1, KarteYMin = 47.3, KarteYMax = 55.1;

struct Sichtfenster {
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    bool enthaelt(double x, double y) const { return x >= xmin && x <= xmax && y >= ymin && y <= ymax; }
};
// The viewport for centre (x, y), span in degrees of longitude and picture aspect a = height /
// width, kept inside the map box; the height carries the aspect correction 64 / 111.
Sichtfenster sichtfenster(double mitteX, double mitteY, double spanne, double a);
// The picture's coordinate system: (xmin, ymax) at the top left, (xmax, ymin) at the bottom right.
QTransform kartenTransform(const Sichtfenster& s, QSize bild);

// The dot width before rounding: by population (modus 0) with dot factor f, or by area
// (modus 1) from the picture's width in twips and the map's width in km.
double punktBreiteRoh(int16_t punktModus, const Ort& o, float f, double breiteTwips, double kartenBreiteKm);
// The dot colour by zone; a wind zone outside 0-4 keeps the altitude shade.
QColor zonenFarbe(int16_t farbModus, const Ort& o, QColor hoehenschatten);

// Puts the place map's dots straight into an RGB32 picture: the pixels that QPainter's round dot
// of a width covers are taken from QPainter once, so a dot costs a few pixel writes instead of a
// stroked circle, and the picture comes out as QPainter would have drawn it. Other pictures,
// colours that are not opaque and very wide dots go through QPainter.
class Punktstempel {
public:
    void stempel(QImage& bild, QPoint q, const QColor& farbe, int breite);
    // Widths above this are drawn by QPainter itself (a dot larger than the picture is rare).
    static constexpr int GroessteBreite = 256;

private:
    const std::vector<QPoint>& form(int breite);
    std::vector<std::vector<QPoint>> formen_;   // by width, made on first use
    std::vector<bool> gemacht_;
};

// The picking of a zone on map k (0 snow, 1 wind): the row of the closest reference colour of
// that map and its error |r/R − 1| + |g/G − 1| + |b/B − 1| (0 for an exact colour). Only the rows
// of the clicked map take part, and the channels' differences cannot cancel each other.
struct Farbtreffer {
    int zeile = 0;
    float fehler = 999;
};
Farbtreffer suchFarbe(const Farbtabelle_t& t, int karte, int r, int g, int b);
inline constexpr float FarbSchwelle = 0.05f;

} // namespace statics
