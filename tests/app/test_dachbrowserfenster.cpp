/*
 * These tests run the roof browser on a small data folder, then the stop window of the project
 * comparison and the roof commands of the main window. The browser tests share one fixture, which
 * writes the projects, selects project 4 and records each roof that would be loaded. From there a
 * test acts on the window's controls or calls its handlers directly, and checks the grid, the
 * files on disk and the shared project state. That state and the services are global to the
 * process, so they are reset around the tests, and services must be installed before the action
 * that uses them.
 */
#include "project/ui/AbgleichStopFenster.h"
#include "project/ui/DachBrowserFenster.h"
#include "app/DachVerwaltungApp.h"
#include "uibase/Dienste.h"
#include "app/MDIForm1.h"
#include "common/TestSupport.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/Ui.h"
#include "project/DachMenue.h"
#include "project/DachVerwaltungDienste.h"
#include "project/ProjectState.h"
#include "project/ProjektDienste.h"
#include "project/ProjektListe.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using testsupport::writeBytes;

namespace {

// Projects 4 (roofs 1, 2 and 5 with 300 x 200 pictures) and 8 in a scratch data folder; the
// roof list's choice records which roof it would load.
class DachBrowserFensterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        project::resetState();
        project::resetDienste();
        project::resetDachVerwaltungDienste();
        core::resetEinstellungen();
        core::resetProtokoll();
        for (int p : {4, 8})
            ASSERT_TRUE(writeBytes(dir.file(QString("projekte/pro%1/projekt.pro").arg(p)),
                                   "Name;\"P" + QByteArray::number(p) + "\"\r\nKMHoehe;\" 1 \"\r\nKSLZ;\"2\"\r\nKWZ;\"2\"\r\n"));
        QImage bild(300, 200, QImage::Format_RGB32);
        bild.fill(Qt::darkRed);
        // The numbers have a gap on purpose: the third thumbnail is roof 5, so mixing up grid
        // position and roof number shows at once.
        for (int d : {1, 2, 5}) {
            const QString basis = dir.file(QString("projekte/pro4/dach%1").arg(d));
            ASSERT_TRUE(writeBytes(basis + ".dac", "Name;\"D" + QByteArray::number(d) + "\"\r\n"));
            // A file inside the roof's folder makes sure that deleting a roof also copes with a
            // folder that is not empty.
            ASSERT_TRUE(writeBytes(basis + "/bauteile.bau", "x"));
            ASSERT_TRUE(bild.save(basis + ".jpg", "JPG"));
        }
        // The value k is a row of Combo2, whose text begins with the roof number. The number is
        // recorded and also set as the current roof, as if the roof had been loaded.
        project::dienste().dachGewaehlt = [this](int32_t k) {
            geladen << fuehrendeZahlLong(project::state().Combo2.value(k));
            project::state().dach.DachNummer = geladen.last();
        };
        project::fuelleProjektListe(1);
        project::waehleProjekt(0);
        ASSERT_EQ(project::state().projekt.Projektnummer, 4);
        // Choosing the project may already load a roof, so the record is emptied and holds only
        // what the test itself causes.
        geladen.clear();
    }
    void TearDown() override
    {
        project::resetState();
        project::resetDienste();
        project::resetDachVerwaltungDienste();
    }

    static QStringList beschriftungen(const app::DachBrowserFenster& f)
    {
        // Index 0 of Label1 is not a roof, so the captions start at 1 and an empty grid still has
        // a size of 1.
        QStringList out;
        for (size_t i = 1; i < f.Label1.size(); ++i)
            out << f.Label1[i]->text();
        return out;
    }

    // The window at a size whose grid has room for every roof.
    std::unique_ptr<app::DachBrowserFenster> fenster()
    {
        auto f = std::make_unique<app::DachBrowserFenster>();
        // The unique_ptr owns the window. If closing it deleted it as well, it would be freed
        // twice.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->resize(1000, 700);
        // A window that was never shown has not laid out its children yet. The layout is activated
        // by hand so that the grid is built for the new size and not for the initial one.
        f->layout()->activate();
        f->machToolbar(f->BrowserProjektNr);
        return f;
    }

    testsupport::ScratchDir dir;
    platform::ScopedScriptedUi ui;
    QList<int32_t> geladen;
};

