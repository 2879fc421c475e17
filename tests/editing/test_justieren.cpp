#include "AusrichtungFixture.h"
#include "editing/Justieren.h"
#include "editing/Undo.h"
#include <vector>

// Aligning a selection to a reference component: the sizes follow the reference within a
// ratio limit, the positions fall onto a raster of reference size plus gap, and everything
// reaches the placed components through the recorded move.

using namespace editing;

namespace {

struct Pos {
    int32_t x, y;
};

} // namespace

class JustierTest : public AusrichtungTest {
protected:
    std::vector<Pos> positionen(const std::vector<int32_t>& nrn)
    {
        std::vector<Pos> p;
        for (int32_t k : nrn)
            p.push_back({bt(k).PosX, bt(k).PosY});
        return p;
    }
    // The working list filled directly, entries in the given order.
    void liste(const std::vector<Bauteil>& eintraege)
    {
        auto& st = state();
        st.SelektionsListe.assign(1, Bauteil());
        for (const Bauteil& b : eintraege)
            st.SelektionsListe.push_back(b);
        st.SelektionsZahl = static_cast<int32_t>(eintraege.size());
    }
    static Bauteil eintrag(int32_t x, int32_t y, int32_t w, int32_t h)
    {
        Bauteil b;
        b.PosX = x;
        b.PosY = y;
        b.Istbreite = w;
        b.Isthoehe = h;
        return b;
    }
    const Bauteil& e(int32_t i) { return state().SelektionsListe[static_cast<size_t>(i)]; }
};

TEST_F(JustierTest, ReferenzMussZurSelektionGehoeren)
{
    const int32_t a = modul(100, 100);
    const int32_t b = modul(2000, 120, 1650, 990);
    const int32_t fremd = modul(4000, 100, 1700, 1000, false);
    for (int32_t nr : {fremd, 0, 99}) {
        ui->messages.clear();
        adjustSelection(nr, 1, 20, 20, 0, 0, 0);
        EXPECT_EQ(ui->texts(), QStringList{justieren::NichtSelektiert}) << nr;
    }
    EXPECT_EQ(bt(b).Istbreite, 1650);
    EXPECT_EQ(bt(b).PosX, 2000);
    EXPECT_EQ(bt(a).PosY, 100);
    EXPECT_FALSE(state().bauteileJustiert);
}

TEST_F(JustierTest, GroessenAngleichenMitGrenze)
{
    struct Fall {
        const char* was;
        const char* buchstaben;
        float grenze;
        int32_t w, h;           // of entry 2; the reference (entry 1) is 1700 x 1000
        int32_t w2, h2;         // afterwards
        const char* bericht;    // empty: no protocol line
    };
    const Fall faelle[] = {
        {"etwas schmaler", "BH", 0, 1650, 1000, 1700, 1000, ""},
        {"zu breit", "BH", 0, 2100, 1000, 2100, 1000, " Br: 2"},
        {"genau an der Grenze", "BH", 0, 2040, 1200, 1700, 1000, ""},
        {"1416 zu schmal", "BH", 0, 1416, 1000, 1416, 1000, " Br: 2"},
        {"1417 nah genug", "BH", 0, 1417, 1000, 1700, 1000, ""},
        {"beides zu groß", "BH", 0, 2100, 1300, 2100, 1300, " Br: 2 Ho: 2"},
        {"nur die Höhe", "H", 0, 2100, 900, 2100, 1000, ""},
        {"Grenze 3 genau", "BH", 3, 5100, 3000, 1700, 1000, ""},
        {"Grenze 3 überschritten", "BH", 3, 5101, 1000, 5101, 1000, " Br: 2"},
    };
    for (const auto& f : faelle) {
        neu();
        liste({eintrag(0, 0, 1700, 1000), eintrag(5, 7, f.w, f.h)});
        adjustSizeBT(QString::fromUtf8(f.buchstaben), 1, f.grenze);
        EXPECT_EQ(e(2).Istbreite, f.w2) << f.was;
        EXPECT_EQ(e(2).Isthoehe, f.h2) << f.was;
        EXPECT_EQ(e(1).Istbreite, 1700) << f.was;
        const QStringList erwartet =
            *f.bericht ? QStringList{QStringLiteral("Es wurden 1 Teile wegen zu großer Größendifferenzen nicht "
                                                    "angepasst !\r\n Teile:") + QString::fromUtf8(f.bericht)}
                       : QStringList{};
        EXPECT_EQ(prot, erwartet) << f.was;
    }
}

