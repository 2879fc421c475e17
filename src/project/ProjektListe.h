#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

namespace project {

// The project folders under NetzWerkPfad + "projekte", the project list (State::Combo1) and
// the roof list of the current project (State::Combo2). The lists are plain models: filling
// them never opens anything; the window shows them (ProjektDienste::projektListeGeaendert)
// and forwards a user's choice to waehleProjekt / waehleDach.

// The list form of a project number: four digits (5 gives "0005"). Numbers outside 0..9999
// are given with all their digits, so that the list never names another project.
QString vierStellig(int64_t n);

// Project number in a folder name ("pro12" gives 12), roof number in a roof file name
// ("dach12.dac" gives 12).
int32_t projektNrAusName(const QString& name);
int32_t dachNrAusName(const QString& name);
// Entries of projekte named "pro-1" or "pro0..." (any case) are not projects.
bool istProjektEintrag(const QString& name);

// Rebuilds the project list: sortmode 0 by name, 1 by number; projects that another instance
// holds come first and read " Projekt gesperrt", folders without their projekt.pro read
// " ohne Projektdatei". Each project number is listed once: an old-layout file beside its
// project's folder (a copy the conversion left, "pro5.alt.pro") is no second entry. Sets
// FreierProjektIndex. The selection is cleared.
void fuelleProjektListe(int sortmode);

// The entries marked as held by another instance are looked at again: one whose holder has
// ended (or released it) names its project again. Free entries are not opened: a look at the
// list costs one lock check per marked project.
void erneuereSperrmarken();

// Selects list position k (-1: none) and opens that project, as a user's choice in the list
// does. Opening is always this explicit call.
void waehleProjekt(int32_t k);
// Opens the project at the selected list position (the list's choice handler). A changed roof
// and project record are saved first; when a save fails or is stopped and the planner keeps the
// changes (projektDarfGehen), nothing opens and the list selects the open project again, named
// as its record in memory is. A project that another instance holds is not opened while a
// project is open: the planner is told and the open project stays as it was. Nor is a folder
// without its projekt.pro: the planner is told what it holds, before anything leaves.
void Combo1Click();
// The first list position whose leading number is project n; -1 when none (n below 1 too).
int32_t projektListenPosition(int32_t n);

// Rebuilds the roof list, projekt.DachNr and projekt.Dachz from the roof files of the current
// project. The selection is cleared.
void fuelleDachListe();
// Selects roof list position k and hands the choice to the roof loading.
void waehleDach(int32_t k);
// The name stored in a roof file (the text behind the first "Name;" and its quote).
QString dachNameAusDatei(const QString& pfad);

// n when project n has its projekt.pro, else -1.
int32_t projektnummerBelegt(int32_t n);
// The lowest project number from 1 whose folder is not there at all; -1 when all of 1..9999
// are taken (the list cannot name a higher number). A folder without its projekt.pro still
// holds roofs: a new project must not land in it.
int32_t freieProjektnummer();
// For a project number whose folder stands without its projekt.pro: one German sentence naming
// what stands there (its roofs by number and name, how many other entries, or that it is empty,
// a file or a link). Empty where the project has its record or nothing stands there.
QString ordnerOhneProjektdatei(int32_t n);

// Entries of projekte; roofs counted by their roof folders.
int32_t zaehleProjekte();
int32_t zaehleDaecher();
int32_t zaehleDaecherImOrdner(const QString& pfad);
bool istDachordner(const QString& name);

// Moves project files of the older layout, projekte\<stem>.pro, to projekte\<stem>\projekt.pro.
void verschiebeAlteProjektdateien();
// The old-layout files from which that conversion would make project n again (projekte\pro5.pro,
// pro5.alt.pro, PRO5.sicher.pro for 5): deleting the project takes them along.
QStringList alteProjektdateien(int32_t n);

} // namespace project
