#include "BauteilDienste.h"
#include "CoreState.h"
#include "Einstellungen.h"

namespace core {

namespace {

BauteilDienste standIns()
{
    BauteilDienste d;
    d.loadpbauteil = [](int32_t) {};
    d.machBauteilRect = [](int32_t i) {
        auto& bt = state().Bauteile;
        if (i < 0 || static_cast<size_t>(i) >= bt.size())
            return;
        Bauteil& b = bt[static_cast<size_t>(i)];
        b.Rechteck.Left = b.PosX;
        b.Rechteck.Top = b.PosY;
        b.Rechteck.Right = static_cast<VbLong>(static_cast<int64_t>(b.PosX) + b.Istbreite);
        b.Rechteck.Bottom = static_cast<VbLong>(static_cast<int64_t>(b.PosY) + b.Isthoehe);
    };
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

void resetBauteilDienste() { bauteilDienste() = standIns(); }

QString aktuellerDachOrdner()
{
    const BauteilDienste& d = bauteilDienste();
    return d.netzWerkPfad() + QStringLiteral("projekte\\pro") + QString::number(d.projektNummer()) +
           QStringLiteral("\\dach") + QString::number(d.dachNummer());
}

} // namespace core