TEST_F(JustierTest, BuchstabenUndZaehlung)
{
    // Widths 1700 (reference), 1650 and 2100: the middle one follows, the last is reported
    // with its list position; X and Y take over the reference's position.
    liste({eintrag(10, 20, 1700, 1000), eintrag(30, 40, 1650, 1000), eintrag(50, 60, 2100, 1000),
           eintrag(70, 80, 1000, 2000)});
    adjustSizeBT(QStringLiteral("BHXYQ"), 1, 0);
    EXPECT_EQ(e(2).Istbreite, 1700);
    EXPECT_EQ(e(3).Istbreite, 2100);
    for (int32_t i = 2; i <= 4; ++i) {
        EXPECT_EQ(e(i).PosX, 10);
        EXPECT_EQ(e(i).PosY, 20);
    }
    EXPECT_EQ(prot, QStringList{"Es wurden 2 Teile wegen zu großer Größendifferenzen nicht angepasst !\r\n"
                                " Teile: Br: 3 Br: 4 Ho: 4"});
}

TEST_F(JustierTest, SechsModuleInZweiReihen)
{
    // Placed roughly in two rows of three, the reference top left.
    const int32_t ref = modul(1000, 500);
    const std::vector<int32_t> nrn{ref,
                                   modul(2730, 510, 1690, 1000),
                                   modul(4450, 490),
                                   modul(990, 1530, 1700, 1010),
                                   modul(2720, 1525),
                                   modul(4460, 1540)};
    adjustSelection(ref, 1, 20, 20, 0, 0, 0);
    const std::vector<Pos> erwartet{{1000, 500}, {2720, 500}, {4440, 500}, {1000, 1520}, {2720, 1520}, {4440, 1520}};
    const auto ist = positionen(nrn);
    for (size_t i = 0; i < nrn.size(); ++i) {
        EXPECT_EQ(ist[i].x, erwartet[i].x) << i;
        EXPECT_EQ(ist[i].y, erwartet[i].y) << i;
        EXPECT_EQ(bt(nrn[i]).Istbreite, 1700) << i;
        EXPECT_EQ(bt(nrn[i]).Isthoehe, 1000) << i;
        EXPECT_EQ(bt(nrn[i]).Rechteck.Right, erwartet[i].x + 1700) << i;
    }
    EXPECT_TRUE(state().bauteileJustiert);
    EXPECT_TRUE(ui->prompts.isEmpty());
    // The working list is in row order afterwards, with each entry's index in Bauteile.
    ASSERT_EQ(state().SelektionsZahl, 6);
    for (int32_t i = 1; i <= 6; ++i)
        EXPECT_EQ(e(i).Nummer, nrn[static_cast<size_t>(i) - 1]);
    EXPECT_EQ(e(4).RasterZeile, 1);
    EXPECT_EQ(e(6).RasterSpalte, 2);
    EXPECT_EQ(project::state().dach.Dirty, 1);

    // One Undo takes the whole alignment back.
    EXPECT_EQ(state().UndoAnzahl, 6);
    uhr.advance(2000);
    doUndo();
    EXPECT_EQ(state().UndoPos, 0);
    EXPECT_EQ(lage(nrn[0]), "1000 500 1700 1000");
    EXPECT_EQ(lage(nrn[1]), "2730 510 1690 1000");
    EXPECT_EQ(lage(nrn[3]), "990 1530 1700 1010");
    EXPECT_EQ(lage(nrn[5]), "4460 1540 1700 1000");
    EXPECT_TRUE(meldungen().isEmpty());
}

TEST_F(JustierTest, EineReiheBehaeltDieReferenzschritte)
{
    struct Fall {
        const char* was;
        std::vector<Bauteil> eintraege;
        int32_t sx, sy;
    };
    const Fall faelle[] = {
        {"eine Reihe", {eintrag(0, 0, 1700, 1000), eintrag(1750, 30, 1700, 1000), eintrag(3500, -20, 1700, 1000)},
         1700, 1000},
        {"ein Bauteil", {eintrag(0, 0, 1700, 1000)}, 1700, 1000},
        {"eine Spalte", {eintrag(0, 0, 1700, 1000), eintrag(10, 1100, 1700, 1000)}, 1700, 1000},
        // Wide gaps: the spread is the same at every step, so the first step stays.
        {"zwei Reihen weit", {eintrag(0, 0, 1700, 1000), eintrag(2000, 0, 1700, 1000), eintrag(0, 1300, 1700, 1000),
                              eintrag(2000, 1300, 1700, 1000)},
         1700, 1000},
    };
    for (const auto& f : faelle) {
        std::vector<Bauteil> l{Bauteil()};
        l.insert(l.end(), f.eintraege.begin(), f.eintraege.end());
        const RasterSuche r = sucheEngesRaster(l, static_cast<int32_t>(f.eintraege.size()), 1);
        EXPECT_EQ(r.bestSx, f.sx) << f.was;
        EXPECT_EQ(r.bestSy, f.sy) << f.was;
    }
}

