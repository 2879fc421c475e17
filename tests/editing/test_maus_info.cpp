// The hover over the desk: the exact texts for a grouped and an ungrouped module, the pointer
// in roof millimetres, the distance modes with the Alt reference point, the nearest corner and
// its hand-over to the crosshair, the bare desk; then the crosshair's timer and the coordinate
// entry of its label.
#include "DeskFixture.h"
#include "core/Einstellungen.h"
#include "editing/DeskMaus.h"
#include "editing/Fadenkreuz.h"
#include "editing/MausInfo.h"
#include "editing/Undo.h"
#include <QMap>

using namespace editing;

namespace {

class MausInfoTest : public DeskTest {
protected:
    void SetUp() override
    {
        DeskTest::SetUp();
        core::einstellungen().Fadenkreuz = 0;
        auto& d = state().dienste;
        d.zeigeText = [this](Anzeige a, const QString& t) { text[a] = t; };
        d.zeigeEcke = [this] { log << "ecke sichtbar"; };
        d.leereMontageinfo = [this] { log << "List4 leer"; };
        d.zeigmontageinfo = [this](int32_t g) { log << QStringLiteral("montageinfo %1").arg(g); };
        d.zeigGruppenInfo = [](int32_t g) { return QStringLiteral("Gruppeninfo %1").arg(g); };
        d.fdkTimerStarten = [this] { log << "FDKTimer"; };
        d.versteckeFadenkreuz = [this] { log << "FDK weg"; };
        d.zeigeFadenkreuz = [this](int32_t x, int32_t y, const QString& t) {
            log << QStringLiteral("FDK %1 %2 %3").arg(x).arg(y).arg(t);
        };
    }

    void TearDown() override
    {
        core::einstellungen().Fadenkreuz = 0;
        DeskTest::TearDown();
    }

    // A module "MOD250" of 1000 x 1700 mm, at (3000, 1000) unless told.
    int32_t modul(int32_t x = 3000, int32_t y = 1000)
    {
        const int32_t k = bauteil(x, y, 1000, 1700);
        bt(k).Name = QStringLiteral("MOD250");
        return k;
    }

