/*
 * Tests reading and writing the settings file, together with the user data, network limits, view
 * options and panel colours that come from it. The usual path is to write file bytes, run
 * LadeEinstellungen and compare the global objects, or to set those objects, run SaveEinstellungen
 * and compare the file. The objects are shared state, so the table tests reset them before each
 * load; otherwise a value left by one case could pass for a value read in the next. Handler and
 * start-up calls are collected in rufe, and refused user data and network limits leave their
 * reason in the protocol.
 */
#include "EinstellungsFixture.h"
#include "core/Benutzer.h"
#include "core/Netzgrenzen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/TextFile.h"
#include <QDir>
#include <QFile>

using namespace core;

namespace {

// The expected file, compared byte for byte, so its uneven blanks count: "RasterX;10" has none,
// "ModulLuftX; 20" one in front, and "Fadenkreuz; 0 " one on each side. Texts are quoted except
// TPar and FARBSET. The order of the keys is part of the comparison too.
const QByteArray StandardDatei =
    "NetzWerkPfad;\"\"\r\n"
    "UserToolDef;\"\"\r\n"
    "ModulLuftX; 20\r\n"
    "ModulLuftY; 30\r\n"
    "GruppenLuftX; 50\r\n"
    "GruppenLuftY; 50\r\n"
    "TPar;\r\n"
    "RasterX;10\r\n"
    "RasterY;10\r\n"
    "ImmerSchnellSichern; 1 \r\n"
    "SaveMethodeNeu; 1 \r\n"
    "HG Helligkeit; 50 \r\n"
    "HG Kontrast; 1 \r\n"
    "FARBSET;93/81/84/31/27/28/89/69/19/251/182/0/44/44/44/66/66/66/\r\n"
    "Backcolor; 12632256 \r\n"
    "Farbindex; 0 \r\n"
    "Kachelindex; 0 \r\n"
    "Zeig Zahlen; 0 \r\n"
    "Zeig Gruppen; 0 \r\n"
    "Zeig Leistung; 0 \r\n"
    "LastServerListVersion; 0 \r\n"
    "Fadenkreuz; 0 \r\n"
    "BenutzerName;\"\"\r\n"
    "Benutzerstatus; 0 \r\n"
    "Benutzerkuerzel;\"\"\r\n";

// A failed ASSERT leaves only this function; the calling test goes on with whatever file is there.
void schreibeIni(const QByteArray& inhalt) { ASSERT_TRUE(testsupport::writeBytes(EinstellungsDatei, inhalt)); }

// Fresh settings and protocol, then the settings read from a file of this content.
void ladeAusDatei(const QByteArray& inhalt)
{
    resetEinstellungen();
    // Without this, lines from an earlier case would break the count of one in pruefeProtokoll.
    resetProtokoll();
    schreibeIni(inhalt);
    LadeEinstellungen();
}

// The protocol holds one line, containing teil; none when teil is nullptr.
void pruefeProtokoll(const char* teil)
{
    const QStringList prot = protokoll().zeilen();
    if (teil) {
        // Fatal on purpose: it returns before prot[0] is read from an empty list.
        ASSERT_EQ(prot.size(), 1) << prot.join(" | ").toStdString();
        EXPECT_TRUE(prot[0].contains(QString::fromUtf8(teil))) << prot[0].toStdString();
    } else {
        EXPECT_TRUE(prot.isEmpty()) << prot.join(" | ").toStdString();
    }
}

} // namespace

TEST_F(EinstellungsTest, DefaultsGiveTheStandardFileByteForByte)
{
    EXPECT_TRUE(SaveEinstellungen());
    EXPECT_EQ(testsupport::readBytes(dir.file("tegrion4.ini")), StandardDatei);
    // Saving also creates the settings folder below the working folder.
    EXPECT_TRUE(QDir(dir.file("settings")).exists());
    // The panel layout table is written after the settings.
    EXPECT_EQ(rufe.last(), "writeContainerTabelle");
}

