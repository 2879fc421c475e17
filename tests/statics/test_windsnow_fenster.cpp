// The zone finder as the user meets it: opened from the project dialog's "Wind und
// Schneezonen...", on the sample database, with the project's place selected; "&OK" fills the
// project dialog's fields. With TEGRION_BILDER set the window is saved there as a picture.
#include "common/TestSupport.h"
#include "core/Einstellungen.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include "project/ProjectState.h"
#include "project/ProjektDialogLogik.h"
#include "project/ui/ProjektDialog.h"
#include "statics/ui/Karten.h"
#include "statics/ui/WindSnow.h"
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QCheckBox>
#include <QTest>
#include <gtest/gtest.h>
#include "Quellordner.h"

namespace {

// The fixture builds a network folder of its own in a scratch directory: SetUp points NetzWerkPfad
// at it, copies the sample database and the two zone maps there and then hooks the finder into the
// project dialog. Project state, dialog services and settings outlive a test, so SetUp and
// TearDown both reset them and no test sees what another one left.
class WindSnowFensterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        project::resetState();
        project::resetProjektDialogDienste();
        core::resetEinstellungen();
        core::einstellungen().NetzWerkPfad = dir.path() + QStringLiteral("/");
        const QString quelle = testsupport::quellPfad("/data/");
        for (const char* n : {"settings/wsx.dat", "settings/wsy.dat", "settings/wsz.dat", "pictures/schneelastzonen.png",
                              "pictures/windzonen.png"}) {
            const QByteArray b = testsupport::readBytes(quelle + QString::fromLatin1(n));
            // A file that reads as empty is not copied and does not stop the set-up; a missing
            // database then shows as an empty List2 in the test.
            if (!b.isEmpty()) {
                ASSERT_TRUE(testsupport::writeBytes(dir.file(QString::fromLatin1(n)), b));
            }
        }
        // The hook goes in after resetProjektDialogDienste, which would otherwise take it out
        // again.
        statics::installiereWindSnow();
    }
    void TearDown() override
    {
        project::resetProjektDialogDienste();
        project::resetState();
        core::resetEinstellungen();
    }
    // Renders the widget into a picture, whose format save() takes from the suffix of the name;
    // without TEGRION_BILDER it does nothing.
    static void speichere(QWidget* w, const char* name)
    {
        const QString ordner = qEnvironmentVariable("TEGRION_BILDER");
        if (!ordner.isEmpty())
            w->grab().save(ordner + QStringLiteral("/") + QString::fromLatin1(name));
    }

    testsupport::ScratchDir dir;
    platform::ScopedScriptedUi ui;
};

