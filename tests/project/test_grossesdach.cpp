// A roof far beyond the component bound: its load lets the event loop run (the test's own
// 50 ms timer, standing for the heartbeat, ticks at least once a second of work) and STOP ends
// it with the roof's files as they were and the roof unloaded and protected; a save above the
// bound is refused before anything is written; the text save of a large roof writes its bytes in
// steps and stops with the old files.
#include "DachFixture.h"
#include "common/ArbeitsUhr.h"
#include "core/BauteilBinaer.h"
#include "core/BauteilText.h"
#include "platform/Cp1252.h"
#include <algorithm>
#include <optional>

using namespace dachtest;

namespace {

class GrossesDachTest : public DachFixture {
protected:
    void SetUp() override
    {
        DachFixture::SetUp();
        uhr_.emplace();
    }
    void TearDown() override
    {
        uhr_.reset();
        DachFixture::TearDown();
    }

    // Roof 1 on disk with n components, most of them screws (layer 12) and every 20th a
    // module: as the binary pair, built record by record (the writers refuse such a roof),
    // or as the text file.
    static void schreibeDach(int32_t n, bool binaer)
    {
        QDir().mkpath(ordner(1));
        platform::TextFileWriter roof;
        project::Dach d;
        d.DachNummer = 1;
        d.Name = QStringLiteral("Gross");
        for (const QString& z : project::dachBlockZeilen(d))
            roof.line(z);
        ASSERT_TRUE(roof.save(QStringLiteral("projekte/pro5/dach1.dac")));
        QByteArray bytes;
        if (binaer) {
            bytes.reserve(static_cast<qsizetype>(n) * 300);
            ASSERT_TRUE(schreibBauteilBinaer(bytes, Bauteil()));
        }
        Bauteil b;
        b.Id = QStringLiteral("S");
        b.Bildname = QStringLiteral("s");
        b.Anzahl = 1;
        for (int32_t i = 1; i <= n; ++i) {
            b.Layer = i % 20 == 0 ? 8 : 12;
            b.PosX = i;
            if (binaer) {
                ASSERT_TRUE(schreibBauteilBinaer(bytes, b));
            } else {
                bytes += "'START BAUTEIL\r\nId;S\r\nLayer;";
                bytes += b.Layer == 8 ? "L_MODUL" : "L_MONT4";
                bytes += "\r\nBildname;\"s\"\r\nPosX;" + QByteArray::number(i) + "\r\n'ENDE BAUTEIL\r\n";
            }
        }
        if (binaer) {
            ASSERT_TRUE(testsupport::writeBytes(ordner(1) + QStringLiteral("bauteile.baz"), bytes));
            ASSERT_TRUE(testsupport::writeBytes(ordner(1) + QStringLiteral("bauteile.dai"), dimsInhalt(n)));
        } else {
            ASSERT_TRUE(testsupport::writeBytes(ordner(1) + QStringLiteral("bauteile.bau"), bytes));
        }
    }

    bool meldungEnthaelt(const QString& teil)
    {
        return std::any_of(ui.get().messages.begin(), ui.get().messages.end(),
                           [&](const platform::ScriptedUi::Message& m) { return m.text.contains(teil); });
    }

    testsupport::ArbeitsUhr& uhr() { return *uhr_; }

private:
    std::optional<testsupport::ArbeitsUhr> uhr_;
};

} // namespace

