/*
 * Checks how a roof's components are read back from disk and how leftover component files are
 * cleared away. Each test lays out files in the folder of roof 2 of project 5, runs one of the
 * project functions on them, and then compares the component table, the files, the messages and
 * the protocol. The current state comes from a pair, the binary file and its count file. Text
 * files only stand in when there is no binary file, and a broken pair blocks saving until a load
 * succeeds.
 */
#include "DachFixture.h"
#include "core/BauteilBinaer.h"
#include "core/BauteilText.h"
#include "platform/Cp1252.h"
#include "project/DachBauteile.h"
#include <QFile>
#include <functional>

using namespace dachtest;

namespace {

// Every block ends with its own CRLF, so the last line of one component cannot run into the first
// line of the next. The result is in code page 1252, like the files themselves.
QByteArray textBloecke(const std::vector<Bauteil>& teile)
{
    QByteArray out;
    for (const Bauteil& b : teile)
        out += platform::toCp1252(bauteilBlockZeilen(b).join("\r\n") + "\r\n");
    return out;
}

} // namespace

// Adds to the common roof fixture a counter for refreshes of the component list and two writers,
// one for the binary pair and one for the text file.
class DachBauteileTest : public DachFixture {
protected:
    int listen = 0;

    void SetUp() override
    {
        DachFixture::SetUp();
        core::hooks().alleBauteileInListe = [this] { ++listen; };
        dach().DachNummer = 2;
        QDir().mkpath(ordner(2));
    }

    // Writes the components as the binary file (with its count file) under the given name.
    void binaer(const QString& name, const std::vector<Bauteil>& teile)
    {
        setzeBauteile(teile);
        int32_t anzahl = 0;
        ASSERT_TRUE(SaveBauteileQuick(ordner(2) + name, anzahl));
        // The table is emptied after writing, so components found later can only come from the
        // load and not from what the helper left in memory.
        setzeBauteile({});
    }

    void text(const std::vector<Bauteil>& teile)
    {
        testsupport::writeBytes(ordner(2) + "bauteile.bau", textBloecke(teile));
    }
};

