/*
 * Holds the one shared table of replaceable functions and builds the roof folder path from those
 * installed at call time.
 */
#include "BauteilDienste.h"
#include "CoreState.h"
#include "Einstellungen.h"

namespace core {

namespace {

BauteilDienste standIns()
{
    BauteilDienste d;
    // Does nothing, but an empty std::function would throw when called.
    d.loadpbauteil = [](int32_t) {};
    d.netzWerkPfad = [] { return einstellungen().NetzWerkPfad; };
    d.projektNummer = [] { return int32_t(0); };
    d.dachNummer = [] { return int32_t(0); };
    d.saveMethodeNeu = [] { return einstellungen().SaveMethodeNeu != 0; };
    return d;
}

} // namespace

BauteilDienste& bauteilDienste()
{
    static BauteilDienste d = standIns();
    return d;
}

// Overwrites in place, so references already handed out stay valid.
void resetBauteilDienste() { bauteilDienste() = standIns(); }

QString aktuellerDachOrdner()
{
    const BauteilDienste& d = bauteilDienste();
    return d.netzWerkPfad() + QStringLiteral("projekte\\pro") + QString::number(d.projektNummer()) +
           QStringLiteral("\\dach") + QString::number(d.dachNummer());
}

} // namespace core
