#include "DachVerwaltungDienste.h"
#include "ProjectState.h"
#include "ProjektListe.h"
#include "core/Syntax.h"
#include <QFile>
#include <algorithm>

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

int32_t standardNeueDachnummer()
{
    const Projekt& p = state().projekt;
    const auto anfang = p.DachNr.begin() + 1;
    const auto ende = p.DachNr.begin() + std::clamp<qsizetype>(p.Dachz + 1, 1, static_cast<qsizetype>(p.DachNr.size()));
    for (int32_t i = 1;; ++i)
        if (std::find(anfang, ende, i) == ende)
            return i;
}

void standardSucheUndLadeDach(int32_t nr)
{
    const QStringList& liste = state().Combo2;
    for (qsizetype i = 0; i < liste.size(); ++i) {
        if (fuehrendeZahlLong(liste[i]) == nr) {
            waehleDach(static_cast<int32_t>(i));
            return;
        }
    }
}

DachVerwaltungDienste standardDienste()
{
    DachVerwaltungDienste d;
    d.papierkorb = standardPapierkorb;
    d.sucheneueDachnummer = standardNeueDachnummer;
    d.sucheUndLadeDach = standardSucheUndLadeDach;
    return d;
}

} // namespace

DachVerwaltungDienste& dachVerwaltungDienste()
{
    static DachVerwaltungDienste d = standardDienste();
    return d;
}

void resetDachVerwaltungDienste() { dachVerwaltungDienste() = standardDienste(); }

} // namespace project
