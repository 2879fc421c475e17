// The printer "PDF-Datei" of the Qt printer port and the print run around a printout: always
// offered after the system's printers, the current one where there are none; a run asks for
// the file, gathers its documents as the pages of that one file (each in the job's paper and
// orientation), writes it whole or not at all, and tells the user where it went or why not.
#include "DruckFixture.h"
#include "common/PdfPruefung.h"
#include "core/Einstellungen.h"
#include "platform/TextFile.h"
#include "platform/Dateiwahl.h"
#include "platform/Ui.h"
#include "project/ProjectState.h"
#include "reports/Druckauftrag.h"
#include "reports/Druckvorgang.h"
#include "reports/ui/QtPrinterPort.h"
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

using namespace reports;

namespace {

class PdfDateiTest : public DruckFixture {
protected:
    void SetUp() override
    {
        DruckFixture::SetUp();
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            << "pdftoppm fehlt (poppler-utils, scripts/install-deps.sh)";
        qt = std::make_unique<QtPrinterPort>(qdrucker);
        // On a machine with printers the file printer is chosen as a user would.
        ASSERT_TRUE(qt->waehleDrucker(static_cast<int>(qt->druckerNamen().size()) - 1, nullptr));
        setzeDruckerPort(qt.get());
        state().aktPrintJob = printJobVorgabe();
        state().aktPrintJob.papersize = 9;
        state().aktPrintJob.orientation = 1;
        applyPrintJob();
    }
    void TearDown() override
    {
        platform::setAtomicWriteFault({});
        setzeDruckerPort(&port);
        qt.reset();
        DruckFixture::TearDown();
    }
    // One document with a line of text, ended as every printout ends its documents.
    void dokument(const QString& text)
    {
        QPainter* p = druckerPort().maler(nullptr);
        ASSERT_NE(p, nullptr);
        p->setFont(QFont(QStringLiteral("Liberation Sans"), 24));
        p->drawText(druckerPort().malFlaeche(), Qt::AlignCenter, text);
        printerenddoc();
    }

    platform::ScopedScriptedUi ui;
    platform::ScopedScriptedDateiwahl wahl;
    QPrinter qdrucker{QPrinter::HighResolution};
    std::unique_ptr<QtPrinterPort> qt;
};

} // namespace

TEST_F(PdfDateiTest, FilePrinterIsOfferedAfterTheSystemsPrintersAndIsTheDefaultWithoutThem)
{
    const QStringList system = QPrinterInfo::availablePrinterNames();
    QPrinter anderer(QPrinter::HighResolution);
    QtPrinterPort frisch(anderer);
    EXPECT_EQ(frisch.druckerNamen(), QStringList(system) << PdfDateiName);
    if (system.isEmpty()) {
        EXPECT_EQ(frisch.geraeteName(), PdfDateiName);
        EXPECT_TRUE(frisch.druecktInDatei());
        // It takes every paper size and orientation a job can name.
        EXPECT_TRUE(frisch.setze(DruckerWert::PaperSize, 8, nullptr));
        EXPECT_TRUE(frisch.setze(DruckerWert::Orientation, 2, nullptr));
        EXPECT_EQ(frisch.lies(DruckerWert::PaperSize, nullptr), 8);
    }
    // The job of a fresh working folder names it, and applying the job finds it again.
    EXPECT_EQ(state().aktPrintJob.printername, PdfDateiName);
    EXPECT_TRUE(protHat(QStringLiteral("Drucker gefunden und übernommen: PDF-Datei")));
    // Without a run it has no file to write to: the document cannot begin.
    QString grund;
    EXPECT_EQ(qt->maler(&grund), nullptr);
    EXPECT_EQ(grund, QStringLiteral("Für den Druck in eine PDF-Datei ist keine Datei gewählt"));
}

