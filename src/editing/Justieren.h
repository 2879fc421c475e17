#pragma once
#include "core/Bauteil.h"
#include <QString>
#include <cstdint>
#include <vector>

// Aligning the selected components to a reference component: equal sizes, then a tight
// raster of cells with the standard gaps. The work runs on the copies in
// editing::state().SelektionsListe and is written back through the recorded move, so that
// one Undo takes the whole alignment back.
namespace editing {

namespace justieren {
inline const QString NichtSelektiert =
    QStringLiteral("Das Bauteil nach welchem ausgerichtet werden soll muß zur Selektion gehören !");
inline const QString LuftXTitel = QStringLiteral("Luft in X Richtung (-1=Abstand belassen!)");
inline const QString LuftYTitel = QStringLiteral("Luft in Y Richtung (-1=Abstand belassen!)");
inline const QString LuftPrompt = QStringLiteral("Eingabe mm");
inline const QString StandardFrage = QStringLiteral("Sollen diese Werte künfig als Standardwerte verwendet werden ?");
inline const QString SortFehler = QStringLiteral("Sort !");
} // namespace justieren

// The menu "Justieren" and the mounting run: aligns the live selected components to
// component nr, which must be among them. vorgabe 1 takes the gaps vorx/vory instead of
// asking; eng 1 closes vertical gaps up to 2000 mm instead of 100 mm; noSize 1 keeps the
// sizes; nurGroesse 1 equalises the sizes only (ratio limit 3). A gap of -1 keeps the
// positions. Components without width or height are left out with a protocol line.
void adjustSelection(int32_t nr, int vorgabe, int32_t vorx, int32_t vory, int eng, int noSize, int nurGroesse);

// Gives the entries of SelektionsListe the size (letters "B", "H") or position ("X", "Y") of
// entry von; a width or height whose ratio to the reference's exceeds fmax (0: 1.2) stays and
// is reported in the protocol.
void adjustSizeBT(const QString& was, int32_t von, float fmax);

// Places the entries of SelektionsListe on the tightest raster around entry nr with the gaps
// rx, ry and closes vertical gaps up to 100 mm (yfang 0) or 2000 mm (yfang 1) to ry. The list
// is in row order afterwards.
void adjustEngesRasterBT(int32_t rx, int32_t ry, int32_t nr, int yfang);

// The grid steps found for a list: the cell steps (bestSx, bestSy), the column step the row
// search used, and how many step values were tried.
struct RasterSuche {
    int32_t bestSx = 0;
    int32_t bestSy = 0;
    int32_t spaltenSchritt = 0;
    int32_t schritte = 0;
};

// The search of adjustEngesRasterBT for entries 1..n of liste around entry nr (whose width and
// height must be above 0). Each step tried costs one pass over the entries.
RasterSuche sucheEngesRaster(const std::vector<Bauteil>& liste, int32_t n, int32_t nr);

// destination(1..count) = source(1..count) in ascending order of PosX x 100000 + PosY
// (column sort) or PosY x 100000 + PosX (row sort); codes(1..count) = 1. Both lists grow to
// count + 1 entries when shorter. source and destination may be the same list.
void sortiereBauteileSpaltenweise(int32_t count, const std::vector<Bauteil>& source,
                                  std::vector<Bauteil>& destination, std::vector<int16_t>& codes);
void sortiereBauteileZeilenweise(int32_t count, const std::vector<Bauteil>& source,
                                 std::vector<Bauteil>& destination, std::vector<int16_t>& codes);

} // namespace editing
