#include "EditingFixture.h"
#include "core/BauteilAbfragen.h"
#include "editing/Sperrliste.h"

// The blocking list and the candidate test: which components block a candidate of which
// layer, the triangle and outline shapes with the overlap they leave, and the merging of
// module rows. Rectangles are (left, top, right, bottom), right and bottom outside the area.

using namespace editing;

namespace {

struct Blocker {
    RECTL r;
    int layerNr;
    int stoertyp = 0;
    const char* form = "";   // RegionType; a non-empty one sets HasRegion
    const char* kategorie = "";
};

} // namespace

class SperrTest : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        core::resetProtokoll();
        editing::state().dienste.prot = [this](const QString& t) { prot << t; };
    }

    int32_t sperre(const Blocker& b)
    {
        const int32_t k = bauteil(b.r.Left, b.r.Top, b.r.Right - b.r.Left, b.r.Bottom - b.r.Top, b.layerNr);
        bt(k).Stoertyp = static_cast<Int16>(b.stoertyp);
        bt(k).RegionType = QString::fromUtf8(b.form);
        bt(k).HasRegion = *b.form ? 1 : 0;
        bt(k).Kategorie = QString::fromUtf8(b.kategorie);
        ::machBauteilRect(k);
        return k;
    }
    // b2 as a candidate; nummer 0 when it is not in Bauteile.
    static int32_t pruefe(const RECTL& r, int layerNr, int32_t nummer = 0)
    {
        Bauteil& b2 = core::state().b2;
        b2.Rechteck = r;
        b2.Layer = static_cast<Int16>(layerNr);
        b2.Nummer = nummer;
        return pruefSperreAusB2();
    }
    static QString text(const RECTL& r)
    {
        return QStringLiteral("%1 %2 %3 %4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
    }
    static QString ueberlappung() { return text(editing::state().SperrRechteck); }
    static QString liste()
    {
        const SperrListe& l = editing::state().Sperrliste;
        QStringList t;
        for (int32_t p = 1; p <= l.SperrAnzahl; ++p)
            t << QStringLiteral("%1/%2/%3").arg(l.SperrNr[p]).arg(l.SperrArt[p]).arg(l.SperrForm[p]);
        return t.join(QLatin1Char(' '));
    }

    QStringList prot;
};

TEST_F(SperrTest, BautDieListeNachLayerUndStoertyp)
{
    const int32_t modul = sperre({{0, 0, 100, 100}, layer::L_MODUL});
    sperre({{0, 0, 100, 100}, layer::L_MODUL, 2, "DOL"});     // own layer: kind 2 with its shape
    sperre({{0, 0, 100, 100}, layer::L_SPERR, 2, "RUF"});
    sperre({{0, 0, 100, 100}, layer::L_NUTZ, 3});
    sperre({{0, 0, 100, 100}, layer::L_SPARREN, 1});          // Stoertyp 1 blocks nothing
    const int32_t weg = sperre({{0, 0, 100, 100}, layer::L_SPERR, 2});
    bt(weg).Loeschflag = 1;
    const int32_t ohneRegion = sperre({{0, 0, 100, 100}, layer::L_SPERR, 3, "DUR"});
    bt(ohneRegion).HasRegion = 0;   // a code without HasRegion is no shape

    struct Fall {
        const char* was;
        int16_t nurSperr;
        int32_t bisNr;
        const char* liste;
    };
    const Fall faelle[] = {
        {"alle", 0, 0, "1/2/ 2/2/DOL 3/2/RUF 4/3/ 7/3/"},
        {"NurSperr: nichts vom eigenen Layer", 1, 0, "3/2/RUF 4/3/ 7/3/"},
        {"bis Nr 3", 0, 3, "1/2/ 2/2/DOL 3/2/RUF"},
        {"bis hinter das Ende", 0, 99, "1/2/ 2/2/DOL 3/2/RUF 4/3/ 7/3/"},
    };
    for (const auto& f : faelle) {
        machASperr(modul, f.nurSperr, f.bisNr);
        EXPECT_EQ(liste(), QString::fromUtf8(f.liste)) << f.was;
    }
}

TEST_F(SperrTest, ListeWaechstUeberZwanzigtausend)
{
    for (int32_t i = 0; i < 25000; ++i)
        sperre({{i * 10, 0, i * 10 + 5, 5}, layer::L_SPERR, 2});
    machASperr(1, 0, 0);
    EXPECT_EQ(editing::state().Sperrliste.SperrAnzahl, 25000);
    EXPECT_EQ(pruefe({249990, 0, 249995, 5}, layer::L_MODUL), 25000);
}