TEST_F(WindSnowFensterTest, OpensFromTheProjectDialogAndFillsItsFields)
{
    project::state().ProjektBearbeiten = 0;
    project::Projekt& pe = project::state().ProjektEingabe;
    // The project starts blank but for the place name, so the postcode found in the fields at the
    // end must have come from the finder.
    pe = project::Projekt();
    pe.KOrt = QStringLiteral("Mühlstedt");
    app::ProjektDialog dialog;
    dialog.show();

    // An ASSERT inside the lambda leaves the lambda alone, so this flag tells the test whether the
    // checks were reached at all.
    bool gesehen = false;
    // The timer is set before the click because the click returns only after the modal window has
    // closed; the callback runs inside that window's event loop.
    QTimer::singleShot(0, &dialog, [&] {
        auto* w = qobject_cast<statics::WindSnow*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        gesehen = true;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Wind und Schneelastzonen"));
        EXPECT_EQ(w->size(), QSize(1024, 611));
        EXPECT_GT(w->List2->count(), 0);
        EXPECT_EQ(w->List2->currentRow(), 0);
        EXPECT_TRUE(w->List2->currentItem()->text().contains(QStringLiteral("Mühlstedt")));
        EXPECT_TRUE(w->Label6->text().contains(QStringLiteral("Mühlstedt")));
        EXPECT_TRUE(w->Label5->text().startsWith(QStringLiteral("Land:")));
        EXPECT_TRUE(w->Label1[1]->text().startsWith(QStringLiteral("WZ ")));
        EXPECT_FALSE(w->Frame2->isVisible());
        speichere(w, "zonenfinder.png");
        w->Check1->setChecked(true);
        speichere(w, "ortskarte_namen.png");
        w->Check1->setChecked(false);
        w->TabStrip1->setCurrentIndex(1);
        EXPECT_FALSE(w->Frame1->isVisible());
        EXPECT_TRUE(w->Picture1[0]->isVisible());
        // A click into a zone of the wind map picks its zone; the frame picks nothing.
        QTest::mouseClick(w->Picture1[1], Qt::LeftButton, {}, QPoint(220, 300));
        EXPECT_TRUE(w->Label1[1]->text().startsWith(QStringLiteral("WZ ")));
        // Hovering without a button pressed already names the snow zone in Label2.
        QTest::mouseMove(w->Picture1[0], QPoint(200, 250));
        EXPECT_TRUE(w->Label2->text().contains(QStringLiteral("SLZ")));
        QTest::mouseClick(w->Picture1[0], Qt::LeftButton, {}, QPoint(1, 1));   // white outside the zones
        EXPECT_EQ(w->Label1[0]->text(), QStringLiteral("Bitte andere Stelle anklicken !"));
        speichere(w, "zonenkarten.png");
        w->TabStrip1->setCurrentIndex(0);
        // The radius is typed with a comma; a text that is no number is named, not taken.
        w->Text9->setText(QStringLiteral("abc"));
        // setText() does not emit textEdited, which Qt keeps for typing by the user, so the test
        // emits it by hand.
        emit w->Text9->textEdited(QStringLiteral("abc"));
        EXPECT_TRUE(w->Text9Fehler->text().startsWith(QStringLiteral("Umkreis km:")));
        w->Text9->setText(QStringLiteral("25,5"));
        emit w->Text9->textEdited(QStringLiteral("25,5"));
        EXPECT_TRUE(w->Text9Fehler->text().isEmpty());
        // The logic holds the radius as number text: a point for the comma and a blank in the
        // place of the sign.
        EXPECT_EQ(w->logik().Text9, QStringLiteral(" 25.5"));
        // Ends the modal loop, so the click on Command3 below returns.
        w->Command101->click();
    });
    dialog.Command3->click();
    ASSERT_TRUE(gesehen);
    EXPECT_EQ(dialog.Text1[4]->text(), QStringLiteral("Mühlstedt"));
    EXPECT_EQ(dialog.Text1[5]->text(), QStringLiteral("24107"));
    EXPECT_FALSE(dialog.Text1[8]->text().isEmpty());
    EXPECT_EQ(dialog.Text1[10]->text(), QStringLiteral("0"));
}

} // namespace

// The correction box shows its whole hint: on one line it ran past the right edge.
TEST(EingabekorrekturFensterTest, HintIsShownWholeAndAboveTheRows)
{
    statics::Eingabekorrektur k;
    // The values go in pairs, new before old: postcode, place, altitude.
    k.werte = {QStringLiteral("12345"), QStringLiteral("54321"), QStringLiteral("Neuort"), QStringLiteral("Altort"),
               QStringLiteral("300"), QStringLiteral("200")};
    // The window is not shown; the sizes compared below are those it has after construction.
    statics::EingabekorrekturFenster d(k);
    auto* hinweis = d.findChild<QLabel*>(QStringLiteral("Label2"));
    auto* neu = d.findChild<QLabel*>(QStringLiteral("Label3"));
    ASSERT_TRUE(hinweis && neu);
    const QFontMetrics fm(hinweis->font());
    // Measures the text at the label's own width and with height to spare; without word wrap it
    // stays on one line and its width tells.
    const QRect noetig = fm.boundingRect(QRect(0, 0, hinweis->width(), 10000),
                                         hinweis->wordWrap() ? int(Qt::TextWordWrap) : 0, hinweis->text());
    EXPECT_LE(noetig.width(), hinweis->width()) << hinweis->text().toStdString();
    EXPECT_LE(noetig.height(), hinweis->height());
    EXPECT_LE(hinweis->geometry().right(), d.width());
    EXPECT_LE(hinweis->geometry().bottom(), neu->geometry().top());
    EXPECT_LE(d.Command1->geometry().bottom(), d.height());
}