TEST_F(JustierTest, RastersucheEndetBeimErstenZusammenstoss)
{
    // Two modules 1900 mm apart share a column from a step of 3800 on; the column search
    // (up to 2040) ends only with the range, the row search then uses step 2041.
    std::vector<Bauteil> l{Bauteil(), eintrag(0, 0, 1700, 1000), eintrag(1900, 0, 1700, 1000)};
    RasterSuche r = sucheEngesRaster(l, 2, 1);
    EXPECT_EQ(r.spaltenSchritt, 2041);
    EXPECT_EQ(r.schritte, (2040 - 1700 + 1) + (1200 - 1000 + 1));

    // Entries lying on top of each other collide at the first step of both searches.
    l = {Bauteil(), eintrag(0, 0, 1700, 1000), eintrag(100, 50, 1700, 1000)};
    r = sucheEngesRaster(l, 2, 1);
    EXPECT_EQ(r.spaltenSchritt, 1699);
    EXPECT_EQ(r.bestSx, 1700);
    EXPECT_EQ(r.schritte, 2);
}

TEST_F(JustierTest, VertikalesSchliessen)
{
    // A column of three; the middle one is too high to be equalised (ratio over 1.2), so the
    // raster leaves the gap below it wrong and the closing corrects it.
    struct Fall {
        const char* was;
        int32_t hoeheMitte;
        int eng;
        int32_t yUnten;
        QStringList prot;
    };
    const Fall faelle[] = {
        {"überlappt", 1300, 0, 2340,
         {"Es wurden 1 Teile wegen zu großer Größendifferenzen nicht angepasst !\r\n Teile: Ho: 2",
          "Es mussten 1 Korrekturen vorgenommen werden...", "Werte: 300"}},
        {"zu weit, außer Fangweite", 800, 0, 2040,
         {"Es wurden 1 Teile wegen zu großer Größendifferenzen nicht angepasst !\r\n Teile: Ho: 2"}},
        {"zu weit, sehr eng", 800, 1, 1840,
         {"Es wurden 1 Teile wegen zu großer Größendifferenzen nicht angepasst !\r\n Teile: Ho: 2",
          "Es mussten 1 Korrekturen vorgenommen werden...", "Werte:-200"}},
    };
    for (const auto& f : faelle) {
        neu();
        const int32_t oben = modul(0, 0);
        const int32_t mitte = modul(0, 1030, 1700, f.hoeheMitte);
        const int32_t unten = modul(0, 2350);
        // A neighbour column right of it is not in the column range and stays.
        const int32_t rechts = modul(1720, 2350);
        adjustSelection(oben, 1, 20, 20, f.eng, 0, 0);
        EXPECT_EQ(bt(mitte).PosY, 1020) << f.was;
        EXPECT_EQ(bt(unten).PosY, f.yUnten) << f.was;
        EXPECT_EQ(bt(rechts).PosY, 2040) << f.was;
        EXPECT_EQ(prot, f.prot) << f.was;
    }
}

TEST_F(JustierTest, SehrEngZiehtKeineTiefereReiheHoch)
{
    // Three regular rows: the catch distance of 2000 mm reaches the third row from the first,
    // but the second row lies at the right gap in between, so nothing moves.
    const int32_t r0 = modul(0, 0);
    const int32_t r1 = modul(5, 1025);
    const int32_t r2 = modul(-5, 2035);
    adjustSelection(r0, 1, 20, 20, 1, 0, 0);
    EXPECT_EQ(bt(r0).PosY, 0);
    EXPECT_EQ(bt(r1).PosY, 1020);
    EXPECT_EQ(bt(r2).PosY, 2040);
    EXPECT_TRUE(prot.isEmpty()) << prot.join("|").toStdString();
}