TEST_F(SperrTest, RechteckeArtenUndAusnahmen)
{
    // 1: blocking area, Stoertyp 2; 2: load area of kind 3 only for modules; 3: "BG" area;
    // 4: a flat sliver without height.
    sperre({{1000, 0, 2000, 1000}, layer::L_SPERR, 2});
    sperre({{3000, 0, 4000, 1000}, layer::L_NUTZ, 3});
    sperre({{5000, 0, 6000, 1000}, layer::L_SPERR, 2, "", "SperrBG"});
    sperre({{7000, 500, 8000, 500}, layer::L_SPERR, 2});
    const int32_t eigene = sperre({{9000, 0, 10000, 1000}, layer::L_MODUL});

    struct Fall {
        const char* was;
        RECTL r;
        int layerNr;
        int32_t nummer;
        int32_t erwartet;
        const char* ueberlappung;
    };
    const Fall faelle[] = {
        {"berührt die Kante links", {500, 0, 1000, 500}, layer::L_MODUL, 0, 0, "0 0 0 0"},
        {"berührt die Ecke", {2000, 1000, 2500, 1500}, layer::L_MODUL, 0, 0, "0 0 0 0"},
        {"liegt darin", {1200, 200, 1400, 400}, layer::L_MODUL, 0, 1, "1200 200 1400 400"},
        {"ragt hinein", {1900, 900, 2100, 1100}, layer::L_MODUL, 0, 1, "1900 900 2000 1000"},
        {"Layer 1 nie gesperrt", {1200, 200, 1400, 400}, layer::L_SPARREN, 0, 0, "1200 200 1400 400"},
        {"Layer 7 nie gesperrt", {1200, 200, 1400, 400}, layer::L_SPERR, 0, 0, "1200 200 1400 400"},
        {"Layer 10 nie gesperrt", {1200, 200, 1400, 400}, layer::L_MONTAGELINIE, 0, 0, "1200 200 1400 400"},
        {"Stoertyp 2 sperrt Layer 5", {1200, 200, 1400, 400}, layer::L_MONT2, 0, 1, "1200 200 1400 400"},
        {"Stoertyp 3 sperrt Module", {3200, 200, 3400, 400}, layer::L_MODUL, 0, 2, "3200 200 3400 400"},
        {"Stoertyp 3 sperrt Layer 5 nicht", {3200, 200, 3400, 400}, layer::L_MONT2, 0, 0, "0 0 0 0"},
        {"BG sperrt Module", {5200, 200, 5400, 400}, layer::L_MODUL, 0, 3, "5200 200 5400 400"},
        {"BG sperrt Layer 4 nicht", {5200, 200, 5400, 400}, layer::L_MONT1, 0, 0, "0 0 0 0"},
        {"ohne Höhe überlappt nichts", {7000, 0, 8000, 1000}, layer::L_MODUL, 0, 0, "0 0 0 0"},
        {"eigener Eintrag übersprungen", {9000, 0, 10000, 1000}, layer::L_MODUL, eigene, 0, "0 0 0 0"},
        {"anderes Modul an derselben Stelle", {9000, 0, 10000, 1000}, layer::L_MODUL, 0, 5, "9000 0 10000 1000"},
    };
    machASperr(eigene, 0, 0);
    for (const auto& f : faelle) {
        EXPECT_EQ(pruefe(f.r, f.layerNr, f.nummer), f.erwartet) << f.was;
        EXPECT_EQ(ueberlappung(), QString::fromUtf8(f.ueberlappung)) << f.was;
    }
}

