#include "TextFile.h"
#include "StreamWrite.h"
#include "Cp1252.h"
#include "DataPath.h"
#include "Dateitor.h"
#include "Ordnerliste.h"
#include "Systemfehler.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTimeZone>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

QStringList splitDataLines(const QByteArray& bytes)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (bytes[i] == '\r') {
            lines.append(fromCp1252(bytes.mid(start, i - start)));
            if (i + 1 < n && bytes[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(fromCp1252(bytes.mid(start)));
    return lines;
}

bool TextLineReader::open(const QString& path)
{
    lines_.clear();
    pos_ = 0;
    QByteArray bytes;
    if (!readFileBytes(path, bytes, &error_))
        return false;
    lines_ = splitDataLines(bytes);
    return true;
}

QByteArray TextFileWriter::bytes() const
{
    QByteArray out;
    qsizetype laenge = tail_.size();
    for (const QString& l : lines_)
        laenge += l.size() + 2;
    out.reserve(laenge);
    for (const QString& l : lines_) {
        appendCp1252(out, l);
        out += "\r\n";
    }
    appendCp1252(out, tail_);
    return out;
}

bool TextFileWriter::save(const QString& path)
{
    return writeFileAtomic(path, bytes(), &error_);
}

bool TextFileWriter::save(const QString& path, const Lesegrenze& grenze)
{
    return writeFileAtomic(path, bytes(), &error_, grenze);
}

namespace {

std::function<QString(const QString&)>& atomicWriteFault()
{
    static std::function<QString(const QString&)> fault;
    return fault;
}

std::function<QDateTime(const QString&)>& ordnerUhr()
{
    static std::function<QDateTime(const QString&)> uhr;
    return uhr;
}

std::function<int(FileStep, const QString&)>& fileStepFault()
{
    static std::function<int(FileStep, const QString&)> fault;
    return fault;
}

int stepFault(FileStep step, const QString& path)
{
    const auto& fault = fileStepFault();
    return fault ? fault(step, path) : 0;
}

bool scheitert(QString* error, const QString& grund)
{
    if (error)
        *error = grund;
    return false;
}

// Writes every byte to fd: 0, or the errno of the call that failed (ENOSPC on a full disk).
int schreibeAlles(int fd, const QByteArray& bytes, const QString& path)
{
    if (const int e = stepFault(FileStep::Write, path))
        return e;
    const char* p = bytes.constData();
    qsizetype rest = bytes.size();
    while (rest > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(std::min<qsizetype>(rest, qsizetype(1) << 24)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        p += n;
        rest -= n;
    }
    return 0;
}

// Some file systems only report a full disk or a lost share when the data reach the disk.
int synchronisiere(int fd, const QString& path)
{
    if (const int e = stepFault(FileStep::Sync, path))
        return e;
    return syncDateiFd(fd);
}

// The mark of a writer's temporary file and the number of random characters behind it.
const QString kRestMarke = QStringLiteral(".tegrion-");
constexpr int kRestZeichen = 6;

// Whether the entry name of the folder held by fd is a plain file (a link or a folder of a
// writer's name is nothing a writer leaves behind): looked at there, never followed. Its status in st.
bool restDatei(int fd, const QByteArray& name, struct stat& st)
{
    return ::fstatat(fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
}

// A name of a folder's listing as a path below the folder's path.
QString restPfad(const QString& ordner, const QString& name)
{
    const QString basis = QDir::cleanPath(QFileInfo(ordner).absoluteFilePath());
    return basis.endsWith(QLatin1Char('/')) ? basis + name : basis + QLatin1Char('/') + name;
}

// When a file (its status) was last changed, by the clock of its file system.
QDateTime geaendertAm(const struct stat& st)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000,
                                          QTimeZone::utc());
}

// The time the file system of the held folder gives now (see ordnerJetzt).
QDateTime ordnerJetztIn(const GehaltenerOrdner& halt)
{
    // Made and removed in the folder held, walked as every writer walks it: the probe's removal
    // can never meet another file that was put in its path.
    for (int versuch = 0; versuch < 16; ++versuch) {
        const QByteArray probe = QFile::encodeName(schreibRestName(QStringLiteral("uhr")));
        const int fd = ::openat(halt.fd(), probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        struct stat st {};
        const bool gelesen = ::fstat(fd, &st) == 0;
        ::close(fd);
        ::unlinkat(halt.fd(), probe.constData(), 0);
        if (!gelesen)
            return {};
        return geaendertAm(st);
    }
    return {};
}

// Reads from fd into buffer up to laenge bytes: the count, or -1 with errno.
qint64 liesStueck(int fd, char* puffer, qint64 laenge)
{
    for (;;) {
        const ssize_t n = ::read(fd, puffer, static_cast<size_t>(laenge));
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

} // namespace

void setAtomicWriteFault(std::function<QString(const QString& resolvedPath)> fault)
{
    atomicWriteFault() = std::move(fault);
}

QString atomicWriteFaultReason(const QString& resolvedPath)
{
    const auto& fault = atomicWriteFault();
    return fault ? fault(resolvedPath) : QString();
}

void setFileStepFault(std::function<int(FileStep step, const QString& resolvedPath)> fault)
{
    fileStepFault() = std::move(fault);
}

int fileStepFaultErrno(FileStep step, const QString& resolvedPath) { return stepFault(step, resolvedPath); }

int writeAllChecked(int fd, const QByteArray& bytes, const QString& resolvedPath)
{
    return schreibeAlles(fd, bytes, resolvedPath);
}

int syncChecked(int fd, const QString& resolvedPath) { return synchronisiere(fd, resolvedPath); }

int syncDateiFd(int fd)
{
    if (::fsync(fd) == 0)
        return 0;
    // A file that cannot be synced (a pipe, some special file systems) is written all the same.
    return errno == EINVAL || errno == ENOTSUP ? 0 : errno;
}

namespace {

// The steps of one atomic write: the temporary file, its bytes on the disk, the rename.
bool schreibeGanz(StreamWrite& datei, const QString& target, const QByteArray& bytes, QString* error,
                  const std::function<int(int fd)>& vorher = {})
{
    if (const int e = datei.open())
        return scheitert(error, datei.schreibgeschuetzt() ? schreibschutzGrund(target) : datei.fehlerText(e));
    int e = vorher ? vorher(datei.handle()) : 0;
    if (e == 0)
        e = datei.write(bytes);
    if (e == 0)
        e = datei.sync();
    if (e != 0)
        return scheitert(error, systemFehlerText(e));   // the temporary file goes with datei
    if (const QString reason = atomicWriteFaultReason(target); !reason.isEmpty())
        return scheitert(error, reason);
    if (const int r = datei.commit())
        return scheitert(error, systemFehlerText(r));
    return true;
}

} // namespace

bool writeFileAtomic(const QString& path, const QByteArray& bytes, QString* error)
{
    const QString target = resolvePath(path);
    StreamWrite datei(target);
    return schreibeGanz(datei, target, bytes, error);
}

bool writeFileAtomic(const QString& path, const QByteArray& bytes, QString* error, const Lesegrenze& grenze)
{
    const QString target = resolvePath(path);
    StreamWrite datei(target);
    return schreibeGanz(datei, target, bytes, error, [&grenze](int fd) { return begrenzeLesen(fd, grenze); });
}

bool writeFileAtomic(const Schreibziel& ziel, const QByteArray& bytes, QString* error)
{
    StreamWrite datei(ziel);
    return schreibeGanz(datei, ziel.pfad, bytes, error);
}

bool renameReplacing(const QString& from, const QString& to, QString* error)
{
    return benenneUm(from, to, true, error);
}

QString schreibRestName(const QString& zielName)
{
    static const char zeichen[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString zufall;
    for (int i = 0; i < kRestZeichen; ++i)
        zufall += QLatin1Char(zeichen[QRandomGenerator::global()->bounded(int(sizeof zeichen) - 1)]);
    // A file name holds at most 255 bytes.
    QString name = zielName;
    const qsizetype zusatz = 1 + kRestMarke.size() + kRestZeichen;
    while (!name.isEmpty() && QFile::encodeName(name).size() + zusatz > 255)
        name.chop(name.size() > 1 && name.back().isLowSurrogate() ? 2 : 1);
    return QLatin1Char('.') + name + kRestMarke + zufall;
}

bool istSchreibRest(const QString& dateiName)
{
    const qsizetype marke = dateiName.size() - kRestZeichen - kRestMarke.size();
    if (marke < 2 || !dateiName.startsWith(QLatin1Char('.')) || !QStringView(dateiName).mid(marke).startsWith(kRestMarke))
        return false;
    for (const QChar c : QStringView(dateiName).right(kRestZeichen))
        if (!(c.unicode() < 0x80 && c.isLetterOrNumber()))
            return false;
    return true;
}

QString schreibRestZiel(const QString& restPfad)
{
    const QFileInfo fi(restPfad);
    const QString name = fi.fileName();
    return fi.dir().filePath(name.mid(1, name.size() - 1 - kRestMarke.size() - kRestZeichen));
}

std::vector<QByteArray> schreibReste(const GehaltenerOrdner& ordner, const QByteArray& zielName)
{
    const QString anfang = QLatin1Char('.') + QFile::decodeName(zielName) + kRestMarke;
    std::vector<QByteArray> namen, reste;
    namenImOrdner(ordner.fd(), namen);
    for (const QByteArray& name : namen) {
        const QString n = QFile::decodeName(name);
        struct stat st {};
        if (n.size() == anfang.size() + kRestZeichen && n.startsWith(anfang) && istSchreibRest(n) &&
            restDatei(ordner.fd(), name, st))
            reste.push_back(name);
    }
    return reste;
}

QStringList schreibReste(const QString& path)
{
    const QFileInfo fi(path);
    QStringList reste;
    Ordnerhalt ordner;
    if (halteOrdner(fi.absolutePath(), ordner) != 0)
        return reste;
    for (const QByteArray& name : schreibReste(*ordner, QFile::encodeName(fi.fileName())))
        reste.append(restPfad(fi.absolutePath(), QFile::decodeName(name)));
    return reste;
}

void setOrdnerUhr(std::function<QDateTime(const QString& ordner)> uhr) { ordnerUhr() = std::move(uhr); }

QDateTime ordnerJetzt(const QString& ordner)
{
    if (const auto& uhr = ordnerUhr())
        return uhr(ordner);
    Ordnerhalt halt;
    if (halteOrdner(ordner, halt) != 0)
        return {};
    return ordnerJetztIn(*halt);
}

QStringList alteSchreibReste(const QString& ordner, qint64 alterSek, const std::function<bool()>& weiter)
{
    // The folder held and read through its own descriptor, each entry looked at there: a listing
    // by path let the system walk the path again and follow whatever stood in it by then.
    QStringList reste;
    Ordnerhalt halt;
    if (halteOrdner(ordner, halt) != 0)
        return reste;
    std::vector<QByteArray> namen;
    namenImOrdner(halt->fd(), namen);
    // One entry at a time, STOP asked before each: a folder may hold tens of thousands of files,
    // each of which costs a look at its time.
    QDateTime vor;
    for (const QByteArray& name : namen) {
        if (weiter && !weiter())
            break;
        const QString n = QFile::decodeName(name);
        struct stat st {};
        // Gone meanwhile (the probe of the folder's clock among them): no time, no remainder.
        if (!istSchreibRest(n) || !restDatei(halt->fd(), name, st))
            continue;
        // By the folder's clock: a workstation whose clock runs ahead of the file server's would
        // take another workstation's save under way for a remainder. Asked only of a folder that
        // holds such a file.
        if (!vor.isValid()) {
            const auto& uhr = ordnerUhr();
            const QDateTime jetzt = uhr ? uhr(ordner) : ordnerJetztIn(*halt);
            if (!jetzt.isValid())
                return {};
            vor = jetzt.addSecs(-alterSek);
        }
        if (geaendertAm(st) < vor)
            reste.append(restPfad(ordner, n));
    }
    reste.sort();
    return reste;
}

bool removeFileChecked(const QString& path, QString* error) { return entferneDatei(path, error); }

bool readFileBytes(const QString& path, QByteArray& out, QString* error, const std::function<void()>& zwischendurch)
{
    out.clear();
    // Opened as every reader of a data file opens it: the path walked as a save walks it (a link
    // another user planted in a shared folder not followed), a plain file only, without waiting.
    const Wegstelle datei(oeffneZumLesen(path, error));
    if (datei.fd() < 0)
        return false;
    return liesGanz(datei.fd(), out, error, zwischendurch);
}

bool liesGanz(int fd, QByteArray& out, QString* error, const std::function<void()>& zwischendurch)
{
    constexpr qint64 kStueck = qint64(4) << 20;
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return scheitert(error, systemFehlerText(errno));
    const qint64 groesse = st.st_size;
    out.clear();
    out.reserve(groesse);
    // Up to the end of the file, whatever size it had when it was opened: the pieces of the
    // size it had, then whatever it grew by.
    char rest[65536];
    for (;;) {
        const qsizetype vorher = out.size();
        const bool bekannt = vorher < groesse;
        const qint64 stueck = bekannt ? std::min(kStueck, groesse - vorher) : qint64(sizeof rest);
        if (bekannt)
            out.resize(vorher + stueck);
        const qint64 n = liesStueck(fd, bekannt ? out.data() + vorher : rest, stueck);
        if (n < 0) {
            const int e = errno;
            out.clear();
            return scheitert(error, systemFehlerText(e));
        }
        if (bekannt)
            out.resize(vorher + n);
        else
            out.append(rest, n);
        if (n == 0)
            break;
        if (zwischendurch)
            zwischendurch();
    }
    return true;
}

bool dateiGleich(const QString& path, const QByteArray& bytes, QString* error, const std::function<void()>& zwischendurch)
{
    if (error)
        error->clear();
    const Wegstelle datei(oeffneZumLesen(path, error));
    if (datei.fd() < 0)
        return false;
    // One piece reads in well under a millisecond from the page cache. A buffer of the file's
    // size, fresh from the system, costs a page fault per page (on a virtual machine about
    // 65 us); this one is touched once.
    constexpr qint64 kStueck = qint64(256) << 10;
    QByteArray puffer(static_cast<qsizetype>(kStueck), Qt::Uninitialized);
    qsizetype pos = 0;
    for (;;) {
        const qint64 n = liesStueck(datei.fd(), puffer.data(), kStueck);
        if (n < 0)
            return scheitert(error, systemFehlerText(errno));
        if (n == 0)
            return pos == bytes.size();
        if (n > bytes.size() - pos || std::memcmp(puffer.constData(), bytes.constData() + pos, static_cast<size_t>(n)) != 0)
            return false;
        pos += n;
        if (zwischendurch)
            zwischendurch();
    }
}

bool readFileBytes(const QString& path, QByteArray& out, QString* error) { return readFileBytes(path, out, error, {}); }

} // namespace platform
