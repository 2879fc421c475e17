// Undo and redo: entries closer than 1000 ms are undone as one group, redo puts back one entry
// per call, a new entry drops the redo side, and every undo or redo marks the roof changed.
#include "EditingFixture.h"
#include "core/BauteilAbfragen.h"
#include "editing/Undo.h"
#include "project/DachWechsel.h"

using namespace editing;

namespace {

const QString KeinUndo = QStringLiteral("Kein weiteres Undo möglich");

} // namespace

class UndoTest : public EditingTest {
protected:
    // Component k moved to x (y, size unchanged) with an entry, after `nach` ms.
    void schiebe(int32_t k, int32_t x, int64_t nach)
    {
        uhr.advance(nach);
        verschiebeBauteilMitUndo(k, x, bt(k).PosY, bt(k).Istbreite, bt(k).Isthoehe, 0);
    }
    int32_t pos() const { return state().UndoPos; }
    int32_t anzahl() const { return state().UndoAnzahl; }
};

TEST_F(UndoTest, LeereListeTutNichtsUndZeigtNichts)
{
    const int32_t k = bauteil(100, 100, 1000, 1700);
    doUndo();
    doRedo();
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(lage(k), "100 100 1000 1700");
    EXPECT_EQ(project::state().dach.Dirty, 0);
}

// Three moves 300 ms apart and a fourth 1500 ms after the third.
TEST_F(UndoTest, GruppenNachZeitabstand)
{
    const int32_t a = bauteil(0, 0, 1000, 1700);
    const int32_t b = bauteil(0, 2000, 1000, 1700);
    schiebe(a, 100, 0);
    schiebe(b, 200, 300);
    schiebe(a, 300, 300);
    schiebe(b, 400, 1500);
    ASSERT_EQ(anzahl(), 4);

    doUndo();
    EXPECT_EQ(pos(), 3);
    EXPECT_EQ(lage(b), "200 2000 1000 1700");
    EXPECT_EQ(lage(a), "300 0 1000 1700");

    doUndo();
    EXPECT_EQ(pos(), 0);
    EXPECT_EQ(lage(a), "0 0 1000 1700");
    EXPECT_EQ(lage(b), "0 2000 1000 1700");
    EXPECT_TRUE(meldungen().isEmpty()) << "the oldest entry ends its group";
    EXPECT_EQ(log, (QStringList{"zeig 2 1 0", "zeig 1 1 0", "zeig 2 1 0", "zeig 1 1 0"}));

    doUndo();
    EXPECT_EQ(meldungen(), QStringList{KeinUndo});
    EXPECT_EQ(pos(), 0);
}

TEST_F(UndoTest, RedoEinEintragJeAufrufNachGruppenUndo)
{
    const int32_t a = bauteil(0, 0, 1000, 1700);
    schiebe(a, 100, 0);
    schiebe(a, 200, 300);
    schiebe(a, 300, 300);
    doUndo();
    ASSERT_EQ(lage(a), "0 0 1000 1700");

    const char* nachRedo[] = {"100 0 1000 1700", "200 0 1000 1700", "300 0 1000 1700", "300 0 1000 1700"};
    for (const char* erwartet : nachRedo) {
        doRedo();
        EXPECT_EQ(lage(a), erwartet);
    }
    EXPECT_EQ(pos(), 3);
    EXPECT_EQ(bt(a).Rechteck.Left, 300);
}

TEST_F(UndoTest, NeuerEintragVerwirftRedoSeite)
{
    const int32_t a = bauteil(0, 0, 1000, 1700);
    schiebe(a, 100, 0);
    schiebe(a, 200, 2000);
    doUndo();
    ASSERT_EQ(pos(), 1);
    schiebe(a, 500, 2000);
    EXPECT_EQ(anzahl(), 2);
    EXPECT_EQ(state().UndoListe.size(), 3u);
    doRedo();
    EXPECT_EQ(lage(a), "500 0 1000 1700");
    doUndo();
    EXPECT_EQ(lage(a), "100 0 1000 1700");
}

// The entries keep the low 32 bits of the tick count; groups are told apart by the elapsed time,
// also where those bits wrap or change sign.
TEST_F(UndoTest, GruppenUeberDenUeberlaufDerTicks)
{
    struct Fall {
        const char* was;
        int64_t start;
        int64_t abstand;
        int32_t posNachErstemUndo;
    };
    const Fall faelle[] = {
        {"one group across the 32-bit wrap", (int64_t{1} << 32) - 100, 300, 0},
        {"one group across the sign change", (int64_t{1} << 31) - 100, 300, 0},
        {"two groups across the wrap", (int64_t{1} << 32) - 100, 1500, 2},
        {"two groups across the sign change", (int64_t{1} << 31) - 100, 1500, 2},
        {"one group when ticks are small", 200, 300, 0},
    };
    for (const Fall& f : faelle) {
        allesZuruecksetzen();
        SetUp();
        uhr.set(f.start);
        const int32_t a = bauteil(0, 0, 1000, 1700);
        schiebe(a, 100, 0);
        schiebe(a, 200, 0);
        schiebe(a, 300, f.abstand);
        doUndo();
        EXPECT_EQ(pos(), f.posNachErstemUndo) << f.was;
        EXPECT_TRUE(meldungen().isEmpty()) << f.was;
    }
}

