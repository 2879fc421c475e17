#pragma once
#include "Seitenleisten.h"
#include <QString>
#include <QStringList>

// The container table: the arrangement of the side panels between runs, one number a line
// in the working folder's "containers.ini".

namespace panels {

inline const QString ContainerDatei = QStringLiteral("containers.ini");

// The table's lines: per array (cx, cy, cz, cw) its highest index and each panel's ziel,
// reihe and Status; a 0; the states of the holders top, left, right, bottom. Every number
// blank-signed and followed by a blank (" 5 ", "-1 ").
QStringList containerTabelle(const Seitenleisten& s);
// Writes the table atomically; on failure the old file stays, the reason goes to the
// protocol ("F:writeContainerTabelle ...") and into fehler.
bool writeContainerTabelle(const Seitenleisten& s, const QString& pfad = ContainerDatei,
                           QString* fehler = nullptr);
// Reads the table into the panels and holders. Without a file, or when the ziel values read
// add up to less than 3, the default layout. A read error ("F:ReadContainerTabelle ..." in
// the protocol) ends the reading: what was set stays, the rest keeps its values. A count
// beyond its array is such an error. Afterwards each bar's panels are numbered anew from 0.
void readContainerTabelle(Seitenleisten& s, const QString& pfad = ContainerDatei);

} // namespace panels
