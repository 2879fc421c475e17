#include "Erstlauf.h"
#include "uibase/Projektzustand.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "platform/DataPath.h"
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
#include <memory>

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
    const QDir d(ordner);
    for (const QString& e : d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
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

void schreibMarker(int i, const QString& archivName)
{
    platform::TextFileWriter w;
    w.line(archivName + QDateTime::currentDateTime().toString(QStringLiteral("MM-dd-yyyy hh:mm:ss")));
    if (!w.save(markerName(i)))
        schreibProt(QStringLiteral("F:ersterLaufEntpacken:") + markerName(i) + QStringLiteral(":") + w.errorString());
}

} // namespace

bool entpackeArchiv(const QString& archiv, const QString& ziel, QString* fehler)
{
    struct Freigabe {
        void operator()(struct archive* a) const { archive_read_free(a); }
    };
    std::unique_ptr<struct archive, Freigabe> a(archive_read_new());
    archive_read_support_format_tar(a.get());
    archive_read_support_format_gnutar(a.get());
    archive_read_support_filter_none(a.get());
    const QByteArray name = QFile::encodeName(archiv);
    if (archive_read_open_filename(a.get(), name.constData(), 64 * 1024) != ARCHIVE_OK) {
        if (fehler)
            *fehler = QString::fromLocal8Bit(archive_error_string(a.get()));
        return false;
    }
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
        if (typ == AE_IFDIR) {
            if (!QDir().mkpath(dest)) {
                if (fehler)
                    *fehler = QStringLiteral("Ordner nicht angelegt: ") + dest;
                return false;
            }
            continue;
        }
        if (typ != AE_IFREG || archive_entry_hardlink(eintrag))
            continue;
        QDir().mkpath(QFileInfo(dest).absolutePath());
        if (QFileInfo::exists(dest))
            continue;
        QFile aus(dest);
        if (!aus.open(QIODevice::WriteOnly)) {
            if (fehler)
                *fehler = aus.errorString() + QStringLiteral(": ") + dest;
            return false;
        }
        const void* block = nullptr;
        size_t groesse = 0;
        la_int64_t versatz = 0;
        int rb = ARCHIVE_OK;
        while ((rb = archive_read_data_block(a.get(), &block, &groesse, &versatz)) == ARCHIVE_OK) {
            if (aus.pos() != versatz)
                aus.seek(versatz);
            if (aus.write(static_cast<const char*>(block), static_cast<qint64>(groesse)) != static_cast<qint64>(groesse)) {
                rb = ARCHIVE_FATAL;
                break;
            }
        }
        if (rb != ARCHIVE_EOF) {
            aus.close();
            aus.remove();
            if (fehler)
                *fehler = QStringLiteral("Datei nicht entpackt: ") + dest;
            return false;
        }
    }
    if (r != ARCHIVE_EOF) {
        if (fehler)
            *fehler = QString::fromLocal8Bit(archive_error_string(a.get()));
        return false;
    }
    return true;
}

bool kopiereOrdner(const QString& quelle, const QString& ziel, QString* fehler)
{
    const QDir q(quelle);
    if (!q.exists()) {
        if (fehler)
            *fehler = QStringLiteral("Ordner fehlt: ") + quelle;
        return false;
    }
    const QString wurzel = QDir(ziel).filePath(q.dirName());
    if (!QDir().mkpath(wurzel)) {
        if (fehler)
            *fehler = QStringLiteral("Ordner nicht angelegt: ") + wurzel;
        return false;
    }
    // Links are not followed: only the tree's own files and folders are copied.
    QDirIterator it(quelle, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        const QFileInfo fi = it.fileInfo();
        const QString dest = QDir(wurzel).filePath(q.relativeFilePath(p));
        if (fi.isDir()) {
            if (!QDir().mkpath(dest)) {
                if (fehler)
                    *fehler = QStringLiteral("Ordner nicht angelegt: ") + dest;
                return false;
            }
        } else if (fi.isFile() && !QFileInfo::exists(dest)) {
            QDir().mkpath(QFileInfo(dest).absolutePath());
            if (!QFile::copy(p, dest)) {
                if (fehler)
                    *fehler = QStringLiteral("Datei nicht kopiert: ") + dest;
                return false;
            }
        }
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
                schreibProt(QStringLiteral("F:plus.tar:") + fehler);
                msgboxOhneSplash(erstlauftext::ArchivProblem + plus);
            } else {
                QFile::remove(plus);
                if (entpackt)
                    *entpackt = true;
                const QString notiz = findeEintrag(hier, QStringLiteral("plus.txt"));
                if (!notiz.isEmpty()) {
                    uibase::msgfile(notiz);
                    QFile::remove(notiz);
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
                    schreibProt(QStringLiteral("F:daten.tar:") + fehler);
                else if (entpackt)
                    *entpackt = true;
                if (istImArbeitsordner(daten)) {
                    QFile::remove(QStringLiteral("daten_.tar"));
                    QFile::rename(daten, QStringLiteral("daten_.tar"));
                }
                if (!ordnerDa(QStringLiteral("settings")) || !ordnerDa(QStringLiteral("bauteile"))) {
                    msgboxOhneSplash(erstlauftext::Problem);
                    return false;
                }
            }
        }
    }

    // Data archives, each marked once its folder is there.
    for (int i = 1; i <= datenArchive().size(); ++i) {
        const QString name = datenArchive().at(i - 1);
        const QString archiv = findeArchiv(quellen, name);
        if (QFileInfo::exists(markerName(i))) {
            // Done on an earlier run: a copy left in the working folder is not needed any more.
            if (!archiv.isEmpty() && istImArbeitsordner(archiv))
                QFile::remove(archiv);
            continue;
        }
        QString fehler;
        bool ok = false;
        QString archivName;
        if (!archiv.isEmpty()) {
            archivName = QFileInfo(archiv).fileName();
            ok = entpackeArchiv(archiv, hier, &fehler);
        } else if (const QString ordner = findeQuellordner(quellen, name); !ordner.isEmpty()) {
            archivName = name;
            ok = kopiereOrdner(ordner, hier, &fehler);
        } else {
            continue;
        }
        if (ok && !ordnerDa(name)) {
            ok = false;
            fehler = QStringLiteral("Ordner fehlt nach dem Entpacken: ") + name;
        }
        if (!ok) {
            schreibProt(QStringLiteral("F:ersterLaufEntpacken:") + archivName + QStringLiteral(":") + fehler);
            msgboxOhneSplash(erstlauftext::ArchivProblem + archivName);
            continue;
        }
        schreibProt(QStringLiteral("Entpackt (erster Programmlauf): ") + archivName);
        schreibMarker(i, archivName);
        if (entpackt)
            *entpackt = true;
    }
    return true;
}

} // namespace app