TEST_F(SperrTest, DreieckeSchneidenAnDerHypotenuse)
{
    struct Fall {
        const char* was;
        const char* form;
        RECTL r;
        int32_t erwartet;
        const char* ueberlappung;
    };
    // Each blocker fills (0, 0)-(1000, 1000) with its right angle in one corner.
    const Fall faelle[] = {
        {"DOL frei im freien Eck", "DOL", {600, 600, 800, 800}, 0, "600 600 800 800"},
        {"DOL gedeckt", "DOL", {100, 100, 300, 300}, 1, "100 100 900 900"},
        {"DOL Ecke auf der Hypotenuse", "DOL", {500, 500, 800, 800}, 0, "500 500 800 800"},
        {"DOL am linken Rand: unten nicht geschnitten", "DOL", {-100, 100, 300, 300}, 1, "0 100 900 300"},
        {"DOR frei", "DOR", {100, 600, 300, 800}, 0, "100 600 300 800"},
        {"DOR gedeckt", "DOR", {700, 100, 900, 300}, 1, "100 100 900 900"},
        {"DUL frei", "DUL", {600, 100, 800, 300}, 0, "600 100 800 300"},
        {"DUL gedeckt", "DUL", {100, 700, 300, 900}, 1, "100 100 900 900"},
        {"DUR frei", "DUR", {100, 100, 300, 300}, 0, "100 100 300 300"},
        {"DUR gedeckt", "DUR", {700, 700, 900, 900}, 1, "100 100 900 900"},
        {"Rahmen sperrt auch innen", "RUF", {400, 400, 600, 600}, 1, "400 400 600 600"},
    };
    for (const auto& f : faelle) {
        core::resetState();
        sperre({{0, 0, 1000, 1000}, layer::L_SPERR, 2, f.form});
        machASperr(0, 0, 0);
        EXPECT_EQ(pruefe(f.r, layer::L_MODUL), f.erwartet) << f.was;
        EXPECT_EQ(ueberlappung(), QString::fromUtf8(f.ueberlappung)) << f.was;
    }
}

TEST_F(SperrTest, FreiesDreieckLaesstDieSucheWeitergehen)
{
    // The free half of a triangle does not end the search: the blocking area behind it covers.
    sperre({{0, 0, 1000, 1000}, layer::L_SPERR, 2, "DOL"});
    sperre({{700, 700, 1200, 1200}, layer::L_SPERR, 2});
    machASperr(0, 0, 0);
    EXPECT_EQ(pruefe({750, 750, 800, 800}, layer::L_MODUL), 2);
    EXPECT_EQ(ueberlappung(), QStringLiteral("750 750 800 800"));
}

TEST_F(SperrTest, LeereUeberlappungNachDemSchnittGibtFrei)
{
    // A 1 x 3 mm "DOR": the corner (1, 2) lies above the hypotenuse (g = 3), but the cut moves
    // the left edge onto the right one, and an overlap without width blocks nothing.
    sperre({{0, 0, 1, 3}, layer::L_SPERR, 2, "DOR"});
    machASperr(0, 0, 0);
    EXPECT_EQ(pruefe({0, 2, 1, 3}, layer::L_MODUL), 0);
    EXPECT_EQ(ueberlappung(), QStringLiteral("1 2 1 3"));
}

TEST_F(SperrTest, BenutzerformAusDemUmrissDesSperrers)
{
    // A user triangle over the left and lower edge of a 1000 x 1000 blocker, drawn in a
    // 100 x 100 editor area; the desk shows 0.1 pixels per mm.
    drawing::state().ansicht.PixelProMm = 0.1f;
    const int32_t k = sperre({{0, 0, 1000, 1000}, layer::L_SPERR, 2, "USER"});
    bt(k).RegionString = QStringLiteral("100/100/0/0/0/100/100/100");
    struct Fall {
        const char* was;
        const char* umriss;
        RECTL r;
        int32_t erwartet;
    };
    const Fall faelle[] = {
        {"im Dreieck", "100/100/0/0/0/100/100/100", {100, 700, 200, 800}, 1},
        {"in der freien Hälfte", "100/100/0/0/0/100/100/100", {700, 100, 800, 200}, 0},
        {"ohne Umriss nur die Ecke: Ecke", "", {0, 0, 50, 50}, 1},
        {"ohne Umriss nur die Ecke: anderswo", "", {100, 100, 300, 300}, 0},
        {"Umriss mit Breite 0", "0/100/0/0/0/100/100/100", {100, 700, 200, 800}, 0},
    };
    for (const auto& f : faelle) {
        bt(k).RegionString = QString::fromUtf8(f.umriss);
        machASperr(0, 0, 0);
        EXPECT_EQ(pruefe(f.r, layer::L_MODUL), f.erwartet) << f.was;
        // The outline shape keeps the plain overlap.
        EXPECT_EQ(ueberlappung(), text(f.r)) << f.was;
    }
    EXPECT_TRUE(prot.isEmpty());

    // A list older than the roof: its outline blocker is gone.
    bt(k).RegionString = QStringLiteral("100/100/0/0/0/100/100/100");
    machASperr(0, 0, 0);
    core::state().Bauteile.pop_back();
    core::state().AnzahlBauteile = 0;
    EXPECT_EQ(pruefe({100, 700, 200, 800}, layer::L_MODUL), 0);
    EXPECT_EQ(prot, QStringList{QStringLiteral("Fehler pruefsperreausB2Index außerhalb des gültigen Bereichs")});
}