// The binary file decides as soon as it exists. Without a count in either place the load gives
// nothing, although a readable text file with T@1 lies beside it.
TEST_F(DachBauteileTest, LoadOrder)
{
    struct Fall {
        const char* name;
        bool mitBinaer;
        bool zaehlImOrdner;     // bauteile.dai beside the binary file
        bool zaehlAlt;          // older layout: dach2.dai in the project folder
        bool mitText;
        QStringList ids;
    };
    const Fall faelle[] = {
        {"binary, count and text: binary wins", true, true, false, true, {"B@1", "B@2"}},
        {"binary without any count file: damage, not the text", true, false, false, true, {}},
        {"binary with the old count file", true, false, true, true, {"B@1", "B@2"}},
        {"text alone", false, false, false, true, {"T@1"}},
        {"nothing: no components", false, false, false, false, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Every case starts from an empty project folder, since a file left by the case before
        // would change which source is chosen.
        QDir(QStringLiteral("projekte/pro5")).removeRecursively();
        QDir().mkpath(ordner(2));
        if (f.mitBinaer)
            binaer("bauteile.baz", {modul("B@1", 0), modul("B@2", 1020)});
        // The helper writes the count file along with the binary file, so the cases that must do
        // without it take it away again.
        if (!f.zaehlImOrdner)
            QFile::remove(ordner(2) + "bauteile.dai");
        if (f.zaehlAlt)
            testsupport::writeBytes("projekte/pro5/dach2.dai", "Bauteile; 2\r\n");
        if (f.mitText)
            text({modul("T@1", 0)});
        listen = 0;
        project::ladeBauteileDach();
        EXPECT_EQ(ids(), f.ids);
        // The list is refreshed exactly once per load, also when no component was found, so it
        // cannot go on showing the previous roof.
        EXPECT_EQ(listen, 1);
    }
}

TEST_F(DachBauteileTest, OldPerComponentFilesInNumberOrder)
{
    // Written in the order 10, 1, 2, so the expected order matches neither the order of creation
    // nor a plain text sort, which would give bau1, bau10, bau2.
    for (int n : {10, 1, 2}) {
        testsupport::writeBytes(ordner(2) + QStringLiteral("bau%1.bau").arg(n),
                                QStringLiteral("Name;\"Teil %1\"\r\nBildname;\"b\"\r\nLayer;L_MODUL\r\nPosX; %2\r\n"
                                               "Breite; 100\r\nHoehe; 50\r\n").arg(n).arg(n * 10).toLatin1());
    }
    project::ladeBauteileDach();
    ASSERT_EQ(cs().AnzahlBauteile, 3);
    // The files have no Id line; the id is the file name without its extension.
    EXPECT_EQ(ids(), (QStringList{"bau1", "bau2", "bau10"}));
    EXPECT_EQ(cs().pBauteilMax, 3);
    EXPECT_EQ(bilder, (QList<int32_t>{1, 2, 3}));
    // Placed components count from 1. The rectangle is worked out from position and size: bau10
    // has PosX 100 and Breite 100, so Right is 200.
    for (int32_t i = 1; i <= 3; ++i) {
        const Bauteil& b = cs().Bauteile[static_cast<size_t>(i)];
        EXPECT_EQ(b.Nummer, i);
        EXPECT_EQ(b.Rechteck.Left, b.PosX);
        EXPECT_EQ(b.Rechteck.Right, b.PosX + 100);
        EXPECT_EQ(b.Rechteck.Bottom, 50);
    }
}

// The argument is the number of the backup: 2 reads bauteile2.baz with its own count file and must
// not write to the current pair.
TEST_F(DachBauteileTest, BackupCopyIsLoadedAndCurrentFileLeftAlone)
{
    binaer("bauteile.baz", {modul("AKTUELL@1", 0)});
    binaer("bauteile2.baz", {modul("SIKO@1", 0), modul("SIKO@2", 1020)});
    const QByteArray aktuell = testsupport::readBytes(ordner(2) + "bauteile.baz");
    project::ladeBauteileDach(2);
    EXPECT_EQ(ids(), (QStringList{"SIKO@1", "SIKO@2"}));
    EXPECT_TRUE(protEnthaelt("Lade SiKo projekte\\pro5\\dach2\\bauteile2.baz"));
    EXPECT_EQ(testsupport::readBytes(ordner(2) + "bauteile.baz"), aktuell);
}

// Neither the text file nor the intact current file may replace a backup that was asked for by
// number; the reason is kept in the project state.
TEST_F(DachBauteileTest, AMissingBackupIsReportedNotReplacedByTheTextFile)
{
    text({modul("TEXT@1", 0)});
    binaer("bauteile.baz", {modul("AKTUELL@1", 0)});
    project::ladeBauteileDach(3);
    EXPECT_EQ(cs().AnzahlBauteile, 0);
    EXPECT_EQ(project::state().BauteileNichtGeladen.grund,
              "Die Sicherung 3 (projekte/pro5/dach2/bauteile3.baz) ist nicht vorhanden.");
}

TEST_F(DachBauteileTest, DamagedOrUnreadablePairLoadsNothingAndProtectsTheFiles)
{
    struct Fall {
        const char* name;
        std::function<void()> beschaedige;
    };
    // Half of the file is cut away while the count file still announces three components.
    auto kuerze = [] {
        QByteArray b = testsupport::readBytes(ordner(2) + "bauteile.baz");
        b.truncate(b.size() / 2);
        testsupport::writeBytes(ordner(2) + "bauteile.baz", b);
    };
    const Fall faelle[] = {
        {"binary file cut off", kuerze},
        {"count file garbled", [] { testsupport::writeBytes(ordner(2) + "bauteile.dai", "Bauteile;zwei\r\n"); }},
        {"count file empty", [] { testsupport::writeBytes(ordner(2) + "bauteile.dai", ""); }},
        // A new binary file beside the count of an older save: 2 of 3 would be read silently.
        {"count file of another save", [] { testsupport::writeBytes(ordner(2) + "bauteile.dai", "Bauteile; 2\r\n"); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QDir(QStringLiteral("projekte/pro5")).removeRecursively();
        QDir().mkpath(ordner(2));
        binaer("bauteile.baz", {modul("B@1", 0), modul("B@2", 1020), modul("B@3", 2040)});
        // A stale text file (ImmerSchnellSichern keeps it) must not stand in for the pair.
        text({modul("T@1", 0)});
        f.beschaedige();
        // Taken after the damage, so the comparison below shows that neither the load nor the
        // refused save touches the damaged files.
        const auto vorher = dateien();
        ui->messages.clear();
        core::resetProtokoll();
        listen = 0;

        EXPECT_FALSE(project::ladeBauteileDach());
        EXPECT_TRUE(ids().isEmpty());
        EXPECT_EQ(cs().AnzahlBauteile, 0);
        // The list is refreshed on a failed load too, so it becomes empty together with the table.
        EXPECT_EQ(listen, 1);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages[0].text.startsWith("Die Bauteile des Daches konnten nicht geladen werden.\n"));
        EXPECT_TRUE(protEnthaelt("F:ladeBauteileDach:"));

        // Saving would put an empty roof over the files: refused until the roof is loaded again.
        dach().Dirty = 1;
        EXPECT_FALSE(project::savedach());
        EXPECT_EQ(dateien(), vorher);
        ASSERT_EQ(ui->messages.size(), 2);
        EXPECT_TRUE(ui->messages[1].text.startsWith("Das Dach wird nicht gespeichert, weil seine Bauteile nicht "
                                                    "geladen werden konnten:\n"));
        EXPECT_TRUE(ui->messages[1].text.endsWith("Bitte das Dach neu laden oder eine Sicherung laden."));
        // The roof stays marked as changed, because the refused save has stored nothing.
        EXPECT_NE(dach().Dirty, 0);
    }

    // A backup that loads ends the protection: the roof can be saved from it.
    binaer("bauteile1.baz", {modul("S@1", 0)});
    ASSERT_TRUE(project::ladeBauteileDach(1));
    EXPECT_EQ(ids(), (QStringList{"S@1"}));
    // This save replaces the pair damaged by the last case, so the plain load that follows finds
    // S@1 in the current files.
    EXPECT_TRUE(project::savedach());
    ASSERT_TRUE(project::ladeBauteileDach());
    EXPECT_EQ(ids(), (QStringList{"S@1"}));
}

// A readable count of 0 is a valid state, unlike a missing, empty or garbled one: no message
// appears, the text file is not consulted and saving stays possible.
TEST_F(DachBauteileTest, CountOfZeroBesideTheBinaryFileIsAnEmptyRoof)
{
    binaer("bauteile.baz", {});
    testsupport::writeBytes(ordner(2) + "bauteile.dai", "Bauteile; 0\r\n");
    text({modul("T@1", 0)});
    EXPECT_TRUE(project::ladeBauteileDach());
    EXPECT_TRUE(ids().isEmpty());
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_TRUE(project::savedach());
}

// All .bau files of the folder go, whatever their name, while other extensions stay.
TEST_F(DachBauteileTest, DeletingTextFiles)
{
    testsupport::writeBytes(ordner(2) + "bauteile.bau", "x\r\n");
    testsupport::writeBytes(ordner(2) + "bau3.bau", "x\r\n");
    testsupport::writeBytes(ordner(2) + "anderes.bau", "x\r\n");
    testsupport::writeBytes(ordner(2) + "bauteile.baz", "x");
    testsupport::writeBytes(ordner(2) + "1.mko", "x\r\n");
    EXPECT_EQ(project::loescheBauDateienDach(), 0);
    EXPECT_FALSE(QFileInfo::exists(ordner(2) + "bauteile.bau"));
    EXPECT_FALSE(QFileInfo::exists(ordner(2) + "bau3.bau"));
    EXPECT_FALSE(QFileInfo::exists(ordner(2) + "anderes.bau"));
    EXPECT_TRUE(QFileInfo::exists(ordner(2) + "bauteile.baz"));
    EXPECT_TRUE(QFileInfo::exists(ordner(2) + "1.mko"));
    EXPECT_TRUE(ui->messages.isEmpty());

    // A read-only file is reported, made writable and deleted with the others.
    testsupport::writeBytes(ordner(2) + "bau3.bau", "x\r\n");
    testsupport::writeBytes(ordner(2) + "bau4.bau", "x\r\n");
    QFile::setPermissions(ordner(2) + "bau3.bau", QFileDevice::ReadOwner);
    // The result counts the files that were write-protected, not those deleted: two files go here,
    // but only bau3.bau was read-only, so it is 1.
    EXPECT_EQ(project::loescheBauDateienDach(), 1);
    EXPECT_EQ(ui->texts(), (QStringList{"!!! Achtung die Datei projekte/pro5/dach2/bau3.bau ist schreibgeschützt. Das darf nicht sein !!!",
                                        "Der Schreibschutz wurde entfernt. Bitte die Ursache finden !!"}));
    EXPECT_FALSE(QFileInfo::exists(ordner(2) + "bau3.bau"));
    EXPECT_FALSE(QFileInfo::exists(ordner(2) + "bau4.bau"));
}

// The extension is matched without regard to case, so 1.BAK goes as well as bauteile.bak.
TEST_F(DachBauteileTest, BakLeftoversAreDeleted)
{
    testsupport::writeBytes(ordner(2) + "bauteile.bak", "x");
    testsupport::writeBytes(ordner(2) + "1.BAK", "x");
    testsupport::writeBytes(ordner(2) + "bauteile.baz", "x");
    project::sucheUndLoescheBakDach();
    EXPECT_FALSE(QFileInfo::exists(ordner(2) + "bauteile.bak"));
    EXPECT_FALSE(QFileInfo::exists(ordner(2) + "1.BAK"));
    EXPECT_TRUE(QFileInfo::exists(ordner(2) + "bauteile.baz"));
    EXPECT_TRUE(protEnthaelt("OK: BAK gelöscht:projekte\\pro5\\dach2\\"));

    // With the protocol emptied, a second run finds nothing to delete and must not log a deletion.
    core::resetProtokoll();
    project::sucheUndLoescheBakDach();
    EXPECT_FALSE(protEnthaelt("BAK"));
}