TEST_F(PdfDateiTest, ARunIsOneFileWithAPageForEachDocumentInTheJobsPaper)
{
    auto& p = project::state();
    p.projekt.Projektnummer = 1045;
    p.dach.DachNummer = 2;
    core::einstellungen().NetzWerkPfad = dir.path() + QStringLiteral("/");
    QDir().mkpath(dir.file(QStringLiteral("projekte/pro1045")));
    const QString ziel = dir.file(QStringLiteral("ausgabe/plan"));   // typed without ".pdf"
    QDir().mkpath(dir.file(QStringLiteral("ausgabe")));
    wahl->antworten = {ziel};
    {
        Druckvorgang lauf(QStringLiteral("Stueckliste"), QStringLiteral("Liste"));
        ASSERT_TRUE(lauf.bereit());
        dokument(QStringLiteral("erste Seite"));
        // The job changes between documents, as the printer dialog or the plan window change it.
        state().aktPrintJob.orientation = 2;
        applyPrintJob();
        dokument(QStringLiteral("zweite Seite"));
        state().aktPrintJob.papersize = 11;   // A5
        applyPrintJob();
        dokument(QStringLiteral("dritte Seite"));
        // Nothing is on the disk before the run ends.
        EXPECT_FALSE(QFile::exists(ziel + QStringLiteral(".pdf")));
        EXPECT_TRUE(lauf.beende());
    }
    ASSERT_EQ(wahl->vorschlaege.size(), 1);
    EXPECT_EQ(wahl->vorschlaege[0], dir.file(QStringLiteral("projekte/pro1045/pro1045_dach2_Stueckliste.pdf")));
    EXPECT_EQ(wahl->titel[0], QStringLiteral("Drucken in eine PDF-Datei"));
    const QString pdf = ziel + QStringLiteral(".pdf");
    const std::vector<testsupport::PdfSeite> seiten = testsupport::pdfSeiten(pdf);
    ASSERT_EQ(seiten.size(), 3u);
    EXPECT_EQ(seiten[0].punkte, QSizeF(595, 842));
    EXPECT_EQ(seiten[1].punkte, QSizeF(842, 595));
    EXPECT_EQ(seiten[2].punkte, QSizeF(595, 420));
    for (const testsupport::PdfSeite& s : seiten)
        EXPECT_TRUE(s.tinte);
    const QString text = testsupport::pdfText(pdf);
    EXPECT_LT(text.indexOf(QStringLiteral("erste Seite")), text.indexOf(QStringLiteral("zweite Seite")));
    EXPECT_LT(text.indexOf(QStringLiteral("zweite Seite")), text.indexOf(QStringLiteral("dritte Seite")));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, QStringLiteral("Die PDF-Datei wurde gespeichert:\r\n") + QDir::toNativeSeparators(pdf));
    EXPECT_EQ(ui->messages[0].title, QStringLiteral("Liste"));
    EXPECT_EQ(qt->lauf().datei, pdf);
    EXPECT_EQ(qt->lauf().dokumente, 3);
    EXPECT_TRUE(qt->lauf().gelungen());
    // The next run starts a new file on the job's paper.
    EXPECT_FALSE(qt->dokumentOffen());
    wahl->antworten = {dir.file(QStringLiteral("ausgabe/zweiter.pdf"))};
    {
        Druckvorgang lauf(QStringLiteral("Dach"), QStringLiteral("Dach"));
        dokument(QStringLiteral("allein"));
    }
    const std::vector<testsupport::PdfSeite> zweiter = testsupport::pdfSeiten(dir.file(QStringLiteral("ausgabe/zweiter.pdf")));
    ASSERT_EQ(zweiter.size(), 1u);
    EXPECT_EQ(zweiter[0].punkte, QSizeF(595, 420));
}

// Whatever goes wrong, the user is told why, and a file already there stays as it was.
TEST_F(PdfDateiTest, FailuresAreToldAndLeaveTheOldFile)
{
    const QString ziel = dir.file(QStringLiteral("liste.pdf"));
    const QByteArray alt = "alter Inhalt";
    // Qt writes the pages into a temporary file first: here, so the test sees that none stays.
    const QString zwischen = dir.file(QStringLiteral("tmp"));
    QDir().mkpath(zwischen);
    const QByteArray tmpVorher = qgetenv("TMPDIR");
    qputenv("TMPDIR", zwischen.toLocal8Bit());
    struct Fall {
        const char* name;
        std::function<void(Druckvorgang&)> druck;   // what the printout does in its run
        const char* meldung;                        // the message after the file name; empty: none
    };
    const Fall faelle[] = {
        {"keine Seite", [](Druckvorgang&) {}, "Es wurde keine Seite gedruckt"},
        {"Fehler im Druck",
         [this](Druckvorgang& l) {
             dokument(QStringLiteral("halb"));
             l.fehler(QStringLiteral("Das Dach konnte nicht aufgenommen werden"));
             dokument(QStringLiteral("mehr"));
         },
         "Das Dach konnte nicht aufgenommen werden"},
        {"Platte voll",
         [this](Druckvorgang&) {
             platform::setAtomicWriteFault([](const QString&) { return QStringLiteral("Kein Speicherplatz auf dem Gerät"); });
             dokument(QStringLiteral("ganz"));
         },
         "Kein Speicherplatz auf dem Gerät"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(platform::writeFileAtomic(ziel, alt));
        ui->messages.clear();
        wahl->antworten = {ziel};
        {
            Druckvorgang lauf(QStringLiteral("Liste"), QStringLiteral("Liste"));
            ASSERT_TRUE(lauf.bereit());
            f.druck(lauf);
            EXPECT_FALSE(lauf.beende());
        }
        platform::setAtomicWriteFault({});
        EXPECT_EQ(testsupport::readBytes(ziel), alt);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].text, QStringLiteral("Die PDF-Datei %1 wurde nicht geschrieben: %2")
                                            .arg(QDir::toNativeSeparators(ziel), QString::fromUtf8(f.meldung)));
        EXPECT_EQ(ui->messages[0].icon, platform::MsgIcon::Exclamation);
        EXPECT_TRUE(protHat(QStringLiteral("F:Druck ") + QString::fromUtf8(f.meldung)));
        // The port is ready for the next run, no temporary file left behind.
        EXPECT_FALSE(qt->dokumentOffen());
    }
    EXPECT_TRUE(QDir(zwischen).isEmpty());
    // A folder that is not there: told with the system's reason.
    ui->messages.clear();
    wahl->antworten = {dir.file(QStringLiteral("fehlt/liste.pdf"))};
    {
        Druckvorgang lauf(QStringLiteral("Liste"), QStringLiteral("Liste"));
        dokument(QStringLiteral("ganz"));
    }
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.startsWith(QStringLiteral("Die PDF-Datei ") +
                                                QDir::toNativeSeparators(dir.file(QStringLiteral("fehlt/liste.pdf")))
                                                + QStringLiteral(" wurde nicht geschrieben: ")))
        << ui->messages[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("fehlt/liste.pdf"))));
    EXPECT_TRUE(QDir(zwischen).isEmpty());
    if (tmpVorher.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpVorher);
}

