#pragma once
#include "Bauteil.h"
#include "Layer.h"
#include "Syntax.h"
#include <cstdint>

// Queries over the placed components (core::state().Bauteile, 1 to AnzahlBauteile) and the
// component library (ToolBauteile, 1 to AnzahlToolBauteile). A component is live when its
// Loeschflag is 0 (1 deleted, 2 hidden). Index 0 always means "nothing found".
// None of these redraws the desk; the callers redraw.

inline bool istLebend(const Bauteil& b) { return b.Loeschflag == 0; }

// Whether a roof is on the desk (core::hooks().dachAufDemDesk; true without it).
bool dachAufDemDesk();
// What a display may name: component n of the roof on the desk (1 to AnzahlBauteile) that is
// not deleted (hidden counts, it still belongs to its group), and a mounting group g (not 0)
// that such a component carries; nothing while no roof is on the desk.
bool istDachBauteil(int32_t n);
bool istDachGruppe(int32_t g);

// Live placed components on the layer.
int32_t ZahlInLayer(int32_t layer);
// Live placed components on the mounting-part layers 2, 4, 5, 11 and 12.
int32_t zMontageteile();
// Placed components whose deleted mark is 1 (hidden ones not counted).
int32_t zDelete();
// The first live selected component from index 1 upward; 0 when none is selected.
int32_t firstSelected();
// Live selected components.
int32_t ZahlSelected();
// Live selected modules (layer 8).
int32_t zSelectedmodule();
// Live modules; nNummer receives the highest index among them and stays as it was when there
// is none.
int32_t zModule(int32_t& nNummer);

// Selection memory: MerkSelektiert = Selektiert for every placed component, and back.
void doMerkSelection();
void doholMerkSelection();

// Refills the main window's component list unless it holds 1000 lines or more, and has the
// displays that name a component or group check it (hooks().anzeigenPruefen) in any case.
void checkBauteileinListe();

// The next live component on n's layer after n, wrapping round to the start; 0 when none.
int32_t folgeBauteil(int32_t n);
// The live component of the layer with the next greater PosY than component n (the lowest
// index on equal PosY); PosY from 999 999 on is never returned.
int32_t naechstesBauteilInY(int32_t n, int32_t layer);
// The live component of the layer, other than n, whose PosX (inX) or PosY lies nearest after
// (danach) or before n's, strictly between n's and grenze; the lowest index among equal
// positions; 0 when none.
int32_t nachbarBauteil(int32_t n, int32_t layer, bool inX, bool danach, int32_t grenze);

// Turns "R1" into "R2" (wider than high) or "R2" into "R1" (otherwise) in the category of
// component n, with a protocol line and a message.
void korrigiereModulKategorie(int32_t n);

// Marks deleted every live component of the layer whose upper-case category contains text.
// No undo entry, pictures untouched.
void loescheBauteileMitKategorie(int32_t layer, const QString& text);
// Deletes every live component of the layer with an undo entry each.
void loescheLayer(int32_t layer);

// Library look-ups.
int32_t sucheToolAufLayer(int32_t layer);
// text: "<library number>:<Id>" as the mounting dialog stores its choices.
int32_t sucheToolZuText(int32_t layer, const QString& text);
// text: "<library number>:<category text>" (the roof builder).
int32_t sucheToolZuText2(int32_t layer, const QString& text);
// The Id of the library component with the same Name, Bildname, Breite and Hoehe as b.
// Without such a full match b takes the Id of the last component with the same Name and
// Bildname (the result is then empty); with no match at all b stays unchanged.
QString sucheToolId(Bauteil& b);

// Totals of a mounting group (group 0: all live components). Added up in double: a single
// took 10 000 hooks of 0,85 kg to 8500,52 kg and 20 000 modules' area 5,6 m² too high. The
// lists print them with their hundredths at any size (nk2Summe, zahlTextStellen).
struct MontageSummen {
    double Schienengewicht = 0;     // kg
    double Modulgewicht = 0;        // kg
    double Hakengewicht = 0;        // kg
    double Modulflaeche = 0;        // m²
    double Gesamtgewicht = 0;       // rails + hooks + modules, kg
    double Befestigergewicht = 0;   // clamps and screws, kg (not in the total)
    int32_t Hakenzahl = 0;
    double Schienenlaenge = 0;      // m
    double Modulleistung = 0;       // W
    int32_t Modulzahl = 0;
};
// Adds the group's values to the totals (the caller starts them at zero); Hakenzahl starts
// at 0 and Gesamtgewicht is set at the end.
void summiereMontagegruppe(int32_t gruppe, MontageSummen& summen);
// Adds one live component to the totals, as summiereMontagegruppe does for each of its group
// (defined below); a pass that sums many groups at once calls it and then schliesseSummen.
inline void schliesseSummen(MontageSummen& s) { s.Gesamtgewicht = s.Schienengewicht + s.Hakengewicht + s.Modulgewicht; }

// Rechteck of placed component i from its position and actual size.
void machBauteilRect(int32_t i);
// The same for a record in hand (the loaders complete records before they are in place).
void machRechteck(Bauteil& b);

// A rail running along y: its category holds "R1". Asked for every rail of a roof, so a plain
// scan instead of a general text search.
inline bool istR1Schiene(const QString& kategorie)
{
    const QChar* z = kategorie.constData();
    for (qsizetype i = 0, n = kategorie.size() - 1; i < n; ++i)
        if (z[i] == QLatin1Char('R') && z[i + 1] == QLatin1Char('1'))
            return true;
    return false;
}

// Inline: the overview adds every component of a roof of 20 000, to the roof's totals and to
// its group's (zweite) in the same step.
inline void addiereZuSummen(const Bauteil& c, MontageSummen& s, MontageSummen* zweite)
{
    const auto plus = [&](double MontageSummen::*feld, double wert) {
        s.*feld += wert;
        if (zweite)
            (*zweite).*feld += wert;
    };
    const auto zaehle = [&](int32_t MontageSummen::*feld) {
        ++(s.*feld);
        if (zweite)
            ++((*zweite).*feld);
    };
    const double anzahl = c.Anzahl;
    switch (c.Layer) {
    case layer::L_MONT1:
    case layer::L_MONT2: {
        const double laenge = istR1Schiene(c.Kategorie) ? c.Isthoehe : c.Istbreite;
        plus(&MontageSummen::Schienengewicht, anzahl * c.Gewicht * laenge / 1000000.0);
        plus(&MontageSummen::Schienenlaenge, laenge / 1000.0);
        break;
    }
    case layer::L_MONT0:
        plus(&MontageSummen::Hakengewicht, anzahl * c.Gewicht / 1000.0);
        zaehle(&MontageSummen::Hakenzahl);
        break;
    case layer::L_MONT3:
    case layer::L_MONT4:
        plus(&MontageSummen::Befestigergewicht, anzahl * c.Gewicht / 1000.0);
        break;
    case layer::L_MODUL:
        plus(&MontageSummen::Modulgewicht, anzahl * c.Gewicht / 1000.0);
        plus(&MontageSummen::Modulflaeche, anzahl * c.Istbreite * static_cast<double>(c.Isthoehe) / 1000000.0);
        // A module's power as written (405.3, not the single's 405.29998779): 20 000 of them
        // added the single's error up to a quarter watt.
        plus(&MontageSummen::Modulleistung, rundeGerade(c.Leistung * 1000.0) / 1000.0);
        zaehle(&MontageSummen::Modulzahl);
        break;
    default:
        break;
    }
}

inline void addiereZuSummen(const Bauteil& c, MontageSummen& s) { addiereZuSummen(c, s, nullptr); }
