#include "BauteilFixtures.h"
#include "common/TestSupport.h"
#include "core/BauteilBinaer.h"
#include "core/BauteilText.h"
#include "core/CoreHooks.h"
#include "core/Syntax.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include <QDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using fixtures::vollesBauteil;

namespace {

// Every field that the text files carry, compared one by one so a failure names the field.
void erwarteTextfelderGleich(const Bauteil& a, const Bauteil& b)
{
#define GLEICH(f) EXPECT_EQ(a.f, b.f) << #f
    GLEICH(Id); GLEICH(Anzahl); GLEICH(PVersion); GLEICH(ArtikelNr); GLEICH(Kategorie); GLEICH(Name);
    GLEICH(Breite); GLEICH(Isthoehe); GLEICH(Istbreite); GLEICH(Hoehe); GLEICH(Dicke);
    GLEICH(pixelwidth); GLEICH(pixelheight); GLEICH(Gewicht); GLEICH(Leistung); GLEICH(Bildname);
    GLEICH(Iconname); GLEICH(FixX); GLEICH(FixY); GLEICH(Preis); GLEICH(Gruppe); GLEICH(Teilsetz);
    GLEICH(Stoertyp); GLEICH(Kacheln); GLEICH(Fixoutz); GLEICH(Fixinz); GLEICH(Linepointz);
    GLEICH(Layer); GLEICH(PosX); GLEICH(PosY); GLEICH(XOffset); GLEICH(YOffset); GLEICH(DontMount);
    GLEICH(MontageNummer); GLEICH(MontageTyp); GLEICH(HasRegion); GLEICH(HandMontage);
    GLEICH(RegionType); GLEICH(RegionString); GLEICH(NebendachNummer); GLEICH(TextKommentar);
    GLEICH(MontageVariante); GLEICH(StuecklistenId); GLEICH(StuecklistenText); GLEICH(GewichtungD);
    GLEICH(GewichtungS); GLEICH(Lastsumme_sz); GLEICH(Lastsumme_dz); GLEICH(KraftD); GLEICH(KraftS);
    GLEICH(Blendaus); GLEICH(Flaechenteiler); GLEICH(Leistungen); GLEICH(Drehbar); GLEICH(Maxlast);
#undef GLEICH
    for (int i = 1; i <= a.Teilsetz; ++i) {
        EXPECT_EQ(a.Teilsets.value(i).Id, b.Teilsets.value(i).Id) << "Teilsets " << i;
        EXPECT_EQ(a.Teilsets.value(i).Nr, b.Teilsets.value(i).Nr) << "Teilsets " << i;
    }
    for (int i = 1; i <= a.Fixoutz; ++i)
        EXPECT_EQ(a.Fixouts.value(i).v, b.Fixouts.value(i).v) << "Fixouts " << i;
    for (int i = 1; i <= a.Fixinz; ++i)
        EXPECT_EQ(a.Fixins.value(i).v, b.Fixins.value(i).v) << "Fixins " << i;
    for (int i = 1; i <= a.Linepointz; ++i) {
        EXPECT_EQ(a.LinePoints.value(i).x, b.LinePoints.value(i).x) << "LinePoints " << i;
        EXPECT_EQ(a.LinePoints.value(i).y, b.LinePoints.value(i).y) << "LinePoints " << i;
    }
}

// A record as exact bytes: the binary layout, or its text lines where that cannot hold it.
QByteArray satzBytes(const Bauteil& b)
{
    QByteArray out;
    if (!schreibBauteilBinaer(out, b))
        out = bauteilBlockZeilen(b).join(u'|').toUtf8();
    return out;
}

// One component read from a block made of the given lines. The file reader, which reads the
// common lines straight from the file's bytes, must make the same records of the same lines
// written to a file as the line reader. The file holds the block three times: the keys of the
// later blocks are foreseen from the first, the road the lines of a large file take.
Bauteil ausBlock(const QStringList& zeilen)
{
    QStringList block{"'START BAUTEIL"};
    block += zeilen;
    block += "'ENDE BAUTEIL";
    const QStringList l = block + block + block;
    QList<QByteArray> ausDatei;
    {
        testsupport::ScratchDir dir;
        platform::TextFileWriter w;
        for (const QString& z : l)
            w.line(z);
        EXPECT_TRUE(w.save(dir.file("block.bau")));
        EXPECT_TRUE(LadeAlleBauteile(dir.file("block.bau")));
        for (int32_t i = 1; i <= core::state().AnzahlBauteile; ++i)
            ausDatei.append(satzBytes(core::state().Bauteile.at(i)));
    }
    LadeAlleBauteileAusZeilen(l);
    EXPECT_EQ(core::state().AnzahlBauteile, 3);
    EXPECT_EQ(ausDatei.size(), 3);
    for (int32_t i = 1; i <= core::state().AnzahlBauteile && i <= ausDatei.size(); ++i)
        EXPECT_EQ(ausDatei[i - 1], satzBytes(core::state().Bauteile.at(i)))
            << "file reader and line reader differ in block " << i << " on: " << block.join(" | ").toStdString();
    return core::state().Bauteile.at(1);
}

} // namespace

