// The print job: the paper-size table, the job file (written byte for byte, read by the
// tolerant reader), applying the job to the printer and ending a document.
#include "DruckFixture.h"
#include "core/Syntax.h"
#include "platform/TextFile.h"
#include <cerrno>
#include "reports/Druckauftrag.h"
#include <QDir>
#include <QFile>
#include <QPainter>
#include <functional>
#include "Quellordner.h"

using namespace reports;

namespace {

// Works on bytes rather than text, so line ends and encoding count in every comparison made with
// it.
QByteArray lies(const QString& pfad)
{
    return testsupport::readBytes(pfad);
}

} // namespace

class PapiergroessenTest : public DruckFixture {};

// Rows and codes are two different numbers: most rows carry their own number as code, but row 28
// has code 29, row 29 has 30, row 30 has 28 and row 42 has 256. A job stores the code, so a row
// number must not be written into papersize.
TEST_F(PapiergroessenTest, RowsCodesAndTextsInTheDialogsOrder)
{
    initPapiergroessen();
    const State& s = state();
    ASSERT_EQ(s.AnzahlPapiergroessen, 42);
    // One entry more than there are sizes: rows count from 1, so entry 0 is no paper size and a
    // row number can be used as the index directly.
    ASSERT_EQ(s.Papiergroessen.size(), 43u);
    struct Fall {
        int zeile;
        int code;
        const char* text;
    };
    const Fall faelle[] = {
        {1, 1, "US Letter, 8 1/2 x 11 Zoll"},
        {7, 7, "Executive, 7 1/2 x 10 ½ Zoll"},
        {9, 9, "DINA4, 210 x 297 mm"},
        {16, 16, "10 x 14 Zoll"},
        {24, 24, "Blatt in C-Größe"},
        {28, 29, "Umschlag C3, 324 x 458 mm"},
        {29, 30, "Umschlag C4, 229 x 324 mm"},
        {30, 28, "Umschlag C5, 162 x 229 mm"},
        {41, 41, "Deutsch Legal-Durchschlag, 8 1/2 x 13 Zoll."},
        {42, 256, "Benutzerdefiniert"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        EXPECT_EQ(s.Papiergroessen[f.zeile].Code, f.code);
        EXPECT_EQ(s.Papiergroessen[f.zeile].Bezeichnung, QString::fromUtf8(f.text));
    }
    // The combo text is a space, the code, an equals sign and the name. It shows the code and not
    // the row, which row 42 with its 256 makes visible.
    EXPECT_EQ(papierKomboText(s.Papiergroessen[9]), QStringLiteral(" 9=DINA4, 210 x 297 mm"));
    EXPECT_EQ(papierKomboText(s.Papiergroessen[42]), QStringLiteral(" 256=Benutzerdefiniert"));
    // The first working print area: 2 per cent margins.
    const drawing::Druckbereich& b = drawing::state().druckbereich;
    EXPECT_FLOAT_EQ(b.xvon, 0.02f);
    EXPECT_FLOAT_EQ(b.yvon, 0.02f);
    EXPECT_FLOAT_EQ(b.xfaktor, 0.96f);
    EXPECT_FLOAT_EQ(b.yfaktor, 0.96f);
}

class PrintJobDateiTest : public DruckFixture {
protected:
    // A job with a distinct value in nearly every field, so that swapped fields show. The negative
    // quality tests the sign, the name tests an umlaut and spaces, and size 90 agrees with the
    // width 0.9 because the reader derives size from xfaktor.
    static PrintJob beispiel()
    {
        PrintJob j;
        j.orientation = 2;
        j.papersize = 11;
        j.copies = 3;
        j.quelle = 7;
        j.quality = -4;
        j.xvon = 0.05f;
        j.yvon = 0.125f;
        j.xfaktor = 0.9f;
        j.yfaktor = 0.75f;
        j.printername = QStringLiteral("Laser Büro 2");
        j.size = 90;
        return j;
    }
};

TEST_F(PrintJobDateiTest, WrittenFileMatchesTheGoldenFileByteForByte)
{
    state().aktPrintJob = beispiel();
    // The empty user code selects PrintJob.ini in the working folder, which is the test's own
    // folder.
    ASSERT_TRUE(SavePrintJob(QString()));
    const QByteArray erwartet = lies(testsupport::quellPfad("/tests/reports/data/PrintJob.ini"));
    // Without this check a golden file that could not be read and an output that was empty would
    // compare as equal.
    ASSERT_FALSE(erwartet.isEmpty());
    EXPECT_EQ(lies(dir.file(QStringLiteral("PrintJob.ini"))), erwartet);
}

TEST_F(PrintJobDateiTest, WriteAndReadGiveTheSameJobSizeFollowingTheWidth)
{
    PrintJob j = beispiel();
    j.size = 40;   // not kept: the width says 90
    state().aktPrintJob = j;
    ASSERT_TRUE(SavePrintJob(QStringLiteral("ab")));
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("prab.ini"))));
    // Emptied so that the values compared below can only come from the load.
    state().aktPrintJob = {};
    LadePrintJob(QStringLiteral("ab"));
    PrintJob erwartet = j;
    // The file's size entry does not win: the reader takes xfaktor x 100, here 0.9 x 100 = 90,
    // whatever size was saved.
    erwartet.size = 90;
    EXPECT_EQ(state().aktPrintJob, erwartet);
}

