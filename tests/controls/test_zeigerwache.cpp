// The pointer watch: the hover ticks ask the window system where the pointer is only after a
// pointer or window event, and see a move at their next tick after it.
#include "controls/ControlsState.h"
#include "controls/Picholder.h"
#include "controls/Zeigerwache.h"
#include "controls/ctlFlip.h"
#include "controls/ctlToolBox.h"
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// The window system's answer is a field; every question is counted.
class Zeigerwache : public ::testing::Test {
protected:
    void SetUp() override
    {
        controls::resetState();
        controls::state().zeigerPosition = [this] {
            ++fragen;
            return maus;
        };
    }
    void TearDown() override { controls::resetState(); }

    QPoint maus{-500, -500};
    int fragen = 0;
};

TEST_F(Zeigerwache, PointerMovesCrossingsAndWindowChangesMakeTheAnswerStale)
{
    struct Fall {
        uint8_t typ;
        bool veraltet;
    };
    const Fall faelle[] = {
        {4, true},  {5, true},  {6, true},  {7, true},  {8, true},    // buttons, move, crossings
        {18, true}, {19, true}, {22, true},                            // unmapped, mapped, moved
        {35, true},                                                    // the input extension's
        {6 | 0x80, true},                                              // a move sent by a client
        {0, false}, {2, false}, {3, false}, {9, false}, {12, false},   // error, keys, focus, expose
        {28, false}, {33, false},                                      // property, client message
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(controls::zeigerEreignis(f.typ), f.veraltet) << int(f.typ);
}

TEST_F(Zeigerwache, HoverTicksAskOnlyAfterAnEventAndSeeTheMoveAtTheirNextTick)
{
    controls::state().zeiger.wache = true;
    controls::Picholder ph;
    QWidget eltern;
    eltern.resize(800, 600);
    auto* halter = new controls::ctlFlip(&eltern);
    halter->setGeometry(0, 0, 400, 100);
    halter->setPicholder(&ph);
    auto* panel = new controls::ctlToolBox(&eltern);
    panel->setGeometry(0, 200, 100, 200);
    panel->setPicholder(&ph);

    for (int i = 0; i < 20; ++i) {
        halter->hoverTick();
        panel->Timer1_Timer();
    }
    EXPECT_EQ(fragen, 1);
    EXPECT_EQ(halter->hoverOffset, 0);

    controls::meldeFensterEreignis(12);   // an expose moves no pointer
    halter->hoverTick();
    EXPECT_EQ(fragen, 1);

    // The pointer comes onto the grip: the next tick asks once and highlights it.
    maus = halter->mapToGlobal(halter->Image1[0]->geometry().center());
    const uint32_t stand = controls::zeigerStand();
    controls::meldeFensterEreignis(6);
    EXPECT_NE(controls::zeigerStand(), stand);
    halter->hoverTick();
    panel->Timer1_Timer();
    EXPECT_EQ(fragen, 2);
    EXPECT_EQ(halter->hoverOffset, 4);
}

TEST_F(Zeigerwache, WithoutTheWatchEveryPollAsksAndAQuestionAlwaysAsks)
{
    for (int i = 0; i < 3; ++i)
        controls::gemerkteZeigerPosition();
    EXPECT_EQ(fragen, 3);

    // A move over another program's window raises no event: the poll keeps the last answer,
    // a question sees the move, and its answer stands for the polls.
    controls::state().zeiger.wache = true;
    maus = QPoint(7, 8);
    EXPECT_EQ(controls::zeigerPosition(), QPoint(7, 8));
    maus = QPoint(9, 9);
    EXPECT_EQ(controls::gemerkteZeigerPosition(), QPoint(7, 8));
    EXPECT_EQ(fragen, 4);
    EXPECT_EQ(controls::zeigerPosition(), QPoint(9, 9));
    EXPECT_EQ(controls::gemerkteZeigerPosition(), QPoint(9, 9));
    EXPECT_EQ(fragen, 5);
}

} // namespace
