// The statics at the main window: the commands enabled once installed, the overlap test
// through its menu item, the buttons "R" ... "270" and the load-info panel, and "&Montage" of
// a sample group ending in the statics window and the verdict message. With
// TEGRION_BILDSCHIRMFOTO set to a folder, both pages of the statics window, the verdict
// message, the main window with the load areas and the roof picture of "Alle Montagegruppen
// montieren" and of a hip roof after it are saved as pictures there.
#include "AppTestSupport.h"
#include "app/DachAnsichtAnbindung.h"
#include "app/MontageAnbindung.h"
#include "app/Optionskaestchen.h"
#include "app/StatikAnbindung.h"
#include "common/PdfDateiDrucker.h"
#include "controls/CoolCommand.h"
#include "drawing/Bauteilbilder.h"
#include "drawing/Dachbilder.h"
#include "drawing/LayerTabellen.h"
#include "drawing/Regionbilder.h"
#include "drawing/ui/DeskSzene.h"
#include "editing/EditingState.h"
#include "mounting/DachFixture.h"
#include "mounting/Gruppenbildung.h"
#include "mounting/Montage.h"
#include "mounting/MontageMenue.h"
#include "mounting/Montagegruppen.h"
#include "mounting/MountingState.h"
#include "project/DachBau.h"
#include "project/DachDienste.h"
#include "project/DachWechsel.h"
#include "statics/StaticsState.h"
#include "statics/Statikbefehle.h"
#include "statics/ui/FMeldung.h"
#include "statics/ui/FStatik.h"
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <functional>
#include "Quellordner.h"

using montagetest::DachFixture;

namespace {

class StatikAnbindungTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        apptest::frisch();
        statics::resetDienste();
        f = std::make_unique<DachFixture>(breite, hoehe);
        w = std::make_unique<app::MDIForm1>();
        w->setzeEinprojekt();
        app::installiereStatikAnbindung(*w);
    }
    void TearDown() override
    {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (dynamic_cast<statics::FMeldung*>(t))
                delete t;
        w.reset();
        f.reset();
        statics::resetDienste();
        project::resetDachDienste();
        project::resetDachWechselDienste();
        project::resetDachBauDienste();
        apptest::frisch();
    }
    void foto(QWidget* fenster, const char* name) const
    {
        const QString ordner = qEnvironmentVariable("TEGRION_BILDSCHIRMFOTO");
        if (!ordner.isEmpty()) {
            EXPECT_TRUE(fenster->grab().save(QDir(ordner).filePath(QString::fromLatin1(name))));
        }
    }
    static void flaechen(std::initializer_list<RECTL> rechtecke)
    {
        statics::State& s = statics::state();
        s.Lastflaechen.assign(1, statics::Lastzone());
        for (const RECTL& r : rechtecke) {
            statics::Lastzone z;
            z.Rechteck = r;
            s.Lastflaechen.push_back(z);
        }
        s.AnzahlLastflaechen = static_cast<int32_t>(rechtecke.size());
    }

    // Twenty selected modules on a tiled rafter roof, in the main window of zeigeHauptfenster.
    void musterGruppe()
    {
        f->sparrendach().eindeckung(0).sparren(0, 800, 17).modulFeld(1000, 1000, 5, 4).selektiert().bibliothek();
        ASSERT_NO_FATAL_FAILURE(zeigeHauptfenster());
    }
    // The site and sample tables of the roof on the fixture, in the shown main window with the
    // roof view, the mounting and the statics installed.
    void zeigeHauptfenster()
    {
        f->standort("2", "2", "0", 300);
        f->dach().VariablenTyp = QStringLiteral("Grad");
        f->dach().GebaeudeHoehe = 8000;
        f->projekt().KName = QStringLiteral("Familie Muster");
        f->projekt().KStrasse = QStringLiteral("Sonnenweg 3");
        f->projekt().KPlz = 89073;
        f->projekt().KOrt = QStringLiteral("Ulm");
        QDir().mkpath(f->datenOrdner() + QStringLiteral("settings"));
        QFile::copy(testsupport::quellPfad("/data/settings/dach_sattel.par"),
                    f->datenOrdner() + QStringLiteral("settings/dach_sattel.par"));
        project::state().Combo2 = {QStringLiteral("1 Süd")};
        project::state().Combo2ListIndex = 0;
        uibase::state().LayoutErlaubt = 1;
        w->resize(1280, 800);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->Form_Resize();
        app::installiereDachAnsicht(*w);
        app::installiereMontageAnbindung();
        app::installiereStatikAnbindung(*w);
        drawing::state().dienste.allesneu(0);
    }

    int32_t breite = 16000, hoehe = 9000;   // the roof of the fixture
    std::unique_ptr<DachFixture> f;
    std::unique_ptr<app::MDIForm1> w;
};

