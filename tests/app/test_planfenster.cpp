// The plan window beside the main window, on a roof after a mounting run of two groups: the
// menu's service opens it, the project's and roof's calls reach it only while it is there, and
// its picture holds the plan. With TEGRION_BILDSCHIRMFOTO set to a file name both windows are
// saved side by side as a picture there (run under Xvfb with QT_QPA_PLATFORM=xcb).
#include "../mounting/DachFixture.h"
#include "app/MDIForm1.h"
#include "app/PlanAnbindung.h"
#include "uibase/AppState.h"
#include "uibase/Dienste.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "drawing/Bauteilbilder.h"
#include "drawing/DrawingState.h"
#include "drawing/LayerTabellen.h"
#include "mounting/Montagerecord.h"
#include "mounting/MountingState.h"
#include "mounting/Schrittfolge.h"
#include "project/DachWechsel.h"
#include "project/ProjektDienste.h"
#include "reports/PlanState.h"
#include "reports/ui/BlueForm.h"
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

using montagetest::DachFixture;

namespace {


// One pass through the life of the plan window: not there, opened, filled, drawn, closed. An
// ASSERT guards each step that the rest depends on, such as a null window, while an EXPECT lets
// the test run on.
TEST(PlanFensterBeimHauptfenster, SampleRoofPlanAfterAMountingRun)
{
    DachFixture f(12000, 8000);
    f.sparrendach().eindeckung(0).sparren(400, 800, 15).bibliothek();
    QDir().mkpath(f.datenOrdner() + QStringLiteral("settings"));
    f.modulFeld(1000, 800, 5, 2).gruppe(1);
    f.modulFeld(6800, 5000, 4, 1).gruppe(2);
    f.sperrflaeche(7000, 800, 1200, 900);
    f.montiereGruppe(1);
    f.montiereGruppe(2);
    auto& c = core::state();
    // Each part on either of the two layers adds 1. Parts are numbered from 1, so the loop
    // includes AnzahlBauteile and leaves out index 0. With a count of 0 the mounting runs left
    // nothing on these layers to draw, and the test ends here.
    int schienen = 0;
    for (int32_t i = 1; i <= c.AnzahlBauteile; ++i)
        schienen += c.Bauteile[static_cast<size_t>(i)].Layer == layer::L_MONT1 ||
                    c.Bauteile[static_cast<size_t>(i)].Layer == layer::L_MONT2;
    ASSERT_GT(schienen, 0);
    project::state().projekt.KName = QStringLiteral("Familie Muster");
    project::state().projekt.KOrt = QStringLiteral("Ulm");

    // Declared after the fixture, so the window is destroyed first, while the fixture's roof still
    // exists.
    app::MDIForm1 w;
    w.setzeEinprojekt();
    uibase::state().LayoutErlaubt = 1;
    auto& a = drawing::state().ansicht;
    a.DachBreite = 12000;
    a.DachHoehe = 8000;
    a.machDeskGanzesDach(1.1f);
    c.pBauteilMax = c.AnzahlBauteile;
    for (int32_t i = 1; i <= c.AnzahlBauteile; ++i)
        drawing::loadpbauteil(i);
    w.resize(1000, 760);
    w.move(0, 0);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.Form_Resize();
    drawing::state().dienste.allesneu(0);

    // Before the window exists the main window's calls do not reach it.
    app::installierePlanFenster(w);
    // Installing the services opens no window: both queries answer false until zeigBauteilplan has
    // run.
    EXPECT_FALSE(project::dienste().planFensterGeladen());
    EXPECT_FALSE(project::dachWechselDienste().planFensterBereit());
    ASSERT_TRUE(uibase::dienste().zeigBauteilplan);
    uibase::dienste().zeigBauteilplan();
    // The window is found by its object name among the children of w. The static_cast checks no
    // type, so that name must stay with a BlueForm; a null result stays null and is caught below.
    auto* plan = static_cast<reports::BlueForm*>(w.findChild<QWidget*>(QStringLiteral("BlueForm")));
    ASSERT_NE(plan, nullptr);
    EXPECT_TRUE(project::dienste().planFensterGeladen());
    EXPECT_TRUE(project::dachWechselDienste().planFensterBereit());

    // x = 1000 is the width given to the main window, so the plan stands directly to its right.
    plan->move(1000, 0);
    plan->resize(plan->f1Rolle->width() + 760, 900);
    plan->Text4->setText(QStringLiteral("3"));
    plan->Command4->click();
    plan->Check1->setChecked(true);
    plan->Check11->setChecked(true);
    plan->Check5->setChecked(true);
    plan->Text10[0]->setText(QStringLiteral("Kunde: #projekt.KName/Ort: #projekt.KOrt"));
    plan->Text10[1]->setText(QStringLiteral("Dach: #dach.Name"));
    plan->Text10[2]->setText(QStringLiteral("Bauteilplan"));
    // A reference, so the three boxes go straight into the current set-up, before apply() is
    // called. The first box is 3600 wide and 900 high; the next ones follow with gaps of 150 (1500
    // to 1650, 2250 to 2400).
    auto& st = reports::plan().aktSetup;
    st.TFeld1 = RECTL{600, 600, 4200, 1500};
    st.TFeld2 = RECTL{600, 1650, 4200, 2250};
    st.TFeld3 = RECTL{600, 2400, 4200, 3000};
    plan->apply();
    project::dachWechselDienste().planZeigen();
    QApplication::processEvents();

    const QImage bild = plan->PBlue->grab().toImage();
    // Every second pixel in both directions is sampled, a quarter of the picture: 800 x 600 pixels
    // would give 400 x 300 = 120000 samples. More than 2000 of them must differ from white.
    int farbig = 0;
    for (int y = 0; y < bild.height(); y += 2)
        for (int x = 0; x < bild.width(); x += 2)
            farbig += bild.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_GT(farbig, 2000);

    const QString foto = qEnvironmentVariable("TEGRION_BILDSCHIRMFOTO");
    if (!foto.isEmpty()) {
        const QPixmap links = w.grab(), rechts = plan->grab();
        // As wide as both pictures together and as high as the taller one; gray remains below the
        // shorter.
        QPixmap beide(links.width() + rechts.width(), std::max(links.height(), rechts.height()));
        beide.fill(Qt::darkGray);
        QPainter p(&beide);
        p.drawPixmap(0, 0, links);
        p.drawPixmap(links.width(), 0, rechts);
        // The painter has to let go of the pixmap before it is saved.
        p.end();
        EXPECT_TRUE(beide.save(foto));
    }
    plan->close();
    // Lets events still pending after the close run before the query is asked again.
    QApplication::processEvents();
    EXPECT_FALSE(project::dienste().planFensterGeladen());
    // The services are global and would otherwise outlive the window they were installed for.
    uibase::resetDienste();
}

} // namespace
