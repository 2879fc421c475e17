/*
 * Helpers for tests that work on real files, timers and memory. The file functions build on each
 * other: a folder is read into a map from path to content, and written back from that map after
 * the folder was cleared. Paths may be relative, so such a map fits only the working folder it was
 * taken in.
 */
#include "TestSupport.h"
#include <cmath>
#include <QDir>
#include <QFile>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QEventLoop>
#include <QTimer>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's count of live heap bytes (its header is not installed with GCC).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace testsupport {

void fuegeZahlenJederGroesseHinzu(std::vector<double>& werte, std::mt19937& zufall, int n)
{
    // Mantissa and exponent are drawn apart, so that small sizes come up as often as large ones; a
    // single even draw up to 10^18 would give almost only huge numbers.
    std::uniform_real_distribution<double> mantisse(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-8, 17);
    for (int i = 0; i < n; ++i)
        werte.push_back(mantisse(zufall) * std::pow(10.0, exponent(zufall)));
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Goes down into subfolders by calling itself. Only files make entries, so an empty folder leaves
// no trace in the result.
Dateibild dateien(const QString& wurzel)
{
    Dateibild out;
    const QDir d(wurzel);
    for (const QFileInfo& fi : d.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (fi.isDir())
            out.insert(dateien(fi.filePath()));
        else
            out.insert(fi.filePath(), readBytes(fi.filePath()));
    }
    return out;
}

void stelleHer(const QString& wurzel, const Dateibild& bild)
{
    QDir(wurzel).removeRecursively();
    QDir().mkpath(wurzel);
    for (auto it = bild.cbegin(); it != bild.cend(); ++it)
        writeBytes(it.key(), it.value());
}

void leereArbeitsordner()
{
    for (const QFileInfo& fi : QDir(QStringLiteral(".")).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                                         QDir::Hidden | QDir::System)) {
        // isDir() follows links, so without the second test a link to a folder would have its
        // target emptied.
        if (fi.isDir() && !fi.isSymLink())
            QDir(fi.filePath()).removeRecursively();
        else
            QFile::remove(fi.filePath());
    }
}

ScratchDir::ScratchDir() : previous_(QDir::currentPath())
{
    QDir::setCurrent(dir_.path());
}

ScratchDir::~ScratchDir()
{
    // Leaves the folder before the member dir_ is destroyed, which deletes it.
    QDir::setCurrent(previous_);
}

bool warteBis(const std::function<bool()>& bedingung, int grenzeMs)
{
    const QDeadlineTimer frist(grenzeMs);
    // The condition is asked before the limit, so it is checked at least once even with a limit of
    // 0.
    while (!bedingung()) {
        if (frist.hasExpired())
            return false;
        // Lets the program's timers run for a few milliseconds, then looks again.
        QEventLoop schleife;
        QTimer::singleShot(5, &schleife, &QEventLoop::quit);
        schleife.exec();
    }
    return true;
}

} // namespace testsupport

namespace testsupport {

qint64 belegterSpeicher()
{
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<qint64>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 m = mallinfo2();
    // Large blocks are mapped outside the arenas and counted only in hblkhd; without it a big
    // buffer would not show.
    return static_cast<qint64>(m.uordblks + m.hblkhd);
#endif
}

} // namespace testsupport
