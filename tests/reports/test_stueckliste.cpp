// The bill of materials of a roof: its positions, merged identifiers, derived parts, print rows
// and computed parts rows, and what it writes back into the components.
#include "common/TestSupport.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "reports/ReportsState.h"
#include "reports/Stueckliste.h"
#include <QLocale>
#include <gtest/gtest.h>

using namespace reports;

namespace {

// Puts small roofs together from Teil records, has machStueckliste build the parts list and
// compares the outcome as text. Tests change copies of the templates modul, haken and schiene
// through mit, and stelle or bibliothek append them to the roof or the library in the global core
// state. After that baue runs the builder and returns the print rows, while berechnet reads the
// computed rows the same run left in the reports state. Roof, library and results are global, so a
// test that tries several roofs has to reset both states before each.
struct Teil {
    QString id;
    int layer = 8;
    // Sizes are in millimetres. A rail's length is the longer of the two, whichever field holds
    // it.
    int32_t breite = 100, hoehe = 200;
    // Weight is in grams for a piece but in grams per metre for a rail; power is in watts.
    float gewicht = 0, leistung = 0, dicke = 0;
    QString variante{}, kategorie{}, sid{}, name{};
    int16_t anzahl = 1;
    QString bild = QStringLiteral("bild");
    int16_t artikel = 0;
};

// Turns the short record into a full component; fields not named here keep the defaults of
// Bauteil.
Bauteil mach(const Teil& t)
{
    Bauteil b;
    b.Id = t.id;
    b.Layer = static_cast<Int16>(t.layer);
    b.Istbreite = t.breite;
    b.Isthoehe = t.hoehe;
    b.Gewicht = t.gewicht;
    b.Leistung = t.leistung;
    b.Dicke = t.dicke;
    b.Variante = t.variante;
    b.Kategorie = t.kategorie;
    b.StuecklistenId = t.sid;
    // The prefix tells this text apart from the bare identifier, so a row shows which of the two a
    // column printed.
    b.StuecklistenText = QStringLiteral("Text ") + t.sid;
    b.Name = t.name;
    b.Anzahl = t.anzahl;
    b.Bildname = t.bild;
    b.ArtikelNr = t.artikel;
    return b;
}

// The helpers are public because the roof lambdas of the tests call them through a StuecklisteTest
// reference, which protected access would not allow.
class StuecklisteTest : public ::testing::Test {
public:
    void SetUp() override
    {
        core::resetState();
        reports::resetState();
        core::resetProtokoll();
        // The expected rows are written with a decimal comma, as in "1,8 kg".
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        core::resetState();
        reports::resetState();
        core::resetProtokoll();
    }
    // Returns the index of the new component. Slot 0 is a placeholder, so the first one gets 1,
    // and the last index is also the count that the state must carry along. A nonzero loesch marks
    // the component as deleted (1) or hidden (2).
    int32_t stelle(const Teil& t, int16_t loesch = 0)
    {
        auto& c = core::state();
        Bauteil b = mach(t);
        b.Loeschflag = loesch;
        c.Bauteile.push_back(b);
        return c.AnzahlBauteile = static_cast<int32_t>(c.Bauteile.size() - 1);
    }
    // Same scheme as stelle, for the library in which part-set entries are looked up.
    int32_t bibliothek(const Teil& t)
    {
        auto& c = core::state();
        c.ToolBauteile.push_back(mach(t));
        return c.AnzahlToolBauteile = static_cast<int32_t>(c.ToolBauteile.size() - 1);
    }
    // Adds a part-set entry of nr pieces per component to component i. Entry 0 is a blank filler,
    // so real entries start at 1 and Teilsetz holds their number.
    static void teilset(int32_t i, const QString& id, int32_t nr)
    {
        Bauteil& b = core::state().Bauteile[static_cast<size_t>(i)];
        if (b.Teilsets.isEmpty())
            b.Teilsets.append(ToolRef{});
        // The two -5 are markers: the builder overwrites them with the library index and the
        // position number, so a value still at -5 shows what it left alone.
        b.Teilsets.append(ToolRef{id, nr, -5, -5});
        b.Teilsetz = static_cast<Int16>(b.Teilsets.size() - 1);
    }
    // Builds with these column keywords; the rows as texts, columns joined by "|".
    QStringList baue(const QStringList& ids)
    {
        liste = Druckliste{};
        liste.AnzahlSpalten = static_cast<int16_t>(ids.size());
        TextIdListe t;
        // Keywords go into slots 1 to 10. An eleventh is not handed over, although AnzahlSpalten
        // still counts it.
        for (int k = 0; k < ids.size() && k < 10; ++k)
            t[static_cast<size_t>(k + 1)] = ids[k];
        // The thickness lives in the global state, so a value from an earlier build would
        // otherwise remain on a roof without modules.
        state().ModulDicke = 0;   // as the interpreter does
        machStueckliste(liste, t);
        QStringList zeilen;
        for (int32_t r = 1; r <= liste.AnzahlZeilen; ++r) {
            QStringList s;
            // A print row has ten columns, so reading stops there even when more were asked for.
            for (int k = 1; k <= std::min<int>(static_cast<int>(ids.size()), 10); ++k)
                s << liste.Zeilen[static_cast<size_t>(r)].Spalte[static_cast<size_t>(k)];
            zeilen << s.join(QLatin1Char('|'));
        }
        return zeilen;
    }
    // One text per computed row: article number, category, variant, quantity and comment. Both the
    // counter and the rows start at 1.
    static QStringList berechnet()
    {
        QStringList z;
        for (int32_t i = 1; i <= state().AnzahlTeileBerechnet; ++i) {
            const TeileZeile& t = state().TeileBerechnet[static_cast<size_t>(i)];
            z << t.BestellNr + QLatin1Char('|') + t.Kategorie + QLatin1Char('|') + t.Variante + QLatin1Char('|') + t.Stueck
                     + QLatin1Char('|') + t.Kommentar;
        }
        return z;
    }
    // The reference points into the component vector and may dangle after the next stelle, which
    // can make the vector grow.
    static Bauteil& bauteil(int32_t i) { return core::state().Bauteile[static_cast<size_t>(i)]; }
    Druckliste liste;
};

const Teil modul{QStringLiteral("Modul370@1"), 8, 1000, 1700, 20000, 370, 35, {}, QStringLiteral("R1MODULE"),
                 QStringLiteral("M370"), QStringLiteral("Modul 370")};
// Variant A contains no "B", so each such hook also brings a hammer-head screw into the list;
// tests that don't want that row set the variant to "B".
const Teil haken{QStringLiteral("Haken@1"), 2, 100, 200, 900, 0, 0, QStringLiteral("A"), QStringLiteral("HHAK"),
                 QStringLiteral("Dachhaken"), QStringLiteral("Haken")};
// The 1200 is per metre: a 6000 mm piece weighs 7.2 kg.
const Teil schiene{QStringLiteral("SchieneOben@1"), 4, 6000, 40, 1200, 0, 0, QStringLiteral("A"), QStringLiteral("R1M4"),
                   QStringLiteral("S40"), QStringLiteral("Schiene")};

// Takes the record by value, so the shared template stays as it is and only the returned copy
// carries the change.
Teil mit(Teil t, const std::function<void(Teil&)>& f)
{
    f(t);
    return t;
}

} // namespace

