// Long work polls STOP and lets the event loop run at least every LangeArbeit::kTaktMs of
// work, shows its progress once it has lasted a second, and one run may hold others: the
// outermost owns STOP, the input guard and the progress.
#include "common/TestSupport.h"
#include "core/BauteilAblage.h"
#include "core/CoreState.h"
#include "core/LangeArbeit.h"
#include "platform/Clock.h"
#include "platform/Ui.h"
#include <gtest/gtest.h>
#include <functional>
#include <optional>
#include <thread>

namespace {

class LangeArbeitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetLangeArbeitDienste();
        core::LangeArbeitDienste& d = core::langeArbeitDienste();
        d.ereignisse = [this] { ++pausen; };
        d.stopGedrueckt = [this] { return stop; };
        d.stopZuruecksetzen = [this] {
            stop = false;
            protokoll << "STOP zurück";
        };
        d.laufGeaendert = [this](bool an) { protokoll << (an ? "Sperre an" : "Sperre aus"); };
        d.zeigFortschritt = [this](const QString& t) { protokoll << (t.isEmpty() ? QStringLiteral("weg") : t); };
    }
    void TearDown() override { core::resetLangeArbeitDienste(); }

    platform::ManualClock uhr;
    int pausen = 0;
    bool stop = false;
    QStringList protokoll;
};

} // namespace

TEST_F(LangeArbeitTest, PausesByTheClockAndShowsProgressAfterASecond)
{
    {
        core::LangeArbeit arbeit(QStringLiteral("Dach laden"));
        // Each row: the work's time since the last step, and whether the event loop ran.
        const struct {
            int64_t ms;
            bool pause;
        } schritte[] = {{0, false}, {49, false}, {1, true}, {10, false}, {60, true}, {940, true}};
        for (const auto& s : schritte) {
            const int vorher = pausen;
            uhr.advance(s.ms);
            EXPECT_TRUE(arbeit.weiter(1, 4));
            EXPECT_EQ(pausen - vorher, s.pause ? 1 : 0) << s.ms;
        }
        EXPECT_TRUE(core::langeArbeitLaeuft());
        // The event loop's own time is no work: the next pause is kTaktMs of work later.
        core::langeArbeitDienste().ereignisse = [this] {
            ++pausen;
            uhr.advance(500);
        };
        uhr.advance(50);
        EXPECT_TRUE(core::arbeitsTakt());
        const int nachLangerPause = pausen;
        uhr.advance(49);
        EXPECT_TRUE(core::arbeitsTakt());
        EXPECT_EQ(pausen, nachLangerPause);
    }
    EXPECT_FALSE(core::langeArbeitLaeuft());
    EXPECT_EQ(protokoll, (QStringList{"STOP zurück", "Sperre an", "Dach laden 25 %", "Dach laden 25 %", "weg",
                                      "STOP zurück", "Sperre aus"}));
    // Without a run nothing pauses, whatever the clock says.
    uhr.advance(5000);
    const int ohne = pausen;
    EXPECT_TRUE(core::arbeitsTakt());
    EXPECT_EQ(pausen, ohne);
}

TEST_F(LangeArbeitTest, StopEndsTheOuterRunAndEveryRunInsideIt)
{
    stop = true;   // pressed while nothing ran: no STOP of the next run
    core::LangeArbeit aussen(QStringLiteral("Montage der Gruppe 1"));
    EXPECT_FALSE(stop);
    {
        core::LangeArbeit innen(QStringLiteral("Dach 1 speichern"));
        EXPECT_EQ(protokoll, (QStringList{"STOP zurück", "Sperre an"})) << "an inner run begins nothing";
        uhr.advance(1000);
        EXPECT_TRUE(innen.weiter());
        EXPECT_EQ(protokoll.last(), "Dach 1 speichern ...");
        stop = true;
        EXPECT_TRUE(innen.weiter()) << "STOP is seen at the next pause";
        uhr.advance(50);
        EXPECT_FALSE(innen.weiter());
        EXPECT_TRUE(core::arbeitGestoppt());
    }
    EXPECT_EQ(protokoll.last(), "Montage der Gruppe 1 ...") << "the outer run's progress again";
    EXPECT_TRUE(aussen.gestoppt());
    EXPECT_FALSE(aussen.weiter());
    EXPECT_FALSE(aussen.pause());
    // Another thread (a helper of a parallel load) never runs the event loop.
    bool fremd = true;
    const int vorher = pausen;
    std::thread([&] { fremd = core::arbeitsTakt(); }).join();
    EXPECT_FALSE(fremd);
    EXPECT_EQ(pausen, vorher);
}