TEST_F(SperrTest, ModulreihenWerdenZusammengefasst)
{
    struct Fall {
        const char* was;
        std::vector<Blocker> teile;
        const char* liste;
        std::vector<RECTL> reihen;
    };
    const Blocker flaeche{{0, 5000, 1000, 6000}, layer::L_SPERR, 2, "RUF"};
    const Fall faelle[] = {
        {"eine Reihe und eine Sperrfläche",
         {{{0, 0, 1000, 1700}, 8}, {{1020, 0, 2020, 1700}, 8}, {{2040, 0, 3040, 1700}, 8}, flaeche},
         "-1/2/ 4/2/RUF",
         {{0, 0, 3040, 1700}}},
        {"zweite Reihe knapp darunter",
         {{{0, 0, 1000, 1700}, 8}, {{1020, 0, 2020, 1700}, 8}, {{0, 1720, 1000, 3420}, 8}, {{1020, 1720, 2020, 3420}, 8}},
         "-1/2/",
         {{0, 0, 2020, 3420}}},
        {"zweite Reihe knapp darüber",
         {{{0, 1720, 1000, 3420}, 8}, {{1020, 1720, 2020, 3420}, 8}, {{0, 0, 1000, 1700}, 8}, {{1020, 0, 2020, 1700}, 8}},
         "-1/2/",
         {{0, 0, 2020, 3420}}},
        {"zweite Reihe weit darunter bleibt für sich",
         {{{0, 0, 1000, 1700}, 8}, {{1020, 0, 2020, 1700}, 8}, {{0, 4000, 1000, 5700}, 8}, {{1020, 4000, 2020, 5700}, 8}},
         "-1/2/ -2/2/",
         {{0, 0, 2020, 1700}, {0, 4000, 2020, 5700}}},
        {"nach links gelegt",
         {{{2040, 0, 3040, 1700}, 8}, {{1020, 0, 2020, 1700}, 8}, {{0, 0, 1000, 1700}, 8}},
         "-1/2/",
         {{0, 0, 3040, 1700}}},
        {"erst nach rechts, dann nach links: die Reihe umfasst alle",
         {{{2040, 0, 3040, 1700}, 8}, {{3060, 0, 4060, 1700}, 8}, {{1020, 0, 2020, 1700}, 8}, {{0, 0, 1000, 1700}, 8}},
         "-1/2/",
         {{0, 0, 4060, 1700}}},
        {"Lücke von 100 trennt",
         {{{0, 0, 1000, 1700}, 8}, {{1100, 0, 2100, 1700}, 8}},
         "1/2/ 2/2/",
         {}},
        {"andere Höhe trennt",
         {{{0, 0, 1000, 1700}, 8}, {{1020, 0, 2020, 1600}, 8}},
         "1/2/ 2/2/",
         {}},
    };
    for (const auto& f : faelle) {
        core::resetState();
        for (const auto& b : f.teile)
            sperre(b);
        machASperr(1, 0, 0);
        ImproveAsperr();
        EXPECT_EQ(liste(), QString::fromUtf8(f.liste)) << f.was;
        const State& st = editing::state();
        ASSERT_EQ(st.ReihenZahl, static_cast<int32_t>(f.reihen.size())) << f.was;
        for (size_t m = 0; m < f.reihen.size(); ++m)
            EXPECT_EQ(text(st.ReihenRechtecke[m + 1]), text(f.reihen[m])) << f.was;
    }
}

TEST_F(SperrTest, ReiheSperrtAuchInIhrenLuecken)
{
    sperre({{0, 0, 1000, 1700}, 8});
    sperre({{1020, 0, 2020, 1700}, 8});
    sperre({{0, 1720, 1000, 3420}, 8});
    sperre({{1020, 1720, 2020, 3420}, 8});
    machASperr(1, 0, 0);
    ImproveAsperr();
    // Between the four modules, where no module lies: the merged block covers.
    EXPECT_EQ(pruefe({1000, 1700, 1020, 1720}, layer::L_MODUL, 0), 1);
    EXPECT_EQ(ueberlappung(), QStringLiteral("1000 1700 1020 1720"));
    EXPECT_EQ(pruefe({2020, 0, 3000, 1700}, layer::L_MODUL, 0), 0);
}

