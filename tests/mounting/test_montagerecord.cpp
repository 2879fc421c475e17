// The mounting file of a group: the writer's eighteen lines byte for byte, the reader's rules
// line by line, the echo of the info panel and what happens when a file cannot be written.
#include "DachFixture.h"
#include "common/TestSupport.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "mounting/Montagerecord.h"
#include "mounting/MountingState.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include "Quellordner.h"

using montagetest::DachFixture;
using mounting::Montagerecord;

namespace {

// Library of the record tests: 2 Schiene40 (layer 5), 3 Schiene40L (layer 4), 4 Ziegelhaken
// (layer 2), 5 Schiene40UQ (layer 4), 6 Stockschraube (layer 2).
const QStringList kleineBibliothek = {"Schiene40", "Schiene40L", "Ziegelhaken", "Schiene40UQ", "Stockschraube"};

// A record in which each field the file carries has a checkable value. The indexes 2, 3 and 4 fit
// the layers of the test library: Schiene40 for the upper rail, Schiene40L for the lower one,
// Ziegelhaken for the hook. Another library order would make saving fail or write other Ids, so
// this record and the library list have to change together.
Montagerecord beispiel()
{
    Montagerecord r;
    r.MontageNummer = 3;
    r.Abbruch = 1;
    r.LangsamZeigen = 1;
    r.Montagetyp = 1;
    r.SchienenOben = 2;
    r.SchienenUnten = 3;
    r.Dachhaken = 4;
    // The umlaut takes one byte in code page 1252 but two in UTF-8, and the semicolon is also the
    // separator of the file. A writer with the wrong encoding, or a reader that splits inside the
    // quotes, therefore shows up in this one value.
    r.Text = QStringLiteral("Kreuzmontage Süd; Reihe 2");
    r.ObenKragMax = 600;
    r.UntenKragMax = 250;
    r.ObenSchieneMax = 1600;
    r.UntenSchieneMax = 1650;
    r.Autojustage = 1;
    r.justx = 20;
    r.justy = -5;
    r.Randabstand = 250;
    r.SchienenDistanz = 800;
    r.Hakenabstand = 1500;
    r.SparrenListe = QStringLiteral("7;8;9;10");
    r.SparrenAnAus = QStringLiteral("1101");
    r.SparrenListe2 = QStringLiteral("11");
    // Left empty on purpose of the tests: the writer still has to produce a line for it, and
    // reading that line has to empty a field that was filled before.
    r.SparrenAnAus2 = QString();
    r.Variante = QStringLiteral("A");
    return r;
}

QByteArray cp1252(const QString& text) { return platform::toCp1252(text); }

} // namespace

// Saving takes its values from the shared state, not from an argument, so the record has to be
// placed in `aktMontagerecord` before the call. The path carries the group number 3 as its file
// name.
TEST(MontageDatei, WritesTheEighteenLinesByteForByte)
{
    DachFixture f(10000, 6000);
    f.bibliothek(kleineBibliothek);
    mounting::state().aktMontagerecord = beispiel();
    const QString pfad = mounting::montageDateiPfad(3);
    EXPECT_EQ(pfad, f.datenOrdner() + "projekte\\pro1\\dach1\\3.mko");

    QString fehler;
    ASSERT_TRUE(mounting::saveMontagerecord(pfad, &fehler)) << fehler.toStdString();
    // The comparison is on raw bytes, so line ends, the blanks around numbers and the code page
    // count as well. The file is read back through the roof folder, not through `pfad`, which also
    // shows that both spellings lead to the same file.
    EXPECT_EQ(testsupport::readBytes(f.dachOrdner() + "3.mko"),
              testsupport::readBytes(testsupport::quellPfad("/tests/mounting/data/gruppe.mko")));
}

