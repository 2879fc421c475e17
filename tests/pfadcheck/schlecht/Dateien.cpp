// Each line marked "erwartet" is a file operation by path that the check must list; nothing else
// in this file may be listed. Never compiled: scripts/pfad-check.py reads it.
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QDirIterator>
#include <QLibrary>
#include <QNetworkDiskCache>
#include <QPluginLoader>
#include <QSvgGenerator>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QTextDocumentWriter>
#include <cstdio>
#include <curl/curl.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sqlite3.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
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

// A temporary, rights and times, whole commands, and what a variable holds.
void weiter(const QString& ziel, const QString& alt, const QImage& bild)
{
    QFile(ziel).remove(); // erwartet
    QFile(alt).rename(ziel); // erwartet
    QFile(alt).copy(ziel); // erwartet
    QFile(ziel).resize(0); // erwartet
    QImage(ziel).save(alt); // erwartet (read by its path and saved to one)
    bild.scaled(10, 10).save(ziel); // erwartet
    QFile::setPermissions(ziel, QFileDevice::ReadOwner); // erwartet
    QFile datei(ziel);
    datei.setPermissions(QFileDevice::ReadOwner); // erwartet
    ::chmod("x", 0600); // erwartet
    chown("x", 0, 0); // erwartet
    ::setxattr("x", "user.a", "1", 1, 0); // erwartet
    acl_set_file("x", ACL_TYPE_ACCESS, nullptr); // erwartet
    acl_get_file("x", ACL_TYPE_ACCESS); // erwartet
    ::utimensat(AT_FDCWD, "x", nullptr, 0); // erwartet
    std::system("rm x"); // erwartet
    ::popen("ls", "r"); // erwartet
    QProcess prozess; // erwartet
    QProcess::startDetached(QStringLiteral("rm"), {ziel}); // erwartet
    execvp("rm", nullptr); // erwartet
    const auto modus = QIODevice::WriteOnly;
    datei.open(modus); // erwartet
    QIODevice::OpenMode lesemodus = QIODevice::ReadOnly;
    lesemodus |= QIODevice::Append;
    datei.open(lesemodus); // erwartet
    const int wo = AT_FDCWD;
    ::unlinkat(wo, "x", 0); // erwartet
    int flags = O_RDONLY;
    flags |= O_CREAT;
    ::openat(3, "x", flags); // (a held folder: not listed)
    ::linkat(3, "x", 4, "y", AT_SYMLINK_FOLLOW); // erwartet
    rename("x", "y"); // erwartet
    if (remove("x") != 0) // erwartet
        return;
    truncate("x", 0); // erwartet
    std::filesystem::directory_iterator it("x"); // erwartet
}

void mitDateisystem()
{
    using namespace std::filesystem; // erwartet
    namespace dateisystem = std::filesystem;
    dateisystem::remove("x"); // erwartet
}

// Reading a file or listing a folder by its path.
void lese(const QString& ziel, QStringList& namen)
{
    QFile lesen(ziel);
    lesen.open(QIODevice::ReadOnly); // erwartet
    QFile(ziel).open(QIODevice::ReadOnly); // erwartet
    auto* unbekannt = holeDatei(ziel);
    unbekannt->open(QIODevice::ReadOnly); // erwartet (a device the check cannot see, opened to read)
    const int fd = ::open("x", O_RDONLY | O_CLOEXEC); // erwartet
    std::ifstream ein("x.txt"); // erwartet
    FILE* f = fopen("x.txt", "r"); // erwartet
    QImage bild(ziel); // erwartet
    bild.load(ziel); // erwartet
    QPixmap karte(QStringLiteral("pictures/karte.png")); // erwartet
    const QPixmap vorschau = QPixmap(platform::resolvePath(ziel)); // erwartet
    QImageReader leser(ziel); // erwartet
    QSettings einstellungen(ziel, QSettings::IniFormat); // erwartet
    namen = QDir(ziel).entryList(QDir::Files); // erwartet
    const bool leer = QDir(ziel).isEmpty(); // erwartet
    QDirIterator eintraege(ziel); // erwartet
    DIR* d = opendir("x"); // erwartet
    archive_read_open_filename(nullptr, "x.tar", 10240); // erwartet
    QUrl::fromLocalFile(ziel); // erwartet
}


