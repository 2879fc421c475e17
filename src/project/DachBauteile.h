#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

namespace project {

// The components of the current roof in its folder <data>projekte\pro<P>\dach<D>\ :
// the binary file bauteile.baz with its count file bauteile.dai (backups bauteile<n>.baz and
// .dai), the text file bauteile.bau, and the old per-component files bau<N>.bau.

// Loads the current roof's components into Bauteile: the binary file when it and a count file
// are there, else bauteile.bau, else the old per-component files. sicherung n loads backup n.
// Fills the main window's component list and makes the missing picture controls.
// False when the components could not be loaded: a binary file with a count file of which
// either is unreadable or damaged (the text file is then not read in their place), or an
// unreadable text file. The roof then has no components and is protected: the user has been
// told, and savedach refuses to write over its files (State::BauteileNichtGeladen).
bool ladeBauteileDach(int32_t sicherung = 0);

// The component text files (*.bau) of the current roof folder except the one named ausser,
// read-only ones reported and made writable first; the result as loescheBauDateienDach (with 2
// the list is empty).
int bauDateienDach(const QString& ausser, QStringList& dateien, QString* gesperrt = nullptr);
// Deletes the component text files (*.bau) of the current roof folder except the one named
// ausser. A read-only file is reported to the user and made writable first.
// Returns 0, 1 when a read-only file was met and made writable, 2 when a file stays read-only:
// then nothing has been deleted and its path is in gesperrt.
int loescheBauDateienDach(const QString& ausser = QString(), QString* gesperrt = nullptr);

// Deletes the *.bak leftovers of the current roof folder.
void sucheUndLoescheBakDach();

} // namespace project
