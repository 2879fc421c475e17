#include "Datenordnerpruefung.h"
#include "core/Protokoll.h"
#include "platform/Dateitor.h"
#include "platform/DataPath.h"
#include "platform/Ordnerliste.h"
#include "platform/TextFile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <stdexcept>

namespace net {

namespace {

const QString NichtGefunden = QStringLiteral("Datei nicht gefunden");

QFileInfo info(const QString& pfad) { return QFileInfo(platform::resolvePath(pfad)); }

// Entries of a folder in the order the file system gives them. With ordner, sub-folders
// and "." and ".." come too; hidden entries never do: the check lists what the user sees in
// the folder.
QStringList liste(const QString& ordner, bool mitOrdnern)
{
    std::vector<platform::Ordnereintrag> eintraege;
    if (!platform::listeOrdner(ordner, eintraege))
        return {};
    QStringList namen;
    if (mitOrdnern)
        namen << QStringLiteral(".") << QStringLiteral("..");
    for (const platform::Ordnereintrag& e : eintraege)
        if (!e.versteckt() && (e.datei || (mitOrdnern && e.ordner)))
            namen << e.name;
    return namen;
}

} // namespace

QString datumText(const QDateTime& zeit)
{
    return QLocale::system().toString(zeit, QLocale::ShortFormat);
}

bool exist(const QString& pfad)
{
    if (pfad.isEmpty() || pfad.front() == QChar(0) || pfad.endsWith(QLatin1Char('\\')))
        return false;
    const QFileInfo fi = info(pfad);
    return fi.isFile() && !fi.isHidden();
}

bool xexist(const QString& pfad)
{
    const QFileInfo fi = info(pfad);
    return fi.exists() && fi.isFile();
}

void padd2(const QString&) {}

namespace {

// The one deletion of both names: a plain delete of what exist finds; the failure note carries
// the routine's mark.
void loescheMitNotiz(const QString& pfad, const QString& fehlerMarke)
{
    if (!exist(pfad)) {
        padd2(QStringLiteral("lösche nicht ") + pfad);
        return;
    }
    padd2(QStringLiteral("Lösche") + pfad);
    // A link in the file's place is removed as the link; nothing behind it is touched.
    QString grund;
    if (!platform::entferneDatei(pfad, &grund))
        padd2(fehlerMarke + pfad + grund);
}

} // namespace

void goKill(const QString& pfad) { loescheMitNotiz(pfad, QStringLiteral("F:goKill")); }

void loesch_datei(const QString& pfad) { loescheMitNotiz(pfad, QStringLiteral("F:LDatei")); }

void FehlerPruefung::check(const QString& P)
{
    // Every step that fails is skipped; the message of the last failure ends the " ist Null !"
    // line.
    QString fehler;
    const QFileInfo bau = info(P + QStringLiteral("\\bauteile.bau"));
    if (bau.isFile()) {
        if (bau.size() > 0) {
            List3.append(P + QStringLiteral("\\bauteile.bau") + QLatin1Char(' ') + QString::number(bau.size()) +
                         QStringLiteral(" ok"));
            return;
        }
    } else {
        fehler = NichtGefunden;
    }
    const QFileInfo dac = info(P + QStringLiteral(".dac"));
    if (dac.exists())
        List4.append(QStringLiteral("D: ") + P + QStringLiteral(": ") + datumText(dac.lastModified()));
    else
        fehler = NichtGefunden;
    const QFileInfo ordner = info(P);
    if (ordner.exists())
        List4.append(QStringLiteral("O: ") + P + QStringLiteral(": ") + datumText(ordner.lastModified()));
    else
        fehler = NichtGefunden;
    if (exist(P + QStringLiteral("\\bau1.bau"))) {
        List4.append(P + QStringLiteral(": Altes Bauteileformat ok"));
        return;
    }
    List4.append(P + QStringLiteral("\\bauteile.bau") + QStringLiteral(" ist Null !") + fehler);
    try {
        checkmore(P);
    } catch (const std::exception&) {
        // A folder that cannot be listed ends this roof's check.
    }
}

void FehlerPruefung::checkmore(const QString& P)
{
    const QFileInfo ordner = info(P);
    if (!ordner.isDir())
        throw std::runtime_error("Pfad nicht gefunden");
    const QStringList dateien = liste(P, false);
    if (dateien.isEmpty()) {
        List4.append(P + QStringLiteral(": Ordner ist leer"));
        return;
    }
    const QDir d(ordner.filePath());
    for (const QString& name : dateien)
        List4.append(QStringLiteral("   Datei:") + name + QLatin1Char(':') +
                     datumText(QFileInfo(d.filePath(name)).lastModified()));
    if (!exist(P + QStringLiteral(".dac")))
        List4.append(P + QStringLiteral(" .dac existiert nicht"));
    if (!exist(P + QStringLiteral(".jpg")))
        List4.append(P + QStringLiteral(" .jpg existiert nicht"));
}

FehlerPruefung::Ergebnis FehlerPruefung::pruefe(const QString& D, const QString& berichtPfad)
{
    List1.clear();
    List2.clear();
    List3.clear();
    List4.clear();
    List5.clear();
    List6.clear();
    const QString projekte = D + QStringLiteral("\\projekte\\");
    List1 = liste(projekte, true);
    for (const QString& E : std::as_const(List1)) {
        const QString ordner = projekte + E + QLatin1Char('\\');
        // Roof files and folders whose name ends in ".dac", letter case aside.
        for (const QString& name : liste(ordner, true)) {
            if (!platform::wildcardMatch(QStringLiteral("*.dac"), name))
                continue;
            List5.append(name);
            List6.append(ordner);
        }
    }
    for (qsizetype i = 0; i < List5.size(); ++i) {
        const QString P = List6[i] + List5[i].left(List5[i].size() - 4);
        List2.append(QStringLiteral(".dac:") + P);
        if (List4.isEmpty() || List4.back() != fehlertext::Trenner)
            List4.append(fehlertext::Trenner);
        check(P);
    }

    Ergebnis e;
    platform::TextFileWriter w;
    for (const QString& z : std::as_const(List4))
        w.line(z);
    e.geschrieben = w.save(berichtPfad);
    if (!e.geschrieben) {
        e.grund = w.errorString();
        schreibProt(QStringLiteral("F:SFehler ") + berichtPfad + QLatin1Char(' ') + e.grund);
    }
    if (List4.size() < 2)
        e.meldung = fehlertext::AllesInOrdnung;
    else
        e.meldung = e.geschrieben ? fehlertext::Erzeugt : fehlertext::NichtGeschrieben;
    return e;
}

} // namespace net
