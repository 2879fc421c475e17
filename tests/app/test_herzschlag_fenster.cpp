/*
 * Runs the main window with its heartbeat and wheel router attached and checks what each tick or
 * wheel turn causes. Time comes from a manual clock and the tests call tick() themselves, so a
 * time limit is reached by advancing the clock and not by waiting. Calls that leave the window
 * through the service table end up as strings in the recorder, and the tests compare those strings
 * or the state of the widgets. The order in SetUp matters: services are reset and recorded before
 * the window is built, and the heartbeat is attached before the window is shown.
 */
#include "AppTestSupport.h"
#include "app/Herzschlag.h"
#include "app/HerzschlagAnbindung.h"
#include "app/Mausrad.h"
#include "app/Sample.h"
#include "app/DiagnoseAnbindung.h"
#include "controls/ControlsState.h"
#include "controls/Zeigerwache.h"
#include "controls/ctlFlip.h"
#include "platform/Clock.h"
#include "project/DachWechsel.h"
#include "drawing/ui/DeskSzene.h"
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

namespace {

using apptest::frisch;

class HauptfensterHerzTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frisch();
        app::resetHerzschlagDienste();
        rec.installiere();
        // Set after installiere() so that this lambda is the one in the table. It writes both
        // arguments into the record, for example "checkkey(46,0)" for the Delete key.
        uibase::dienste().checkkey = [this](int16_t k, int16_t s) {
            rec.merke("checkkey(" + QString::number(k) + "," + QString::number(s) + ")");
        };
        app::herzschlagDienste().shiftGedrueckt = [] { return false; };
        w = std::make_unique<app::MDIForm1>();
        w->setzeEinprojekt();
        herz = new app::HerzschlagAnbindung(*w);
        new app::MausradRouter(*w);
        w->resize(1200, 800);
        w->show();
        QApplication::setActiveWindow(w.get());
        // The flag is set before Form_Resize() so that the layout pass already sees it.
        uibase::state().LayoutErlaubt = 1;
        w->Form_Resize();
    }
    void TearDown() override
    {
        w.reset();
        app::resetHerzschlagDienste();
        frisch();
    }
    // The key goes to the widget after it has taken the focus, because the heartbeat tests depend
    // on where the focus is when the tick comes.
    void entf(QWidget* ziel)
    {
        ziel->setFocus();
        QTest::keyClick(ziel, Qt::Key_Delete);
    }
    // Sends one wheel event at the point (5, 5) of the widget, with delta as the vertical angle;
    // 120 is one notch of a usual wheel. sendEvent() delivers at once, so the effects are there
    // when rad() returns and the event may live on the stack.
    void rad(QWidget* ziel, int delta)
    {
        const QPointF innen(5, 5);
        QWheelEvent e(innen, ziel->mapToGlobal(innen), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(ziel, &e);
    }

    platform::ScopedScriptedUi ui;
    platform::ManualClock uhr{100000};
    apptest::Aufzeichnung rec;
    // Declared after the recorder, and TearDown destroys it explicitly, so the recorder is still
    // alive for calls made while the window closes.
    std::unique_ptr<app::MDIForm1> w;
    app::HerzschlagAnbindung* herz = nullptr;
};

TEST_F(HauptfensterHerzTest, TimerTicksEveryFiftyMilliseconds)
{
    EXPECT_EQ(herz->TimerAnimation->interval(), 50);
    EXPECT_FALSE(herz->TimerAnimation->isSingleShot());
}