// A folder made or got in place, and a file's folder.
void ordner(const QString& p, const QString& x)
{
    QDir::current().remove(p); // erwartet
    QDir::current().rename(p, x); // erwartet
    QDir::home().remove(p); // erwartet
    QFileInfo(p).dir().rename(p, x); // erwartet
    QDir{p}.remove(x); // erwartet
    QDir().remove(x); // erwartet
    auto oben = QFileInfo(p).absoluteDir();
    oben.remove(x); // erwartet
    QTextDocumentWriter w(p); // erwartet
    QTextDocumentWriter spaeter;
    spaeter.setFileName(p); // erwartet
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, p); // erwartet
    sqlite3_open("x.db", nullptr); // erwartet
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(p); // erwartet
}

// The system's calls by another road: creat, by number, as a value, under another name.
void umweg()
{
    creat("x", 0644); // erwartet
    syscall(SYS_open, "x", O_RDONLY); // erwartet
    syscall(SYS_unlink, "x"); // erwartet
    syscall(SYS_renameat2, AT_FDCWD, "x", AT_FDCWD, "y", 0); // erwartet
    const long nummer = SYS_unlink;
    syscall(nummer, "x"); // erwartet
    int (*auf)(const char*, int, ...) = ::open; // erwartet
    auto weg = &::unlink; // erwartet
    auto weg2 = &unlink; // erwartet
    std::function<int(const char*, const char*)> um = std::rename; // erwartet
    ausfuehren(unlink, "x"); // erwartet
    using ::unlink; // erwartet
    using Aus = std::ofstream; // erwartet
    typedef std::basic_ofstream<char> Aus2; // erwartet
    using std::ofstream; // erwartet
    ofstream datei("x.txt"); // erwartet
}

// The working folder changed, calls by their bare number or AT_FDCWD's, code loaded or found by
// name, a library's own files set by path, and a wide or buffered file stream.
void anderswo(const QString& p, void* h, CURL* c)
{
    ::chdir("/tmp"); // erwartet
    chdir(".."); // erwartet
    QDir::setCurrent(p); // erwartet
    syscall(87, "x"); // erwartet
    syscall(80, "/tmp"); // erwartet
    syscall(263, -100, "x", 0); // erwartet
    ::openat(-100, "x", O_RDONLY); // erwartet
    ::unlinkat(-100, "x", 0); // erwartet
    auto weg = dlsym(RTLD_DEFAULT, "unlink"); // erwartet
    auto was = dlsym(h, name); // erwartet
    void* bib = dlopen("libx.so", RTLD_NOW); // erwartet
    QLibrary bibliothek(p);
    bibliothek.load(); // erwartet
    QPluginLoader lader(p);
    lader.load(); // erwartet
    curl_easy_setopt(c, CURLOPT_COOKIEJAR, "kekse.txt"); // erwartet
    curl_easy_setopt(c, CURLOPT_HSTS, "hsts.txt"); // erwartet
    curl_easy_setopt(c, CURLOPT_ALTSVC, "altsvc.txt"); // erwartet
    QSvgGenerator svg;
    svg.setFileName(p); // erwartet
    QNetworkDiskCache* cache = new QNetworkDiskCache;
    cache->setCacheDirectory(p); // erwartet
    std::wofstream breit("x.txt"); // erwartet
    std::filebuf puffer;
    puffer.open("x.txt", std::ios::out); // erwartet
}
#define RUF(a, b) a##b // erwartet
#define AUF fopen // erwartet
#define WEG(p) unlink(p) // erwartet
#define WEG2(p) ::remove(p) // erwartet
#define DATEI std::ofstream // erwartet
#define LANG(p) \
    QFile::remove(p) // erwartet