    QMap<Anzeige, QString> text;
};

TEST_F(MausInfoTest, DescriptionOfAGroupedAndAnUngroupedModule)
{
    const int32_t m = modul();
    bt(m).MontageNummer = 4;
    bt(m).TextKommentar = QStringLiteral("Süd§Reihe 2");
    zeigMausInfo(m, platform::KeyShift, QPointF(10.5, 20.25));
    EXPECT_EQ(text[Anzeige::StatusPanel2], "Bauteil1");
    EXPECT_EQ(text[Anzeige::Li1], "Nr. 1 MOD250 B: 1000 H: 1700 X: 3000 Y: 1000  L:Module  MGruppe: 4");
    EXPECT_EQ(text[Anzeige::Li2], "Süd Reihe 2");
    EXPECT_EQ(text[Anzeige::Li0], "Gruppeninfo 4");
    EXPECT_EQ(text[Anzeige::Label3_0], "X: 3210");
    EXPECT_EQ(text[Anzeige::Label3_1], "Y: 1405");
    EXPECT_EQ(text[Anzeige::Label3_3], "x: 200  y: 400");
    EXPECT_EQ(text[Anzeige::Label3_4], "Distanzen zu Bauteilecke links oben [mm]");
    EXPECT_EQ(state().MausBauteilNr, m);
    EXPECT_EQ(log, QStringList{"montageinfo 4"});

    // Without a group and without a comment: " unmontiert", List4 emptied, li(2) as it was.
    log.clear();
    const int32_t n = modul(5000, -500);
    zeigMausInfo(n, 0, QPointF(0, 0));
    EXPECT_EQ(text[Anzeige::Li1], "Nr. 2 MOD250 B: 1000 H: 1700 X: 5000 Y:-500  L:Module  unmontiert");
    EXPECT_EQ(text[Anzeige::Li2], "Süd Reihe 2");
    EXPECT_EQ(log.first(), "List4 leer");

    // A layer outside the table drops the part from " X:" to the layer name.
    bt(n).Layer = 13;
    EXPECT_EQ(bauteilBeschreibung(n), "Nr. 2 MOD250 B: 1000 H: 1700 unmontiert");

    // While the roof is panned only that is said.
    state().DachVerschiebenModus = true;
    zeigMausInfo(m, 0, QPointF(0, 0));
    EXPECT_EQ(text[Anzeige::Li1], "Dach verschieben");
    EXPECT_EQ(text[Anzeige::Li2], "");
    EXPECT_EQ(text[Anzeige::Li0], "");
}

TEST_F(MausInfoTest, AltSetsAReferencePointThatTheNextAltMovesMeasureFrom)
{
    const int32_t a = modul();
    const int32_t b = modul(6000, 2000);
    zeigMausInfo(a, platform::KeyAlt, QPointF(5, 5));   // (3100, 1100): remembered, no distance yet
    EXPECT_EQ(state().BezugspunktX, 3100);
    EXPECT_EQ(state().BezugspunktY, 1100);
    EXPECT_FALSE(text.contains(Anzeige::Label3_3));
    zeigMausInfo(b, platform::KeyAlt, QPointF(10, 2));   // (6200, 2040)
    EXPECT_EQ(text[Anzeige::Label3_3], "x:3100  y:940");
    EXPECT_EQ(text[Anzeige::Label3_4], "Distanzen zu ALT Bezugspunkt [mm]");
    zeigMausInfo(a, platform::KeyAlt, QPointF(0, 0));   // still measured from the first point
    EXPECT_EQ(text[Anzeige::Label3_3], "x:-100  y:-100");
    EXPECT_EQ(state().BezugspunktX, 3100);

    // One move without Alt forgets it; other key combinations write nothing and forget it too.
    zeigMausInfo(b, 0, QPointF(0, 0));
    EXPECT_EQ(text[Anzeige::Label3_3], "x: 6000  y: 2000");
    EXPECT_EQ(text[Anzeige::Label3_4], "Distanzen zu Dachecke links oben [mm]");
    EXPECT_EQ(state().BezugspunktX, 0);
    zeigMausInfo(a, platform::KeyAlt, QPointF(5, 5));
    text.remove(Anzeige::Label3_3);
    zeigMausInfo(a, platform::KeyShift | platform::KeyCtrl, QPointF(0, 0));
    EXPECT_FALSE(text.contains(Anzeige::Label3_3));
    EXPECT_EQ(state().BezugspunktX, 0);

    // A reference point on the roof's corner (0, 0) counts as none.
    const int32_t ecke = modul(0, 0);
    zeigMausInfo(ecke, platform::KeyAlt, QPointF(0, 0));
    zeigMausInfo(ecke, platform::KeyAlt, QPointF(0, 0));
    EXPECT_FALSE(text.contains(Anzeige::Label3_3));
}

TEST_F(MausInfoTest, NearestCornerAndItsHandOverToTheCrosshair)
{
    core::einstellungen().Fadenkreuz = 1;
    state().dienste.leereMontageinfo = nullptr;
    const int32_t m = modul();   // 3000..4000 x 1000..2700 mm, image 50 x 85 pixels
    struct Fall {
        QPointF p;
        const char* ecke;
        int32_t px, py;
    };
    const Fall faelle[] = {
        {{10, 10}, "x: 3000 y: 1000", 250, 150},
        {{25, 42.5}, "x: 4000 y: 2700", 300, 235},   // exactly over the middle: right and bottom
        {{40, 20}, "x: 4000 y: 1000", 300, 150},
        {{5, 80}, "x: 3000 y: 2700", 250, 235},
    };
    for (const Fall& f : faelle) {
        log.clear();
        zeigMausInfo(m, 0, f.p);
        EXPECT_EQ(text[Anzeige::Label3_2], f.ecke);
        EXPECT_EQ(state().FDKTag, QStringLiteral(" 1;") + f.ecke);
        EXPECT_EQ(state().FadenkreuzX, f.px);
        EXPECT_EQ(state().FadenkreuzY, f.py);
        EXPECT_EQ(log, (QStringList{"ecke sichtbar", "FDKTimer"}));
    }
    // Within the same quarter the timer is not started again.
    log.clear();
    zeigMausInfo(m, 0, QPointF(6, 81));
    EXPECT_EQ(log, QStringList{"ecke sichtbar"});

    // A corner left of the view: pixel 0 and " (ex)" behind the true millimetres.
    const int32_t links = modul(-3000, 1000);
    zeigMausInfo(links, 0, QPointF(1, 1));
    EXPECT_EQ(state().FDKTag, " 2;x:-3000 y: 1000 (ex)");
    EXPECT_EQ(state().FadenkreuzX, 0);
    EXPECT_EQ(state().FadenkreuzY, 150);

    // The timer shows the marks there with the text after ";".
    log.clear();
    FDKTimer_Timer();
    EXPECT_EQ(log, QStringList{"FDK 0 150 x:-3000 y: 1000 (ex)"});

    // Option off: the corner is shown, nothing is handed over.
    core::einstellungen().Fadenkreuz = 0;
    state().FDKTag.clear();
    log.clear();
    zeigMausInfo(m, 0, QPointF(10, 10));
    EXPECT_EQ(state().FDKTag, "");
    EXPECT_EQ(log, QStringList{"ecke sichtbar"});
    // The roof surface (index 0) has no corner.
    text.remove(Anzeige::Label3_2);
    zeigMausInfo(0, 0, QPointF(10, 10));
    EXPECT_FALSE(text.contains(Anzeige::Label3_2));
}

TEST_F(MausInfoTest, BareDeskShowsTheCoordinatesAndHidesTheCrosshair)
{
    PDesk_MouseMove(0, 0, QPointF(100.5, 49.5));
    EXPECT_EQ(text[Anzeige::Label3_0], "D 10");
    EXPECT_EQ(text[Anzeige::Label3_1], "-1010");
    EXPECT_EQ(log, QStringList{"FDK weg"});
    // With a button held nothing happens.
    text.clear();
    log.clear();
    PDesk_MouseMove(1, 0, QPointF(10, 10));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(log.isEmpty());
    // The option box hides the marks too, and the full redraw.
    CheckFDK_Click(1);
    EXPECT_EQ(core::einstellungen().Fadenkreuz, 1);
    echteBilder();
    drawing::state().dienste.versteckeFadenkreuz = [] { versteckeFadenkreuz(); };
    drawing::allesneu(0);
    EXPECT_EQ(log, (QStringList{"FDK weg", "FDK weg"}));
}

// The hover is the first step of the mouse move over an image.
TEST_F(MausInfoTest, TheImageMouseMoveStartsWithTheHover)
{
    const int32_t m = modul();
    mitBild(m);
    pBauteil_MouseMove(m, 0, 0, QPointF(10, 10));
    EXPECT_EQ(text[Anzeige::StatusPanel2], "Bauteil1");
    EXPECT_EQ(text[Anzeige::Label3_0], "X: 3200");
}

class KoordinatenTest : public MausInfoTest {
protected:
    // Module 1 selected with its neighbour 2, and an unrelated module 3.
    void SetUp() override
    {
        MausInfoTest::SetUp();
        ui->inputs.clear();
        ui->prompts.clear();
        ui->inputTitles.clear();
        ui->inputDefaults.clear();
        modul();
        modul(4100, 1000);
        modul(5200, 1000);
        bt(1).StuecklistenId = QStringLiteral("A-7");
        bt(1).Selektiert = 1;
        bt(2).Selektiert = 1;
        state().FDKTag = QStringLiteral(" 1;x: 3000 y: 1000");
    }
};

TEST_F(KoordinatenTest, EntryMovesTheComponentAndTheSelectionFollows)
{
    struct Fall {
        const char* was;
        QStringList eingaben;
        bool gesperrt;
        QString lage1, lage2;
        int fragen;
        int eintraege;
    };
    const Fall faelle[] = {
        {"Zahl", {"2500", "800,7"}, false, "2500 800 1000 1700", "3600 800 1000 1700", 2, 2},
        {"Punkt", {" 2500.6", "1000"}, false, "2501 1000 1000 1700", "3601 1000 1000 1700", 2, 2},
        // A text that is no number ends the entry instead of moving to 0.
        {"X keine Zahl", {"abc", "800"}, false, "3000 1000 1000 1700", "4100 1000 1000 1700", 1, 0},
        {"Y keine Zahl", {"2500", "y"}, false, "3000 1000 1000 1700", "4100 1000 1000 1700", 2, 0},
        {"abgebrochen", {}, false, "3000 1000 1000 1700", "4100 1000 1000 1700", 1, 0},
        {"leer", {"", "800"}, false, "3000 1000 1000 1700", "4100 1000 1000 1700", 1, 0},
        // A locked component stays, and so does the selection.
        {"gesperrt", {"2500", "800"}, true, "3000 1000 1000 1700", "4100 1000 1000 1700", 2, 0},
        // The same place again: one entry, nothing moves.
        {"gleich", {"3000", "1000"}, false, "3000 1000 1000 1700", "4100 1000 1000 1700", 2, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        allesZuruecksetzen();
        SetUp();
        bt(1).Gesperrt = f.gesperrt ? 1 : 0;
        ui->inputs = f.eingaben;
        FDKLabel_Click();
        EXPECT_EQ(lage(1), f.lage1);
        EXPECT_EQ(lage(2), f.lage2);
        EXPECT_EQ(lage(3), "5200 1000 1000 1700");
        EXPECT_EQ(ui->prompts.size(), f.fragen);
        EXPECT_EQ(state().UndoAnzahl, f.eintraege);
    }
    EXPECT_EQ(ui->prompts, (QStringList{"Neu X links:", "Neu Y oben:"}));
    EXPECT_EQ(ui->inputTitles, (QStringList{"Koordinateneingabe:A-7", "Koordinateneingabe:A-7"}));
    EXPECT_EQ(ui->inputDefaults, (QStringList{"3000", "1000"}));
}

TEST_F(KoordinatenTest, NoEntryWithoutALiveComponentInTheTag)
{
    for (const QString& tag : {QString(), QStringLiteral(" 0;x: 0 y: 0"), QStringLiteral(" 9;x: 1 y: 1"),
                               QStringLiteral(" 1;x: 3000 y: 1000")}) {
        SCOPED_TRACE(tag.toStdString());
        state().FDKTag = tag;
        bt(1).Loeschflag = 1;
        ui->inputs = QStringList{"1", "1"};
        FDKLabel_Click();
        EXPECT_TRUE(ui->prompts.isEmpty());
    }
}

} // namespace
