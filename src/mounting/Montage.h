#pragma once
#include "MountingState.h"
#include <QString>

// The mounting run of one group: checks the supports, chooses the group and its modules,
// takes away the group's previous mounting parts, blocks everything else, fixes the request
// (the group's file, a default file or the dialog), hands over to the step pipeline and ends
// with the statics, a save and reload of the roof and the verdict.
namespace mounting {

namespace montagetext {
inline const QString TrapezOk = QStringLiteral("Freitragendes Trapezdach ok");
inline const QString SparrenFehlen = QStringLiteral("Es fehlen Sparren/Pfetten. So ist keine Montage möglich !");
inline const QString NichtAlleSelektiert =
    QStringLiteral("Sie haben nicht alle Module aus der Montagenummer selektiert ! Soll dies korrigiert werden ?");
inline const QString KeineSelektiert = QStringLiteral(
    "Es sind keine Module selektiert. Es werden daher alle unmontierten Module zusammengefasst");
inline const QString BitteSelektieren = QStringLiteral("Bitte Module selektieren !");
inline const QString MehrereGruppen = QStringLiteral(
    "Es bestehen bereits mehrere Montagegruppen, sie haben jedoch keine Bauteile selektiert. Es wurden daher alle "
    "unmontierten Module zusammengefasst");
inline const QString NurSparrendach = QStringLiteral("Diese Montagevariante gibt es nur fürs Sparrendach!");
inline const QString GibtEsNicht = QStringLiteral("Diese Montagevariante gibt es nicht!");
// A request that fails the request check: %1 the file, %2 the reason.
inline const QString DateiUnbrauchbar = QStringLiteral("Die Montagedatei %1 ist nicht verwendbar:\r\n%2");
inline const QString AuftragUnbrauchbar = QStringLiteral("Der Montageauftrag ist nicht verwendbar:\r\n%1");
inline const QString NichtMontiert = QStringLiteral("\r\nDie Gruppe wurde nicht montiert, das Dach ist unverändert.");
inline const QString BitteImDialog = QStringLiteral("\r\nBitte prüfen Sie die Werte im Dialog.");
inline const QString JustierFrage = QStringLiteral(
    "Beim Einlegesysten müssen die Modulabstände passen. Sollen diese nun justiert werden ?\r\n"
    "ACHTUNG: Diese Gruppe enthält unterschiedliche Module - daher sollte eigentlich NICHT justiert werden");
inline const QString KeineZumJustieren =
    QStringLiteral("Es kann nicht justiert werden wenn keine Module selektiert sind");
inline const QString AlleSelektieren =
    QStringLiteral("Sollen wirklich ALLE Module selektiert werden - das kann jedoch Gruppen zerstören !! ?");
inline const QString UeberdeckungVor = QStringLiteral("Bitte prüfen Sie die Position der Module. Es gibt");
inline const QString UeberdeckungNach = QStringLiteral(" Überdeckungen!");
// One line per covered module of the group: %1 its number and name, %2 those of what covers it.
inline const QString UeberdecktVon = QStringLiteral("Nr. %1 überdeckt von Nr. %2");
inline const QString UeberdeckungWeitere = QStringLiteral("... und %1 weitere");
inline const QString UeberdeckungTrotzdem =
    QStringLiteral("Die Gruppe wird so montiert, wie die Module liegen; überdeckte Module werden mitgezählt.");
// The request without the dialog named a hook of another covering: %1 the hook's Id, %2 where it
// came from, %3 the covering as the dialog names it, %4 the Id of the hook mounted instead.
inline const QString HakenErsetzt = QStringLiteral(
    "Der Dachhaken „%1“ %2 passt nicht zur Eindeckung „%3“. Montiert wird „%4“, der erste Dachhaken/Verbinder, "
    "den der Dialog „Montageparameter“ für diese Eindeckung anbietet.");
inline const QString KeinHakenDerEindeckung = QStringLiteral(
    "Der Dachhaken „%1“ %2 passt nicht zur Eindeckung „%3“, und die Bibliothek hat keinen Dachhaken oder "
    "Verbinder für diese Eindeckung.");
// After the rejection of a type: %1 the covering, %2 the types the dialog offers for the roof.
inline const QString TypenZurWahl = QStringLiteral(
    "\r\nFür die Eindeckung „%1“ bitte im Dialog „Montageparameter“ („Montage“ im Menü „Bauteil“) einen dieser "
    "Montagetypen wählen: %2");
inline const QString Weiter = QStringLiteral("weiter...");
inline const QString Fehlgeschlagen =
    QStringLiteral("Die Montage wurde wegen eines Fehlers abgebrochen. Das Dach ist wie vor der Montage:\r\n");
inline const QString DateiNichtGeschrieben =
    QStringLiteral("Die Montagedatei der Gruppe konnte nicht geschrieben werden: ");
inline const QString Gestoppt = QStringLiteral("Die Montage wurde mit STOP abgebrochen; das Dach ist unverändert.");
// The parts list went with the mounting, and with it the planner's corrections; one line each
// follows.
inline const QString KorrekturenEntfallen = QStringLiteral(
    "Die neue Montage hat die Teileliste des Daches gelöscht. Diese Korrekturen der Bestellung sind damit "
    "entfallen; bitte im Bauteile Formular neu eingeben, wo sie noch gelten:");
} // namespace montagetext

// Mounts one group. autoModus 0 shows the mounting-parameter dialog; otherwise the group's
// saved record or a default record is used without it, except that a group with a saved
// record always gets the dialog: autoModus then reads 0 afterwards. noShow goes to the roof
// reload at the end. A call while a run is under way returns at once.
void Montage(int& autoModus, int& noShow);

// A mark of the run's progress, written to the debug log while that is on.
void debugMarke(const QString& text);

// The pause after a step: in step mode all components are redrawn and "weiter..." waits for
// the user.
void montagePause(const Montagelauf& lauf);

// The run's message boxes: an OK box, and a Yes/No question answered Yes.
void meldung(const QString& text);
bool frageJa(const QString& text);

// The rejection message of a mounting type on the roof's covering and structure, followed by
// the types the dialog offers there for the system variant; empty when the type is allowed.
QString abgelehnterTyp(int32_t typ, int32_t eindeckungsart, int32_t pfetten,
                       const QString& variante = QStringLiteral("A"));

} // namespace mounting
