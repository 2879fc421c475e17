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
} // namespace dachparametertext

// Replaces state().DachParameter by the rows of the file (a bare name such as "dach_sattel.par")
// and returns their number. A missing file shows "Es fehlen die Parameter " and the name and
// gives 0; an unreadable one gives 0 with a protocol line.
int32_t ladeDachParameter(const QString& Dateiname);

} // namespace statics
