// Nothing here is a file operation by path: the check must list nothing. Never compiled:
// scripts/pfad-check.py reads it.
#include "platform/Dateitor.h"
#include <QBuffer>
#include <QFile>
#include <algorithm>
#include <fcntl.h>
#include <vector>

// QFile::remove(alt) and QDir().mkpath(ziel) in a comment count for nothing,
/* and so does ::unlink("x") in a block comment. */
void sauber(const QString& ziel, std::vector<int>& v, QStringList& namen)
{
    const QString text = QStringLiteral("QFile::remove(alt); QDir().mkpath(ziel)");
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);   // memory, no file
    QFile lesen(ziel);
    lesen.open(QIODevice::ReadOnly);
    const int fd = ::open("x", O_RDONLY | O_CLOEXEC);
    // From a folder the platform's walk holds: no path walked here.
    ::unlinkat(fd, "name", 0);
    ::openat(fd, "name", O_WRONLY | O_CREAT | O_EXCL, 0666);
    v.erase(std::remove(v.begin(), v.end(), 3), v.end());   // the algorithm, no file
    namen.removeAll(text);
    namen.remove(0);
    platform::entferneDatei(ziel);
    platform::legeOrdnerAn(ziel, true);
}
