#include "DachVerwaltungFixture.h"
#include "common/AlsAndererBenutzer.h"
#include <QScopeGuard>
#include "core/BauteilText.h"
#include "core/Einstellungen.h"
#include "platform/Cp1252.h"
#include "platform/Eigenbestand.h"
#include "platform/TextFile.h"
#include "project/DachDatei.h"
#include "project/DachExport.h"
#include "project/ProjektDatei.h"
#include <QDirIterator>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace project;
using dachverwtest::DachVerwaltungFixture;
using testsupport::readBytes;
using testsupport::writeBytes;

namespace {

QByteArray zeilen(const QStringList& z)
{
    platform::TextFileWriter w;
    for (const QString& l : z)
        w.line(l);
    return w.bytes();
}

Bauteil modul(const QString& id, int32_t x)
{
    Bauteil b;
    b.PVersion = 2;
    b.Id = id;
    b.Name = QStringLiteral("Modul ") + id;
    b.Kategorie = QStringLiteral("R1MODULE");
    b.Bildname = QStringLiteral("modul");
    b.Layer = 8;
    b.Anzahl = 1;
    b.Breite = b.Istbreite = 1000;
    b.Hoehe = b.Isthoehe = 1700;
    b.PosX = x;
    b.PosY = 100;
    return b;
}

// Whether a user in none of the files' groups opens the file to read, the kernel judging him.
bool liestAussenstehender(const QString& pfad)
{
    testsupport::AlsAndererBenutzer als(4761, 4761);
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}

// Why a test with another user cannot run here; empty where it can (the scratch folder opened to
// everyone).
QString ohneAnderenBenutzer()
{
    if (::geteuid() != 0)
        return QStringLiteral("Nur als root kann der Test als ein anderer Benutzer öffnen.");
    if (::chmod(".", 0755) != 0 || !liestAussenstehender(QStringLiteral(".")))
        return QStringLiteral("Der Ordner der Tests ist für einen anderen Benutzer nicht erreichbar.");
    return {};
}

// Every file below the folder.
QStringList alleDateien(const QString& ordner)
{
    QStringList out;
    QDirIterator it(ordner, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    return out;
}

} // namespace

// ---- Export ------------------------------------------------------------------------------

// Roof 3 of project 12 with two live components, a deleted one and two mounting files.
class DachExportTest : public DachVerwaltungFixture {
protected:
    void SetUp() override
    {
        DachVerwaltungFixture::SetUp();
        installiereDachHooks();
        legeProjektAn(12, "Halle Nord");
        oeffne(12);
        Projekt& p = state().projekt;
        p.KName = QStringLiteral("Müller");
        p.KOrt = QStringLiteral("Köln");
        p.KPlz = 50667;
        Dach& d = state().dach;
        d = Dach();
        d.DachNummer = 3;
        d.Name = QStringLiteral("Süd");
        d.DachXmm = 12000;
        d.DachYmm = 6000;
        d.GebaeudeHoehe = 10000;
        d.GebaeudeTiefe = 8000;
        d.Dachwinkel = 30;
        d.Dirty = 1;
        core::State& cs = core::state();
        cs.Bauteile = {Bauteil(), modul("R1MODULE@1", 0), modul("R1MODULE@2", 1020), modul("R1MODULE@3", 2040)};
        cs.Bauteile[2].Loeschflag = 1;
        cs.AnzahlBauteile = 3;
        ASSERT_TRUE(writeBytes(dir.file("projekte/pro12/dach3/3.mko"), "'START MONTAGE\r\nTyp;\"a;b,c\"\r\n"));
        ASSERT_TRUE(writeBytes(dir.file("projekte/pro12/dach3/12.mko"), "Schiene; 40\r\n"));
        ASSERT_TRUE(writeBytes(dir.file("projekte/pro12/dach3/notiz.txt"), "x"));
        core::einstellungen().ImmerSchnellSichern = 1;
    }