// A hip roof's size: 10 000 x 6 000 mm, so a ridge of 4 000 mm leaves hip areas 3 000 mm wide.
class WalmdachTest : public StatikAnbindungTest {
protected:
    WalmdachTest()
    {
        breite = 10000;
        hoehe = 6000;
    }
};

} // namespace

TEST_F(StatikAnbindungTest, CommandsAndButtonsAreThereOnceInstalled)
{
    for (const char* n : {"m_statik", "m_statikAlleGruppen", "m_statikAlleGruppen2", "m_statikfensterzeigen",
                          "m_zeiglast(0)", "m_zeiglast(4)", "m_lastflaechentest"})
        EXPECT_TRUE(w->aktion(QString::fromLatin1(n))->isEnabled()) << n;
    for (QPushButton* k : w->Command24)
        EXPECT_TRUE(k->isEnabled());
    EXPECT_TRUE(w->CoolCommand1[0]->isEnabled());
}

TEST_F(StatikAnbindungTest, LoadAreaTestThroughItsMenuItem)
{
    flaechen({{0, 0, 100, 100}, {500, 0, 600, 100}, {50, 50, 150, 150}, {1000, 1000, 1100, 1100}, {550, 50, 650, 150}});
    w->aktion(QStringLiteral("m_lastflaechentest"))->trigger();
    flaechen({{0, 0, 100, 100}, {100, 0, 200, 100}});
    w->aktion(QStringLiteral("m_lastflaechentest"))->trigger();
    flaechen({});
    w->aktion(QStringLiteral("m_lastflaechentest"))->trigger();
    // A roof without load areas is told so, not tested.
    EXPECT_EQ(f->ui().texts(), QStringList({"Überdeckungen: 1/ 3  2/ 5 ", "Keine Überdeckungen",
                                            statics::befehlstext::KeineLastflaechen}));
}

TEST_F(StatikAnbindungTest, ClickOnTheInfoLineFillsTheLoadInfoPanel)
{
    f->bibliothek();
    const int32_t m = f->modul(1000, 1000).anzahl();
    f->bauteil(m).TextKommentar = QStringLiteral("DS: 1.02: .98§Fläche: 1.700 m2");
    editing::state().MausBauteilNr = m;
    QString text;
    uibase::dienste().SpecialInfo(text);
    QStringList zeilen;
    for (int i = 0; i < w->LastInfoList->count(); ++i)
        zeilen << w->LastInfoList->item(i)->text();
    EXPECT_EQ(zeilen, QStringList({QStringLiteral("Modul Bauteil %1").arg(m),
                                   "DS:\t 1.02: .98", "Fläche:\t 1.700 m2"}));
    // Over a component the panel knows nothing of, it is emptied.
    f->bauteil(m).Layer = 3;
    uibase::dienste().SpecialInfo(text);
    EXPECT_EQ(w->LastInfoList->count(), 0);
}

// "&Montage" of a sample group: the statics run shows its window on the group, minimised,
// with the bar button blinking, and the verdict message follows the run.
// The summary page left open before a mounting run draws the roof preview when the user brings
// the window back after the run: the run shows its group before the roof's reload writes the
// picture.
TEST_F(StatikAnbindungTest, TheSummaryOpenBeforeARunDrawsTheRoofAfterIt)
{
    ASSERT_NO_FATAL_FAILURE(musterGruppe());
    QDir().mkpath(f->datenOrdner() + QStringLiteral("pictures"));
    project::state().Combo1 = {QStringLiteral("1 Muster")};
    project::state().Combo1ListIndex = 0;
    auto* fenster = dynamic_cast<statics::FStatik*>(uibase::dienste().FStatik());
    ASSERT_NE(fenster, nullptr);
    fenster->showNormal();
    fenster->Command2_Click();
    ASSERT_FALSE(fenster->Frame2->isHidden());
    ASSERT_TRUE(fenster->Image3->isHidden());   // no picture of the roof yet

    int autoModus = 1, noShow = 1;
    mounting::Montage(autoModus, noShow);
    QApplication::processEvents();
    ASSERT_TRUE(QFile::exists(f->datenOrdner() + QStringLiteral("pictures/pro1_dach1.jpg")));
    EXPECT_TRUE(fenster->isMinimized());

    // Brought back by the bar button, and by the window system.
    const struct {
        const char* name;
        std::function<void()> zurueck;
    } wege[] = {
        {"bar button", [this] { w->CoolCommand1_Click(0); }},
        {"window system", [fenster] { fenster->setWindowState(fenster->windowState() & ~Qt::WindowMinimized); }},
    };
    for (const auto& weg : wege) {
        SCOPED_TRACE(weg.name);
        fenster->Image3->hide();
        fenster->Image3->setPixmap(QPixmap());
        fenster->showMinimized();
        weg.zurueck();
        QApplication::processEvents();
        ASSERT_FALSE(fenster->isMinimized());
        EXPECT_FALSE(fenster->Frame2->isHidden());
        EXPECT_FALSE(fenster->Image3->isHidden());
        EXPECT_FALSE(fenster->Image3->pixmap().isNull());
    }
}

