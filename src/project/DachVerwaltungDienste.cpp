/*
 * Supplies the default trash operation for roof management and enters the deletion of empty roofs
 * and the roof export into the roof menu's services.
 */
#include "DachVerwaltungDienste.h"
#include "DachExport.h"
#include "DachMenue.h"
#include "DienstVorgabe.h"
#include "ProjektLoeschen.h"
#include "core/Protokoll.h"
#include <QFile>

namespace project {

namespace {

bool standardPapierkorb(const QString& pfad, QString* fehler)
{
    QFile f(pfad);
    if (f.moveToTrash())
        return true;
    if (fehler)
        *fehler = f.errorString();
    return false;
}

} // namespace

DachVerwaltungDienste DachVerwaltungDienste::standard()
{
    DachVerwaltungDienste d;
    // The other entries already have working defaults from their member initialisers; without this
    // one papierkorb would be an empty function.
    d.papierkorb = standardPapierkorb;
    return d;
}

DachVerwaltungDienste& dachVerwaltungDienste() { return dienstInstanz<DachVerwaltungDienste>(); }

void resetDachVerwaltungDienste() { dienstZuruecksetzen<DachVerwaltungDienste>(); }

void installiereDachVerwaltung()
{
    DachMenueDienste& d = dachMenueDienste();
    d.LeereDaecherLoeschen = LeereDaecherLoeschen;
    // The menu's entry takes no arguments, so the name passed to the export is local and dropped
    // afterwards.
    d.dachexportieren = [] {
        QString name;
        dachexportieren(name);
    };
}

} // namespace project
