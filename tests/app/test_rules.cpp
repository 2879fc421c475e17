// The conditions window: the text exactly as fixed, the torque picture above it, printing.
#include "mounting/ui/Rules.h"
#include "common/TestSupport.h"
#include "mounting/MontageBedingungen.h"
#include "platform/Ui.h"
#include "reports/Druckauftrag.h"
#include "reports/ReportsState.h"
#include "reports/ScriptedPrinterPort.h"
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <gtest/gtest.h>

TEST(Bedingungen, TheTextHoldsTheHeadingAndTwentyLines)
{
    const QString text = mounting::montageBedingungen();
    EXPECT_TRUE(text.startsWith(mounting::BedingungenKopf + "\r\n- Ab einem Sparrenabstand"));
    EXPECT_EQ(text.count("\r\n"), 20);
    EXPECT_FALSE(text.endsWith("\r\n"));

    app::Rules r;
    EXPECT_EQ(r.windowTitle(), "Nutzungsbedingungen Tegrion");
    EXPECT_TRUE(r.Text2->isReadOnly());
    const QTextDocument* doc = r.Text2->document();
    ASSERT_EQ(doc->blockCount(), 21);
    EXPECT_EQ(doc->findBlockByNumber(0).text(), "Allgemeine Bedingungen für die Montage");
    EXPECT_TRUE(doc->findBlockByNumber(8).text().endsWith("befestigen. "));
    EXPECT_TRUE(doc->findBlockByNumber(20).text().contains("Zug,  pro Befestigungspunkt,  130 kg"));
}

TEST(Bedingungen, TorquesOpenAboveTheConditionsAndCloseByAClick)
{
    const QImage bild = app::momentenBild();
    EXPECT_EQ(bild.size(), QSize(717, 662));

    app::Rules r;
    r.show();
    bool offen = false;
    QTimer::singleShot(0, &r, [&] {
        auto* m = r.findChild<app::Momente*>();
        ASSERT_NE(m, nullptr);
        offen = m->isVisible();
        EXPECT_EQ(m->windowTitle(), "Anzugs-Drehmomente");
        QTest::mouseClick(m->Picture1, Qt::LeftButton);
    });
    r.Command1->click();   // modal until the click on the picture
    EXPECT_TRUE(offen);
    EXPECT_TRUE(r.isVisible());
    EXPECT_EQ(r.findChild<app::Momente*>(), nullptr);
}

// "Druck" prints the text as pages through the printer port in a print run of its own: one
// page on A4, several on a small landscape page (each with ink, none cut off at the foot), and
// a printer that cannot begin is told to the user with its reason.
TEST(Bedingungen, PrintingGoesThroughThePrinterPort)
{
    platform::ScopedScriptedUi ui;
    reports::resetState();
    reports::initPapiergroessen();
    reports::ScriptedPrinterPort port;
    port.drucker = {{QStringLiteral("Laser A"), 1, 9, 7, -4, 1, {}, {}, {}, {}}};
    port.aktuell = 0;
    reports::setzeDruckerPort(&port);
    struct Fall {
        const char* name;
        int16_t papier, ausrichtung;
        int minSeiten, maxSeiten;
    };
    const Fall faelle[] = {{"A4 hoch", 9, 1, 1, 1}, {"A6 quer", 70, 2, 2, 6}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        port.dokumente.clear();
        reports::state().aktPrintJob = reports::printJobVorgabe();
        reports::state().aktPrintJob.papersize = f.papier;
        reports::state().aktPrintJob.orientation = f.ausrichtung;
        reports::applyPrintJob();
        app::Rules r;
        r.Command2->click();
        ASSERT_EQ(port.dokumente.size(), 1u);
        const std::vector<QImage>& seiten = port.dokumente[0].seiten;
        EXPECT_GE(static_cast<int>(seiten.size()), f.minSeiten);
        EXPECT_LE(static_cast<int>(seiten.size()), f.maxSeiten);
        for (size_t i = 0; i < seiten.size(); ++i) {
            // Ink, and none in the bottom margin: a line that would cross the foot went on the next page.
            const QImage& s = seiten[i];
            bool tinte = false, imRand = false;
            const int fuss = s.height() - s.height() / 20;
            for (int y = 0; y < s.height(); ++y)
                for (int x = 0; x < s.width(); ++x)
                    if (qGray(s.pixel(x, y)) < 200)
                        (y >= fuss ? imRand : tinte) = true;
            EXPECT_TRUE(tinte) << "Seite " << i + 1;
            EXPECT_FALSE(imRand) << "Seite " << i + 1;
        }
        EXPECT_TRUE(ui->messages.isEmpty());   // a printer says nothing when all went out
    }
    port.beginnScheitert = true;
    app::Rules r;
    r.Command2->click();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, QStringLiteral("Der Druck ist fehlgeschlagen: Der Drucker kann nicht beginnen"));
    EXPECT_EQ(ui->messages[0].title, QStringLiteral("Nutzungsbedingungen Tegrion"));
    EXPECT_EQ(ui->messages[0].icon, platform::MsgIcon::Exclamation);
    reports::setzeDruckerPort(nullptr);
    reports::resetState();
}