TEST_F(JustierTest, Luftfragen)
{
    struct Fall {
        const char* was;
        QStringList eingaben;   // missing answers cancel
        int32_t noSize;
        bool justiertDanach;
        int32_t x2, w2;         // of the second module
        int fragen;
    };
    // The second module: 1650 wide at x 1800; aligned with gaps 20 it goes to x 1720.
    const Fall faelle[] = {
        {"Abbruch der ersten Frage", {}, 0, false, 1800, 1650, 1},
        {"leere erste Antwort", {""}, 0, false, 1800, 1650, 1},
        {"Abbruch der zweiten Frage", {"20"}, 0, false, 1800, 1650, 2},
        {"Abstand belassen, Größe angeglichen", {"-1"}, 0, true, 1800, 1700, 1},
        {"Y belassen", {"20", "-1"}, 0, true, 1800, 1700, 2},
        {"ausgerichtet", {"20", "30"}, 0, true, 1720, 1700, 2},
        {"ohne Größenänderung", {"20", "30"}, 1, true, 1720, 1650, 2},
        {"Zahl mit Rest", {"20mm", "30.4"}, 0, true, 1720, 1700, 2},
    };
    for (const auto& f : faelle) {
        neu();
        state().bauteileJustiert = true;
        const int32_t ref = modul(0, 0);
        const int32_t b = modul(1800, 10, 1650, 1000);
        ui->inputs = f.eingaben;
        adjustSelection(ref, 0, 0, 0, 0, f.noSize, 0);
        EXPECT_EQ(state().bauteileJustiert, f.justiertDanach) << f.was;
        EXPECT_EQ(bt(b).PosX, f.x2) << f.was;
        EXPECT_EQ(bt(b).Istbreite, f.w2) << f.was;
        ASSERT_EQ(ui->prompts.size(), f.fragen) << f.was;
        const QStringList titel{justieren::LuftXTitel, justieren::LuftYTitel};
        for (int i = 0; i < f.fragen; ++i) {
            EXPECT_EQ(ui->prompts[i], justieren::LuftPrompt) << f.was;
            EXPECT_EQ(ui->inputTitles[i], titel[i]) << f.was;
            EXPECT_EQ(ui->inputDefaults[i], i == 0 ? "20" : "30") << f.was;
        }
        EXPECT_TRUE(ui->messages.isEmpty()) << f.was;
    }
}

