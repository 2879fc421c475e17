// Each line marked "erwartet" is a file operation by path that the check must list; nothing else
// in this file may be listed. Never compiled: scripts/pfad-check.py reads it.
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

void entpacke(const QString& ziel, const QString& alt)
{
    QDir().mkpath(ziel); // erwartet
    QDir d(ziel);
    d.mkdir(QStringLiteral("settings")); // erwartet
    d.rename(QStringLiteral("a"), QStringLiteral("b")); // erwartet
    QFile aus(ziel + QStringLiteral("/tool.def"));
    if (!aus.open(QIODevice::WriteOnly | QIODevice::Truncate)) // erwartet
        return;
    aus.remove(); // erwartet
    QFile::remove(alt); // erwartet
    QFile::rename(alt, ziel); // erwartet
    QFile::copy(alt, ziel); // erwartet
    QFile(ziel).open(QIODevice::Append); // erwartet
    QSaveFile s(ziel); // erwartet
    QDir(ziel).removeRecursively(); // erwartet
    const int fd = ::open("x", // erwartet (the flags on the next line)
                          O_WRONLY | O_CREAT, 0644);
    ::unlink("x"); // erwartet
    ::unlinkat(AT_FDCWD, "x", 0); // erwartet
    ::rename("x", "y"); // erwartet
    std::ofstream datei("x.txt"); // erwartet
    FILE* f = fopen("x.txt", "a"); // erwartet
    // A lock outside the one file the exception names is listed like any other.
    QLockFile sperre(ziel); // erwartet
}
