#include "Erstlauf.h"
#include "uibase/Projektzustand.h"
#include "core/Hilfen.h"
#include "core/LangeArbeit.h"
#include "core/Protokoll.h"
#include "platform/DataPath.h"
#include "platform/Cp1252.h"
#include "platform/Dateitor.h"
#include "platform/Neuanlage.h"
#include "platform/Ordnerliste.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <archive.h>
#include <archive_entry.h>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace app {

namespace {

// A relative path inside the archive that stays below the target: no absolute path, no
// "..", no drive letter, no empty name.
bool sichererPfad(const QString& pfad, QString& bereinigt)
{
    QString p = pfad;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.startsWith(QLatin1Char('/')) || (p.size() > 1 && p.at(1) == QLatin1Char(':')))
        return false;
    QStringList teile;
    for (const QString& t : p.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (t == QLatin1String("."))
            continue;
        if (t == QLatin1String(".."))
            return false;
        teile.append(t);
    }
    if (teile.isEmpty())
        return false;
    bereinigt = teile.join(QLatin1Char('/'));
    return true;
}

// The entry of a folder's listing with this name in any letter case; empty when none.
QString findeEintrag(const QString& ordner, const QString& name)
{
    std::vector<platform::Ordnereintrag> eintraege;
    platform::listeOrdner(ordner, eintraege);
    QStringList namen;
    for (const platform::Ordnereintrag& e : eintraege)
        if ((e.datei || e.ordner) && e.name.compare(name, Qt::CaseInsensitive) == 0)
            namen << e.name;
    platform::sortiereNamen(namen);
    if (!namen.isEmpty())
        return namen.front();
    return {};
}

bool ordnerDa(const QString& name) { return QFileInfo(platform::resolvePath(name)).isDir(); }

// The first archive "<name>.tar" in the search folders, empty when none.
QString findeArchiv(const ArchivQuellen& q, const QString& name)
{
    for (const QString& o : q.ordner) {
        const QString gefunden = findeEintrag(o, name + QStringLiteral(".tar"));
        if (!gefunden.isEmpty() && QFileInfo(QDir(o).filePath(gefunden)).isFile())
            return QDir(o).filePath(gefunden);
    }
    return {};
}

// The unpacked folder of that name in the data source, empty when none.
QString findeQuellordner(const ArchivQuellen& q, const QString& name)
{
    if (q.datenQuelle.isEmpty())
        return {};
    const QString gefunden = findeEintrag(q.datenQuelle, name);
    if (gefunden.isEmpty() || !QFileInfo(QDir(q.datenQuelle).filePath(gefunden)).isDir())
        return {};
    return QDir(q.datenQuelle).filePath(gefunden);
}

bool istImArbeitsordner(const QString& datei)
{
    return QFileInfo(datei).absoluteDir() == QDir(QDir::currentPath());
}

// "Ordner nicht angelegt: <pfad>: <grund>": what the first run tells and writes to the protocol
// (the door's reason names the path where it went wrong, which may be a folder above pfad).
QString nichtAngelegt(const QString& was, const QString& pfad, const QString& grund)
{
    const QString vorne = was + QStringLiteral(" nicht angelegt: ");
    if (grund.isEmpty())
        return vorne + pfad;
    return grund.startsWith(QLatin1Char('/')) ? vorne + grund : vorne + pfad + QStringLiteral(": ") + grund;
}

// An archive that could not be unpacked: a protocol line, and the planner is told why.
void meldeArchivProblem(const QString& archivName, const QString& fehler)
{
    schreibProt(QStringLiteral("F:ersterLaufEntpacken:") + archivName + QStringLiteral(":") + fehler);
    msgboxOhneSplash(erstlauftext::ArchivProblem + archivName + (fehler.isEmpty() ? QString() : QStringLiteral("\r\n") + fehler));
}

// Where a shipped file lands: its folder is made, a file that stands there already is kept as it
// is, and a new one is made whole or not at all. False with the reason as the first run tells it.
bool lande(platform::NeueDateien& neu, const QString& dest, const QByteArray& inhalt, QString& fehler)
{
    QString grund;
    if (const QString ordner = QFileInfo(dest).absolutePath(); !neu.legeOrdnerAn(ordner, &grund)) {
        fehler = nichtAngelegt(QStringLiteral("Ordner"), ordner, grund);
        return false;
    }
    if (!neu.legeDateiAn(dest, inhalt, nullptr, &grund)) {
        fehler = nichtAngelegt(QStringLiteral("Datei"), dest, grund);
        return false;
    }
    return true;
}

