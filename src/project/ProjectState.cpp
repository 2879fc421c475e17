#include "ProjectState.h"
#include "ProjektSperre.h"

namespace project {

State& state()
{
    static State s;
    return s;
}

void resetState()
{
    gebeSperreFrei(state().ProjektSperreNr);
    state() = State();
}

QString ProjText()
{
    const Projekt& p = state().projekt;
    const QStringList teile = {QString::number(p.Projektnummer), p.Name, p.KStrasse,
                               QString::number(p.KPlz), p.KOrt, QString::number(p.KMHoehe),
                               p.KSLZ, p.KWZ, p.GelaendeKategorie, p.EMail};
    QString text;
    for (const QString& t : teile)
        text += t + QLatin1Char('/');
    return text;
}

} // namespace project