TEST_F(DachBrowserFensterTest, ShowsTheThumbnailsOfTheCurrentProject)
{
    auto f = fenster();
    EXPECT_EQ(f->windowTitle(), "Dachbrowser Projekt: 4");
    EXPECT_EQ(f->BrowserProjektNr, 4);
    EXPECT_EQ(f->Combo1->count(), 2);
    EXPECT_EQ(f->Combo1->currentIndex(), 0);
    EXPECT_EQ(f->Text1->text(), "1");
    EXPECT_EQ(f->Command1->text(), "Preview ab :");
    EXPECT_EQ(f->Command2->text(), "Selektierte Dächer löschen");
    EXPECT_EQ(beschriftungen(*f), (QStringList{"Dach 1", "Dach 2", "Dach 5"}));

    // Each picture is drawn at 0.7 of its size into a box 160 pixels high.
    const QLabel* box = f->PPicbox[1];
    EXPECT_EQ(box->height(), 160);
    EXPECT_EQ(box->width(), f->raster().zellBreite);
    // A picture of 300 x 200 at 0.7 covers 210 x 140 pixels. So (5, 5) is dark red, while x = 215
    // and y = 145 lie just outside it and must be transparent.
    const QImage inhalt = box->pixmap().toImage();
    EXPECT_EQ(QColor(inhalt.pixel(5, 5)).red(), QColor(Qt::darkRed).red());
    EXPECT_EQ(qAlpha(inhalt.pixel(215, 5)), 0);
    EXPECT_EQ(qAlpha(inhalt.pixel(5, 145)), 0);
    EXPECT_EQ(f->Label1[1]->y(), box->y() + 161);

    // "Preview ab :" from roof 3 on.
    f->Text1->setText("3");
    f->Command1_Click();
    EXPECT_EQ(beschriftungen(*f), QStringList{"Dach 5"});
}

TEST_F(DachBrowserFensterTest, AClickOnAThumbnailLoadsThatRoof)
{
    auto f = fenster();
    f->PPicbox_Click(3);
    EXPECT_EQ(geladen, QList<int32_t>{5});
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(DachBrowserFensterTest, TickedRoofsAreDeleted)
{
    auto f = fenster();
    f->Label1[2]->setChecked(true);
    // The deletion asks first, so the Yes must be waiting before the handler runs.
    ui->answers = {platform::Yes};
    f->Command2_Click();
    EXPECT_EQ(ui->texts(), QStringList{"Sollen wirklich die selektierten Dächer unwiderruflich gelöscht werden ?"});
    EXPECT_FALSE(QFileInfo::exists(dir.file("projekte/pro4/dach2.dac")));
    EXPECT_FALSE(QFileInfo::exists(dir.file("projekte/pro4/dach2")));
    EXPECT_EQ(beschriftungen(*f), (QStringList{"Dach 1", "Dach 5"}));
    // After the deletion roof 1 is loaded, and nothing else. The rebuilt grid must carry no ticks,
    // or a second deletion would hit a roof that moved into the place of the deleted one.
    EXPECT_EQ(geladen, QList<int32_t>{1});
    for (size_t i = 1; i < f->Label1.size(); ++i)
        EXPECT_FALSE(f->Label1[i]->isChecked());
}

TEST_F(DachBrowserFensterTest, AnotherProjectIsOpenedInTheMainWindowButNotDeletedFrom)
{
    auto f = fenster();
    f->Combo1->setCurrentIndex(1);
    EXPECT_EQ(f->BrowserProjektNr, 8);
    EXPECT_EQ(project::state().projekt.Projektnummer, 8);
    // Project 8 has no roofs, so only the entry at index 0 is left.
    EXPECT_TRUE(f->Label1.size() == 1);

    // The browser shows project 4 again while the main window keeps project 8: refused.
    f->BrowserProjektNr = 4;
    f->machToolbar(4);
    ASSERT_EQ(f->Label1.size(), 4u);
    ui->messages.clear();
    f->Label1[1]->setChecked(true);
    f->Command2_Click();
    f->PPicbox_Click(1);
    // Both the deletion and the click end with the same message. No question was asked, so the
    // refusal comes before the confirmation and the ticked roof stays on disk.
    EXPECT_EQ(ui->texts(), (QStringList{"Dazu muß zuerst das Projekt gewechselt werden...",
                                        "Dazu muß zuerst das Projekt gewechselt werden..."}));
    EXPECT_TRUE(QFileInfo::exists(dir.file("projekte/pro4/dach1.dac")));
}

TEST_F(DachBrowserFensterTest, AResizeRebuildsTheGridOnceItHasSettled)
{
    auto f = fenster();
    f->show();
    // Showing the window can itself start the timer. It is stopped so that an active timer below
    // can only come from the resize.
    f->Timer1->stop();
    const int spaltenVorher = f->raster().spalten;
    f->resize(1500, 400);
    EXPECT_TRUE(f->Timer1->isActive());
    EXPECT_EQ(f->Timer1->interval(), 500);
    EXPECT_EQ(f->raster().spalten, spaltenVorher);
    // The handler is called directly to spare the test the half second. Until it runs, the old
    // number of columns must stay.
    f->Timer1_Timer();
    EXPECT_FALSE(f->Timer1->isActive());
    const QRect flaeche = f->Picture1->contentsRect();
    // Whole-number division drops a partly fitting column: a width of 1480 would give 6 columns,
    // as 7 would need 1540.
    EXPECT_EQ(f->raster().spalten, flaeche.width() / 220);
    EXPECT_EQ(f->raster().zeilen, flaeche.height() / 75);
    EXPECT_GT(f->raster().spalten, spaltenVorher);
    EXPECT_EQ(beschriftungen(*f), (QStringList{"Dach 1", "Dach 2", "Dach 5"}));
}

TEST(AbgleichStop, TheButtonSetsTheFlagTheRunPolls)
{
    project::resetDachVerwaltungDienste();
    app::installiereAbgleichStop();
    project::DachVerwaltungDienste& d = project::dachVerwaltungDienste();
    d.zeigStopKnopf(true);
    // The service hands out no pointer, so the window is searched by its object name among the
    // top-level windows. The cast gives null if the name belongs to another class.
    auto* fenster = qobject_cast<app::AbgleichStopFenster*>(
        [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "AbgleichStop")
                    return w;
            return static_cast<QWidget*>(nullptr);
        }());
    ASSERT_NE(fenster, nullptr);
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_EQ(fenster->Command2->text(), "STOP");
    EXPECT_FALSE(d.stopGedrueckt());
    fenster->Command2->click();
    // The flag outlives the window: the click hides it, but the run still reads true until the
    // flag is cleared explicitly.
    EXPECT_TRUE(d.stopGedrueckt());
    EXPECT_FALSE(fenster->isVisible());
    d.stopZuruecksetzen();
    EXPECT_FALSE(d.stopGedrueckt());
    d.zeigStopKnopf(false);
    EXPECT_FALSE(fenster->isVisible());
    project::resetDachVerwaltungDienste();
}

} // namespace