// What the program wrote it reads back without a failure line: the marker lines, a printer name
// with a capital E and a value in exponent form are no damage.
TEST_F(PrintJobDateiTest, ReadingTheProgramsOwnFileWritesNoFailureLine)
{
    PrintJob j = beispiel();
    j.printername = QStringLiteral("HP LaserJet E50145");
    j.yvon = 1e-9f;   // written in exponent form
    state().aktPrintJob = j;
    ASSERT_TRUE(SavePrintJob(QString()));
    // Proves that the marker line really is in the file, as otherwise the load below would pass
    // without having met one.
    ASSERT_TRUE(lies(dir.file(QStringLiteral("PrintJob.ini"))).contains("'ENDE PRINTJOB"));
    // Drops what the save wrote, so the final check sees the lines of the load alone.
    core::resetProtokoll();
    state().aktPrintJob = {};
    LadePrintJob(QString());
    EXPECT_EQ(state().aktPrintJob.printername, j.printername);
    EXPECT_FLOAT_EQ(state().aktPrintJob.yvon, j.yvon);
    // Keeps each entry that contains F: anywhere, so a failure line from any step of the load ends
    // the test, printed with the whole protocol.
    EXPECT_EQ(prot().filter(QStringLiteral("F:")), QStringList{}) << prot().join('\n').toStdString();
}

TEST_F(PrintJobDateiTest, FileIsFoundWhateverItsLetterCaseAndReplacedInPlace)
{
    // The name is all lower case and the number has no leading zero; both have to be accepted.
    testsupport::writeBytes(dir.file(QStringLiteral("printjob.ini")), "orientation;2\r\nxfaktor;.5\r\n");
    LadePrintJob(QString());
    EXPECT_EQ(state().aktPrintJob.orientation, 2);
    EXPECT_FLOAT_EQ(state().aktPrintJob.xfaktor, 0.5f);
    ASSERT_TRUE(SavePrintJob(QString()));
    // On a file system that tells letter cases apart, a save under the standard spelling would
    // leave two files here, and a later load could pick the old one. The list also shows a
    // temporary file left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("printjob.ini")});
}