    // The export file as its structure prescribes it, for the state at hand.
    static QByteArray erwartet()
    {
        const core::State& cs = core::state();
        QStringList z = projektBlock(state().projekt);
        z << dachBlockZeilen(state().dach);
        for (int i : {1, 3}) {
            z << bauteilBlockZeilen(cs.Bauteile[static_cast<size_t>(i)]);
        }
        z << "'START MONTAGE" << "12.mko" << "Schiene; 40" << "'ENDE MONTAGE";
        z << "'START MONTAGE" << "3.mko" << "'START MONTAGE" << "Typ;\"a;b,c\"" << "'ENDE MONTAGE";
        return zeilen(z);
    }
};

TEST_F(DachExportTest, WritesProjectRoofComponentsAndMountingFilesInOneFile)
{
    m_dach_dachexportierenClick();

    const QByteArray datei = readBytes(dir.file("P12D3.exp"));
    EXPECT_EQ(datei, erwartet());
    const QStringList z = platform::splitDataLines(datei);
    EXPECT_EQ(z.value(0), "'PROJEKT START");
    EXPECT_EQ(z.value(1), "Projektnummer; 12");
    EXPECT_EQ(z.value(14), "'PROJEKT ENDE");
    EXPECT_EQ(z.value(15), "'START DACH");
    EXPECT_EQ(z.count("'START BAUTEIL"), 2);
    EXPECT_EQ(z.count("'ENDE BAUTEIL"), 2);
    EXPECT_FALSE(datei.contains("R1MODULE@2"));
    EXPECT_EQ(ui->texts(), QStringList{"Das Dach wurde in die Datei:P12D3.exp exportiert"});

    // The roof was saved on the way with every component block, and the setting is back.
    EXPECT_EQ(state().dach.Dirty, 0);
    EXPECT_TRUE(da("projekte/pro12/dach3/bauteile.bau"));
    EXPECT_EQ(core::einstellungen().ImmerSchnellSichern, 1);

    // A second export replaces the file.
    m_dach_dachexportierenClick();
    EXPECT_EQ(readBytes(dir.file("P12D3.exp")), erwartet());
}

TEST_F(DachExportTest, WithoutMountingFilesThereAreNoMountingBlocks)
{
    ASSERT_TRUE(QFile::remove(dir.file("projekte/pro12/dach3/3.mko")));
    ASSERT_TRUE(QFile::remove(dir.file("projekte/pro12/dach3/12.mko")));
    QString name;
    ASSERT_TRUE(dachexportieren(name));
    EXPECT_EQ(name, "P12D3.exp");
    const QByteArray datei = readBytes(dir.file(name));
    EXPECT_FALSE(datei.contains("MONTAGE"));
    EXPECT_TRUE(datei.endsWith("'ENDE BAUTEIL\r\n"));
}

TEST_F(DachExportTest, AFailedWriteLeavesNoExportFileAndNoSuccessMessage)
{
    int schreiben = 0;
    platform::setAtomicWriteFault([&](const QString& pfad) {
        return pfad.endsWith("P12D3.exp") && ++schreiben == 3 ? QStringLiteral("Platte voll") : QString();
    });
    m_dach_dachexportierenClick();
    platform::setAtomicWriteFault({});
    EXPECT_FALSE(da("P12D3.exp"));
    EXPECT_EQ(ui->texts().size(), 1);
    EXPECT_TRUE(ui->texts().value(0).startsWith("Das Dach konnte nicht exportiert werden:"));
    EXPECT_TRUE(imProtokoll("F:dachexportierenDie Montagedatei 12.mko wurde nicht angehängt."));
}

// A mounting file the export takes up lets nobody read it through the export file whom it did
// not let read it; nor do the roof's own file and components, written into it from memory.
TEST_F(DachExportTest, TheExportFileLetsNobodyReadAMountingFileWhoCouldNotReadIt)
{
    if (const QString ohne = ohneAnderenBenutzer(); !ohne.isEmpty())
        GTEST_SKIP() << ohne.toStdString();
    const auto umaskZurueck = qScopeGuard([vorher = ::umask(002)] { ::umask(vorher); });
    const struct {
        mode_t mko;    // dach3/3.mko
        mode_t dach;   // dach3.dac and dach3/bauteile.baz
        bool liest;    // an outsider reads the export file
    } faelle[] = {{0600, 0644, false}, {0644, 0644, true}, {0644, 0600, false}};
    for (const auto& [modus, dachModus, liest] : faelle) {
        SCOPED_TRACE(std::to_string(modus) + " " + std::to_string(dachModus));
        QFile::remove(dir.file("P12D3.exp"));   // a replaced export file keeps its rights
        ASSERT_EQ(::chmod(QFile::encodeName(dir.file("projekte/pro12/dach3/3.mko")).constData(), modus), 0);
        for (const char* datei : {"projekte/pro12/dach3.dac", "projekte/pro12/dach3/bauteile.baz"}) {
            if (!QFileInfo::exists(dir.file(datei))) {
                ASSERT_TRUE(writeBytes(dir.file(datei), "x"));
            }
            ASSERT_EQ(::chmod(QFile::encodeName(dir.file(datei)).constData(), dachModus), 0);
        }
        QString name;
        ASSERT_TRUE(dachexportieren(name));
        EXPECT_EQ(readBytes(dir.file(name)), erwartet());
        EXPECT_EQ(liestAussenstehender(dir.file(name)), liest);
    }
}

TEST_F(DachExportTest, NoRoofNoExport)
{
    state().dach.DachNummer = 0;
    QString name;
    EXPECT_FALSE(dachexportieren(name));
    EXPECT_FALSE(da("P12D0.exp"));
    EXPECT_EQ(ui->texts(), QStringList{"Das Dach konnte nicht exportiert werden:\r\nEs ist kein Dach geöffnet."});
}

TEST_F(DachExportTest, TheMailCommandSendsTheExport)
{
    installiereDachVerwaltung();
    QList<int> modi;
    dachMenueDienste().zeigEMail = [&](int m) {
        modi << m;
        EXPECT_EQ(readBytes(dir.file("P12D3.exp")), erwartet());
    };
    m_dach_dachperemailsendenClick();
    EXPECT_EQ(modi, QList<int>{1});
}

// ---- Import ------------------------------------------------------------------------------

namespace {

// An export file of roof 3 of project 12 with two components and one mounting file.
const QStringList ExportZeilen = {
    "'PROJEKT START", "Projektnummer; 12", "Name;\"Importiert\"", "KOrt;\"Köln\"", "KMHoehe;\" 50 \"", "KSLZ;\"2\"",
    "KWZ;\"2\"", "Gelaendekategorie;\"0\"", "'PROJEKT ENDE",
    "'START DACH", "DachNummer; 3", "Name;\"Süd\"", "Bemerkung;\"a;b,\"\"c\"", "DachXmm; 12000", "DachYmm; 6000",
    "'ENDE DACH",
    "'START BAUTEIL", "Id;\"R1MODULE@1\"", "Name;\"Modul 1\"", "PosX; 0", "'ENDE BAUTEIL",
    "'START BAUTEIL", "Id;\"R1MODULE@2\"", "Name;\"Modul 2\"", "PosX; 1020", "'ENDE BAUTEIL",
    "'START MONTAGE", "12.mko", "Schiene; 40", "'ENDE MONTAGE"};

} // namespace

class DachImportTest : public DachVerwaltungFixture {
protected:
    void SetUp() override
    {
        DachVerwaltungFixture::SetUp();
        legeProjektAn(5, "Ziel");
        for (int d : {1, 2, 4})
            legeDachAn(5, d);
        oeffne(5);
        schreibeExport(ExportZeilen);
    }
    void schreibeExport(const QStringList& z, const QString& name = QStringLiteral("P12D3.exp"))
    {
        ASSERT_TRUE(writeBytes(dir.file(name), zeilen(z)));
    }
    // The files of roof d of project p as the import should have made them.
    void pruefeDach(int p, int d)
    {
        const QString basis = QStringLiteral("projekte/pro%1/dach%2").arg(p).arg(d);
        EXPECT_EQ(readBytes(dir.file(basis + ".dac")), zeilen(ExportZeilen.mid(10, 5)));
        EXPECT_EQ(readBytes(dir.file(basis + "/bau1.bau")), zeilen(ExportZeilen.mid(17, 3)));
        EXPECT_EQ(readBytes(dir.file(basis + "/bau2.bau")), zeilen(ExportZeilen.mid(22, 3)));
        EXPECT_EQ(readBytes(dir.file(basis + "/12.mko")), zeilen({"Schiene; 40"}));
        EXPECT_EQ(QDir(dir.file(basis)).entryList(QDir::Files).size(), 3);
    }
    // The disk as the test sees it: the projects, and the export file under either name.
    QMap<QString, QByteArray> stand() const
    {
        auto bild = dateien();
        for (const QString& n : {QStringLiteral("P12D3.exp"), QStringLiteral("P12D3._xp")})
            if (da(n))
                bild.insert(n, readBytes(dir.file(n)));
        return bild;
    }
    // Puts the disk back as the image shows it (what a kill left); a file that is as shown,
    // such as a held lock file, is left where it is.
    void stelleHer(const QMap<QString, QByteArray>& bild) { stelleHerAus(bild, stand()); }
    // The menu's import of P12D3.exp (as a new project where neuesProjekt) from the disk as vorher
    // shows it, project 5 open, killed before the first step bei names; then the project is
    // closed, as the next start finds it.
    void importiereBisZumAbbruch(const QMap<QString, QByteArray>& vorher, bool neuesProjekt,
                                 const std::function<bool(platform::FileStep, const QString&)>& bei)
    {
        dachVerwaltungDienste().dateiDialog = [this](const QString&, const QString&, const QString&) {
            return QStringList{dir.file("P12D3.exp")};
        };
        project::waehleProjekt(-1);
        stelleHer(vorher);
        oeffne(5);
        ui->answers = {neuesProjekt ? platform::Yes : platform::No};
        ASSERT_TRUE(projekttest::stirbtBei(bei, [] { m_dach_dachimportierenClick(); }));
        project::waehleProjekt(-1);
    }
    // Hidden folders of imports left in the projects folder or in project 5.
    QStringList versteckteWerkstaetten() const
    {
        return QDir(dir.file("projekte")).entryList({".pro*"}, QDir::AllEntries | QDir::Hidden) +
               QDir(dir.file("projekte/pro5")).entryList({".dachimport*"}, QDir::AllEntries | QDir::Hidden);
    }
};

TEST_F(DachImportTest, NoImportsIntoTheOpenProjectUnderTheLowestFreeNumber)
{
    ui->answers = {platform::No};
    EXPECT_TRUE(dachImport(dir.file("P12D3.exp")));
    pruefeDach(5, 3);
    EXPECT_EQ(ui->texts(), QStringList{"Soll ein neues Projekt gemäß der Importdatei angelegt werden (oder ins "
                                       "laufende Projekt importiert werden) ?"});
    EXPECT_EQ(ui->messages.value(0).buttons, platform::MsgButtons::YesNo);
    // The roof list shows the new roof, which is loaded.
    EXPECT_EQ(state().Combo2.value(2), " 3 Süd");
    EXPECT_EQ(ablauf, QStringList{"lade:5:3"});
    EXPECT_EQ(state().projekt.Projektnummer, 5);

    ui->answers = {platform::No};
    EXPECT_TRUE(dachImport(dir.file("P12D3.exp")));
    pruefeDach(5, 5);
    EXPECT_EQ(state().Combo2.size(), 5);
    // The export file stays where it is.
    EXPECT_TRUE(da("P12D3.exp"));
}

TEST_F(DachImportTest, YesMakesTheNextFreeProjectAndOpensIt)
{
    for (int p : {1, 2, 3, 4, 6})
        legeProjektAn(p, "P");
    ui->answers = {platform::Yes};
    EXPECT_TRUE(dachImport(dir.file("P12D3.exp")));
    EXPECT_EQ(readBytes(dir.file("projekte/pro7/projekt.pro")), zeilen(ExportZeilen.mid(1, 7)));
    pruefeDach(7, 1);
    EXPECT_EQ(state().Combo1.last(), "0007 importiert");
    EXPECT_EQ(state().projekt.Projektnummer, 7);
    EXPECT_EQ(state().projekt.Name, "Importiert");
    EXPECT_EQ(state().ProjektEingabe.Projektnummer, 7);
    EXPECT_EQ(ablauf.last(), "lade:7:1");
    // The open project kept its roofs.
    EXPECT_FALSE(da("projekte/pro5/dach3.dac"));
    // The new project's folder has the rights of a folder made beside it, not its workshop's.
    ASSERT_TRUE(QDir().mkdir(dir.file("projekte/vergleich")));
    struct stat neu {}, vergleich {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.file("projekte/pro7")).constData(), &neu), 0);
    ASSERT_EQ(::stat(QFile::encodeName(dir.file("projekte/vergleich")).constData(), &vergleich), 0);
    EXPECT_EQ(neu.st_mode & 07777, vergleich.st_mode & 07777);
}

