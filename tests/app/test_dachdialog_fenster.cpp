/*
 * These tests drive the dialog for a new roof through its real widgets: they fill in fields, send
 * key and focus events and click the buttons. The dialog takes its defaults from the global
 * project and core state, and leaves its result there, in DachEingabe after OK and in
 * DachDialogAbbruch after a cancel. The fixture therefore resets that state and puts a single
 * rafter into the toolbox. Two tests also install the dialog into the services, to check that the
 * roof builder and the menu commands reach it.
 */
#include "project/ui/DachDialog.h"
#include "uibase/Dienste.h"
#include "common/TestSupport.h"
#include "controls/cToolTip.h"
#include "core/CoreHooks.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "platform/Ui.h"
#include "project/DachBau.h"
#include "project/ProjectState.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using Logik = project::DachDialogLogik;

class DachDialogFenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        project::resetState();
        project::resetDachBauDienste();
        core::resetState();
        core::resetHooks();
        core::resetProtokoll();
        core::State& cs = core::state();
        Bauteil sparren;
        sparren.Id = "Sparren";
        sparren.Layer = layer::L_SPARREN;
        sparren.Kategorie = "R1SPARREN";
        cs.ToolBauteile.push_back(sparren);
        cs.AnzahlToolBauteile = 1;
        // Mode 1 opens the dialog for a new roof. It has to be set before a dialog is constructed,
        // since the tests read the title and defaults straight after that.
        project::state().DachDialogModus = 1;
    }
    void TearDown() override
    {
        uibase::resetDienste();
        project::resetState();
        project::resetDachBauDienste();
        core::resetState();
        core::resetProtokoll();
    }

    // Each character goes in as its own key press, so the box handles the text as typed input. The
    // key code can be 0 because a line edit inserts the text of the event.
    static void tippe(QLineEdit* box, const QString& text)
    {
        for (QChar c : text) {
            QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &druck);
        }
    }
    // The event is sent by hand because a dialog that is not shown never has the focus to lose.
    static void verlasse(QLineEdit* box)
    {
        QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &e);
    }

    platform::ScopedScriptedUi ui;
};

TEST_F(DachDialogFenster, ShowsTheDefaultsOfANewRoof)
{
    app::DachDialog d;
    EXPECT_EQ(d.windowTitle(), "Neues Dach");
    EXPECT_EQ(d.text1[Logik::FBreite]->text(), " 10000");
    EXPECT_EQ(d.text1[Logik::FHoehe]->text(), " 6000");
    EXPECT_EQ(d.combo3->currentText(), "Sattel");
    EXPECT_EQ(d.text2->text(), "600");
    EXPECT_EQ(d.combo2->currentText(), "1:Sparren");
    EXPECT_EQ(d.check1->text(), "auto Sparren Abstand [mm]");
    // The styled dialog shows its tips as balloons.
    EXPECT_EQ(controls::tooltipsVon(&d)->ToolText(d.check1), "kein Haken: Sparren müssen manuell gesetzt werden !");
    EXPECT_EQ(d.command1->text(), "&OK");
    EXPECT_EQ(d.command2->text(), "&Abbruch");
    // The check asks isHidden, as isVisible would be false for every control of a dialog that has
    // not been shown.
    EXPECT_TRUE(d.text1[Logik::FHauptNr]->isHidden());
    EXPECT_TRUE(d.text4->isHidden());
    EXPECT_TRUE(d.combo5->isHidden());
    EXPECT_TRUE(d.combo6->isHidden());
}

TEST_F(DachDialogFenster, ALengthIsNormalisedOnlyWhenItsBoxIsLeft)
{
    app::DachDialog d;
    QLineEdit* breite = d.text1[Logik::FBreite];
    breite->clear();
    tippe(breite, "12,5");
    EXPECT_EQ(breite->text(), "12,5");
    verlasse(breite);
    // The comma is a decimal sign and the short entry counts as metres: 12,5 becomes 12500 mm.
    EXPECT_EQ(breite->text(), "12500");

    // These two boxes are filled but never left, so OK has to convert them itself: 0,25 becomes
    // 250 and 1,2m becomes 1200.
    d.text5->setText("0,25");
    d.text2->setText("1,2m");
    d.command1->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(project::state().DachEingabe.DachXmm, 12500);
    EXPECT_EQ(project::state().DachEingabe.PfettenDistanz, 1200);
    EXPECT_EQ(project::state().DachEingabe.TrapezDistanz, 250);
}