// The syncs that failed as the first run tells them, a line each: "Datei nicht auf den
// Datenträger gebracht: <pfad>: <grund>" (or "Ordner"). Empty where everything is on the disk.
QString nichtAufDemDatentraeger(const std::vector<platform::Syncfehler>& fehler)
{
    QStringList zeilen;
    for (const platform::Syncfehler& f : fehler)
        zeilen << (f.ordner ? QStringLiteral("Ordner") : QStringLiteral("Datei")) +
                      QStringLiteral(" nicht auf den Datenträger gebracht: ") + f.pfad + QStringLiteral(": ") + f.grund;
    return zeilen.join(QStringLiteral("\r\n"));
}

// The files of one unpacking go on the disk together once it ends, by any road: false where a
// sync failed, its lines after the reason the unpacking gave, if any.
bool schliesseAb(platform::NeueDateien& neu, bool ok, QString* fehler)
{
    const QString nicht = nichtAufDemDatentraeger(neu.abschliessen());
    if (nicht.isEmpty())
        return ok;
    if (fehler)
        *fehler = ok || fehler->isEmpty() ? nicht : *fehler + QStringLiteral("\r\n") + nicht;
    return false;
}

// The syncs of a batch of new files run on threads of their own while the first run waits as long
// work waits: the event loop turns, so the window is drawn and takes no command meanwhile.
void warteAufSyncs(const std::function<void()>& syncs)
{
    core::LangeArbeit lauf(QStringLiteral("Entpackte Dateien auf den Datenträger bringen"));
    core::wartendAusfuehren(syncs);
}

// Removes a file of the working folder the first run is done with (an unpacked archive, its
// note); a failure is a protocol line, the file only stays.
void entferneErledigt(const QString& datei)
{
    QString grund;
    if (!platform::entferneDatei(datei, &grund))
        schreibProt(QStringLiteral("F:ersterLaufEntpacken:") + datei + QStringLiteral(" nicht entfernt: ") + grund);
}

// The marker of data archive i in the working folder, a new file made as the unpacked ones are.
void schreibMarker(platform::NeueDateien& neu, int i, const QString& archivName)
{
    const QByteArray zeile = platform::toCp1252(
        archivName + QDateTime::currentDateTime().toString(QStringLiteral("MM-dd-yyyy hh:mm:ss")) + QStringLiteral("\r\n"));
    QString grund;
    if (!neu.legeDateiAn(QDir(QDir::currentPath()).filePath(markerName(i)), zeile, nullptr, &grund))
        schreibProt(QStringLiteral("F:ersterLaufEntpacken:") + markerName(i) + QStringLiteral(":") + grund);
}

} // namespace

bool entpackeArchiv(const QString& archiv, const QString& ziel, QString* fehler)
{
    platform::NeueDateien neu(warteAufSyncs);
    const bool ok = entpackeArchiv(archiv, ziel, neu, fehler);
    return schliesseAb(neu, ok, fehler);
}