// Runs do not nest: one begun while another is open is refused and told, asks for no file and
// leaves the open one to go on; an ended run answers its result again.
TEST_F(PdfDateiTest, CancelledDialogPrintsNothingAndANestedRunIsRefused)
{
    {
        Druckvorgang lauf(QStringLiteral("Liste"), QStringLiteral("Liste"));   // no answer: cancelled
        EXPECT_FALSE(lauf.bereit());
        EXPECT_FALSE(lauf.beende());
        EXPECT_EQ(lauf.lauf().stand, Drucklauf::Stand::Keiner);
        EXPECT_TRUE(lauf.lauf().grund.isEmpty());
    }
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(qt->lauf().stand, Drucklauf::Stand::Keiner);
    QString grund;
    EXPECT_EQ(qt->maler(&grund), nullptr);   // no run began

    const QString ziel = dir.file(QStringLiteral("aussen.pdf"));
    wahl->antworten = {ziel};
    {
        Druckvorgang aussen(QStringLiteral("Dach"), QStringLiteral("Dach"));
        dokument(QStringLiteral("aussen"));
        {
            Druckvorgang innen(QStringLiteral("Liste"), QStringLiteral("Liste"));
            EXPECT_FALSE(innen.bereit());
            EXPECT_FALSE(innen.beende());
            EXPECT_EQ(innen.lauf().grund, QStringLiteral("Ein Druck läuft noch"));
        }
        EXPECT_TRUE(aussen.bereit());
        EXPECT_TRUE(qt->lauf().offen());
        dokument(QStringLiteral("weiter"));
        EXPECT_FALSE(QFile::exists(ziel));
        EXPECT_TRUE(aussen.beende());
        EXPECT_FALSE(aussen.bereit());
        EXPECT_TRUE(aussen.beende());   // ended: the same answer again, nothing more told
    }
    EXPECT_EQ(wahl->vorschlaege.size(), 2);   // the cancelled one and the outer one
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(ui->messages[0].text, QStringLiteral("Der Druck ist fehlgeschlagen: Ein Druck läuft noch"));
    EXPECT_EQ(ui->messages[0].title, QStringLiteral("Liste"));
    EXPECT_EQ(ui->messages[1].text, QStringLiteral("Die PDF-Datei wurde gespeichert:\r\n") + QDir::toNativeSeparators(ziel));
    EXPECT_EQ(testsupport::pdfSeiten(ziel).size(), 2u);
}

// On a printer each document goes out as it ends; a run without a printer or whose printer
// cannot begin is told too.
TEST_F(PdfDateiTest, PrinterRunsTellTheirFailures)
{
    setzeDruckerPort(&port);
    {
        Druckvorgang lauf(QStringLiteral("Liste"), QStringLiteral("Liste"));
        ASSERT_TRUE(lauf.bereit());
        dokument(QStringLiteral("eins"));
        dokument(QStringLiteral("zwei"));
        EXPECT_TRUE(lauf.beende());
    }
    EXPECT_EQ(port.dokumente.size(), 2u);
    EXPECT_TRUE(wahl->vorschlaege.isEmpty());
    EXPECT_TRUE(ui->messages.isEmpty());

    port.beginnScheitert = true;
    {
        Druckvorgang lauf(QStringLiteral("Liste"), QStringLiteral("Statik"));
        QString grund;
        EXPECT_EQ(druckerPort().maler(&grund), nullptr);
    }
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, QStringLiteral("Der Druck ist fehlgeschlagen: Der Drucker kann nicht beginnen"));
    EXPECT_EQ(ui->messages[0].title, QStringLiteral("Statik"));

    port.aktuell = -1;
    {
        Druckvorgang lauf(QStringLiteral("Liste"), QStringLiteral("Statik"));
        EXPECT_FALSE(lauf.bereit());
    }
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(ui->messages[1].text, QStringLiteral("Der Druck ist fehlgeschlagen: Kein Drucker installiert"));
}