// The target record starts with values that differ from the written ones wherever the file carries
// no key, for example number 9 against 3. Only so can a field that was kept be told from one that
// was read.
TEST(MontageDatei, WritingThenReadingGivesTheFieldsTheFileCarries)
{
    DachFixture f(10000, 6000);
    f.bibliothek(kleineBibliothek);
    const Montagerecord geschrieben = beispiel();
    mounting::state().aktMontagerecord = geschrieben;
    const QString pfad = f.dachOrdner() + "3.mko";
    ASSERT_TRUE(mounting::saveMontagerecord(pfad));

    // What the file does not carry keeps what the record held before.
    Montagerecord gelesen;
    gelesen.MontageNummer = 9;
    gelesen.Abbruch = 0;
    gelesen.LangsamZeigen = 0;
    gelesen.SparrenListe = QStringLiteral("1;2");
    gelesen.SparrenListe2 = QStringLiteral("3");
    gelesen.SparrenAnAus2 = QStringLiteral("11");   // the empty line empties it
    mounting::leseMontagerecord(pfad, gelesen);

    // The expectation is the written record with the five fields put back that have no line in the
    // file: the group number, the two run flags and the two support lists. A new field without a
    // line of its own belongs in this list too.
    Montagerecord erwartet = geschrieben;
    erwartet.MontageNummer = 9;
    erwartet.Abbruch = 0;
    erwartet.LangsamZeigen = 0;
    erwartet.SparrenListe = QStringLiteral("1;2");
    erwartet.SparrenListe2 = QStringLiteral("3");
    EXPECT_EQ(gelesen, erwartet);
}

// The file has no escape for quotes or line breaks, so the writer replaces them: double quotes
// become single ones, and CR LF as well as a lone LF become one blank. This cannot be undone, and
// the text read back differs from the one in the record.
TEST(MontageDatei, QuotesAndLineBreaksInTheTextCannotBreakTheFile)
{
    DachFixture f(10000, 6000);
    f.bibliothek(kleineBibliothek);
    Montagerecord r = beispiel();
    r.Text = QStringLiteral("Dach \"Nord\"\r\nReihe 2\nund 3; Ende");
    mounting::state().aktMontagerecord = r;
    const QString pfad = f.dachOrdner() + "3.mko";
    ASSERT_TRUE(mounting::saveMontagerecord(pfad));

    const QStringList zeilen = platform::splitDataLines(testsupport::readBytes(pfad));
    // Eighteen lines is the same count as for a harmless text. A line break that got through would
    // raise it and could pass the rest of the text off as a key of its own.
    ASSERT_EQ(zeilen.size(), 18);
    EXPECT_EQ(zeilen[4], "Text;\"Dach 'Nord' Reihe 2 und 3; Ende\"");

    Montagerecord gelesen;
    mounting::leseMontagerecord(pfad, gelesen);
    EXPECT_EQ(gelesen.Text, "Dach 'Nord' Reihe 2 und 3; Ende");
    // Both fields stand behind the text line in the file, so their values show that the reader
    // found its way again after the quoted semicolon. ObenKragMax is stored under the key
    // UntenUeberstand.
    EXPECT_EQ(gelesen.ObenKragMax, 600);
    EXPECT_EQ(gelesen.Variante, "A");
}

// Here the lines are built without a file, from the record passed in. Index 0 means no component,
// and the line keeps its form with nothing after the colon; index 6 is the last entry of the test
// library and still valid.
TEST(MontageDatei, RailAndHookLinesNameTheLibraryIdOrNothingForIndexZero)
{
    DachFixture f(10000, 6000);
    f.bibliothek(kleineBibliothek);
    Montagerecord r = beispiel();
    r.SchienenUnten = 0;
    r.Dachhaken = 6;
    QStringList zeilen;
    ASSERT_TRUE(mounting::montagerecordZeilen(r, zeilen));
    EXPECT_EQ(zeilen[2], "Schienen Unten; 0 :");
    EXPECT_EQ(zeilen[3], "Dachhaken; 6 :Stockschraube");
}

