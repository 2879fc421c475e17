// The Qt printer port on the printer "PDF-Datei": every document ended by printerenddoc is the
// next page of the run's file, on the paper and in the orientation of the job applied before it.
#include "DruckFixture.h"
#include "common/PdfDateiDrucker.h"
#include "reports/Druckauftrag.h"
#include <QPainter>
#include <QStandardPaths>

using namespace reports;

class QtDruckerPortPdfTest : public DruckFixture {};

TEST_F(QtDruckerPortPdfTest, EachDocumentIsAPageOnTheJobsPaper)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        << "pdfinfo fehlt (poppler-utils, scripts/install-deps.sh)";
    testsupport::PdfDateiDrucker pdf(dir.path());
    QtPrinterPort& qt = pdf.port();

    PrintJob& j = state().aktPrintJob;
    j = printJobVorgabe();
    EXPECT_EQ(j.printername, PdfDateiName);
    j.orientation = 1;
    j.papersize = 9;   // A4
    applyPrintJob();
    EXPECT_TRUE(protHat(QStringLiteral("Drucker gefunden und übernommen: PDF-Datei")));

    const QString datei = pdf.drucke(QStringLiteral("zwei"), [&] {
        QPainter* p = qt.maler(nullptr);
        ASSERT_NE(p, nullptr);
        p->drawText(qt.malFlaeche(), QStringLiteral("erstes"));
        // The dialog changes the job meanwhile; the next document starts with it.
        j.orientation = 2;
        j.papersize = 11;   // A5
        printerenddoc();
        EXPECT_FALSE(qt.dokumentOffen());
        p = qt.maler(nullptr);
        ASSERT_NE(p, nullptr);
        p->drawText(qt.malFlaeche(), QStringLiteral("zweites"));
        printerenddoc();
    });
    setzeDruckerPort(&port);

    EXPECT_EQ(qt.lauf().dokumente, 2);
    const std::vector<testsupport::PdfSeite> seiten = testsupport::pdfSeiten(datei);
    ASSERT_EQ(seiten.size(), 2u);
    // Portrait A4 is 595 x 842 points; landscape A5 595 x 420.
    EXPECT_EQ(seiten[0].punkte, QSizeF(595, 842));
    EXPECT_EQ(seiten[1].punkte, QSizeF(595, 420));
}

TEST_F(QtDruckerPortPdfTest, SettingsAreReadBackAsTheJobsCodes)
{
    testsupport::PdfDateiDrucker pdf(dir.path());
    QtPrinterPort& qt = pdf.port();
    struct Fall {
        DruckerWert wert;
        int32_t code;
        bool angenommen;
    };
    const Fall faelle[] = {
        {DruckerWert::Orientation, 2, true},  {DruckerWert::Orientation, 3, false}, {DruckerWert::PaperSize, 11, true},
        {DruckerWert::PaperSize, 10, true},   {DruckerWert::PaperSize, 256, false}, {DruckerWert::PaperBin, 7, true},
        {DruckerWert::PaperBin, 0, false},    {DruckerWert::PrintQuality, -3, true}, {DruckerWert::PrintQuality, 600, true},
        {DruckerWert::PrintQuality, 5, false}, {DruckerWert::Copies, 3, true},     {DruckerWert::Copies, 0, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(druckerWertName(f.wert).toStdString() + " " + std::to_string(f.code));
        const std::optional<int32_t> vorher = qt.lies(f.wert, nullptr);
        QString fehler;
        EXPECT_EQ(qt.setze(f.wert, f.code, &fehler), f.angenommen);
        EXPECT_EQ(qt.lies(f.wert, nullptr), f.angenommen ? std::optional<int32_t>(f.code) : vorher);
        EXPECT_EQ(fehler.isEmpty(), f.angenommen);
    }
    // The page in twips follows size and orientation: landscape A4 small is 297 mm wide.
    EXPECT_NEAR(qt.seiteTwips().width(), 297.0 / 25.4 * 1440.0, 5.0);
}
