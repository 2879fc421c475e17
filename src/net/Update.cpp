#include "Update.h"
#include "Download.h"
#include "Fenstersuche.h"
#include "Http.h"
#include "NetState.h"
#include "core/DateiLoeschen.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "platform/DataPath.h"
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace net {

namespace {

// The leading decimal number of a text (0 when there is none).
int32_t fuehrendeZahl(const QString& t)
{
    qsizetype i = 0;
    while (i < t.size() && t[i].isDigit() && i < 9)
        ++i;
    return i == 0 ? 0 : t.left(i).toInt();
}

ProgrammVersion laufendeVersion()
{
    if (const auto& f = dienste().laufendeVersion)
        return f();
    return programmVersion();
}

// The update file's size, 0 when it is not there.
qint64 updateGroesse()
{
    const QFileInfo f(platform::resolvePath(UpdateDateiDownload));
    return f.isFile() ? f.size() : 0;
}

} // namespace

int32_t seitenVersion(const QString& seite, QString* versionText)
{
    const qsizetype p = seite.indexOf(QLatin1String("Version:"), 0, Qt::CaseInsensitive);
    if (p < 0) {
        if (versionText)
            versionText->clear();
        return 0;
    }
    QString t = seite.mid(p + 8);
    const qsizetype lf = t.indexOf(QLatin1Char('\n'));
    if (lf >= 0)
        t = t.left(lf);
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        t = t.left(blank);
    if (versionText)
        *versionText = t;
    // A part that is not there leaves the number as far as it was built.
    const QStringList teile = t.split(QLatin1Char('.'));
    int32_t n = 0;
    const int32_t gewicht[] = {1000000, 1000, 1};
    for (int i = 0; i < 3 && i < teile.size(); ++i)
        n += fuehrendeZahl(teile[i]) * gewicht[i];
    return n;
}

QString seitenLink(const QString& seite)
{
    const qsizetype p = seite.indexOf(QLatin1String("Link:"), 0, Qt::CaseInsensitive);
    if (p < 0)
        return QString();
    QString t = seite.mid(p + 5);
    qsizetype ende = t.size();
    for (QChar c : {QLatin1Char(' '), QLatin1Char('\r'), QLatin1Char('\n')}) {
        const qsizetype i = t.indexOf(c);
        if (i >= 0 && i < ende)
            ende = i;
    }
    return t.left(ende);
}

int32_t laufendeVersionNummer()
{
    const ProgrammVersion v = laufendeVersion();
    return v.Major * 1000000 + v.Minor * 1000 + v.Revision;
}

QString laufendeVersionText()
{
    const ProgrammVersion v = laufendeVersion();
    return QStringLiteral("%1.%2.%3").arg(v.Major).arg(v.Minor).arg(v.Revision);
}

void checkProgrammUpdate(int16_t auchWennAktuell)
{
    if (state().InternetAn == 0)
        return;
    sucheUndBeendeUpdate();
    trytokill(UpdateDatei);
    const QString seite = OpenURL(serverAdresse(UpdateSeite), ZugangSystem);
    if (seite.toUpper().contains(QLatin1String("SEITE NICHT GEFUNDEN")))
        return;
    if (!seite.contains(QLatin1String("Version:"), Qt::CaseInsensitive))
        return;
    QString versionText;
    const int32_t server = seitenVersion(seite, &versionText);
    if (server <= laufendeVersionNummer()) {
        if (auchWennAktuell)
            msgboxOhneSplash(QStringLiteral("Es ist keine neuere Tegrion-Version als ") + laufendeVersionText() +
                             QStringLiteral(" verfügbar"));
        return;
    }
    msgboxOhneSplash(QStringLiteral("Es ist eine neuere Version ") + versionText +
                     QStringLiteral(" von Tegrion verfügbar!\r\nDiese wird nun automatisch geladen..."));
    const QString link = seitenLink(seite);
    schreibProt(QStringLiteral("Lade von:") + adresseFuerProtokoll(link) + QStringLiteral(" nach Tegrion4Update.exe"));
    // Only an http or https link is fetched; anything else is a failed download.
    const QString schema = QUrl(link).scheme().toLower();
    const bool holbar = schema == QLatin1String("http") || schema == QLatin1String("https");
    if (holbar) {
        Downloadliste& d = downloadliste();
        d.Anzahl = 1;
        d.Datei[1] = UpdateDateiDownload;
        d.Url[1] = link;
        if (const auto& zeig = dienste().zeigDownloader)
            zeig();
        if (updateGroesse() == 0) {
            schreibProt(QStringLiteral("L=0 -> Alternativer Download ..."));
            OpenURLSaveFile(link, UpdateDatei, ZugangSystem);
            if (updateGroesse() == 0)
                schreibProt(QStringLiteral("hilft auch nichts"));
        }
    }
    if (!holbar || updateGroesse() == 0) {
        msgboxOhneSplash(UpdateLadefehler);
        schreibProt(QStringLiteral("Ladefehler gemeldet"));
        return;
    }
    const QFileInfo datei(platform::resolvePath(UpdateDateiDownload));
    msgboxOhneSplash(UpdateHinweis.arg(QDir::toNativeSeparators(datei.absoluteFilePath())));
    schreibProt(QStringLiteral("Ladebesetätigung gemeldet"));
}

} // namespace net