TEST(MontageDatei, AnIndexOutsideTheLibraryWritesNothingAndSaysWhy)
{
    struct Fall {
        const char* name;
        // Spoils exactly one field of an otherwise valid record, so that the refusal can only come
        // from that field.
        std::function<void(Montagerecord&)> setze;
        // The key as the file spells it; the message has to contain it, so that the user learns
        // which of the three choices is wrong.
        const char* feld;
    };
    const Fall faelle[] = {
        {"upper rail past the end", [](Montagerecord& r) { r.SchienenOben = 7; }, "Schienen Oben"},
        {"lower rail negative", [](Montagerecord& r) { r.SchienenUnten = -1; }, "Schienen Unten"},
        {"hook past the end", [](Montagerecord& r) { r.Dachhaken = 4000; }, "Dachhaken"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        f.bibliothek(kleineBibliothek);
        const QString pfad = f.dachOrdner() + "3.mko";
        // An older file is already in place. Checking its bytes afterwards proves that the index
        // is tested before anything is written, and that the file is neither emptied nor cut
        // short.
        ASSERT_TRUE(testsupport::writeBytes(pfad, "Montagetyp; 2 \r\n"));
        Montagerecord r = beispiel();
        fall.setze(r);
        mounting::state().aktMontagerecord = r;
        QString fehler;
        EXPECT_FALSE(mounting::saveMontagerecord(pfad, &fehler));
        EXPECT_TRUE(fehler.contains(fall.feld)) << fehler.toStdString();
        EXPECT_EQ(testsupport::readBytes(pfad), "Montagetyp; 2 \r\n");
    }
}

TEST(MontageDatei, ARefusedWriteLeavesTheOldFileAndReportsTheReason)
{
    DachFixture f(10000, 6000);
    f.bibliothek(kleineBibliothek);
    const QString pfad = f.dachOrdner() + "3.mko";
    const QByteArray alt = "Montagetyp; 2 \r\nVariante;B\r\n";
    ASSERT_TRUE(testsupport::writeBytes(pfad, alt));
    mounting::state().aktMontagerecord = beispiel();

    // The fault function replaces the outcome of the write with a reason of its own, and that text
    // has to reach the caller unchanged. It stays installed beyond this call until it is taken out
    // again.
    platform::setAtomicWriteFault([](const QString&) { return QStringLiteral("Datenträger voll"); });
    QString fehler;
    EXPECT_FALSE(mounting::saveMontagerecord(pfad, &fehler));
    EXPECT_EQ(fehler, "Datenträger voll");
    EXPECT_EQ(testsupport::readBytes(pfad), alt);
    // Has to be taken out before the second half, or the missing folder would never be what makes
    // the write fail. The checks above are EXPECT and not ASSERT, so this line is reached even
    // when one of them fails and later tests do not inherit the fault.
    platform::setAtomicWriteFault({});

    // A roof folder that is not there: no file, and the reason.
    fehler.clear();
    EXPECT_FALSE(mounting::saveMontagerecord(f.datenOrdner() + "projekte\\pro1\\dach7\\3.mko", &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    // Neither failed attempt may touch the record in memory; the user can still save it elsewhere.
    EXPECT_EQ(mounting::state().aktMontagerecord, beispiel());
}

// Each case reads a file of one or a few lines into a record that starts as `start()` and
// names the fields it expects changed; every other field must stay as it was.
// Every case reads into the record of another group: what the file does not name starts
// from a new record, never from that group's values; the fields a file cannot carry stay.
TEST(MontageDatei, ReaderRulesLineByLine)
{
    // The record of the other group differs from a new one in fields that most cases do not name.
    // If the reader left old values standing, type 2, rail 5 or variant C would show up in the
    // result.
    const auto start = [] {
        Montagerecord r = beispiel();
        r.Montagetyp = 2;
        r.SchienenOben = 5;
        r.Variante = QStringLiteral("C");
        return r;
    };
    // Builds the expected result before a case adds its own change: a new record, the five fields
    // without a line taken over from the old one, and the variant A, which the reader sets
    // whenever the file gives no valid letter.
    const auto neu = [&] {
        const Montagerecord alt = start();
        Montagerecord r;
        r.MontageNummer = alt.MontageNummer;
        r.Abbruch = alt.Abbruch;
        r.LangsamZeigen = alt.LangsamZeigen;
        r.SparrenListe = alt.SparrenListe;
        r.SparrenListe2 = alt.SparrenListe2;
        r.Variante = QStringLiteral("A");
        return r;
    };
    struct Fall {
        const char* name;
        QString datei;
        std::function<void(Montagerecord&)> erwartet;
    };
    // The returned function holds only the pointer, not a copy of the text. That works for string
    // literals, which live as long as the program; a temporary string must not be passed here.
    const auto variante = [](const char* v) { return [v](Montagerecord& r) { r.Variante = QString::fromUtf8(v); }; };
    // The word "schiene" finds index 2 for the upper rail but 3 for the lower one, because each
    // key searches its own layer and takes the first match in library order. In "3 :Schiene40UQ"
    // the result is 5, since the Id decides and the number is ignored. Lengths are millimetres
    // unless a decimal comma or an m makes them metres: "0,25m" gives 250, while "250.5" with a
    // point stays in millimetres and is rounded to 250. Values that do not fit leave the field as
    // in a new record.
    const Fall faelle[] = {
        {"empty file: a new record with the variant A", "", variante("A")},
        {"key in small letters and '='", "montagetyp=3",
         [](Montagerecord& r) { r.Montagetyp = 3; r.Variante = "A"; }},
        {"key in capitals", "MONTAGETYP;4", [](Montagerecord& r) { r.Montagetyp = 4; r.Variante = "A"; }},
        {"type as in the dialog's list", "Montagetyp;7:Einlegesystem",
         [](Montagerecord& r) { r.Montagetyp = 7; r.Variante = "A"; }},
        {"empty type: none", "Montagetyp;", variante("A")},
        {"type beyond its field: none", "Montagetyp;70000", variante("A")},
        {"empty rail line: no rail", "Schienen Oben;", variante("A")},
        {"empty hook line: no hook", "Dachhaken;", variante("A")},
        {"upper rail looked up on layer 5", "Schienen Oben;schiene",
         [](Montagerecord& r) { r.SchienenOben = 2; r.Variante = "A"; }},
        {"lower rail looked up on layer 4", "Schienen Unten;Schiene",
         [](Montagerecord& r) { r.SchienenUnten = 3; r.Variante = "A"; }},
        {"hook looked up on layer 2", "Dachhaken; 9 :Stockschraube",
         [](Montagerecord& r) { r.Dachhaken = 6; r.Variante = "A"; }},
        {"renumbered library: the Id wins over the index", "Schienen Unten; 3 :Schiene40UQ",
         [](Montagerecord& r) { r.SchienenUnten = 5; r.Variante = "A"; }},
        {"empty limit sets 0", "UntenKragMax;", [](Montagerecord& r) { r.UntenKragMax = 0; r.Variante = "A"; }},
        {"UntenUeberstand is the rail overhang", "UntenUeberstand; 450 ",
         [](Montagerecord& r) { r.ObenKragMax = 450; r.Variante = "A"; }},
        {"half goes to the even neighbour below", "Randabstand;250.5",
         [](Montagerecord& r) { r.Randabstand = 250; r.Variante = "A"; }},
        {"half goes to the even neighbour above", "Randabstand;251.5",
         [](Montagerecord& r) { r.Randabstand = 252; r.Variante = "A"; }},
        {"metres with a decimal comma, as a length box reads them", "Randabstand;0,25m",
         [](Montagerecord& r) { r.Randabstand = 250; r.Variante = "A"; }},
        {"a decimal comma counts in metres, as in the boxes", "justx;0,02",
         [](Montagerecord& r) { r.justx = 20; r.Variante = "A"; }},
        {"a length no Long holds: none", "Hakenabstand;99999999999",
         [](Montagerecord& r) { r.Variante = "A"; }},
        {"number up to the first blank", "SchienenDistanz; 900 mm",
         [](Montagerecord& r) { r.SchienenDistanz = 900; r.Variante = "A"; }},
        {"negative number", "justx;-12", [](Montagerecord& r) { r.justx = -12; r.Variante = "A"; }},
        {"text with ';' between its quotes, blanks inside dropped", "Text;\"  Nord; Reihe 1  \"",
         [](Montagerecord& r) { r.Text = "Nord; Reihe 1"; r.Variante = "A"; }},
        {"'=' inside a value stays", "Text;\"a=b\"", [](Montagerecord& r) { r.Text = "a=b"; r.Variante = "A"; }},
        {"empty text", "Text;", [](Montagerecord& r) { r.Text.clear(); r.Variante = "A"; }},
        {"empty support switches", "SparrenAnAus;", [](Montagerecord& r) { r.SparrenAnAus.clear(); r.Variante = "A"; }},
        {"variant 0 reads as A", "Variante;0", variante("A")},
        {"variant G", "Variante;G", variante("G")},
        {"variant as in the dialog's list gives its letter", "Variante;B:KAMO System", variante("B")},
        // Refused, A stays: the record holds one letter A to G.
        {"empty variant", "Variante;", variante("A")},
        {"variant Z", "Variante;Z", variante("A")},
        {"variant in small letters", "Variante;b", variante("A")},
        {"variant of two letters", "Variante;BC", variante("A")},
        {"a megabyte of Z", "Variante;" + QString(1 << 20, QLatin1Char('Z')), variante("A")},
        {"unknown key", "Schienen Mitte;7\r\nRand;5", variante("A")},
        {"more than ten fields: the first two count", "justy;7;1;2;3;4;5;6;7;8;9;10;11",
         [](Montagerecord& r) { r.justy = 7; r.Variante = "A"; }},
        {"empty lines between keys", "\r\nAutojustage;0\r\n\r\nHakenabstand;1200\r\n",
         [](Montagerecord& r) { r.Autojustage = 0; r.Hakenabstand = 1200; r.Variante = "A"; }},
        {"the last line of a key wins", "justx;10\r\njustx;30", [](Montagerecord& r) { r.justx = 30; r.Variante = "A"; }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        f.bibliothek(kleineBibliothek);
        // The file is called 1.mko while the record carries group number 3. The expectation keeps
        // the 3, so the reader may not derive the number from the file name.
        const QString pfad = f.dachOrdner() + "1.mko";
        ASSERT_TRUE(testsupport::writeBytes(pfad, cp1252(fall.datei)));
        Montagerecord r = start();
        mounting::leseMontagerecord(pfad, r);
        Montagerecord erwartet = neu();
        fall.erwartet(erwartet);
        EXPECT_EQ(r, erwartet);
        // A refused variant names its line in the protocol, cut short.
        const QString zeilen = core::protokoll().zeilen().join('\n');
        // The protocol must have an entry exactly when a variant was refused. "Variante;Z" ends as
        // A and is reported, "Variante;G" is accepted and silent, and "Variante;0" ends as A
        // without being an error. The check needs an empty protocol at the start of each case,
        // otherwise the entry of one refused variant would fail the next case.
        EXPECT_EQ(zeilen.contains("F:ladeMontagerecord"), fall.datei.startsWith("Variante;") && erwartet.Variante == "A"
                                                               && fall.datei != "Variante;0");
        // Matters for the case with 1 << 20 = 1048576 letters: the refused value may appear in the
        // protocol only in part, or one damaged file would fill it.
        EXPECT_LT(zeilen.size(), 1000);
    }
}

// A rail or hook line whose identifier names no component of its layer is reported, since
// the lookup then takes the layer's first component, which the file never named.
TEST(MontageDatei, ReadingReportsTheKeysItSetAndIdentifiersTheLibraryLacks)
{
    struct Fall {
        const char* name;
        QString datei;
        // `genannt` holds the keys that set a field, in capitals, in file order and once each.
        // `unbekannt` holds whole lines in the spelling of the file, but without the blank after
        // the semicolon, as " 3 :Ziegelhaken" shows.
        QStringList genannt, unbekannt;
    };
    // An empty line such as "Dachhaken;" counts as named, because it sets the field to none. A
    // refused variant does not, so "Variante;Z" is missing from the last list. Ziegelhaken exists
    // in the library but on layer 2, hence it is unknown to a rail line that searches layer 4.
    const Fall faelle[] = {
        {"known by index and Id, by Id alone, by part of the Id",
         "Schienen Oben; 2 :Schiene40\r\nDachhaken;Stockschraube\r\nSchienen Unten;schiene40u", {"SCHIENEN OBEN", "DACHHAKEN", "SCHIENEN UNTEN"}, {}},
        {"an Id the library lacks", "Montagetyp;1\r\nSchienen Oben;0:GibtEsNicht",
         {"MONTAGETYP", "SCHIENEN OBEN"}, {"Schienen Oben;0:GibtEsNicht"}},
        {"a hook Id on the rail layer", "Schienen Unten; 3 :Ziegelhaken", {"SCHIENEN UNTEN"},
         {"Schienen Unten;3 :Ziegelhaken"}},
        {"empty lines name nothing", "Dachhaken;\r\nHakenabstand;", {"DACHHAKEN", "HAKENABSTAND"}, {}},
        {"a key twice is named once", "justx;1\r\njustx;2\r\nVariante;Z", {"JUSTX"}, {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        f.bibliothek(kleineBibliothek);
        const QString pfad = f.dachOrdner() + "1.mko";
        ASSERT_TRUE(testsupport::writeBytes(pfad, cp1252(fall.datei)));
        Montagerecord r;
        const mounting::Leseergebnis e = mounting::leseMontagerecord(pfad, r);
        EXPECT_TRUE(e.gelesen);
        EXPECT_EQ(e.genannt, fall.genannt);
        EXPECT_EQ(e.unbekannt, fall.unbekannt);
    }
}

// A missing file differs from an empty one: the empty file gives a new record with variant A, the
// missing one leaves everything alone. Variant B is set beforehand because the example already has
// A and a reset would go unnoticed.
TEST(MontageDatei, AMissingFileChangesNothingNotEvenTheVariant)
{
    DachFixture f(10000, 6000);
    Montagerecord& akt = mounting::state().aktMontagerecord;
    akt = beispiel();
    akt.Variante = QStringLiteral("B");
    // Filled in advance, so that the check notices both a cleared list and an added line.
    QStringList echo{"schon da"};
    mounting::ladeMontagerecord(f.dachOrdner() + "4.mko", &echo);
    Montagerecord erwartet = beispiel();
    erwartet.Variante = QStringLiteral("B");
    EXPECT_EQ(akt, erwartet);
    EXPECT_EQ(echo, QStringList{"schon da"});
}

TEST(MontageDatei, FileNamesMatchWithoutRegardToCase)
{
    DachFixture f(10000, 6000);
    // Written in capitals and requested in small letters with a backslash. On a file system that
    // distinguishes case the file is found only if the path is matched name by name.
    ASSERT_TRUE(testsupport::writeBytes(f.datenOrdner() + "bauteile/DEFAULT2.MKO", "Montagetyp;2\r\n"));
    mounting::ladeMontagerecord(f.datenOrdner() + "bauteile\\default2.mko");
    EXPECT_EQ(mounting::state().aktMontagerecord.Montagetyp, 2);
}

TEST(MontageDatei, TheEchoListsTheTypeTextAndTheLimitLinesInFileOrder)
{
    DachFixture f(10000, 6000);
    f.bibliothek(kleineBibliothek);
    mounting::state().aktMontagerecord = beispiel();
    const QString pfad = f.dachOrdner() + "3.mko";
    ASSERT_TRUE(mounting::saveMontagerecord(pfad));

    QStringList echo{"vorher"};
    // Has to follow the save, which writes this very record. Emptying it afterwards makes sure
    // that the type text and the rail checked below come from the file.
    mounting::state().aktMontagerecord = Montagerecord();
    mounting::ladeMontagerecord(pfad, &echo);
    // The echo is appended to what the list already holds. The type appears as its text, the other
    // lines as they stand in the file, blanks included. Rails, hook, text and the adjustment
    // values are read but not listed.
    const QStringList erwartet = {
        "vorher",
        "1 Kreuzmont.Sparren Mod.Senkrecht",
        "UntenUeberstand; 600 ",
        "UntenKragMax; 250 ",
        "ObenSchieneMax; 1600 ",
        "UntenSchieneMax; 1650 ",
        "Randabstand; 250 ",
        "SchienenDistanz; 800 ",
        "Hakenabstand; 1500 ",
        "SparrenAnAus;1101",
        "SparrenAnAus2;",
        "Variante;A",
    };
    EXPECT_EQ(echo, erwartet);
    EXPECT_EQ(mounting::state().aktMontagerecord.SchienenOben, 2);
}

TEST(MontageDatei, EchoOfTypeLinesAndKeyValueLines)
{
    struct Fall {
        const char* name;
        QString datei;
        // The type the record holds before loading. It differs from the type in the file, so an
        // echo built from the old value would be caught: 11 has a text, yet "Montagetyp;" has to
        // echo the empty text of type 0.
        int16_t typVorher;
        QStringList echo;
    };
    // One empty string and an empty list are different results here. Type 0 adds a line without
    // text, whereas type 12 lies beyond the last known type and adds no line at all.
    const Fall faelle[] = {
        {"empty type echoes the new record's type 0", "Montagetyp;", 11, {""}},
        {"type 0 echoes the empty text", "Montagetyp;0", 5, {""}},
        {"a type beyond 11 echoes nothing", "Montagetyp;12", 5, {}},
        {"a '=' line echoes in its ';' form", "Hakenabstand=1200", 0, {"Hakenabstand;1200"}},
        {"an empty line after a key adds nothing", "Randabstand;5\r\n\r\n", 0, {"Randabstand;5"}},
        {"keys without echo", "justx;5\r\nText;\"x\"\r\nAutojustage;1\r\nDachhaken;", 0, {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        const QString pfad = f.dachOrdner() + "1.mko";
        ASSERT_TRUE(testsupport::writeBytes(pfad, cp1252(fall.datei)));
        mounting::state().aktMontagerecord.Montagetyp = fall.typVorher;
        QStringList echo;
        mounting::ladeMontagerecord(pfad, &echo);
        EXPECT_EQ(echo, fall.echo);
    }
}
