#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The toolbox map library::state().ToolMap (cell i = element i) and its tool definition file:
// one library Id a line, line k is cell k, "leer" marks an empty cell. The personal file
// "<NetzWerkPfad>settings\tool<UserToolDef>.def" is read when it exists, else the shared
// "settings\tool.def"; the personal file is always the one written.

// Paths of the shared and of the personal tool definition file.
QString toolDefPfadGemeinsam();
QString toolDefPfadPersoenlich();
// The file LadeToolRef reads: the personal one when it exists, else the shared one when it
// exists, else empty.
QString toolDefLesePfad();

// Entries of a tool definition text: an entry ends at a line end or at a comma outside
// double quotes; quotes round an entry are dropped, blanks round it removed, empty entries
// skipped.
QStringList leseToolDefEintraege(const QString& text);

// Rebuilds the map from entries: one cell each, filled up with "leer" to 40 cells, and every
// cell resolved against the library by Id ignoring case (the last match wins); an Id the
// library does not know makes a desk cell (library component 1).
void baueToolMap(const QStringList& eintraege);

// Rebuilds the map from the tool definition file; without a file the map stays empty.
void LadeToolRef();

// Writes the personal tool definition file from every cell; a desk cell after the first is
// left out. False (with a protocol line, and the reason in German in fehler) when the file
// could not be written; it is then left as it was.
bool saveTooldef(QString* fehler = nullptr);
// saveTooldef for a change the user made to the toolbox: a failure is told in one message with
// the file and the reason; the toolbox in memory keeps the change for this session.
bool sichereTooldef();

// One pass of the default toolbox: appends the Ids of up to anzahl library components of the
// layer (-1: any layer) that are not used yet; stops when total reaches max.
void suchmodul(int32_t anzahl, int32_t layer, QStringList& zeilen, std::vector<uint8_t>& used,
               int32_t& total, int32_t max);
// The Ids of the default toolbox: the desk, blocking areas, coverings, modules, rails, then
// every further component, 40 at most.
QStringList standardToolDef();

// Writes the default toolbox as the personal file, reads it back and rebuilds the grid.
// When the file cannot be written the map is built in memory all the same and the user is
// told. False in that case.
bool resetToolDef();

// Inserts a cell holding library component `bauteil` at position zelle (1 to the cell count
// + 1); the cells from there on move one place on. The cell is filled through toolboxChange,
// which writes the file; the grid is rebuilt when noMach is 0.
void toolboxInsert(int32_t zelle, int32_t bauteil, int noMach);
// Removes cell zelle; the cells after it move one place back; the grid is rebuilt when
// noMach is 0. The file is not written.
void toolboxDelete(int32_t zelle, int noMach);
