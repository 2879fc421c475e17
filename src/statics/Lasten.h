#pragma once
#include <QString>
#include <cstdint>

// The standard loads of the site and the roof in kN/m²: the peak velocity pressure qz by the
// simplified rule for buildings up to 300 m, the ground snow load sk by zone and altitude and
// the snow on the roof by pitch. The statics run calls them in this order: cosA, qz, then sk,
// mu, s and sD.
namespace statics {

// Texts of the velocity pressure, used as they stand (category 2 without the blank).
namespace lastentext {
inline const QString HoeheUeber300m = QStringLiteral("Werte nicht der Norm entsprechend: Gebäudehöhe > 300 m");
inline const QString HoeheUeber300mKat2 = QStringLiteral("Werte nicht der Norm entsprechend: Gebäudehöhe > 300m");
} // namespace lastentext

// qz for a building height in mm, a terrain category "0", "1" or "2" and a wind zone "1" to "4".
// Writes the reference pressures into state().WindzonenStaudruck first. A building above
// 300 m shows a message and gives 0. Whenever qz is 0, state().lauf.qzGrund says why (a wind
// zone outside 0 to 4 gives 0 with its reason instead of a fault); otherwise it is Keiner.
float qzNachRegelfall(const int32_t& GebaeudeHoehe, const QString& GelaendeKategorie, const QString& KWZ);

// Ground snow load sk for the altitude in m and the snow zone (blanks around it ignored, letter
// case counts), never below the zone's minimum. An unknown zone gives 0 and records
// SchneezoneUnbekannt in state().lauf.skGrund; otherwise skGrund is Keiner.
float schneelastBoden(int32_t KMHoehe, const QString& KSLZ);

// Shape coefficient μ: 0.8 up to 30°, falling to 0 at 60°, 0 beyond; the sign of the pitch does
// not count. A snow guard keeps 0.8 at any pitch.
float formbeiwert(float Dachwinkel, int16_t Schneefang);

// Cosine of the pitch (with 3.14159 for π, as the tables were made); 1 on a roof "Flach",
// whose pitch field holds the flat-roof parameter.
float cosDachwinkel(float Dachwinkel, const QString& DachArt);

// Snow on the ground plan s = μ · sk and on the roof surface sD = s · cosA.
float schneeGrundflaeche(float mu, float sk);
float schneeDachflaeche(float s, float cosA);

} // namespace statics