TEST_F(UndoTest, GesperrtesBauteil)
{
    const int32_t k = bauteil(100, 100, 1000, 1700);
    bt(k).Gesperrt = 1;
    verschiebeBauteilMitUndo(k, 500, 600, 1200, 1800, 0);
    EXPECT_EQ(lage(k), "100 100 1000 1700");
    EXPECT_EQ(anzahl(), 0);
    EXPECT_EQ(drawing::state().RegionsNeu, 0);

    verschiebeBauteil(k, 500, 600, 1200, 1800);
    EXPECT_EQ(lage(k), "500 600 1200 1800");
    EXPECT_EQ(bt(k).Rechteck.Right, 1700);
    EXPECT_EQ(bt(k).Rechteck.Bottom, 2400);
    EXPECT_EQ(drawing::state().RegionsNeu, 1);
    EXPECT_EQ(anzahl(), 0);
}

// Which sizes a move keeps: FixX, FixY, and a module while "Module fixe Größe" is on.
TEST_F(UndoTest, FesteGroessenBeimVerschiebenUndRedo)
{
    struct Fall {
        const char* was;
        int layerNr;
        int16_t fixX, fixY;
        bool fixeModule;
        const char* nachher;
    };
    const Fall faelle[] = {
        {"free", layer::L_MODUL, 0, 0, false, "50 60 1200 1800"},
        {"FixX", layer::L_SPERR, 1, 0, false, "50 60 1000 1800"},
        {"FixY", layer::L_SPERR, 0, 1, false, "50 60 1200 1700"},
        {"fixed modules", layer::L_MODUL, 0, 0, true, "50 60 1000 1700"},
        {"fixed modules, not a module", layer::L_SPERR, 0, 0, true, "50 60 1200 1800"},
    };
    for (const Fall& f : faelle) {
        allesZuruecksetzen();
        SetUp();
        core::optionen().ModuleFixeGroesse = f.fixeModule ? 1 : 0;
        const int32_t k = bauteil(0, 0, 1000, 1700, f.layerNr);
        bt(k).FixX = f.fixX;
        bt(k).FixY = f.fixY;
        verschiebeBauteilMitUndo(k, 50, 60, 1200, 1800, 1);
        EXPECT_EQ(lage(k), f.nachher) << f.was;
        const UndoEintrag& e = state().UndoListe[1];
        EXPECT_EQ((QList<int32_t>{e.Auto, e.Art, e.Nr, e.NeuX, e.NeuY, e.NeuBreite, e.NeuHoehe, e.AltX, e.AltY,
                                  e.AltBreite, e.AltHoehe}),
                  (QList<int32_t>{1, UndoVerschieben, k, 50, 60, 1200, 1800, 0, 0, 1000, 1700}))
            << f.was;
        EXPECT_EQ(e.Zeit, 5000);

        doUndo();
        EXPECT_EQ(lage(k), "0 0 1000 1700") << f.was;
        doRedo();
        EXPECT_EQ(lage(k), f.nachher) << f.was;

        // The plain move follows the same rules.
        const int32_t k2 = bauteil(0, 0, 1000, 1700, f.layerNr);
        bt(k2).FixX = f.fixX;
        bt(k2).FixY = f.fixY;
        verschiebeBauteil(k2, 50, 60, 1200, 1800);
        EXPECT_EQ(lage(k2), f.nachher) << f.was;
    }
}

// Undo restores the recorded values as they are, without the fixed-size rules.
TEST_F(UndoTest, UndoSetztAlteWerteOhneFesteGroesse)
{
    const int32_t k = bauteil(0, 0, 1000, 1700);
    verschiebeBauteilMitUndo(k, 10, 10, 1000, 1700, 0);
    core::optionen().ModuleFixeGroesse = 1;
    state().UndoListe[1].AltBreite = 990;
    doUndo();
    EXPECT_EQ(lage(k), "0 0 990 1700");
    EXPECT_EQ(bt(k).Rechteck.Right, 990);
}