TEST(BauteilText, BlockRoundTripKeepsEveryWrittenField)
{
    fixtures::StateGuard g;
    const Bauteil a = vollesBauteil(1);
    Bauteil b = vollesBauteil(2);
    b.Layer = 12;
    b.NebendachNummer = 4;
    b.Kategorie = "KIND";
    b.Teilsets.clear();
    b.Teilsetz = 0;
    b.Dicke = -0.5f;
    b.Lastsumme_dz = 1e-7;

    QStringList lines = bauteilBlockZeilen(a) + bauteilBlockZeilen(b);
    LadeAlleBauteileAusZeilen(lines);
    const auto& st = core::state();
    ASSERT_EQ(st.AnzahlBauteile, 2);
    erwarteTextfelderGleich(a, st.Bauteile[1]);
    erwarteTextfelderGleich(b, st.Bauteile[2]);
    EXPECT_EQ(st.Bauteile[1].Nummer, 1);
    EXPECT_EQ(st.Bauteile[2].Nummer, 2);
}

TEST(BauteilText, FileRoundTripThroughSaveBauteilInAppendMode)
{
    fixtures::StateGuard g;
    testsupport::ScratchDir dir;
    auto& st = core::state();
    st.Bauteile = {Bauteil(), vollesBauteil(1), vollesBauteil(2)};
    st.AnzahlBauteile = 2;
    const Bauteil a = st.Bauteile[1], b = st.Bauteile[2];
    ASSERT_TRUE(saveBauteil(1, "bauteile.bau", 0));
    ASSERT_TRUE(saveBauteil(2, "bauteile.bau", 1));
    const QByteArray bytes = testsupport::readBytes(dir.file("bauteile.bau"));
    EXPECT_TRUE(bytes.startsWith("'START BAUTEIL\r\nId;R1MODULE@1\r\n"));
    EXPECT_EQ(bytes.count("'START BAUTEIL\r\n"), 2);
    EXPECT_TRUE(bytes.contains("Name;\"Modul 1 Gr\xF6\xDF" "e \xE4\"\r\n")) << "Windows-1252 text";

    st = core::State();
    ASSERT_TRUE(LadeAlleBauteile("bauteile.bau"));
    ASSERT_EQ(st.AnzahlBauteile, 2);
    erwarteTextfelderGleich(a, st.Bauteile[1]);
    erwarteTextfelderGleich(b, st.Bauteile[2]);

    // 0 replaces the file.
    ASSERT_TRUE(saveBauteil(2, "bauteile.bau", 0));
    ASSERT_TRUE(LadeAlleBauteile("bauteile.bau"));
    EXPECT_EQ(st.AnzahlBauteile, 1);
}

TEST(BauteilText, WriterLineForms)
{
    Bauteil b;
    b.Name = "Modul A";
    b.Breite = 1650;
    b.Layer = 8;
    b.Dicke = 0.5f;
    b.Lastsumme_dz = -2.25;
    b.NebendachNummer = 0;
    b.MontageVariante = -2;
    b.Teilsets = {ToolRef{}, ToolRef{"KLEMME", 4, 0, 0}};
    b.Teilsetz = 1;
    b.Fixouts = {FixWerte{}, FixWerte{{1, 2, 3, 4, 5, 6, 7}}};
    b.Fixoutz = 1;
    b.LinePoints = {LinePoint{}, LinePoint{1.5f, -2}};
    b.Linepointz = 1;
    const QStringList l = bauteilBlockZeilen(b);
    EXPECT_EQ(l.first(), "'START BAUTEIL");
    EXPECT_EQ(l.last(), "'ENDE BAUTEIL");
    for (const char* erwartet : {"Name;\"Modul A\"", "Breite; 1650", "Layer;L_MODUL", "Dicke; .5",
                                 "Lastsumme_dz;-2.25", "NebendachNummer; 0 ", "MontageVariante;-2 ",
                                 "Teilsets;KLEMME; 4", "Fixouts; 1; 2; 3; 4; 5; 6; 7", "LinePoints; 1.5;-2",
                                 "Kategorie;", "Bildname;\"\"", "Leistungen;\"\"", "Drehbar; 0"})
        EXPECT_TRUE(l.contains(QString::fromUtf8(erwartet))) << erwartet;
    // Order: the part sets follow Gruppe, the layer follows the line points.
    EXPECT_EQ(l.indexOf("Teilsets;KLEMME; 4"), l.indexOf("Gruppe; 0") + 1);
    EXPECT_EQ(l.indexOf("Layer;L_MODUL"), l.indexOf("LinePoints; 1.5;-2") + 1);

    b.Layer = 40;   // no key for it: only the layer line is missing
    const QStringList ohne = bauteilBlockZeilen(b);
    EXPECT_EQ(ohne.size(), l.size() - 1);
    EXPECT_FALSE(ohne.join('\n').contains("Layer;"));
}