TEST_F(StatikAnbindungTest, MountingASampleGroupShowsTheStaticsWindowAndTheVerdict)
{
    ASSERT_NO_FATAL_FAILURE(musterGruppe());

    int autoModus = 1, noShow = 1;
    mounting::Montage(autoModus, noShow);
    QApplication::processEvents();

    ASSERT_TRUE(QFile::exists(f->dachOrdner() + QStringLiteral("stat1.txt")));
    auto* fenster = dynamic_cast<statics::FStatik*>(uibase::dienste().FStatik());
    ASSERT_NE(fenster, nullptr);
    EXPECT_TRUE(fenster->isMinimized());
    EXPECT_TRUE(w->CoolCommand1[0]->Blinking());
    // showUp(1) loaded the group's file.
    EXPECT_GT(fenster->List[1]->count(), 0);
    EXPECT_NE(fenster->bild, statics::Urteilsbild::Keins);
    // The user opens it with the blinking bar button, which makes the tabs of the groups found.
    mounting::sucheMontagegruppen();
    w->CoolCommand1_Click(0);
    EXPECT_FALSE(w->CoolCommand1[0]->Blinking());
    EXPECT_FALSE(fenster->isMinimized());
    ASSERT_EQ(fenster->TS->count(), 1);
    EXPECT_EQ(fenster->TS->tabText(fenster->TS->currentIndex()), QStringLiteral("Gruppe 1"));

    statics::FMeldung* meldung = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* m = dynamic_cast<statics::FMeldung*>(t))
            meldung = m;
    ASSERT_NE(meldung, nullptr);
    meldung->Timer3_Timer();
    EXPECT_TRUE(meldung->Label1->text().startsWith(QStringLiteral("Dimensionierung erfüllt: ")));

    QApplication::processEvents();
    foto(fenster, "statikfenster_listen.png");
    fenster->Command2_Click();
    QApplication::processEvents();
    foto(fenster, "statikfenster_zusammenfassung.png");
    foto(meldung, "statik_meldung.png");

    // The resultant load areas on the roof through the button "R", and the panel of one.
    w->Command24[0]->click();
    QApplication::processEvents();
    int32_t flaeche = 0;
    for (int32_t i = 1; i <= f->anzahl(); ++i)
        if (f->bauteil(i).Layer == 9 && f->bauteil(i).Loeschflag == 0 && flaeche == 0 &&
            f->bauteil(i).Rechteck.Left > 0 && f->bauteil(i).Rechteck.Top > 0)
            flaeche = i;
    ASSERT_GT(flaeche, 0);
    editing::state().MausBauteilNr = flaeche;
    QString text;
    uibase::dienste().SpecialInfo(text);
    ASSERT_GT(w->LastInfoList->count(), 0);
    EXPECT_TRUE(w->LastInfoList->item(0)->text().startsWith(QStringLiteral("Fläche Nummer=#")));
    drawing::state().dienste.allesneu(0);
    QApplication::processEvents();
    foto(w.get(), "hauptfenster_lastflaechen.png");
}

