#pragma once
#include "Dach.h"
#include "platform/Dateitor.h"
#include <QString>
#include <QStringList>
#include <QByteArray>
#include <cstdint>
#include <utility>
#include <vector>

namespace project {

// Paths of the current project's roofs under the data folder, "\" separated:
// <data>projekte\pro<P>\dach<D>.dac and the roof's folder <data>projekte\pro<P>\dach<D>\ .
QString dachDateiPfad(int32_t projektNr, int32_t dachNr);
QString dachOrdner(int32_t projektNr, int32_t dachNr);   // ends with "\"
// The count file of the older layout, beside the roof file: <data>projekte\pro<P>\dach<D>.dai
QString altDachZaehldatei(int32_t projektNr, int32_t dachNr);
// The statics result file of mounting group G in the roof's folder: ...\dach<D>\stat<G>.txt
QString statikDateiPfad(int32_t projektNr, int32_t dachNr, int32_t G);
// The mounting groups of the current roof that have a result file, in ascending order: the
// distinct group numbers above 0 of its live components, each whose stat<G>.txt is there. The
// roof itself says which groups it has, whatever group search ran last; a file of a group
// the roof no longer has is not listed.
std::vector<int32_t> gruppenMitStatikdatei();

// A roof is saved as one set of files (roof file, binary and count file, text file, backup
// copy; platform::AtomicFileSet) with its journal in the roof's folder while the save runs.
QString dachJournal(int32_t projektNr, int32_t dachNr);
// Settles a save of the roof that a crash interrupted (finishes or undoes it); false with the
// reason when its files cannot be brought to one save. Run before the roof's files are read.
// A damaged journal changes nothing: *beschaedigt is set and the reason tells the user which
// file to delete.
// *hinweis receives, when a save was settled, the line that tells the user which roof now
// has which state (empty otherwise).
bool stelleDachsicherungFertig(int32_t projektNr, int32_t dachNr, QString* fehler = nullptr,
                               bool* beschaedigt = nullptr, QString* hinweis = nullptr);
// Whether roof dachNr's folder holds an interrupted save: its journal, or what a journal write
// that was cut off left beside it.
bool dachsicherungUnterbrochen(int32_t projektNr, int32_t dachNr);

// The roof block of the roof file, from "'START DACH" to "'ENDE DACH".
QStringList dachBlockZeilen(const Dach& d);
// Applies the key lines of a roof file to d; lines with other keys (the markers, DachNummer,
// Power) change nothing. Values out of their field's range leave the field and are logged.
// Returns the number of lines with a key of the roof file: 0 for a file that holds no roof.
int leseDachZeilen(const QStringList& zeilen, Dach& d);
// Building height and depth that a roof file left at 0.
void setzeDachStandards(Dach& d);

// Saves the current roof. An empty target means the roof's own file; with no roof current
// (roof number below 1) nothing is written. bauteileZumZiel also appends every kept component
// block to the target, anhaengen appends to the target instead of replacing it. When sicherung
// points to a value other than 0, a numbered copy of the binary component file is made and
// its number stored there. All files of the save are replaced as one: a failure leaves the
// roof on the disk as it was. Returns false when the roof could not be saved: the user has been
// told why, and the roof stays marked changed. A roof whose components could not be loaded
// (State::BauteileNichtGeladen) is not saved.
bool savedach(const QString& zielPfad = QString(), bool bauteileZumZiel = false,
              bool anhaengen = false, int32_t* sicherung = nullptr);
// Saves the current roof under number neu of the current project in place of whatever roof
// stands there: the roof's files and beilagen (file name in the roof's folder, the bytes read with
// their read limit by platform::liesMitnahme; the mounting files it takes along, each narrowed to
// its source's limit) are written whole first, and every other file of the old roof
// (its folder's files, its picture, the older layout's count file) goes in the same step of the
// set that puts them in place. A failure or STOP leaves the old roof's files as they were and the
// current roof under its own number, and the message says so. True: the roof is roof neu.
bool savedachAnStelle(int32_t neu, const std::vector<std::pair<QString, platform::Mitnahme>>& beilagen);

// Loads roof dachNr of the current project with its components (sicherung 0: the current
// components, n: backup copy n). Returns false when the roof file is missing: the roof
// number is then -1, and no roof and no components are shown.
bool ladeDach(int32_t dachNr, int32_t sicherung = 0);

// Gives placed component i a new unique Id: its library Id, "@" and the roof's next IdCount.
void neueBauteilID(int32_t i);
// Highest group of the live components; 0 when there is none.
int32_t bestimmeGMax();
// Puts the desk element into Bauteile(0).
void setzeDeskBauteil();
// Makes sure a picture control exists for every component index up to AnzahlBauteile.
void Checkbauteile();

// Marks the current roof changed (Dirty and DirtyStatistik).
void markiereDachGeaendert();
// Installs the roof's services where core and the project code call them: the "roof changed"
// mark of the component readers, the current project and roof numbers of the component files,
// and the save of a changed roof before another project is opened. Called once at start-up.
void installiereDachHooks();

} // namespace project
