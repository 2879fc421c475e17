// The guided example "Beispiel Dachaufbau" as a newcomer meets it: a working folder that the
// first start filled with the shipped data, one project, and the example's five buttons pressed
// in turn. Each step must find what it needs in that data: the blocking areas and the module it
// names, a roof to distribute on, a mounting that runs.
#include "AppTestSupport.h"
#include "app/DachAnsichtAnbindung.h"
#include "app/DiagnoseAnbindung.h"
#include "app/EditingAnbindung.h"
#include "app/Erstlauf.h"
#include "app/MontageAnbindung.h"
#include "app/ProjektAnbindung.h"
#include "app/Sample.h"
#include "app/StatikAnbindung.h"
#include "app/ToolboxAnbindung.h"
#include "common/TestSupport.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "editing/EditingState.h"
#include "library/Bibliothek.h"
#include "mounting/MountingState.h"
#include "mounting/ui/MontageNeu.h"
#include "project/DachBau.h"
#include "project/DachDatei.h"
#include "project/DachDienste.h"
#include "project/DachWechsel.h"
#include "project/ProjektListe.h"
#include "project/ui/DachDialog.h"
#include "reports/Artikelliste.h"
#include "reports/ReportsState.h"
#include "statics/StaticsState.h"
#include "statics/ui/FStatik.h"
#include <QLabel>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include "Quellordner.h"

namespace {

class BeispielTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        apptest::frisch();
        mounting::resetState();
        core::resetProtokoll();
        // The first start copies the shipped data into the empty working folder.
        app::ArchivQuellen quellen;
        quellen.datenQuelle = testsupport::quellPfad("/data");
        ASSERT_TRUE(app::ersterLaufEntpacken(quellen));
        core::einstellungen().NetzWerkPfad = QDir::currentPath() + QStringLiteral("/");
        ASSERT_EQ(ladeBauteileTool(), 1);
        drawing::fuelleLayerTabellen();
        // The planner's project, with the site the statics need.
        QDir().mkpath(QStringLiteral("projekte/pro1"));
        ASSERT_TRUE(testsupport::writeBytes(QStringLiteral("projekte/pro1/projekt.pro"),
                                            "Name;\"Beispiel\"\r\nKMHoehe;\" 300 \"\r\nKWZ;\"2\"\r\nKSLZ;\"2\"\r\n"
                                            "Gelaendekategorie;\"0\"\r\n"));

        w = std::make_unique<app::MDIForm1>();
        project::installiereDachHooks();
        app::installiereDachDialog();
        app::installiereEditingAnbindung(*w);
        app::installiereMontageAnbindung();
        app::installiereMontageDialog();
        app::installiereProjektAnbindung(*w);
        app::installiereToolbox(*w);
        app::installiereDachAnsicht(*w);
        app::installiereStatikAnbindung(*w);
        uibase::state().LayoutErlaubt = 1;
        w->resize(1280, 800);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->Form_Resize();
        project::fuelleProjektListe(1);
        ASSERT_EQ(w->Combo1->count(), 1);
        emit w->Combo1->activated(0);
        ASSERT_EQ(project::state().projekt.Projektnummer, 1);
    }
    void TearDown() override
    {
        w.reset();
        project::resetDachBauDienste();
        project::resetDachDienste();
        project::resetDachWechselDienste();
        mounting::resetState();
        reports::resetListen();
        apptest::frisch();
    }

    // Presses the example's button of step i, answering with `antwort` the window it opens.
    void schritt(app::Sample& s, int i, const std::function<void(QWidget*)>& antwort = {})
    {
        ASSERT_TRUE(s.Command1[static_cast<size_t>(i)]->isEnabled()) << "step " << i + 1;
        QString offen;
        if (antwort)
            QTimer::singleShot(0, [&] {
                if (QWidget* d = QApplication::activeModalWidget()) {
                    offen = d->windowTitle();
                    antwort(d);
                }
            });
        s.Command1[static_cast<size_t>(i)]->click();
        QApplication::processEvents();
        if (antwort) {
            EXPECT_FALSE(offen.isEmpty()) << "step " << i + 1 << " opened no window";
        }
    }

    testsupport::ScratchDir arbeit;
    platform::ScopedScriptedUi ui;
    std::unique_ptr<app::MDIForm1> w;
};