TEST_F(HauptfensterHerzTest, DeleteInTextComboOrListBoxDoesNotDeleteComponents)
{
    auto* text = new QLineEdit(w->PLeftbar);
    text->setObjectName("Text7");
    text->show();
    w->Combo1->setEditable(true);
    // loescht says whether Delete pressed in ziel may reach checkkey: once for the desk and its
    // background, not at all for widgets that use the key themselves.
    struct Fall {
        QWidget* ziel;
        bool loescht;
    };
    const Fall faelle[] = {
        {text, false},
        {w->Combo1, false},
        {w->Combo2, false},
        {w->List1, false},
        {w->PDesk, true},
        {w->PictureBack1, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ziel->objectName().toStdString());
        rec.aufrufe.clear();
        entf(f.ziel);
        // A composite widget can pass the focus to a child, so an ancestor of the focus widget
        // counts as focused too. Without this check a case expecting no call could pass merely
        // because the focus never arrived.
        ASSERT_TRUE(f.ziel->hasFocus() || f.ziel->isAncestorOf(QApplication::focusWidget()));
        uhr.advance(1000);
        herz->herzschlag().tick();
        EXPECT_EQ(rec.aufrufe.count("checkkey(46,0)"), f.loescht ? 1 : 0);
    }
}

TEST_F(HauptfensterHerzTest, StatusPanelFollowsThePointerWithoutAskingBetweenEvents)
{
    // The window system's answer is counted; the watch of its events runs.
    int fragen = 0;
    QPoint maus = w->List1->mapToGlobal(QPoint(5, 5));
    // Both fragen and maus are captured by reference: each question is counted, and assigning maus
    // later moves the pointer for the next question.
    controls::state().zeigerPosition = [&] {
        ++fragen;
        return maus;
    };
    controls::state().zeiger = {};   // what building the window asked is forgotten
    controls::state().zeiger.wache = true;
    // 22 ticks of 50 ms make 1100 ms, a little more than a second, so an update due once a second
    // falls inside the span.
    const auto sekunde = [this] {
        for (int i = 0; i < 22; ++i) {
            uhr.advance(50);
            herz->herzschlag().tick();
        }
    };
    // Looks up the widget at maus directly and not through zeigerPosition, so working out the
    // expected text does not raise fragen.
    const auto erwartet = [&] { return app::holControlUnterMaus(QApplication::widgetAt(maus), w.get()); };

    sekunde();
    const QString vorher = w->StatusPanel[1]->text();
    EXPECT_EQ(vorher, erwartet());
    EXPECT_EQ(fragen, 1);
    sekunde();
    sekunde();
    // 44 more ticks without an event leave the count at 1: the known position is used again.
    EXPECT_EQ(fragen, 1);

    // The pointer moves onto the desk: within a second the panel names what lies there.
    maus = w->PDesk->mapToGlobal(w->PDesk->rect().center());
    // The new position alone changes nothing; the reported event is what makes the heartbeat ask
    // again, and it does so once, which takes fragen from 1 to 2.
    controls::meldeFensterEreignis(6);
    sekunde();
    EXPECT_EQ(w->StatusPanel[1]->text(), erwartet());
    // Guards the comparison above: if both places had the same name, a panel that never changed
    // would pass as well.
    EXPECT_NE(w->StatusPanel[1]->text(), vorher);
    EXPECT_EQ(fragen, 2);
}

TEST_F(HauptfensterHerzTest, ControlNamesAndKinds)
{
    EXPECT_EQ(app::controlName(w->List1, w.get()), "List1 ");
    // The viewport is a child that lies over the list, so it is the widget found under the
    // pointer; name and kind have to be taken from the list that owns it.
    EXPECT_EQ(app::controlName(w->List1->viewport(), w.get()), "List1 ");
    EXPECT_EQ(app::controlName(w->IX[2], w.get()), "IX(2) ");
    EXPECT_EQ(app::controlName(w.get(), w.get()), "Mainform");
    EXPECT_EQ(app::controlName(nullptr, w.get()), "");
    // Another window: its form name, else its class without the namespace, and its title.
    app::Sample beispiel(w.get());
    EXPECT_EQ(app::controlName(&beispiel, w.get()), "Sample " + beispiel.windowTitle());
    // Without an object name the class name has to serve, with its namespace cut off, and the
    // result is the same text.
    beispiel.setObjectName(QString());
    EXPECT_EQ(app::controlName(&beispiel, w.get()), "Sample " + beispiel.windowTitle());
    EXPECT_EQ(app::controlArt(w->List1->viewport()), app::ControlArt::ListBox);
    EXPECT_EQ(app::controlArt(w->Combo2), app::ControlArt::ComboBox);
    EXPECT_EQ(app::controlArt(w->PDesk), app::ControlArt::Sonstiges);
    QLineEdit text;
    EXPECT_EQ(app::controlArt(&text), app::ControlArt::TextBox);
}

