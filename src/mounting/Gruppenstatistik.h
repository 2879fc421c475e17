#pragma once
#include "core/BauteilAbfragen.h"
#include <QString>
#include <QStringList>
#include <cstdint>

// What the modules and mounting parts of a group or of the whole roof amount to (power,
// weights, area, rail length), the roof summary line of the top bar, and the redraw of one
// group.
namespace mounting {

// The statistics lines of a group are drawing::gruppenStatistikZeilen, listed by the roof
// overview. The whole roof's totals into the roof record (power rounded, area cut to hundredths) and the
// two figures of the panel "Leistung".
void uebernimmDachStatistik(const MontageSummen& s);
// The texts of the panel "Leistung": "P: <power> Watt" and "A: <area> m2" from the roof record.
QString leistungText();
QString flaecheText();

// The roof summary line: number, structure, kind, covering, power and module area.
QString zeigGruppenInfo();

// Draws every live component of the group again.
void zeigGruppe(int32_t gruppe);

} // namespace mounting
