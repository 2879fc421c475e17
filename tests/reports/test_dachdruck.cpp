// The roof printout: the default print area for a roof and page, and one printout that puts the
// roof's picture inside the area, ends its document and gives the quick bar its buttons back.
#include "DruckFixture.h"
#include "common/PdfDateiDrucker.h"
#include "platform/Ui.h"
#include "project/ProjectState.h"
#include "reports/Dachdruck.h"
#include "reports/Druckauftrag.h"
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <stdexcept>

using namespace reports;

class DachdruckTest : public DruckFixture {
protected:
    void SetUp() override
    {
        DruckFixture::SetUp();
        project::resetState();
    }
    void TearDown() override
    {
        dachdruckDienste() = {};
        project::resetState();
        DruckFixture::TearDown();
    }
    static void dach(int32_t x, int32_t y)
    {
        project::state().dach.DachXmm = x;
        project::state().dach.DachYmm = y;
    }
    // A desk of 2000 x 2000 pixels at 20 mm per pixel, the zero point at its top left.
    static void desk()
    {
        drawing::DeskAnsicht& a = drawing::state().ansicht;
        a.mmProPixel = 20.0f;
        a.PixelProMm = 0.05f;
        a.NullpunktX = 0;
        a.NullpunktY = 0;
        a.PDeskBreite = 2000;
        a.PDeskHoehe = 2000;
    }
};

TEST_F(DachdruckTest, DefaultAreaCases)
{
    struct Fall {
        const char* name;
        int orientation;
        int32_t x, y, size;
        float xvon, yvon, faktor;
    };
    const Fall faelle[] = {
        {"A4 hoch, breites Dach", 1, 10000, 5000, 90, 0.05f, 0.3409f, 0.9f},
        {"A4 hoch, hohes Dach", 1, 5000, 10000, 90, 0.0632f, 0.05f, 0.9f},
        {"A4 hoch, size 100", 1, 5000, 10000, 100, 0, 0, 1},
        {"A4 quer, breites Dach", 2, 10000, 5000, 90, 0.05f, 0.1818f, 0.9f},
        // The page's own shape (A4 as 595 x 842 points): both offsets 0.5 x (1 - e).
        {"Dach in Seitenform", 1, 5950, 8420, 80, 0.1f, 0.1f, 0.8f},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        port.drucker[0].orientation = f.orientation;
        port.drucker[0].papersize = 9;
        dach(f.x, f.y);
        drawing::state().druckbereich = drawing::Druckbereich{0, 0, 0, 0, f.size};
        ASSERT_TRUE(berechneDruckbereich());
        const drawing::Druckbereich& b = drawing::state().druckbereich;
        // The expected values are rounded to four places; the page is 595 x 842 points.
        EXPECT_NEAR(b.xvon, f.xvon, 5e-4);
        EXPECT_NEAR(b.yvon, f.yvon, 5e-4);
        EXPECT_FLOAT_EQ(b.xfaktor, f.faktor);
        EXPECT_FLOAT_EQ(b.yfaktor, f.faktor);
        EXPECT_EQ(b.size, f.size);
    }
}

TEST_F(DachdruckTest, RoofOrPageWithoutSizeChangesNothing)
{
    const drawing::Druckbereich vorher{0.1f, 0.2f, 0.3f, 0.4f, 50};
    for (auto [x, y, drucker] : {std::tuple{0, 5000, true}, {5000, 0, true}, {5000, 5000, false}}) {
        dach(x, y);
        port.aktuell = drucker ? 0 : -1;
        drawing::state().druckbereich = vorher;
        QString fehler;
        EXPECT_FALSE(berechneDruckbereich(&fehler));
        EXPECT_FALSE(fehler.isEmpty());
        EXPECT_EQ(drawing::state().druckbereich.xvon, vorher.xvon);
        EXPECT_EQ(drawing::state().druckbereich.yfaktor, vorher.yfaktor);
    }
}

