// Appending the buffer record b2: the new component with its picture, list line, drawing,
// rectangle and undo entry; the stamp of a mounting run; failing steps; 32-bit indices.
#include "EditingFixture.h"
#include "core/BauteilBinaer.h"
#include "editing/Anhaengen.h"
#include "editing/Raster.h"
#include "editing/Undo.h"
#include "library/Bibliothek.h"
#include <stdexcept>

using namespace editing;

// Component 1 is the desk-layer surface, so the first append lands at index 2 unless a test raises
// the count. The b2 record carries MontageNummer 1 and MontageTyp 9, which differ from the 7 and 3
// of the run used below, so a stamped value can be told from one copied out of b2.
class AnhaengenTest : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        bauteil(0, 0, 5000, 4000, layer::L_DESK);
        Bauteil& b2 = core::state().b2;
        b2 = teil(QStringLiteral("SCHIENE"), QStringLiteral("schiene"), layer::L_MONT1, 1700, 1000);
        b2.PosX = 100;
        b2.PosY = 200;
        b2.MontageNummer = 1;
        b2.MontageTyp = 9;
    }

    QStringList protZeilen() const
    {
        QStringList t;
        for (const QString& z : core::protokoll().zeilen())
            t << z.section(' ', 1);   // without the time
        return t;
    }
};

// The append raises AnzahlBauteile and writes the new index into both the stored component and b2.
// The rectangle is worked out from position and size: 100 + 1700 = 1800 on the right, 200 + 1000 =
// 1200 at the bottom.
TEST_F(AnhaengenTest, SchritteInIhrerReihenfolge)
{
    uhr.set(7777);
    neuesBauteilAusb2(1);
    const core::State& cs = core::state();
    ASSERT_EQ(cs.AnzahlBauteile, 2);
    EXPECT_EQ(cs.pBauteilMax, 2);
    const Bauteil& neu = cs.Bauteile.at(2);
    EXPECT_EQ(neu.Nummer, 2);
    EXPECT_EQ(cs.b2.Nummer, 2);
    EXPECT_EQ(neu.Id, "SCHIENE");
    EXPECT_EQ((QList<int32_t>{neu.Rechteck.Left, neu.Rechteck.Top, neu.Rechteck.Right, neu.Rechteck.Bottom}),
              (QList<int32_t>{100, 200, 1800, 1200}));
    EXPECT_EQ(liste, QStringList{" 2 schiene"});
    EXPECT_EQ(log, (QStringList{"zeig 2 1 1", "vorn 2"}));
    const auto& bilder = drawing::state().deskBilder.pBauteil;
    // A failed ASSERT leaves the test here, before bilder[2] would be read past the end.
    ASSERT_GT(bilder.size(), 2u);
    EXPECT_TRUE(bilder[2].geladen);
    EXPECT_EQ(bilder[2].tag, " 2");

    // UndoListe is used from index 1 on; the entry's Zeit is the value the test clock was set to.
    const UndoEintrag& e = state().UndoListe.at(1);
    EXPECT_EQ((QList<int32_t>{e.Nr, e.Art, e.Auto, e.Zeit}), (QList<int32_t>{2, UndoNeu, 1, 7777}));
    EXPECT_EQ(state().UndoAnzahl, 1);
    // The roof's changed flags are the caller's.
    EXPECT_EQ(project::state().dach.Dirty, 0);
}

// The stamp of the mounting run: component and b2.MontageNummer, never b2.MontageTyp.
TEST_F(AnhaengenTest, StempelDesMontagelaufs)
{
    // nummer and typ are expected in the new component, b2Nummer and b2Typ in b2 afterwards. A run
    // numbered 0 counts as no run, so the 1 and 9 from b2 stay.
    struct Fall {
        const char* was;
        bool dienst;
        MontageLauf lauf;
        int32_t nummer, typ, b2Nummer, b2Typ;
    };
    const Fall faelle[] = {
        {"inside a run", true, {7, 3}, 7, 3, 7, 9},
        {"outside a run", true, {0, 0}, 1, 9, 1, 9},
        {"no mounting installed", false, {}, 1, 9, 1, 9},
    };
    for (const Fall& f : faelle) {
        // Each case needs a fresh b2 and component list. Otherwise the 7 stamped into
        // b2.MontageNummer by the first case would still be there in the second, which expects 1.
        TearDown();
        SetUp();
        if (f.dienst)
            state().dienste.aktMontageLauf = [&f] { return f.lauf; };
        neuesBauteilAusb2(1);
        const Bauteil& neu = core::state().Bauteile.at(2);
        const Bauteil& b2 = core::state().b2;
        EXPECT_EQ((QList<int32_t>{neu.MontageNummer, neu.MontageTyp, b2.MontageNummer, b2.MontageTyp}),
                  (QList<int32_t>{f.nummer, f.typ, f.b2Nummer, f.b2Typ}))
            << f.was;
    }
}