TEST_F(GrossesDachTest, LoadOf200000ComponentsKeepsTheEventLoopAliveAndStopsOnStop)
{
    const struct {
        const char* was;
        bool binaer;
        int stopBei;
        int32_t geladen;   // components afterwards; 0 with the roof protected
        const char* meldung;
    } faelle[] = {
        // The binary reader thins the screws out, as it always did with an oversized roof.
        {"binary file, to its end", true, 0, 10000, "Nun sind es  10000 Bauteile"},
        {"binary file, STOP", true, 20, 0, "Das Laden wurde mit STOP abgebrochen"},
        // The text reader refuses a file beyond the bound, having kept no more than the bound.
        {"text file, to its end", false, 0, 0, "enthält mehr als 32766 Bauteile"},
        {"text file, STOP", false, 2, 0, "Das Laden wurde mit STOP abgebrochen"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        QDir(QStringLiteral("projekte/pro5")).removeRecursively();
        schreibeDach(200000, f.binaer);
        const auto vorher = dateien();
        ui->messages.clear();
        uhr().pausen = 0;
        uhr().stopBei = f.stopBei;
        if (f.stopBei)
            uhr().schnell();
        else
            platform::setTickSource(testsupport::prozessMs);

        testsupport::Herzschlag herz;
        herz.start();
        EXPECT_TRUE(project::ladeDach(1));
        herz.stop();

        EXPECT_GE(uhr().pausen, f.stopBei);
        if (f.binaer) {
            EXPECT_GT(herz.ticks, 0);
        }
        EXPECT_LE(herz.groessteLuecke, 1000) << "processor ms without a tick of the timer; ticks: " << herz.ticks;
        EXPECT_EQ(cs().AnzahlBauteile, f.geladen);
        EXPECT_TRUE(meldungEnthaelt(QString::fromUtf8(f.meldung)));
        EXPECT_EQ(dateien(), vorher) << "the roof's files stay as they were";
        if (f.geladen == 0) {
            EXPECT_EQ(cs().Bauteile.size(), 1u);
            EXPECT_EQ(project::state().BauteileNichtGeladen.dach, 1);
            // Protected: no save writes what was read so far over the roof's files.
            dach().Dirty = 1;
            EXPECT_FALSE(project::savedach());
            EXPECT_EQ(dateien(), vorher);
        }
        EXPECT_FALSE(core::langeArbeitLaeuft());
    }
}

TEST_F(GrossesDachTest, SaveAboveTheBoundIsRefusedAndTheFilesStayByteForByte)
{
    for (const int16_t methode : {0, 1}) {
        SCOPED_TRACE(methode);
        core::einstellungen().SaveMethodeNeu = methode;
        core::einstellungen().ImmerSchnellSichern = 0;
        aktuellesDach(1);
        ASSERT_TRUE(project::savedach());
        const auto vorher = dateien();
        const QByteArray kopieVorher = testsupport::readBytes(QStringLiteral("dummy.bin"));

        // 40 000 components, 100 of them deleted: 39 900 would be written.
        std::vector<Bauteil> teile(40000, modul(QStringLiteral("R1MODULE@1"), 0));
        for (size_t i = 0; i < 100; ++i)
            teile[i].Loeschflag = 1;
        setzeBauteile(teile);
        dach().Dirty = 1;
        ui->messages.clear();
        EXPECT_FALSE(project::savedach());
        EXPECT_EQ(dateien(), vorher);
        EXPECT_EQ(testsupport::readBytes(QStringLiteral("dummy.bin")), kopieVorher) << "not even the local copy";
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages[0].text.contains(
            QStringLiteral("Das Dach hat 39900 Bauteile, gespeichert werden können höchstens 32766")))
            << ui->messages[0].text.toStdString();
        EXPECT_EQ(dach().Dirty, 1) << "what is not on disk does not count as saved";

        // The binary writers on their own hold the same bound.
        int32_t count = -1;
        QString fehler;
        EXPECT_FALSE(SaveBauteileQuickNeu(ordner(1) + QStringLiteral("bauteile.baz"), count, &fehler));
        EXPECT_FALSE(SaveBauteileQuick(ordner(1) + QStringLiteral("bauteile.baz"), count, &fehler));
        EXPECT_TRUE(fehler.contains(QStringLiteral("höchstens 32766"))) << fehler.toStdString();
        EXPECT_EQ(dateien(), vorher);

        // At the bound the roof is saved.
        teile.resize(32766 + 100);
        setzeBauteile(teile);
        EXPECT_TRUE(project::savedach());
    }
}

