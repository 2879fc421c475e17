#pragma once
#include "Bauteil.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace platform {
class TextFileWriter;
}

// Components as text: single-component files (library "bauteile\<Id>.bau", old per-component
// files "bau<n>.bau" of a roof) and block files ("'START BAUTEIL" ... "'ENDE BAUTEIL", a
// roof's "bauteile.bau", the blocks of a roof export).

// The lines of one block, frame included, in the order the readers expect.
QStringList bauteilBlockZeilen(const Bauteil& b);
// Adds the block of b to a writer that collects a whole file (written atomically at the end).
void schreibBauteilBlock(platform::TextFileWriter& w, const Bauteil& b);
// Appends the block of b to ziel as the file holds it (Windows-1252, CR LF after every line):
// the bytes of bauteilBlockZeilen, encoded in one pass. Writers of whole roofs use this.
void bauteilBlockBytes(QByteArray& ziel, const Bauteil& b);

// Writes Bauteile(i) as one block. An empty path means the old per-component file
// "<roof folder>\bau<i>.bau". append non-zero adds the block behind the file's content,
// 0 replaces the file. The file is replaced atomically either way; false (with the reason)
// when it could not be written. Callers that write many blocks collect them with
// schreibBauteilBlock instead.
bool saveBauteil(int32_t i, const QString& path, int append, QString* error = nullptr);

// Reads one single-component file into geladenesBauteil; the Id is the file's base name.
// False when the file could not be read (the record then holds the Id and what the
// completion rules derive from it).
bool LadeBauteil(const QString& path);
// The same on lines already read (no protocol line for a missing file).
Bauteil ladeBauteilAusZeilen(const QStringList& lines, const QString& id);

// Reads a block file into Bauteile(1..AnzahlBauteile); element 0 is left fresh for the desk
// element. One picture control per component; pBauteilMax counts on. False with the reason
// when the file could not be read or holds more than kBauteileObergrenze components (Bauteile
// then holds element 0 only); the reader never keeps more than that many records.
bool LadeAlleBauteile(const QString& path, QString* error = nullptr);
// The most records the last LadeAlleBauteile held in memory at once.
int64_t textLeserHoechststand();
// The lines of the last LadeAlleBauteile whose value did not fit their field (a negative
// Anzahl included); each is in the protocol, the field kept its value.
int64_t textLeserPasstNicht();
void LadeAlleBauteileAusZeilen(const QStringList& lines);

// Deletes the old per-component file of component n; a missing file is no error.
void loescheBauteilDatei(int32_t n);

// Path of the old per-component file of component i of the current roof.
QString altBauteilPfad(int32_t i);
