// Nothing here is a file operation by path: the check must list nothing. Never compiled:
// scripts/pfad-check.py reads it.
#include "platform/Dateitor.h"
#include "platform/Ordnerliste.h"
#include "platform/TextFile.h"
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <QPixmap>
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
    const int fd = 3;
    // From a folder the platform's walk holds: no path walked here.
    ::unlinkat(fd, "name", 0);
    ::openat(fd, "name", O_WRONLY | O_CREAT | O_EXCL, 0666);
    v.erase(std::remove(v.begin(), v.end(), 3), v.end());   // the algorithm, no file
    namen.removeAll(text);
    namen.remove(0);
    platform::entferneDatei(ziel);
    platform::legeOrdnerAn(ziel, true);
    // A picture read as bytes through the platform and decoded from memory; one of the program's
    // resources; pictures made in memory.
    QByteArray bytes;
    platform::readFileBytes(ziel, bytes);
    QImage bild;
    bild.loadFromData(bytes);
    QBuffer quelle(&bytes);
    QImageReader leser(&quelle);
    const QPixmap logo(QStringLiteral(":/statik/statik_logo.png"));
    const QImage leer(10, 10, QImage::Format_RGB32);
    const QPixmap kopie = QPixmap::fromImage(bild);
    bild.save(&quelle, "PNG");
    // A listing from the held folder.
    std::vector<platform::Ordnereintrag> eintraege;
    platform::listeOrdner(ziel, eintraege);
    // Names that are no file operation: the locale's system, an atomic's load, a descriptor's rights.
    const QLocale ort = QLocale::system();
    std::atomic<int> zahl{0};
    (void)zahl.load(std::memory_order_relaxed);
    ::fchmod(fd, 0600);
    ::fchmodat(fd, "name", 0600, 0);
    ::linkat(fd, "name", fd, "neu", 0);
    const int bleibt = O_RDONLY;
    ::openat(fd, "name", bleibt);
    platform::TextLineReader r;
    r.open(ziel);
}

// Names that read like a banned call and are none: a variable of such a name, a folder's path,
// a held folder's call by number, a harmless alias and macro, a document written to memory.
void nichtsDavon(const QString& ziel, int fd, QBuffer& puffer)
{
    const bool open = true;
    const int link = 2;
    pruefe(open, link, &open);
    const QString wo = QDir::current().path() + QFileInfo(ziel).dir().path() + QDir::homePath();
    const QDir::Filters filter = QDir::Files;
    syscall(SYS_renameat2, fd, "a", fd, "b", 0);
    syscall(SYS_getpid);
    syscall(39);
    ::openat(fd, "name", O_RDONLY);
    ::unlinkat(fd, "name", 0);
    QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    curl_easy_setopt(nullptr, CURLOPT_CAINFO, "ca.pem");
    QTextDocumentWriter w(&puffer, "ODF");
    platform::legeDateiAn(ziel, "system, unlink, ::open, std::ofstream");
    std::sort(namen.begin(), namen.end(), vergleiche);
}
using Zeilen = QStringList;
typedef int Zahl;
#define GROESSE 4096
#define TEXT "fopen(x, \"w\") und unlink(x)"
#define SCHREIBE(p, b) platform::writeFileAtomic(p, b)

// A class's own remove, called bare inside it.
struct Liste {
    void remove(const QString& schluessel);
    bool open(const QString& pfad);   // a declaration, no call
    void schreibe(const QString& schluessel) { remove(schluessel); }
};
void Liste::remove(const QString&) {}
bool remove(const QString& deklaration);

#define LOGO QIcon(QStringLiteral(":/statik/statik_logo.png"))