// A refresh the program started itself shows no progress and ends at the planner's input as at
// STOP, told apart from STOP; a run inside it is of its kind. The input ends no command, and
// STOP pressed first stays STOP.
TEST_F(LangeArbeitTest, TheInputEndsARefreshButNoCommand)
{
    {
        core::LangeArbeit auffrischung(QStringLiteral("Liste aufbauen"), core::LaufArt::Auffrischung);
        EXPECT_TRUE(core::auffrischungLaeuft());
        uhr.advance(2000);
        EXPECT_TRUE(auffrischung.weiter(1, 2));
        EXPECT_EQ(auffrischung.anzeigeFaellig(), -1);
        core::LangeArbeit innen(QStringLiteral("Dach 1 laden"));
        EXPECT_TRUE(core::auffrischungLaeuft());
        core::unterbrichAuffrischung();
        EXPECT_FALSE(innen.weiter()) << "ends at the next step, the pause not waited for";
        EXPECT_TRUE(innen.unterbrochen());
        EXPECT_TRUE(core::arbeitGestoppt());
    }
    EXPECT_EQ(protokoll, (QStringList{"STOP zurück", "Sperre an", "STOP zurück", "Sperre aus"})) << "no progress";
    EXPECT_FALSE(core::auffrischungLaeuft());
    {
        core::LangeArbeit auffrischung(QStringLiteral("Liste aufbauen"), core::LaufArt::Auffrischung);
        stop = true;
        uhr.advance(50);
        EXPECT_FALSE(auffrischung.weiter());
        core::unterbrichAuffrischung();
        EXPECT_FALSE(auffrischung.unterbrochen()) << "STOP came first";
    }
    {
        core::LangeArbeit befehl(QStringLiteral("Dach 1 laden"));
        EXPECT_FALSE(core::auffrischungLaeuft());
        core::unterbrichAuffrischung();
        uhr.advance(50);
        EXPECT_TRUE(befehl.weiter());
        EXPECT_FALSE(befehl.unterbrochen());
    }
}

