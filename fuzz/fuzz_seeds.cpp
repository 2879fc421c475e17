// Writes the starting corpus of the fuzz targets: a few well-formed component files, or with
// --dach/--projekt/--einstellungen folders a roof file, a project file and a settings file.
#include "core/BauteilBinaer.h"
#include "core/Benutzer.h"
#include "core/BauteilText.h"
#include "core/Einstellungen.h"
#include "project/DachDatei.h"
#include "project/ProjektDatei.h"
#include "platform/TextFile.h"
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

// Builds a component that depends on n alone, so repeated calls with the same n give equal
// records; main relies on this to put the same component into both the binary and the text seed.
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
    // The remainder keeps the layer within 0 to 12 for non-negative n; n = 3 gives 3, n = 13 would
    // give 0 again.
    b.Layer = static_cast<Int16>(n % 13);
    b.Leistungen = QStringLiteral("400;410");
    b.RegionString = QStringLiteral("1000/500/0/0/1000/0");
    // Element 0 is a default entry that the count leaves out: two elements here, Teilsetz = 1. The
    // Fixouts, Fixins and LinePoints lists below follow the same pattern, so a further entry needs
    // its count raised too.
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

// Replaces an existing file. False means that the file could not be opened or that fewer bytes
// were accepted than given; the folder must already exist.
bool schreib(const QString& pfad, const QByteArray& bytes)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool schreibZeilen(const QString& pfad, const QStringList& zeilen)
{
    platform::TextFileWriter w;
    for (const QString& z : zeilen)
        w.line(z);
    return schreib(pfad, w.bytes());
}

} // namespace

int main(int argc, char** argv)
{
    // Seven arguments are the program name and three pairs of option and folder. Only the first
    // option is compared, and the folders are taken by position from 2, 4 and 6, so the order of
    // the options is fixed.
    if (argc == 7 && QByteArray(argv[1]) == "--dach") {
        project::Dach d;
        d.DachNummer = 2;
        d.Name = QStringLiteral("Süddach");
        d.DachXmm = 12000;
        d.DachYmm = 8000;
        d.DachArt = QStringLiteral("Walm");
        d.Dachwinkel = 35.5f;
        d.Dachwinkel90 = 45;
        d.VariablenTyp = QStringLiteral("Grad");
        d.IdCount = 40;
        project::Projekt p;
        p.Projektnummer = 5;
        p.Name = QStringLiteral("Müller");
        p.KWZ = QStringLiteral("2");
        p.KSLZ = QStringLiteral("1a");
        p.KMHoehe = 350;
        const QString dir1 = QString::fromLocal8Bit(argv[2]), dir2 = QString::fromLocal8Bit(argv[4]),
                      dir3 = QString::fromLocal8Bit(argv[6]);
        for (const QString& dir : {dir1, dir2, dir3})
            QDir().mkpath(dir);
        // The user keys with values the reader must take, so the fuzzer starts from them.
        core::benutzer().BenutzerName = QStringLiteral("Jörg Weiß");
        core::benutzer().Benutzerstatus = 1;
        core::benutzer().Benutzerkuerzel = QStringLiteral("jw");
        // The chain stops at the first failed write, so the files after it are not written.
        const bool ok = schreibZeilen(dir1 + QStringLiteral("/dach2.dac"), project::dachBlockZeilen(d)) &&
                        schreibZeilen(dir2 + QStringLiteral("/projekt.pro"), project::projektBlock(p)) &&
                        schreibZeilen(dir3 + QStringLiteral("/tegrion4.ini"), core::einstellungsZeilen());
        return ok ? 0 : 1;
    }
    if (argc != 3) {
        std::fprintf(stderr, "fuzz_seeds <binary corpus folder> <text corpus folder>\n"
                             "fuzz_seeds --dach <folder> --projekt <folder> --einstellungen <folder>\n");
        return 2;
    }
    const QString binDir = QString::fromLocal8Bit(argv[1]), textDir = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(binDir);
    QDir().mkpath(textDir);
    bool ok = true;
    // n = 0 yields a seed without numbered components: the binary file still holds its count byte
    // and one default record, while the text file gets no block.
    for (int n : {0, 1, 3}) {
        QByteArray bin(1, static_cast<char>(n));   // the record count the count file gives
        // Record 0 is written ahead of the counted ones, so a binary seed holds n + 1 records: for
        // n = 3 the count byte says 3 and four records follow.
        schreibBauteilBinaer(bin, Bauteil());
        platform::TextFileWriter text;
        for (int i = 1; i <= n; ++i) {
            schreibBauteilBinaer(bin, beispiel(i));
            schreibBauteilBlock(text, beispiel(i));
        }
        // The write stands before "&& ok" so that an earlier failure does not skip it; the other
        // seeds are still written and the exit code reports the failure.
        ok = schreib(binDir + QStringLiteral("/seed%1.bin").arg(n), bin) && ok;
        ok = schreib(textDir + QStringLiteral("/seed%1.bau").arg(n), text.bytes()) && ok;
    }
    return ok ? 0 : 1;
}
