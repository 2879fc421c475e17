#pragma once
#include <QString>
#include <cstdint>
#include <vector>

namespace reports {

// The printer settings the program carries from one run to the next, and the print area of
// roof pictures (fractions of the page).
struct PrintJob {
    int16_t orientation = 0;   // 1 portrait, 2 landscape
    int16_t papersize = 0;     // Windows paper-size code
    int16_t copies = 0;
    int16_t quelle = 0;        // paper bin
    int16_t quality = 0;
    float xvon = 0;
    float yvon = 0;
    float xfaktor = 0;
    float yfaktor = 0;
    QString printername;
    int32_t size = 0;          // default area in per cent of the largest one

    bool operator==(const PrintJob&) const = default;
};

// One paper size the printer dialog offers.
struct Papiergroesse {
    QString Bezeichnung;
    int16_t Code = 0;
};

// The shared state of reports and printing; one UI thread changes it in place.
struct State {
    PrintJob aktPrintJob;
    // 1-based: element 0 is unused, rows 1..AnzahlPapiergroessen.
    std::vector<Papiergroesse> Papiergroessen;
    int16_t AnzahlPapiergroessen = 0;
};

State& state();
// A fresh state (tests).
void resetState();

} // namespace reports
