// Writes the starting corpus of the fuzz targets: a few well-formed binary and text files.
#include "core/BauteilBinaer.h"
#include "core/BauteilText.h"
#include "platform/TextFile.h"
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

Bauteil beispiel(int n)
{
    Bauteil b;
    b.PVersion = 2;
    b.Name = QStringLiteral("Modul %1").arg(n);
    b.Id = QStringLiteral("R1MODULE@%1").arg(n);
    b.Kategorie = QStringLiteral("R1MODULE");
    b.Breite = b.Istbreite = 1650;
    b.Hoehe = b.Isthoehe = 990;
    b.Bildname = QStringLiteral("modul");
    b.Layer = static_cast<VbInteger>(n % 13);
    b.Leistungen = QStringLiteral("400;410");
    b.RegionString = QStringLiteral("1000/500/0/0/1000/0");
    b.Teilsets = {ToolRef{}, ToolRef{QStringLiteral("KLEMME"), 4, 0, 0}};
    b.Teilsetz = 1;
    FixWerte f;
    f.v = {1, 2, 3, 4, 5, 6, 7};
    b.Fixouts = {FixWerte{}, f};
    b.Fixoutz = 1;
    b.Fixins = b.Fixouts;
    b.Fixinz = 1;
    b.LinePoints = {LinePoint{}, LinePoint{1, 2}};
    b.Linepointz = 1;
    return b;
}

bool schreib(const QString& pfad, const QByteArray& bytes)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "fuzz_seeds <binary corpus folder> <text corpus folder>\n");
        return 2;
    }
    const QString binDir = QString::fromLocal8Bit(argv[1]), textDir = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(binDir);
    QDir().mkpath(textDir);
    bool ok = true;
    for (int n : {0, 1, 3}) {
        QByteArray bin(1, static_cast<char>(n));   // the record count the count file gives
        schreibBauteilBinaer(bin, Bauteil());
        platform::TextFileWriter text;
        for (int i = 1; i <= n; ++i) {
            schreibBauteilBinaer(bin, beispiel(i));
            schreibBauteilBlock(text, beispiel(i));
        }
        ok = schreib(binDir + QStringLiteral("/seed%1.bin").arg(n), bin) && ok;
        ok = schreib(textDir + QStringLiteral("/seed%1.bau").arg(n), text.bytes()) && ok;
    }
    return ok ? 0 : 1;
}