// The roof save encodes blocks straight into bytes; a reader of the file must find exactly the
// lines the writer's text form holds, for the values whose text is easy to get wrong: signs,
// fractions, exponents, the special values, characters Windows-1252 maps, keeps or cannot hold.
TEST(BauteilText, BlockBytesAreTheEncodedLines)
{
    struct Fall {
        const char* name;
        void (*aendere)(Bauteil&);
    };
    const Fall faelle[] = {
        {"full record", [](Bauteil&) {}},
        {"empty record", [](Bauteil& b) { b = Bauteil(); }},
        {"negatives and fractions",
         [](Bauteil& b) {
             b.PosX = -2147483647 - 1;
             b.PosY = 2147483647;
             b.Dicke = -0.5f;
             b.Preis = 0.000123f;
             b.Lastsumme_sz = -1e-7;
             b.Lastsumme_dz = 123456789012345678.0;
             b.MontageVariante = -3;
         }},
        {"exponents and special values",
         [](Bauteil& b) {
             b.Gewicht = 3.0e12f;
             b.Leistung = std::numeric_limits<float>::quiet_NaN();
             b.KraftD = std::numeric_limits<float>::infinity();
             b.KraftS = -std::numeric_limits<float>::infinity();
             b.Lastsumme_sz = 1e-300;
         }},
        {"characters beyond Latin-1",
         [](Bauteil& b) {
             b.Name = QStringLiteral("Modul \u20AC \u201Equote\u201C \u0394 \u00FF");
             b.Kategorie = QString(QChar(0x81)) + QChar(0x85) + QChar(0x9F) + QChar(0xA0);
             b.TextKommentar = QStringLiteral("\u4E2D\u6587");
         }},
        {"lists",
         [](Bauteil& b) {
             b.Fixouts = {FixWerte{}, FixWerte{{1.5f, -2, 0, 1e9f, -1e-9f, 7, 0.25f}}};
             b.Fixoutz = 1;
             b.Fixins = b.Fixouts;
             b.Fixinz = 1;
             b.LinePoints = {LinePoint{}, LinePoint{-0.5f, 12345678}};
             b.Linepointz = 1;
             b.Teilsetz = 5;   // more than the list holds: only existing elements
         }},
    };
    for (const Fall& f : faelle) {
        Bauteil b = vollesBauteil(3);
        f.aendere(b);
        QByteArray erwartet;
        for (const QString& z : bauteilBlockZeilen(b))
            erwartet += platform::toCp1252(z) + "\r\n";
        QByteArray bytes("davor\r\n");
        bauteilBlockBytes(bytes, b);
        EXPECT_EQ(bytes, "davor\r\n" + erwartet) << f.name;
    }
}

TEST(BauteilText, LayerValues)
{
    fixtures::StateGuard g;
    const struct {
        const char* line;
        int layer;
    } cases[] = {
        {"Layer;L_MODUL", 8}, {"Layer;2", 3}, {"Layer;1", 1}, {"Layer;0", 0}, {"Layer;11", 12},
        {"Layer;l_modul", 0}, {"Layer;", 0}, {"Layer;L_MONTAGEBAND", 10}, {"Layer;L_GIBTSNICHT", 0},
        {"LAYER=L_MONT4", 12},
    };
    for (const auto& c : cases) {
        const Bauteil b = ausBlock({"Layer;L_SPERR", c.line});
        EXPECT_EQ(b.Layer, c.layer) << c.line;
    }
}