TEST_F(BeispielTest, FiveStepsBuildAMountedRoofOnTheShippedData)
{
    const auto& c = core::state();
    app::Sample s(w.get(), w.get());

    // 1: the new-roof dialog, confirmed with its defaults.
    schritt(s, 0, [](QWidget* d) {
        auto* dach = qobject_cast<app::DachDialog*>(d);
        ASSERT_NE(dach, nullptr);
        dach->command1->click();
    });
    ASSERT_EQ(project::state().dach.DachNummer, 1);
    const int32_t dachTeile = c.AnzahlBauteile;

    // 2: four blocking areas of 1 x 1 m along the top, 1 m apart.
    schritt(s, 1);
    ASSERT_EQ(c.AnzahlBauteile, dachTeile + 4);
    for (int i = 0; i < 4; ++i) {
        const Bauteil& b = c.Bauteile[static_cast<size_t>(dachTeile + 1 + i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(b.Id.section('@', 0, 0), "Sperrstretch");
        EXPECT_EQ(b.Layer, layer::L_SPERR);
        EXPECT_EQ(b.PosX, 100 + 2000 * i);
        EXPECT_EQ(b.PosY, 100);
        EXPECT_EQ(b.Istbreite, 1000);
        EXPECT_EQ(b.Isthoehe, 1000);
    }

    // 3: the module at 100/4100 in its library size.
    schritt(s, 2);
    ASSERT_EQ(c.AnzahlBauteile, dachTeile + 5);
    ASSERT_EQ(s.gesetztesModul, c.AnzahlBauteile);
    const Bauteil& modul = c.Bauteile[static_cast<size_t>(s.gesetztesModul)];
    EXPECT_EQ(modul.Id.section('@', 0, 0), "Kelmom112");
    EXPECT_EQ(modul.Layer, layer::L_MODUL);
    EXPECT_EQ(modul.PosX, 100);
    EXPECT_EQ(modul.PosY, 4100);
    const Bauteil& bib = c.ToolBauteile[static_cast<size_t>(sucheToolNachId("Kelmom112"))];
    EXPECT_EQ(modul.Istbreite, bib.Breite);
    EXPECT_EQ(modul.Isthoehe, bib.Hoehe);

    // 4: the distribution fills the roof with copies of it, clear of the blocking areas.
    schritt(s, 3);
    int32_t module = 0;
    RECTL schnitt;
    for (int32_t i = 1; i <= c.AnzahlBauteile; ++i) {
        const Bauteil& m = c.Bauteile[static_cast<size_t>(i)];
        if (m.Loeschflag != 0 || m.Layer != layer::L_MODUL)
            continue;
        ++module;
        EXPECT_EQ(m.Id.section('@', 0, 0), "Kelmom112") << i;
        for (int32_t k = dachTeile + 1; k <= dachTeile + 4; ++k) {
            EXPECT_EQ(drawing::schnittRechteck(schnitt, m.Rechteck, c.Bauteile[static_cast<size_t>(k)].Rechteck), 0)
                << i << " " << k;
        }
    }
    EXPECT_GT(module, 1);

    // 5: in the mounting dialog the planner picks the cross mounting on rafters, as the step
    // text asks, and mounts: rails and hooks join the modules.
    const int32_t vorMontage = c.AnzahlBauteile;
    schritt(s, 4, [](QWidget* d) {
        auto* m = qobject_cast<app::MontageNeu*>(d);
        ASSERT_NE(m, nullptr);
        for (app::BildKachel* k : m->typenKacheln())
            if (k->isVisible() && k->titel->text().startsWith("1 Kreuzmontage"))
                QTest::mouseClick(k, Qt::LeftButton);
        m->Command1->click();
        if (m->isVisible()) {   // refused: leave instead of waiting for a planner
            ADD_FAILURE() << "the mounting dialog did not take its values";
            m->Command3->click();
        }
    });
    int32_t teile = 0;
    for (int32_t i = vorMontage + 1; i <= c.AnzahlBauteile; ++i)
        if (c.Bauteile[static_cast<size_t>(i)].Loeschflag == 0 && layer::LayerMitTeilen(c.Bauteile[static_cast<size_t>(i)].Layer))
            ++teile;
    EXPECT_GT(teile, 0) << "the mounting placed no parts";

    // The module orders and weighs with figures of its own.
    EXPECT_GT(bib.ArtikelNr, 0);
    EXPECT_GT(bib.Gewicht, 0);
    EXPECT_GT(bib.Leistung, 0);
    EXPECT_TRUE(QFile::exists(bauteilBildPfad(bib.Bildname).replace('\\', '/')));
    reports::LadeArtikelListe();
    reports::LadePreisListe();
    reports::TeileZeile zeile;
    zeile.BestellNr = QString::number(bib.ArtikelNr);
    EXPECT_FALSE(reports::gibArtikelName(zeile).isEmpty());
    EXPECT_GT(reports::gibPreis(zeile), 0.0F);

    // Nothing was missing on the way.
    EXPECT_TRUE(core::protokoll().zeilen().filter("F:fuehreBauteilBefehleAus").isEmpty());
    for (const auto& m : ui->messages)
        EXPECT_FALSE(m.text.contains("nicht in der Bibliothek")) << m.text.toStdString();
}

// A working folder whose library lacks the example's module: step 3 places nothing and says
// which component is missing, once, and the protocol keeps the line; step 4 then finds no
// module to distribute instead of taking the last component of the roof for one.
TEST_F(BeispielTest, AMissingModuleIsToldAndNotTakenForAnother)
{
    ASSERT_TRUE(QFile::remove(QStringLiteral("bauteile/Kelmom112.bau")));
    ASSERT_EQ(ladeBauteileTool(), 1);
    const auto& c = core::state();
    app::Sample s(w.get(), w.get());
    schritt(s, 0, [](QWidget* d) { qobject_cast<app::DachDialog*>(d)->command1->click(); });
    schritt(s, 1);
    const int32_t vorher = c.AnzahlBauteile;
    ui->messages.clear();

    schritt(s, 2);
    EXPECT_EQ(c.AnzahlBauteile, vorher);
    EXPECT_EQ(s.gesetztesModul, 0);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.contains("\"Kelmom112\"")) << ui->messages[0].text.toStdString();
    EXPECT_EQ(core::protokoll().zeilen().filter("F:fuehreBauteilBefehleAus").filter("Kelmom112").size(), 1);

    schritt(s, 3);
    EXPECT_EQ(ui->texts().filter("Kein passendes Bauteil").size(), 1);
    EXPECT_EQ(c.AnzahlBauteile, vorher);
}

// The example opens modally, as the main window's button opens it, and so holds every other
// window until "Ende": a click into the statics window then reaches nothing. The statics window
// says so where its buttons are (they show disabled) and answers the first click once the example
// is closed.
TEST_F(BeispielTest, TheStatisticsWindowShowsTheExamplesHoldAndAnswersAfterEnde)
{
    uibase::dienste().befehle.value(QStringLiteral("m_statikfensterzeigen"))(0);
    auto* statik = dynamic_cast<statics::FStatik*>(uibase::dienste().FStatik());
    ASSERT_NE(statik, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(statik));
    // A click as the window system delivers it, into the button's middle.
    const auto klick = [statik] {
        QTest::mouseClick(statik->windowHandle(), Qt::LeftButton, {},
                          statik->Command2->mapTo(statik, statik->Command2->rect().center()));
        QApplication::processEvents();
    };
    const auto hinweis = [statik] {
        for (const QLabel* l : statik->findChildren<QLabel*>())
            if (l->isVisible() && l->text().contains(QStringLiteral("Beispiel Dachaufbau")))
                return l->text();
        return QString();
    };
    ASSERT_TRUE(hinweis().isEmpty());
    // The main window's status line names the control under the pointer by its own class and
    // caption, before, during and after the hold.
    const auto statuszeile = [this, statik] { return app::holControlUnterMaus(statik->Command2, w.get()); };
    const QString frei = statuszeile();
    EXPECT_EQ(frei, "QPushButton " + statik->Command2->text());

    bool imBeispiel = false;
    QTimer::singleShot(0, [&] {
        auto* beispiel = qobject_cast<app::Sample*>(QApplication::activeModalWidget());
        if (!beispiel)
            return;
        imBeispiel = true;
        klick();
        EXPECT_FALSE(statik->Frame2->isVisible()) << "the example holds the window";
        EXPECT_FALSE(statik->Command2->isEnabled());
        EXPECT_EQ(hinweis(), QStringLiteral("Gesperrt, solange das Fenster \"Beispiel Dachaufbau\" offen ist."));
        EXPECT_EQ(statuszeile(), frei);
        beispiel->Command2->click();
    });
    w->Command15_Click();
    ASSERT_TRUE(imBeispiel);

    EXPECT_TRUE(hinweis().isEmpty());
    EXPECT_TRUE(statik->Command2->isEnabled());
    EXPECT_EQ(statuszeile(), frei);
    klick();
    EXPECT_TRUE(statik->Frame2->isVisible());
}

} // namespace
