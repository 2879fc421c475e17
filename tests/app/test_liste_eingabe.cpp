// An open list that follows the roof is a refresh the program started itself: the planner's
// click or key during its rendering is never thrown away. Sent in a pause of the rendering,
// through the window system and the program's input guard, it ends the rendering (the pages
// before stay, stale) and reaches where it was aimed once the run is over, before the pages the
// rendering had built are freed; the list is current after the next rest. A resize of the list window during another run renders nothing inside
// it. Every point where a run may pause, pauses (the step clock), so pause n is the same step on
// every machine.
#include "AppTestSupport.h"
#include "app/AboutBox.h"
#include "app/DachVerwaltungApp.h"
#include "app/LangeArbeitAnbindung.h"
#include "common/ArbeitsUhr.h"
#include "common/TestSupport.h"
#include "core/Einstellungen.h"
#include "core/LangeArbeit.h"
#include "project/DachMenue.h"
#include "project/DachVerwaltungDienste.h"
#include "reports/Druckliste.h"
#include "reports/Listenansicht.h"
#include "reports/ReportsState.h"
#include "reports/ui/ListenFenster.h"
#include "statics/ui/FStatik.h"
#include <QFrame>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// Counts the presses, releases and keys that reach a widget, and what the list viewer still had
// to free when the first of them came.
class Empfang : public QObject {
public:
    int druecke = 0, loslassen = 0, tasten = 0;
    int abbauBeimEingang = -1;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress) && abbauBeimEingang < 0)
            if (const reports::ListenFenster* l = reports::ListenFenster::offen())
                abbauBeimEingang = l->seitenImAbbau();
        druecke += e->type() == QEvent::MouseButtonPress;
        loslassen += e->type() == QEvent::MouseButtonRelease;
        tasten += e->type() == QEvent::KeyPress;
        return false;
    }
};

class ListeEingabeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        apptest::frisch();
        project::resetDachVerwaltungDienste();
        project::resetDachMenueDienste();
        reports::resetState();
        reports::listenAnsicht() = {};
        core::einstellungen().NetzWerkPfad = ordner.path() + QLatin1Char('/');
        // The statics list's template and a list of many rows: its rendering pauses often.
        const QStringList vorlage = {"@setscale;0;0;210;297", "@setfont;0;Arial;0;12", "@font;0", "@setystep;6",
                                     "@ymax;270", "@settab;1;20", "@setxy;20;20", "@SetTabZ;1", "@SetTextId;1;NAME",
                                     "@statikliste"};
        ASSERT_TRUE(testsupport::writeBytes(ordner.filePath(QStringLiteral("bauteile/statikliste1.dat")),
                                            vorlage.join(QStringLiteral("\r\n")).toLatin1() + "\r\n"));
        reports::dienste().MachStatikListe = [](reports::Druckliste& l, const reports::Zeilenfilter&) {
            l.neu(300);
            for (int r = 1; r <= 300; ++r)
                l.Zeilen[static_cast<size_t>(r)].Spalte[1] = QStringLiteral("Statikzeile %1").arg(r);
        };

        uhr.schrittUhr();
        w = std::make_unique<app::MDIForm1>();
        app::installiereDachVerwaltung(w.get());
        app::installiereLangeArbeit(*w);
        reports::installiereListenFenster(w.get());
        // The input of a case goes in at the pause it names, then the event loop turns.
        core::langeArbeitDienste().ereignisse = [this] {
            ++pausen;
            if (pausen == eingabeBei && eingabe)
                std::exchange(eingabe, {})();
            QCoreApplication::processEvents();
        };
        uibase::state().LayoutErlaubt = 1;
        w->resize(1280, 800);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->activateWindow();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        w->Form_Resize();

        project::dachMenueDienste().zeigListe(4);
        liste = reports::ListenFenster::offen();
        ASSERT_NE(liste, nullptr);
        ASSERT_TRUE(testsupport::warteBis([this] { return liste->renderungen > 0 && !liste->veraltet(); }));
        QApplication::setActiveWindow(w.get());
    }
    void TearDown() override
    {
        delete reports::ListenFenster::offen();
        w.reset();
        reports::resetState();
        reports::listenAnsicht() = {};
        project::resetDachMenueDienste();
        project::resetDachVerwaltungDienste();
        apptest::frisch();
    }

    // The roof changed; the list's looks until it has been built again or its rendering ended:
    // true when it was built.
    bool aenderungUndAufbau()
    {
        reports::ListenFenster::dachGeaendertWennOffen();
        const int vorher = liste->renderungen;
        const int pausenVorher = pausen;
        // The step clock moves at every reading: the roof has rested after a few looks.
        for (int blick = 0; blick < 50 && liste->renderungen == vorher && pausen == pausenVorher; ++blick)
            liste->baueWennRuhig();
        return liste->renderungen > vorher;
    }

    testsupport::ArbeitsUhr uhr;
    platform::ScopedScriptedUi ui;
    QTemporaryDir ordner;
    std::unique_ptr<app::MDIForm1> w;
    reports::ListenFenster* liste = nullptr;
    int pausen = 0;
    int eingabeBei = 0;
    std::function<void()> eingabe;
};

