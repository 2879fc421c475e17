// While a long run lets the event loop run, the user's clicks and keys reach only the STOP
// buttons and what the run opens itself, never a command of the main window; the progress
// window comes after a second of work and goes with the run; its STOP is the main window's.
#include "AppTestSupport.h"
#include "app/AboutBox.h"
#include "app/DachVerwaltungApp.h"
#include "app/LangeArbeitAnbindung.h"
#include "core/LangeArbeit.h"
#include "core/ui/FortschrittFenster.h"
#include "platform/Clock.h"
#include "project/DachVerwaltungDienste.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

app::Info* offeneInfo(app::MDIForm1& w)
{
    for (auto* i : w.findChildren<app::Info*>())
        if (i->isVisible())
            return i;
    return nullptr;
}

} // namespace

TEST(LangeArbeitFenster, OnlyStopTakesInputWhileARunLastsAndTheProgressComesAfterASecond)
{
    apptest::frisch();
    project::resetDachVerwaltungDienste();
    core::resetLangeArbeitDienste();
    platform::ScopedScriptedUi ui;
    platform::ManualClock uhr;
    {
        app::MDIForm1 w;
        app::installiereDachVerwaltung(&w);
        app::installiereLangeArbeit(w);
        w.resize(800, 600);
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        int geklickt = 0;
        auto* knopf = new QPushButton(QStringLiteral("Anders"), &w);
        QObject::connect(knopf, &QPushButton::clicked, [&] { ++geklickt; });
        knopf->setGeometry(10, 100, 80, 30);
        knopf->show();
        auto* fenster = w.findChild<app::FortschrittFenster*>();
        ASSERT_NE(fenster, nullptr);

        {
            core::LangeArbeit arbeit(QStringLiteral("Dach 1 laden"));
            EXPECT_FALSE(w.Command2->isHidden()) << "the main window's STOP is shown";
            QTest::mouseClick(knopf, Qt::LeftButton);
            QTest::keyClick(&w, Qt::Key_F1);
            EXPECT_EQ(geklickt, 0);
            EXPECT_EQ(offeneInfo(w), nullptr) << "no menu key runs its command";
            uhr.advance(990);
            EXPECT_TRUE(arbeit.weiter());
            EXPECT_FALSE(fenster->isVisible()) << "not within the first second";
            uhr.advance(60);
            EXPECT_TRUE(arbeit.weiter(1, 2));
            ASSERT_TRUE(fenster->isVisible());
            EXPECT_EQ(fenster->Label1->text(), "Dach 1 laden 50 %");
            int geweckt = 0;
            core::StopWecker wecker([&] { ++geweckt; });
            QTest::mouseClick(fenster->Command1, Qt::LeftButton);
            EXPECT_EQ(uibase::state().StopGedrueckt, 1);
            EXPECT_TRUE(core::langeArbeitDienste().stopGedrueckt());
            // A wait that sleeps hears of it at once.
            EXPECT_EQ(geweckt, 1);
            EXPECT_TRUE(arbeit.gestoppt());
            uhr.advance(50);
            EXPECT_FALSE(arbeit.weiter());
        }
        EXPECT_FALSE(fenster->isVisible());
        EXPECT_TRUE(w.Command2->isHidden());
        EXPECT_EQ(uibase::state().StopGedrueckt, 0) << "the next run begins without STOP";
        QTest::mouseClick(knopf, Qt::LeftButton);
        EXPECT_EQ(geklickt, 1) << "input reaches the window again";
        QTest::keyClick(&w, Qt::Key_F1);
        app::Info* info = offeneInfo(w);
        ASSERT_NE(info, nullptr);
        info->close();
    }
    core::resetLangeArbeitDienste();
    project::resetDachVerwaltungDienste();
    uibase::resetDienste();
}