TEST_F(HauptfensterHerzTest, MarkerOnTheDeskShrinksAndHides)
{
    int32_t akt = 1;
    // The service holds the address of akt, so a new value counts from the next tick: 1 shows the
    // marker, 0 hides it.
    uibase::dienste().AktBauteilNr = &akt;
    herz->Led->resize(24, 24);
    for (int i = 0; i < 12; ++i)
        herz->herzschlag().tick();
    EXPECT_TRUE(herz->Led->isVisible());
    EXPECT_EQ(herz->Led->size(), QSize(6, 6));
    akt = 0;
    herz->herzschlag().tick();
    EXPECT_FALSE(herz->Led->isVisible());
}

TEST_F(HauptfensterHerzTest, ForgottenLayoutLockIsFreedAfterFiveSeconds)
{
    uibase::state().LayoutTiefe = 2;
    uibase::state().LayoutStartTick = uhr.now();
    w->setUpdatesEnabled(false);
    // The limit is exclusive: at exactly 5000 ms the lock still holds, at 5001 ms it is freed. The
    // depth then drops from 2 to 0 in one step, and the window may paint again.
    uhr.advance(5000);
    herz->herzschlag().tick();
    EXPECT_EQ(uibase::state().LayoutTiefe, 2);
    uhr.advance(1);
    herz->herzschlag().tick();
    EXPECT_EQ(uibase::state().LayoutTiefe, 0);
    EXPECT_TRUE(w->updatesEnabled());
}

TEST_F(HauptfensterHerzTest, ScreenSaverCoversTheClientArea)
{
    herz->zeigeSchoner();
    EXPECT_TRUE(herz->Schoner->isVisible());
    EXPECT_EQ(herz->Schoner->size(), w->Rahmen->size());
    // zeigeSchoner() is called here directly, so the heartbeat's flag is set by hand to show that
    // schonerWackelt() clears it as well as hiding the panel.
    herz->herzschlag().SchonerAn = 1;
    herz->schonerWackelt();
    EXPECT_FALSE(herz->Schoner->isVisible());
    EXPECT_EQ(herz->herzschlag().SchonerAn, 0);
}

TEST_F(HauptfensterHerzTest, ScreenSaverCallInsideARunningOneDoesNothing)
{
    // A call that comes while one runs (from the events its slide lets through) finds the
    // panel shown again and must leave it so.
    struct Verschachtelt : QObject {
        app::HerzschlagAnbindung* herz = nullptr;
        int innen = 0;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            // Only the first Hide event starts the nested call, but innen counts them all. If the
            // nested call hid the panel too, a second Hide would come and innen would be 2 instead
            // of 1.
            if (e->type() == QEvent::Hide && innen++ == 0) {
                herz->Schoner->show();
                herz->schonerWackelt();
            }
            return QObject::eventFilter(o, e);
        }
    } filter;
    filter.herz = herz;
    herz->zeigeSchoner();
    herz->Schoner->installEventFilter(&filter);
    herz->schonerWackelt();
    // Removed before the last call so that the filter no longer shows the panel again.
    herz->Schoner->removeEventFilter(&filter);
    EXPECT_EQ(filter.innen, 1);
    EXPECT_TRUE(herz->Schoner->isVisible());
    // Once the outer call is over, the next one hides it.
    herz->schonerWackelt();
    EXPECT_FALSE(herz->Schoner->isVisible());
}

