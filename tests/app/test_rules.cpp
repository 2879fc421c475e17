// The conditions window: the text exactly as fixed, the torque picture above it, printing.
#include "mounting/ui/Rules.h"
#include "common/TestSupport.h"
#include "mounting/MontageBedingungen.h"
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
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

TEST(Bedingungen, PrintingWritesAPdfNamedAfterTheHeading)
{
    testsupport::ScratchDir dir;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(dir.file("bedingungen.pdf"));
    ASSERT_TRUE(app::druckeBedingungen(pdf));

    QFile f(dir.file("bedingungen.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    EXPECT_TRUE(inhalt.startsWith("%PDF"));
    // The document title is written as UTF-16 text.
    const QString kopf = mounting::BedingungenKopf;
    QByteArray utf16;
    for (QChar c : kopf) {
        utf16.append(static_cast<char>(c.unicode() >> 8));
        utf16.append(static_cast<char>(c.unicode() & 0xFF));
    }
    EXPECT_TRUE(inhalt.contains(utf16));
}
