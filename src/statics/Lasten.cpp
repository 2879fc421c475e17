/*
 * Turns the site's texts and the roof's pitch into loads as Single values. qzNachRegelfall and
 * schneelastBoden each clear their own reason in state().lauf before any check, so a reason from
 * an earlier run cannot linger beside a new result. The other functions depend on their arguments
 * alone: the caller passes mu and sk on to s, and s with the cosine on to sD.
 */
#include "Lasten.h"
#include "StaticsState.h"
#include "core/Syntax.h"
#include "platform/Ui.h"
#include <algorithm>
#include <cmath>

namespace statics {

namespace {

constexpr std::array<float, 4> Staudruck{0.32f, 0.39f, 0.47f, 0.56f};

void meldeHoehe(const QString& text)
{
    platform::ui().messageBox(text, platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), 1);
}

// Heights come in mm, so h / 10000 counts steps of 10 m and the power is 1 at 10 m: category 1 in
// zone 2 gives 2.3 · 0.39 = 0.897 there.
float band(double faktor, float qref, double h, double exponent)
{
    return static_cast<float>(faktor * static_cast<double>(qref) * std::pow(h / 10000.0, exponent));
}

} // namespace

float qzNachRegelfall(const int32_t& GebaeudeHoehe, const QString& GelaendeKategorie, const QString& KWZ)
{
    State& st = state();
    // Entries 1 to 4; entry 0 is never written and stays 0.
    std::copy(Staudruck.begin(), Staudruck.end(), st.WindzonenStaudruck.begin() + 1);
    NullGrund& grund = st.lauf.qzGrund;
    grund = NullGrund::Keiner;

    // The zone's number rounded to a whole; a zone no table entry has is a missing input, not
    // a fault, so the statics run can name it.
    const double zone = rundeGerade(zahlWert(KWZ));
    // Written as a negated range so that NaN, which fails both comparisons, is refused too; the
    // value becomes an array index below.
    if (!(zone >= 0.0 && zone <= 4.0)) {
        grund = NullGrund::WindzoneUngueltig;
        return 0.0f;
    }
    const float qref = st.WindzonenStaudruck[static_cast<size_t>(zone)];
    const double c = zahlWert(GelaendeKategorie);
    const double h = GebaeudeHoehe;

    float qz = 0.0f;
    if (c == 0.0) {
        // Here and in the other two categories the lowest band also takes zero and negative
        // heights, so the power never gets a negative base.
        if (h <= 7000)
            qz = static_cast<float>(1.5 * qref);
        else if (h <= 50000)
            qz = band(1.7, qref, h, 0.37);
        else if (h <= 300000)
            qz = band(2.1, qref, h, 0.24);
        else {
            meldeHoehe(lastentext::HoeheUeber300m);
            grund = NullGrund::HoeheUeber300m;
            return 0.0f;
        }
    } else if (c == 1.0) {
        if (h <= 4000)
            qz = static_cast<float>(1.8 * qref);
        else if (h <= 50000)
            qz = band(2.3, qref, h, 0.27);
        else if (h <= 300000)
            qz = band(2.6, qref, h, 0.19);
        else {
            meldeHoehe(lastentext::HoeheUeber300m);
            grund = NullGrund::HoeheUeber300m;
            return 0.0f;
        }
    } else if (c == 2.0) {
        if (h <= 2000)
            qz = 1.1f;   // fixed on the islands up to 2 m, whatever the zone
        else if (h <= 300000)
            qz = band(1.5, qref, h, 0.19);
        else {
            meldeHoehe(lastentext::HoeheUeber300mKat2);
            grund = NullGrund::HoeheUeber300m;
            return 0.0f;
        }
    } else {
        grund = NullGrund::GelaendeUngueltig;
        return 0.0f;
    }
    // Zone 0 reads the zero entry and makes qz 0, except in category 2 up to 2 m, where the fixed
    // 1.1 stands and the reason stays Keiner.
    if (qz == 0.0f && zone == 0.0)
        grund = NullGrund::WindzoneFehlt;
    return qz;
}

float schneelastBoden(int32_t KMHoehe, const QString& KSLZ)
{
    NullGrund& grund = state().lauf.skGrund;
    grund = NullGrund::Keiner;
    // Widened before the addition so that a very large altitude cannot overflow. At 400 m z² is
    // about 0.505, so zone 2 gives 0.25 + 1.91 · 0.505 ≈ 1.21; at 100 m zone 1 computes 0.28 and
    // is lifted to 0.65.
    const double z = (static_cast<int64_t>(KMHoehe) + 140) / 760.0;
    const double z2 = z * z;
    const QString zone = KSLZ.trimmed();
    double wert = 0.0;
    double minimum = 0.0;
    if (zone == QLatin1String("1")) {
        wert = 0.19 + 0.91 * z2;
        minimum = 0.65;
    } else if (zone == QLatin1String("1a")) {
        wert = 1.25 * (0.19 + 0.91 * z2);
        minimum = 1.25 * 0.65;
    } else if (zone == QLatin1String("2")) {
        wert = 0.25 + 1.91 * z2;
        minimum = 0.85;
    } else if (zone == QLatin1String("2a")) {
        wert = 1.25 * (0.25 + 1.91 * z2);
        minimum = 1.25 * 0.85;
    } else if (zone == QLatin1String("3")) {
        wert = 0.31 + 2.91 * z2;
        minimum = 1.10;
    } else {
        grund = NullGrund::SchneezoneUnbekannt;
        return 0.0f;
    }
    float sk = static_cast<float>(wert);
    if (static_cast<float>(minimum) > sk)
        sk = static_cast<float>(minimum);
    return sk;
}

float formbeiwert(float Dachwinkel, int16_t Schneefang)
{
    if (Schneefang != 0)
        return 0.8f;
    const double a = std::fabs(static_cast<double>(Dachwinkel));
    if (a <= 30.0)
        return 0.8f;
    // 45° gives 0.8 · 15 / 30 = 0.4; the line meets 0.8 at 30° and 0 at 60°, so neither end has a
    // jump.
    if (a <= 60.0)
        return static_cast<float>(0.8 * (60.0 - a) / 30.0);
    return 0.0f;
}

float cosDachwinkel(float Dachwinkel, const QString& DachArt)
{
    if (DachArt == QLatin1String("Flach"))
        return 1.0f;
    return static_cast<float>(std::cos(static_cast<double>(Dachwinkel) / 180.0 * 3.14159));
}

float schneeGrundflaeche(float mu, float sk) { return mu * sk; }

float schneeDachflaeche(float s, float cosA) { return s * cosA; }

} // namespace statics
