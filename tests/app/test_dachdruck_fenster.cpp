#include "DeskFensterFixture.h"
#include "app/DachAnsichtAnbindung.h"
#include "app/DruckAnbindung.h"
#include "common/PdfDateiDrucker.h"
#include "common/TestSupport.h"
#include "core/Hilfen.h"
#include "reports/Dachdruck.h"
#include "reports/Druckauftrag.h"
#include "reports/ReportsState.h"
#include "reports/ui/Druckerauswahl.h"
#include "reports/ui/QtPrinterPort.h"
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>

// The roof printout from the main window on a roof of the sample library, printed to PDF:
// "&Dach ausdrucken" with the default area and "jetzt Ausdrucken" of the printer dialog with an
// area drawn on its preview. With TEGRION_BILDSCHIRMFOTO set to a folder the dialog is also
// saved as a picture there.
namespace {

class DachdruckFenster : public DeskFensterTest {
protected:
    void SetUp() override
    {
        DeskFensterTest::SetUp();
        reports::resetState();
        app::installiereDachAnsicht(*w);
        app::installiereDruck(*w);
        // The pause before the capture lets the window events run without a wait on the clock.
        reports::dachdruckDienste().warteMitDoEvents = [](float) { machDoEvents(); };
        pdf = std::make_unique<testsupport::PdfDateiDrucker>(pdfOrdner.path(), reports::programmDruckerPort());
        reports::initPapiergroessen();
        reports::state().aktPrintJob = reports::printJobVorgabe();
        reports::state().aktPrintJob.papersize = 9;
        reports::state().aktPrintJob.orientation = 1;
        reports::applyPrintJob();
        // A roof of 12 x 7 m with rafters and two rows of modules.
        dachImFenster(12000, 7000, 1.1f);
        for (int32_t x = 400; x < 12000; x += 800)
            setze("Sparren", x, 0, 80, 7000);
        for (int r = 0; r < 2; ++r)
            for (int s = 0; s < 10; ++s)
                setze("Modul370", 600 + s * 1060, 800 + r * 1800);
        drawing::state().dienste.allesneu(0);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        pdf.reset();
        reports::setzeDruckerPort(nullptr);
        reports::dachdruckDienste() = {};
        reports::resetState();
        DeskFensterTest::TearDown();
    }