TEST_F(AnhaengenTest, ZweimalOhneNeuesFuellenGibtGleicheBauteile)
{
    Bauteil& b2 = core::state().b2;
    // The append does not reset these flags, so a caller that wants a live, unselected component
    // has to clear them in b2 first.
    b2.Loeschflag = 1;
    b2.Selektiert = 1;
    b2.Gesperrt = 1;
    neuesBauteilAusb2(0);
    neuesBauteilAusb2(0);
    // Taken by value, because its Nummer is set to 3 below to make the two binary records
    // comparable without touching the stored component.
    Bauteil erstes = core::state().Bauteile.at(2);
    const Bauteil& zweites = core::state().Bauteile.at(3);
    EXPECT_EQ(erstes.Nummer, 2);
    EXPECT_EQ(zweites.Nummer, 3);
    // Taken over as b2 holds them.
    EXPECT_EQ((QList<int>{zweites.Loeschflag, zweites.Selektiert, zweites.Gesperrt}), (QList<int>{1, 1, 1}));
    erstes.Nummer = 3;
    QByteArray a, b;
    ASSERT_TRUE(schreibBauteilBinaer(a, erstes));
    ASSERT_TRUE(schreibBauteilBinaer(b, zweites));
    EXPECT_EQ(a, b);
    EXPECT_EQ(liste, (QStringList{" 2 schiene", " 3 schiene"}));
}

TEST_F(AnhaengenTest, UndoNimmtDasNeueBauteilZurueck)
{
    neuesBauteilAusb2(0);
    // Entries carry the clock's time, so the two appends differ by 2000 in Zeit, and the undo
    // takes back component 3 alone.
    uhr.advance(2000);
    neuesBauteilAusb2(0);
    log.clear();
    doUndo();
    EXPECT_EQ(core::state().Bauteile.at(3).Loeschflag, 1);
    EXPECT_EQ(core::state().Bauteile.at(2).Loeschflag, 0);
    EXPECT_EQ(log, QStringList{"weg 3"});
    // Undo only sets Loeschflag; the slot stays counted. That is why the next append gets index 4
    // and not 3 again.
    EXPECT_EQ(core::state().AnzahlBauteile, 3);

    // Appending now drops the undone entry from the redo side.
    neuesBauteilAusb2(0);
    EXPECT_EQ(state().UndoAnzahl, 2);
    EXPECT_EQ(state().UndoPos, 2);
    EXPECT_EQ(state().UndoListe.at(2).Nr, 4);
    // Nothing is left to redo, so component 3 must stay deleted.
    doRedo();
    EXPECT_EQ(core::state().Bauteile.at(3).Loeschflag, 1);
}

// A failing step is logged and the next ones still run.
TEST_F(AnhaengenTest, FehlerInEinemSchrittLaesstDieAnderenLaufen)
{
    drawing::state().dienste.zeigbauteil = [](int32_t, int, int) { throw std::runtime_error("kein Bild"); };
    neuesBauteilAusb2(0);
    EXPECT_TRUE(protZeilen().contains("F:neuesBauteilAusb2 kein Bild")) << protZeilen().join('|').toStdString();
    EXPECT_EQ(core::state().AnzahlBauteile, 2);
    EXPECT_EQ(core::state().Bauteile.at(2).Rechteck.Right, 1800);
    // The replaced service throws instead of recording, so only the later step shows up in the
    // log.
    EXPECT_EQ(log, QStringList{"vorn 2"});
    EXPECT_EQ(state().UndoAnzahl, 1);
}

// Indices beyond 16 bits: component, picture and undo entry.
TEST_F(AnhaengenTest, IndizesUeber32767)
{
    echteBilder();
    auto& cs = core::state();
    // Slots 0 to 40000 exist, so the append must grow the list to reach 40001. Held in a signed
    // 16-bit index, that number would wrap to -25535.
    cs.Bauteile.resize(40001);
    cs.AnzahlBauteile = 40000;
    cs.pBauteilMax = 40000;
    neuesBauteilAusb2(1);
    EXPECT_EQ(cs.AnzahlBauteile, 40001);
    EXPECT_EQ(cs.Bauteile.at(40001).Nummer, 40001);
    const auto& bilder = drawing::state().deskBilder.pBauteil;
    ASSERT_GT(bilder.size(), 40001u);
    EXPECT_EQ(bilder[40001].tag, " 40001");
    EXPECT_EQ(state().UndoListe.at(1).Nr, 40001);
    // A failing step is caught and logged, so an index error inside one would otherwise go
    // unnoticed here.
    EXPECT_TRUE(protZeilen().filter("F:").isEmpty()) << protZeilen().join('|').toStdString();
}

// The library's command lines and the roof's raster snapping reach editing and the roof.
TEST_F(AnhaengenTest, BibliothekUndRasterGehenDurchEditing)
{
    auto& cs = core::state();
    cs.ToolBauteile.push_back(teil(QStringLiteral("MOD250"), QStringLiteral("modul"), layer::L_MODUL, 1000, 1700));
    // The count is the highest used index, one less than the size, because slot 0 is not counted.
    cs.AnzahlToolBauteile = static_cast<int32_t>(cs.ToolBauteile.size()) - 1;
    library::state().BauteilBefehle << QStringLiteral("NEU;MOD250;1234;995;1703;0");
    fuehreBauteilBefehleAus();
    ASSERT_EQ(cs.AnzahlBauteile, 2);
    EXPECT_EQ(state().UndoAnzahl, 1);
    EXPECT_EQ(liste, QStringList{" 2 modul"});

    // The width is off by more than two raster steps: a new Id from the roof's counter.
    project::state().dach.IdCount = 41;
    // The new Id is built from the old one, an "@" and the counter after it was raised: 41 becomes
    // 42.
    int32_t rasterPos = 1, rasterTeil = 1;
    checkRaster(rasterPos, rasterTeil, 2);
    EXPECT_EQ(cs.Bauteile.at(2).Id, "MOD250@42");
    EXPECT_EQ(project::state().dach.IdCount, 42);
}
