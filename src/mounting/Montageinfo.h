#pragma once
#include "Montagerecord.h"
#include <QString>
#include <QStringList>
#include <cstdint>

// The mounting file of the group under the mouse in the panels "Montageinfo" and
// "Montagetyp", and a group's mounting type for the statics.
namespace mounting {

// What the info panel shows and when it last read a file.
struct MontageinfoAnzeige {
    QString letzterPfad;
    int64_t letzteZeit = 0;
    bool gelesen = false;
    // The record the panel reads into: its own, so that a hover during a run's event
    // processing never changes the record the run's steps read.
    Montagerecord record;
    QStringList zeilen;   // List4
    QString typText;      // Label11(5)
    // The group whose file the panels show (0: none) and that file's path, which names the
    // project and roof it belongs to.
    int32_t gruppe = 0;
    QString gezeigterPfad;
};

// Shows group gruppe's mounting file; the same file is read again only after 3000 ms. A group
// without a file leaves the panels as they were.
void zeigmontageinfo(int32_t gruppe);

// After the roof's components changed or went: panels that show a group no component of the
// roof on the desk carries any more, or the file of another roof or project, show nothing, and
// the next hover reads the file at once.
void pruefeMontageinfo();

// The mounting type in the group's file (the value after the first ";" of its first line);
// 1 with a protocol line when the file is missing.
double gibmontageTyp(int32_t gruppe);

} // namespace mounting