TEST_F(DachImportTest, EitherMarkerSpellingAndLinesCopiedUnchanged)
{
    QStringList anders = ExportZeilen;
    const std::pair<const char*, const char*> spellings[] = {
        {"'PROJEKT START", "'START PROJEKT"}, {"'PROJEKT ENDE", "'ENDE PROJEKT"}, {"'START DACH", "'DACH START"},
        {"'ENDE DACH", "'DACH ENDE"},         {"'START BAUTEIL", "'BAUTEIL START"}, {"'ENDE BAUTEIL", "'BAUTEIL ENDE"},
        {"'START MONTAGE", "'MONTAGE START"}, {"'ENDE MONTAGE", "'MONTAGE ENDE"}};
    for (const auto& [von, nach] : spellings)
        anders.replaceInStrings(QRegularExpression("^" + QRegularExpression::escape(von) + "$"), nach);
    ASSERT_NE(anders, ExportZeilen);
    schreibeExport(anders);
    ui->answers = {platform::No};
    EXPECT_TRUE(dachImport(dir.file("P12D3.exp")));
    pruefeDach(5, 3);
    EXPECT_EQ(platform::splitDataLines(readBytes(dir.file("projekte/pro5/dach3.dac"))).value(2), "Bemerkung;\"a;b,\"\"c\"");
}