// The desk's picture is printed into the document open on the port: one document with one
// page, and the buttons come back and the job's area with them, also when the capture fails.
// The picture printing of the capture (dachbild.drucken) is left empty: the printout prints the
// picture itself.
TEST_F(DachdruckTest, PrintoutIsOneDocumentAndRestoresButtonsAndArea)
{
    QStringList schritte;
    dachdruckDienste().ixButtonsAus = [&] { schritte.append(QStringLiteral("aus")); };
    dachdruckDienste().ixButtonsAn = [&] { schritte.append(QStringLiteral("an")); };
    dachdruckDienste().neuZeichnen = [&] { schritte.append(QStringLiteral("neu")); };
    dach(10000, 5000);
    desk();
    ASSERT_FALSE(drawing::state().dachbild.drucken);
    state().aktPrintJob = printJobVorgabe();
    state().aktPrintJob.xvon = 0.25f;
    applyPrintJob();
    for (bool aufnahme : {true, false}) {
        SCOPED_TRACE(aufnahme);
        schritte.clear();
        core::resetProtokoll();
        drawing::state().dachbild.deskAufnahme = [aufnahme](const QRect& r) {
            QImage bild(aufnahme ? r.size() : QSize(), QImage::Format_RGB32);
            bild.fill(Qt::red);
            return bild;
        };
        drawing::state().deskBilder.PTempBild = QStringLiteral("x");
        drawing::state().deskBilder.PTempGeladen = true;
        const size_t vorher = port.dokumente.size();
        m_dach_dachdrucken();
        EXPECT_EQ(schritte, (QStringList{QStringLiteral("aus"), QStringLiteral("neu"), QStringLiteral("an")}));
        EXPECT_FALSE(port.dokumentOffen());
        EXPECT_EQ(port.dokumente.size(), vorher + (aufnahme ? 1 : 0));
        EXPECT_EQ(drawing::state().druckbereich.xvon, 0.25f);
        EXPECT_TRUE(drawing::state().deskBilder.PTempBild.isEmpty());
        EXPECT_FALSE(drawing::state().deskBilder.PTempGeladen);
        EXPECT_EQ(protHat(QStringLiteral("F:m_dachausdrucken Das Dach konnte nicht aufgenommen oder gedruckt werden")), !aufnahme);
    }
    ASSERT_EQ(port.dokumente.size(), 1u);
    EXPECT_EQ(port.dokumente[0].seiten.size(), 1u);

    // A step that throws is written to the protocol and the next steps still run.
    schritte.clear();
    core::resetProtokoll();
    dachdruckDienste().neuZeichnen = [] { throw std::runtime_error("Fenster weg"); };
    drawing::state().dachbild.deskAufnahme = [](const QRect& r) {
        QImage bild(r.size(), QImage::Format_RGB32);
        bild.fill(Qt::red);
        return bild;
    };
    druckeDach();
    EXPECT_TRUE(protHat(QStringLiteral("F:m_dachausdrucken Fenster weg")));
    EXPECT_EQ(schritte, (QStringList{QStringLiteral("aus"), QStringLiteral("an")}));
    EXPECT_EQ(port.dokumente.size(), 2u);
    EXPECT_FALSE(port.dokumentOffen());

    // Without a printer nothing is tried: the buttons stay, the user is told.
    schritte.clear();
    port.aktuell = -1;
    platform::ScopedScriptedUi ui;
    druckeDach();
    EXPECT_TRUE(schritte.isEmpty());
    EXPECT_EQ(ui->texts(), QStringList{QStringLiteral("Der Druck ist fehlgeschlagen: Kein Drucker installiert")});
    EXPECT_TRUE(protHat(QStringLiteral("F:Druck Kein Drucker installiert")));
}

// Every other caller of the picture printing keeps one document per call.
TEST_F(DachdruckTest, PicturePrintingOutsideThePrintoutIsOneDocumentPerCall)
{
    desk();
    drawing::state().dachbild.drucken = druckeBildAlsDokument;
    drawing::state().dachbild.deskAufnahme = [](const QRect& r) {
        QImage bild(r.size(), QImage::Format_RGB32);
        bild.fill(Qt::blue);
        return bild;
    };
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(drawing::DoCaptureWindow(0, 0, 500, 250, QStringLiteral("PRINT"), QString()));
    EXPECT_EQ(port.dokumente.size(), 2u);
    EXPECT_FALSE(port.dokumentOffen());
}

TEST_F(DachdruckTest, PdfPagePictureLiesInsideThePrintArea)
{
    for (const char* programm : {"pdfinfo", "pdfimages", "pdftoppm"})
        ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(programm)).isEmpty()) << programm << " fehlt";
    testsupport::PdfDateiDrucker drucker(dir.path());
    dach(10000, 5000);
    desk();
    drawing::state().dachbild.deskAufnahme = [](const QRect& r) {
        QImage bild(r.size(), QImage::Format_RGB32);
        bild.fill(Qt::black);
        return bild;
    };
    state().aktPrintJob = printJobVorgabe();
    state().aktPrintJob.papersize = 9;
    state().aktPrintJob.orientation = 1;
    state().aktPrintJob.size = 50;
    applyPrintJob();
    const QString pdf = drucker.antworte(QStringLiteral("dach"));
    m_dach_dachdrucken();
    EXPECT_TRUE(drucker.port().lauf().gelungen()) << drucker.port().lauf().grund.toStdString();
    setzeDruckerPort(&port);
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 3)
        << "eine Seite mit einem Bild";
    // The page as pixels: the black picture lies inside the area the size 50 gives.
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                         pdf, dir.file(QStringLiteral("seite"))});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QImage seite(dir.file(QStringLiteral("seite.png")));
    ASSERT_FALSE(seite.isNull());
    QRect schwarz;
    for (int y = 0; y < seite.height(); ++y)
        for (int x = 0; x < seite.width(); ++x)
            if (qGray(seite.pixel(x, y)) < 64)
                schwarz |= QRect(x, y, 1, 1);
    ASSERT_FALSE(schwarz.isEmpty());
    // Size 50 on portrait A4 for a roof twice as wide as high: the area is x 0.25..0.75 and
    // y 0.41..0.91; the picture fills its width from its top and so sits centred on the page.
    const double w = seite.width(), h = seite.height();
    const double pixel = 1.5 / h;
    EXPECT_NEAR(schwarz.left() / w, 0.25, 0.02);
    EXPECT_NEAR((schwarz.right() + 1) / w, 0.75, 0.02);
    EXPECT_GE(schwarz.top() / h, 0.4117 - pixel);
    EXPECT_LE((schwarz.bottom() + 1) / h, 0.9117 + pixel);
    EXPECT_NEAR((schwarz.top() + schwarz.bottom() + 1) / 2.0 / h, 0.5, 0.02);
    EXPECT_NEAR(schwarz.width() / static_cast<double>(schwarz.height()), 2.0, 0.15);
}