TEST_F(PrintJobDateiTest, UserCodeThatIsNoPlainNameFallsBackToPrintJobIni)
{
    struct Fall {
        const char* code;
        const char* datei;
        bool meldung;
    };
    // Letters including umlauts, digits, underscore and hyphen make a plain name, which gets pr in
    // front and .ini behind. A separator, dots or a space lead to PrintJob.ini with a line in the
    // protocol. The empty code leads there too, but is the normal case and stays silent.
    const Fall faelle[] = {
        {"", "PrintJob.ini", false},
        {"ab", "prab.ini", false},
        {"Mü_1-x", "prMü_1-x.ini", false},
        {"../x", "PrintJob.ini", true},
        {"a/b", "PrintJob.ini", true},
        {"a\\b", "PrintJob.ini", true},
        {"..", "PrintJob.ini", true},
        {"a b", "PrintJob.ini", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.code);
        core::resetProtokoll();
        EXPECT_EQ(printJobDatei(QString::fromUtf8(f.code)), QString::fromUtf8(f.datei));
        EXPECT_EQ(core::protokoll().anzahl() > 0, f.meldung);
    }
    // Nothing is written beside the working folder.
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    // The working folder moves one level down, so that a path climbing out with ../ would land in
    // the test's folder, where the file list below would show it.
    ASSERT_TRUE(QDir::setCurrent(dir.file(QStringLiteral("sub"))));
    state().aktPrintJob = beispiel();
    ASSERT_TRUE(SavePrintJob(QStringLiteral("../x")));
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("sub/PrintJob.ini"))));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{});
    // The job files are found relative to the working folder, so it goes back to where the fixture
    // had it.
    QDir::setCurrent(dir.path());
}

TEST_F(PrintJobDateiTest, FailedWriteKeepsTheOldFileAndSaysWhy)
{
    testsupport::writeBytes(dir.file(QStringLiteral("PrintJob.ini")), "alt");
    // The hook is asked at the file steps and its result is the error to simulate: ENOSPC, a full
    // disk, for the write, and 0 to let any other step run.
    platform::setFileStepFault([](platform::FileStep s, const QString&) { return s == platform::FileStep::Write ? ENOSPC : 0; });
    state().aktPrintJob = beispiel();
    QString fehler;
    EXPECT_FALSE(SavePrintJob(QString(), &fehler));
    // Removed before the checks, so that the fault does not reach later file steps.
    platform::setFileStepFault({});
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_EQ(lies(dir.file(QStringLiteral("PrintJob.ini"))), QByteArray("alt"));
    // The caller's text and the protocol line carry the same reason, so the user's message can be
    // matched with the log.
    EXPECT_TRUE(protHat(QStringLiteral("F:SavePrintJob ") + fehler));
}

