// Drops on the desk through the scene's handlers: a toolbox cell becomes a new component with
// its centre under the pointer at the desk's scale, snapped, with its list line last and one
// undo entry of kind add; on a component image the same, with the differences of that target.
// Every drop marks the roof changed and ends the roof-pan mode.
#include "DeskFixture.h"
#include "core/BauteilAbfragen.h"
#include "editing/Ablegen.h"
#include "editing/Undo.h"

using namespace editing;

namespace {

class AblegenTest : public DeskTest {
protected:
    QList<int32_t> hinzu() const { return eintraege(UndoNeu); }
};

TEST_F(AblegenTest, CellOnTheBareDeskBecomesAComponentCentredUnderThePointer)
{
    uhr.set(7000);
    lege(-1, QPointF(300, 200), zelle(Modul).get());
    ASSERT_EQ(anzahl(), 1);
    EXPECT_EQ(core::state().pBauteilMax, 1);
    const Bauteil& b = bt(1);
    EXPECT_EQ(b.Id, "MOD250");
    EXPECT_EQ(b.Nummer, 1);
    // Image 275/158, 50 x 85 pixels; 20 mm a pixel from -2000: x 3500, y 1160 snapped to 1200.
    EXPECT_EQ(lage(1), "3500 1200 1000 1700");
    EXPECT_EQ(b.HandMontage, 0);
    EXPECT_EQ(liste, QStringList{" 1 modul"});
    EXPECT_EQ(state().LetztesBauteilNr, 1);
    EXPECT_EQ(state().AktBauteilNr, 0);
    EXPECT_EQ(state().letzteDropZeit, 7000);
    EXPECT_TRUE(log.contains("sound Bauteil Dragdrop"));
    EXPECT_TRUE(log.contains("element 1"));
    EXPECT_FALSE(log.contains("listenzeile"));
    EXPECT_EQ(log.filter("led").last(), "led 275 158");
    EXPECT_EQ(project::state().dach.Dirty, 1);
    EXPECT_EQ(project::state().dach.DirtyStatistik, 1);
    // One undo entry of kind add, before the snapping's move.
    EXPECT_EQ(hinzu(), QList<int32_t>{1});
    EXPECT_EQ(undo(1).Art, UndoNeu);
}

TEST_F(AblegenTest, TheSameCellOnAComponentImageLandsAtTheSamePlace)
{
    const int32_t ziel = bauteil(0, 0, 1000, 1000, layer::L_SPERR);
    lege(ziel, QPointF(300, 200), zelle(Modul).get());
    ASSERT_EQ(anzahl(), 2);
    EXPECT_EQ(lage(2), "3500 1200 1000 1700");
    EXPECT_EQ(bt(2).HandMontage, 1);
    EXPECT_EQ(state().AktBauteilNr, 2);
    EXPECT_EQ(state().LetztesBauteilNr, 2);
    EXPECT_EQ(liste.last(), " 2 modul");
    EXPECT_TRUE(log.contains("listenzeile"));
    EXPECT_FALSE(log.contains("sound Bauteil Dragdrop"));
    EXPECT_EQ(hinzu(), QList<int32_t>{2});
    EXPECT_EQ(undo(1).Art, UndoNeu);
}

TEST_F(AblegenTest, WithoutSnappingTheComponentIsStillDrawnAtOnce)
{
    core::optionen().nieRastern = 1;
    lege(-1, QPointF(300, 200), zelle(Modul).get());
    EXPECT_EQ(lage(1), "3500 1160 1000 1700");
    EXPECT_TRUE(log.contains("zeig 1 1 0"));
}

TEST_F(AblegenTest, DeskLayerComponentChangesTheDeskPictureOnlyOnAnImage)
{
    const int32_t ziel = bauteil(0, 0, 1000, 1000);
    lege(ziel, QPointF(300, 200), zelle(Desk).get());
    EXPECT_EQ(anzahl(), 1) << "no component";
    EXPECT_TRUE(log.contains("deskBild holz"));
    EXPECT_TRUE(hinzu().isEmpty());

    lege(-1, QPointF(300, 200), zelle(Desk).get());
    ASSERT_EQ(anzahl(), 2);
    EXPECT_EQ(bt(2).Layer, layer::L_DESK);
}

TEST_F(AblegenTest, CoveringSpreadsOverTheDeskWhileItsLayerHoldsAtMostFour)
{
    // Without " S1", whose redraw would change the scale between the drops.
    core::state().ToolBauteile[Eindeckung].Kategorie = QStringLiteral("ZI");
    const int32_t ziel = bauteil(0, 0, 1000, 1000, layer::L_SPERR);
    for (int k = 1; k <= 5; ++k) {
        log.clear();
        lege(ziel, QPointF(300, 200), zelle(Eindeckung).get());
        const int32_t n = anzahl();
        const Bauteil& b = bt(n);
        if (k <= 4) {
            // The roof's size from the view origin, pulled inside the roof by the correction.
            EXPECT_EQ(b.Istbreite, 10000) << k;
            EXPECT_EQ(b.Isthoehe, 8000) << k;
            EXPECT_EQ(b.PosX, 0) << k;
            EXPECT_EQ(b.PosY, 0) << k;
        } else {
            // The fifth is placed like any other: 25 x 25 pixels round the pointer.
            EXPECT_EQ(lage(n), "3800 1800 500 500");
        }
    }
}

TEST_F(AblegenTest, SpreadCoveringOfCategoryS1RedrawsTheView)
{
    int zoom = 0;
    drawing::state().dienste.allesneu = [&](int) { ++zoom; };
    const int32_t ziel = bauteil(0, 0, 1000, 1000, layer::L_SPERR);
    lege(ziel, QPointF(300, 200), zelle(Eindeckung).get());
    EXPECT_EQ(zoom, 1);
    core::state().ToolBauteile[Eindeckung].Kategorie = QStringLiteral("ZI");
    lege(ziel, QPointF(300, 200), zelle(Eindeckung).get());
    EXPECT_EQ(zoom, 1) << "no redraw for a covering without \" S1\"";
}

TEST_F(AblegenTest, MountingPartTakesTheGroupOfTheModuleNearItsDroppedPlace)
{
    // A module of group 7 far from the library record's own position (0, 0).
    const int32_t modul = bauteil(6000, 3000, 1000, 1700);
    bt(modul).MontageNummer = 7;
    const int32_t fern = bauteil(0, 0, 1000, 1700);
    bt(fern).MontageNummer = 3;
    // Rail 150 x 2 pixels, dropped just above the module of group 7.
    lege(modul, QPointF(475, 249), zelle(Schiene).get());
    const int32_t n = anzahl();
    EXPECT_EQ(bt(n).Layer, layer::L_MONT0);
    EXPECT_EQ(bt(n).MontageNummer, 7);
}

TEST_F(AblegenTest, ComponentPartlyOutsideIsPushedInsideOrAskedAbout)
{
    lege(-1, QPointF(90, 90), zelle(Modul).get());
    EXPECT_EQ(lage(1), "0 0 1000 1700");

    core::optionen().setzeXCheck(7, 0);
    QList<int32_t> gefragt;
    state().dienste.frageKorrektur = [&](int32_t nr) {
        gefragt << nr;
        return KorrekturAntwort{};
    };
    lege(-1, QPointF(90, 90), zelle(Modul).get());
    EXPECT_EQ(gefragt, QList<int32_t>{2});
}

TEST_F(AblegenTest, EveryDropMarksTheRoofChangedAndEndsThePanMode)
{
    struct Fall {
        const char* was;
        int32_t index;
        QString format;
        QByteArray inhalt;
        bool sound;
    };
    const Fall faelle[] = {
        {"other data on the desk", -1, QStringLiteral("text/plain"), "x", true},
        {"other data on an image", 1, QStringLiteral("text/plain"), "x", false},
        {"damaged cell on the desk", -1, core::MimeToolzelle, "1;2", true},
        {"unknown library index", -1, core::MimeToolzelle, "99;1;1;1;2;2", true},
    };
    bauteil(0, 0, 1000, 1000);
    for (const Fall& f : faelle) {
        log.clear();
        project::state().dach.Dirty = 0;
        project::state().dach.DirtyStatistik = 0;
        state().DachVerschiebenModus = true;
        ui->setScreenPointer(15);
        QMimeData daten;
        daten.setData(f.format, f.inhalt);
        lege(f.index, QPointF(300, 200), &daten);
        EXPECT_EQ(anzahl(), 1) << f.was;
        EXPECT_EQ(project::state().dach.Dirty, 1) << f.was;
        EXPECT_EQ(project::state().dach.DirtyStatistik, 1) << f.was;
        EXPECT_FALSE(state().DachVerschiebenModus) << f.was;
        EXPECT_EQ(ui->screenPointer(), 0) << f.was;
        EXPECT_EQ(log.contains("sound Bauteil Dragdrop"), f.sound) << f.was;
    }
}

TEST_F(AblegenTest, DropOnAnImageWaitsForARubberBand)
{
    const int32_t ziel = bauteil(0, 0, 1000, 1000);
    state().griffTimerLaeuft() = true;
    lege(ziel, QPointF(300, 200), zelle(Modul).get());
    EXPECT_EQ(anzahl(), 1);
    EXPECT_EQ(project::state().dach.Dirty, 1) << "the roof counts as changed all the same";
    // The bare desk has no such guard.
    lege(-1, QPointF(300, 200), zelle(Modul).get());
    EXPECT_EQ(anzahl(), 2);
}

} // namespace
