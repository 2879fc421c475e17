#include "DateiLoeschen.h"
#include "Einstellungen.h"
#include "LangeArbeit.h"
#include "Protokoll.h"
#include "Syntax.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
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

// The folders in a folder, without links (a link may lead anywhere).
QStringList ordnerIn(const QString& ordner)
{
    QStringList darin;
    for (const QFileInfo& e : QDir(ordner).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!e.isSymLink())
            darin.append(e.absoluteFilePath());
    return darin;
}

// What the walk finds: on the helper thread, with nothing of the program's state but the
// folders' paths. STOP (core::arbeitsTakt on another thread only reads it) ends it.
QStringList alteResteIn(const QStringList& feste, const QString& projekte, const QDateTime& vor)
{
    QStringList reste;
    for (const QString& ordner : feste)
        reste += platform::alteSchreibReste(ordner, vor);
    for (const QString& projekt : projekte.isEmpty() ? QStringList() : ordnerIn(projekte)) {
        if (!core::arbeitsTakt())
            break;
        reste += platform::alteSchreibReste(projekt, vor);
        for (const QString& dach : ordnerIn(projekt))
            reste += platform::alteSchreibReste(dach, vor);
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
    const QDateTime vor = QDateTime::currentDateTimeUtc().addSecs(-kSchreibRestAlterSek);
    core::LangeArbeit lauf(QStringLiteral("Reste abgebrochener Sicherungen entfernen"));
    const QStringList reste =
        core::wartendAusfuehren([&feste, &projekte, &vor] { return alteResteIn(feste, projekte, vor); });
    for (const QString& rest : reste) {
        QString fehler;
        if (platform::removeFileChecked(rest, &fehler))
            schreibProt(QStringLiteral("Rest einer abgebrochenen Sicherung entfernt: ") + rest);
        else
            schreibProt(QStringLiteral("F:entferneAlteSchreibReste:") + rest + QStringLiteral(": ") + fehler);
    }
}
