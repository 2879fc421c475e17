#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace project {

// Deleting projects and roofs, closing up the roof numbering and the project-wide refresh.
// A roof D of project P is the roof file projekte\pro<P>\dach<D>.dac, the roof folder
// projekte\pro<P>\dach<D> and the thumbnail projekte\pro<P>\dach<D>.jpg; these three are
// always deleted or renumbered together.

// Menu "&Projekt löschen": deletes the current project after two questions. On success its
// entry leaves the project list and the first project of the list is opened; when the folder
// could not be removed, the entry stays and the project is opened again.
void m_projekt_loeschenClick();

// Asks twice, leaves project n (the state without a project, its lock released) and moves its
// folder to the trash; where the folder cannot go to the trash, asks whether to delete it for
// good. 1 when the folder is gone, else 0 (a failure is shown and logged).
int loeschProjekt(int32_t n);

// Leaves the current project for the state without a project, once its roof and record may go
// (projektDarfGehen: saved, or dropped by the planner): nothing is saved here; the record and
// the roof on the desk are let go (projektsatzLoslassen, dachLoslassen), the lock released and
// the roof list emptied. Before the data folder changes, so that neither the roof nor the record
// is ever saved into the new folder's project of the same number.
void projektLoslassen();

// Moves a file or folder with everything in it to the trash, without questions; true when it
// went. fehler receives the reason otherwise.
bool ordnerInPapierkorb(const QString& pfad, QString* fehler = nullptr);

// Deletes roof k of the current project: the ordinary files of its folder, the folder, the
// roof file and the thumbnail; a link in the folder's place goes as the link, nothing behind it
// is touched. Stops at the first failing step and returns its reason with what went and what
// stayed; empty when the roof is gone. A roof without folder is no failure. The caller rebuilds
// the roof list and takes care that the roof on the desk is not saved again under its old number.
// The roof menu and the roof browser both delete through it.
QString loeschDach(int32_t k);

// Whether a roof folder counts as empty: it holds no ordinary file (subfolders, hidden and
// system files do not count) or it does not exist.
bool istLeererDachordner(const QString& ordner);

// Menu "&Leere Dächer löschen" (Umnummerierung.cpp): saves the current roof when it has changes,
// deletes the empty roofs of the current project and renumbers the others 1, 2, ... without gaps;
// then the roof list is rebuilt and its first roof loaded. A roof whose files cannot all move to
// the new number keeps its old number. Every move of the run is written down once, before the
// first rename, in the program's own record (umnummerieren.jrn: each roof's folder, roof file and
// picture by their identity), so that the next fill of the roof list settles what a crash cut off
// (stelleUmnummerierungFertig). While a record of this user's waits or a roof stands split,
// nothing is renumbered, told; a record that is not the program's own keeps nothing from running.
void LeereDaecherLoeschen();

// Settles what a renumbering that a crash cut off left in project p (records only in a project
// this process holds): each move of the program's own record whose roof stands split is finished
// or taken back, but only where what stands at both numbers is the parts the record moved; where
// another roof's parts meet them, nothing moves. Returns the lines that tell the planner what was
// settled, or once a run what stays: a record that is not the program's own (another user's, one
// the register does not know) moves nothing and hides no roof. The numbers of a roof that stays
// split (also one found without a record: a roof file without its folder beside a folder with
// components without its roof file) go into ausgelassen and *bleibt is set: the roof list leaves
// them out, since either would show an empty roof whose next save writes it empty.
QStringList stelleUmnummerierungFertig(int32_t p, std::vector<int32_t>* ausgelassen = nullptr, bool* bleibt = nullptr);

// Menu "&Projekt Bauteile neu abgleichen und Dachvorschaubilder erstellen": asks for a range
// of project numbers and roof numbers, then opens every existing project and roof in it,
// refreshes the roof's components from the library, saves it and stores its pictures. The
// STOP button ends the run after the current roof. A changed roof on the desk that cannot be
// saved is asked about once, before the run; kept, the run does not start. A roof of the run
// that cannot be saved ends it with a message that names it; its pictures stay those of its
// file. A project the run cannot leave (its changed record or roof not saved, kept by the
// planner) ends the run there, asked once. An input answered with nothing, 0 or no number ends
// the command, told. The message at the end says how many roofs of how many projects were
// refreshed, names the projects and roofs left out (held by another instance, without roofs,
// not opened, not loaded) and the components the library no longer holds.
void m_ProjektabgleichClick();

} // namespace project
