/*
 * Drives the project dialog and the main window's project and roof controls against files in a
 * scratch folder. The first fixture opens the dialog directly and compares its fields with the
 * shared input record, project::state().ProjektEingabe. The second puts a project on disk,
 * connects the main window to the project logic and follows a choice or click through to the
 * project and drawing states. Those states and the replaceable hooks are global, so both fixtures
 * reset them before and after a test. A hook must be in place before the click or signal that uses
 * it.
 */
#include "AppTestSupport.h"
#include "project/ui/DachDialog.h"
#include "app/ProjektAnbindung.h"
#include "project/ui/ProjektDialog.h"
#include "app/StartDienste.h"
#include "drawing/DeskAnsicht.h"
#include "common/TestSupport.h"
#include "core/Protokoll.h"
#include "drawing/DrawingState.h"
#include "project/DachBau.h"
#include "project/DachDatei.h"
#include "project/DachDienste.h"
#include "project/DachMenue.h"
#include "project/DachWechsel.h"
#include "project/ProjektDienste.h"
#include "project/ProjektListe.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

using apptest::frisch;

// Tests put lambdas into these hook tables that capture the fixture or locals, so the reset runs
// after a test too and not just before the next one.
void projektDialogZurueck()
{
    frisch();
    project::resetDienste();
    project::resetDachDienste();
    project::resetDachWechselDienste();
    project::resetDachMenueDienste();
    project::resetProjektDialogDienste();
    drawing::resetState();
}

class ProjektDialogFensterTest : public ::testing::Test {
protected:
    void SetUp() override { projektDialogZurueck(); }
    void TearDown() override { projektDialogZurueck(); }

    // setText emits textChanged but not textEdited, so a dialog reaction tied to textEdited would
    // not run here.
    static void tippe(app::ProjektDialog& d, int feld, const QString& text) { d.Text1[feld]->setText(text); }

    // Becomes the current folder, so relative paths such as projekte/pro5 end up in it.
    testsupport::ScratchDir dir;
    platform::ScopedScriptedUi ui;
};

// The scratch folder holds no project, so the free number is 1. It is shown with a leading blank.
TEST_F(ProjektDialogFensterTest, NewProjectShowsTheFreeNumberAndTheCaptions)
{
    app::ProjektDialog d;
    EXPECT_EQ(d.windowTitle(), "Neues Projekt");
    EXPECT_EQ(d.Text1[0]->text(), " 1");
    EXPECT_FALSE(d.Text1[0]->isReadOnly());
    EXPECT_EQ(d.Label1[7]->text(), "Meereshöhe");
    EXPECT_EQ(d.Label1[12]->text(), "Kunde EMail");
    EXPECT_EQ(d.Command1->text(), "&OK");
    EXPECT_EQ(d.Command2->text(), "&Abbruch");
    EXPECT_EQ(d.Command3->text(), "Wind und Schneezonen...");
}

TEST_F(ProjektDialogFensterTest, EditKeepsTheNumberFieldLocked)
{
    // The mode and the record must be set before the dialog is constructed, because title and
    // fields are checked without show() or any further load.
    project::state().ProjektBearbeiten = 1;
    project::state().ProjektEingabe.Projektnummer = 12;
    project::state().ProjektEingabe.Name = "Scheune";
    app::ProjektDialog d;
    EXPECT_EQ(d.windowTitle(), "Projekt bearbeiten");
    EXPECT_EQ(d.Text1[0]->text(), " 12");
    EXPECT_TRUE(d.Text1[0]->isReadOnly());
    EXPECT_EQ(d.Text1[1]->text(), "Scheune");
}

TEST_F(ProjektDialogFensterTest, TheCloseBoxIsAbbruch)
{
    app::ProjektDialog d;
    d.show();
    tippe(d, 1, "Halle");
    d.close();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(project::state().ProjektEingabe.Projektnummer, -1);
    EXPECT_EQ(project::state().ProjektEingabe.Dirty, 0);
}

