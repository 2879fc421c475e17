#pragma once
#include "Dach.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace project {

// ---- Project record ---------------------------------------------------------------------

// One project: the customer, the building site with its zones, and the numbers of its roofs.
// Reports address the fields by these names.
struct Projekt {
    // Number of the project folder pro<P>; -1 before the first project is opened, 0 without
    // a project; in the edit copy -1 also marks a cancelled project dialog.
    int32_t Projektnummer = 0;
    QString Name;
    QString KName;
    QString KStrasse;
    QString KOrt;                 // also the site's place for the zone finder
    int32_t KPlz = 0;             // a number: leading zeros are not kept; 0 = none
    QString KLand;
    int32_t KMHoehe = 0;          // altitude of the site in metres; 0 = not given
    QString KSLZ;                 // snow-load zone "1", "1a", "2", "2a", "3"
    QString KWZ;                  // wind zone "1" to "4"
    std::vector<int32_t> DachNr = std::vector<int32_t>(1);   // 1-based: entries 1..Dachz
    int32_t Dachz = 0;
    int16_t Dirty = 0;            // 1: changes not yet written
    QString GelaendeKategorie;    // "0" inland, "1" coast and Baltic islands, "2" North Sea islands
    QString Telefon;
    QString EMail;
    int32_t Combo1index = 0;      // 0-based position of the project in the project list
};

// ---- Roof record ------------------------------------------------------------------------
// The roof record Dach lives in its own header of this folder; its instances dach and
// DachEingabe are members of State below (marked "roof").

// The shared module-level state of projects and roofs: one UI thread reads and changes it in
// place.
struct State {
    // -- project --
    Projekt projekt = startProjekt();   // the open project
    Projekt ProjektEingabe;             // edit copy of the project dialog, the zone finder, the import

    // Project lock: a handle number > 0 while this instance holds the lock of the project
    // file ProjektSperrePfad (ProjektSperre.h); 0 = no lock held.
    int32_t ProjektSperreNr = 0;
    QString ProjektSperrePfad;

    // Project list (the main window's project combo shows it): items, selected position.
    QStringList Combo1;
    int32_t Combo1ListIndex = -1;
    // Position of a free project other than the current one after a scan; -1 = none.
    int32_t FreierProjektIndex = -1;
    // Set while the sort buttons re-select the current project: choosing then does nothing.
    bool Combo1Ignorieren = false;
    // Mode of the project dialog, set before it opens: 1 edit the open project, 0 a new one.
    int16_t ProjektBearbeiten = 0;

    // Roof list of the current project (the roof combo shows it): items, selected position.
    QStringList Combo2;
    int32_t Combo2ListIndex = -1;

    // -- roof --
    Dach dach;           // the current roof; DachNummer 0 = none, -1 = its file was missing
    Dach DachEingabe;    // edit buffer of the roof dialog
    // Counts the roofs that took the desk: one more each time a roof is loaded, made new or
    // dropped. What was computed for one roof (the wind zones and load areas of the statics)
    // records the count it belongs to, so it is never taken for another roof's.
    uint64_t DachFolge = 0;
    // Counts the roof saves that worked (savedach): what waits for a save that worked (the
    // heartbeat's purge after a refused save) looks for a change of it, not at the roof's mark,
    // which a change right after the save sets again.
    uint64_t DachGesichert = 0;
    // The menu item "&zurück zum Hauptdach" is shown (a secondary roof was loaded).
    bool ZurueckZumHauptdachSichtbar = false;
    // A roof whose component files could not be loaded (a damaged binary file, an unreadable
    // count file): project and roof number, and why. While it is current, savedach refuses to
    // write its files, so that an empty or stale roof never replaces them; a load of the roof
    // or of one of its backups ends it.
    struct GeschuetztesDach {
        int32_t projekt = 0;
        int32_t dach = 0;
        QString grund;
    } BauteileNichtGeladen;
    // While set, every roof loaded through the roof list is refreshed from the library.
    int16_t AbgleichLaeuft = 0;
    // The library Ids of the live components of the last refreshed load that the library no
    // longer holds (each once): they stayed as the roof had them, and the refresh tells them.
    QStringList AbgleichOhneBibliothek;

    // -- roof dialog and secondary roofs --
    int16_t DachDialogModus = 0;      // 0 edit, 1 new roof, 2 new secondary roof
    int16_t DachDialogAbbruch = 0;    // 1 after "&Abbruch", 0 after "&OK"
    int32_t NebendachHauptNr = 0;     // main roof of the secondary roof being made, else 0
    int32_t NebendachBreite = 0;      // size of its blocking area
    int32_t NebendachHoehe = 0;
    int32_t NebendachSperrNr = 0;     // that area's index in Bauteile
    int16_t VollesMenue = 0;          // 1: the full component menu follows the small one once

    static Projekt startProjekt()
    {
        Projekt p;
        p.Projektnummer = -1;
        return p;
    }
};

State& state();
// Back to a fresh start (tests); a held project lock is released.
void resetState();

} // namespace project