// A roof with every kind of record: modules of two kinds, thicknesses and orientations, rails of
// one identifier on both rail layers, hooks with and without "B", a "Biber" hook, a clamp with a
// part set (one member missing from the library), a window with a part set, a rafter, a deleted
// and a hidden component.
TEST_F(StuecklisteTest, FixtureRoofRowsTextForText)
{
    const int32_t hs = bibliothek({QStringLiteral("Hammerschraube"), 12, 10, 60, 30, 0, 0, {}, QStringLiteral("SCHRAUBE"),
                                   QStringLiteral("HS"), QStringLiteral("Schraube")});
    stelle(modul);
    // A turned module shares the position of the upright one; the row then shows the size of the
    // piece added later, 1700x1000 mm.
    stelle(mit(modul, [](Teil& t) { t.id = "Modul370@2"; std::swap(t.breite, t.hoehe); }));
    stelle({QStringLiteral("Modul400@3"), 8, 1100, 1800, 22000, 400.5F, 40.4F, {}, QStringLiteral("R1MODULE"),
            QStringLiteral("M400"), QStringLiteral("Modul 400")});
    // A rafter takes position number 3 but gets no row of its own.
    stelle({QStringLiteral("Sparren@4"), 1, 80, 6000});
    stelle(schiene);
    // This rail stands upright, so its length comes from the height. The three rails add up to
    // 6000 + 3450 + 9000 = 18450 mm.
    stelle(mit(schiene, [](Teil& t) { t.id = "SchieneOben@6"; t.breite = 40; t.hoehe = 3450; }));
    stelle(mit(schiene, [](Teil& t) { t.id = "SchieneUnten@7"; t.layer = 5; t.breite = 9000; }));
    stelle(haken);
    stelle(mit(haken, [](Teil& t) { t.id = "Haken@9"; }));
    stelle(mit(haken, [](Teil& t) { t.id = "HakenB@10"; t.variante = "B"; t.sid = "Dachhaken B"; t.name = "Haken B"; t.gewicht = 950; }));
    // The variant "AB" contains a "B", so this hook adds no hammer-head screw; its identifier
    // contains "Biber", which adds one sheet-metal tile.
    stelle(mit(haken, [](Teil& t) { t.id = "Biber@11"; t.variante = "AB"; t.kategorie = "HBIB"; t.sid = "BiberHaken"; t.name = "Biber"; t.gewicht = 1000; }));
    const int32_t klemme = stelle({QStringLiteral("Mittelklemme@12"), 11, 40, 50, 80, 0, 0, QStringLiteral("A"),
                                   QStringLiteral("VHUT"), QStringLiteral("MK"), QStringLiteral("Klemme")});
    teilset(klemme, QStringLiteral("Hammerschraube"), 4);
    // No library part has this Id, so the entry must not produce a row.
    teilset(klemme, QStringLiteral("Fehlt"), 3);
    const int32_t geloescht = stelle(mit(modul, [](Teil& t) { t.id = "Modul370@13"; }), 1);
    const int32_t versteckt = stelle(mit(haken, [](Teil& t) { t.id = "Haken@14"; }), 2);
    // Recognisable numbers set beforehand: the builder must skip deleted and hidden components and
    // leave these values standing.
    bauteil(geloescht).Nummer = 77;
    bauteil(versteckt).Nummer = 78;
    const int32_t fenster = stelle({QStringLiteral("Fenster@15"), 7, 700, 900});
    // The window prints no row, yet its part set counts: 4 screws from the clamp and 2 from here
    // give the 6 in the list, 6 x 30 g = 0.18 kg.
    teilset(fenster, QStringLiteral("Hammerschraube"), 2);

    // Text1 to Text3 print headings of their own, the other keywords appear as given. Text1 joins
    // group, variant and category, Text2 is the parts-list text and Text3 the identifier.
    const QStringList zeilen = baue({"STUECK", "NAME", "LAENGE", "GEWICHT", "LEISTUNG", "BREITE X HOEHE", "CODE", "Text1",
                                     "Text2", "text3"});
    // Rows follow the layers and not the order of placing: hooks, rails, modules, clamp, screws,
    // then the derived parts. The rails weigh 18.45 m x 1.2 kg/m = 22.14 kg and need four bars of
    // 6 m, since three reach only 18 m.
    const QStringList erwartet = {
        "STUECK|NAME|LAENGE|GEWICHT|LEISTUNG|BREITE X HOEHE|CODE|Gruppe|Bezeichnung|Bezeichnung",
        "|||||||||",
        "2|Dachhaken|-|1,8 kg|-|100x200 mm|Halter:\tHaken|Halter A HHAK|Text Dachhaken|Dachhaken",
        "1|Dachhaken B|-|0,95 kg|-|100x200 mm|Halter:\tHaken B|Halter B HHAK|Text Dachhaken B|Dachhaken B",
        "1|BiberHaken|-|1 kg|-|100x200 mm|Halter:\tBiber|Halter AB HBIB|Text BiberHaken|BiberHaken",
        "3 Teile|S40|18,45 m = 4 Schienen|22,14 kg|-|[40x3450] mm|Montage 1:\tSchiene|Montage 1 A R1M4|Text S40|S40",
        "2|M370|-|40 kg|0,74 kW|1700x1000 mm|Module :\tModul 370|Module   R1MODULE|Text M370|M370",
        "1|M400|-|22 kg|0,4 kW|1100x1800 mm|Module :\tModul 400|Module   R1MODULE|Text M400|M400",
        "1|MK|-|0,08 kg|-|40x50 mm|Befestiger:\tKlemme|Befestiger A VHUT|Text MK|MK",
        "6|HS|-|0,18 kg|-|10x60 mm|Schrauben:\tSchraube|Schrauben  SCHRAUBE|Text HS|HS",
        "8|Verbinder|-|1,6 kg|-|200x40 mm|Verbinder|Verbinder|Verbinder|",
        "2|Hammerkopfschrauben|-|0,1 kg|-|20x20 mm|Hammerkopfschrauben|Hammerkopfschrauben|Hammerkopfschraube|Hammerkopfschraube",
        "1|Blechziegel|-|0 kg|-|180x380 mm|Blechziegel|Blechziegel|Blechziegel|Blechziegel",
    };
    EXPECT_EQ(zeilen, erwartet);
    // A rail's computed row carries its total length in millimetres followed by "@" where other
    // parts carry their count.
    EXPECT_EQ(berechnet(), QStringList({"|HHAK|A|2|", "|HHAK|B|1|", "|HBIB|AB|1|", "|R1M4|A| 18450@|", "|R1MODULE||2|",
                                        "|R1MODULE||1|", "|VHUT|A|1|", "|SCHRAUBE||6|", "|VVER||8|", "|VHKO||2|",
                                        "|ZBLE||1|"}));
    EXPECT_EQ(state().ModulDicke, 40);   // 40.4 of the module added last
    // Two M370 and one M400; the deleted module is left out.
    EXPECT_EQ(state().AnzahlModule, 3);
    ASSERT_EQ(state().Stueckliste.size(), 11u + 4u);
    // The index is the position number. The lower rail was position 5 and its length has moved
    // here, because both layers share one identifier.
    EXPECT_EQ(state().Stueckliste[4].LaengeSumme, 18450);
    EXPECT_EQ(state().Stueckliste[5].Stueckzahl, 0);   // merged into 4
    EXPECT_EQ(state().Stueckliste[2].LeistungSumme, 400);   // 400.5 to even

    // Each component learns its position. The clamp is 9 and its screw takes 10 before the window
    // is reached, hence 11 at the end. The lower rail keeps 5 although its position was merged
    // into 4.
    const std::vector<int32_t> nummern = {1, 1, 2, 3, 4, 4, 5, 6, 6, 7, 8, 9, 77, 78, 11};
    for (int32_t i = 1; i <= 15; ++i)
        EXPECT_EQ(bauteil(i).Nummer, nummern[static_cast<size_t>(i - 1)]) << i;
    // X receives the screw's index in the library and Y its position number; the window's entry
    // gets the same 10.
    EXPECT_EQ(bauteil(klemme).Teilsets[1].X, hs);
    EXPECT_EQ(bauteil(klemme).Teilsets[1].Y, 10);
    // An entry not found in the library gets index 0, and no position number is written.
    EXPECT_EQ(bauteil(klemme).Teilsets[2].X, 0);
    EXPECT_EQ(bauteil(klemme).Teilsets[2].Y, -5);   // left as it was
    EXPECT_EQ(bauteil(fenster).Teilsets[1].Y, 10);
    // The missing library part is passed over without a log entry.
    EXPECT_TRUE(core::protokoll().zeilen().isEmpty());
}

