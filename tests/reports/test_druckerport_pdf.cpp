// The Qt printer port pointed at a folder: every document ended by printerenddoc is the next
// PDF file there, on the paper and in the orientation of the job applied before it.
#include "DruckFixture.h"
#include "reports/Druckauftrag.h"
#include "reports/ui/QtPrinterPort.h"
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <cmath>

using namespace reports;

namespace {

// What pdfinfo says of a file: "Pages" and "Page size" lines.
QString pdfinfo(const QString& datei)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {datei});
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

QString zeile(const QString& info, const QString& schluessel)
{
    for (const QString& z : info.split(QLatin1Char('\n')))
        if (z.startsWith(schluessel))
            return z.mid(schluessel.size()).trimmed();
    return {};
}

// The page size pdfinfo gives ("595 x 842 pts (A4)"), rounded to whole points.
QSizeF seitenGroesse(const QString& info)
{
    const QStringList teile = zeile(info, QStringLiteral("Page size:")).split(QLatin1Char(' '));
    if (teile.size() < 3)
        return {};
    return QSizeF(std::round(teile[0].toDouble()), std::round(teile[2].toDouble()));
}

} // namespace

class QtDruckerPortPdfTest : public DruckFixture {};

TEST_F(QtDruckerPortPdfTest, TwoDocumentsGiveTwoFilesOnTheJobsPaper)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        << "pdfinfo fehlt (poppler-utils, scripts/install-deps.sh)";
    QPrinter drucker(QPrinter::HighResolution);
    QtPrinterPort qt(drucker);
    qt.setzePdfOrdner(dir.path());
    setzeDruckerPort(&qt);

    EXPECT_EQ(qt.druckerNamen(), QStringList{QtPrinterPort::PdfName});
    PrintJob& j = state().aktPrintJob;
    j = printJobVorgabe();
    EXPECT_EQ(j.printername, QtPrinterPort::PdfName);
    j.orientation = 1;
    j.papersize = 9;   // A4
    applyPrintJob();
    EXPECT_TRUE(protHat(QStringLiteral("Drucker gefunden und übernommen: PDF")));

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
    setzeDruckerPort(&port);

    ASSERT_EQ(qt.pdfDateien().size(), 2);
    EXPECT_TRUE(qt.pdfDateien()[0].endsWith(QStringLiteral("Druck001.pdf")));
    const QString a4 = pdfinfo(qt.pdfDateien()[0]);
    const QString a5 = pdfinfo(qt.pdfDateien()[1]);
    EXPECT_EQ(zeile(a4, QStringLiteral("Pages:")), QStringLiteral("1"));
    EXPECT_EQ(zeile(a5, QStringLiteral("Pages:")), QStringLiteral("1"));
    // Portrait A4 is 595 x 842 points; landscape A5 595 x 420.
    EXPECT_EQ(seitenGroesse(a4), QSizeF(595, 842)) << qPrintable(a4);
    EXPECT_EQ(seitenGroesse(a5), QSizeF(595, 420)) << qPrintable(a5);
}

TEST_F(QtDruckerPortPdfTest, SettingsAreReadBackAsTheJobsCodes)
{
    QPrinter drucker(QPrinter::HighResolution);
    QtPrinterPort qt(drucker);
    qt.setzePdfOrdner(dir.path());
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