TEST_F(ProjektDialogFensterTest, OkStaysOpenOnAFailedCheckAndClosesWhenAllPass)
{
    app::ProjektDialog d;
    d.show();
    tippe(d, 1, "Halle");
    tippe(d, 7, "250");
    // Zone 5 is outside 1 to 4, so the first OK gives the specific message, then the general one,
    // and leaves the dialog open for correction.
    tippe(d, 8, "5");
    tippe(d, 9, "2");
    d.Command1->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(ui->texts(), (QStringList{"Windzone 5 nicht in 1 2 3 4",
                                        "Prüfen Sie bitte die Schneelast/Windzonen/Meereshöhe nach !"}));

    // The blank is deliberate: the record must receive "2" without it.
    tippe(d, 8, " 2");
    d.Command1->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const project::Projekt& p = project::state().ProjektEingabe;
    EXPECT_EQ(p.Projektnummer, 1);
    EXPECT_EQ(p.Name, "Halle");
    EXPECT_EQ(p.KMHoehe, 250);
    EXPECT_EQ(p.KWZ, "2");
    EXPECT_EQ(p.Dirty, 1);
}

TEST_F(ProjektDialogFensterTest, ZoneFinderFillsTheFieldsAtOnce)
{
    // Stands in for the zone window and writes straight into the shared record, as a finished
    // search would. The dialog has to show these values when the click returns.
    project::projektDialogDienste().zeigWindSnow = [] {
        project::Projekt& p = project::state().ProjektEingabe;
        p.KWZ = "3";
        p.KSLZ = "1a";
        p.GelaendeKategorie = "1";
        p.KPlz = 0;
        p.KOrt = "Husum";
    };
    app::ProjektDialog d;
    // Typed but not yet confirmed, so it is at risk when the fields are refilled from the record
    // after the search.
    tippe(d, 2, "Kunde bleibt");
    d.Command3->click();
    EXPECT_EQ(d.Text1[2]->text(), "Kunde bleibt");
    EXPECT_EQ(d.Text1[4]->text(), "Husum");
    EXPECT_EQ(d.Text1[5]->text(), "0");
    // The finder leaves the height alone, so its zero appears, with a leading blank; the postcode
    // zero above has none.
    EXPECT_EQ(d.Text1[7]->text(), " 0");
    EXPECT_EQ(d.Text1[8]->text(), "3");
    EXPECT_EQ(d.Text1[9]->text(), "1a");
    EXPECT_EQ(d.Text1[10]->text(), "1");
}

// The main window with the project and roof logic behind it: project 5 with roofs 1 and 2.
class ProjektAnbindungTest : public ::testing::Test {
protected:
    // The reset comes first so that it cannot undo what is installed below it. The project files
    // exist before the window is built and connected.
    void SetUp() override
    {
        projektDialogZurueck();
        core::resetProtokoll();
        project::installiereDachHooks();
        QDir().mkpath("projekte/pro5");
        ASSERT_TRUE(testsupport::writeBytes("projekte/pro5/projekt.pro",
                                            "Name;\"Fuenf\"\r\nKMHoehe;\" 100 \"\r\nKWZ;\"2\"\r\nKSLZ;\"2\"\r\n"
                                            "Gelaendekategorie;\"0\"\r\n"));
        for (int d : {1, 2})
            ASSERT_TRUE(testsupport::writeBytes(QStringLiteral("projekte/pro5/dach%1.dac").arg(d),
                                                "Name;\"D" + QByteArray::number(d) + "\"\r\nDachXmm; 9000\r\n"));
        w = std::make_unique<app::MDIForm1>();
        app::installiereProjektAnbindung(*w);
        // Replaces the modal dialog, which would block a click. It counts its calls and answers as
        // cancelled, so no project is created or changed. It captures the fixture and must not
        // outlive it.
        project::projektDialogDienste().zeigProjektDialog = [this] {
            ++dialoge;
            project::state().ProjektEingabe.Projektnummer = -1;
        };
    }
    void TearDown() override
    {
        // Destroys the window while the states and hooks it is connected to are still set up; left
        // to the fixture's destructor, it would go only after the reset.
        w.reset();
        projektDialogZurueck();
    }

    testsupport::ScratchDir dir;
    platform::ScopedScriptedUi ui;
    std::unique_ptr<app::MDIForm1> w;
    int dialoge = 0;
};

} // namespace