// With TEGRION_BILDSCHIRMFOTO set to a folder, the screen as it stands is saved there as name
// (to look at under Xvfb).
void foto(const QString& name)
{
    const QString ordner = qEnvironmentVariable("TEGRION_BILDSCHIRMFOTO");
    if (ordner.isEmpty())
        return;
    // Painted first: the windows' updates wait in the event queue.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QGuiApplication::primaryScreen()->grabWindow(0).save(ordner + QLatin1Char('/') + name);
}

app::Info* sichtbareInfo(app::MDIForm1& w)
{
    for (auto* i : w.findChildren<app::Info*>())
        if (i->isVisible())
            return i;
    return nullptr;
}

} // namespace

TEST_F(ListeEingabeTest, AClickOrKeyDuringARefreshReachesItsAimAndTheListFollowsAfterTheNextRest)
{
    // The statics window stands beside the list, on its lists page.
    statics::FStatik statik(w.get());
    statik.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&statik));
    QWidget* desk = w->PDesk;
    const QPoint deskPunkt = desk->mapTo(w.get(), desk->rect().center());
    Empfang empfang;
    QWidget* unterZeiger = w->childAt(deskPunkt);
    ASSERT_NE(unterZeiger, nullptr);
    unterZeiger->installEventFilter(&empfang);
    desk->installEventFilter(&empfang);

    const struct {
        const char* name;
        std::function<void()> sende;
        std::function<bool()> angekommen;
    } faelle[] = {
        {"a click on the desk",
         [&] { QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, deskPunkt); },
         [&] { return empfang.druecke == 1 && empfang.loslassen == 1; }},
        {"a key on the desk",
         [&] { QTest::keyClick(w->windowHandle(), Qt::Key_A); },
         [&] { return empfang.tasten == 1; }},
        {"a menu key",
         [&] { QTest::keyClick(w->windowHandle(), Qt::Key_F1); },
         [&] { return sichtbareInfo(*w) != nullptr; }},
        {"a click on \"Zusammenfassung\"",
         [&] {
             QTest::mouseClick(statik.windowHandle(), Qt::LeftButton, {},
                               statik.Command2->mapTo(&statik, statik.Command2->rect().center()));
         },
         [&] { return statik.Frame2->isVisible(); }},
    };

    // The same rendering without input pauses more often than the input comes.
    pausen = 0;
    ASSERT_TRUE(aenderungUndAufbau());
    const int ungestoert = pausen;
    ASSERT_GT(ungestoert, 3);

    int nr = 0;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The main window active, its desk with the focus.
        QApplication::setActiveWindow(w.get());
        desk->setFocus();
        empfang.druecke = empfang.loslassen = empfang.tasten = 0;
        const int renderungen = liste->renderungen;
        pausen = 0;
        eingabeBei = 3;
        eingabe = fall.sende;
        EXPECT_FALSE(aenderungUndAufbau()) << "the input ends the refresh";
        EXPECT_FALSE(eingabe) << "sent";
        EXPECT_LT(pausen, ungestoert);
        // The pages of the ended rendering go after the run: it makes no pause after the
        // input's, and the input is handed on while they still wait.
        EXPECT_EQ(pausen, eingabeBei) << "no pause of the run after the input";
        const int abbau = liste->seitenImAbbau();
        EXPECT_GT(abbau, 0);
        empfang.abbauBeimEingang = -1;
        EXPECT_TRUE(liste->veraltet());
        EXPECT_EQ(liste->renderungen, renderungen);
        EXPECT_TRUE(w->Command2->isHidden()) << "a refresh shows no STOP";
        // Handed on from the event loop once the run is over.
        QCoreApplication::processEvents();
        EXPECT_TRUE(fall.angekommen());
        EXPECT_FALSE(core::langeArbeitLaeuft());
        if (empfang.abbauBeimEingang >= 0) {
            EXPECT_EQ(empfang.abbauBeimEingang, abbau) << "handed on before a page was freed";
        }
        EXPECT_TRUE(testsupport::warteBis([this] { return liste->seitenImAbbau() == 0; }));
        foto(QStringLiteral("eingabe%1_angekommen.png").arg(nr));

        // The list follows after the next rest.
        for (int blick = 0; blick < 50 && liste->veraltet(); ++blick)
            liste->baueWennRuhig();
        EXPECT_FALSE(liste->veraltet());
        EXPECT_EQ(liste->renderungen, renderungen + 1);
        foto(QStringLiteral("eingabe%1_liste.png").arg(nr++));
        if (app::Info* info = sichtbareInfo(*w))
            info->close();
    }
}

