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
};

// Shows group gruppe's mounting file; the same file is read again only after 3000 ms. A group
// without a file leaves the panels as they were.
void zeigmontageinfo(int32_t gruppe);

// The mounting type in the group's file (the value after the first ";" of its first line);
// 1 with a protocol line when the file is missing.
double gibmontageTyp(int32_t gruppe);

} // namespace mounting