TEST_F(EinstellungsTest, ReadingTheStandardFileChangesNothing)
{
    schreibeIni(StandardDatei);
    // The lines serve as a snapshot of the whole state, taken before the load and compared after
    // it.
    const QStringList vorher = einstellungsZeilen();
    rufe.clear();
    EXPECT_TRUE(LadeEinstellungen());
    EXPECT_EQ(einstellungsZeilen(), vorher);
    // No option changed, so no handler ran: only the start-up steps.
    EXPECT_EQ(rufe, QStringList({"init_cxy", "init_labels"}));
    ASSERT_TRUE(SaveEinstellungen());
    // Reading and writing again must reproduce the same bytes, so no blank or number format drifts
    // with repeated saves.
    EXPECT_EQ(testsupport::readBytes(dir.file("tegrion4.ini")), StandardDatei);
}

TEST_F(EinstellungsTest, EveryValueSurvivesWritingAndReading)
{
    Einstellungen& e = einstellungen();
    e.NetzWerkPfad = "/srv/Tegrion Daten/";
    e.UserToolDef = "mü";
    // Negative distances are valid and must keep their sign.
    e.ModulLuftX = -5;
    e.ModulLuftY = 31;
    e.GruppenLuftX = 70;
    e.GruppenLuftY = 80;
    e.TPar = "x y";
    e.ImmerSchnellSichern = 0;
    e.SaveMethodeNeu = 0;
    e.FARBSET = "1/2/3/4/5/6/7/8/9/10/11/12/13/14/15/16/17/18/";
    // Carries the text into the panel colours. The writer rebuilds FARBSET from those colours, so
    // without this call it would write the old colours instead of 1 to 18.
    leseFarbset();
    e.Backcolor = 16777215;
    e.Farbindex = 3;
    e.Kachelindex = 7;
    e.LastServerListVersion = 2024011517;   // beyond a Single's exact range
    OptionenModell& o = optionen();
    o.setzeRasterX("25");
    // The raster is held as text, so the decimal comma has to come back as typed.
    o.setzeRasterY("12,5");
    o.setzeHelligkeit(150);
    // The top of the contrast range: 200 is taken here, while ReaderRules shows 201 refused.
    o.setzeKontrast(200);
    o.setzeXCheck(6, 1);
    o.setzeXCheck(2, 1);
    o.setzeXCheck(0, 1);
    o.setzeCheckFDK(1);
    // Umlauts and ß check that the encoding used for writing matches the one used for reading.
    benutzer().BenutzerName = "Jörg Weiß";
    benutzer().Benutzerstatus = 2;
    benutzer().Benutzerkuerzel = "jw";
    const QStringList geschrieben = einstellungsZeilen();
    ASSERT_TRUE(SaveEinstellungen());

    resetEinstellungen();
    o.reset();
    // Guards the test itself: if the resets changed nothing, the comparison after loading would
    // pass without anything being read.
    ASSERT_NE(einstellungsZeilen(), geschrieben);
    LadeEinstellungen();
    EXPECT_EQ(einstellungsZeilen(), geschrieben);
    // The crosshair lives in two places, the setting and the check box, and loading must bring
    // both back.
    EXPECT_EQ(e.Fadenkreuz, 1);
    EXPECT_EQ(o.checkFDK(), 1);
}

// One reader case: the file's content and a check that runs after the load. The check is a
// function because the cases look at values of different types and objects.
struct LeseFall {
    const char* name;
    QByteArray datei;
    std::function<void()> pruefe;
};