TEST(BauteilText, NumberValuesAndRanges)
{
    fixtures::StateGuard g;
    const struct {
        const char* line;
        int64_t Anzahl;
        int64_t PosX;
    } cases[] = {
        {"Anzahl;2.5", 2, 0},
        {"Anzahl;3.5", 4, 0},
        {"Anzahl; 1 2", 12, 0},          // blanks inside are skipped
        {"Anzahl;40000", 9, 0},          // out of range: the field keeps its value
        {"Anzahl;", 9, 0},               // empty: unchanged
        {"Anzahl;abc", 0, 0},            // no number: 0
        {"Anzahl;-5", 9, 0},             // a count below 0 is refused
        {"Anzahl;-0", 0, 0},
        {"Anzahl; 7 ", 7, 0},
        {"PosX;16777217", 9, 16777217},  // read as Double: all digits stay
        {"PosX;-2147483648", 9, -2147483648LL},
        {"PosX;2147483648", 9, 0},
        {"Anzahl=7", 7, 0},
        {"PosX;+7", 9, 7},
        {"PosX;-0", 9, 0},
        {"PosX; 0012 ", 9, 12},
        {"PosX;12abc", 9, 12},           // the number ends at the first misfit
        {"PosX;2.5e1", 9, 25},
        {"PosX;1.", 9, 1},
        {"PosX;-.5", 9, 0},
        {"PosX;1.2.3", 9, 1},
        {"PosX;1\n2", 9, 12},           // a lone LF stays in the line and is passed over
        {"PosX;&H10", 9, 16},
        {"PosX;1234567890123456789", 9, 0},
        {"Anzahl;9;PosX", 9, 0},
        {"PosX;\"1;2\"", 9, 1},
        {"PosX;\"-3\"", 9, -3},
    };
    for (const auto& c : cases) {
        const Bauteil b = ausBlock({"Anzahl;9", c.line});
        EXPECT_EQ(b.Anzahl, c.Anzahl) << c.line;
        EXPECT_EQ(b.PosX, c.PosX) << c.line;
    }
    EXPECT_EQ(ausBlock({"Lastsumme_dz;123456789.123456"}).Lastsumme_dz, 123456789.123456);
    EXPECT_EQ(ausBlock({"Lastsumme_sz; 12 "}).Lastsumme_sz, 12.0);
    EXPECT_TRUE(std::signbit(ausBlock({"Lastsumme_sz;-0"}).Lastsumme_sz));
    EXPECT_EQ(ausBlock({"Lastsumme_sz;7", "Lastsumme_sz;1e400"}).Lastsumme_sz, 7.0);
    EXPECT_EQ(ausBlock({"Drehbar;255"}).Drehbar, 255);
    EXPECT_EQ(ausBlock({"Drehbar;3", "Drehbar;256"}).Drehbar, 3);
    EXPECT_EQ(ausBlock({"Gewicht;1e39"}).Gewicht, 0.0f);
    // Digits alone, which a foreseen line of a number field gives at one look, for each kind of
    // field: as wide as the field, rounded into a Single, beyond 15 digits, not fitting.
    const struct {
        QStringList zeilen;
        double Gewicht, Lastsumme_dz, Drehbar, Hoehe;
    } ziffern[] = {
        {{"Gewicht; 21500", "Lastsumme_dz; 0", "Drehbar; 255", "Hoehe; 2147483647"}, 21500, 0, 255, 2147483647},
        {{"Gewicht;16777217", "Lastsumme_dz;123456789012345", "Drehbar;0", "Hoehe;0012"}, 16777216, 123456789012345, 0, 12},
        {{"Gewicht;1", "Lastsumme_dz;1234567890123456", "Drehbar;2", "Drehbar;256", "Hoehe;5", "Hoehe;2147483648"},
         1, 1234567890123456, 2, 5},
        {{"Gewicht;1", "Gewicht; 2 ", "Drehbar;4", "Drehbar;4 2", "Hoehe;-7"}, 2, 0, 42, -7},
    };
    for (const auto& c : ziffern) {
        const Bauteil b = ausBlock(c.zeilen);
        EXPECT_EQ(b.Gewicht, static_cast<float>(c.Gewicht)) << c.zeilen.join(" | ").toStdString();
        EXPECT_EQ(b.Lastsumme_dz, c.Lastsumme_dz) << c.zeilen.join(" | ").toStdString();
        EXPECT_EQ(b.Drehbar, c.Drehbar) << c.zeilen.join(" | ").toStdString();
        EXPECT_EQ(b.Hoehe, c.Hoehe) << c.zeilen.join(" | ").toStdString();
    }

    // Each value that does not fit writes one protocol line with the step it happened in.
    core::resetProtokoll();
    LadeAlleBauteileAusZeilen({"Anzahl;40000", "'ENDE BAUTEIL", "PosX;1e12"});
    const QStringList zeilen = fixtures::protZeilen("F:LadeAlleBauteile(Stelle):");
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_TRUE(zeilen[0].contains("ANZAHL")) << zeilen[0].toStdString();
    EXPECT_TRUE(zeilen[0].endsWith("40000-1")) << zeilen[0].toStdString();
    EXPECT_TRUE(zeilen[1].endsWith(" 7"));
    EXPECT_EQ(fixtures::protZeilen("UBound Bauteile:").size(), 2);
}

TEST(BauteilText, TextValuesAndEqualsSign)
{
    fixtures::StateGuard g;
    // "=" inside a value after the ";" stays part of the value.
    EXPECT_EQ(ausBlock({"TextKommentar;a=b"}).TextKommentar, "a=b");
    EXPECT_EQ(ausBlock({"Name=\"Modul; breit\""}).Name, "Modul; breit");
    EXPECT_EQ(ausBlock({"Name;  X  ", "Name;"}).Name, "X");
    EXPECT_EQ(ausBlock({"Kategorie;R1MODULE"}).Kategorie, "R1MODULE");
    // The quoted forms the writer writes and their neighbours.
    const struct {
        const char* line;
        const char* name;
    } namen[] = {
        {"Name ;  \"  X  \"  ", "X"},
        {"Name;\"\"", "alt"},               // empty: unchanged
        {"Name;\"S\u00fcd \u20ac\"", "S\u00fcd \u20ac"},
        {"name;\"klein\"", "klein"},
        {"Name;\"a\"b\"", "a\"b"},
        {"Name;\"a;b\";c", "a;b"},
        {"Name;\"a;b\"", "a;b"},           // ";" inside the quotes up to the line's end
        {"Name;\" a ; b \"", "a ; b"},
        {"Name;\";\"", ";"},
        {"Name;x\"y\"", "x\"y\""},
        {"Name;\"a\" ;x", "a"},
        {"\"Name\";\"q\"", "q"},             // a quoted key loses its quotes
        {"Na=me;\"q\"", "alt"},
        {"Name;a=b", "a=b"},
        {"N\u00e4me;\"q\"", "alt"},
    };
    for (const auto& n : namen)
        EXPECT_EQ(ausBlock({"Name;alt", QString::fromUtf8(n.line)}).Name, QString::fromUtf8(n.name)) << n.line;
    // Unknown keys, comments and stray lines change nothing.
    const Bauteil b = ausBlock({"' Kommentar", "Unbekannt;5", "", "Name;\"A\""});
    EXPECT_EQ(b.Name, "A");
}

