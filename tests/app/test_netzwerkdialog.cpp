/*
 * Drives the network dialog through its public widgets, without running it modally, and checks
 * what reaches the global settings. Settings and service hooks are process-wide, so the fixture
 * resets both before and after a test. Accepting has to copy the values over, trigger one reload
 * and leave an ini file in the scratch folder, while cancelling leaves settings and disk as they
 * were.
 */
#include "core/ui/NetzwerkDialog.h"
#include "common/TestSupport.h"
#include "core/EinstellungsDienste.h"
#include "core/Einstellungen.h"
#include "platform/Ui.h"
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class NetzwerkDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetEinstellungen();
        core::resetEinstellungsDienste();
    }
    void TearDown() override
    {
        core::resetEinstellungsDienste();
        core::resetEinstellungen();
    }
    testsupport::ScratchDir dir;
    platform::ScopedScriptedUi ui;
};

void verlasse(QLineEdit* box)
{
    // The dialog is never shown, so no real focus change would arrive. sendEvent delivers at once,
    // so the verdict can be checked as soon as this returns.
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &e);
}

} // namespace

TEST_F(NetzwerkDialogTest, OptionBoxesLieBelowTheInitialSize)
{
    app::NetzwerkDialog d;
    EXPECT_EQ(d.windowTitle(), "Netzwerk");
    for (QCheckBox* c : {d.check1, d.check2, d.check3})
        EXPECT_GE(c->geometry().top(), d.height()) << c->text().toStdString();
    for (QWidget* w : {static_cast<QWidget*>(d.command1), static_cast<QWidget*>(d.command4), static_cast<QWidget*>(d.text2)})
        EXPECT_LE(w->geometry().bottom(), d.height());
}

TEST_F(NetzwerkDialogTest, LeavingTheFolderBoxShowsTheVerdictAndOkTakesItOver)
{
    ASSERT_TRUE(testsupport::writeBytes(dir.file("Daten/BAUTEILE/desk.bau"), "Id;desk\r\n"));
    int geladen = 0;
    core::einstellungsDienste().performLoading = [&] { ++geladen; };
    // Must be set before the dialog is built, because check3 is expected to be ticked right after
    // construction.
    core::einstellungen().SaveMethodeNeu = 1;
    app::NetzwerkDialog d;
    EXPECT_TRUE(d.check3->isChecked());
    d.text1->setText(dir.path() + "/Daten");
    verlasse(d.text1);
    // Leaving the box appends a backslash even to a path written with forward slashes, and OK
    // stores exactly this text.
    EXPECT_EQ(d.text1->text(), dir.path() + "/Daten\\");
    EXPECT_EQ(d.label3->text(), "Pfad ok");
    d.text2->setText("anna");
    d.command1->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(core::einstellungen().NetzWerkPfad, dir.path() + "/Daten\\");
    EXPECT_EQ(core::einstellungen().UserToolDef, "anna");
    EXPECT_EQ(geladen, 1);
    EXPECT_TRUE(QFile::exists(dir.file("tegrion4.ini")));
}

TEST_F(NetzwerkDialogTest, CancelTakesNothingOver)
{
    app::NetzwerkDialog d;
    d.text1->setText("/anders/");
    d.command2->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(core::einstellungen().NetzWerkPfad, "");
    EXPECT_FALSE(QFile::exists(dir.file("tegrion4.ini")));
}
