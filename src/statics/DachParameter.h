#pragma once
#include <QString>
#include <cstdint>

// The wind tables of the roof kinds: settings\dach_flach.par, dach_pult.par, dach_sattel.par
// and dach_walm.par below the data folder, supplied with the installation and only read here.
// A row is "Richtung;Parametertyp;Winkel;Zone;Druck;Sog10;Sog1"; lines whose first field
// begins with "'" and lines with an empty first field are skipped.
namespace statics {

namespace dachparametertext {
inline const QString Fehlen = QStringLiteral("Es fehlen die Parameter ");
// "Die Tabelle dach_flach.par hat mehr als 10000 Zeilen und wird nicht gelesen."
QString zuLang(const QString& datei);
// "Die Tabelle dach_flach.par hat keine lesbare Zeile"
QString keineZeile(const QString& datei);
} // namespace dachparametertext

// More rows than a table of coefficients ever needs: such a file is refused unread.
constexpr int32_t MaxDachParameterZeilen = 10000;

// Replaces state().DachParameter by the rows of the file (a bare name such as "dach_sattel.par")
// and returns their number. A number column must hold a number as the file writes it ("."
// as decimal point) that is finite as a Single; of the two suction columns one may be empty
// and takes the other's value. A row that breaks this is refused: it is not in the table, a
// protocol line names file, line and column, and state().DachParameterVerworfen keeps what
// names its zone. A missing file shows "Es fehlen die Parameter " and the name; a table of
// more than MaxDachParameterZeilen rows shows its own message; both give 0 rows, as does an
// unreadable file (with a protocol line); state().DachParameterFehler says why.
int32_t ladeDachParameter(const QString& Dateiname);

} // namespace statics
