// Drops on the desk through the scene's handlers: a toolbox cell becomes a new component with
// its centre under the pointer at the desk's scale, snapped, with its list line last and one
// undo entry of kind add; on a component image the same, with the differences of that target.
// Every drop marks the roof changed and ends the roof-pan mode.
#include "EditingFixture.h"
#include "core/BauteilAbfragen.h"
#include "core/Syntax.h"
#include "core/ZiehDaten.h"
#include "drawing/ui/DeskSzene.h"
#include "editing/Ablegen.h"
#include "editing/Auswahl.h"
#include "editing/Undo.h"
#include "editing/ui/DeskBedienung.h"
#include <QCoreApplication>
#include <QMimeData>
#include <memory>

using namespace editing;

namespace {

// Library: 1 desk picture (layer 0), 2 module 1000 x 1700, 3 rafter, 4 covering " S1",
// 5 rail (a mounting part).
enum : int32_t { Desk = 1, Modul = 2, Sparren = 3, Eindeckung = 4, Schiene = 5 };

class AblegenTest : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        auto& c = core::state();
        c.ToolBauteile = {Bauteil(), teil("DESK", "holz", layer::L_DESK, 20000, 10000),
                          teil("MOD250", "modul", layer::L_MODUL, 1000, 1700),
                          teil("SP1", "sparren", layer::L_SPARREN, 80, 6000),
                          teil("ZIEGEL", "ziegel", layer::L_EINDECKUNG, 500, 500),
                          teil("SCH1", "schiene", layer::L_MONT0, 3000, 40)};
        c.ToolBauteile[Eindeckung].Kategorie = QStringLiteral("ZI S1");
        c.AnzahlToolBauteile = 5;
        // The desk element: the roof, 10 000 x 8 000 mm.
        c.Bauteile[0] = teil("DESK", "holz", layer::L_DESK, 10000, 8000);
        auto& a = drawing::state().ansicht;
        a.mmProPixel = 20;
        a.NullpunktX = -2000;
        a.NullpunktY = -2000;
        a.DachBreite = 10000;
        a.DachHoehe = 8000;
        a.PDeskBreite = 1000;
        a.PDeskHoehe = 600;
        for (int l = 0; l < layer::Anzahl; ++l)
            drawing::state().layer.LayerStatus[static_cast<size_t>(l)] = 1;
        core::optionen().setzeRasterX(QStringLiteral("100"));
        core::optionen().setzeRasterY(QStringLiteral("10"));
        core::optionen().setzeXCheck(7, 1);    // Autokorrektur
        core::optionen().setzeXCheck(12, 0);   // no gap snapping
        state().dienste.spielSound = [this](const QString& s) { log << "sound " + s; };
        state().dienste.zeigElement = [this](int32_t n) { log << QStringLiteral("element %1").arg(n); };
        state().dienste.bewegeLed = [this](QPoint p) { log << QStringLiteral("led %1 %2").arg(p.x()).arg(p.y()); };
        state().dienste.letzteListenzeileWaehlen = [this] { log << "listenzeile"; };
        state().dienste.setzeDeskBild = [this](const QString& b) { log << "deskBild " + b; };
        installiereDeskBedienung(szene);
    }

    // The proxy of a library component at the desk's scale, as the toolbox packs it.
    static std::unique_ptr<QMimeData> zelle(int32_t nr)
    {
        const Bauteil& t = core::state().ToolBauteile[static_cast<size_t>(nr)];
        const float ppm = 1.0f / drawing::state().ansicht.mmProPixel;
        const int32_t w = rundeBegrenzt(ppm * static_cast<float>(t.Breite));
        const int32_t h = rundeBegrenzt(ppm * static_cast<float>(t.Hoehe));
        auto d = std::make_unique<QMimeData>();
        d->setData(core::MimeToolzelle, core::toolzellenDaten({nr, 1, rundeBegrenzt(w / 2.0), rundeBegrenzt(h / 2.0), w, h}));
        return d;
    }

    // Drops daten on image index (-1 the bare desk) at desk point p and lets the drop run.
    void lege(int32_t index, QPointF p, const QMimeData* daten)
    {
        drawing::DeskZiehen z;
        z.index = index;
        z.desk = p;
        z.daten = daten;
        szene.ablegen(z);
        QCoreApplication::processEvents();
    }

    int32_t anzahl() const { return core::state().AnzahlBauteile; }
    const UndoEintrag& undo(int32_t k) const { return state().UndoListe[static_cast<size_t>(k)]; }
    // The components of the undo entries of kind add.
    QList<int32_t> hinzu() const
    {
        QList<int32_t> n;
        for (int32_t k = 1; k <= state().UndoAnzahl; ++k)
            if (undo(k).Art == UndoNeu)
                n << undo(k).Nr;
        return n;
    }

    drawing::DeskSzene szene;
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
    state().griffTimerLaeuft = true;
    lege(ziel, QPointF(300, 200), zelle(Modul).get());
    EXPECT_EQ(anzahl(), 1);
    EXPECT_EQ(project::state().dach.Dirty, 1) << "the roof counts as changed all the same";
    // The bare desk has no such guard.
    lege(-1, QPointF(300, 200), zelle(Modul).get());
    EXPECT_EQ(anzahl(), 2);
}

} // namespace