TEST_F(HauptfensterHerzTest, WheelOverTheDeskZoomsThroughTheZoomCommand)
{
    rec.aufrufe.clear();
    rad(w->PDesk, 120);
    rad(w->PDesk, -120);
    rad(w->PictureBack1, 240);
    rad(w->DeskSicht->viewport(), -120);
    // Only the sign of the turn counts: 120 and 240 both give a single zoomin(5), a negative delta
    // gives zoomin(4).
    EXPECT_EQ(rec.aufrufe, QStringList({"m_bauteil_zoomin(5)", "m_bauteil_zoomin(4)", "m_bauteil_zoomin(5)",
                                        "m_bauteil_zoomin(4)"}));
    EXPECT_EQ(uibase::state().zoomAktiv, 0);

    // While a zoom runs the wheel does nothing.
    rec.aufrufe.clear();
    uibase::state().zoomAktiv = 1;
    rad(w->PDesk, 120);
    EXPECT_TRUE(rec.aufrufe.isEmpty());
    uibase::state().zoomAktiv = 0;

    // Elsewhere the widget under the pointer handles the wheel itself.
    for (int i = 0; i < 50; ++i)
        w->List1->addItem(QString::number(i));
    // Fifty entries in a list 60 pixels high leave something to scroll, so the list has a use for
    // the wheel event.
    w->List1->resize(100, 60);
    rad(w->List1->viewport(), -120);
    rad(w->PLeftbar, -120);
    EXPECT_TRUE(rec.aufrufe.isEmpty());
}

TEST_F(HauptfensterHerzTest, ZoomInsideTheZoomCommandIsDropped)
{
    // A wheel turn that arrives while the zoom command runs (its message box yields).
    int tiefe = 0;
    uibase::dienste().befehle.insert("m_bauteil_zoomin", [&](int i) {
        rec.merke("zoom(" + QString::number(i) + ")");
        // The inner turn is sent from the first run only. Were it not dropped, the command would
        // otherwise call itself without end; so a failure shows as a second "zoom(5)" in the
        // record.
        if (++tiefe == 1)
            rad(w->PDesk, 120);
    });
    rec.aufrufe.clear();
    rad(w->PDesk, 120);
    EXPECT_EQ(rec.aufrufe, QStringList({"zoom(5)"}));
    EXPECT_EQ(uibase::state().zoomAktiv, 0);
}


TEST_F(HauptfensterHerzTest, CollapsedLowerBarBlinksWhileStatisticsOrWarningsBlink)
{
    // The bar blinks when its status is 1 and at least one of the two buttons blinks; with status
    // 0 it stays still even if both do.
    struct Fall {
        int status;
        bool statik;
        bool warnungen;
        bool blinkt;
    };
    const Fall faelle[] = {
        {1, true, false, true}, {1, false, true, true}, {1, false, false, false}, {0, true, true, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.status * 100 + f.statik * 10 + f.warnungen);
        w->pDownbarHolder->setNoSmooth(1);
        w->pDownbarHolder->setStatus(f.status);
        w->CoolCommand1[0]->setBlinking(f.statik);
        w->CoolCommand1[2]->setBlinking(f.warnungen);
        ASSERT_TRUE(uibase::dienste().checkBlinkerei);
        uibase::dienste().checkBlinkerei();
        EXPECT_EQ(w->pDownbarHolder->BlinkTimer->isActive(), f.blinkt);
    }
}

TEST_F(HauptfensterHerzTest, RoofLoadStopsBlinkingAndLongLoopsTickTheHeartbeat)
{
    core::optionen().setzeXCheck(8, 1);
    project::dachWechselDienste().blinkenaus();
    EXPECT_EQ(core::optionen().xcheck(8), 0);
    EXPECT_EQ(core::optionen().clayer(8), 1);

    core::state().statusZeit = uhr.now();
    // 3001 ms after statusZeit was set, a heartbeat tick called from outside the timer clears it
    // to 0.
    uhr.advance(3001);
    app::TimerAnimation_Timer();
    EXPECT_EQ(core::state().statusZeit, 0);

    // Started first so that the switch to false has a running timer to stop.
    herz->TimerAnimation->start();
    app::setzeTimerAnimation(false);
    EXPECT_FALSE(herz->TimerAnimation->isActive());
    app::setzeTimerAnimation(true);
    EXPECT_TRUE(herz->TimerAnimation->isActive());
}

} // namespace