// The reader over a start job whose every number is 7 (so a kept field shows).
TEST_F(PrintJobDateiTest, ReaderCases)
{
    // The start job stands for the defaults a load begins with; a key that is absent, empty or
    // unusable must leave its field as it is here.
    PrintJob start;
    start.orientation = start.papersize = start.copies = start.quelle = start.quality = 7;
    start.xvon = start.yvon = start.xfaktor = start.yfaktor = 0.7f;
    start.printername = QStringLiteral("Start");
    struct Fall {
        const char* name;
        QStringList zeilen;
        std::function<void(PrintJob&)> erwartet;   // changes to start (size follows xfaktor)
        QStringList protokoll;                     // lines expected, in order
    };
    // Cases that are easy to break: a capital E sends a number through the logged conversion,
    // while a small e is read silently. The damaged .9E becomes 0 and does not keep 0.7. Halves go
    // to the even number: 2.5 gives 2, 3.5 gives 4 and -4.5 gives -4. An unquoted value ends at
    // the next semicolon, so Laser;Buero gives Laser. 70000 is too large for copies, which stays
    // 7. The size line has no effect, even when it comes before xfaktor.
    const Fall faelle[] = {
        {"gleich und Grossschrift", {QStringLiteral("XFAKTOR = .75")}, [](PrintJob& j) { j.xfaktor = 0.75f; }, {}},
        {"Schluessel in beliebiger Schreibung", {QStringLiteral("Orientation;2"), QStringLiteral("qUALITY; 8")},
         [](PrintJob& j) { j.orientation = 2; j.quality = 8; }, {}},
        {"E-Schreibweise", {QStringLiteral("xvon;5E-02")}, [](PrintJob& j) { j.xvon = 0.05f; },
         {QStringLiteral("CSng:5E-02"), QStringLiteral("->:0,05")}},
        {"Exponent klein", {QStringLiteral("yvon;5e-2")}, [](PrintJob& j) { j.yvon = 0.05f; }, {}},
        {"leerer Wert", {QStringLiteral("copies;"), QStringLiteral("printername;"), QStringLiteral("xvon; ")},
         [](PrintJob&) {}, {}},
        {"Markierungszeilen", {QStringLiteral("'START PRINTJOB"), QStringLiteral("'ENDE PRINTJOB")}, [](PrintJob&) {}, {}},
        {"Druckername mit E", {QStringLiteral("printername;HP E50145")},
         [](PrintJob& j) { j.printername = QStringLiteral("HP E50145"); }, {}},
        {"beschaedigte Zahl mit E", {QStringLiteral("xfaktor;.9E")}, [](PrintJob& j) { j.xfaktor = 0; },
         {QStringLiteral("CSng:.9E"), QStringLiteral("F:checkcSngTypen unverträglich"), QStringLiteral("->:0")}},
        {"E hinter dem Wert einer Zahl", {QStringLiteral("copies;2;E")}, [](PrintJob& j) { j.copies = 2; }, {}},
        {"Druckername mit Semikolon", {QStringLiteral("printername;Laser;Buero")},
         [](PrintJob& j) { j.printername = QStringLiteral("Laser"); }, {}},
        {"Druckername in Anfuehrungszeichen", {QStringLiteral("printername;\"Laser;Buero\"")},
         [](PrintJob& j) { j.printername = QStringLiteral("Laser;Buero"); }, {}},
        {"halbe zur geraden Zahl", {QStringLiteral("orientation;2.5"), QStringLiteral("copies;3.5"), QStringLiteral("quality;-4.5")},
         [](PrintJob& j) { j.orientation = 2; j.copies = 4; j.quality = -4; }, {}},
        {"size folgt xfaktor", {QStringLiteral("size; 50"), QStringLiteral("xfaktor;.9")}, [](PrintJob& j) { j.xfaktor = 0.9f; }, {}},
        {"zu gross fuer das Feld", {QStringLiteral("copies;70000")}, [](PrintJob&) {},
         {QStringLiteral("F:LadePrintJob Überlauf")}},
        {"unbekannter Schluessel", {QStringLiteral("farbe;3"), QStringLiteral(";4")}, [](PrintJob&) {}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        core::resetProtokoll();
        PrintJob erwartet = start;
        f.erwartet(erwartet);
        // Size is worked out for each case, also where xfaktor was not touched. It has to be
        // rounded: 0.7 as a float times 100 is just under 70 and would be cut to 69.
        erwartet.size = rundeBegrenzt(static_cast<double>(erwartet.xfaktor) * 100.0);
        EXPECT_EQ(lesePrintJob(f.zeilen, start), erwartet);
        QStringList gesehen;
        // Cuts each entry after its first space, which removes the prefix in front of the message.
        // An entry without a space stays whole, since indexOf gives -1 and mid then starts at 0.
        for (const QString& z : prot())
            gesehen.append(z.mid(z.indexOf(QLatin1Char(' ')) + 1));
        // Compares the whole list, so an extra line or another order fails as well as a missing
        // one.
        EXPECT_EQ(gesehen, f.protokoll);
    }
}

class PrintJobLadenTest : public DruckFixture {};

TEST_F(PrintJobLadenTest, WithoutAFileTheJobTakesTheCurrentPrinterAndSavesItRightAway)
{
    // Makes the second printer current; the values expected below are that printer's own, apart
    // from the print area, which is a fixed margin of 5 per cent.
    port.aktuell = 1;
    LadePrintJob(QString());
    const PrintJob& j = state().aktPrintJob;
    EXPECT_EQ(j.printername, QStringLiteral("Laser B"));
    EXPECT_EQ(j.orientation, 2);
    EXPECT_EQ(j.papersize, 11);
    EXPECT_EQ(j.quelle, 3);
    EXPECT_EQ(j.quality, 600);
    EXPECT_EQ(j.copies, 2);
    EXPECT_FLOAT_EQ(j.xvon, 0.05f);
    EXPECT_FLOAT_EQ(j.yvon, 0.05f);
    EXPECT_FLOAT_EQ(j.xfaktor, 0.9f);
    EXPECT_FLOAT_EQ(j.yfaktor, 0.9f);
    EXPECT_EQ(j.size, 90);
    EXPECT_TRUE(protHat(QStringLiteral("Ladeprintjob")));
    EXPECT_TRUE(protHat(QStringLiteral("copies:2")));
    // The protocol writes a decimal comma, while the file checked below has a decimal point.
    EXPECT_TRUE(protHat(QStringLiteral("xvon:0,05")));
    EXPECT_TRUE(protHat(QStringLiteral("pr.name:Laser B")));
    EXPECT_TRUE(protHat(QStringLiteral("quality:600")));
    // A job taken from the printer must be complete enough to be written without any further
    // setup.
    ASSERT_TRUE(SavePrintJob(QString()));
    const QByteArray datei = lies(dir.file(QStringLiteral("PrintJob.ini")));
    EXPECT_TRUE(datei.contains("orientation; 2\r\npapersize; 11\r\ncopies; 2\r\nquelle; 3\r\nquality; 600\r\n"));
    // The spacing is part of the format: printername has no space after its semicolon, size has
    // one on both sides of its number, and fractions come without a leading zero.
    EXPECT_TRUE(datei.contains("xvon; .05\r\nyvon; .05\r\nxfaktor; .9\r\nyfaktor; .9\r\nprintername;Laser B\r\nsize; 90 \r\n"));
}

TEST_F(PrintJobLadenTest, PrinterThatTellsNothingLeavesTheDefaults)
{
    // Only these two values cannot be read. Each falls back by itself, orientation to 0 and copies
    // to 1, while papersize still comes from the printer.
    port.drucker[0].unlesbar = {DruckerWert::Orientation, DruckerWert::Copies};
    LadePrintJob(QString());
    EXPECT_EQ(state().aktPrintJob.orientation, 0);
    EXPECT_EQ(state().aktPrintJob.copies, 1);
    EXPECT_EQ(state().aktPrintJob.papersize, 9);
}

// A file that lacks keys used to give copies 0 and an empty print area, so printouts came out
// blank: the keys it has override the values of a missing file.
TEST_F(PrintJobLadenTest, FileMissingKeysKeepsTheDefaultsOfAMissingFile)
{
    testsupport::writeBytes(dir.file(QStringLiteral("PrintJob.ini")), "orientation;2\r\n");
    LadePrintJob(QString());
    const PrintJob& j = state().aktPrintJob;
    EXPECT_EQ(j.orientation, 2);
    EXPECT_EQ(j.copies, 1);
    EXPECT_EQ(j.printername, QStringLiteral("Laser A"));
    EXPECT_FLOAT_EQ(j.xvon, 0.05f);
    EXPECT_FLOAT_EQ(j.xfaktor, 0.9f);
    EXPECT_FLOAT_EQ(j.yfaktor, 0.9f);
    // Follows from the default width: no size and no xfaktor are in the file, and 0.9 x 100 gives
    // 90.
    EXPECT_EQ(j.size, 90);
}

TEST_F(PrintJobLadenTest, EmptyFileGivesTheDefaultsToo)
{
    // The file exists but has no line, so this takes the path of a found file and must still end
    // with the values of a missing one.
    testsupport::writeBytes(dir.file(QStringLiteral("PrintJob.ini")), "");
    LadePrintJob(QString());
    EXPECT_EQ(state().aktPrintJob.copies, 1);
    EXPECT_EQ(state().aktPrintJob.size, 90);
}

TEST_F(PrintJobLadenTest, XvonOfExactly50000IsCorrected)
{
    struct Fall {
        const char* zeile;
        float xvon;
        bool korrigiert;
    };
    // The correction is for this one value and is no range check: 49999 is taken over unchanged.
    const Fall faelle[] = {{"xvon;50000", 0.05f, true}, {"xvon;49999", 49999.0f, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        core::resetProtokoll();
        testsupport::writeBytes(dir.file(QStringLiteral("PrintJob.ini")), QByteArray(f.zeile) + "\r\n");
        LadePrintJob(QString());
        EXPECT_FLOAT_EQ(state().aktPrintJob.xvon, f.xvon);
        EXPECT_EQ(protHat(QStringLiteral("xvon korrigiert 50000->0.05")), f.korrigiert);
    }
}

class ApplyPrintJobTest : public DruckFixture {
protected:
    // Each printer setting differs from what Laser B starts with (orientation 2, papersize 11,
    // copies 2, bin 3, quality 600), so a setting that was not passed on shows in the checks.
    void SetUp() override
    {
        DruckFixture::SetUp();
        PrintJob& j = state().aktPrintJob;
        j.printername = QStringLiteral("Laser B");
        j.orientation = 1;
        j.papersize = 8;
        j.copies = 4;
        j.quelle = 1;
        j.quality = 300;
        j.xvon = 0.1f;
        j.yvon = 0.2f;
        j.xfaktor = 0.5f;
        j.yfaktor = 0.6f;
        j.size = 50;
    }
    // Compares the floats exactly, because the area is taken over from the job and not calculated
    // again.
    static void erwarteBereichDesJobs()
    {
        const drawing::Druckbereich& b = drawing::state().druckbereich;
        const PrintJob& j = state().aktPrintJob;
        EXPECT_EQ(b.xvon, j.xvon);
        EXPECT_EQ(b.yvon, j.yvon);
        EXPECT_EQ(b.xfaktor, j.xfaktor);
        EXPECT_EQ(b.yfaktor, j.yfaktor);
        EXPECT_EQ(b.size, j.size);
    }
};

TEST_F(ApplyPrintJobTest, JobsPrinterIsChosenByNameWithItsSettings)
{
    applyPrintJob();
    EXPECT_EQ(port.aktuell, 1);
    const ScriptedDrucker& d = port.drucker[1];
    EXPECT_EQ(d.orientation, 1);
    EXPECT_EQ(d.papersize, 8);
    EXPECT_EQ(d.copies, 4);
    EXPECT_EQ(d.paperbin, 1);
    EXPECT_EQ(d.quality, 300);
    EXPECT_TRUE(protHat(QStringLiteral("Apply Printjob Wähle:Laser B")));
    EXPECT_TRUE(protHat(QStringLiteral("Drucker gefunden und übernommen: Laser B")));
    EXPECT_TRUE(protHat(QStringLiteral("Übernahme der Druckfaktoren:X:0,5 Y:0,6")));
    EXPECT_FALSE(protHat(QStringLiteral("Drucker nicht gefunden: Laser B")));
    erwarteBereichDesJobs();
}

TEST_F(ApplyPrintJobTest, PrinterNotFoundKeepsTheCurrentOne)
{
    // The name must match exactly: other letter case, an empty name and an unknown printer all
    // count as not found.
    for (const char* name : {"laser b", "", "Laser C"}) {
        SCOPED_TRACE(name);
        core::resetProtokoll();
        port.aktuell = 0;
        state().aktPrintJob.printername = QString::fromUtf8(name);
        applyPrintJob();
        EXPECT_EQ(port.aktuell, 0);
        EXPECT_TRUE(protHat(QStringLiteral("Drucker nicht gefunden: ") + QString::fromUtf8(name)));
        // The settings still go to the current printer.
        EXPECT_EQ(port.drucker[0].papersize, 8);
        erwarteBereichDesJobs();
    }
}

TEST_F(ApplyPrintJobTest, RefusedSettingsAreReportedAndTheOthersMade)
{
    PrintJob& j = state().aktPrintJob;
    // Three settings the printer refuses, mixed with two it accepts. A refused one leaves the
    // printer's old value (papersize 11, bin 3, copies 2), and the settings after it are still
    // made.
    j.papersize = 256;   // Laser B takes 8, 9 and 11 only
    j.quelle = 7;        // and the bins 1 and 3
    j.copies = 0;
    applyPrintJob();
    const ScriptedDrucker& d = port.drucker[1];
    EXPECT_EQ(d.papersize, 11);
    EXPECT_EQ(d.paperbin, 3);
    EXPECT_EQ(d.copies, 2);
    EXPECT_EQ(d.quality, 300);
    EXPECT_EQ(d.orientation, 1);
    EXPECT_TRUE(protHat(QStringLiteral("F:applyPrintJob: papersize Ungültiger Eigenschaftswert")));
    EXPECT_TRUE(protHat(QStringLiteral("F:applyPrintJob: paperbin Ungültiger Eigenschaftswert")));
    EXPECT_TRUE(protHat(QStringLiteral("F:applyPrintJob: copies Ungültiger Eigenschaftswert")));
    EXPECT_FALSE(protHat(QStringLiteral("F:applyPrintJob: quality Ungültiger Eigenschaftswert")));
    erwarteBereichDesJobs();
}

TEST_F(ApplyPrintJobTest, WithoutAnyPrinterEverySettingFailsOnItsOwn)
{
    port.drucker.clear();
    // Goes together with the emptied list, since index 0 would point at a printer that is gone.
    port.aktuell = -1;
    applyPrintJob();
    // Five lines are expected, so the first failure must not end the series. The print area needs
    // no printer and is taken over regardless.
    for (const char* w : {"quality", "orientation", "paperbin", "papersize", "copies"})
        EXPECT_TRUE(protHat(QStringLiteral("F:applyPrintJob: ") + QString::fromUtf8(w) + QStringLiteral(" Kein Drucker installiert")))
            << w;
    erwarteBereichDesJobs();
}

TEST_F(ApplyPrintJobTest, EndOfDocumentPrintsItAndPutsTheJobsAreaBack)
{
    applyPrintJob();
    // Set to the full page, unlike the job's area, so that putting it back can be seen.
    drawing::state().druckbereich = drawing::Druckbereich{0, 0, 1, 1, 100};
    // Asking for the painter is what opens the document here; no separate start call is made.
    QPainter* p = port.maler(nullptr);
    ASSERT_NE(p, nullptr);
    p->drawLine(0, 0, 10, 10);
    // Something changes the printer meanwhile; the next document starts with the job again.
    port.drucker[1].orientation = 2;
    // Ends the open document first and then applies the job again, which brings back both the
    // orientation changed above and the print area.
    printerenddoc();
    ASSERT_EQ(port.dokumente.size(), 1u);
    EXPECT_EQ(port.dokumente[0].seiten.size(), 1u);
    EXPECT_EQ(port.dokumente[0].drucker, QStringLiteral("Laser B"));
    EXPECT_FALSE(port.dokumentOffen());
    EXPECT_EQ(port.drucker[1].orientation, 1);
    erwarteBereichDesJobs();
    // Without an open document nothing is printed, and the job is applied all the same.
    drawing::state().druckbereich = drawing::Druckbereich{};
    // The count stays at 1 while the emptied area is filled again, so callers may use this call to
    // restore the job even when nothing was printed.
    printerenddoc();
    EXPECT_EQ(port.dokumente.size(), 1u);
    erwarteBereichDesJobs();
}