TEST_F(DachImportTest, MarkersAreWholeLinesAndNamesGiveOnlyNumbers)
{
    // A marker with a trailing blank is an ordinary line; the mounting name yields its number.
    QStringList z = ExportZeilen;
    z[15] = "'ENDE DACH ";
    z[27] = "..\\..\\7.mko";
    schreibeExport(z);
    ui->answers = {platform::No};
    EXPECT_TRUE(dachImport(dir.file("P12D3.exp")));
    EXPECT_EQ(readBytes(dir.file("projekte/pro5/dach3.dac")), zeilen(z.mid(10, 6)));
    EXPECT_TRUE(da("projekte/pro5/dach3/0.mko"));
    EXPECT_FALSE(da("projekte/7.mko") || da("7.mko"));
}

TEST_F(DachImportTest, ALineOutsideTheBlocksAfterTheRoofIsLoggedAndLeavesTheRoof)
{
    QStringList z = ExportZeilen;
    z.insert(16, "Streuzeile;1");
    z.append("noch eine");
    schreibeExport(z);
    ui->answers = {platform::No};
    EXPECT_TRUE(dachImport(dir.file("P12D3.exp")));
    pruefeDach(5, 3);
    EXPECT_TRUE(imProtokoll("F:dachImport:Zeile außerhalb eines Blocks übergangen: Streuzeile;1"));
    EXPECT_TRUE(imProtokoll("F:dachImport:Zeile außerhalb eines Blocks übergangen: noch eine"));
}