namespace {

TEST(DachVerwaltungApp, TheMainWindowsItemsRunTheRoofCommands)
{
    uibase::resetDienste();
    project::resetState();
    project::resetDienste();
    project::resetDachVerwaltungDienste();
    project::resetDachMenueDienste();
    platform::ScopedScriptedUi ui;
    {
        // The inner block destroys the main window before the services it was installed into are
        // reset at the end.
        app::MDIForm1 w;
        app::installiereDachVerwaltung(&w);
        w.setzeEinprojekt();
        for (const char* name : {"m_projekt_löschen", "m_Projektabgleich", "m_dach_dachexportieren",
                                 "m_dach_dachimportieren", "m_dach_leereloeschen"}) {
            EXPECT_TRUE(uibase::dienste().befehle.contains(QString::fromUtf8(name))) << name;
            ASSERT_NE(w.aktion(QString::fromUtf8(name)), nullptr) << name;
            EXPECT_TRUE(w.aktion(QString::fromUtf8(name))->isEnabled()) << name;
        }
        // Mailing waits for the mail dialog.
        EXPECT_FALSE(uibase::dienste().befehle.contains(QStringLiteral("m_dach_dachperemailsenden")));
        // The roof file menu deletes and exports through these routines.
        EXPECT_TRUE(project::dachMenueDienste().LeereDaecherLoeschen);
        EXPECT_TRUE(project::dachMenueDienste().dachexportieren);

        // The hidden button "Dachbrowser" shows the browser.
        auto* knopf = w.findChild<QPushButton*>(QStringLiteral("Command1"));
        ASSERT_NE(knopf, nullptr);
        EXPECT_EQ(knopf->text(), "Dachbrowser");
        EXPECT_FALSE(knopf->isVisible());
        // In Qt a click from code also works on a hidden button, as long as it is enabled.
        knopf->click();
        auto* browser = w.findChild<app::DachBrowserFenster*>();
        ASSERT_NE(browser, nullptr);
        EXPECT_TRUE(browser->isVisible());
        // Deleting the browser takes it out of its parent's children, so the main window does not
        // delete it a second time.
        delete browser;
        // Without an open project the delete item only tells so.
        w.menuBefehl(QStringLiteral("m_projekt_löschen"));
        EXPECT_EQ(ui->texts(), QStringList{"Es muß zuerst ein Projekt geladen werden, um es zu löschen !"});
    }
    project::resetDachVerwaltungDienste();
    project::resetDachMenueDienste();
    uibase::resetDienste();
    project::resetDienste();
}

} // namespace
