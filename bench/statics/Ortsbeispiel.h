/*
 * Builds the places from a generator with a fixed seed, so the same n gives the same database in
 * every run.
 */
#pragma once
// A location database of n invented places spread over the map box, for the zone finder's
// benchmarks: names of a few syllables, populations of every dot class, zones by latitude.
#include "statics/Ortsdatenbank.h"
#include <QString>

namespace bench {

inline void fuelleOrte(statics::Ortsdatenbank& db, int n)
{
    static const char* vor[] = {"Alt", "Neu", "Ober", "Unter", "Groß", "Klein", "Hohen", "Wald", "Mühl", "Eich"};
    static const char* nach[] = {"bach", "dorf", "hausen", "feld", "heim", "berg", "au", "wald", "stedt", "hof"};
    // Places count from 1: the blank record at index 0 stays outside AnzahlOrte, and earlier
    // contents are dropped.
    db.Orte.assign(1, statics::Ort{});
    db.Orte.reserve(static_cast<size_t>(n) + 1);
    uint32_t z = 12345;
    const auto zufall = [&z] {
        z = z * 1103515245u + 12345u;
        // Bits 8 to 23 give a value from 0 to just below 1, so WindZone below stays within 1 to 4.
        return static_cast<double>((z >> 8) & 0xFFFF) / 65536.0;
    };
    for (int i = 1; i <= n; ++i) {
        statics::Ort o{};
        statics::setzeFeld(o.Schluessel, QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')));
        // Place 12 becomes "Oberdorf 12".
        statics::setzeFeld(o.Name, QString::fromUtf8(vor[i % 10]) + QString::fromUtf8(nach[(i / 10) % 10])
                                       + QStringLiteral(" %1").arg(i));
        statics::setzeFeld(o.PLZ, QStringLiteral("%1").arg(10000 + i * 7 % 89999, 5, 10, QLatin1Char('0')));
        // Each draw advances z, so reordering these lines changes the data.
        o.GeoBreite = 47.3 + 7.8 * zufall();
        o.GeoLaenge = 5.8 + 9.3 * zufall();
        // Multiplying three draws favours small places: three halves give 75200.
        o.Einwohner = static_cast<int32_t>(200 + 600000 * zufall() * zufall() * zufall());
        o.Flaeche = static_cast<int32_t>(300 + 15000 * zufall());
        o.Hoehe = static_cast<int16_t>(1 + 900 * zufall());
        o.WindZone = static_cast<int16_t>(1 + static_cast<int>(4 * zufall()));
        statics::setzeFeld(o.SchneelastZone, QStringLiteral("2a"));
        statics::setzeFeld(o.Status, QStringLiteral("OK"));
        db.Orte.push_back(o);
    }
    db.AnzahlOrte = n;
}

} // namespace bench