// A list the planner chose is his command: input meanwhile reaches only STOP, as in every run he
// started.
TEST_F(ListeEingabeTest, AListChosenHoldsInputBackAsACommand)
{
    const QPoint deskPunkt = w->PDesk->mapTo(w.get(), w->PDesk->rect().center());
    Empfang empfang;
    w->childAt(deskPunkt)->installEventFilter(&empfang);
    bool stopGezeigt = false;
    pausen = 0;
    eingabeBei = 2;
    eingabe = [&] {
        stopGezeigt = !w->Command2->isHidden();
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, deskPunkt);
    };
    QSignalSpy gerendert(liste, &reports::ListenFenster::gerendert);
    project::dachMenueDienste().zeigListe(4);
    ASSERT_TRUE(gerendert.wait(10000));
    EXPECT_FALSE(eingabe);
    EXPECT_TRUE(stopGezeigt);
    QCoreApplication::processEvents();
    EXPECT_EQ(empfang.druecke, 0);
}

// A resize of the list window while another run lets the event loop turn renders nothing inside
// that run; the list comes at the new size once the run is over and the size has rested.
TEST_F(ListeEingabeTest, AResizeDuringAnotherRunRendersNothingInsideIt)
{
    const int renderungen = liste->renderungen;
    {
        core::LangeArbeit arbeit(QStringLiteral("Dach laden"));
        liste->resize(700, 650);
        // Every timer the resize started is due before this one.
        bool abgelaufen = false;
        QTimer::singleShot(4 * reports::ListenFenster::RuheMs, [&abgelaufen] { abgelaufen = true; });
        while (!abgelaufen)
            arbeit.pause();
        EXPECT_EQ(liste->renderungen, renderungen);
    }
    for (int blick = 0; blick < 50 && liste->renderungen == renderungen; ++blick)
        liste->baueWennRuhig();
    EXPECT_EQ(liste->renderungen, renderungen + 1);
    ASSERT_GT(liste->seitenzahl(), 0);
    EXPECT_EQ(liste->vorschau->seiten[0]->bild().size(), QSize(700, 650 - 17));
}
