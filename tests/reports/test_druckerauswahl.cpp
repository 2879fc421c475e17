// The printer dialog's logic on scripted printers: the list, the paper sizes a printer takes,
// values it refuses, the percentage field, Reset, the green box and the mouse on the preview,
// and the job file written on closing.
#include "DruckFixture.h"
#include "project/ProjectState.h"
#include "reports/Druckauftrag.h"
#include "core/Syntax.h"
#include "reports/DruckerauswahlLogik.h"
#include <QFile>

using namespace reports;

class DruckerauswahlTest : public DruckFixture {
protected:
    void SetUp() override
    {
        DruckFixture::SetUp();
        project::resetState();
        project::state().dach.DachXmm = 10000;
        project::state().dach.DachYmm = 5000;
        initPapiergroessen();
        state().aktPrintJob = printJobVorgabe();
    }
    void TearDown() override
    {
        project::resetState();
        DruckFixture::TearDown();
    }
    DruckerauswahlLogik d;
};

TEST_F(DruckerauswahlTest, PrintersListedAndTheCurrentOneSelected)
{
    state().aktPrintJob.printername = QStringLiteral("Laser B");
    applyPrintJob();
    d.initDrucker();
    EXPECT_EQ(d.druckerOptionen, (QStringList{QStringLiteral("Laser A"), QStringLiteral("Laser B"), QStringLiteral("Etiketten E")}));
    EXPECT_EQ(d.gewaehlterDrucker, 1);
    EXPECT_TRUE(protHat(QStringLiteral("Drucker gefunden: Laser B")));
    EXPECT_TRUE(protHat(QStringLiteral("Drucker wird ausgewählt: Laser B")));
    EXPECT_TRUE(protHat(QStringLiteral("Drucker wurde auf Laser B umgestellt")));
    // Laser B takes A3, A4 and A5 only; the job's A4 is selected.
    EXPECT_EQ(d.papierListe, (QStringList{QStringLiteral(" 8=DIN A3, 297 x 420 mm"), QStringLiteral(" 9=DINA4, 210 x 297 mm"),
                                          QStringLiteral(" 11=DIN A5, 148 x 210 mm")}));
    EXPECT_EQ(d.papierIndex, 1);
    EXPECT_TRUE(protHat(QStringLiteral("F:initSizes1(printer) Ungültiger Eigenschaftswert")));
    // A second run lists the printers anew and finds the selection in place.
    core::resetProtokoll();
    d.initDrucker();
    EXPECT_TRUE(protHat(QStringLiteral("Drucker init Sizes: Laser B")));
}

TEST_F(DruckerauswahlTest, RefusedPaperSizeIsNotSelectedAndUserSizeNotOffered)
{
    port.drucker[0].papierCodes = {9, 11};
    state().aktPrintJob.papersize = 8;
    d.initDrucker();
    EXPECT_EQ(d.papierListe.size(), 2);
    EXPECT_EQ(d.papierIndex, -1);
    for (const QString& z : d.papierListe)
        EXPECT_FALSE(z.contains(QStringLiteral("Benutzerdefiniert")));
}

TEST_F(DruckerauswahlTest, RefusedBinAndQualityShowThePrintersOwn)
{
    port.aktuell = 1;   // Laser B: bins 1 and 3, qualities 300 and 600
    d.initDrucker();
    d.text2Geaendert(QStringLiteral("5"));
    EXPECT_EQ(d.text2, QStringLiteral("3"));
    EXPECT_EQ(state().aktPrintJob.quelle, 3);
    EXPECT_TRUE(protHat(QStringLiteral("F:text2 Ungültiger Eigenschaftswert")));
    d.text4Geaendert(QStringLiteral("1200"));
    EXPECT_EQ(d.text4, QStringLiteral("600"));
    EXPECT_TRUE(protHat(QStringLiteral("F:text4c(printquality) Ungültiger Eigenschaftswert")));
    d.text1Geaendert(QStringLiteral("3"));
    EXPECT_EQ(port.drucker[1].copies, 3);
    EXPECT_EQ(state().aktPrintJob.copies, 3);
}

TEST_F(DruckerauswahlTest, PercentageFieldIsHeldTo1To100AndResets)
{
    d.initDrucker();
    struct Fall {
        const char* eingabe;
        const char* text;
        int32_t size;
    };
    const Fall faelle[] = {{"150", "100", 100}, {"0", "1", 1}, {"abc", "1", 1}, {"50", "50", 50}, {"90", "90", 90}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eingabe);
        d.text3Geaendert(QString::fromLatin1(f.eingabe));
        EXPECT_EQ(d.text3, QString::fromLatin1(f.text));
        const drawing::Druckbereich& b = drawing::state().druckbereich;
        EXPECT_EQ(b.size, f.size);
        EXPECT_FLOAT_EQ(b.xfaktor, f.size / 100.0f);
        EXPECT_EQ(state().aktPrintJob.xfaktor, b.xfaktor);
        EXPECT_EQ(d.RahmenX1, rundeBegrenzt(b.xvon * 100.0));
    }
}

TEST_F(DruckerauswahlTest, ResetWithoutARoofChangesNothing)
{
    d.initDrucker();
    const drawing::Druckbereich vorher = drawing::state().druckbereich;
    const int32_t x1 = d.RahmenX1;
    project::state().dach.DachXmm = 0;
    EXPECT_FALSE(d.reset());
    EXPECT_EQ(drawing::state().druckbereich.xvon, vorher.xvon);
    EXPECT_EQ(drawing::state().druckbereich.size, vorher.size);
    EXPECT_EQ(d.RahmenX1, x1);
}

