#pragma once
#include "reports/Druckliste.h"
#include "reports/Stueckliste.h"

namespace bench {

// The widest bill of materials: all ten columns a template may ask for.
inline void zehnSpalten(reports::Druckliste& liste, reports::TextIdListe& ids)
{
    const char* spalten[] = {"STUECK", "NAME", "LAENGE", "GEWICHT", "LEISTUNG", "BREITE X HOEHE", "CODE", "TEXT1", "TEXT2", "TEXT3"};
    for (int k = 0; k < 10; ++k)
        ids[static_cast<size_t>(k + 1)] = QString::fromLatin1(spalten[k]);
    liste.AnzahlSpalten = 10;
}

} // namespace bench