TEST_F(DachImportTest, AFailedWriteTakesTheImportBackAndIsReported)
{
    // A file that cannot be written, or the last step, the move into place, refused: for the
    // open project the roof file after its folder moved in, for a new project its folder.
    const auto umbenennenVerweigert = [](const QString& ende) {
        return [ende] {
            platform::setFileStepFault([ende](platform::FileStep schritt, const QString& pfad) {
                return schritt == platform::FileStep::Rename && pfad.endsWith(ende) ? EACCES : 0;
            });
        };
    };
    // The workshop's name given to another folder of the planner's before the file fails (anyone
    // who may write the project folder may rename there): the import takes back what it made
    // from the workshop it holds, which stays empty under its new name, and the other folder
    // stays whole.
    QMap<QString, QByteArray> untergeschoben;
    const auto unterschieben = [&] {
        platform::setAtomicWriteFault([&](const QString& pfad) {
            if (!pfad.endsWith("bau2.bau"))
                return QString();
            const QString name = QDir(dir.file("projekte/pro5")).entryList({".dachimport*"}, QDir::Dirs | QDir::Hidden).value(0);
            QDir(dir.file("projekte/pro5")).rename(name, ".weg");
            writeBytes(dir.file("projekte/pro5/" + name + "/fremd.txt"), "fremd");
            untergeschoben = {{"projekte/pro5/" + name + "/", {}}, {"projekte/pro5/" + name + "/fremd.txt", "fremd"},
                              {"projekte/pro5/.weg/", {}}};
            return QStringLiteral("Platte voll");
        });
    };
    const struct {
        const char* fall;
        bool neuesProjekt;
        std::function<void()> scharf;
        QString fehlerEnde;
        bool unterschoben;
    } faelle[] = {
        {"Datei", false,
         [] {
             platform::setAtomicWriteFault([](const QString& pfad) {
                 return pfad.endsWith("bau2.bau") ? QStringLiteral("Platte voll") : QString();
             });
         },
         "bau2.bau: Platte voll", false},
        {"Datei, neues Projekt", true,
         [] {
             platform::setAtomicWriteFault([](const QString& pfad) {
                 return pfad.endsWith("bau2.bau") ? QStringLiteral("Platte voll") : QString();
             });
         },
         "bau2.bau: Platte voll", false},
        {"Einzug", false, umbenennenVerweigert("projekte/pro5/dach3.dac"), "pro5\\dach3.dac: Zugriff verweigert", false},
        {"Einzug, neues Projekt", true, umbenennenVerweigert("projekte/pro1"), "pro1: Zugriff verweigert", false},
        {"Datei, Werkstatt untergeschoben", false, unterschieben, "bau2.bau: Platte voll", true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const auto vorher = dateien();
        const QStringList liste = state().Combo1;
        f.scharf();
        ui->messages.clear();
        ablauf.clear();
        ui->answers = {f.neuesProjekt ? platform::Yes : platform::No};
        QString fehler;
        EXPECT_FALSE(dachImport(dir.file("P12D3.exp"), &fehler));
        platform::setAtomicWriteFault({});
        platform::setFileStepFault({});
        EXPECT_TRUE(fehler.endsWith(f.fehlerEnde)) << fehler.toStdString();
        EXPECT_EQ(ui->texts().value(1), "Import fehlgeschlagen\r\n" + fehler);
        auto erwartet = vorher;
        if (f.unterschoben) {
            ASSERT_FALSE(untergeschoben.isEmpty());
            erwartet.insert(untergeschoben);
        }
        EXPECT_EQ(dateien(), erwartet);
        EXPECT_EQ(state().Combo1, liste);
        EXPECT_TRUE(ablauf.isEmpty());
        EXPECT_EQ(state().projekt.Projektnummer, 5);
    }
}

// The moves of an import into the open project, in their order, and the workshop's removal after
// them: where the file steps' seam names each.
namespace {

struct Umzugsschritt {
    const char* name;
    platform::FileStep schritt;
    QString pfadEnde;
};
const Umzugsschritt Umzugsschritte[] = {
    {"roof folder", platform::FileStep::Rename, "pro5/dach3"},
    {"roof file", platform::FileStep::Rename, "pro5/dach3.dac"},
    {"workshop", platform::FileStep::Remove, ""},
};

bool istSchritt(const Umzugsschritt& u, platform::FileStep schritt, const QString& pfad)
{
    if (schritt != u.schritt)
        return false;
    if (u.pfadEnde.isEmpty())
        return QFileInfo(pfad).fileName().startsWith(".dachimport.tegrion-");
    return pfad.endsWith(u.pfadEnde);
}

} // namespace

// A name planted at a move's target just before it is taken: the move is refused, the import
// taken back, and what was planted stays as it was.
TEST_F(DachImportTest, AMoveNeverReplacesANamePlantedAtItsTarget)
{
    for (const Umzugsschritt& u : Umzugsschritte) {
        if (u.pfadEnde.isEmpty())
            continue;
        SCOPED_TRACE(u.name);
        const auto vorher = dateien();
        const QString ziel = dir.file("projekte/" + u.pfadEnde);
        const bool ordner = !u.pfadEnde.endsWith(".dac");
        platform::setFileStepFault([&](platform::FileStep schritt, const QString& pfad) {
            if (istSchritt(u, schritt, pfad) && !QFileInfo::exists(ziel)) {
                // An empty folder, which a rename that may replace would replace.
                if (ordner)
                    QDir().mkpath(ziel);
                else
                    writeBytes(ziel, "gepflanzt");
            }
            return 0;
        });
        ui->answers = {platform::No};
        EXPECT_FALSE(dachImport(dir.file("P12D3.exp")));
        platform::setFileStepFault({});
        auto erwartet = vorher;
        erwartet.insert(ordner ? "projekte/" + u.pfadEnde + "/" : "projekte/" + u.pfadEnde,
                        ordner ? QByteArray() : QByteArray("gepflanzt"));
        EXPECT_EQ(dateien(), erwartet);
        QDir(ziel).removeRecursively();
        QFile::remove(ziel);
    }
}

// The import killed before each of its moves, then the roof list filled as a start fills it: a
// roof whose folder had moved in is finished, one of which nothing had moved in is taken back
// (what it wrote goes to the trash, or where there is none, is removed), and the workshop is
// gone; told once.
TEST_F(DachImportTest, AnImportKilledAtAnyMoveIsSettledAtTheNextStart)
{
    const auto vorher = stand();
    const struct {
        const Umzugsschritt& vor;
        bool korb;   // a trash is there
        bool dachDa;
        QString gesagt;
    } faelle[] = {
        {Umzugsschritte[0], true, false, "Dach 3: Der Import wurde zurückgenommen; nichts davon wurde übernommen."},
        {Umzugsschritte[0], false, false, "Dach 3: Der Import wurde zurückgenommen; nichts davon wurde übernommen."},
        {Umzugsschritte[1], true, true, "Dach 3: Der Import wurde abgeschlossen."},
        {Umzugsschritte[2], true, true, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.vor.name) + (f.korb ? "" : ", ohne Papierkorb"));
        // The project as it was: the row before's roof leaves the desk and the list.
        stelleHer(vorher);
        QDir(dir.file("papierkorb")).removeRecursively();
        papierkorbDa = f.korb;
        state().dach.DachNummer = 1;
        fuelleDachListe();
        ui->answers = {platform::No};
        ASSERT_TRUE(projekttest::stirbtBei([&f](platform::FileStep schritt, const QString& pfad) { return istSchritt(f.vor, schritt, pfad); },
                                           [this] { dachImport(dir.file("P12D3.exp")); }));
        ui->messages.clear();

        fuelleDachListe();
        EXPECT_EQ(ui->texts(), f.gesagt.isEmpty() ? QStringList()
                                                  : QStringList{"Beim letzten Mal wurde ein Dachimport abgebrochen:\n" + f.gesagt});
        EXPECT_TRUE(QDir(dir.file("projekte/pro5")).entryList({".dachimport*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
        if (f.dachDa) {
            pruefeDach(5, 3);
            EXPECT_EQ(state().Combo2.value(2), " 3 Süd");
        } else {
            EXPECT_EQ(stand(), vorher);
            EXPECT_EQ(state().Combo2.size(), 3);
            // Taken back into the trash with what it wrote, where there is one.
            const QStringList imKorb = QDir(dir.file("papierkorb")).entryList({".dachimport*"}, QDir::Dirs | QDir::Hidden);
            EXPECT_EQ(imKorb.size(), f.korb ? 1 : 0);
            if (f.korb) {
                EXPECT_TRUE(da("papierkorb/" + imKorb.value(0) + "/dach3.dac"));
            }
        }
        ui->messages.clear();
        fuelleDachListe();
        EXPECT_TRUE(ui->texts().isEmpty());
        EXPECT_TRUE(platform::eigeneEintraege("dachimport").isEmpty()) << "settled, and forgotten";
    }
    papierkorbDa = true;

    // A killed import's workshop the planner removed by hand: the next start forgets it.
    stelleHer(vorher);
    fuelleProjektListe(1);
    state().dach.DachNummer = 1;
    fuelleDachListe();
    ui->answers = {platform::No};
    ASSERT_TRUE(projekttest::stirbtBei([](platform::FileStep schritt, const QString& pfad) { return istSchritt(Umzugsschritte[0], schritt, pfad); },
                                       [this] { dachImport(dir.file("P12D3.exp")); }));
    ASSERT_EQ(platform::eigeneEintraege("dachimport").size(), 1);
    for (const QString& w : QDir(dir.file("projekte/pro5")).entryList({".dachimport*"}, QDir::Dirs | QDir::Hidden))
        QDir(dir.file("projekte/pro5/" + w)).removeRecursively();
    fuelleProjektListe(1);
    EXPECT_TRUE(platform::eigeneEintraege("dachimport").isEmpty());
}

// The menu's import, which gives the export file its done name, killed before each of its steps
// (the project closed), then a start: the roof or the new project is there once and whole and its
// export carries the done name, or nothing of it came in and the export keeps its name; no hidden
// folder stays; told once.
TEST_F(DachImportTest, AnImportThatNamesItsExportIsSettledWithTheNameAtTheNextStart)
{
    const auto aufAkte = [](const QString& p) { return QFileInfo(p).fileName() == ".exportdatei"; };
    const auto werkstatt = [](const QString& p) { return QFileInfo(p).fileName().startsWith(".dachimport.tegrion-"); };
    const struct {
        const char* name;
        bool neuesProjekt;
        platform::FileStep schritt;
        std::function<bool(const QString&)> bei;
        bool importiert;
        QString gesagt;
    } faelle[] = {
        {"record", false, platform::FileStep::Create, aufAkte, false,
         "Dach 3: Der Import wurde zurückgenommen; nichts davon wurde übernommen."},
        {"export", false, platform::FileStep::Rename, [](const QString& p) { return p.endsWith("/P12D3._xp"); }, true,
         "Dach 3: Der Import wurde abgeschlossen."},
        {"roof folder", false, platform::FileStep::Rename, [](const QString& p) { return p.endsWith("pro5/dach3"); },
         true, "Dach 3: Der Import wurde abgeschlossen."},
        {"roof file", false, platform::FileStep::Rename, [](const QString& p) { return p.endsWith("pro5/dach3.dac"); },
         true, "Dach 3: Der Import wurde abgeschlossen."},
        {"record gone", false, platform::FileStep::Remove, aufAkte, true, ""},
        {"workshop gone", false, platform::FileStep::Remove, werkstatt, true, ""},
        {"new project: record", true, platform::FileStep::Create, aufAkte, false,
         "Projekt 1: Der Import wurde zurückgenommen; nichts davon wurde übernommen."},
        {"new project: export", true, platform::FileStep::Rename, [](const QString& p) { return p.endsWith("/P12D3._xp"); },
         true, "Projekt 1: Der Import wurde abgeschlossen."},
        {"new project: folder", true, platform::FileStep::Rename, [](const QString& p) { return p.endsWith("projekte/pro1"); },
         true, "Projekt 1: Der Import wurde abgeschlossen."},
        {"new project: record gone", true, platform::FileStep::Remove, aufAkte, true, ""},
    };
    const auto vorher = stand();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_NO_FATAL_FAILURE(importiereBisZumAbbruch(vorher, f.neuesProjekt, [&f](platform::FileStep schritt, const QString& pfad) {
            return schritt == f.schritt && f.bei(pfad);
        }));
        ui->messages.clear();

        oeffne(5);
        EXPECT_EQ(ui->texts(), f.gesagt.isEmpty() ? QStringList()
                                                  : QStringList{"Beim letzten Mal wurde ein Dachimport abgebrochen:\n" + f.gesagt});
        EXPECT_TRUE(versteckteWerkstaetten().isEmpty()) << versteckteWerkstaetten().join(' ').toStdString();
        EXPECT_EQ(da("P12D3._xp"), f.importiert);
        EXPECT_EQ(da("P12D3.exp"), !f.importiert);
        // Roof 3 of project 5 and project 1 come in once, whole, or not at all.
        EXPECT_EQ(state().Combo2.size(), !f.neuesProjekt && f.importiert ? 4 : 3);
        if (!f.neuesProjekt && f.importiert)
            pruefeDach(5, 3);
        EXPECT_EQ(da("projekte/pro1"), f.neuesProjekt && f.importiert);
        EXPECT_FALSE(da("projekte/pro2"));
        if (f.neuesProjekt && f.importiert) {
            pruefeDach(1, 1);
            EXPECT_EQ(readBytes(dir.file("projekte/pro1/projekt.pro")), zeilen(ExportZeilen.mid(1, 7)));
        }
        if (!f.importiert) {
            auto erwartet = vorher;
            erwartet.remove("projekte/pro5/projekt.lck");
            auto jetzt = stand();
            jetzt.remove("projekte/pro5/projekt.lck");
            EXPECT_EQ(jetzt, erwartet);
        }
        ui->messages.clear();
        fuelleProjektListe(1);
        fuelleDachListe();
        EXPECT_TRUE(ui->texts().isEmpty());
        if (f.neuesProjekt && f.importiert) {
            // Its record goes once the project is opened, where a kill left it inside.
            oeffne(1);
            EXPECT_FALSE(da("projekte/pro1/.exportdatei"));
            EXPECT_TRUE(ui->texts().isEmpty());
        }
    }
}

// What a killed import left is settled only where it is safe: the user's own hidden folder, in a
// project this process holds (a new project's folder: where this process can take its lock), and
// no move replaces a name that stands at its target. Each row breaks one of these.
TEST_F(DachImportTest, TheSettlingTouchesOnlyTheUsersOwnFolderWhereItHoldsTheLockAndReplacesNothing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Nur als root kann der Test einem anderen Benutzer einen Ordner geben.";
    constexpr uid_t kKollege = 4711;
    std::optional<projekttest::SperrKind> anderswo;
    const auto fremd = [](const QString& ordner) { ASSERT_EQ(::lchown(ordner.toLocal8Bit().constData(), kKollege, kKollege), 0); };
    const auto gepflanzt = [](const QString& ende, bool ordner) {
        return [ende, ordner] {
            platform::setFileStepFault([ende, ordner](platform::FileStep schritt, const QString& pfad) {
                if (schritt == platform::FileStep::Rename && pfad.endsWith(ende) && !QFileInfo::exists(pfad))
                    ordner ? (void)QDir().mkpath(pfad) : (void)writeBytes(pfad, "gepflanzt");
                return 0;
            });
        };
    };
    const struct {
        const char* name;
        bool neuesProjekt;
        std::function<void(const QString& werkstatt)> vorher;
        bool gehalten;            // the start holds project 5
        bool bleibt;              // the hidden folder stays as it was
        const char* gepflanzt;    // what stands at the move's target afterwards (nullptr: nothing planted)
        const char* abbruch;      // the move the import was killed at
    } faelle[] = {
        {"a colleague's workshop", false, fremd, true, true, nullptr, "projekte/pro5/dach3.dac"},
        {"a project this process does not hold", false, [](const QString&) {}, false, true, nullptr, "projekte/pro5/dach3.dac"},
        {"a name planted at the roof file's target", false, [&](const QString&) { gepflanzt("projekte/pro5/dach3.dac", false)(); },
         true, false, "gepflanzt", "projekte/pro5/dach3.dac"},
        // Killed before the roof folder moved in, with the record: the waiting folder is moved
        // in by the start, and an empty folder planted at its name is not replaced.
        {"a folder planted at a waiting roof folder's target", false, [&](const QString&) { gepflanzt("projekte/pro5/dach3", true)(); },
         true, false, "", "projekte/pro5/dach3"},
        {"a colleague's new project", true, fremd, true, true, nullptr, "projekte/pro1"},
        {"a new project whose lock another instance holds", true,
         [&](const QString& w) {
             anderswo.emplace(w + "/projekt.pro");
             ASSERT_TRUE(anderswo->haelt()) << anderswo->antwort().toStdString();
         },
         true, true, nullptr, "projekte/pro1"},
        {"a name planted at the new project's target", true, [&](const QString&) { gepflanzt("projekte/pro1", true)(); },
         true, false, "", "projekte/pro1"},
    };
    const auto vorher = stand();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString ende = f.abbruch;
        ASSERT_NO_FATAL_FAILURE(importiereBisZumAbbruch(vorher, f.neuesProjekt, [&ende](platform::FileStep schritt, const QString& pfad) {
            return schritt == platform::FileStep::Rename && pfad.endsWith(ende);
        }));
        const QStringList versteckt = versteckteWerkstaetten();
        ASSERT_EQ(versteckt.size(), 1);
        const QString werkstatt = dir.file((f.neuesProjekt ? "projekte/" : "projekte/pro5/") + versteckt[0]);
        f.vorher(werkstatt);
        const auto davor = stand();
        ui->messages.clear();

        if (f.gehalten) {
            oeffne(5);
        } else {
            fuelleProjektListe(1);
            EXPECT_TRUE(raeumeAbgebrochenenImportAuf(5).isEmpty());
        }
        platform::setFileStepFault({});
        anderswo.reset();
        EXPECT_EQ(versteckteWerkstaetten().isEmpty(), !f.bleibt);
        if (f.bleibt) {
            auto jetzt = stand();
            auto erwartet = davor;
            for (auto* bild : {&jetzt, &erwartet})
                bild->remove("projekte/pro5/projekt.lck");
            EXPECT_EQ(jetzt, erwartet);
            EXPECT_TRUE(ui->texts().isEmpty());
        } else {
            // Taken back: the planted name as it was, the export with its own name.
            const QString ziel = dir.file(ende);
            EXPECT_EQ(QFileInfo(ziel).isDir() ? QByteArray() : readBytes(ziel), QByteArray(f.gepflanzt));
            if (QFileInfo(ziel).isDir()) {
                EXPECT_TRUE(QDir(ziel).isEmpty());
            }
            EXPECT_TRUE(da("P12D3.exp"));
            EXPECT_FALSE(da("P12D3._xp"));
            EXPECT_TRUE(ui->texts().value(0).contains("Der Import wurde zurückgenommen")) << ui->texts().join('|').toStdString();
            QDir(ziel).removeRecursively();
            QFile::remove(ziel);
        }
    }
}

// Every file the import makes from the export file lets nobody read its lines whom the export
// file did not let read them, through the folders on the way to it.
TEST_F(DachImportTest, TheImportLetsNobodyReadWhoCouldNotReadTheExportFile)
{
    if (const QString ohne = ohneAnderenBenutzer(); !ohne.isEmpty())
        GTEST_SKIP() << ohne.toStdString();
    const struct {
        const char* fall;
        mode_t datei, ordner;   // the export file and its folder
        platform::MsgAnswer antwort;   // Yes: a new project
        bool liest;
    } faelle[] = {
        {"0600 ins offene Projekt", 0600, 0755, platform::No, false},
        {"0600 als neues Projekt", 0600, 0755, platform::Yes, false},
        {"0644 in einem Ordner 0700", 0644, 0700, platform::No, false},
        {"0644 in einem Ordner 0755", 0644, 0755, platform::No, true},
    };
    const auto umaskZurueck = qScopeGuard([vorher = ::umask(002)] { ::umask(vorher); });
    ASSERT_TRUE(QDir().mkpath(dir.file("ein")));
    ASSERT_TRUE(writeBytes(dir.file("ein/P12D3.exp"), zeilen(ExportZeilen)));
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        oeffne(5);
        ASSERT_EQ(::chmod(QFile::encodeName(dir.file("ein/P12D3.exp")).constData(), f.datei), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(dir.file("ein")).constData(), f.ordner), 0);
        const QStringList vorher = alleDateien(dir.file("projekte"));
        ui->answers = {f.antwort};
        const bool ok = dachImport(dir.file("ein/P12D3.exp"));
        ::chmod(QFile::encodeName(dir.file("ein")).constData(), 0755);
        ASSERT_TRUE(ok);
        QStringList neu = alleDateien(dir.file("projekte"));
        for (const QString& d : vorher)
            neu.removeAll(d);
        // The lock of the project opened is the program's own, made from nothing of the file.
        neu.removeIf([](const QString& d) { return d.endsWith(QLatin1String("/projekt.lck")); });
        EXPECT_EQ(neu.size(), f.antwort == platform::Yes ? 5 : 4) << neu.join(' ').toStdString();
        for (const QString& d : neu) {
            struct stat st {};
            ::stat(QFile::encodeName(d).constData(), &st);
            EXPECT_EQ(liestAussenstehender(d), f.liest) << d.toStdString() << " Modus " << std::oct << (st.st_mode & 07777);
        }
    }
}

