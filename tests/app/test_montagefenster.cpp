// The windows of the mounting results: the warnings window with its bar button, the group
// overview window beside the main window, the panels "Leistung" and "Montagetyp".
#include "AppTestSupport.h"
#include "app/Herzschlag.h"
#include "app/MontageAnbindung.h"
#include "mounting/ui/MontageFenster.h"
#include "controls/CoolCommand.h"
#include "core/CoreHooks.h"
#include "core/Protokoll.h"
#include "drawing/DrawingState.h"
#include "mounting/Gruppenstatistik.h"
#include "mounting/MountingState.h"
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using apptest::frisch;

namespace {

struct Fenster {
    Fenster()
    {
        frisch();
        core::resetProtokoll();
        core::resetHooks();
        mounting::resetState();
        app::installiereMontageFenster(w);
    }
    ~Fenster()
    {
        core::resetHooks();
        core::resetProtokoll();
        mounting::resetState();
        uibase::resetDienste();
    }
    app::MDIForm1 w;
};

app::Warnungsfenster* warnungsfenster()
{
    return qobject_cast<app::Warnungsfenster*>(uibase::dienste().f_warning());
}

} // namespace

TEST(Montagefenster, WarningsWindowMinimisesClearsAndComesBackWithNewWarnings)
{
    Fenster f;
    controls::CoolCommand* knopf = f.w.CoolCommand1[2];
    ASSERT_TRUE(knopf->isEnabled());
    meldeWarnung("Schiene zu lang", 7);
    app::Warnungsfenster* fenster = warnungsfenster();
    ASSERT_NE(fenster, nullptr);
    EXPECT_TRUE(fenster->isMinimized());
    EXPECT_TRUE(knopf->Blinking());
    EXPECT_TRUE(knopf->Font().bold());
    EXPECT_EQ(fenster->List1->model()->rowCount(), 1);
    EXPECT_TRUE(fenster->List1->model()->index(0, 0).data().toString().endsWith("Schiene zu lang # 7"));

    // The user looks at it and presses "OK": minimised again, the lines stay; a new warning
    // leaves it minimised and the button blinks.
    fenster->showNormal();
    knopf->setBlinking(false);
    fenster->Command1->click();
    EXPECT_TRUE(fenster->isMinimized());
    meldeWarnung("Noch eine", 0);
    EXPECT_TRUE(fenster->isMinimized());
    EXPECT_TRUE(knopf->Blinking());
    EXPECT_EQ(core::warnungen().anzahl(), 2);

    // "Alle Warnungen löschen" clears and closes; the next warning opens a new window, minimised,
    // with only the new line.
    fenster->showNormal();
    knopf->setBlinking(false);
    fenster->Command2->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(core::warnungen().anzahl(), 0);
    EXPECT_FALSE(knopf->Font().bold());
    meldeWarnung("Neu", 0);
    app::Warnungsfenster* neu = warnungsfenster();
    ASSERT_NE(neu, nullptr);
    EXPECT_TRUE(neu->isMinimized());
    EXPECT_EQ(neu->List1->model()->rowCount(), 1);
    EXPECT_TRUE(knopf->Blinking());
    EXPECT_EQ(neu->Label1->text(),
              "Die Warnungen können teilweise schon während der Montage durch Kürzen der Schienen korrigiert worden "
              "sein ! ");
}

TEST(Montagefenster, GroupWindowStandsBesideTheMainWindowNeverOverTheBars)
{
    // A window of 186 × 523 on a screen of 1280 × 800; the desk of the full-screen main
    // window lies between its bars at x 272 to 1007, y 170 to 699.
    const QRect bildschirm(0, 0, 1280, 800);
    const QRect desk(272, 170, 736, 530);
    struct Fall {
        const char* name;
        QRect haupt;
        QRect platz;
    };
    const Fall faelle[] = {
        {"room on the right", QRect(100, 50, 800, 600), QRect(900, 0, 186, 523)},
        {"room on the left only", QRect(300, 50, 900, 600), QRect(114, 0, 186, 523)},
        {"main window fills the screen: the desk's upper right corner", QRect(0, 0, 1280, 800),
         QRect(1008 - 186, 170, 186, 523)},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(app::infoGruppenPlatz(fall.haupt, desk, QSize(186, 523), bildschirm), fall.platz);
    }
    // A desk lower than the window: the window is as high as the desk.
    EXPECT_EQ(app::infoGruppenPlatz(QRect(0, 0, 1024, 700), QRect(252, 170, 512, 300), QSize(186, 523),
                                    QRect(0, 0, 1024, 700)),
              QRect(764 - 186, 170, 186, 300));
}

TEST(Montagefenster, OverviewFillsTheGroupWindowAndThePowerPanel)
{
    Fenster f;
    project::state().dach.Power = 0;
    drawing::state().dienste.zeigInfoGruppen({"Übersicht", "Leistung Module: 0 W"});
    auto* info = f.w.findChild<app::InfoGruppen*>("InfoGruppen");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->windowTitle(), "Informationen Montagegruppen");
    EXPECT_EQ(info->List1->count(), 2);

    MontageSummen s;
    s.Modulleistung = 2499.5f;
    s.Modulflaeche = 12.349f;
    mounting::uebernimmDachStatistik(s);
    EXPECT_EQ(f.w.Label11[0]->text(), "P: 2500 Watt");
    EXPECT_EQ(f.w.Label11[1]->text(), "A: 12.34 m2");
}

// A stale statistics refresh rebuilds the overview list: the roof's lines are not appended
// again at every change.
TEST(Montagefenster, StatisticsRefreshRebuildsTheOverviewInsteadOfAppending)
{
    Fenster f;
    QList<int> zeilen;
    drawing::state().dienste.zeigUebersicht = [&](const QStringList& z) { zeilen << static_cast<int>(z.size()); };
    drawing::state().dienste.dachComboText = [] { return QStringLiteral("1 Süd"); };
    app::herzschlagDienste().Gesamtstatistik(0);
    app::herzschlagDienste().Gesamtstatistik(0);
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0], zeilen[1]);
    EXPECT_EQ(app::herzschlagDienste().zeigGruppenInfo(0), mounting::zeigGruppenInfo());
}