TEST_F(ProjektAnbindungTest, RoofMenuItemsAreEnabledWhereTheirWorkIsThere)
{
    // The new-roof items are in neither list below; the last test checks them once the roof dialog
    // is installed.
    w->setzeEinprojekt();
    for (const char* n : {"m_dach_dachoeffnen", "m_dach_dachspeichern", "m_dach_dachspeichernSiko",
                          "m_dach_dachspeichernunter", "m_dach_loeschen", "m_dach_neuesprojekt",
                          "m_dach_projektoeffnen", "m_dach_dateibeenden"})
        EXPECT_TRUE(w->aktion(n)->isEnabled()) << n;
    for (const char* n : {"m_dach_dachperemailsenden", "m_dach_leereloeschen", "m_dach_Stueckliste(0)",
                          "m_dach_justieren(5)"})
        EXPECT_FALSE(w->aktion(n)->isEnabled()) << n;
}

TEST_F(ProjektAnbindungTest, ListsFollowTheirModelsWithoutLoadingAndAChoiceLoads)
{
    // Filling the list must not select anything: index -1 shows that project 5 is offered but not
    // loaded.
    project::fuelleProjektListe(1);
    ASSERT_EQ(w->Combo1->count(), 1);
    EXPECT_EQ(w->Combo1->itemText(0), "0005 Fuenf");
    EXPECT_EQ(w->Combo1->currentIndex(), -1);

    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the test
    // emits it by hand.
    emit w->Combo1->activated(0);
    EXPECT_EQ(project::state().projekt.Projektnummer, 5);
    EXPECT_EQ(w->Combo1->currentIndex(), 0);
    // The project opened with its last roof.
    ASSERT_EQ(w->Combo2->count(), 2);
    EXPECT_EQ(w->Combo2->currentIndex(), 1);
    EXPECT_EQ(project::state().dach.DachNummer, 2);
    EXPECT_EQ(drawing::state().ansicht.Texti[5], " 9000");

    // Refilling the roof list shows it without loading anything.
    project::state().dach.Name = "unverändert";
    project::fuelleDachListe();
    EXPECT_EQ(w->Combo2->currentIndex(), -1);
    // Loading dach2.dac again would have put "D2" back here.
    EXPECT_EQ(project::state().dach.Name, "unverändert");

    emit w->Combo2->activated(0);
    EXPECT_EQ(project::state().dach.DachNummer, 1);
    EXPECT_EQ(project::state().dach.Name, "D1");
    EXPECT_EQ(w->Combo2->currentIndex(), 0);
}

TEST_F(ProjektAnbindungTest, ARoofWithoutASizeTakesTheViewsSizeAndIsDrawnOnce)
{
    ASSERT_TRUE(testsupport::writeBytes("projekte/pro5/dach3.dac", "Name;\"Ohne Maße\"\r\n"));
    app::resetStartDienste();
    app::startDienste().initform();   // as the start-up does before any roof is loaded
    int neuGezeichnet = 0;
    // Set after initform, so just the drawings caused by opening the project are counted.
    drawing::state().dienste.allesneu = [&](int) { ++neuGezeichnet; };

    project::fuelleProjektListe(1);
    emit w->Combo1->activated(0);
    ASSERT_EQ(project::state().dach.DachNummer, 3);
    EXPECT_EQ(neuGezeichnet, 1);
    // A reference, not a copy, so the checks in the loop below see the record after each change.
    const project::Dach& dach = project::state().dach;
    EXPECT_EQ(dach.DachXmm, 16000);
    EXPECT_EQ(dach.DachYmm, 8000);
    // The desk element follows the view's roof size.
    EXPECT_EQ(core::state().Bauteile[0].Istbreite, 16000);
    EXPECT_EQ(core::state().Bauteile[0].Isthoehe, 8000);

    // The roof size fields of the view: the width goes into the roof record, the height
    // redraws; both mark the roof changed.
    struct Fall {
        int feld;
        const char* text;
        // Expected DachXmm and DachYmm after the entry.
        int32_t breite, hoehe;
        int zeichnungen;
    };
    // The order matters, as the second case builds on the first. "12000" in field 5 sets the width
    // without drawing; "7000" in field 6 then finds width 12000, leaves DachYmm at 8000 and draws
    // once.
    for (const Fall& f : {Fall{5, "12000", 12000, 8000, 0}, Fall{6, "7000", 12000, 8000, 1}}) {
        SCOPED_TRACE(f.feld);
        // Cleared in each round, otherwise the marks left by the first entry would satisfy the
        // checks for the second.
        project::state().dach.Dirty = 0;
        project::state().dach.DirtyStatistik = 0;
        neuGezeichnet = 0;
        drawing::setzeTexti(f.feld, QString::fromLatin1(f.text));
        EXPECT_EQ(dach.Dirty, 1);
        EXPECT_EQ(dach.DirtyStatistik, 1);
        EXPECT_EQ(dach.DachXmm, f.breite);
        EXPECT_EQ(dach.DachYmm, f.hoehe);
        EXPECT_EQ(neuGezeichnet, f.zeichnungen);
    }
}