bool entpackeArchiv(const QString& archiv, const QString& ziel, platform::NeueDateien& neu, QString* fehler)
{
    const auto scheitert = [&](const QString& grund) {
        if (fehler)
            *fehler = grund;
        return false;
    };
    // The archive is read where it lies (the working folder, beside the program or in the data
    // source) through the door, as a file whose bytes go on into other files, and unpacked from
    // memory: a few hundred kilobytes.
    QByteArray archivBytes;
    if (QString grund; !platform::liesDateiGeprueft(archiv, archivBytes, &grund))
        return scheitert(grund);
    struct Freigabe {
        void operator()(struct archive* a) const { archive_read_free(a); }
    };
    std::unique_ptr<struct archive, Freigabe> a(archive_read_new());
    archive_read_support_format_tar(a.get());
    archive_read_support_format_gnutar(a.get());
    archive_read_support_filter_none(a.get());
    if (archive_read_open_memory(a.get(), archivBytes.constData(), static_cast<size_t>(archivBytes.size())) != ARCHIVE_OK)
        return scheitert(QString::fromLocal8Bit(archive_error_string(a.get())));
    const QDir zielOrdner(ziel);
    struct archive_entry* eintrag = nullptr;
    int r = ARCHIVE_OK;
    while ((r = archive_read_next_header(a.get(), &eintrag)) == ARCHIVE_OK) {
        const char* roh = archive_entry_pathname(eintrag);
        QString pfad;
        if (!roh || !sichererPfad(QString::fromUtf8(roh), pfad)) {
            schreibProt(QStringLiteral("F:entpackeArchiv: übersprungen: ") + QString::fromUtf8(roh ? roh : ""));
            continue;
        }
        const QString dest = zielOrdner.filePath(pfad);
        const auto typ = archive_entry_filetype(eintrag);
        QString grund;
        // Every folder and file is made through the platform's walk: a link another user planted
        // in a shared working folder (for "settings", say) is not followed, so nothing of the
        // planner's lands in his folder; the refusal ends the archive with its reason.
        if (typ == AE_IFDIR) {
            if (!neu.legeOrdnerAn(dest, &grund))
                return scheitert(nichtAngelegt(QStringLiteral("Ordner"), dest, grund));
            continue;
        }
        if (typ != AE_IFREG || archive_entry_hardlink(eintrag))
            continue;
        // The entry is gathered in memory and its file made in one step, within the length the
        // entry declares (a block beyond it is a broken archive, not a reason to grow).
        const la_int64_t laenge = archive_entry_size_is_set(eintrag) ? archive_entry_size(eintrag) : -1;
        QByteArray inhalt;
        const void* block = nullptr;
        size_t groesse = 0;
        la_int64_t versatz = 0;
        int rb = ARCHIVE_OK;
        try {
            while ((rb = archive_read_data_block(a.get(), &block, &groesse, &versatz)) == ARCHIVE_OK) {
                if (versatz < 0 || static_cast<qint64>(groesse) > std::numeric_limits<qsizetype>::max() - versatz ||
                    (laenge >= 0 && versatz + static_cast<la_int64_t>(groesse) > laenge)) {
                    rb = ARCHIVE_FATAL;
                    break;
                }
                // A sparse entry leaves holes between its blocks: they read as zeros.
                const qsizetype ende = static_cast<qsizetype>(versatz) + static_cast<qsizetype>(groesse);
                if (inhalt.size() < ende)
                    inhalt.resize(ende, '\0');
                if (groesse > 0)
                    std::memcpy(inhalt.data() + versatz, block, groesse);
            }
            if (rb == ARCHIVE_EOF && laenge > inhalt.size())
                inhalt.resize(static_cast<qsizetype>(laenge), '\0');
        } catch (const std::bad_alloc&) {
            return scheitert(QStringLiteral("Datei zu groß zum Entpacken: ") + dest);
        }
        if (rb != ARCHIVE_EOF)
            return scheitert(QStringLiteral("Datei nicht entpackt: ") + dest);
        if (!lande(neu, dest, inhalt, grund))
            return scheitert(grund);
    }
    if (r != ARCHIVE_EOF)
        return scheitert(QString::fromLocal8Bit(archive_error_string(a.get())));
    return true;
}

bool kopiereOrdner(const QString& quelle, const QString& ziel, QString* fehler)
{
    platform::NeueDateien neu(warteAufSyncs);
    const bool ok = kopiereOrdner(quelle, ziel, neu, fehler);
    return schliesseAb(neu, ok, fehler);
}

bool kopiereOrdner(const QString& quelle, const QString& ziel, platform::NeueDateien& neu, QString* fehler)
{
    const auto scheitert = [&](const QString& grund) {
        if (fehler)
            *fehler = grund;
        return false;
    };
    const QDir q(quelle);
    if (!q.exists())
        return scheitert(QStringLiteral("Ordner fehlt: ") + quelle);
    const QString wurzel = QDir(ziel).filePath(q.dirName());
    QString grund;
    if (!neu.legeOrdnerAn(wurzel, &grund))
        return scheitert(nichtAngelegt(QStringLiteral("Ordner"), wurzel, grund));
    // Links are not followed: only the tree's own files and folders are copied.
    QDirIterator it(quelle, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        const QFileInfo fi = it.fileInfo();
        const QString dest = QDir(wurzel).filePath(q.relativeFilePath(p));
        if (fi.isDir()) {
            if (!neu.legeOrdnerAn(dest, &grund))
                return scheitert(nichtAngelegt(QStringLiteral("Ordner"), dest, grund));
            continue;
        }
        if (!fi.isFile())
            continue;
        // The copy is a new file of the planner's (his umask, the folder's default list), not
        // one with the shipped file's rights.
        QByteArray inhalt;
        if (!platform::liesDateiGeprueft(p, inhalt, &grund))
            return scheitert(QStringLiteral("Datei nicht lesbar: ") + p + QStringLiteral(" (") + grund + QLatin1Char(')'));
        if (!lande(neu, dest, inhalt, grund))
            return scheitert(grund);
    }
    return true;
}

ArchivQuellen ArchivQuellen::standard()
{
    ArchivQuellen q;
    q.ordner.append(QDir::currentPath());
    const QString quelle = qEnvironmentVariable("TEGRION_DATA_SOURCE");
    if (!quelle.isEmpty()) {
        q.ordner.append(quelle);
        q.datenQuelle = quelle;
    }
    q.ordner.append(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("daten")));
    return q;
}

QString markerName(int i) { return QStringLiteral("ok") + QString::number(i) + QStringLiteral(".dat"); }

const QStringList& datenArchive()
{
    static const QStringList namen{QStringLiteral("pictures"), QStringLiteral("settings"),
                                   QStringLiteral("bauteile"), QStringLiteral("projekte")};
    return namen;
}

