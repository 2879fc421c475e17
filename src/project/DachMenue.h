#pragma once
#include <QString>
#include <cstdint>
#include <functional>

namespace project {

// ---- The roof file menu -----------------------------------------------------------------
// The main window's commands that save, reopen, rename, delete and leave roofs, and the few
// project and list commands beside them. Each handler acts on the current project and roof.

namespace dachmenue {
inline const QString KeineSicherung = QStringLiteral("Es ist keine Sicherung vorhanden !");
inline const QString SicherungTitel = QStringLiteral("Sicherung laden !");
inline const QString SpeichernUnterTitel = QStringLiteral("Dach speichern unter");
inline const QString SpeichernUnterFrage = QStringLiteral("Geben Sie eine neue Dachnummer ein");
inline const QString DachnummerUngueltig = QStringLiteral("Die Dachnummer muß eine ganze Zahl größer Null sein !");
inline const QString LoeschenFrage = QStringLiteral("Wollen Sie wirklich das komplette Dach löschen?");
inline const QString NichtGeloescht = QStringLiteral("Das Dach konnte nicht vollständig gelöscht werden !");
inline const QString BeendenFrage = QStringLiteral("Dach konnte nicht gespeichert werden. Trotzdem beenden?");
inline const QString ProjektOeffnen = QStringLiteral("Bitte ein Projekt aus der Combobox Projekte anklicken !");
inline const QString KeineGruppe = QStringLiteral("Dieses Bauteil gehört noch keiner Montagegruppe an !");
inline const QString Justiert = QStringLiteral(
    "Die Bauteile gelten nun als justiert und werden bei der folgenden Montage nicht in der Größe und Position "
    "verändert. Dies wird nach der ersten Montage jedoch wieder ignoriert");
} // namespace dachmenue

// What the menu commands need of the other subsystems. An empty entry is a service that is
// not there yet: its command does nothing, and the window leaves its item disabled.
struct DachMenueDienste {
    // Deletes roof k of the current project: the files of its folder, the folder, its roof
    // file and its thumbnail; empty when all went, else the reason with what went and what
    // stayed. Default: loeschDach (ProjektLoeschen.h).
    std::function<QString(int32_t k)> loeschDach;
    // Deletes the empty roofs of the current project and renumbers the rest.
    std::function<void()> LeereDaecherLoeschen;
    // Writes the current roof's export file; the e-mail dialog (modal) with its mode.
    std::function<void()> dachexportieren;
    std::function<void(int modus)> zeigEMail;
    // Editing: the current component (0 = none), the alignment of the selection to it, the
    // gap to the neighbour, and the "components aligned" mark.
    std::function<int32_t()> aktBauteilNr;
    std::function<void(int32_t nr, int32_t vorgabe, int32_t vorx, int32_t vory, int eng, int noSize,
                       int nurGroesse)> adjustSelection;
    std::function<void(int32_t nr)> adjustLuft;
    std::function<void()> setzeBauteileJustiert;
    // Mounting: deletes the mounting parts of a group, then saves and reloads the roof.
    std::function<void(int32_t gruppe)> montageTeileLoeschen;
    // The list viewer with list kind 0 to 4, shown without blocking.
    std::function<void(int art)> zeigListe;
    // The stand-ins the one instance starts with (DienstVorgabe.h).
    static DachMenueDienste standard();
};

DachMenueDienste& dachMenueDienste();
// Back to the defaults (tests).
void resetDachMenueDienste();

// "&Dach öffnen": loads a listed backup copy of the roof's components.
void m_dach_dachoeffnenClick();
// "&Dach speichern".
void m_dach_dachspeichernClick();
// "&Dach speichern + Siko": saves with a numbered backup copy and names its number.
void m_dach_dachspeichernSikoClick();
// "&Dach speichern unter": saves the roof, then under a new number with its mounting files
// (asking before an existing roof is overwritten; that roof goes only in the step that puts this
// one in its place, savedachAnStelle) and loads the roof under its new number.
void m_dach_dachspeichernunterClick();
// "&Dach per EMail senden": export file and the e-mail dialog.
void m_dach_dachperemailsendenClick();
// "&Beenden": saves a changed roof and a changed project record. True when the program may close:
// both were saved, or the user chose to quit without what failed (programmDarfEnden).
bool m_dach_dateibeendenClick();
// "&Dach löschen": after a question, deletes the roof of the roof list's selected entry and
// loads the first roof left; with none left the desk is hidden.
void m_dach_loeschenClick();
// "&Leere Dächer löschen".
void m_dach_leereloeschenClick();
// "&Montageteile dieser Gruppe löschen".
void m_dach_montageteiledergruppeloeschenClick();
// "Justieren" items 0 to 5.
void m_dach_justierenClick(int index);
// "&Neues Projekt" and "&Projekt öffnen".
void m_dach_neuesprojektClick();
void m_dach_projektoeffnenClick();
// "&Stückliste kurz" ... "&Statikliste kurz": list kinds 0 to 4.
void m_dach_StuecklisteClick(int index);

} // namespace project
