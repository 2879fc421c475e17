// Long work polls STOP and lets the event loop run at least every LangeArbeit::kTaktMs of
// work, shows its progress once it has lasted a second, and one run may hold others: the
// outermost owns STOP, the input guard and the progress.
#include "common/TestSupport.h"
#include "core/LangeArbeit.h"
#include "platform/Clock.h"
#include "platform/Ui.h"
#include <gtest/gtest.h>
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
