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
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace dachtest;

namespace {

class GrossesDachTest : public DachFixture {
protected:
    void SetUp() override
    {
        DachFixture::SetUp();
        uhr_.emplace();
        uhr_->schrittUhr();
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

// Puts the disk steps of a roof save's file set in a fixed order with the pauses of the window's
// thread. The set is written on a helper thread while the window's thread waits, pausing at each
// of its polls; how many polls fall before or on a step of the set, the disk and the load decide.
// - The set's first step waits for the window's next pause: a STOP pressed at a pause before
//   that one (stopVorDemSatz) is in effect before the set writes anything, and
//   letztePauseVorDemSatz is the last such pause.
// - At the halt, a chosen step of the set, the helper waits until STOP is in effect, which the
//   window presses at its first pause after the helper got there.
// STOP is also pressed at pause stopBei of the uhr (0: not so).
class SatzTakt {
public:
    // The mal-th step of this kind on the file named datei.
    struct Halt {
        platform::FileStep schritt;
        const char* datei;
        int mal;
    };
    // The set of the roof whose folder is given (it must be there).
    SatzTakt(testsupport::ArbeitsUhr& uhr, const QString& ordner, int stopBei = 0, std::optional<Halt> halt = {})
        : dachOrdner_(QDir(ordner).canonicalPath()), projektOrdner_(QFileInfo(dachOrdner_).path()),
          dachDatei_(QDir(ordner).dirName() + QStringLiteral(".dac")), uhr_(uhr), stopBei_(stopBei), halt_(halt),
          fenster_(std::this_thread::get_id())
    {
        core::LangeArbeitDienste& d = core::langeArbeitDienste();
        alteEreignisse_ = d.ereignisse;
        alterStop_ = d.stopGedrueckt;
        d.ereignisse = [this] {
            if (begonnen_)
                freigegeben_ = true;
            alteEreignisse_();
        };
        d.stopGedrueckt = [this] {
            if (!freigegeben_)
                letztePauseVorDemSatz = uhr_.pausen;
            if (!gedrueckt && ((stopBei_ > 0 && uhr_.pausen >= stopBei_) || amHalt_)) {
                gedrueckt = true;
                stopVorDemSatz = !freigegeben_;
            }
            return gedrueckt;
        };
        platform::setFileStepFault([this](platform::FileStep s, const QString& pfad) {
            schritt(s, pfad);
            return 0;
        });
    }
    ~SatzTakt()
    {
        platform::setFileStepFault({});
        core::LangeArbeitDienste& d = core::langeArbeitDienste();
        d.ereignisse = alteEreignisse_;
        d.stopGedrueckt = alterStop_;
    }
    SatzTakt(const SatzTakt&) = delete;
    SatzTakt& operator=(const SatzTakt&) = delete;

    bool gedrueckt = false;
    bool stopVorDemSatz = false;
    int letztePauseVorDemSatz = 0;

private:
    void schritt(platform::FileStep s, const QString& pfad)
    {
        // The window's own writes (the protocol after a failure), and a helper's before the set
        // (the local copy of the binary file), are no steps of the set.
        if (std::this_thread::get_id() == fenster_ || !imSatz(pfad))
            return;
        if (!begonnen_.exchange(true))
            while (!freigegeben_)
                std::this_thread::yield();
        if (halt_ && s == halt_->schritt && QFileInfo(pfad).fileName() == QLatin1String(halt_->datei) &&
            ++gesehen_ == halt_->mal) {
            amHalt_ = true;
            // On a helper thread core::arbeitsTakt only reads the run's STOP.
            while (core::arbeitsTakt())
                std::this_thread::yield();
        }
    }

    // The set's files: those of the roof's folder, and the roof file beside it.
    bool imSatz(const QString& pfad) const
    {
        const QFileInfo datei(pfad);
        const QString ordner = QFileInfo(datei.path()).canonicalFilePath();
        return ordner == dachOrdner_ || (ordner == projektOrdner_ && datei.fileName() == dachDatei_);
    }

    const QString dachOrdner_;
    const QString projektOrdner_;
    const QString dachDatei_;
    testsupport::ArbeitsUhr& uhr_;
    const int stopBei_;
    const std::optional<Halt> halt_;
    const std::thread::id fenster_;
    std::function<void()> alteEreignisse_;
    std::function<bool()> alterStop_;
    std::atomic<bool> begonnen_{false};
    std::atomic<bool> freigegeben_{false};
    std::atomic<bool> amHalt_{false};
    int gesehen_ = 0;   // on the helper only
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

        testsupport::Herzschlag herz;
        herz.start();
        EXPECT_TRUE(project::ladeDach(1));
        herz.stop();

        // Every step at which the load may pause, pauses: the event loop ran, at every step.
        EXPECT_GT(uhr().pausen, 0);
        EXPECT_GE(uhr().pausen, f.stopBei);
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
// A STOP at any pause before the files are replaced leaves every file as it was and the save
// says so; a STOP once the set's step is recorded no longer stops it, and the files are the new
// ones; never are they some of each.
//
// Where a STOP falls is known exactly, whatever the disk and the load: every step of the save
// pauses (the step clock), the pauses are counted on a save run to its end first, and the file
// set, written on a helper thread while the window's thread polls, is put in a fixed order with
// those pauses (SatzTakt), which tells for each STOP whether it came before the set began.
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

    // To its end: the bytes, and the pauses, those before the set began among them.
    legeDach();
    int pausenGesamt = 0;
    int pausenVorDemSatz = 0;
    {
        SatzTakt takt(uhr(), ordner(1));
        ASSERT_TRUE(project::savedach());
        pausenGesamt = uhr().pausen;
        pausenVorDemSatz = takt.letztePauseVorDemSatz;
    }
    EXPECT_EQ(testsupport::readBytes(ordner(1) + QStringLiteral("bauteile.bau")), bloecke);
    EXPECT_FALSE(QFileInfo::exists(ordner(1) + QStringLiteral("bau1.bau")));
    EXPECT_FALSE(QFileInfo::exists(ordner(1) + QStringLiteral("bau600.bau")));
    ASSERT_GT(pausenVorDemSatz, 10) << "the blocks are made with pauses between them";
    ASSERT_GT(pausenGesamt, pausenVorDemSatz);

    // The export appends the roof block and the component blocks to what its file holds.
    const QByteArray kopf = "'PROJEKT START\r\n";
    ASSERT_TRUE(testsupport::writeBytes(QStringLiteral("P5D1.exp"), kopf));
    ASSERT_TRUE(project::savedach(QStringLiteral("P5D1.exp"), true, true));
    const QByteArray dachBlock =
        platform::toCp1252(project::dachBlockZeilen(dach()).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    EXPECT_EQ(testsupport::readBytes(QStringLiteral("P5D1.exp")), kopf + dachBlock + bloecke);

    // STOP at a pause: spread over those before the set began, from the first to the last, and
    // over those after; or STOP pressed while the helper is held at a step of the set. A STOP at a
    // pause is sure of its outcome when it came before the set; else the files are the old or the
    // new ones, whole.
    struct Fall {
        std::string was;
        int stopBei;
        std::optional<SatzTakt::Halt> halt;
        enum { Gestoppt, Gespeichert, EinesVonBeiden } erwartet;
    };
    std::vector<Fall> faelle;
    for (const int teil : {0, 1, 2, 3, 4}) {
        const int stopBei = std::max(1, pausenVorDemSatz * teil / 4);
        if (faelle.empty() || faelle.back().stopBei != stopBei)
            faelle.push_back({"pause " + std::to_string(stopBei), stopBei, {}, Fall::EinesVonBeiden});
    }
    for (const int stopBei : {pausenVorDemSatz + 1, (pausenVorDemSatz + pausenGesamt) / 2, pausenGesamt})
        faelle.push_back({"pause " + std::to_string(stopBei) + " of " + std::to_string(pausenGesamt), stopBei, {},
                          Fall::EinesVonBeiden});
    using platform::FileStep;
    faelle.push_back({"while the binary file is made", 0, SatzTakt::Halt{FileStep::Create, "bauteile.baz", 1},
                      Fall::Gestoppt});
    faelle.push_back({"while the text file is written", 0, SatzTakt::Halt{FileStep::Write, "bauteile.bau", 1},
                      Fall::Gestoppt});
    faelle.push_back({"while the text file is synced", 0, SatzTakt::Halt{FileStep::Sync, "bauteile.bau", 1},
                      Fall::Gestoppt});
    faelle.push_back({"once the journal records the step", 0, SatzTakt::Halt{FileStep::Create, "bauteile.jrn", 2},
                      Fall::Gespeichert});

    int vorDemSatzGestoppt = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        legeDach();
        const auto vorher = dateien();
        ui->messages.clear();
        uhr().pausen = 0;
        bool ok = false;
        bool gedrueckt = false;
        bool vorDemSatz = false;
        {
            SatzTakt takt(uhr(), ordner(1), f.stopBei, f.halt);
            ok = project::savedach();
            gedrueckt = takt.gedrueckt;
            vorDemSatz = takt.stopVorDemSatz;
        }
        // A save with fewer polls than the one counted may end before a late pause.
        const auto erwartet = !gedrueckt ? Fall::Gespeichert : vorDemSatz ? Fall::Gestoppt : f.erwartet;
        if (f.halt) {
            EXPECT_TRUE(gedrueckt);
            EXPECT_FALSE(vorDemSatz);
        }
        if (erwartet != Fall::EinesVonBeiden) {
            EXPECT_EQ(ok, erwartet == Fall::Gespeichert);
        }
        if (ok) {
            EXPECT_EQ(testsupport::readBytes(ordner(1) + QStringLiteral("bauteile.bau")), bloecke);
            EXPECT_FALSE(QFileInfo::exists(ordner(1) + QStringLiteral("bau1.bau")));
            EXPECT_EQ(dach().Dirty, 0);
            EXPECT_TRUE(ui->messages.isEmpty());
            continue;
        }
        vorDemSatzGestoppt += vorDemSatz ? 1 : 0;
        EXPECT_EQ(dateien(), vorher) << "a stopped save replaces no file and removes none";
        EXPECT_NE(dach().Dirty, 0);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages[0].text.contains(core::speichernGestopptText())) << ui->messages[0].text.toStdString();
    }
    // The first pause comes long before the set: at least that STOP was sure to come before it.
    EXPECT_GE(vorDemSatzGestoppt, 1);
}
