#include "controls/Bildtakt.h"
#include "platform/Clock.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using controls::Bildtakt;

namespace {

// "b<i>", appended: GCC 12 at -O3 takes "b" + std::to_string(i) for a copy beyond any object's
// size (-Wstringop-overflow, a false warning) and the Release build of the tests stops on it.
std::string bildMarke(int i) { return std::string("b").append(std::to_string(i)); }

// A driver on a manual clock with a record of what it did: "b<i>" per frame, "e" at the end.
struct Protokollierter {
    platform::ManualClock uhr{1000};
    Bildtakt takt;
    std::vector<std::string> gesehen;

    void starte(int anzahl)
    {
        takt.starte(anzahl, [this](int i) { gesehen.push_back(bildMarke(i)); },
                    [this] { gesehen.push_back("e"); });
    }
    void weiter(int64_t ms)
    {
        uhr.advance(ms);
        takt.tick();
    }
};

} // namespace

// Frames come strictly more than 10 ms apart; the end step one interval after the last frame.
TEST(Bildtakt, ShowsOneFramePerIntervalAndEndsOneIntervalAfterTheLast)
{
    Protokollierter p;
    p.starte(3);
    EXPECT_EQ(p.gesehen, (std::vector<std::string>{"b0"}));
    const struct {
        int64_t ms;
        std::vector<std::string> danach;
        bool laeuft;
    } schritte[] = {
        {10, {"b0"}, true},               // exactly 10 ms: too early
        {1, {"b0", "b1"}, true},          // 11 ms after frame 0
        {5, {"b0", "b1"}, true},
        {6, {"b0", "b1", "b2"}, true},
        {11, {"b0", "b1", "b2", "e"}, false},
        {50, {"b0", "b1", "b2", "e"}, false},   // a late tick after the end does nothing
    };
    for (const auto& s : schritte) {
        p.weiter(s.ms);
        EXPECT_EQ(p.gesehen, s.danach) << "after +" << s.ms;
        EXPECT_EQ(p.takt.laeuft(), s.laeuft);
    }
}

TEST(Bildtakt, ALongPauseStillShowsOnlyOneFramePerTick)
{
    Protokollierter p;
    p.starte(3);
    p.weiter(500);
    EXPECT_EQ(p.gesehen, (std::vector<std::string>{"b0", "b1"}));
}

TEST(Bildtakt, EndingARunEarly)
{
    const struct {
        const char* name;
        void (Bildtakt::*wie)();
        std::vector<std::string> erwartet;
    } faelle[] = {
        {"vollende runs the end step now", &Bildtakt::vollende, {"b0", "b1", "e"}},
        {"abbreche drops the end step", &Bildtakt::abbreche, {"b0", "b1"}},
    };
    for (const auto& f : faelle) {
        Protokollierter p;
        p.starte(10);
        p.weiter(11);
        (p.takt.*f.wie)();
        EXPECT_FALSE(p.takt.laeuft()) << f.name;
        (p.takt.*f.wie)();   // a second call on a stopped driver does nothing
        for (int i = 0; i < 5; ++i)
            p.weiter(20);
        EXPECT_EQ(p.gesehen, f.erwartet) << f.name;
    }
}

TEST(Bildtakt, NoFramesRunsTheEndStepAtOnce)
{
    Protokollierter p;
    p.starte(0);
    EXPECT_EQ(p.gesehen, (std::vector<std::string>{"e"}));
    EXPECT_FALSE(p.takt.laeuft());
}

TEST(Bildtakt, ANewRunDropsTheEndStepOfTheOldOne)
{
    Protokollierter p;
    p.starte(5);
    p.takt.starte(1, [&](int) { p.gesehen.push_back("neu"); }, [&] { p.gesehen.push_back("neu-e"); });
    p.weiter(11);
    p.weiter(11);
    EXPECT_EQ(p.gesehen, (std::vector<std::string>{"b0", "neu", "neu-e"}));
}

// A frame that ends its own run (a handler reacting to the size change) leaves no frame and
// no tick of the old run behind.
TEST(Bildtakt, AFrameThatEndsItsRunStopsThere)
{
    platform::ManualClock uhr;
    Bildtakt takt;
    int frames = 0, enden = 0, gemeldet = 0;
    QObject::connect(&takt, &Bildtakt::bildGezeigt, [&](int) { ++gemeldet; });
    takt.starte(
        5,
        [&](int i) {
            ++frames;
            if (i == 1)
                takt.vollende();
        },
        [&] { ++enden; });
    for (int i = 0; i < 6; ++i) {
        uhr.advance(11);
        takt.tick();
    }
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(enden, 1);
    EXPECT_EQ(gemeldet, 1);   // frame 1 ended the run before it was reported
}

// On the real clock the event loop runs between frames: a zero-delay timer posted after the
// first frame fires before the second, and no two frames are 10 ms or less apart.
TEST(Bildtakt, DoesNotBlockTheEventLoop)
{
    Bildtakt takt;
    std::vector<int64_t> zeiten;
    std::vector<std::string> folge;
    QEventLoop schleife;
    takt.starte(
        4,
        [&](int i) {
            zeiten.push_back(platform::tickCount());
            folge.push_back(bildMarke(i));
            if (i == 0)
                QTimer::singleShot(0, [&] { folge.push_back("timer"); });
        },
        [&] {
            zeiten.push_back(platform::tickCount());
            schleife.quit();
        });
    QTimer::singleShot(5000, &schleife, &QEventLoop::quit);
    schleife.exec();
    ASSERT_EQ(folge, (std::vector<std::string>{"b0", "timer", "b1", "b2", "b3"}));
    ASSERT_EQ(zeiten.size(), 5u);
    for (size_t i = 1; i < zeiten.size(); ++i)
        EXPECT_GT(zeiten[i] - zeiten[i - 1], Bildtakt::Mindestabstand) << i;
}
