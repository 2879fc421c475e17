#pragma once
#include "Teileformular.h"
#include <QStringList>
#include <vector>

namespace reports {

class DrawingSurface;

// The parts form on paper: the order list as "OK" would save it, one line per row with an
// article and a quantity above 0, and per computed row that lacks its article (its component's
// article number, "Artikel fehlt: " and the position): quantity, order number, article name and
// the row's mark.
struct FormularDruckzeile {
    QString menge;
    QString bestellNr;
    QString artikel;
    QString marke;
};
std::vector<FormularDruckzeile> formularDruckzeilen(const std::vector<FormZeile>& zeilen);

// Prints them under the heading "Bauteile Formular" and the project and roof line, in twips on
// the surface; a full page ends its document and the list goes on on the next one, as a
// template's page break does. The last page ends its document too.
void druckeTeileformular(const std::vector<FormZeile>& zeilen, const QString& projektDach, DrawingSurface& d);

} // namespace reports