// "Alle Montagegruppen montieren" reloads the roof after each group without drawing it: the
// roof picture it leaves (the statics summary's preview) still shows the roof and its modules,
// not only the desk's background.
TEST_F(StatikAnbindungTest, RoofPictureOfAllGroupsMountedShowsTheRoofNotOnlyTheDesk)
{
    ASSERT_NO_FATAL_FAILURE(musterGruppe());
    for (int32_t i = 1; i <= f->anzahl(); ++i)
        if (f->bauteil(i).Layer == layer::L_MODUL)
            f->bauteil(i).MontageNummer = 1;
    f->modulFeld(9000, 1000, 3, 4).gruppe(2);
    QDir().mkpath(f->datenOrdner() + QStringLiteral("pictures"));
    drawing::state().dienste.allesneu(0);
    QApplication::processEvents();

    mounting::montiereAlleGruppen();
    QApplication::processEvents();

    const QStringList bilder =
        QDir(f->datenOrdner() + QStringLiteral("pictures")).entryList({QStringLiteral("pro*_dach1.jpg")}, QDir::Files);
    ASSERT_EQ(bilder.size(), 1) << bilder.join(QLatin1Char(' ')).toStdString();
    const QImage bild =
        QImage(f->datenOrdner() + QStringLiteral("pictures/") + bilder.front()).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(bild.isNull());
    // Where a module of each group and the bare roof lie, the picture shows what the desk shows
    // once the run has drawn the roof, not the desk's background.
    const QPoint dach(drawing::PixelX(0), drawing::PixelY(0));
    const QImage gezeichnet = drawing::nimmAuf(dach.x(), dach.y(), drawing::PixelX(f->dach().DachXmm),
                                               drawing::PixelY(f->dach().DachYmm));
    drawing::vergissAufnahme();
    ASSERT_EQ(bild.size(), gezeichnet.size());
    QImage leer(1, 1, QImage::Format_RGB32);
    leer.fill(w->DeskSicht->backgroundBrush().color());
    for (const QPoint mm : {QPoint(1400, 1800), QPoint(9400, 1800), QPoint(14700, 8700)}) {
        const QPoint px(drawing::PixelX(mm.x()) - dach.x(), drawing::PixelY(mm.y()) - dach.y());
        EXPECT_EQ(bild.pixel(px), gezeichnet.pixel(px)) << mm.x() << " " << mm.y();
        EXPECT_NE(bild.pixel(px), leer.pixel(0, 0)) << mm.x() << " " << mm.y();
    }
    if (const QString ordner = qEnvironmentVariable("TEGRION_BILDSCHIRMFOTO"); !ordner.isEmpty()) {
        EXPECT_TRUE(bild.save(QDir(ordner).filePath(QStringLiteral("dachbild_alle_gruppen.png"))));
    }
}