TEST_F(DachDialogFenster, ChoosingTheRoofTypeSwitchesItsControls)
{
    app::DachDialog d;
    d.combo3->setCurrentIndex(3);
    // Qt emits activated only for a choice made by the user, so after setting the index the test
    // has to emit it.
    emit d.combo3->activated(3);   // "Walm"
    EXPECT_FALSE(d.text4->isHidden());
    EXPECT_EQ(d.label1_10->text(), "Dachwinkel 0/90/180/270");

    d.combo3->setCurrentIndex(0);
    emit d.combo3->activated(0);   // "Flach"
    EXPECT_TRUE(d.text4->isHidden());
    EXPECT_FALSE(d.combo6->isHidden());
    EXPECT_TRUE(d.text1[Logik::FParameterTyp]->isHidden());
    EXPECT_EQ(d.combo6->currentText(), "Scharf");
    // The list holds one message in total, so the change to "Walm" before it was silent and only
    // "Flach" asks for the parameter type.
    EXPECT_EQ(ui->texts(), QStringList({"Bitte den richtigen Parametertyp auswählen!"}));
}

TEST_F(DachDialogFenster, ARefusedOkKeepsTheDialogOpenWithTheEntries)
{
    app::DachDialog d;
    d.combo3->setCurrentIndex(3);
    emit d.combo3->activated(3);
    d.text1[Logik::FName]->setText("Walmdach Nord");
    // The value is one millimetre more than the default roof width of 10000, just enough to be
    // refused.
    d.text4->setText("10001");
    d.command1->click();
    // A result of 0 is also what a fresh or rejected dialog has, so it only rules out acceptance.
    // That the dialog is still open shows in geschlossen.
    EXPECT_EQ(d.result(), 0);
    EXPECT_FALSE(d.logik().geschlossen);
    EXPECT_EQ(d.text1[Logik::FName]->text(), "Walmdach Nord");
    EXPECT_EQ(ui->texts(), QStringList({"Falsche Firstbreite ! Bitte korrigieren"}));
}

TEST_F(DachDialogFenster, TheCloseBoxCancels)
{
    struct Fall {
        const char* name;
        std::function<void(app::DachDialog&)> schliesse;
    };
    const Fall faelle[] = {
        {"close box", [](app::DachDialog& d) { d.close(); }},
        {"Abbruch", [](app::DachDialog& d) { d.command2->click(); }},
        {"Escape", [](app::DachDialog& d) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&d, &esc);
         }},
    };
    for (const Fall& f : faelle) {
        // The flag is cleared for each way of closing. Otherwise the 1 from the first case would
        // let the later ones pass.
        project::state().DachDialogAbbruch = 0;
        project::state().DachEingabe = project::Dach();
        app::DachDialog d;
        d.show();
        f.schliesse(d);
        EXPECT_EQ(d.result(), QDialog::Rejected) << f.name;
        EXPECT_EQ(project::state().DachDialogAbbruch, 1) << f.name;
        EXPECT_EQ(project::state().DachEingabe.DachNummer, -1) << f.name;
    }
}

TEST_F(DachDialogFenster, TheBuilderShowsTheInstalledWindowModally)
{
    app::installiereDachDialog();
    project::state().DachDialogAbbruch = 0;
    QString titel;
    // The modal dialog blocks until it is closed, so the timer is set up beforehand and fires
    // inside the dialog's own event loop. If no modal window is up, the title stays empty and the
    // check fails.
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            titel = w->windowTitle();
            w->close();
        }
    });
    project::dachBauDienste().zeigDachDialog();
    EXPECT_EQ(titel, "Neues Dach");
    EXPECT_EQ(project::state().DachDialogAbbruch, 1);
}

} // namespace

namespace {

TEST_F(DachDialogFenster, TheMenuCommandsReachTheRoofCommands)
{
    uibase::resetDienste();
    int32_t akt = 0;
    int geloescht = 0;
    uibase::dienste().AktBauteilNr = &akt;
    // A counter takes the place of the component menu's delete, so the test can tell that the area
    // command is passed on to it. It captures a local variable, and TearDown resets the services
    // that hold it.
    uibase::dienste().befehle.insert("m_bauteil_loeschen", [&](int) { ++geloescht; });
    app::installiereDachDialog();
    const auto& befehle = uibase::dienste().befehle;
    for (const char* n : {"m_dach_neuesdach", "m_sperr_nebendachbearbeiten", "m_sperr_loeschen", "m_sperr_vollesmenu",
                          "m_zurückzumHauptdach"})
        EXPECT_TRUE(befehle.contains(QString::fromUtf8(n))) << n;

    // The commands are called straight from the table, in the way a menu item would reach them by
    // name.
    befehle.value("m_sperr_vollesmenu")(0);
    EXPECT_EQ(project::state().VollesMenue, 1);
    befehle.value("m_sperr_loeschen")(0);
    EXPECT_EQ(geloescht, 1) << "the area goes through the component menu's delete";
}

} // namespace