// The text save of a roof whose text file takes megabytes: its blocks (and the export's copy of
// them) are appended in pieces with the run's pauses between them, yet the files hold the bytes
// of the blocks one after another; the old layout's file per component goes in the same step.
// A STOP at any pause before the files are replaced leaves every file as it was.
TEST_F(GrossesDachTest, TextSaveOfALargeRoofWritesTheSameBytesAndStopsWithTheOldFiles)
{
    core::einstellungen().ImmerSchnellSichern = 0;
    std::vector<Bauteil> teile;
    for (int32_t i = 1; i <= 3000; ++i) {
        Bauteil b = modul(QStringLiteral("R1MODULE@") + QString::number(i), 10 * i, i % 3 == 0 ? 12 : 8);
        b.Name = QStringLiteral("Modul Größe ") + QString::number(i % 7);
        if (i % 5 == 0) {
            b.Teilsets = {ToolRef{}, ToolRef{QStringLiteral("MITTELKLEMME"), 2, 0, 0}};
            b.Teilsetz = 1;
        }
        teile.push_back(b);
    }
    const int32_t alteDateien = 600;
    const auto legeDach = [&] {
        QDir(QStringLiteral("projekte/pro5")).removeRecursively();
        QDir().mkpath(ordner(1));
        aktuellesDach(1);
        setzeBauteile(teile);
        for (int32_t i = 1; i <= alteDateien; ++i)
            ASSERT_TRUE(testsupport::writeBytes(ordner(1) + QStringLiteral("bau%1.bau").arg(i), "Name;\"alt\"\r\n"));
        dach().Dirty = 1;
    };
    QByteArray bloecke;
    for (const Bauteil& b : teile)
        bloecke += platform::toCp1252(bauteilBlockZeilen(b).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    ASSERT_GT(bloecke.size(), 2 * 1024 * 1024);
    uhr().schnell();

    legeDach();
    ASSERT_TRUE(project::savedach());
    EXPECT_EQ(testsupport::readBytes(ordner(1) + QStringLiteral("bauteile.bau")), bloecke);
    EXPECT_FALSE(QFileInfo::exists(ordner(1) + QStringLiteral("bau1.bau")));
    EXPECT_FALSE(QFileInfo::exists(ordner(1) + QStringLiteral("bau600.bau")));
    EXPECT_GT(uhr().pausen, 10);

    // The export appends the roof block and the component blocks to what its file holds.
    const QByteArray kopf = "'PROJEKT START\r\n";
    ASSERT_TRUE(testsupport::writeBytes(QStringLiteral("P5D1.exp"), kopf));
    ASSERT_TRUE(project::savedach(QStringLiteral("P5D1.exp"), true, true));
    const QByteArray dachBlock =
        platform::toCp1252(project::dachBlockZeilen(dach()).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    EXPECT_EQ(testsupport::readBytes(QStringLiteral("P5D1.exp")), kopf + dachBlock + bloecke);

    int gestoppt = 0;
    for (const int stopBei : {1, 20, 60, 100, 140, 180, 250, 400}) {
        SCOPED_TRACE(stopBei);
        legeDach();
        const auto vorher = dateien();
        ui->messages.clear();
        uhr().pausen = 0;
        uhr().stopBei = stopBei;
        const bool ok = project::savedach();
        uhr().stopBei = 0;
        if (ok) {
            EXPECT_EQ(testsupport::readBytes(ordner(1) + QStringLiteral("bauteile.bau")), bloecke);
            EXPECT_FALSE(QFileInfo::exists(ordner(1) + QStringLiteral("bau1.bau")));
            continue;
        }
        ++gestoppt;
        EXPECT_EQ(dateien(), vorher) << "a stopped save replaces no file and removes none";
        EXPECT_NE(dach().Dirty, 0);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages[0].text.contains(core::speichernGestopptText())) << ui->messages[0].text.toStdString();
    }
    EXPECT_GE(gestoppt, 3);
}
