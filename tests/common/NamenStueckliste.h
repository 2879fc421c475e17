#pragma once
#include "reports/Stueckliste.h"

namespace testsupport {

// The bill of materials of the roof in memory with one column, the names: what the parts form
// and the list viewer take their rows from.
inline reports::Druckliste namenStueckliste()
{
    reports::Druckliste liste;
    liste.AnzahlSpalten = 1;
    reports::TextIdListe ids;
    ids[1] = QStringLiteral("NAME");
    reports::machStueckliste(liste, ids);
    return liste;
}

} // namespace testsupport
