#include "Neuanlage.h"
#include "DataPath.h"
#include "Ordnerliste.h"
#include "Systemfehler.h"
#include "TextFile.h"
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool neuScheitert(QString* fehler, const QString& grund)
{
    if (fehler)
        *fehler = grund;
    return false;
}

// The path without a trailing "/" (the root stays "/"), with "/" for "\".
QString neuSchluessel(const QString& pfad)
{
    QString p = toSlashes(pfad);
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
}

// Where the last "/" of a key parts folder and name; -1 for a key without one.
qsizetype neuTrenner(const QString& schluessel) { return schluessel.lastIndexOf(QLatin1Char('/')); }

QString neuOrdnerVon(const QString& schluessel)
{
    const qsizetype i = neuTrenner(schluessel);
    return i < 0 ? QStringLiteral(".") : i == 0 ? QStringLiteral("/") : schluessel.left(i);
}

QString neuNameVon(const QString& schluessel) { return schluessel.mid(neuTrenner(schluessel) + 1); }

// The bytes in a file without a name in the folder, linked in under name once whole: 0, or the
// errno (EEXIST where something stands at the name by then). Where the file system makes no file
// without a name, a named temporary one is made and renamed into place without replacing.
int neuLegeAn(int ordner, const QByteArray& name, const QByteArray& bytes, const QString& pfad)
{
    int fd = -1;
#ifdef O_TMPFILE
    fd = ::openat(ordner, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#endif
    QByteArray rest;
    for (int versuch = 0; fd < 0 && versuch < 16; ++versuch) {
        rest = QFile::encodeName(schreibRestName(QFile::decodeName(name)));
        fd = ::openat(ordner, rest.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return errno;
    }
    if (fd < 0)
        return EEXIST;
    int e = writeAllChecked(fd, bytes, pfad);
    // The step at which a killed start stops: before it, nothing stands at the name.
    if (e == 0)
        e = fileStepFaultErrno(FileStep::Rename, pfad);
    if (e == 0) {
        if (rest.isEmpty()) {
            const QByteArray quelle = procPfad(fd);
            if (::linkat(AT_FDCWD, quelle.constData(), ordner, name.constData(), AT_SYMLINK_FOLLOW) != 0)
                e = errno;
        } else if (::renameat2(ordner, rest.constData(), ordner, name.constData(), RENAME_NOREPLACE) != 0) {
            e = errno;
        }
    }
    if (e != 0 && !rest.isEmpty())
        ::unlinkat(ordner, rest.constData(), 0);
    if (::close(fd) != 0 && e == 0 && errno != EINTR)
        e = errno;
    return e;
}

} // namespace

void NeueDateien::liste(Ordner& o)
{
    if (o.gelistet)
        return;
    o.gelistet = true;
    // A folder that may not be read lists nothing: its names are met as the system refuses to make
    // them.
    std::vector<QByteArray> namen;
    namenImOrdner(o.halt->fd(), namen);
    for (const QByteArray& roh : namen) {
        const QString name = QFile::decodeName(roh);
        o.namen.insert(name.toCaseFolded(), name);
    }
}

NeueDateien::Ordner* NeueDateien::halte(const QString& pfad, QString* fehler)
{
    const QString schluessel = neuSchluessel(pfad);
    if (const auto it = ordner_.find(schluessel); it != ordner_.end())
        return &it->second;
    Ordner o;
    o.pfad = schluessel;
    bool fremd = false;
    int e = halteOrdner(resolvePath(schluessel), o.halt, &fremd);
    if (e == ENOENT && !fremd && neuTrenner(schluessel) >= 0 && schluessel != u"/") {
        // Missing: made in its held parent, under the spelling an entry there has in another case.
        Ordner* oben = halte(neuOrdnerVon(schluessel), fehler);
        if (!oben)
            return nullptr;
        liste(*oben);
        const QString gesucht = neuNameVon(schluessel);
        const QString name = oben->namen.value(gesucht.toCaseFolded(), gesucht);
        const QByteArray roh = QFile::encodeName(name);
        bool gemacht = false;
        if (!oben->namen.contains(gesucht.toCaseFolded())) {
            if ((e = fileStepFaultErrno(FileStep::Create, schluessel)) != 0) {
                neuScheitert(fehler, systemFehlerText(e));
                return nullptr;
            }
            gemacht = ::mkdirat(oben->halt->fd(), roh.constData(), 0777) == 0;
            if (!gemacht && errno != EEXIST) {
                neuScheitert(fehler, systemFehlerText(errno));
                return nullptr;
            }
            oben->namen.insert(name.toCaseFolded(), name);
            if (gemacht)
                merkeSync(oben);
        }
        fremd = false;
        e = halteOrdner(oben->halt, roh, schluessel, o.halt, &fremd);
        // A folder made here just now is empty: nothing to list.
        o.gelistet = gemacht;
    }
    if (e != 0) {
        neuScheitert(fehler, fremd ? fremderVerweisGrund() : systemFehlerText(e));
        return nullptr;
    }
    return &ordner_.emplace(schluessel, std::move(o)).first->second;
}

void NeueDateien::merkeSync(const Ordner* o)
{
    struct stat st {};
    if (::fstat(o->halt->fd(), &st) == 0)
        zuSyncen_.emplace(st.st_dev, o);
}

bool NeueDateien::legeOrdnerAn(const QString& pfad, QString* fehler) { return halte(pfad, fehler) != nullptr; }

bool NeueDateien::legeDateiAn(const QString& pfad, const QByteArray& bytes, bool* belegt, QString* fehler)
{
    if (belegt)
        *belegt = false;
    const QString schluessel = neuSchluessel(pfad);
    Ordner* o = halte(neuOrdnerVon(schluessel), fehler);
    if (!o)
        return false;
    liste(*o);
    const QString gesucht = neuNameVon(schluessel);
    const QString vorhanden = o->namen.value(gesucht.toCaseFolded());
    const QByteArray name = QFile::encodeName(vorhanden.isEmpty() ? gesucht : vorhanden);
    int e = 0;
    if (vorhanden.isEmpty()) {
        e = fileStepFaultErrno(FileStep::Create, schluessel);
        if (e == 0)
            e = neuLegeAn(o->halt->fd(), name, bytes, schluessel);
        if (e == 0) {
            o->namen.insert(gesucht.toCaseFolded(), gesucht);
            merkeSync(o);
            return true;
        }
        if (e != EEXIST)
            return neuScheitert(fehler, systemFehlerText(e));
    }
    // Something stands there: kept, unless it is a link that leads to no file (anything made
    // through it would land where the link says).
    struct stat st {};
    if (::fstatat(o->halt->fd(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)
        && ::fstatat(o->halt->fd(), name.constData(), &st, 0) != 0)
        return neuScheitert(fehler, QStringLiteral("An ihrer Stelle steht ein Verweis, der zu keiner Datei führt"));
    if (belegt)
        *belegt = true;
    return true;
}

void NeueDateien::abschliessen()
{
    for (const auto& [geraet, o] : zuSyncen_) {
        (void)geraet;
        int e = fileStepFaultErrno(FileStep::SyncFolder, o->pfad);
        if (e == 0) {
            const int fd = ::openat(o->halt->fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            e = fd < 0 ? errno : ::syncfs(fd) == 0 ? 0 : errno;
            if (fd >= 0)
                ::close(fd);
        }
        // Told as a folder's sync is told (the protocol line); the files stand all the same.
        if (e != 0)
            syncOrdner(*o->halt);
    }
    zuSyncen_.clear();
}

} // namespace platform
