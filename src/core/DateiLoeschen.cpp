#include "DateiLoeschen.h"
#include "Einstellungen.h"
#include "LangeArbeit.h"
#include "Protokoll.h"
#include "Syntax.h"
#include "platform/DataPath.h"
#include "platform/Ordnerliste.h"
#include "platform/TextFile.h"
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

void trytokill(const QString& path)
{
    if (!existiertDatei(path))
        return;
    QString fehler;
    if (!platform::removeFileChecked(platform::resolvePath(path), &fehler))
        schreibProt(QStringLiteral("f:trytokill:") + path + QLatin1Char(':') + fehler);
}

namespace {

// Whether pfad is oben or lies below it (real paths).
bool liegtIn(const QString& pfad, const QString& oben)
{
    return pfad == oben || pfad.startsWith(oben.endsWith(QLatin1Char('/')) ? oben : oben + QLatin1Char('/'));
}

// The folders in a folder by their real paths, linked ones too: a project or roof folder may be
// a link to another disk, and the writers follow it. Never a folder that holds this one (a link
// to a parent would lead out of the data folder's tree, or round), nor one the walk has seen.
QStringList ordnerIn(const QString& ordner, QSet<QString>& gesehen)
{
    QStringList darin;
    const QString hier = QFileInfo(ordner).canonicalFilePath();
    if (hier.isEmpty())
        return darin;
    std::vector<platform::Ordnereintrag> eintraege;
    platform::listeOrdner(ordner, eintraege);
    for (const platform::Ordnereintrag& e : eintraege) {
        if (!e.ordner || e.versteckt())
            continue;
        const QString echt = QFileInfo(QDir(ordner).filePath(e.name)).canonicalFilePath();
        if (echt.isEmpty() || liegtIn(hier, echt) || gesehen.contains(echt))
            continue;
        gesehen.insert(echt);
        darin.append(echt);
    }
    return darin;
}

// What the walk finds: on the helper thread, with nothing of the program's state but the
// folders' paths. STOP ends it, between folders and between the files of one folder
// (core::arbeitsTakt on another thread only reads the flag).
QStringList alteResteIn(const QStringList& feste, const QString& projekte)
{
    QStringList reste;
    QSet<QString> gesehen(feste.cbegin(), feste.cend());
    const std::function<bool()> weiter = [] { return core::arbeitsTakt(); };
    for (const QString& ordner : feste)
        reste += platform::alteSchreibReste(ordner, kSchreibRestAlterSek, weiter);
    for (const QString& projekt : projekte.isEmpty() ? QStringList() : ordnerIn(projekte, gesehen)) {
        if (!core::arbeitsTakt())
            break;
        reste += platform::alteSchreibReste(projekt, kSchreibRestAlterSek, weiter);
        for (const QString& dach : ordnerIn(projekt, gesehen))
            reste += platform::alteSchreibReste(dach, kSchreibRestAlterSek, weiter);
    }
    return reste;
}

} // namespace

void entferneAlteSchreibReste()
{
    const QString daten = core::einstellungen().NetzWerkPfad;
    const auto pfad = [](const QString& p) { return QFileInfo(platform::resolvePath(p)).canonicalFilePath(); };
    const QString datenOrdner = pfad(daten.isEmpty() ? QStringLiteral(".") : daten);
    const QString projekte = pfad(daten + QStringLiteral("projekte"));
    QStringList feste;
    for (const QString& ordner : {pfad(QStringLiteral(".")), datenOrdner, pfad(daten + QStringLiteral("bauteile")),
                                  pfad(daten + QStringLiteral("settings")), pfad(daten + QStringLiteral("pictures")),
                                  projekte})
        if (!ordner.isEmpty() && !feste.contains(ordner))
            feste.append(ordner);
    core::LangeArbeit lauf(QStringLiteral("Reste abgebrochener Sicherungen entfernen"));
    const QStringList reste = core::wartendAusfuehren([&feste, &projekte] { return alteResteIn(feste, projekte); });
    for (qsizetype i = 0; i < reste.size(); ++i) {
        // STOP leaves the rest for the next start; the run's pause comes every 50 ms of work.
        if (!lauf.weiter(i, reste.size()))
            break;
        const QString& rest = reste[i];
        // Where the file it was written for is missing, it is that file's last copy (a save cut
        // off before its rename, a recovery that kept it and named it): it stays.
        if (!existiertDatei(platform::schreibRestZiel(rest)))
            continue;
        QString fehler;
        if (platform::removeFileChecked(rest, &fehler))
            schreibProt(QStringLiteral("Rest einer abgebrochenen Sicherung entfernt: ") + rest);
        else
            schreibProt(QStringLiteral("F:entferneAlteSchreibReste:") + rest + QStringLiteral(": ") + fehler);
    }
}
