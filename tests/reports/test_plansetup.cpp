// Plan set-up files: the writer's 67 lines byte for byte, the reader's rules case by case,
// the round trip of every stored field (texts with ";", "=" and quotes, a fractional zoom),
// and a refused write that keeps the old file and tells the user.
#include "common/TestSupport.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include "reports/PlanState.h"
#include <QDir>
#include <QFile>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>
#include "Quellordner.h"

using reports::plan;
using reports::PlanSetup;

namespace {

// A set-up with a known, distinct value in every stored field (the golden file's content).
PlanSetup bekanntesSetup()
{
    // These values are tied to Plan3.ini: whoever changes one here must change the golden file
    // too, or the byte comparison fails. Zeros and negative numbers are mixed in so that a lost
    // sign or a skipped zero shows.
    PlanSetup s;
    s.Raster = 1;
    s.RasterWidth = 500;
    s.RasterWidthText = 1000;
    s.PrintFontSize = 8;
    s.PrintFontSize2 = 9;
    s.PrintFontSize3 = 10;
    s.PrintFontSize4 = 11;
    s.PrintFontSize5 = 12;
    s.PrintFontSize6 = -3;
    s.DistanzZeig = {0, 2, -1, 4};
    s.ZeigFlaeche = 1;
    s.ZeigLaenge = 1;
    s.ZeigLaenge2 = 0;
    s.ZeigLaengeSw = 1;
    // The texts carry "#" placeholders, an empty entry and non-ASCII letters, so the byte
    // comparison also catches a wrong encoding. The fifth entry is left out of the file and so out
    // of gespeichert() as well.
    s.DruckText = {QStringLiteral("Projekt #projekt.nummer"), QStringLiteral("Dach #dach.name/Seite 1"), QString(),
                   QStringLiteral("Fußzeile ä"), QStringLiteral("nie geschrieben")};
    s.ZeigFlaecheKreuz = 0;
    s.BlackPrint = 1;
    s.Zoom = 80;
    // The list has 13 entries for slots 0 to 12. The slots go on beyond that, so the i < 13 test
    // in the loop keeps kurz[i] inside the list and leaves the later texts empty.
    const QStringList kurz{"R", "S", "H", "E", "M1", "M2", "N", "Sp", "Mo", "L", "ML", "B", "Sch"};
    for (int i = 0; i < reports::PlanLayerSlots; ++i) {
        const auto k = static_cast<size_t>(i);
        // Dicke holds its own slot number, so values shifted by one slot would be noticed.
        s.Dicke[k] = static_cast<int16_t>(i);
        // ZeigXy and ZeigNummer are opposites: slot 0 gets 0 and 1, slot 1 gets 1 and 0. Mixing up
        // the two arrays would therefore change the result.
        s.ZeigXy[k] = static_cast<int16_t>(i % 2);
        s.ZeigNummer[k] = static_cast<int16_t>((i + 1) % 2);
        s.LayerAn[k] = i < 13 ? 1 : 0;
        s.Text[k] = i < 13 ? kurz[i] : QString();
        s.UseMin[k] = i == 8 ? 1 : 0;
    }
    // Has to follow the loop, which sets this slot to 0.
    s.UseMin[20] = -1;
    s.MinX = 1500;
    s.MinY = -20;
    s.YTausch = 1;
    s.XOff = -250;
    s.YOff = 125;
    s.TFeld1 = RECTL{100, 200, 300, 400};
    s.TFeld2 = RECTL{10, 20, 30, 40};
    s.TFeld3 = RECTL{-1, 0, 1, 2};
    s.Textverteil = 1;
    return s;
}

// Every field the file stores, as one text per field: what a round trip must give back.
QStringList gespeichert(const PlanSetup& s)
{
    // Comparing text lists instead of structs lets a failing test print the field names. Both
    // sides come from this function, so a new stored field has to be added here or the round trip
    // won't check it.
    QStringList t;
    // The integers and the float zoom convert to double without loss. QString::number then prints
    // six significant digits, which is enough for the values used in these tests: 87.5 gives
    // "Zoom=87.5".
    auto n = [&t](const char* name, double v) { t << QString::fromLatin1(name) + "=" + QString::number(v); };
    n("Raster", s.Raster);
    n("RasterWidth", s.RasterWidth);
    n("RasterWidthText", s.RasterWidthText);
    n("PrintFontSize", s.PrintFontSize);
    n("PrintFontSize2", s.PrintFontSize2);
    n("PrintFontSize3", s.PrintFontSize3);
    n("PrintFontSize4", s.PrintFontSize4);
    n("PrintFontSize5", s.PrintFontSize5);
    n("PrintFontSize6", s.PrintFontSize6);
    for (int16_t v : s.DistanzZeig)
        n("DistanzZeig", v);
    n("ZeigFlaeche", s.ZeigFlaeche);
    n("ZeigFlaecheKreuz", s.ZeigFlaecheKreuz);
    n("Zoom", s.Zoom);
    n("BlackPrint", s.BlackPrint);
    n("ZeigLaenge", s.ZeigLaenge);
    n("ZeigLaenge2", s.ZeigLaenge2);
    n("ZeigLaengeSw", s.ZeigLaengeSw);
    n("MinX", s.MinX);
    n("MinY", s.MinY);
    n("YTausch", s.YTausch);
    n("XOff", s.XOff);
    n("YOff", s.YOff);
    n("Textverteil", s.Textverteil);
    for (const RECTL& r : {s.TFeld1, s.TFeld2, s.TFeld3}) {
        n("Left", r.Left);
        n("Top", r.Top);
        n("Right", r.Right);
        n("Bottom", r.Bottom);
    }
    for (int i = 0; i < reports::PlanLayerSlots; ++i) {
        const auto k = static_cast<size_t>(i);
        n("ZeigXy", s.ZeigXy[k]);
        n("ZeigNummer", s.ZeigNummer[k]);
        n("LayerAn", s.LayerAn[k]);
        n("Dicke", s.Dicke[k]);
        n("UseMin", s.UseMin[k]);
        t << "Text=" + s.Text[k];
    }
    // Stops at 4 because the fifth free text is not stored and would differ after a round trip.
    for (int i = 0; i < 4; ++i)
        t << "DruckText=" + s.DruckText[static_cast<size_t>(i)];
    return t;
}

// Gives each test reset plan state and settings, and a folder of its own. SavePlanSetup and
// LadePlanSetup look for their files under NetzWerkPfad, which SetUp points at that folder.
class PlanSetupDatei : public ::testing::Test {
protected:
    void SetUp() override
    {
        reports::resetPlan();
        core::resetEinstellungen();
        core::protokoll().zuruecksetzen();
        // Set after the settings were reset, so that this path is the one in force when the test
        // body runs.
        core::einstellungen().NetzWerkPfad = dir.path() + QStringLiteral("/");
        QDir().mkpath(dir.file(QStringLiteral("settings")));
    }
    void TearDown() override
    {
        // The fault hook lives outside the fixture and would otherwise go on refusing writes in
        // later tests.
        platform::setFileStepFault({});
        // Undoes the read-only folder of the refused-write test. The members are destroyed after
        // TearDown, and files can't be removed from a folder without write permission.
        QFile::setPermissions(dir.file(QStringLiteral("settings")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        reports::resetPlan();
        core::resetEinstellungen();
    }
    QString datei(int n) const { return dir.file(QStringLiteral("settings/Plan%1.ini").arg(n)); }
    // Encodes the text as code page 1252 before writing. A failed ASSERT_TRUE marks the test as
    // failed but leaves just this helper, so the calling test still runs on.
    void schreibe(int n, const QString& text)
    {
        ASSERT_TRUE(testsupport::writeBytes(datei(n), platform::toCp1252(text)));
    }
    QString protokoll() const { return core::protokoll().zeilen().join(QLatin1Char('\n')); }

    testsupport::ScratchDir dir;
    platform::ScopedScriptedUi ui;
};

TEST_F(PlanSetupDatei, WritesTheGoldenFileByteForByte)
{
    // The file holds the colours as well as the set-up, so they need known values before saving.
    reports::setzePlanFarben();
    plan().PlanSetups[3] = bekanntesSetup();
    ASSERT_TRUE(reports::SavePlanSetup(3));
    const QByteArray golden = testsupport::readBytes(testsupport::quellPfad("/tests/reports/data/Plan3.ini"));
    // Stops here if the golden file could not be read, rather than comparing against nothing.
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(testsupport::readBytes(datei(3)), golden);
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(PlanSetupDatei, EveryStoredFieldAndTheColoursRoundTrip)
{
    struct Fall {
        const char* name;
        std::function<void(PlanSetup&)> aendere;
    };
    const std::vector<Fall> faelle = {
        {"as the window stores it", [](PlanSetup&) {}},
        {"fractional zoom", [](PlanSetup& s) { s.Zoom = 87.5F; }},
        {"small fractional zoom", [](PlanSetup& s) { s.Zoom = 0.25F; }},
        {"texts with ; = and quotes",
         [](PlanSetup& s) {
             s.DruckText[0] = QStringLiteral("Kunde; Ort");
             s.DruckText[1] = QStringLiteral("a=b");
             // A single quote mark is accepted in a free text. In an abbreviation an odd number of
             // quotes makes the save fail, so the Text entries below use them in pairs.
             s.DruckText[2] = QStringLiteral("12\" Modul");
             s.DruckText[3] = QStringLiteral("\"zitiert\"");
             s.Text[0] = QStringLiteral("A;B");
             s.Text[1] = QStringLiteral("x=y");
             s.Text[2] = QStringLiteral("Typ \"K\"");
             s.Text[3] = QStringLiteral("\"Q\"");
             // Puts the field separator at the very end of the text in slot 20.
             s.Text[20] = QStringLiteral("Ende;");
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        reports::resetPlan();
        reports::setzePlanFarben();
        // The smallest 32-bit value, written as a subtraction because 2147483648 doesn't fit an
        // int literal.
        plan().BC[4] = -2147483647 - 1;
        plan().FC[6] = 0x00123456;
        PlanSetup s = bekanntesSetup();
        f.aendere(s);
        plan().PlanSetups[2] = s;
        ASSERT_TRUE(reports::SavePlanSetup(2));
        // Copies, not references: the reset two lines below would otherwise change the expected
        // colours too.
        const auto bc = plan().BC;
        const auto fc = plan().FC;
        // Clears the state so that whatever matches afterwards must have come from the file.
        reports::resetPlan();
        ASSERT_EQ(reports::LadePlanSetup(2), 1);
        EXPECT_EQ(gespeichert(plan().PlanSetups[2]), gespeichert(s));
        EXPECT_EQ(plan().BC, bc);
        EXPECT_EQ(plan().FC, fc);
    }
}

// Each row: the file's lines, and what the set-up (prepared by vorher) must hold after reading.
struct LeseFall {
    const char* name;
    QString datei;
    std::function<void(PlanSetup&)> erwartet;   // applied to the state before reading
};

TEST_F(PlanSetupDatei, ReaderRulesCaseByCase)
{
    // The starting values differ from the reader's replacements, so "kept" and "replaced" can be
    // told apart. Zoom 50, for example, is neither the 100 that replaces 150 nor the 20 a valid
    // line gives.
    auto vorher = [] {
        PlanSetup s;
        s.Raster = 7;
        s.RasterWidthText = 0;
        s.Zoom = 50;
        s.MinX = 33;
        s.XOff = 44;
        s.Text[5] = QStringLiteral("alt");
        s.DruckText[1] = QStringLiteral("alt");
        return s;
    };
    // Reading sets the six font sizes to 8 before the lines take effect, even for an empty file.
    // The rows call this first and then apply what their own lines change.
    auto achter = [](PlanSetup& s) {
        s.PrintFontSize = s.PrintFontSize2 = s.PrintFontSize3 = 8;
        s.PrintFontSize4 = s.PrintFontSize5 = s.PrintFontSize6 = 8;
    };
    // An empty value isn't treated alike everywhere: font sizes and XOff keep what they have, MinX
    // becomes 0 and the grid spacings take 500 and 1000. A font size of 0 or "abc" becomes 5, not
    // 8. A number too large for its field is dropped, so Raster;40000 leaves the 7 from vorher.
    const std::vector<LeseFall> faelle = {
        {"empty file", "", achter},
        {"one line", "Raster;1\r\n", [&](PlanSetup& s) { achter(s); s.Raster = 1; }},
        {"key with =", "Raster=1\r\n", [&](PlanSetup& s) { achter(s); s.Raster = 1; }},
        {"key in any case", "rASTER;2\r\nTFeld1.righT;5\r\ntfeld2.right;6\r\ntextverteil;1\r\n",
         [&](PlanSetup& s) { achter(s); s.Raster = 2; s.TFeld1.Right = 5; s.TFeld2.Right = 6; s.Textverteil = 1; }},
        {"later line wins", "Raster;1\r\nRaster;3\r\n", [&](PlanSetup& s) { achter(s); s.Raster = 3; }},
        {"font size 0", "PrintFontSize;0\r\n", [&](PlanSetup& s) { achter(s); s.PrintFontSize = 5; }},
        {"font size no number", "PrintFontSize2;abc\r\n", [&](PlanSetup& s) { achter(s); s.PrintFontSize2 = 5; }},
        {"font size empty", "PrintFontSize3;\r\n", achter},
        {"font size empty after a value", "PrintFontSize3;12\r\nPrintFontSize3;\r\n",
         [&](PlanSetup& s) { achter(s); s.PrintFontSize3 = 12; }},
        {"empty line repeats the line before", "PrintFontSize4;0\r\n\r\n",
         [&](PlanSetup& s) { achter(s); s.PrintFontSize4 = 5; }},
        {"grid spacing 0", "RasterWidth;0\r\n", [&](PlanSetup& s) { achter(s); s.RasterWidth = 500; }},
        {"grid spacing empty", "RasterWidth;\r\nRasterWidthText;\r\n",
         [&](PlanSetup& s) { achter(s); s.RasterWidth = 500; s.RasterWidthText = 1000; }},
        {"grid spacing missing stays 0", "Raster;0\r\n", [&](PlanSetup& s) { achter(s); s.Raster = 0; }},
        {"zoom 150", "Zoom;150\r\n", [&](PlanSetup& s) { achter(s); s.Zoom = 100; }},
        {"zoom -3", "Zoom;-3\r\n", [&](PlanSetup& s) { achter(s); s.Zoom = 100; }},
        {"zoom 20", "Zoom;20\r\n", [&](PlanSetup& s) { achter(s); s.Zoom = 20; }},
        {"zoom 87.5", "Zoom; 87.5 \r\n", [&](PlanSetup& s) { achter(s); s.Zoom = 87.5F; }},
        {"zoom with comma reads up to it", "Zoom;87,5\r\n", [&](PlanSetup& s) { achter(s); s.Zoom = 87; }},
        {"use-min as written",
         "UseMin; 1; 0; 1; 0; 0; 0; 0; 0; 1; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 1\"\r\n",
         [&](PlanSetup& s) {
             // The values have leading spaces and the last one is followed by a stray quote mark,
             // yet slot 20 must still read as 1.
             achter(s);
             s.UseMin[0] = s.UseMin[2] = s.UseMin[8] = s.UseMin[20] = 1;
         }},
        {"short per-layer line keeps earlier fields", "ZeigXy;9;9;9;9;9;9;9;9\r\nDicke;1;2;3;4;5\r\n",
         [&](PlanSetup& s) {
             achter(s);
             for (int i = 0; i < 8; ++i)
                 s.ZeigXy[static_cast<size_t>(i)] = 9;
             s.Dicke[0] = 1, s.Dicke[1] = 2, s.Dicke[2] = 3, s.Dicke[3] = 4, s.Dicke[4] = 5;
             // The Dicke line ends after slot 4. The field right after it counts as empty, so slot
             // 5 keeps its value, but slots 6 and 7 pick up the 9s still left from the longer
             // ZeigXy line.
             s.Dicke[6] = 9, s.Dicke[7] = 9;
         }},
        {"short text line empties the first missing slot", "Text;a;b;c;d;e\r\n",
         [&](PlanSetup& s) {
             achter(s);
             s.Text[0] = "a", s.Text[1] = "b", s.Text[2] = "c", s.Text[3] = "d", s.Text[4] = "e";
             // Slot 5 held "alt". A missing text field empties its slot, whereas a missing number
             // leaves it as it was.
             s.Text[5] = QString();
         }},
        {"quoted abbreviation with ;", "Text;\"A;B\";X\r\n",
         [&](PlanSetup& s) { achter(s); s.Text[0] = "A;B"; s.Text[1] = "X"; s.Text[5] = QString(); }},
        {"= inside a text stays", "DruckText1;a=b\r\n", [&](PlanSetup& s) { achter(s); s.DruckText[1] = "a=b"; }},
        {"text empty", "DruckText1;\r\n", [&](PlanSetup& s) { achter(s); s.DruckText[1] = QString(); }},
        {"min size empty becomes 0", "MinX;\r\n", [&](PlanSetup& s) { achter(s); s.MinX = 0; }},
        {"offset empty stays", "XOff;\r\n", achter},
        {"too large for the field stays", "Raster;40000\r\nXOff;3000000000\r\nDistanzZeig1;-40000\r\n", achter},
        {"unknown key ignored", "Unbekannt;5\r\n'START PLAN\r\n", achter},
    };
    for (const LeseFall& f : faelle) {
        SCOPED_TRACE(f.name);
        reports::resetPlan();
        plan().PlanSetups[1] = vorher();
        schreibe(1, f.datei);
        // Starts from the same state as the plan, so a row needs to name just the differences, and
        // an unexpected change to another stored field fails the comparison.
        PlanSetup erwartet = vorher();
        f.erwartet(erwartet);
        EXPECT_EQ(reports::LadePlanSetup(1), 1);
        EXPECT_EQ(gespeichert(plan().PlanSetups[1]), gespeichert(erwartet));
        // No row has a colour line, so the colours must stay at the zeros left by the reset.
        EXPECT_EQ(plan().BC, (std::array<int32_t, 13>{}));
    }
}

TEST_F(PlanSetupDatei, ColourLines)
{
    struct Fall {
        const char* zeile;
        int32_t bc3;
    };
    const std::vector<Fall> faelle = {
        {"BC3; 255 ", 255},      {"BC3;", 77},        {"BC3;abc", 77},      {"BC3;12abc", 77},
        {"bc3=1.5", 2},          {"BC3;-1", -1},      {"BC3;9999999999", 77},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        reports::resetPlan();
        // 77 is the marker for "unchanged": empty, non-numeric, partly numeric and too large
        // values must leave it, while 1.5 is rounded to 2.
        plan().BC[3] = 77;
        // The FC6 line after the tested one shows that reading goes on past a value that was not
        // accepted.
        schreibe(4, QString::fromUtf8(f.zeile) + "\r\nFC6;5\r\n");
        EXPECT_EQ(reports::LadePlanSetup(4), 1);
        EXPECT_EQ(plan().BC[3], f.bc3);
        EXPECT_EQ(plan().FC[6], 5);
    }
}

TEST_F(PlanSetupDatei, MissingFileChangesNothing)
{
    plan().PlanSetups[5].Raster = 3;
    EXPECT_EQ(reports::LadePlanSetup(5), 0);
    EXPECT_EQ(plan().PlanSetups[5].Raster, 3);
    // The font size of 8 is set just when a file is read; with no file it stays 0.
    EXPECT_EQ(plan().PlanSetups[5].PrintFontSize, 0);
    EXPECT_EQ(reports::LadePlanSetup(6), 0);
    EXPECT_EQ(reports::LadePlanSetup(-1), 0);
}

TEST_F(PlanSetupDatei, RefusedWriteKeepsTheOldFileAndTellsTheUser)
{
    schreibe(3, "Raster; 1 \r\n");
    const QByteArray alt = testsupport::readBytes(datei(3));
    plan().PlanSetups[3] = bekanntesSetup();
    // Without write permission on the folder no new file can be created in it, though the old file
    // itself could still be overwritten. The unchanged bytes below thus show that the writer does
    // not write into the old file directly.
    QFile::setPermissions(dir.file(QStringLiteral("settings")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (geteuid() == 0)   // permissions do not stop root: the file layer refuses as the folder would
        platform::setFileStepFault([](platform::FileStep step, const QString&) {
            // Refuses the creation step alone; 0 lets the other steps through.
            return step == platform::FileStep::Create ? EACCES : 0;
        });
    EXPECT_FALSE(reports::SavePlanSetup(3));
    EXPECT_EQ(testsupport::readBytes(datei(3)), alt);
    // One file means that no partly written one was left beside the old set-up.
    EXPECT_EQ(testsupport::dateien(dir.file(QStringLiteral("settings"))).size(), 1);
    EXPECT_TRUE(protokoll().contains(QStringLiteral("F:SavePlanSetup Zugriff verweigert"))) << qPrintable(protokoll());
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.startsWith(QStringLiteral("Setup 3 konnte nicht gespeichert werden.")));
    EXPECT_TRUE(ui->messages[0].text.contains(QStringLiteral("Zugriff verweigert")));
    // The set-up is still in memory for another try.
    EXPECT_EQ(gespeichert(plan().PlanSetups[3]), gespeichert(bekanntesSetup()));
}

TEST_F(PlanSetupDatei, TextTheLineCannotHoldIsRefusedNotWrittenWrong)
{
    schreibe(2, "Raster; 1 \r\n");
    const QByteArray alt = testsupport::readBytes(datei(2));
    struct Fall {
        const char* name;
        std::function<void(PlanSetup&)> aendere;
        const char* genannt;
    };
    const std::vector<Fall> faelle = {
        {"odd quotes in an abbreviation", [](PlanSetup& s) { s.Text[4] = "12\" Modul"; }, "Ebene 4"},
        {"line break in a free text", [](PlanSetup& s) { s.DruckText[2] = "a\r\nb"; }, "Drucktext 3"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The scripted UI lives for the whole test, so without this the second row would count two
        // messages.
        ui->messages.clear();
        PlanSetup s = bekanntesSetup();
        f.aendere(s);
        plan().PlanSetups[2] = s;
        EXPECT_FALSE(reports::SavePlanSetup(2));
        EXPECT_EQ(testsupport::readBytes(datei(2)), alt);
        ASSERT_EQ(ui->messages.size(), 1);
        // The message counts abbreviations by slot, so Text[4] is "Ebene 4", but free texts from
        // one, so DruckText[2] is "Drucktext 3".
        EXPECT_TRUE(ui->messages[0].text.contains(QString::fromUtf8(f.genannt))) << qPrintable(ui->messages[0].text);
    }
}

TEST_F(PlanSetupDatei, DefaultColours)
{
    // Shows that the defaults leave FC[0] alone: 99 must survive while entries 1 to 6 are 0.
    plan().FC[0] = 99;
    reports::setzePlanFarben();
    EXPECT_EQ(plan().BC, (std::array<int32_t, 13>{0xFF0000, 0xFFFF00, 0xFF0000, 0x00FF00, 0x80, 0x80, 0xA0A0A0,
                                                   0xC0C0C0, 0xA0A0A0, 0xFFFFFF, 0x00FF00, 0, 0}));
    EXPECT_EQ(plan().FC, (std::array<int32_t, 7>{99, 0, 0, 0, 0, 0, 0}));
}

} // namespace
