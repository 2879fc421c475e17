#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

// The statics of one mounting group: the loads of the site and the roof kind, the wind forces
// on every module over the load areas it lies on, five load combinations, the load per hook
// against the hooks' capacity, and the verdict. Everything found goes into the group's result
// file stat<G>.txt in the roof's folder, into fields of the modules, into
// state().StatikMeldung and onto the roof as layer-9 load areas.
namespace statics {

namespace statiktext {
inline const QString KeineGruppe = QStringLiteral("Bitte ein Bauteil einer Montagegruppe wählen");
inline const QString KeineModule = QStringLiteral("Es sind keine Module in der Gruppe");
inline const QString UnbekannteDachart = QStringLiteral("unbekannte Dachart ");
inline const QString DateiFehler = QStringLiteral("Die Statikdatei kann nicht geschrieben werden: ");
inline const QString Ja = QStringLiteral("Dimensionierung erfüllt: JA");
inline const QString Nein = QStringLiteral("Dimensionierung erfüllt: NEIN");
inline const QString Unbestimmt = QStringLiteral("Dimensionierung erfüllt: UNBESTIMMT");
// Why a verdict cannot be given: an input the loads need is missing.
inline const QString GrundWindzone = QStringLiteral("Windzone fehlt oder ungültig");
inline const QString GrundGelaende = QStringLiteral("Geländekategorie ungültig");
inline const QString GrundHoehe = QStringLiteral("Gebäudehöhe > 300 m");
inline const QString GrundSchnee = QStringLiteral("Schneelastzone fehlt oder ungültig");
inline const QString GrundParameterart = QStringLiteral("Parameterart nicht gefunden");
// + table and its lines: "unlesbare Tabellenzeile dach_flach.par Zeile 7/12"
inline const QString GrundTabellenzeile = QStringLiteral("unlesbare Tabellenzeile ");
inline const QString GrundKeineModule = QStringLiteral("Keine Module in der Gruppe");
inline const QString GrundKeineHaken = QStringLiteral("Keine Haken in der Gruppe");
} // namespace statiktext

// Sum of Maxlast (kg) over the live hooks (layer 2) of group G, counting only values above 0.
int32_t summeHakenMaxlast(int32_t G);
// Number of live hooks (layer 2) of group G.
int32_t zahlHakenInGruppe(int32_t G);

// Whether n hooks of capacity sum M (kg) hold the loads per hook kgD and kgS (kg): each must
// stay strictly below M / n, or below 70 kg each when no hook has a capacity (M = 0).
bool dimensionierungErfuellt(int32_t M, int32_t n, float kgD, float kgS);

// A module's factor against the group that marks it for a stronger fastening: negative, or
// above 1.1 (compared as the Single it is, so exactly 1.1 is within the average).
inline bool ueberDurchschnitt(float faktor) { return faktor < 0 || faktor > 1.1f; }

// NetzWerkPfad + "projekte\pro<P>\dach<D>\stat<G>.txt" of the current project and roof.
QString statikDateiPfad(int32_t G);

// Computes group G of the current roof and writes its result file once, atomically. G of 0
// (or below) is no group: a message and nothing else. A verdict that rests on a missing
// input is "UNBESTIMMT" with the reasons, never "JA".
void machStatik(int32_t G);

// The loads the module pass needs (kN/m²), taken from the run or injected by a test.
struct Gruppenlasten {
    float qz = 0;
    float s = 0;
    float sD = 0;
    float gD = 0;
    int32_t Modulzahl = 0;   // modules of the group as the weights counted them
};

// Steps from the forces per module to the factors of the modules (the modules must be
// selected already): the lines of tags 4, 2 and 5 go to `zeilen`, the verdict into
// StatikMeldung. `gruende` are the reasons why no verdict can be given so far; the pass adds
// its own. Returns the verdict text (without reasons) that went into StatikMeldung.
QString statikDerModule(int32_t G, const Gruppenlasten& l, QStringList& gruende, QStringList& zeilen);

} // namespace statics
