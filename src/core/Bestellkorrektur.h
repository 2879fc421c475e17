#pragma once
#include <QString>

namespace core {

// A row of the roof's parts list that the planner set by hand: order number, article name,
// quantity and its mark ("korrigiert" or "manuell"). The reports read it from the parts list,
// the mounting run names it when it deletes that list; it lives here, below both.
struct Bestellkorrektur {
    QString BestellNr;
    QString Artikel;
    QString Stueck;
    QString Marke;
};

} // namespace core