TEST(BauteilText, NebendachNummerMakesASecondaryRoofComponent)
{
    fixtures::StateGuard g;
    const Bauteil a = ausBlock({"Kategorie;R1MODULE", "NebendachNummer; 3 "});
    EXPECT_EQ(a.NebendachNummer, 3);
    EXPECT_EQ(a.Kategorie, "KIND");
    const Bauteil b = ausBlock({"Kategorie;R1MODULE", "NebendachNummer; 0 "});
    EXPECT_EQ(b.Kategorie, "R1MODULE");
    const Bauteil c = ausBlock({"Kategorie;xkindx", "NebendachNummer;2"});
    EXPECT_EQ(c.Kategorie, "xkindx");
}

TEST(BauteilText, ListLinesAddElements)
{
    fixtures::StateGuard g;
    const Bauteil b = ausBlock({
        "Teilsets;;5",                // empty Id: nothing added
        "Teilsets;KLEMME",            // no count: Nr 0
        "Teilsets;SCHRAUBE;2.5",
        "",                           // an empty line repeats nothing
        "Fixouts;1;2;3;4;5;6;7",
        "Fixouts;9",                  // a short line gets 0, not the values of the line before
        "Fixins;;1",                  // empty first value: nothing added
        "LinePoints;1.5;-2",
    });
    ASSERT_EQ(b.Teilsetz, 2);
    ASSERT_EQ(b.Teilsets.size(), 3);
    EXPECT_EQ(b.Teilsets[0].Id, "");
    EXPECT_EQ(b.Teilsets[1].Id, "KLEMME");
    EXPECT_EQ(b.Teilsets[1].Nr, 0);
    EXPECT_EQ(b.Teilsets[2].Id, "SCHRAUBE");
    EXPECT_EQ(b.Teilsets[2].Nr, 2);
    ASSERT_EQ(b.Fixoutz, 2);
    EXPECT_EQ(b.Fixouts[2].v, (std::array<float, 7>{9, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(b.Fixinz, 0);
    EXPECT_TRUE(b.Fixins.isEmpty());
    ASSERT_EQ(b.Linepointz, 1);
    EXPECT_EQ(b.LinePoints[1].x, 1.5f);
    EXPECT_EQ(b.LinePoints[1].y, -2.0f);
    const Bauteil c = ausBlock({"Teilsets;\"A;B\"", "LinePoints;\"1;2\""});
    ASSERT_EQ(c.Teilsetz, 1);
    EXPECT_EQ(c.Teilsets[1].Id, "A;B");
    EXPECT_EQ(c.Teilsets[1].Nr, 0);
    ASSERT_EQ(c.Linepointz, 1);
    EXPECT_EQ(c.LinePoints[1].x, 1.0f);
    EXPECT_EQ(c.LinePoints[1].y, 0.0f);
}

TEST(BauteilText, BlockFrameRules)
{
    fixtures::StateGuard g;
    auto& st = core::state();
    st.pBauteilMax = 4;
    QList<int32_t> bilder;
    core::bauteilDienste().loadpbauteil = [&](int32_t n) { bilder.append(n); };
    LadeAlleBauteileAusZeilen({
        "Name;\"vor dem Block\"",      // lines between blocks belong to the next block
        "'START BAUTEIL", "Breite;100", "'ENDE BAUTEIL",
        "'START BAUTEIL", "Name;\"B\"", "PosX;10", "Istbreite;5", "'ENDE BAUTEIL",
        "'START BAUTEIL", "Name;\"offen\"",   // never closed: not stored
    });
    ASSERT_EQ(st.AnzahlBauteile, 2);
    EXPECT_EQ(st.Bauteile.size(), 3u);
    EXPECT_EQ(st.Bauteile[1].Name, "vor dem Block");
    EXPECT_EQ(st.Bauteile[1].Istbreite, 100) << "completion rules ran";
    EXPECT_EQ(st.Bauteile[2].Name, "B");
    EXPECT_EQ(st.Bauteile[2].Nummer, 2);
    EXPECT_EQ(st.Bauteile[2].Rechteck.Right, 15);
    EXPECT_EQ(st.geladenesBauteil.Name, "offen");
    EXPECT_EQ(st.pBauteilMax, 6);
    EXPECT_EQ(bilder, (QList<int32_t>{5, 6}));
}

TEST(BauteilText, ManyBlocksEndAtTheirCount)
{
    fixtures::StateGuard g;
    testsupport::ScratchDir dir;
    platform::TextFileWriter w;
    Bauteil b = vollesBauteil(1);
    for (int i = 1; i <= 1203; ++i) {
        b.PosX = i;
        schreibBauteilBlock(w, b);
    }
    ASSERT_TRUE(w.save("bauteile.bau"));
    ASSERT_TRUE(LadeAlleBauteile("bauteile.bau"));
    const auto& st = core::state();
    EXPECT_EQ(st.AnzahlBauteile, 1203);
    EXPECT_EQ(st.Bauteile.size(), 1204u);
    EXPECT_EQ(st.Bauteile[1203].PosX, 1203);
    EXPECT_EQ(st.Bauteile[1203].Nummer, 1203);
    EXPECT_EQ(st.geladenesBauteil.Name, "") << "the file ended with a closed block";
    EXPECT_EQ(fixtures::protZeilen("LadeAlleBauteile :"), QStringList{"LadeAlleBauteile :bauteile.bau"});
    const QStringList ende = fixtures::protZeilen("Geladen:");
    ASSERT_EQ(ende.size(), 1);
    EXPECT_TRUE(ende[0].startsWith("Geladen: 1203 Bauteile T: ")) << ende[0].toStdString();
}

TEST(BauteilText, MissingBlockFileLeavesElementZeroOnly)
{
    fixtures::StateGuard g;
    testsupport::ScratchDir dir;
    auto& st = core::state();
    st.Bauteile = {vollesBauteil(0), vollesBauteil(1)};
    st.AnzahlBauteile = 1;
    EXPECT_FALSE(LadeAlleBauteile("gibtsnicht.bau"));
    EXPECT_EQ(st.AnzahlBauteile, 0);
    ASSERT_EQ(st.Bauteile.size(), 1u);
    EXPECT_EQ(st.Bauteile[0].Name, "");
}

TEST(BauteilText, SingleComponentFile)
{
    fixtures::StateGuard g;
    testsupport::ScratchDir dir;
    const QString lang = QString(1200, 'x');
    ASSERT_TRUE(testsupport::writeBytes(dir.file("ordner.mit.punkt/bauteile/MODUL_A.v2.bau"),
                                        "'START BAUTEIL\r\nId;ANDERE_ID\r\nName;\"Modul A\"\r\nBreite;1650\r\n"
                                        "Iconname;*\r\nBildname;\"modul_a\"\r\nVARIANTE;V1\r\nICONTEXT;Icon\r\n"
                                        "TEST;1\r\nLeistungen;\"" + lang.toLatin1() + "\"\r\n'ENDE BAUTEIL\r\n"));
    ASSERT_TRUE(LadeBauteil("ordner.mit.punkt\\BAUTEILE\\modul_a.v2.bau"));
    const Bauteil& b = core::state().geladenesBauteil;
    EXPECT_EQ(b.Id, "modul_a") << "the Id is the file's name, whatever the file says";
    EXPECT_EQ(b.Name, "Modul A");
    EXPECT_EQ(b.Istbreite, 1650) << "completion rules ran";
    EXPECT_EQ(b.Variante, "V1");
    EXPECT_EQ(b.Icontext, "Icon");
    EXPECT_EQ(b.Test, 1);
    EXPECT_EQ(b.Leistungen.size(), 1000);

    // The block reader keeps Leistungen whole and ignores VARIANTE.
    const Bauteil bl = ausBlock({"Leistungen;\"" + lang + "\"", "Variante;V1", "Id;X@1"});
    EXPECT_EQ(bl.Leistungen.size(), 1200);
    EXPECT_EQ(bl.Variante, "");
    EXPECT_EQ(bl.Id, "X@1");
}

TEST(BauteilText, MissingSingleFileGivesRecordWithIdOnly)
{
    fixtures::StateGuard g;
    testsupport::ScratchDir dir;
    core::state().geladenesBauteil = vollesBauteil(3);
    EXPECT_FALSE(LadeBauteil("bauteile\\FEHLT.bau"));
    const Bauteil& b = core::state().geladenesBauteil;
    EXPECT_EQ(b.Id, "FEHLT");
    EXPECT_EQ(b.Name, "");
    EXPECT_EQ(b.PosX, 0);
    EXPECT_EQ(fixtures::protZeilen("F:LadeBauteil:").size(), 1);
}

TEST(BauteilText, OldPerComponentFiles)
{
    fixtures::StateGuard g;
    testsupport::ScratchDir dir;
    auto& d = core::bauteilDienste();
    d.netzWerkPfad = [&] { return dir.path() + "/daten\\"; };
    d.projektNummer = [] { return 5; };
    d.dachNummer = [] { return 2; };
    QDir().mkpath(dir.file("daten/projekte/pro5/dach2"));
    auto& st = core::state();
    st.Bauteile = {Bauteil(), vollesBauteil(1), vollesBauteil(2), vollesBauteil(3)};
    st.AnzahlBauteile = 3;
    ASSERT_TRUE(saveBauteil(3, "", 0));
    const QString datei = dir.file("daten/projekte/pro5/dach2/bau3.bau");
    ASSERT_TRUE(QFile::exists(datei));
    ASSERT_TRUE(LadeBauteil(datei));
    EXPECT_EQ(st.geladenesBauteil.Id, "bau3");
    EXPECT_EQ(st.geladenesBauteil.Name, st.Bauteile[3].Name);

    EXPECT_FALSE(saveBauteil(4, "", 0)) << "no component 4";
    loescheBauteilDatei(3);
    EXPECT_FALSE(QFile::exists(datei));
    loescheBauteilDatei(3);   // already gone: nothing happens
}

TEST(BauteilText, FailedSaveIsReportedAndKeepsTheOldFile)
{
    fixtures::StateGuard g;
    testsupport::ScratchDir dir;
    auto& st = core::state();
    st.Bauteile = {Bauteil(), vollesBauteil(1)};
    st.AnzahlBauteile = 1;
    ASSERT_TRUE(testsupport::writeBytes(dir.file("datei"), "x"));
    QString fehler;
    EXPECT_FALSE(saveBauteil(1, "datei/unter.bau", 0, &fehler));   // a file where a folder must be
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_EQ(testsupport::readBytes(dir.file("datei")), "x");
}

namespace {

// What a load leaves behind, for comparing two roads.
struct Geladen {
    QStringList saetze;   // every record's lines, its number and rectangle
    QStringList offen;
    int32_t anzahl = 0;
    int32_t pMax = 0;
    QList<int32_t> bilder;
    int angekuendigt = 0;
    QStringList fehler;
};

template <typename Laden>
Geladen geladen(Laden&& laden)
{
    fixtures::StateGuard g;
    core::resetHooks();
    Geladen out;
    core::bauteilDienste().loadpbauteil = [&](int32_t n) { out.bilder.append(n); };
    core::hooks().dachGeaendert = [&] { ++out.angekuendigt; };
    auto& st = core::state();
    st.pBauteilMax = 3;
    laden();
    for (const Bauteil& b : st.Bauteile) {
        out.saetze.append(bauteilBlockZeilen(b).join(u'|') + QStringLiteral("|%1|%2,%3,%4,%5")
                                                                  .arg(b.Nummer)
                                                                  .arg(b.Rechteck.Left)
                                                                  .arg(b.Rechteck.Top)
                                                                  .arg(b.Rechteck.Right)
                                                                  .arg(b.Rechteck.Bottom));
    }
    out.offen = bauteilBlockZeilen(st.geladenesBauteil);
    out.anzahl = st.AnzahlBauteile;
    out.pMax = st.pBauteilMax;
    out.fehler = fixtures::protZeilen("F:LadeAlleBauteile(Stelle):") + fixtures::protZeilen("UBound Bauteile:");
    core::resetHooks();
    return out;
}

} // namespace

// A large block file is read from its bytes, most lines with their keys foreseen from the
// blocks before; what it loads must be what the line-list reader makes of the same lines: the
// records in order with their numbers and rectangles, the record left open at the end, the
// picture controls, the announced upgrades, and the protocol of lines that do not fit. The file
// mixes the forms a reader meets: lines
// between blocks, "=" and lower-case keys, quoted values with ";", CR alone as line end, a
// block end behind a lone LF (inside a line, so no block end), old records to upgrade.
TEST(BauteilText, LargeFilesLoadAsLineByLine)
{
    testsupport::ScratchDir dir;
    const auto datei = [](int fehlerBei1, int fehlerBei2) {
        QByteArray bytes;
        for (int i = 1; i <= 1500; ++i) {
            Bauteil b = vollesBauteil(i);
            b.PosX = i;
            if (i % 7 == 0)
                b.Name = QStringLiteral("Modul; Süd € %1").arg(i);
            if (i % 211 == 0) {
                b.PVersion = 1;
                b.Id = QStringLiteral("bauteile");
            }
            if (i % 50 == 0)
                bytes += "name=\"zwischen den Bl\xf6" "cken\"\r\n";
            platform::TextFileWriter w;
            schreibBauteilBlock(w, b);
            QByteArray block = w.bytes();
            // In most blocks, so that ranges that are cut by text alone would be cut there.
            if (i % 3 != 0)
                block.replace("TextKommentar;", "TextKommentar;x\n'ENDE BAUTEIL\r\nTextKommentar;");
            if (i == fehlerBei1 || i == fehlerBei2)
                block.replace("PosY;", "PosY; 99999999999\r\nPosY;");
            if (i % 97 == 0)
                block.replace("'ENDE BAUTEIL\r\n", "'ENDE BAUTEIL\r");
            if (i % 89 == 0)
                block.replace("'ENDE BAUTEIL", "'ende bauteil");
            bytes += block;
        }
        bytes += "'START BAUTEIL\r\nName;\"offen\"\r\n";
        return bytes;
    };
    const struct {
        const char* was;
        int fehlerBei1, fehlerBei2;
    } faelle[] = {
        {"every line fits", 0, 0},
        {"a line that does not fit late in the file", 1400, 0},
        {"lines that do not fit early and late", 2, 1400},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const QByteArray bytes = datei(f.fehlerBei1, f.fehlerBei2);
        ASSERT_GT(bytes.size(), 1000000);
        ASSERT_TRUE(testsupport::writeBytes(dir.file("bauteile.bau"), bytes));
        const Geladen datei = geladen([] { EXPECT_TRUE(LadeAlleBauteile("bauteile.bau")); });
        const Geladen zeilen = geladen([&] { LadeAlleBauteileAusZeilen(platform::splitDataLines(bytes)); });
        EXPECT_EQ(datei.anzahl, 1500);
        EXPECT_EQ(datei.anzahl, zeilen.anzahl);
        EXPECT_EQ(datei.pMax, zeilen.pMax);
        EXPECT_EQ(datei.bilder, zeilen.bilder);
        EXPECT_EQ(datei.angekuendigt, 7);
        EXPECT_EQ(datei.angekuendigt, zeilen.angekuendigt);
        EXPECT_EQ(datei.fehler, zeilen.fehler);
        EXPECT_EQ(datei.fehler.size(), f.fehlerBei2 ? 4 : f.fehlerBei1 ? 2 : 0);
        EXPECT_EQ(datei.offen, zeilen.offen);
        ASSERT_EQ(datei.saetze.size(), zeilen.saetze.size());
        for (qsizetype k = 0; k < datei.saetze.size(); ++k)
            ASSERT_EQ(datei.saetze[k], zeilen.saetze[k]) << "record " << k;
    }
}

// A roof is read into the places of the roof loaded before it: whatever that roof held, larger
// or smaller, with part sets, fixings and texts in every field, the loaded roof must be the one
// a load into an empty program makes, with nothing of the previous records left in a field the
// file does not set, and no place behind the loaded records.
TEST(BauteilText, ARoofLoadedOverAnotherIsTheSameAsOneLoadedAfresh)
{
    testsupport::ScratchDir dir;
    QByteArray bytes;
    for (int i = 1; i <= 12; ++i) {
        if (i % 3 == 0) {
            // Only a few fields: the others keep a fresh record's values.
            bytes += QByteArray("'START BAUTEIL\r\nId;KLEIN") + QByteArray::number(i) + "\r\nPosX; " +
                     QByteArray::number(i) + "\r\n'ENDE BAUTEIL\r\n";
        } else {
            Bauteil b = vollesBauteil(100 + i);
            b.Teilsets.resize(i % 2 ? 1 : 3);
            b.Teilsetz = static_cast<Int16>(b.Teilsets.size() - 1);
            bytes += [&] {
                QByteArray block;
                bauteilBlockBytes(block, b);
                return block;
            }();
        }
    }
    bytes += "'START BAUTEIL\r\nName;\"offen\"\r\n";
    ASSERT_TRUE(testsupport::writeBytes(dir.file("bauteile.bau"), bytes));

    const auto vorher = [](int anzahl) {
        auto& st = core::state();
        st.Bauteile.assign(1, Bauteil());
        for (int i = 1; i <= anzahl; ++i) {
            Bauteil b = vollesBauteil(i);
            b.Teilsets = {ToolRef{}, ToolRef{QStringLiteral("ALT"), 7, 1, 2}};
            b.Teilsetz = 1;
            b.TextKommentar = QStringLiteral("vom alten Dach");
            st.Bauteile.push_back(b);
        }
        st.AnzahlBauteile = anzahl;
        st.geladenesBauteil = vollesBauteil(999);
    };
    const Geladen frisch = geladen([] { EXPECT_TRUE(LadeAlleBauteile("bauteile.bau")); });
    ASSERT_EQ(frisch.anzahl, 12);
    for (const int alt : {5, 12, 40}) {
        SCOPED_TRACE(alt);
        const Geladen ueber = geladen([&] {
            vorher(alt);
            EXPECT_TRUE(LadeAlleBauteile("bauteile.bau"));
            EXPECT_EQ(core::state().Bauteile.size(), 13u);
        });
        EXPECT_EQ(ueber.anzahl, frisch.anzahl);
        EXPECT_EQ(ueber.saetze, frisch.saetze);
        EXPECT_EQ(ueber.offen, frisch.offen);
        EXPECT_EQ(ueber.bilder, frisch.bilder);
        const Geladen zeilen = geladen([&] {
            vorher(alt);
            LadeAlleBauteileAusZeilen(platform::splitDataLines(bytes));
        });
        EXPECT_EQ(zeilen.saetze, frisch.saetze);
        EXPECT_EQ(zeilen.offen, frisch.offen);
    }
}