TEST_F(EinstellungsTest, ReaderRules)
{
    // These references are taken once and read after every reset, so the resets have to work on
    // the same objects rather than replace them.
    const Einstellungen& e = einstellungen();
    const OptionenModell& o = optionen();
    // Refused numbers leave the value before them: 40000 exceeds 32767, so Farbindex stays 5, and
    // 3000000000 exceeds 2147483647, so Backcolor stays 12632256. Halves round to the even
    // neighbour: 20.5 gives 20, 21.5 gives 22. Only CR LF ends a line, which is why a lone LF ends
    // up inside TPar.
    const LeseFall faelle[] = {
        {"key in small letters", "modulluftx;25\r\n", [&] { EXPECT_EQ(e.ModulLuftX, 25); }},
        {"Key=Value", "ModulLuftX=25\r\n", [&] { EXPECT_EQ(e.ModulLuftX, 25); }},
        {"half to even down", "ModulLuftX; 20.5\r\n", [&] { EXPECT_EQ(e.ModulLuftX, 20); }},
        {"half to even up", "ModulLuftX; 21.5\r\n", [&] { EXPECT_EQ(e.ModulLuftX, 22); }},
        {"brightness below the bar's range", "HG Helligkeit; 80\r\nHG Helligkeit; 20\r\n",
         [&] { EXPECT_EQ(o.helligkeit(), 80); }},
        {"contrast above the bar's range", "HG Kontrast; 201\r\n", [&] { EXPECT_EQ(o.kontrast(), 1); }},
        {"too large for an Integer", "Farbindex; 5\r\nFarbindex; 40000\r\n", [&] { EXPECT_EQ(e.Farbindex, 5); }},
        {"too large for a Long", "Backcolor; 3000000000\r\n", [&] { EXPECT_EQ(e.Backcolor, 12632256); }},
        {"empty data folder", "NetzWerkPfad;\"x\\\"\r\nNetzWerkPfad;\r\n", [&] { EXPECT_EQ(e.NetzWerkPfad, ""); }},
        {"quoted path with ';' and '='", "NetzWerkPfad;\"/a;b=c/\"\r\n",
         [&] { EXPECT_EQ(e.NetzWerkPfad, "/a;b=c/"); }},
        {"empty colour set gives the default", "FARBSET;\r\n", [&] { EXPECT_EQ(e.FARBSET, FarbsetStandard); }},
        {"empty number sets 0", "Kachelindex; 4\r\nKachelindex;\r\n", [&] { EXPECT_EQ(e.Kachelindex, 0); }},
        {"empty raster text", "RasterX;\r\n", [&] { EXPECT_EQ(o.rasterX(), ""); }},
        {"no crosshair key leaves it off", "ModulLuftX; 1\r\n",
         [&] { EXPECT_EQ(e.Fadenkreuz, 0); EXPECT_EQ(o.checkFDK(), 0); }},
        {"crosshair value the box cannot take", "Fadenkreuz; 3\r\n",
         [&] { EXPECT_EQ(e.Fadenkreuz, 0); EXPECT_EQ(o.checkFDK(), 0); }},
        {"unknown key and comment skipped", "Unbekannt;7\r\n'Kommentar\r\nGruppenLuftY; 9\r\n",
         [&] { EXPECT_EQ(e.GruppenLuftY, 9); EXPECT_EQ(e.GruppenLuftX, 50); }},
        {"empty line repeats the assignment", "ModulLuftY; 44\r\n\r\n", [&] { EXPECT_EQ(e.ModulLuftY, 44); }},
        {"lone LF stays inside the line", "TPar;a\nb\r\n", [&] { EXPECT_EQ(e.TPar, "a\nb"); }},
        {"label option value 2 is refused", "Zeig Zahlen; 2\r\n", [&] { EXPECT_EQ(o.xcheck(6), 0); }},
        {"Windows-1252 text", "UserToolDef;\"M\xfc\x80\"\r\n", [&] { EXPECT_EQ(e.UserToolDef, "Mü€"); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Both resets are needed: the settings and the options model are separate, and cases
        // without an earlier value rely on the defaults.
        resetEinstellungen();
        optionen().reset();
        schreibeIni(f.datei);
        // The result is ignored, since a case such as "/a;b=c/" names a folder that does not
        // exist; what counts here is the value read.
        LadeEinstellungen();
        f.pruefe();
    }
}

// The user's name, level and code: only what the settings file says, and only what can be
// written back and name a file; a refusal leaves the value as it was and says why in the protocol.
TEST_F(EinstellungsTest, UserNameLevelAndCode)
{
    struct Fall {
        const char* name;
        QByteArray datei;
        QString benutzer;
        int16_t status;
        QString kuerzel;
        const char* prot;   // a part of the one protocol line, or nullptr for none
    };
    // A refused level ends at 0 even after an accepted one: 2 followed by 7 gives 0, not 2.
    // Numbers are not rounded here, so 1.5 is refused, unlike the distances in ReaderRules. Each
    // refused row expects exactly one protocol line.
    const Fall faelle[] = {
        {"no key", "ModulLuftX; 20\r\n", "", 0, "", nullptr},
        {"name, level 1 and code", "BenutzerName;\"Erika Muster\"\r\nBenutzerstatus; 1 \r\nBenutzerkuerzel;ab\r\n",
         "Erika Muster", 1, "ab", nullptr},
        {"level 2", "Benutzerstatus;2\r\n", "", 2, "", nullptr},
        {"level 0", "Benutzerstatus; 0\r\n", "", 0, "", nullptr},
        {"level 5", "Benutzerstatus; 5\r\n", "", 0, "", "Benutzerstatus ungültig"},
        {"level -1", "Benutzerstatus;-1\r\n", "", 0, "", "Benutzerstatus ungültig"},
        {"level abc", "Benutzerstatus;abc\r\n", "", 0, "", "Benutzerstatus ungültig"},
        {"level 1.5", "Benutzerstatus; 1.5\r\n", "", 0, "", "Benutzerstatus ungültig"},
        {"a bad level after a good one", "Benutzerstatus; 2\r\nBenutzerstatus; 7\r\n", "", 0, "",
         "Benutzerstatus ungültig"},
        {"name with a quote", "BenutzerName;\"a\"\"b\"\r\n", "", 0, "", "Anführungszeichen"},
        {"name with a line break", "BenutzerName;Hans\nMeier\r\n", "", 0, "", "Zeilenumbrüche"},
        {"code that leaves the folder", "Benutzerkuerzel;../ab\r\n", "", 0, "", "Dateinamen"},
        {"code with a quote", "Benutzerkuerzel;a\"b\r\n", "", 0, "", "Anführungszeichen"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ladeAusDatei(f.datei);
        const Benutzer& e = benutzer();
        EXPECT_EQ(e.BenutzerName, f.benutzer);
        EXPECT_EQ(e.Benutzerstatus, f.status);
        EXPECT_EQ(e.Benutzerkuerzel, f.kuerzel);
        pruefeProtokoll(f.prot);
    }
}

// A limit of the data-server requests out of its range falls back to its default (also after a
// good value before it) with one protocol line naming the key and the value; no limit can be so
// large that the product of two overflows.
TEST_F(EinstellungsTest, NetworkLimitOutOfRangeFallsBackToItsDefault)
{
    // The limits have two widths, so a case names its field through one of two member pointers and
    // leaves the other null.
    struct Fall {
        const char* name;
        QByteArray datei;
        int64_t Netzgrenzen::*feld64;
        int32_t Netzgrenzen::*feld32;
        int64_t erwartet;
        const char* prot;   // the one protocol line's text, nullptr for none
    };
    // A default-constructed object supplies the expected fallback values. The message texts spell
    // them out as numbers, so changing a default means changing those texts too.
    const Netzgrenzen standard;
    // The edges are tested from both sides: 2147483647 is kept, 2147483648 falls back to
    // 536870912. The rate 1099511627776 is 2 to the power of 40; cut to 32 bits it would be 0,
    // which is a permitted rate, so the range has to be checked before any narrowing.
    const Fall faelle[] = {
        {"in range", "HttpMaxListe; 2048\r\n", &Netzgrenzen::MaxListeBytes, nullptr, 2048, nullptr},
        {"largest", "HttpMaxDownload;2147483647\r\n", &Netzgrenzen::MaxDownloadBytes, nullptr, INT32_MAX, nullptr},
        {"one more than the largest", "HttpMaxDownload;2147483648\r\n", &Netzgrenzen::MaxDownloadBytes, nullptr,
         standard.MaxDownloadBytes,
         "Einstellung HttpMaxDownload ungültig: „2147483648“ liegt nicht zwischen 1 und 2147483647, es gilt 536870912"},
        {"a good value, then a bad one", "HttpStille;500\r\nHttpStille;0\r\n", nullptr, &Netzgrenzen::StilleMs,
         standard.StilleMs, "Einstellung HttpStille ungültig: „0“ liegt nicht zwischen 1 und 2147483647, es gilt 30000"},
        {"rate beyond 32 bits", "HttpMindestRate;1099511627776\r\n", &Netzgrenzen::MindestBytesProSekunde, nullptr,
         standard.MindestBytesProSekunde,
         "Einstellung HttpMindestRate ungültig: „1099511627776“ liegt nicht zwischen 0 und 2147483647, es gilt 1024"},
        {"redirects", "HttpUmleitungen; 51\r\n", nullptr, &Netzgrenzen::MaxUmleitungen, standard.MaxUmleitungen,
         "Einstellung HttpUmleitungen ungültig: „51“ liegt nicht zwischen 0 und 50, es gilt 5"},
        {"negative deadline", "HttpFristListe;-30\r\n", nullptr, &Netzgrenzen::FristListeMs, standard.FristListeMs,
         "Einstellung HttpFristListe ungültig: „-30“ liegt nicht zwischen 1 und 2147483647, es gilt 30000"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ladeAusDatei(f.datei);
        const Netzgrenzen& g = netzgrenzen();
        // Reads through whichever pointer is set and widens the 32-bit fields, so both kinds
        // compare with the same expected type.
        EXPECT_EQ(f.feld64 ? g.*f.feld64 : int64_t(g.*f.feld32), f.erwartet);
        pruefeProtokoll(f.prot);
    }
    // The largest values of all limits: every product of two stays within 63 bits.
    ladeAusDatei("HttpMaxListe;2147483647\r\nHttpMaxDownload;2147483647\r\nHttpFristListe;2147483647\r\n"
                 "HttpFristDownload;2147483647\r\nHttpStille;2147483647\r\nHttpMindestRate;2147483647\r\n"
                 "HttpMindestRateZeit;2147483647\r\n");
    // No protocol line means that none of the maxima was replaced by its default, so the products
    // below really use the largest values.
    pruefeProtokoll(nullptr);
    const Netzgrenzen& g = netzgrenzen();
    // The largest product is 2147483647 times 2147483647, just under 2 to the power of 62, and
    // fits a signed 64-bit number. If the upper limit of a key were raised, this is the check that
    // would notice.
    for (const int64_t a : {g.MaxListeBytes, g.MaxDownloadBytes, g.MindestBytesProSekunde})
        for (const int64_t b : {g.MaxListeBytes, int64_t(g.FristDownloadMs), int64_t(g.MindestRateZeitMs)}) {
            int64_t p = 0;
            // The builtin reports an overflow as its result; a plain signed multiplication that
            // overflowed would be undefined behaviour.
            EXPECT_FALSE(__builtin_mul_overflow(a, b, &p));
        }
}

// A limit takes only a whole number written with digits: a word, an exponent, a number with a
// tail or a fraction gives every key its default (not 0, not the number in front) with one
// protocol line, even after a good value; blanks around a number are no fault.
TEST_F(EinstellungsTest, NetworkLimitThatIsNoPlainNumberFallsBackToItsDefault)
{
    // Pairs a key with a reader that widens its field to 64 bits, so one loop can handle limits of
    // both widths.
    struct Schluessel {
        const char* key;
        int64_t (*lies)(const Netzgrenzen&);
    };
    const Schluessel schluessel[] = {
        {"HttpMaxListe", [](const Netzgrenzen& g) { return g.MaxListeBytes; }},
        {"HttpMaxDownload", [](const Netzgrenzen& g) { return g.MaxDownloadBytes; }},
        {"HttpFristListe", [](const Netzgrenzen& g) { return int64_t(g.FristListeMs); }},
        {"HttpFristDownload", [](const Netzgrenzen& g) { return int64_t(g.FristDownloadMs); }},
        {"HttpStille", [](const Netzgrenzen& g) { return int64_t(g.StilleMs); }},
        {"HttpUmleitungen", [](const Netzgrenzen& g) { return int64_t(g.MaxUmleitungen); }},
        {"HttpMindestRate", [](const Netzgrenzen& g) { return g.MindestBytesProSekunde; }},
        {"HttpMindestRateZeit", [](const Netzgrenzen& g) { return int64_t(g.MindestRateZeitMs); }},
    };
    const Netzgrenzen standard;
    for (const Schluessel& s : schluessel) {
        const QByteArray key(s.key);
        // Several of these would yield a number in a lenient parser: "1e3" would give 1000,
        // "30000abc" 30000, "0x10" 16 and "" 0. None of that may get through, and a leading plus
        // sign is refused as well.
        for (const char* wert : {"abc", "1e3", "30000abc", "12.5", "", "+7", "7 7", "0x10"}) {
            SCOPED_TRACE(key.toStdString() + " = \"" + wert + "\"");
            // The 7 comes first because it lies within the range of every key, so the bad value
            // has an accepted one to displace.
            ladeAusDatei(key + ";7\r\n" + key + ";" + wert + "\r\n");
            EXPECT_EQ(s.lies(netzgrenzen()), s.lies(standard));
            // The message is put together from key, value and default. The temporary byte array
            // lives until the call returns, so passing its constData is valid.
            pruefeProtokoll(("Einstellung " + key + " ungültig: „" + wert + "“ ist keine ganze Zahl aus Ziffern, es gilt " +
                             QByteArray::number(qlonglong(s.lies(standard))))
                                .constData());
        }
        SCOPED_TRACE(s.key);
        ladeAusDatei(key + "; 7 \r\n");
        // 7 differs from every default it is checked against only if the value was really read;
        // the silent protocol confirms that blanks do not count as a fault.
        EXPECT_EQ(s.lies(netzgrenzen()), 7);
        pruefeProtokoll(nullptr);
    }
    // Digits beyond 64 bits are a number, out of every range.
    ladeAusDatei("HttpStille;99999999999999999999999\r\n");
    EXPECT_EQ(netzgrenzen().StilleMs, standard.StilleMs);
    // The text is the one for a value out of range, not the one for a value that is no number.
    pruefeProtokoll("„99999999999999999999999“ liegt nicht zwischen 1 und 2147483647, es gilt 30000");
}

TEST_F(EinstellungsTest, OptionsReadRunTheirHandlers)
{
    schreibeIni("Zeig Zahlen; 1\r\nHG Kontrast; 100\r\nFadenkreuz; 1\r\n");
    rufe.clear();
    LadeEinstellungen();
    // The handlers run in the order of the lines in the file, and the start-up steps follow after
    // the last line. The background call carries both values: the untouched brightness 50 and the
    // contrast 100 just read.
    EXPECT_EQ(rufe, QStringList({"hideBauteile", "allesneu 0", "machHintergruende 50 100", "fadenkreuzVerbergen",
                                 "init_cxy", "init_labels"}));
    EXPECT_EQ(optionen().xcheck(6), 1);
    EXPECT_EQ(einstellungen().Fadenkreuz, 1);
}

TEST_F(EinstellungsTest, ColourSetIsAppliedInEveryCase)
{
    const Panelfarben& p = panelfarben();
    resetPanelfarben();
    // Emptied so that the default set checked below has to come from the loader and not from an
    // earlier reset.
    einstellungen().FARBSET.clear();
    LadeEinstellungen();   // no file: the default set
    EXPECT_EQ(einstellungen().FARBSET, FarbsetStandard);
    EXPECT_EQ(p.GradientStartColor.rot, 93);
    EXPECT_EQ(p.GradientEndColor3.blau, 66);

    // The numbers 1 to 18 show by themselves where each one lands: 1 to 3 fill the first start
    // colour, 4 to 6 the first end colour, and 16 to 18 the third end colour. Start and end
    // colours therefore alternate.
    schreibeIni("FARBSET;1/2/3/4/5/6/7/8/9/10/11/12/13/14/15/16/17/18/\r\n");
    LadeEinstellungen();
    EXPECT_EQ(p.GradientStartColor.gruen, 2);
    EXPECT_EQ(p.GradientEndColor.rot, 4);
    EXPECT_EQ(p.GradientEndColor3.blau, 18);
}

TEST_F(EinstellungsTest, StartUpStepsRunWithoutAndWithAFile)
{
    // A missing settings file is no failure: the load succeeds and runs the same steps as with a
    // file.
    EXPECT_TRUE(LadeEinstellungen());
    EXPECT_EQ(rufe, QStringList({"init_cxy", "init_labels"}));
    rufe.clear();
    schreibeIni("RasterX;5\r\n");
    EXPECT_TRUE(LadeEinstellungen());
    EXPECT_EQ(rufe, QStringList({"init_cxy", "init_labels"}));
}

TEST_F(EinstellungsTest, UnreadableFileStillRunsTheStartUpSteps)
{
    schreibeIni("ModulLuftX; 99\r\n");
    // The value 99 must not arrive later, so the file is made unreadable but left in place.
    QFile::setPermissions(EinstellungsDatei, QFileDevice::Permissions());
    QByteArray gelesen;
    if (platform::readFileBytes(EinstellungsDatei, gelesen)) {
        // Permissions do not stop this user: a file whose reading fails takes its place.
        QFile::remove(EinstellungsDatei);
        // On Linux, reading this file from its start fails because address 0 is not mapped, even
        // for a user whom permissions do not stop.
        ASSERT_TRUE(QFile::link("/proc/self/mem", EinstellungsDatei));
        if (platform::readFileBytes(EinstellungsDatei, gelesen))
            GTEST_SKIP() << "no way to make the file unreadable here";
    }
    // Makes sure the name still leads to something; otherwise this would only repeat the case of
    // the missing file.
    ASSERT_TRUE(existiertDatei(EinstellungsDatei));
    EXPECT_TRUE(LadeEinstellungen());
    // The default 20, not the 99 written before, shows that nothing was read.
    EXPECT_EQ(einstellungen().ModulLuftX, 20);
    EXPECT_EQ(rufe, QStringList({"init_cxy", "init_labels"}));
}

TEST_F(EinstellungsTest, WriterThatCannotReplaceTheFileKeepsItAndStillWritesTheTable)
{
    // A folder in the way of the file: the file cannot be created.
    ASSERT_TRUE(QDir().mkdir("tegrion4.ini"));
    // The failure is reported through the return value, but the table is still written after it.
    EXPECT_FALSE(SaveEinstellungen());
    EXPECT_TRUE(QFileInfo("tegrion4.ini").isDir());
    EXPECT_EQ(rufe.last(), "writeContainerTabelle");
}

TEST_F(EinstellungsTest, WriterRebuildsTheColourSetFromThePanelColours)
{
    // The colour-set editor changed a panel colour since the set was read.
    panelfarben().GradientStartColor = {1, 2, 3};
    ASSERT_TRUE(SaveEinstellungen());
    // Only the first three numbers differ from the default set; the other fifteen come unchanged
    // from the panel colours.
    EXPECT_TRUE(testsupport::readBytes("tegrion4.ini")
                    .contains("\r\nFARBSET;1/2/3/31/27/28/89/69/19/251/182/0/44/44/44/66/66/66/\r\n"));
}

TEST_F(EinstellungsTest, ExistingFileInOtherLetterCaseIsReadAndReplaced)
{
    // Relies on a file system that distinguishes letter case, as otherwise the last check would
    // find this same file under the other spelling.
    ASSERT_TRUE(testsupport::writeBytes("Tegrion4.INI", "ModulLuftX; 33\r\n"));
    LadeEinstellungen();
    EXPECT_EQ(einstellungen().ModulLuftX, 33);
    ASSERT_TRUE(SaveEinstellungen());
    // The new content goes into the file found under its own spelling, so no second settings file
    // appears beside it.
    EXPECT_TRUE(testsupport::readBytes("Tegrion4.INI").startsWith("NetzWerkPfad;"));
    EXPECT_FALSE(QFile::exists("tegrion4.ini"));
}

TEST(Panelfarben, StartColorsSetTheSixGradientColours)
{
    resetPanelfarben();
    // Set to a recognisable colour to prove that startColors leaves it alone.
    panelfarben().LabelColor = {1, 2, 3};
    startColors();
    const Panelfarben& p = panelfarben();
    EXPECT_EQ(p.GradientStartColor.rot, 111);
    EXPECT_EQ(p.GradientStartColor2.gruen, 69);
    EXPECT_EQ(p.GradientStartColor3.blau, 19);
    EXPECT_EQ(p.GradientEndColor.rot, 222);
    EXPECT_EQ(p.GradientEndColor2.gruen, 182);
    EXPECT_EQ(p.GradientEndColor3.blau, 0);
    EXPECT_EQ(p.LabelColor.blau, 3);
    // This test runs without the fixture, so it puts the shared colours back itself before other
    // tests use them.
    resetPanelfarben();
}