TEST_F(SperrTest, GitterGibtDieselbeAntwortWieDieGanzeListe)
{
    // The grid must find exactly what the pass over the whole list finds, in list order, also
    // where the order decides: a free triangle in front of a rectangle, a cut that leaves an
    // empty overlap, a blocker larger than the grid takes per entry, negative places, entries
    // that span cells, a component of the candidate's own number (also the list's last), a
    // candidate without an area, merged module rows, the overlap left by the last entry examined.
    drawing::state().ansicht.PixelProMm = 0.1f;
    sperre({{-3000, -2000, -1000, 0}, layer::L_SPERR, 2});
    sperre({{0, 0, 5000, 5000}, layer::L_SPERR, 2, "DOL"});
    sperre({{4000, 4000, 9000, 6000}, layer::L_SPERR, 2});
    sperre({{10000, 0, 10001, 3}, layer::L_SPERR, 2, "DOR"});
    sperre({{12000, 1000, 20000, 2000}, layer::L_SPERR, 3, "", "BG"});
    sperre({{-2000000, 30000, 2000000, 33000}, layer::L_SPERR, 2});   // over more than 1 024 cells
    sperre({{15000, 15000, 15000, 16000}, layer::L_SPERR, 2});      // no area
    const int32_t benutzer = sperre({{6000, 8000, 8000, 10000}, layer::L_SPERR, 2, "USER"});
    bt(benutzer).RegionString = QStringLiteral("100/100/0/0/0/100/100/100");
    for (int i = 0; i < 6; ++i)
        sperre({{i * 1020, 20000, i * 1020 + 1000, 21700}, layer::L_MODUL});
    sperre({{0, 21720, 1000, 23420}, layer::L_MODUL});
    // Last in the list, a shape a candidate reaches into without being covered keeps the overlap.
    const int32_t letzte = sperre({{3000, 24000, 9000, 27000}, layer::L_SPERR, 2, "DUR"});

    struct Liste {
        const char* was;
        bool reihen;
    };
    for (const Liste liste : {Liste{"Liste wie gebaut", false}, Liste{"Reihen zusammengefasst", true}}) {
        machASperr(11, 0, 0);
        if (liste.reihen)
            ImproveAsperr();
        baueSperrIndex();
        auto& index = editing::state().Sperrliste.index;
        ASSERT_FALSE(index.immer.empty()) << "the wide blocker lies outside the cells";
        int geprueft = 0;
        int gesperrt = 0;
        int ueberlappungBleibt = 0;
        for (int32_t y = -4000; y <= 34000; y += 1130)
            for (int32_t x = -5000; x <= 24000; x += 910)
                for (const RECTL r : {RECTL{x, y, x + 1000, y + 1700}, RECTL{x, y, x + 7, y + 3}, RECTL{x, y, x, y + 1700}})
                    for (const int layerNr : {layer::L_MODUL, layer::L_MONT2})
                        for (const int32_t nummer : {0, 12, letzte}) {
                            index.gebaut = false;
                            const int32_t ganz = pruefe(r, layerNr, nummer);
                            const RECTL ganzRechteck = editing::state().SperrRechteck;
                            index.gebaut = true;
                            const int32_t gitter = pruefe(r, layerNr, nummer);
                            const RECTL& o = editing::state().SperrRechteck;
                            if (gitter != ganz || o.Left != ganzRechteck.Left || o.Top != ganzRechteck.Top ||
                                o.Right != ganzRechteck.Right || o.Bottom != ganzRechteck.Bottom) {
                                FAIL() << liste.was << ' ' << text(r).toStdString() << " Layer " << layerNr << " Nummer " << nummer << ": "
                                       << gitter << ' ' << text(o).toStdString() << " statt " << ganz << ' '
                                       << text(ganzRechteck).toStdString();
                            }
                            ++geprueft;
                            gesperrt += ganz != 0;
                            ueberlappungBleibt += ganz == 0 && ganzRechteck.Left < ganzRechteck.Right;
                        }
        // The cases reach both answers.
        EXPECT_GT(gesperrt, geprueft / 10) << liste.was;
        EXPECT_LT(gesperrt, geprueft - geprueft / 10) << liste.was;
        EXPECT_GT(ueberlappungBleibt, 0) << liste.was;
    }

    // A list built again drops the grid: a blocker added since is found.
    baueSperrIndex();
    EXPECT_EQ(pruefe({40000, 40000, 41000, 41000}, layer::L_MODUL), 0);
    const int32_t neu = sperre({{40500, 40500, 42000, 42000}, layer::L_SPERR, 2});
    machASperr(11, 0, 0);
    EXPECT_NE(pruefe({40000, 40000, 41000, 41000}, layer::L_MODUL), 0);
    EXPECT_EQ(editing::state().Sperrliste.SperrNr[static_cast<size_t>(pruefe({40000, 40000, 41000, 41000}, layer::L_MODUL))], neu);
}