// Right after "Alle Montagegruppen montieren" the pictures of a hip roof show its hip areas as
// the desk does, as triangles: the stored picture and the statics summary's preview of it. In the
// hip rectangle the roof shows outside the triangle, the blocked area inside it.
TEST_F(WalmdachTest, PicturesRightAfterMountingAllGroupsShowTheHipTriangles)
{
    f->sparrendach().eindeckung(0).sparren(0, 800, 8).modulFeld(3400, 1500, 3, 2).bibliothek();
    f->dachart(QStringLiteral("Walm"), 35, 8000).firstbreite(4000);
    ASSERT_NO_FATAL_FAILURE(zeigeHauptfenster());
    QDir().mkpath(f->datenOrdner() + QStringLiteral("pictures"));
    project::state().Combo1 = {QStringLiteral("1 Muster")};
    project::state().Combo1ListIndex = 0;
    // "Dach bearbeiten", the roof dialog confirmed as it stands: the roof builder places the hip areas.
    project::dachBauDienste().zeigDachDialog = [] { project::state().DachDialogAbbruch = 0; };
    project::m_dach_neuesdachClick(0);
    QApplication::processEvents();

    mounting::m_montageGruppenZaubern_Click();
    mounting::m_montageAlleGruppenMontieren_Click();

    int32_t walm = 0;
    for (int32_t i = 1; i <= f->anzahl(); ++i)
        if (f->bauteil(i).Loeschflag == 0 && f->bauteil(i).RegionType == QLatin1String("DOL"))
            walm = i;
    ASSERT_GT(walm, 0);
    ASSERT_EQ(f->bauteil(walm).Rechteck.Right, 3000);
    // What the roof surface and the hip area show at a point of the desk, from their own images.
    const auto& bilder = drawing::state().deskBilder.pBauteil;
    const auto farbe = [&bilder](int32_t i, QPoint desk) {
        const drawing::BauteilBild& b = bilder[static_cast<size_t>(i)];
        return b.bild.convertToFormat(QImage::Format_RGB32).pixel(desk - QPoint(b.left, b.top));
    };
    const QPoint dach(drawing::PixelX(0), drawing::PixelY(0));
    const struct {
        const char* name;
        QPoint mm;
        int32_t zeigt;   // the component whose picture shows there
    } punkte[] = {
        {"in the hip rectangle below its triangle", {2000, 5600}, 0},
        {"in the triangle", {1000, 1000}, walm},
    };
    const QImage datei = QImage(f->datenOrdner() + QStringLiteral("pictures/pro1_dach1.jpg"));
    ASSERT_FALSE(datei.isNull());
    auto* fenster = dynamic_cast<statics::FStatik*>(uibase::dienste().FStatik());
    ASSERT_NE(fenster, nullptr);
    fenster->showNormal();
    fenster->Command2_Click();   // "Zusammenfassung"
    QApplication::processEvents();
    ASSERT_FALSE(fenster->Image3->isHidden());
    const struct {
        const char* name;
        QImage bild;
    } bilderDesDachs[] = {
        {"stored picture", datei.convertToFormat(QImage::Format_RGB32)},
        {"summary's preview", fenster->Image3->pixmap().toImage().convertToFormat(QImage::Format_RGB32)},
    };
    for (const auto& b : bilderDesDachs) {
        SCOPED_TRACE(b.name);
        for (const auto& p : punkte) {
            SCOPED_TRACE(p.name);
            const QPoint desk(drawing::PixelX(p.mm.x()), drawing::PixelY(p.mm.y()));
            // The two pictures differ there, so the point tells which one shows.
            ASSERT_NE(farbe(0, desk), farbe(walm, desk));
            EXPECT_EQ(QColor(b.bild.pixel(desk - dach)), QColor(farbe(p.zeigt, desk)));
        }
    }
    if (const QString ordner = qEnvironmentVariable("TEGRION_BILDSCHIRMFOTO"); !ordner.isEmpty()) {
        EXPECT_TRUE(datei.save(QDir(ordner).filePath(QStringLiteral("walmdach_nach_montage.png"))));
        foto(fenster, "walmdach_zusammenfassung.png");
        foto(w.get(), "walmdach_hauptfenster.png");
        testsupport::PdfDateiDrucker pdf(ordner);
        pdf.antworte(QStringLiteral("walmdach_freigabe"));
        fenster->Command3_Click();   // "Drucken" of the summary
    }
}

namespace {

// "keine Dreiecke" applies at once, through its box in "Einstellungen 2": ticked, the hip areas
// show as whole rectangles (no region picture stands), unticked as triangles again, before the
// heartbeat's next tick.
TEST_F(WalmdachTest, NoTrianglesAppliesAtOnce)
{
    f->sparrendach().eindeckung(0).sparren(0, 800, 8).modulFeld(3400, 1500, 3, 2).bibliothek();
    f->dachart(QStringLiteral("Walm"), 35, 8000).firstbreite(4000);
    ASSERT_NO_FATAL_FAILURE(zeigeHauptfenster());
    project::dachBauDienste().zeigDachDialog = [] { project::state().DachDialogAbbruch = 0; };
    project::m_dach_neuesdachClick(0);
    QApplication::processEvents();
    drawing::state().dienste.allesneu(0);
    drawing::regionenNachziehen();   // the heartbeat's turn after the roof was drawn
    auto* kaestchen = new app::Optionskaestchen(*w);
    // The shaped components that show as region pictures.
    const auto dreiecke = [] {
        const drawing::RegionBilder& r = drawing::state().regionBilder;
        int n = 0;
        for (int32_t s = 1; s <= r.RegionPicZahl; ++s)
            n += r.regionPic[static_cast<size_t>(s)].sichtbar && r.RegionPicBauteil[static_cast<size_t>(s)] != 0;
        return n;
    };
    const int walm = dreiecke();
    ASSERT_GT(walm, 0);
    const struct {
        bool an;
        int dreiecke;
    } faelle[] = {{true, 0}, {false, walm}, {true, 0}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.an);
        ASSERT_NE(kaestchen->XCheck[4]->isChecked(), fall.an);
        kaestchen->XCheck[4]->click();
        ASSERT_EQ(core::optionen().istAn(4), fall.an);
        EXPECT_EQ(dreiecke(), fall.dreiecke);
    }
}

} // namespace