TEST_F(UndoTest, KategorieFolgtDerForm)
{
    const int32_t k = bauteil(0, 0, 1000, 1700);
    bt(k).Kategorie = QStringLiteral("MR1");
    verschiebeBauteilMitUndo(k, 0, 0, 1700, 1000, 0);
    EXPECT_EQ(bt(k).Kategorie, "MR2");
    EXPECT_EQ(meldungen(), QStringList{"Bauteilkategorie wegen Modulmaßen nach QUER korrigiert 1"});
    // Undo and redo leave the category alone.
    doUndo();
    EXPECT_EQ(bt(k).Kategorie, "MR2");
}

TEST_F(UndoTest, LoeschenUndHinzufuegen)
{
    const int32_t a = bauteil(0, 0, 1000, 1700);
    const int32_t b = bauteil(0, 2000, 1000, 1700);
    loescheBauteilMitUndo(a);
    EXPECT_EQ(bt(a).Loeschflag, 1);
    EXPECT_EQ(log, QStringList{"weg 1"});
    EXPECT_EQ(state().UndoListe[1].Art, UndoLoeschen);
    merkUndoNeu(1);
    EXPECT_EQ(state().UndoListe[2].Art, UndoNeu);
    EXPECT_EQ(state().UndoListe[2].Nr, b);
    EXPECT_EQ(state().UndoListe[2].Auto, 1);

    log.clear();
    doUndo();   // both, one group
    EXPECT_EQ(bt(b).Loeschflag, 1);
    EXPECT_EQ(bt(a).Loeschflag, 0);
    EXPECT_EQ(bt(a).Extra, -1);
    EXPECT_EQ(log, (QStringList{"weg 2", "zeig 1 0 0"}));
    EXPECT_EQ(core::state().AnzahlBauteile, 2);

    log.clear();
    doRedo();
    doRedo();
    EXPECT_EQ(bt(a).Loeschflag, 1);
    EXPECT_EQ(bt(b).Loeschflag, 0);
    EXPECT_EQ(log, (QStringList{"weg 1", "zeig 2 0 0"}));
}

TEST_F(UndoTest, UndoUndRedoMarkierenDasDachGeaendert)
{
    struct Fall {
        const char* was;
        std::function<void()> schritt;
        int16_t dirty;
    };
    const Fall faelle[] = {
        {"undo", [] { doUndo(); }, 1},
        {"redo", [] { doUndo(); project::state().dach.Dirty = 0; project::state().dach.DirtyStatistik = 0; doRedo(); }, 1},
        {"redo at the end", [] { doRedo(); }, 0},
        {"undo of an entry whose component is gone", [] { core::state().Bauteile.resize(1); doUndo(); }, 0},
    };
    for (const Fall& f : faelle) {
        allesZuruecksetzen();
        SetUp();
        const int32_t k = bauteil(0, 0, 1000, 1700);
        verschiebeBauteilMitUndo(k, 10, 10, 1000, 1700, 0);
        f.schritt();
        EXPECT_EQ(project::state().dach.Dirty, f.dirty) << f.was;
        EXPECT_EQ(project::state().dach.DirtyStatistik, f.dirty) << f.was;
    }
}

// A roof let go (another project, its deletion, the data-folder change) takes its undo list
// along: an undo on the roof that takes the desk next touches none of that roof's components,
// though they carry the numbers of the old one.
TEST_F(UndoTest, DieListeGehtMitDemDach)
{
    const int32_t k = bauteil(0, 0, 1000, 1700);
    verschiebeBauteilMitUndo(k, 10, 10, 1000, 1700, 0);
    project::dachLoslassen();
    ASSERT_EQ(core::state().AnzahlBauteile, 0);
    const int32_t neu = bauteil(500, 500, 1000, 1700);
    ASSERT_EQ(neu, k);
    doUndo();
    EXPECT_EQ(lage(neu), "500 500 1000 1700");
    EXPECT_EQ(project::state().dach.Dirty, 0);
}

// The services through which other folders reach undo once editing is installed.
TEST_F(UndoTest, InstallierteDienste)
{
    const int32_t a = bauteil(0, 0, 1000, 1700, layer::L_SPARREN);
    bauteil(0, 0, 1000, 1700, layer::L_MODUL);
    const int32_t c = bauteil(0, 0, 1000, 1700, layer::L_SPARREN);
    loescheLayer(layer::L_SPARREN);
    EXPECT_EQ(anzahl(), 2);
    EXPECT_EQ(state().UndoListe[1].Nr, a);
    EXPECT_EQ(state().UndoListe[2].Nr, c);

    state().bauteileJustiert = true;
    project::dachDienste().undoLeeren();
    EXPECT_EQ(anzahl(), 0);
    EXPECT_EQ(pos(), 0);
    EXPECT_FALSE(state().bauteileJustiert);
    doUndo();
    EXPECT_TRUE(meldungen().isEmpty());
}
