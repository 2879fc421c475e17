#pragma once
#include "ProjectState.h"
#include <QString>
#include <QStringList>
#include <cstdint>

namespace project {

// Paths under the data folder (NetzWerkPfad), numbers as bare digits:
// "projekte\pro<P>" and "projekte\pro<P>\projekt.pro".
QString projektOrdner(int32_t nr);
QString projektDateiPfad(int32_t nr);

// The 15 lines of a project block, from "'PROJEKT START" to "'PROJEKT ENDE".
QStringList projektBlock(const Projekt& p);

// Applies the key lines of a project file to p, as the project readers do for each line.
void leseProjektZeilen(const QStringList& zeilen, Projekt& p);

// Writes one project block: alt != 0 writes projekt, alt = 0 ProjektEingabe. An empty dfil
// writes the project file of the record's number; append != 0 appends to the target.
// Creates the project's folders first; the project lock stays held. Clears projekt.Dirty only
// where the open project's own file was written: a copy elsewhere (dfil) or another project's
// record leaves its changes marked. Returns false when the block was not written: the protocol
// and a message tell why, and projekt.Dirty keeps its value.
bool saveProject(const QString& dfil, int append, int alt);

// Reads project pr into projekt; p = 1 also moves the project lock to it. q = 1 when the
// project could not be read or another instance holds it, q = 2 when nobody holds it but its
// lock file cannot be taken (told to the planner with whose file it is and why); then projekt
// and the lock held so far stay as they were. text returns the problems found, empty when there
// are none.
void ladeProjektHeader(int32_t pr, int p, int& q, QString& text);

// Reads the name of project pr, touching neither projekt nor the lock. gesperrt = 1 when the
// file could not be read or another instance holds the project, 2 when the project has no
// projekt.pro and nobody holds it (a folder that lost its record).
void ladeProjektHeaderNeu(int32_t pr, int& gesperrt, QString& name);

// Counts the project as saved without writing it.
void projektsichern();

// The site check of a project header: each problem as CR LF and its text; empty when none.
QString pruefeProjektAngaben(const Projekt& p);

// The identification line of the current project: number, name, street, postcode, place,
// altitude, snow-load zone, wind zone, location class and e-mail, each followed by "/".
QString ProjText();

} // namespace project
