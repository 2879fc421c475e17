#include "Update.h"
#include "Download.h"
#include "Fenstersuche.h"
#include "Http.h"
#include "NetState.h"
#include "core/DateiLoeschen.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "platform/DataPath.h"
#include "platform/Ordnerliste.h"
#include <QDir>
#include <QFileInfo>
#include <optional>

namespace net {

namespace {

// The leading decimal number of a text (0 when there is none); none when it does not fit a
// 32-bit number.
std::optional<int64_t> fuehrendeGanzzahl(const QString& t)
{
    int64_t n = 0;
    for (qsizetype i = 0; i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'); ++i) {
        n = n * 10 + (t[i].unicode() - '0');
        if (n > INT32_MAX)
            return std::nullopt;
    }
    return n;
}

ProgrammVersion laufendeVersion()
{
    if (const auto& f = dienste().laufendeVersion)
        return f();
    return programmVersion();
}

// The names in the working folder that name the update file, whatever their letters' case.
QStringList updateNamen()
{
    QStringList namen;
    std::vector<platform::Ordnereintrag> eintraege;
    platform::listeOrdner(QStringLiteral("."), eintraege);
    for (const platform::Ordnereintrag& e : eintraege)
        if (!e.ordner && e.name.compare(UpdateDatei, Qt::CaseInsensitive) == 0)
            namen << e.name;
    namen.sort();
    // The download's own spelling first.
    if (namen.removeOne(UpdateDateiDownload))
        namen.prepend(UpdateDateiDownload);
    return namen;
}

} // namespace

QString findeUpdateDatei()
{
    for (const QString& n : updateNamen()) {
        const QFileInfo f(QDir(platform::resolvePath(QStringLiteral("."))).filePath(n));
        if (f.isFile())
            return f.absoluteFilePath();
    }
    return QString();
}

int64_t seitenVersion(const QString& seite, QString* versionText)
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
    // A part that is not there leaves the number as far as it was built; 64 bits hold every
    // sum of three 32-bit parts, so a major version of 4000 is still newer than 4.0.224.
    const QStringList teile = t.split(QLatin1Char('.'));
    int64_t n = 0;
    const int64_t gewicht[] = {1000000, 1000, 1};
    for (int i = 0; i < 3 && i < teile.size(); ++i) {
        const std::optional<int64_t> teil = fuehrendeGanzzahl(teile[i]);
        if (!teil)
            return -1;
        n += *teil * gewicht[i];
    }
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

int64_t laufendeVersionNummer()
{
    const ProgrammVersion v = laufendeVersion();
    return int64_t(v.Major) * 1000000 + int64_t(v.Minor) * 1000 + v.Revision;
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
    for (const QString& n : updateNamen())
        trytokill(n);
    Abweisung seitenAbweisung;
    const QString seite = OpenURL(serverAdresse(UpdateSeite), ZugangSystem, &seitenAbweisung);
    meldeAbweisungEinmal(seitenAbweisung);
    if (seite.toUpper().contains(QLatin1String("SEITE NICHT GEFUNDEN")))
        return;
    if (!seite.contains(QLatin1String("Version:"), Qt::CaseInsensitive))
        return;
    QString versionText;
    const int64_t server = seitenVersion(seite, &versionText);
    // Dropped as no version, but not unsaid: the page names a version no program can have.
    if (server < 0)
        schreibProt(QStringLiteral("F:checkProgrammUpdate: die Update-Seite nennt keine gültige Version: ") + versionText);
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
    // Only an http or https link is fetched (the rule of every request); anything else is a
    // failed download, told with the same reason, and the window does not open for it.
    const QString adresse = adressFehler(link);
    const bool holbar = adresse.isEmpty();
    // A refused answer is told once, with the failure below; any other failure with its reason.
    QString abweisung, fehler;
    bool abgebrochen = false;
    bool geladen = false;
    qint64 laenge = 0;
    if (holbar) {
        Downloadliste& d = downloadliste();
        d.Anzahl = 1;
        d.Datei[1] = UpdateDateiDownload;
        d.Url[1] = link;
        d.abgebrochen = false;
        d.abweisung.clear();
        d.geladen = false;
        d.laenge = 0;
        d.fehler.clear();
        if (const auto& zeig = dienste().zeigDownloader)
            zeig();
        abgebrochen = d.abgebrochen;
        abweisung = d.abweisung;
        geladen = d.geladen;
        laenge = d.laenge;
        fehler = d.fehler;
        // Stopped by the user or refused: fetching it again would undo the one and repeat the other.
        if (!(geladen && laenge > 0) && !abgebrochen && abweisung.isEmpty()) {
            schreibProt(QStringLiteral("L=0 -> Alternativer Download ..."));
            const DateiLadung direkt = ladeInDatei(link, UpdateDateiDownload, ZugangSystem, QStringLiteral("OpenURLSaveFile"));
            abweisung = direkt.abgewiesen() ? direkt.abweisung.meldung : QString();
            geladen = direkt.geladen;
            laenge = direkt.laenge;
            fehler = direkt.fehler;
            if (!(geladen && laenge > 0))
                schreibProt(QStringLiteral("hilft auch nichts"));
        }
    } else {
        fehler = adresse;
    }
    // Only the file this check has just loaded is offered, and only when it holds something: an
    // empty one is no program and does not stay.
    if (geladen && laenge == 0) {
        trytokill(UpdateDateiDownload);
        fehler = QStringLiteral("die Datei ist leer");
    }
    if (abgebrochen && !(geladen && laenge > 0)) {
        // The window has said that the download was cancelled.
        schreibProt(QStringLiteral("Download abgebrochen"));
        return;
    }
    if (!(geladen && laenge > 0) || findeUpdateDatei().isEmpty()) {
        QStringList text = {UpdateLadefehler};
        if (!abweisung.isEmpty())
            text << abweisung;
        else if (!fehler.isEmpty())
            text << QStringLiteral("Grund: ") + fehler;
        msgboxOhneSplash(text.join(QStringLiteral("\r\n")));
        schreibProt(QStringLiteral("Ladefehler gemeldet"));
        return;
    }
    msgboxOhneSplash(UpdateHinweis.arg(QDir::toNativeSeparators(findeUpdateDatei())));
    schreibProt(QStringLiteral("Ladebesetätigung gemeldet"));
}

} // namespace net