    bool knoepfeSichtbar() const
    {
        for (QWidget* k : w->IX)
            if (!k->isVisible())
                return false;
        return w->PushButton2->isVisible();
    }
    bool jobBereich() const
    {
        const reports::PrintJob& j = reports::state().aktPrintJob;
        const drawing::Druckbereich& b = drawing::state().druckbereich;
        return b.xvon == j.xvon && b.yvon == j.yvon && b.xfaktor == j.xfaktor && b.yfaktor == j.yfaktor;
    }
    static QString lauf(const QString& programm, const QStringList& argumente)
    {
        QProcess p;
        p.start(programm, argumente);
        EXPECT_TRUE(p.waitForFinished(60000)) << programm.toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The PDF holds one page with one picture; answers the picture's extent on the page as
    // fractions of its width and height (the part that is not white).
    QRectF bildAufSeite(const QString& pdf) const
    {
        EXPECT_TRUE(lauf(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
        EXPECT_EQ(lauf(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 3)
            << "eine Seite mit einem Bild";
        const QString stamm = pdfOrdner.file(QStringLiteral("seite"));
        lauf(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stamm});
        const QImage seite(stamm + QStringLiteral(".png"));
        EXPECT_FALSE(seite.isNull());
        QRect bild;
        for (int y = 0; y < seite.height(); ++y)
            for (int x = 0; x < seite.width(); ++x)
                if (qGray(seite.pixel(x, y)) < 245)
                    bild |= QRect(x, y, 1, 1);
        const double b = seite.width(), h = seite.height();
        return QRectF(bild.left() / b, bild.top() / h, bild.width() / b, bild.height() / h);
    }
    static void liegtIn(const QRectF& bild, const drawing::Druckbereich& bereich)
    {
        const double rand = 0.01;
        EXPECT_FALSE(bild.isEmpty());
        EXPECT_GE(bild.left(), bereich.xvon - rand);
        EXPECT_GE(bild.top(), bereich.yvon - rand);
        EXPECT_LE(bild.right(), bereich.xvon + bereich.xfaktor + rand);
        EXPECT_LE(bild.bottom(), bereich.yvon + bereich.yfaktor + rand);
        // The roof's shape: 12 x 7 m.
        EXPECT_NEAR(bild.width() / bild.height() * (595.0 / 842.0), 12.0 / 7.0, 0.08);
    }

    testsupport::ScratchDir pdfOrdner;
    std::unique_ptr<testsupport::PdfDateiDrucker> pdf;
};

TEST_F(DachdruckFenster, MenuPrintoutPrintsTheRoofIntoTheDefaultArea)
{
    reports::state().aktPrintJob.size = 70;
    reports::applyPrintJob();
    ASSERT_TRUE(uibase::dienste().befehle.contains(QStringLiteral("m_dach_dachdrucken")));
    const QString datei = pdf->antworte(QStringLiteral("dach"));
    uibase::dienste().befehle[QStringLiteral("m_dach_dachdrucken")](0);
    // The default area of size 70 for this roof, as the printout used it.
    const drawing::Druckbereich vorher = drawing::state().druckbereich;
    drawing::state().druckbereich.size = 70;
    ASSERT_TRUE(reports::berechneDruckbereich());
    const drawing::Druckbereich standard = drawing::state().druckbereich;
    drawing::state().druckbereich = vorher;

    ASSERT_TRUE(QFile::exists(datei));
    const QRectF bild = bildAufSeite(datei);
    liegtIn(bild, standard);
    // A wide roof is centred on the page's height.
    EXPECT_NEAR(bild.center().y(), 0.5, 0.02);
    EXPECT_TRUE(knoepfeSichtbar());
    EXPECT_TRUE(jobBereich());

    // A failed capture prints nothing and still gives the buttons back.
    drawing::state().dachbild.deskAufnahme = [](const QRect&) { return QImage(); };
    const QString leer = pdf->antworte(QStringLiteral("leer"));
    uibase::dienste().befehle[QStringLiteral("m_dach_dachdrucken")](0);
    EXPECT_FALSE(QFile::exists(leer));
    EXPECT_EQ(pdf->port().lauf().stand, reports::Drucklauf::Stand::Beendet);
    EXPECT_EQ(pdf->port().lauf().dokumente, 0);
    EXPECT_TRUE(knoepfeSichtbar());
    EXPECT_TRUE(jobBereich());
}

TEST_F(DachdruckFenster, DialogPrintsIntoTheAreaDrawnOnItsPreview)
{
    auto* d = new reports::Druckerauswahl(w.get());
    QPointer<reports::Druckerauswahl> offen = d;
    QSignalSpy start(d->Timer1, &QTimer::timeout);
    d->show();
    ASSERT_TRUE(start.wait());
    // The file printer, chosen, is the option checked.
    QStringList optionen;
    for (QRadioButton* o : d->Option1)
        optionen << o->text();
    ASSERT_TRUE(optionen.contains(reports::PdfDateiName)) << optionen.join(',').toStdString();
    EXPECT_TRUE(d->Option1[static_cast<size_t>(optionen.indexOf(reports::PdfDateiName))]->isChecked());
    EXPECT_TRUE(d->Option2->isChecked());
    EXPECT_EQ(d->Combo1->currentText(), QStringLiteral(" 9=DINA4, 210 x 297 mm"));
    EXPECT_EQ(d->Text3->text(), QStringLiteral("90"));

    const QString ordner = qEnvironmentVariable("TEGRION_BILDSCHIRMFOTO");
    if (!ordner.isEmpty()) {
        EXPECT_TRUE(d->grab().save(QDir(ordner).filePath(QStringLiteral("druckerauswahl.png"))));
    }

    // An area drawn on the preview from (20, 30) to 60 units across.
    reports::DruckVorschau* v = d->Picture1;
    QTest::mousePress(v, Qt::LeftButton, {}, v->pixel(QPointF(20, 30)).toPoint());
    QTest::mouseMove(v, v->pixel(QPointF(40, 40)).toPoint());
    QTest::mouseMove(v, v->pixel(QPointF(60, 40)).toPoint());
    QTest::mouseRelease(v, Qt::LeftButton, {}, v->pixel(QPointF(60, 40)).toPoint());
    const drawing::Druckbereich gezogen = drawing::state().druckbereich;
    EXPECT_NEAR(gezogen.xvon, 0.2, 0.02);
    EXPECT_NEAR(gezogen.xfaktor, 0.4, 0.02);
    EXPECT_NEAR(gezogen.yfaktor, gezogen.xfaktor, 0.02);
    if (!ordner.isEmpty()) {
        EXPECT_TRUE(d->grab().save(QDir(ordner).filePath(QStringLiteral("druckerauswahl_gezogen.png"))));
    }

    const QString datei = pdf->antworte(QStringLiteral("dialog"));
    QTest::mouseClick(d->Command2, Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(datei));
    liegtIn(bildAufSeite(datei), gezogen);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(knoepfeSichtbar());
    EXPECT_TRUE(jobBereich());

    // OK closes the window and writes the job with the drawn area.
    QTest::mouseClick(d->Command1, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(offen.isNull() || !offen->isVisible());
    const QByteArray job = testsupport::readBytes(QDir::current().filePath(QStringLiteral("PrintJob.ini")));
    EXPECT_TRUE(job.contains("printername;PDF-Datei\r\n")) << job.constData();
    EXPECT_NEAR(reports::state().aktPrintJob.xvon, gezogen.xvon, 1e-6);
}

} // namespace