// The edge cases of grouping and counting, each on a roof of its own; the rows are compared in the columns that
// show the case.
TEST_F(StuecklisteTest, EdgeCases)
{
    const QStringList spalten = {"STUECK", "NAME", "LAENGE", "GEWICHT"};
    struct Fall {
        const char* name;
        std::function<void(StuecklisteTest&)> dach;
        QStringList zeilen;   // rows from 3 on
        QStringList teile;
    };
    // Builds a roof of one rail per length. The inner lambda captures by value because it runs
    // long after this call has returned. The rails weigh nothing, so the weight column shows the
    // connectors alone.
    auto schienen = [](std::vector<int32_t> laengen, const char* layer4Sid = "S40") {
        return [laengen, layer4Sid](StuecklisteTest& t) {
            int n = 0;
            for (int32_t l : laengen)
                t.stelle(mit(schiene, [&](Teil& s) { s.id = QStringLiteral("S@%1").arg(++n); s.breite = l; s.gewicht = 0; s.sid = layer4Sid; }));
        };
    };
    const std::vector<Fall> faelle = {
        {"empty roof", [](StuecklisteTest&) {}, {}, {}},
        {"only non-part layers", [](StuecklisteTest& t) { t.stelle({QStringLiteral("Sparren"), 1}); }, {}, {}},
        {"ids differing only after @ share a position",
         [](StuecklisteTest& t) {
             // The Id is cut at its first "@", so "Modul370@x@y" counts as "Modul370" as well,
             // while "Modul370x" remains a part of its own.
             t.stelle(mit(modul, [](Teil& m) { m.id = "Modul370@7"; }));
             t.stelle(mit(modul, [](Teil& m) { m.id = "Modul370@x@y"; }));
             t.stelle(mit(modul, [](Teil& m) { m.id = "Modul370x@7"; m.sid = "M370x"; }));
         },
         {"2|M370|-|40 kg", "1|M370x|-|20 kg"},
         {"|R1MODULE||2|", "|R1MODULE||1|"}},
        {"same identifier, first a clamp: the rail's length is not taken",
         [](StuecklisteTest& t) {
             // The clamp comes first and decides the kind of the row, so no length prints. The
             // rail's weight and its connectors still count: 80 g + 6 m x 1000 g/m = 6.08 kg.
             t.stelle({QStringLiteral("K"), 11, 40, 50, 80, 0, 0, {}, QStringLiteral("VHUT"), QStringLiteral("X")});
             t.stelle(mit(schiene, [](Teil& s) { s.sid = "X"; s.gewicht = 1000; }));
         },
         {"2|X|-|6,08 kg", "2|Verbinder|-|0,4 kg"},
         {"|VHUT||2|", "|VVER||2|"}},
        {"6000 mm of rail: 2 connectors, 1 bar", schienen({6000}), {"1 Teile|S40|6 m = 1 Schienen|0 kg", "2|Verbinder|-|0,4 kg"}, {"|R1M4|A| 6000@|", "|VVER||2|"}},
        {"6100 mm: 4 connectors", schienen({3050, 3050}), {"2 Teile|S40|6,1 m = 2 Schienen|0 kg", "4|Verbinder|-|0,8 kg"}, {"|R1M4|A| 6100@|", "|VVER||4|"}},
        {"6009 mm: 1 bar", schienen({6009}), {"1 Teile|S40|6,009 m = 1 Schienen|0 kg", "2|Verbinder|-|0,4 kg"}, {"|R1M4|A| 6009@|", "|VVER||2|"}},
        {"6010 mm: 2 bars", schienen({6010}), {"1 Teile|S40|6,01 m = 2 Schienen|0 kg", "2|Verbinder|-|0,4 kg"}, {"|R1M4|A| 6010@|", "|VVER||2|"}},
        {"18450 mm: 4 bars, 8 connectors", schienen({18450}), {"1 Teile|S40|18,45 m = 4 Schienen|0 kg", "8|Verbinder|-|1,6 kg"}, {"|R1M4|A| 18450@|", "|VVER||8|"}},
        {"59 mm: no connector", schienen({59}), {"1 Teile|S40|0,059 m = 1 Schienen|0 kg"}, {"|R1M4|A| 59@|"}},
        {"ten hooks without B: ten hammer-head screws of 0.5 kg",
         [](StuecklisteTest& t) {
             // Each hook brings one screw of 50 g, so ten screws weigh 0.5 kg.
             for (int i = 0; i < 10; ++i)
                 t.stelle(mit(haken, [](Teil& h) { h.gewicht = 0; }));
         },
         {"10|Dachhaken|-|0 kg", "10|Hammerkopfschrauben|-|0,5 kg"},
         {"|HHAK|A|10|", "|VHKO||10|"}},
        {"Biber in any letter case, a count of 3 still one tile",
         [](StuecklisteTest& t) {
             // Each record counts three hooks but adds a single tile, so three records give three
             // tiles.
             for (const char* sid : {"Biber", "biber", "xBIBERx"})
                 t.stelle(mit(haken, [sid](Teil& h) { h.id = sid; h.sid = sid; h.variante = "B"; h.gewicht = 0; h.anzahl = 3; }));
             // "Bieber" does not contain "biber" and adds no tile.
             t.stelle(mit(haken, [](Teil& h) { h.id = "Bieber"; h.sid = "Bieber"; h.variante = "B"; h.gewicht = 0; }));
         },
         {"3|Biber|-|0 kg", "3|biber|-|0 kg", "3|xBIBERx|-|0 kg", "1|Bieber|-|0 kg", "3|Blechziegel|-|0 kg"},
         {"|HHAK|B|3|", "|HHAK|B|3|", "|HHAK|B|3|", "|HHAK|B|1|", "|ZBLE||3|"}},
        {"part-set entry of 4: count 4, weight 4 times; an entry not in the library adds nothing",
         [](StuecklisteTest& t) {
             t.bibliothek({QStringLiteral("Schraube"), 12, 10, 60, 30, 0, 0, {}, QStringLiteral("SCHRAUBE"), QStringLiteral("HS")});
             const int32_t f = t.stelle({QStringLiteral("Fenster"), 7});
             teilset(f, QStringLiteral("Schraube"), 4);
             // Had this lower-case Id matched, the row would show 8 screws; it stays at 4 x 30 g =
             // 0.12 kg.
             teilset(f, QStringLiteral("schraube"), 4);   // Ids compare exactly
         },
         {"4|HS|-|0,12 kg"},
         {"|SCHRAUBE||4|"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // SetUp runs once per test and not per case, so the roof of the case before has to be
        // removed here.
        core::resetState();
        reports::resetState();
        f.dach(*this);
        const QStringList z = baue(spalten);
        // The heading and the blank row under it come out even for an empty roof.
        ASSERT_GE(z.size(), 2);
        EXPECT_EQ(z[0], "STUECK|NAME|LAENGE|GEWICHT");
        EXPECT_EQ(z[1], "|||");
        EXPECT_EQ(z.mid(2), f.zeilen);
        EXPECT_EQ(berechnet(), f.teile);
        // Only the roofs with an M370 row hold a module, and its thickness is 35.
        EXPECT_EQ(state().ModulDicke, 0 + (f.zeilen.join(' ').contains("M370") ? 35 : 0));
    }
}

// A record stands for as many pieces as its count says (a part-set entry for its count per
// component): weight, power and a rail's length are counted that often. Positions without an
// identifier are no one part and stay apart. The computed rows carry the article number of the
// component, the derived ones none.
TEST_F(StuecklisteTest, WeightPowerAndLengthCountEveryPiece)
{
    const QStringList spalten = {"STUECK", "NAME", "GEWICHT", "LEISTUNG", "LAENGE"};
    struct Fall {
        const char* name;
        std::function<void(StuecklisteTest&)> dach;
        QStringList zeilen;   // rows from 3 on
        QStringList teile;
    };
    const std::vector<Fall> faelle = {
        {"count 1", [](StuecklisteTest& t) { t.stelle(mit(modul, [](Teil& m) { m.artikel = 1102; })); },
         {"1|M370|20 kg|0,37 kW|-"},
         {"1102|R1MODULE||1|"}},
        {"count 3, and one more of count 1 in the same position",
         [](StuecklisteTest& t) {
             // Counts of 3 and 1 make 4 pieces: 4 x 20 kg = 80 kg and 4 x 370 W = 1.48 kW.
             t.stelle(mit(modul, [](Teil& m) { m.anzahl = 3; m.artikel = 1102; }));
             t.stelle(mit(modul, [](Teil& m) { m.id = "Modul370@2"; m.artikel = 1102; }));
         },
         {"4|M370|80 kg|1,48 kW|-"},
         {"1102|R1MODULE||4|"}},
        {"part-set of 4 per clamp, on two clamps",
         [](StuecklisteTest& t) {
             // Two clamps with 4 screws each need 8: 8 x 30 g = 0.24 kg and 8 x 2.5 W = 20 W,
             // printed as 0.02 kW.
             t.bibliothek({QStringLiteral("Schraube"), 12, 10, 60, 30, 2.5F, 0, {}, QStringLiteral("SONS"), QStringLiteral("HS"),
                           QStringLiteral("Holzschraube"), 1, QStringLiteral("bild"), 3201});
             for (const char* id : {"K@1", "K@2"}) {
                 const int32_t k = t.stelle({QString::fromLatin1(id), 11, 40, 50, 80, 0, 0, QStringLiteral("A"), QStringLiteral("VHUT"),
                                             QStringLiteral("MK"), QStringLiteral("Mittelklemme"), 1, QStringLiteral("bild"), 4102});
                 teilset(k, QStringLiteral("Schraube"), 4);
             }
         },
         {"2|MK|0,16 kg|-|-", "8|HS|0,24 kg|0,02 kW|-"},
         {"4102|VHUT|A|2|", "3201|SONS||8|"}},
        {"a rail record of count 2: two pieces of its length",
         [](StuecklisteTest& t) { t.stelle(mit(schiene, [](Teil& s) { s.anzahl = 2; s.breite = 3000; s.artikel = 2101; })); },
         {"2 Teile|S40|7,2 kg|-|6 m = 1 Schienen", "2|Verbinder|0,4 kg|-|-"},
         {"2101|R1M4|A| 6000@|", "|VVER||2|"}},
        {"two positions without an identifier stay two rows",
         [](StuecklisteTest& t) {
             // Variant B keeps hammer-head screws out, so the rows are these four hooks alone,
             // told apart by their weights.
             t.stelle(mit(haken, [](Teil& h) { h.id = "A"; h.sid = ""; h.variante = "B"; }));
             t.stelle(mit(haken, [](Teil& h) { h.id = "B"; h.sid = ""; h.variante = "B"; h.gewicht = 500; }));
             t.stelle(mit(haken, [](Teil& h) { h.id = "C"; h.sid = " "; h.variante = "B"; h.gewicht = 700; }));
             t.stelle(mit(haken, [](Teil& h) { h.id = "D"; h.sid = " "; h.variante = "B"; h.gewicht = 800; }));
         },
         {"1||0,9 kg|-|-", "1||0,5 kg|-|-", "1| |0,7 kg|-|-", "1| |0,8 kg|-|-"},
         {"|HHAK|B|1|", "|HHAK|B|1|", "|HHAK|B|1|", "|HHAK|B|1|"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        core::resetState();
        reports::resetState();
        f.dach(*this);
        const QStringList z = baue(spalten);
        ASSERT_GE(z.size(), 2);
        EXPECT_EQ(z.mid(2), f.zeilen);
        EXPECT_EQ(berechnet(), f.teile);
    }
}

// A rail position weighs its metres times its kilograms per metre, to the gram: the pieces'
// weights are not rounded one by one (eighteen pieces of 2974 mm lost 3 g), not even across two
// kinds of rail that print as one row.
TEST_F(StuecklisteTest, RailWeightIsMetresTimesKgPerMetreToTheGram)
{
    // One batch of rail pieces that share layer, weight per metre and picture name.
    struct Art {
        int layer;
        std::vector<int32_t> laengen;
        float grammJeMeter;
        QString bild = QStringLiteral("bild");
    };
    struct Fall {
        const char* name;
        std::vector<Art> arten;
        const char* zeile;   // STUECK|LAENGE|GEWICHT of the rail row
    };
    // Round brackets give n copies of l; braces would select the list of the two numbers.
    const auto mal = [](int n, int32_t l) { return std::vector<int32_t>(static_cast<size_t>(n), l); };
    // 12 x 2779 + 6 x 2780 = 50028 mm, and 50.028 m x 610 g/m = 30517.08 g.
    std::vector<int32_t> gemischt = mal(12, 2779);
    gemischt.insert(gemischt.end(), 6, 2780);
    std::vector<int32_t> steigend;
    for (int32_t l = 1001; l <= 1018; ++l)
        steigend.push_back(l);
    // Rounding must wait for the total. One 2974 mm piece weighs 1814.14 g; cut to 1814 g,
    // eighteen give 32652 g, where 53.532 m x 610 g/m rounds to 32655 g. The last case guards the
    // merge: each kind alone weighs 16327.26 g, and two rounded halves would give 32654 g.
    const std::vector<Fall> faelle = {
        {"18 x 2974 mm at 0.61 kg/m: 53.532 m", {{4, mal(18, 2974), 610}}, "18 Teile|53,532 m = 9 Schienen|32,655 kg"},
        {"12 x 2779 and 6 x 2780 mm on the lower layer: 50.028 m", {{5, gemischt, 610}}, "18 Teile|50,028 m = 9 Schienen|30,517 kg"},
        {"18 lengths 1001 to 1018 mm at 1.215 kg/m", {{4, steigend, 1215}}, "18 Teile|18,171 m = 4 Schienen|22,078 kg"},
        {"two kinds of one identifier, 9 pieces each", {{4, mal(9, 2974), 610}, {4, mal(9, 2974), 610, QStringLiteral("bild2")}},
         "18 Teile|53,532 m = 9 Schienen|32,655 kg"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        core::resetState();
        reports::resetState();
        int n = 0;
        for (const Art& a : f.arten)
            for (const int32_t l : a.laengen)
                stelle(mit(schiene, [&](Teil& t) {
                    // All Ids read "S" before the "@", so within a batch the pieces share a
                    // position; two batches are kept apart by the picture name alone.
                    t.id = QStringLiteral("S@%1").arg(++n);
                    t.layer = a.layer;
                    t.breite = l;
                    t.gewicht = a.grammJeMeter;
                    t.bild = a.bild;
                }));
        const QStringList z = baue({"STUECK", "LAENGE", "GEWICHT"});
        ASSERT_GE(z.size(), 3);
        EXPECT_EQ(z[2], QString::fromUtf8(f.zeile));
    }
}

// Keywords the builder does not know leave their column empty under the keyword as written;
// columns past the tenth do not exist in a print row and are reported, row by row.
TEST_F(StuecklisteTest, UnknownKeywordsAndElevenColumns)
{
    stelle(modul);
    // Known keywords are found in any letter case, and the heading repeats the spelling used here.
    QStringList z = baue({"Stueck", "Preis", "Code", "breite", "hoehe", "Leistung"});
    EXPECT_EQ(z, QStringList({"Stueck|Preis|Code|breite|hoehe|Leistung", "|||||",
                              "1||Module :\tModul 370|1000 mm|1700 mm|0,37 kW"}));
    // An unknown keyword is not logged, unlike a column too many.
    EXPECT_TRUE(core::protokoll().zeilen().isEmpty());

    QStringList elf;
    for (int i = 1; i <= 11; ++i)
        elf << QStringLiteral("NAME");
    z = baue(elf);
    ASSERT_EQ(z.size(), 3);
    // Ten columns are filled as usual; the eleventh request does not spoil the row.
    EXPECT_EQ(z[2], QStringList(10, QStringLiteral("M370")).join('|'));
    bool gemeldet = false;
    // The message may stand anywhere in the log, so every entry is looked at.
    for (const QString& p : core::protokoll().zeilen())
        gemeldet |= p.contains(QStringLiteral("F:machStueckliste Spalte 11"));
    EXPECT_TRUE(gemeldet);
}

// The interpreter's "@Stueckliste" reaches the builder once it is installed.
TEST_F(StuecklisteTest, InstalledAsTheInterpretersBuilder)
{
    installiereStueckliste();
    // Stops the test here when no builder is installed, since the call below needs one.
    ASSERT_TRUE(dienste().machStueckliste);
    stelle(modul);
    Druckliste l;
    // The caller sets the number of columns, and keywords start at slot 1.
    l.AnzahlSpalten = 1;
    TextIdListe ids;
    ids[1] = QStringLiteral("NAME");
    dienste().machStueckliste(l, ids);
    // Heading, blank row and the one module, which is therefore in row 3.
    EXPECT_EQ(l.AnzahlZeilen, 3);
    EXPECT_EQ(l.Zeilen[3].Spalte[1], "M370");
}