TEST_F(JustierTest, NeueStandardluft)
{
    struct Fall {
        const char* x;
        const char* y;
        int antwort;        // to the question, when asked
        bool gefragt;
        int32_t luftX, luftY;
    };
    const Fall faelle[] = {
        {"20", "30", platform::Yes, false, 20, 30},   // the standard already
        {"20", "20", platform::No, true, 20, 30},
        {"20", "20", platform::Yes, true, 20, 20},
        {"49", "10", platform::Yes, true, 49, 10},
        {"50", "10", platform::Yes, false, 20, 30},   // 50 mm or more is no module gap
        {"10", "50", platform::Yes, false, 20, 30},
        {"-1", "", platform::Yes, false, 20, 30},      // positions kept: nothing to remember
    };
    for (const auto& f : faelle) {
        neu();
        const int32_t ref = modul(0, 0);
        modul(1800, 10);
        ui->inputs = {QString::fromUtf8(f.x), QString::fromUtf8(f.y)};
        ui->answers = {f.antwort};
        adjustSelection(ref, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(ui->texts(), f.gefragt ? QStringList{justieren::StandardFrage} : QStringList{}) << f.x << f.y;
        EXPECT_EQ(core::einstellungen().ModulLuftX, f.luftX) << f.x << f.y;
        EXPECT_EQ(core::einstellungen().ModulLuftY, f.luftY) << f.x << f.y;
    }
}

TEST_F(JustierTest, NurGroesse)
{
    // Sizes only: limit 3, no question, the positions stay; with "ohne Größenänderung" as well
    // nothing changes, but the components count as aligned.
    for (int noSize : {0, 1}) {
        neu();
        const int32_t ref = modul(0, 0);
        const int32_t b = modul(1800, 10, 4000, 2500);
        adjustSelection(ref, 0, 0, 0, 0, noSize, 1);
        EXPECT_EQ(bt(b).Istbreite, noSize ? 4000 : 1700);
        EXPECT_EQ(bt(b).Isthoehe, noSize ? 2500 : 1000);
        EXPECT_EQ(bt(b).PosX, 1800);
        EXPECT_TRUE(ui->prompts.isEmpty());
        EXPECT_TRUE(state().bauteileJustiert);
    }
}

TEST_F(JustierTest, BauteileOhneGroesseWerdenUebergangen)
{
    // Without width or height a component can be neither compared nor placed: it stays where
    // it is and the rest is aligned.
    const int32_t ref = modul(0, 0);
    const int32_t leer = modul(1800, 10, 0, 1000);
    const int32_t b = modul(10, 1100, 1650, 1000);
    const int32_t flach = modul(3600, 5, 1700, 0);
    adjustSelection(ref, 1, 20, 20, 0, 0, 0);
    EXPECT_EQ(bt(b).PosX, 0);
    EXPECT_EQ(bt(b).PosY, 1020);
    EXPECT_EQ(bt(b).Istbreite, 1700);
    EXPECT_EQ(bt(leer).PosX, 1800);
    EXPECT_EQ(bt(leer).Istbreite, 0);
    EXPECT_EQ(bt(flach).Isthoehe, 0);
    EXPECT_EQ(prot, (QStringList{"Justieren: Bauteil 2 hat keine Größe und wird nicht ausgerichtet",
                                 "Justieren: Bauteil 4 hat keine Größe und wird nicht ausgerichtet"}));
    EXPECT_EQ(state().SelektionsZahl, 2);

    // A reference without size: nothing to align to, nothing changes.
    neu();
    const int32_t ref0 = modul(0, 0, 0, 0);
    const int32_t c = modul(1790, 1100, 1650, 1000);
    adjustSelection(ref0, 1, 20, 20, 0, 0, 0);
    EXPECT_EQ(bt(c).PosX, 1790);
    EXPECT_EQ(bt(c).Istbreite, 1650);
    EXPECT_FALSE(state().bauteileJustiert);
    EXPECT_EQ(prot, QStringList{"Justieren: Bauteil 1 hat keine Größe und wird nicht ausgerichtet"});
}

TEST_F(JustierTest, NurLebendeSelektierteBauteile)
{
    const int32_t ref = modul(0, 0);
    const int32_t geloescht = modul(1800, 10);
    bt(geloescht).Loeschflag = 1;
    const int32_t verborgen = modul(1800, 10);
    bt(verborgen).Loeschflag = 2;
    const int32_t frei = modul(1800, 10, 1700, 1000, false);
    const int32_t b = modul(1800, 10);
    adjustSelection(ref, 1, 20, 20, 0, 0, 0);
    EXPECT_EQ(bt(b).PosX, 1720);
    for (int32_t k : {geloescht, verborgen, frei})
        EXPECT_EQ(bt(k).PosX, 1800) << k;
    EXPECT_EQ(state().SelektionsZahl, 2);
}

TEST_F(JustierTest, Satzsortierungen)
{
    const std::vector<Bauteil> quelle{Bauteil(), eintrag(3000, 0, 1, 1), eintrag(0, 2000, 1, 1),
                                      eintrag(0, 0, 1, 1), eintrag(3000, 2000, 1, 1), eintrag(-500, 7, 1, 1)};
    struct Fall {
        bool zeilen;
        std::vector<int32_t> reihenfolgeX, reihenfolgeY;
    };
    const Fall faelle[] = {
        {false, {-500, 0, 0, 3000, 3000}, {7, 0, 2000, 0, 2000}},
        {true, {0, 3000, -500, 0, 3000}, {0, 0, 7, 2000, 2000}},
    };
    for (const auto& f : faelle) {
        std::vector<Bauteil> ziel;
        std::vector<int16_t> codes;
        if (f.zeilen)
            sortiereBauteileZeilenweise(5, quelle, ziel, codes);
        else
            sortiereBauteileSpaltenweise(5, quelle, ziel, codes);
        ASSERT_EQ(ziel.size(), 6u);
        for (size_t i = 1; i <= 5; ++i) {
            EXPECT_EQ(ziel[i].PosX, f.reihenfolgeX[i - 1]) << f.zeilen << i;
            EXPECT_EQ(ziel[i].PosY, f.reihenfolgeY[i - 1]) << f.zeilen << i;
            EXPECT_EQ(codes[i], 1);
        }
    }
    // Sorting a list into itself; entries beyond count stay.
    std::vector<Bauteil> l = quelle;
    std::vector<int16_t> codes(10, 0);
    sortiereBauteileZeilenweise(3, l, l, codes);
    EXPECT_EQ(l[1].PosX, 0);
    EXPECT_EQ(l[2].PosX, 3000);
    EXPECT_EQ(l[3].PosY, 2000);
    EXPECT_EQ(l[4].PosX, 3000);
    EXPECT_EQ(codes[4], 0);
    // A correct sort shows no message.
    EXPECT_TRUE(ui->messages.isEmpty());
}