TEST_F(ProjektAnbindungTest, ProjectButtonsOpenTheDialogAndExitClosesOnce)
{
    project::fuelleProjektListe(1);
    project::waehleProjekt(0);
    w->setzeEinprojekt();
    w->Command3[0]->click();
    EXPECT_EQ(dialoge, 1);
    w->Command3[1]->click();
    EXPECT_EQ(dialoge, 2);
    EXPECT_EQ(project::state().ProjektBearbeiten, 1);

    // A confirmed new project is created, opened and handed to "&Neues Dach".
    QStringList neueDaecher;
    // Records the menu index and the project open at that moment, which proves the new project is
    // opened before the roof command runs.
    uibase::dienste().befehle.insert("m_dach_neuesdach", [&](int i) {
        neueDaecher << QStringLiteral("%1:%2").arg(i).arg(project::state().projekt.Projektnummer);
    });
    // Runs the dialog's logic without a window: load, fill in name, height and zones, confirm. A
    // failed ASSERT leaves only this lambda, not the test.
    project::projektDialogDienste().zeigProjektDialog = [] {
        project::ProjektDialogLogik l;
        l.laden();
        l.Text1[1] = "Sechs";
        l.Text1[7] = "90";
        l.Text1[8] = "1";
        l.Text1[9] = "3";
        ASSERT_TRUE(l.ok());
    };
    w->Command3[0]->click();
    // Menu index 1, project 1: the first free number is taken, not the one after 5.
    EXPECT_EQ(neueDaecher, (QStringList{"1:1"}));
    EXPECT_EQ(w->Combo1->currentText(), "0001 Sechs");

    project::fuelleProjektListe(1);
    // The list now holds projects 1 and 5 in that order, so index 1 is project 5.
    project::waehleProjekt(1);
    ASSERT_EQ(project::state().projekt.Projektnummer, 5);
    w->show();
    project::state().dach.Name = "Beim Beenden";
    // The name is changed in memory only; marked as changed, it must reach dach2.dac, the last
    // roof of the project, when the program exits.
    project::state().dach.Dirty = 1;
    w->menuBefehl("m_dach_dateibeenden");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(uibase::state().BeendenLaeuft, 1);
    EXPECT_EQ(project::dachNameAusDatei("projekte/pro5/dach2.dac"), "Beim Beenden");
}

TEST_F(ProjektAnbindungTest, TheRoofMenuBuildsANewRoofThroughTheRoofDialog)
{
    app::installiereDachDialog();
    project::fuelleProjektListe(1);
    emit w->Combo1->activated(0);
    ASSERT_EQ(project::state().dach.DachNummer, 2);
    w->setzeEinprojekt();
    for (const char* n : {"m_dach_neuesdach(0)", "m_dach_neuesdach(1)"})
        EXPECT_TRUE(w->aktion(n)->isEnabled()) << n;
    EXPECT_TRUE(w->Command4->isEnabled());
    EXPECT_TRUE(w->Command6->isEnabled());

    QString titel;
    // The trigger below blocks in the dialog's modal loop, so the timer is queued first and fires
    // inside that loop to fill in and confirm the dialog.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<app::DachDialog*>(QApplication::activeModalWidget());
        // Without the expected dialog the title stays empty and the check after the trigger fails.
        if (!d)
            return;
        titel = d->windowTitle();
        d->text1[project::DachDialogLogik::FName]->setText("Garage");
        d->command1->click();
    });
    w->aktion("m_dach_neuesdach(1)")->trigger();

    EXPECT_EQ(titel, "Neues Dach");
    // Roofs 1 and 2 exist, so the new one gets 3 and stands at index 2 of the list.
    EXPECT_EQ(project::state().dach.DachNummer, 3);
    EXPECT_EQ(project::dachNameAusDatei("projekte/pro5/dach3.dac"), "Garage");
    ASSERT_EQ(w->Combo2->count(), 3);
    EXPECT_EQ(w->Combo2->currentIndex(), 2);
    // The common reset does not cover these services, so the test puts them back itself.
    project::resetDachBauDienste();
}
