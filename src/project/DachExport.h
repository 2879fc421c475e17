#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

namespace project {

// A roof travels to another installation as one text file, the export file P<P>D<D>.exp in
// the working folder: the project block, the roof block, one block per kept component and
// one block per mounting file of the roof folder:
//   'PROJEKT START ... 'PROJEKT ENDE        the lines of projekt.pro
//   'START DACH ... 'ENDE DACH              the lines of the roof file
//   'START BAUTEIL ... 'ENDE BAUTEIL        per component, in the order of Bauteile
//   'START MONTAGE, <name>.mko, ..., 'ENDE MONTAGE   per *.mko file of the roof folder
// The importer takes each marker also in its other spelling ('START PROJEKT, 'DACH START, ...).

// Writes the export file of the current roof; dateiname receives its name (no folder). The
// roof is saved on the way. false when the file could not be written whole: the partial file
// is removed, the protocol tells why and fehler receives the reason.
bool dachexportieren(QString& dateiname, QString* fehler = nullptr);

// Menu "&Dach exportieren": exports and reports "Das Dach wurde in die Datei:<name> exportiert".
void m_dach_dachexportierenClick();

// Appends the lines of the file quelle to the file ziel between the frame lines; empty frame
// lines are left out. Nothing happens when either file is missing; false when ziel could not
// be written.
bool dateiMitRahmenAnhaengen(const QString& ziel, const QString& quelle, const QString& start,
                             const QString& name, const QString& ende);

// Imports one export file as a new roof: into the open project (the lowest free roof number,
// sucheneueDachnummer: no roof file, folder or the roof on the desk has it) or, when the user
// answers the project question with "Ja", as roof 1 of a new project under the lowest number
// whose folder is not there at all, which is then opened; the imported roof is loaded. First
// the roof on the desk is saved or dropped as the planner answers (dachDarfGehen); kept, nothing
// is imported and the result is false. Target paths come from numbers and counters only. The
// files are written into a fresh hidden folder (a workshop, made 0700 and held, its identity in
// the register of what the program made, platform/Eigenbestand.h) and moved in from it at the end;
// nothing that stands is replaced. On a failure nothing of the import stays (only what it made is
// removed, from the workshop it holds), the user sees "Import fehlgeschlagen" with the reason and
// the result is false. With alsImportiertBenennen the export file gets the extension "_xp" as a
// step of the import: its record (the export's path, 0600, its identity in the register) goes into
// every workshop before the first move and the rename comes next, so that a start after a kill at
// any later step finishes the import and the name together (raeumeAbgebrochenenImportAuf,
// raeumeAbgebrochenenProjektImportAuf). The file renamed is the one that stood at the path when
// the import began (its identity, taken then). A new project's workshop is held with its own
// project lock while the import runs and gets the rights a folder made beside it gets before it
// moves in.
bool dachImport(const QString& pfad, QString* fehler = nullptr, bool alsImportiertBenennen = false);

// Settles what an import into project p that was cut off (a kill, a power cut) left: its hidden
// workshop in the project's folder. Only a workshop the register knows by its identity, that is
// the user's own, is touched: a folder that only wears the name stays exactly as it is and is told
// once a run ("… sieht aus wie der Rest eines Dachimports, wurde aber nicht von diesem Programm
// angelegt; es bleibt unberührt"). Where a roof folder had moved in and its roof file still waited
// there, the file moves in (the workshop was whole once its moves began); what never moved in is
// taken back: into the trash where there is one, else only the names an import puts there are
// removed from the held workshop. A workshop that holds the record the import made (its identity
// in the register) was whole before its first move: what waits in it moves in (roof folders before
// roof files), and the export file the register names (by its identity, never by the record's
// bytes) gets its done name where all of it came in, or its own name back where something was
// taken back. The record left in the project folder itself (a new project killed after it moved
// in) gives the export its done name and goes, only in the folder the register knows as that
// project; another file of that name there is told once and stays. Only in a project this process
// holds, never while an import of it runs, and no move replaces anything. Returns the lines that
// tell the planner what was done (what stays is told once a run, with *bleibt set); empty when
// nothing was found.
QStringList raeumeAbgebrochenenImportAuf(int32_t p, bool* bleibt = nullptr);

// The same for an import into a new project that was cut off before its hidden folder
// ("projekte\.pro<n>.tegrion-…", a whole project) moved in: only the folder the register knows by
// its identity, that is the user's own (any other is told once and stays), and only where this
// process can take that folder's project lock (an import under way elsewhere holds it). With the
// record the import made the project moves in, under its number or the lowest free one, without
// replacing anything, and the export gets its done name; without it, or where it cannot move, the
// folder is taken back as above (the export keeps, or gets back, its own name). The register's
// entries whose folder is gone are forgotten first. Returns the lines that tell the planner, as
// above.
QStringList raeumeAbgebrochenenProjektImportAuf(bool* bleibt = nullptr);

// The heading of the message that shows the lines of the two above: that an import was cut off,
// where one was; where every line only names something that wears an import's name without being
// the program's own, that it stays untouched.
QString importMeldungKopf(const QStringList& zeilen);

// Menu "&Dach importieren": imports the chosen export files one after the other; each file
// that was imported gets the extension "_xp" ("Bereits importierte Exportdateien").
void m_dach_dachimportierenClick();

} // namespace project