TEST_F(DruckerauswahlTest, GreenBoxForWideAndTallRoofs)
{
    d.initDrucker();   // portrait A4, size 90
    const float s = d.Seitenverhaeltnis;
    ASSERT_NEAR(s, 1.4142, 1e-3);
    // Wide roof: the area's full width, a part of its height from its top.
    QRectF r = d.gruenesRechteck();
    const drawing::Druckbereich& b = drawing::state().druckbereich;
    EXPECT_NEAR(r.left(), b.xvon * 100, 1e-3);
    EXPECT_NEAR(r.right(), (b.xvon + b.xfaktor) * 100, 1e-3);
    EXPECT_NEAR(r.height(), s * b.yfaktor * 100 * (0.5 / s), 1e-3);
    EXPECT_NEAR(r.width() / r.height(), 2.0, 1e-3);
    // Tall roof: the area's full height, centred across.
    project::state().dach.DachXmm = 2000;
    project::state().dach.DachYmm = 8000;
    d.mausDruck(QPointF(0, 0), false);   // a right press takes the roof's shape again
    r = d.gruenesRechteck();
    EXPECT_NEAR(r.top(), b.yvon * 100 * s, 1e-3);
    EXPECT_NEAR(r.bottom(), (b.yvon + b.yfaktor) * 100 * s, 1e-3);
    EXPECT_NEAR(r.center().x(), (b.xvon + b.xfaktor / 2) * 100, 1e-3);
    EXPECT_NEAR(r.height() / r.width(), 4.0, 1e-3);
}

TEST_F(DruckerauswahlTest, DragDrawsAPageShapedAreaAndDragOnItMovesIt)
{
    d.initDrucker();
    const float s = d.Seitenverhaeltnis;
    // From right to left, starting on the background: a new area left of the start, as wide
    // as the drag however many moves it takes.
    d.mausDruck(QPointF(80, 20), true);
    ASSERT_EQ(d.Ziehmodus, 0);
    for (double x : {70.0, 60.0, 50.0})
        d.mausZug(QPointF(x, 30));
    d.mausZug(QPointF(40, 90));   // the mouse's height does not count
    d.mausLos(false);
    const drawing::Druckbereich& b = drawing::state().druckbereich;
    EXPECT_FLOAT_EQ(b.xvon, 0.40f);
    EXPECT_FLOAT_EQ(b.xfaktor, 0.40f);
    EXPECT_NEAR(b.yfaktor, 0.40f, 0.01f);   // the page's shape, up to the rounding of y
    EXPECT_NEAR(b.yvon * 100 * s, 20 + s * (40 - 80), 0.6);
    EXPECT_EQ(state().aktPrintJob.xvon, b.xvon);
    // A press on the green box and a drag moves the area by the drag distance.
    const QPointF mitte = d.gruenesRechteck().center() + QPointF(0.7, 0.7);
    d.mausDruck(mitte, true);
    ASSERT_EQ(d.Ziehmodus, 1);
    const float xvon = b.xvon, yvon = b.yvon;
    d.mausZug(mitte + QPointF(10, 5));
    d.mausLos(false);
    EXPECT_NEAR(b.xvon, xvon + 0.10f, 1e-5);
    EXPECT_NEAR(b.yvon, yvon + 5 / (s * 100), 1e-5);
    EXPECT_FLOAT_EQ(b.xfaktor, 0.40f);
    // A mere click on the box leaves the area in place.
    const float x2 = b.xvon;
    d.mausDruck(d.gruenesRechteck().center() + QPointF(0.7, 0.7), true);
    d.mausLos(false);
    EXPECT_FLOAT_EQ(b.xvon, x2);
}

// Opening starts with the default area for the job's percentage, also when the job holds an
// area drawn before, and the preview's rectangle is that area.
TEST_F(DruckerauswahlTest, OpeningStartsWithTheDefaultArea)
{
    PrintJob& job = state().aktPrintJob;
    job.xvon = 0.3f;
    job.yvon = 0.2f;
    job.xfaktor = job.yfaktor = 0.4f;
    job.size = 90;
    applyPrintJob();
    d.initDrucker();
    const drawing::Druckbereich& b = drawing::state().druckbereich;
    EXPECT_FLOAT_EQ(b.xfaktor, 0.9f);
    EXPECT_NEAR(b.xvon, 0.05f, 1e-6);
    EXPECT_EQ(job.xvon, b.xvon);
    EXPECT_EQ(d.RahmenX1, 5);
    EXPECT_EQ(d.RahmenX2, 95);
    // A press on a centre line outside the green box draws a new area.
    d.mausDruck(QPointF(50, 5), true);
    EXPECT_EQ(d.Ziehmodus, 0);
}

TEST_F(DruckerauswahlTest, ClosingWritesTheJobFile)
{
    d.initDrucker();
    d.text3Geaendert(QStringLiteral("75"));
    d.option3Geklickt();
    d.schliessen(QString());
    const QByteArray datei = testsupport::readBytes(dir.file(QStringLiteral("PrintJob.ini")));
    EXPECT_TRUE(datei.contains("orientation; 2\r\n")) << datei.constData();
    EXPECT_TRUE(datei.contains("size; 75 \r\n"));
    EXPECT_TRUE(datei.contains("xfaktor; .75\r\n"));
    EXPECT_TRUE(datei.contains("printername;Laser A\r\n"));
    // Applied again: the working area is the job's.
    EXPECT_EQ(drawing::state().druckbereich.xfaktor, 0.75f);
}

TEST_F(DruckerauswahlTest, WithoutPrintersTheListKeepsItsOneOption)
{
    port.drucker.clear();
    port.aktuell = -1;
    d.initDrucker();
    EXPECT_EQ(d.druckerOptionen, QStringList{QStringLiteral("kein Drucker")});
    EXPECT_EQ(d.gewaehlterDrucker, -1);
    EXPECT_TRUE(d.papierListe.isEmpty());
}
