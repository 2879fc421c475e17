#include "platform/Parallel.h"
#include <cstdint>
#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include <vector>

// Parts that become ready step by step run exactly once each, whoever takes them; parts that
// never become ready never run, and the job then reports itself incomplete.
TEST(Fliessband, EveryReadyPartRunsOnceAndOnlyThose)
{
    const struct {
        const char* was;
        int teile;
        int helfer;
        std::vector<int> schritte;   // bereit(...) calls in order
        int fertigBis;               // parts that must have run
    } faelle[] = {
        {"no parts", 0, 3, {}, 0},
        {"one part, no helper", 1, 0, {1}, 1},
        {"all ready at once", 40, 7, {40}, 40},
        {"ready step by step", 40, 3, {1, 2, 2, 9, 30, 40}, 40},
        {"more helpers than parts", 3, 16, {3}, 3},
        {"only some become ready", 40, 5, {5, 12}, 12},
        {"none becomes ready", 10, 4, {}, 0},
        {"a step back is ignored", 10, 2, {6, 3}, 6},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        std::vector<std::atomic<int>> laeufe(static_cast<size_t>(f.teile));
        for (auto& l : laeufe)
            l = 0;
        bool ok = false;
        {
            platform::Fliessband band(f.teile, f.helfer, [&](int k) {
                // Some work, so that helpers and the caller overlap.
                std::this_thread::sleep_for(std::chrono::microseconds(100));
                ++laeufe[static_cast<size_t>(k)];
            });
            for (int s : f.schritte) {
                band.bereit(s);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            ok = band.abschliessen();
        }
        EXPECT_EQ(ok, f.fertigBis == f.teile);
        for (int k = 0; k < f.teile; ++k)
            EXPECT_EQ(laeufe[static_cast<size_t>(k)], k < f.fertigBis ? 1 : 0) << "part " << k;
    }
}

// A job left without abschliessen ends in its destructor: the parts being worked on finish
// before the data they use goes away.
TEST(Fliessband, DestructorWaitsForRunningParts)
{
    std::atomic<int> laeufe{0};
    {
        std::vector<int> daten(8, 0);
        platform::Fliessband band(8, 4, [&](int k) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            daten[static_cast<size_t>(k)] = k;
            ++laeufe;
        });
        band.bereit(8);
    }
    EXPECT_EQ(laeufe, 8);
}

// The caller's pause runs between the parts it works off and while it waits for the helpers'
// parts; when it answers false no part is begun any more, the parts under way finish, and the
// job reports itself incomplete.
TEST(Fliessband, PauseRunsBetweenPartsAndItsNoEndsTheJob)
{
    for (const int stopNach : {0, 3, 1000}) {
        SCOPED_TRACE(stopNach);
        std::atomic<int> laeufe{0};
        std::atomic<bool> gestoppt{false};
        std::atomic<int> nachStop{0};
        std::atomic<int> pausen{0};
        std::atomic<int> helferTeile{0};
        const std::thread::id aufrufer = std::this_thread::get_id();
        bool ok = false;
        {
            platform::Fliessband band(200, 3, [&](int) {
                // A helper begins at most three parts for each of the caller's pauses: on a busy
                // machine the helpers otherwise ran the whole job before the caller took a part.
                if (std::this_thread::get_id() != aufrufer) {
                    const int n = helferTeile++;
                    while (n >= 3 * pausen && !gestoppt)
                        std::this_thread::yield();
                }
                if (gestoppt)
                    ++nachStop;
                // Some work, so that the caller's pauses fall between parts.
                volatile uint64_t summe = 0;
                for (int i = 0; i < 200000; ++i)
                    summe = summe + static_cast<uint64_t>(i);
                ++laeufe;
            });
            band.bereit(200);
            ok = band.abschliessen([&] {
                if (stopNach != 1000 && ++pausen > stopNach)
                    gestoppt = true;
                else if (stopNach == 1000)
                    ++pausen;
                return !gestoppt;
            });
        }
        EXPECT_EQ(ok, stopNach == 1000);
        EXPECT_GT(pausen, 0);
        if (stopNach == 1000) {
            EXPECT_EQ(laeufe, 200);
        } else {
            EXPECT_LT(laeufe, 200);
            // Parts a helper had taken before the no may still run; none is begun long after.
            EXPECT_LE(nachStop, 3);
        }
    }
}
