#pragma once
#include <QColor>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// The print rows every report list fills and the template interpreter lays out: up to ten
// column texts a row, ready for print; two marker rows draw a rule or enlarge the next row.
namespace reports {

struct DruckZeile {
    std::array<QString, 11> Spalte;   // 1..10; 0 is never used
};

// One run's print list: rows 1..AnzahlZeilen of Zeilen (element 0 unused) and how many columns
// of a text row are printed; the column count carries over from list to list within a run.
struct Druckliste {
    std::vector<DruckZeile> Zeilen;
    int32_t AnzahlZeilen = 0;
    int16_t AnzahlSpalten = 0;

    // Makes the list rows 1..n, all empty.
    void neu(int32_t n)
    {
        Zeilen.assign(static_cast<size_t>(n) + 1, DruckZeile{});
        AnzahlZeilen = n;
    }
};

// Marker rows by their first column, compared exactly.
inline const QString RegelZeile = QStringLiteral("@hline");
inline const QString SchriftZeile = QStringLiteral("@pfont3");
// The next text row prints bold and in WarnFarbe, a warning no reader may pass over; then the
// face and colour before it come back.
inline const QString WarnZeile = QStringLiteral("@warnung");
inline const QColor WarnFarbe{204, 0, 0};

} // namespace reports