TEST_F(DachImportTest, WithoutOpenProjectOnlyANewProjectCanTakeIt)
{
    project::waehleProjekt(-1);
    ui->answers = {platform::No};
    QString fehler;
    EXPECT_FALSE(dachImport(dir.file("P12D3.exp"), &fehler));
    EXPECT_EQ(fehler, "Es ist kein Projekt geöffnet.");
    EXPECT_FALSE(da("projekte/pro0") || da("projekte/pro-1"));
}

TEST_F(DachImportTest, ImportedComponentsLoadWithTheRoof)
{
    installiereDachHooks();
    ui->answers = {platform::No};
    ASSERT_TRUE(dachImport(dir.file("P12D3.exp")));
    ASSERT_TRUE(ladeDach(3));
    EXPECT_EQ(state().dach.Name, "Süd");
    EXPECT_EQ(state().dach.DachXmm, 12000);
    ASSERT_EQ(core::state().AnzahlBauteile, 2);
    EXPECT_EQ(core::state().Bauteile[2].PosX, 1020);
}

TEST_F(DachImportTest, TheMenuImportsTheChosenFilesAndMarksThemImported)
{
    schreibeExport(ExportZeilen, "zweites.exp");
    const struct {
        QStringList auswahl;
        int neueDaecher;
    } faelle[] = {
        {{}, 0},
        {{dir.file("P12D3.exp")}, 1},
        {{dir.file("zweites.exp"), dir.file("P12D3._xp")}, 2},
    };
    int daecher = 3;
    for (const auto& f : faelle) {
        QStringList titel;
        dachVerwaltungDienste().dateiDialog = [&](const QString& t, const QString&, const QString& filter) {
            titel << t << filter;
            return f.auswahl;
        };
        ui->answers = {platform::No, platform::No};
        m_dach_dachimportierenClick();
        EXPECT_EQ(titel, (QStringList{"Dach Import", "Exportdateien|*.exp|Bereits importierte Exportdateien|*._xp"}));
        daecher += f.neueDaecher;
        EXPECT_EQ(state().Combo2.size(), daecher);
    }
    // Every imported file now carries the extension "_xp"; one already carrying it stays.
    EXPECT_FALSE(da("P12D3.exp"));
    EXPECT_FALSE(da("zweites.exp"));
    EXPECT_TRUE(da("zweites._xp"));
    EXPECT_TRUE(da("P12D3._xp"));
}

TEST_F(DachImportTest, TheMenuKeepsTheNameOfAFileWhoseImportFailed)
{
    dachVerwaltungDienste().dateiDialog = [&](const QString&, const QString&, const QString&) {
        return QStringList{dir.file("P12D3.exp")};
    };
    platform::setAtomicWriteFault([](const QString& pfad) {
        return pfad.endsWith(".dac") ? QStringLiteral("Platte voll") : QString();
    });
    ui->answers = {platform::No};
    m_dach_dachimportierenClick();
    platform::setAtomicWriteFault({});
    EXPECT_TRUE(ui->texts().value(1).startsWith("Import fehlgeschlagen\r\n")) << ui->texts().value(1).toStdString();
    EXPECT_TRUE(da("P12D3.exp"));
    EXPECT_FALSE(da("P12D3._xp"));
    EXPECT_FALSE(da("projekte/pro5/dach3.dac"));
    EXPECT_EQ(state().Combo2.size(), 3);
}