// Within a run, a component list that must move to grow is copied into its new storage in
// steps with a pause between them; whenever the event loop runs, the list holds every record at
// its index, and afterwards every record and the appended one are in place. Outside a run the
// list grows at once.
TEST_F(LangeArbeitTest, TheComponentListGrowsInStepsAndStaysWholeAtEveryPause)
{
    int64_t jetzt = 0;
    // Every step of the work lasts a pause's worth: each step pauses.
    platform::setTickSource([&jetzt] { return jetzt += core::LangeArbeit::kTaktMs; });
    const size_t stueck = core::taktStueck<Bauteil>();
    const auto legeListe = [stueck] {
        auto& liste = core::state().Bauteile;
        liste.assign(1, Bauteil());
        for (size_t i = 1; i <= 3 * stueck; ++i) {
            Bauteil b;
            b.Nummer = static_cast<int32_t>(i);
            b.Id = QStringLiteral("T@") + QString::number(i);
            liste.push_back(b);
        }
        liste.shrink_to_fit();
        core::state().AnzahlBauteile = static_cast<int32_t>(3 * stueck);
    };
    const auto ganz = [](size_t n) {
        const auto& liste = core::state().Bauteile;
        if (liste.size() < n)
            return false;
        for (size_t i = 1; i < n; ++i)
            if (liste[i].Nummer != static_cast<int32_t>(i) || liste[i].Id != QStringLiteral("T@") + QString::number(i))
                return false;
        return true;
    };
    bool immerGanz = true;
    core::langeArbeitDienste().ereignisse = [&] {
        ++pausen;
        immerGanz = immerGanz && ganz(3 * stueck + 1);
    };
    Bauteil neu;
    neu.Nummer = static_cast<int32_t>(3 * stueck + 1);
    neu.Id = QStringLiteral("T@") + QString::number(3 * stueck + 1);

    struct Fall {
        const char* name;
        std::function<void()> wachsen;
        size_t platz;
        size_t danach;   // records afterwards
    };
    const Fall faelle[] = {
        {"an append past the room doubles it", [&] { core::setzeBauteil(neu.Nummer, neu); }, 6 * stueck + 2,
         3 * stueck + 2},
        {"room made ahead", [&] { core::machPlatzFuer(static_cast<int64_t>(5 * stueck)); }, 8 * stueck + 1,
         3 * stueck + 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        legeListe();
        pausen = 0;
        {
            core::LangeArbeit arbeit(QStringLiteral("Montage der Gruppe 1"));
            f.wachsen();
        }
        EXPECT_GE(pausen, 3) << "a pause after each step of the copy";
        EXPECT_TRUE(immerGanz);
        EXPECT_EQ(core::state().Bauteile.size(), f.danach);
        EXPECT_TRUE(ganz(f.danach));
        EXPECT_GE(core::state().Bauteile.capacity(), f.platz);
        // Outside a run: at once, without a pause.
        legeListe();
        pausen = 0;
        f.wachsen();
        EXPECT_EQ(pausen, 0);
        EXPECT_EQ(core::state().Bauteile.size(), f.danach);
        EXPECT_TRUE(ganz(f.danach));
        EXPECT_GE(core::state().Bauteile.capacity(), f.platz);
    }
    core::resetState();
}

// The bytes of a file being built: within a run, a buffer that must move to grow is copied in
// pieces with a pause between them, and a large part is appended in pieces; the bytes are those
// of a plain append. Outside a run, at once.
TEST_F(LangeArbeitTest, ByteBuffersGrowAndAppendInPieces)
{
    int64_t jetzt = 0;
    // Every step of the work lasts a pause's worth: each step pauses.
    platform::setTickSource([&jetzt] { return jetzt += core::LangeArbeit::kTaktMs; });
    const qsizetype stueck = static_cast<qsizetype>(core::taktStueck<char>());
    const auto muster = [](qsizetype n, char von) {
        QByteArray b(n, Qt::Uninitialized);
        for (qsizetype i = 0; i < n; ++i)
            b[i] = static_cast<char>(von + i % 23);
        return b;
    };
    const QByteArray gross = muster(3 * stueck + 17, 'a');
    const QByteArray klein = muster(100, 'A');

    struct Fall {
        const char* name;
        QByteArray vorher;
        QByteArray teil;
        bool inStuecken;   // within a run, a pause after each piece
    };
    const Fall faelle[] = {
        {"a large buffer moves in pieces", gross, klein, true},
        {"a large part goes in pieces", klein, gross, true},
        {"into an empty buffer", QByteArray(), gross, true},
        {"small onto small: at once", klein, klein, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const bool imLauf : {true, false}) {
            SCOPED_TRACE(imLauf ? "within a run" : "outside a run");
            QByteArray b = f.vorher;
            b.squeeze();
            std::optional<core::LangeArbeit> arbeit;
            if (imLauf)
                arbeit.emplace(QStringLiteral("Dach1 speichern"));
            pausen = 0;
            core::haengeAnMitTakt(b, f.teil);
            arbeit.reset();
            EXPECT_EQ(b, f.vorher + f.teil);
            if (imLauf && f.inStuecken)
                EXPECT_GE(pausen, 3);
            else
                EXPECT_EQ(pausen, 0);
        }
    }

    // Room made ahead keeps the bytes and gives the room asked for.
    QByteArray b = gross;
    b.squeeze();
    {
        core::LangeArbeit arbeit(QStringLiteral("Dach1 speichern"));
        pausen = 0;
        core::platzMitTakt(b, 8 * stueck);
        EXPECT_GE(pausen, 3);
    }
    EXPECT_EQ(b, gross);
    EXPECT_GE(b.capacity(), 8 * stueck);
}
