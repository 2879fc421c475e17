#pragma once
#include "Druckliste.h"
#include "Teile.h"
#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace project {
struct Dach;
struct Projekt;
} // namespace project

namespace reports {

// The printer settings the program carries from one run to the next, and the print area of
// roof pictures (fractions of the page).
struct PrintJob {
    int16_t orientation = 0;   // 1 portrait, 2 landscape
    int16_t papersize = 0;     // paper-size code (DMPAPER number)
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

// One font slot of the report templates.
struct DruckFont {
    QString Name;
    int16_t Size = 0;   // points
    int16_t Bold = 0;   // 0 normal, else bold
};

// The column keywords of the bill of materials (1..10) and the statics list's line filter.
using TextIdListe = std::array<QString, 11>;
using Zeilenfilter = std::array<int16_t, 6>;

// What the template interpreter needs of the list builders, windows and text variables; the
// folder that builds each installs its entry. Empty entries: a list without rows, no window,
// an empty value.
struct Dienste {
    // Fill the print list; none of them draws.
    std::function<void(Druckliste&, const TextIdListe&)> machStueckliste;
    std::function<void(Druckliste&)> machPreisListe;
    std::function<void(Druckliste&)> MachInfoListe;
    std::function<void(Druckliste&, const Zeilenfilter&)> MachStatikListe;
    // The price window, modal: returns when the user closed it.
    std::function<void()> FormPreise;
    // The value of a text variable ("#PROJEKT.NAME", any letter case) for a roof and project.
    std::function<QString(const QString& name, const project::Dach&, const project::Projekt&)> holeTextVariable;
};

// The shared state of reports and printing; one UI thread changes it in place.
struct State {
    PrintJob aktPrintJob;
    // 1-based: element 0 is unused, rows 1..AnzahlPapiergroessen.
    std::vector<Papiergroesse> Papiergroessen;
    int16_t AnzahlPapiergroessen = 0;

    // The templates' layout state: kept from one run to the next, changed only by templates.
    std::array<float, 11> Tabs{};   // > 0 left stop, <= 0 right stop at its amount
    float YStep = 0;
    float YMax = 0;                 // a run starts with 170 when it is 0
    float YUmbruchStart = 0;
    std::array<DruckFont, 4> DruckFonts{};

    // Date and time of the last bill of materials a template built; a mounting run carries it
    // over its roof reload.
    QDateTime DatumStueckliste;
    // The module thickness the bill of materials found, for the price window.
    int32_t ModulDicke = 0;

    // The last bill of materials (Stueckliste.h), kept until the next one for the parts form:
    // its positions 0..P + 3 (0 unused), its computed parts rows 1..AnzahlTeileBerechnet
    // (element 0 never filled) and the modules it counted.
    std::vector<StuecklistenPosition> Stueckliste;
    std::vector<TeileZeile> TeileBerechnet = std::vector<TeileZeile>(1);
    int32_t AnzahlTeileBerechnet = 0;
    int32_t AnzahlModule = 0;
    // How often a template opened the parts form on screen: the list viewer learns from it
    // that its list is a bill of materials with a form.
    int32_t TeileformularGezeigt = 0;

    Dienste dienste;
};

State& state();
// A fresh state (tests).
void resetState();
inline Dienste& dienste() { return state().dienste; }

} // namespace reports