bool ersterLaufEntpacken(const ArchivQuellen& quellen, bool* entpackt)
{
    if (entpackt)
        *entpackt = false;
    const QString hier = QDir::currentPath();
    // Program additions: only an archive placed in the working folder, after a question.
    const QString plus = findeEintrag(hier, QStringLiteral("plus.tar"));
    if (!plus.isEmpty()) {
        const int antwort = msgboxOhneSplashFrage(erstlauftext::PlusFrage, msgCode::YesNo);
        if (antwort == platform::Yes) {
            QString fehler;
            if (!entpackeArchiv(plus, hier, &fehler)) {
                meldeArchivProblem(plus, fehler);
            } else {
                entferneErledigt(plus);
                if (entpackt)
                    *entpackt = true;
                const QString notiz = findeEintrag(hier, QStringLiteral("plus.txt"));
                if (!notiz.isEmpty()) {
                    uibase::msgfile(notiz);
                    entferneErledigt(notiz);
                }
            }
        }
    }

    // Program folders.
    if (!ordnerDa(QStringLiteral("settings")) || !ordnerDa(QStringLiteral("bauteile"))) {
        const QString daten = findeArchiv(quellen, QStringLiteral("daten"));
        if (!daten.isEmpty()) {
            const int antwort = msgboxOhneSplashFrage(erstlauftext::DatenFrage, msgCode::YesNo);
            if (antwort == platform::Yes) {
                QString fehler;
                if (!entpackeArchiv(daten, hier, &fehler))
                    meldeArchivProblem(QFileInfo(daten).fileName(), fehler);
                else if (entpackt)
                    *entpackt = true;
                // The archive is kept as daten_.tar, an older one of that name replaced.
                if (istImArbeitsordner(daten)) {
                    const QString alt = QDir(hier).filePath(QStringLiteral("daten_.tar"));
                    if (!platform::benenneUm(daten, alt, true, &fehler))
                        schreibProt(QStringLiteral("F:ersterLaufEntpacken:") + daten + QStringLiteral(" nicht umbenannt: ") + fehler);
                }
                if (!ordnerDa(QStringLiteral("settings")) || !ordnerDa(QStringLiteral("bauteile"))) {
                    msgboxOhneSplash(erstlauftext::Problem);
                    return false;
                }
            }
        }
    }

    // Data archives, each marked once its folder is there and its files are on the disk: the files
    // of all archives are synced together, then the markers are made and synced.
    platform::NeueDateien neu(warteAufSyncs);
    std::vector<std::pair<int, QString>> fertig;
    QStringList versucht;
    for (int i = 1; i <= datenArchive().size(); ++i) {
        const QString name = datenArchive().at(i - 1);
        const QString archiv = findeArchiv(quellen, name);
        if (QFileInfo::exists(markerName(i))) {
            // Done on an earlier run: a copy left in the working folder is not needed any more.
            if (!archiv.isEmpty() && istImArbeitsordner(archiv))
                entferneErledigt(archiv);
            continue;
        }
        QString fehler;
        bool ok = false;
        QString archivName;
        if (!archiv.isEmpty()) {
            archivName = QFileInfo(archiv).fileName();
            ok = entpackeArchiv(archiv, hier, neu, &fehler);
        } else if (const QString ordner = findeQuellordner(quellen, name); !ordner.isEmpty()) {
            archivName = name;
            ok = kopiereOrdner(ordner, hier, neu, &fehler);
        } else {
            continue;
        }
        versucht << archivName;
        if (ok && !ordnerDa(name)) {
            ok = false;
            fehler = QStringLiteral("Ordner fehlt nach dem Entpacken: ") + name;
        }
        if (!ok) {
            meldeArchivProblem(archivName, fehler);
            continue;
        }
        schreibProt(QStringLiteral("Entpackt (erster Programmlauf): ") + archivName);
        fertig.emplace_back(i, archivName);
        if (entpackt)
            *entpackt = true;
    }
    // Files not known to be on the disk: told, and their archives not marked (the next start
    // unpacks them again and keeps what stands).
    if (const QString nicht = nichtAufDemDatentraeger(neu.abschliessen()); !nicht.isEmpty()) {
        meldeArchivProblem(versucht.join(QStringLiteral(", ")), nicht);
        fertig.clear();
    }
    QStringList marker;
    for (const auto& [i, archivName] : fertig) {
        schreibMarker(neu, i, archivName);
        marker << markerName(i);
    }
    if (const QString nicht = nichtAufDemDatentraeger(neu.abschliessen()); !nicht.isEmpty())
        meldeArchivProblem(marker.join(QStringLiteral(", ")), nicht);
    return true;
}

} // namespace app
