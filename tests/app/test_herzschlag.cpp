#include "AppTestSupport.h"
#include "app/Herzschlag.h"
#include "core/CoreHooks.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "editing/EditingState.h"
#include "editing/Undo.h"
#include "library/LibraryState.h"
#include "mounting/DachFixture.h"
#include "platform/Clock.h"
#include "platform/TextFile.h"
#include "project/DachDatei.h"
#include "project/DachWechsel.h"
#include "project/ProjektListe.h"
#include <QDir>
#include <cerrno>
#include <QRegularExpression>
#include <optional>

namespace {

using apptest::frisch;

// A main window as the heartbeat sees it: every call is recorded, every answer is a field.
class FensterAttrappe : public app::HerzschlagFenster {
public:
    QStringList aufrufe;
    QPoint maus;                        // as the window system's events last reported it
    std::optional<QPoint> echteMaus;    // moved over another program's window: no event came
    mutable int ausserhalbGefragt = 0;
    bool schoner = false;
    QString unterMaus;
    bool entf = false;
    bool aktiv = true;
    bool eingabefeld = false;
    bool ausserhalb = false;
    app::AktivesControl control;
    QSize led{0, 0};
    bool ledSichtbar = false;
    QPoint ledPos;
    QString li0;

    QPoint mausPosition() const override { return maus; }
    QPoint mausPositionErfragen() override
    {
        aufrufe << "frageMaus";
        maus = echteMaus.value_or(maus);
        return maus;
    }
    bool schonerSichtbar() const override { return schoner; }
    bool zeigeSchoner() override
    {
        aufrufe << "zeigeSchoner";
        schoner = true;
        return true;
    }
    void schonerWackelt() override
    {
        aufrufe << "schonerWackelt";
        schoner = false;
    }
    void kuerzeToolzellen(int32_t n) override { aufrufe << "kuerzeToolzellen(" + QString::number(n) + ")"; }
    void layoutWachhund() override { aufrufe << "layoutWachhund"; }
    QString controlUnterMaus() const override { return unterMaus; }
    void zeigeStatusPanel1(const QString& t) override { aufrufe << "status(" + t + ")"; }
    bool entfGedrueckt() override { return std::exchange(entf, false); }
    bool hauptfensterAktiv() const override { return aktiv; }
    bool fokusInEingabefeld() const override { return eingabefeld; }
    bool checkoutofMain() const override
    {
        ++ausserhalbGefragt;
        return ausserhalb;
    }
    app::AktivesControl aktivesControl() const override { return control; }
    void PLeftBarSetFocus() override
    {
        aufrufe << "PLeftBarSetFocus";
        control = {QStringLiteral("PLeftbar"), app::ControlArt::Sonstiges};
    }
    void setzeInfoZeile0(const QString& t) override { li0 = t; }
    QSize ledGroesse() const override { return led; }
    void setzeLedGroesse(int b, int h) override { led = QSize(b, h); }
    void setzeLedSichtbar(bool s) override { ledSichtbar = s; }
    void setzeLedPosition(QPoint p) override { ledPos = p; }
};

class HerzschlagTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frisch();
        app::resetHerzschlagDienste();
        core::resetProtokoll();
        library::resetState();
        uibase::Dienste& d = uibase::dienste();
        d.AktBauteilNr = &akt;
        d.QuickInfoNr = &quickNr;
        d.checkkey = [this](int16_t k, int16_t s) { merke("checkkey(" + QString::number(k) + "," + QString::number(s) + ")"); };
        d.zeiglabel32 = [this] { ++resourcenZeile; };
        app::HerzschlagDienste& h = app::herzschlagDienste();
        h.warteMitDoEvents = [this](float) { merke("warte"); };
        h.dachLadenCombo2 = [this](int a, int b) { merke("dachLadenCombo2(" + QString::number(a) + "," + QString::number(b) + ")"); };
        h.savedach = [this] {
            merke("savedach");
            return true;
        };
        h.altGedrueckt = [this] {
            ++altGefragt;
            return alt;
        };
        h.shiftGedrueckt = [] { return false; };
        h.letzteTasteZeit = &letzteTaste;
        h.BezugspunktX = &bezugX;
        h.BezugspunktY = &bezugY;
        core::hooks().statusText = [this](const QString& t) { merke("zeigStatus(" + t + ")"); };
        core::einstellungsDienste().layerSichtbar = [this](int a, int w) {
            merke("layerSichtbar(" + QString::number(a) + "," + QString::number(w) + ")");
        };
    }
    void TearDown() override
    {
        core::hooks().statusText = nullptr;
        app::resetHerzschlagDienste();
        library::resetState();
        frisch();
    }
    void merke(const QString& s) { f.aufrufe << s; }
    // Ticks every 50 ms for the given time.
    void laufe(int64_t ms)
    {
        for (int64_t t = 0; t < ms; t += app::Herzschlag::IntervallMs) {
            uhr.advance(app::Herzschlag::IntervallMs);
            h.tick();
        }
    }
    int anzahl(const QString& aufruf) const { return static_cast<int>(f.aufrufe.count(aufruf)); }
    void geloeschte(int n)
    {
        auto& st = core::state();
        st.Bauteile.assign(1, Bauteil());
        for (int i = 0; i < n + 5; ++i) {
            Bauteil b;
            b.Loeschflag = i < n ? 1 : 0;
            st.Bauteile.push_back(b);
        }
        st.AnzahlBauteile = n + 5;
    }

    platform::ManualClock uhr{0};
    FensterAttrappe f;
    app::Herzschlag h{f};
    int32_t akt = 0;
    int32_t quickNr = 0;
    int64_t letzteTaste = 0;
    int32_t bezugX = 5, bezugY = 6;
    bool alt = false;
    int altGefragt = 0;
    int resourcenZeile = 0;
};

TEST_F(HerzschlagTest, OpenMessageBoxLeavesOnlyTheSaverAndTheToolboxTrim)
{
    uibase::state().LayoutErlaubt = 1;
    library::state().AnzahlToolMap = 12;
    core::state().MsgBoxOffen = 1;
    core::state().statusZeit = 1;
    f.unterMaus = "List1 ";
    f.entf = true;
    akt = 3;
    uhr.set(70000);   // the saver is due as well
    h.tick();
    EXPECT_EQ(f.aufrufe, QStringList({"frageMaus", "zeigeSchoner", "kuerzeToolzellen(12)"}));
    EXPECT_EQ(resourcenZeile, 0);
    EXPECT_EQ(core::state().statusZeit, 1);

    core::state().MsgBoxOffen = 0;
    f.aufrufe.clear();
    h.tick();
    EXPECT_TRUE(f.aufrufe.contains("layoutWachhund"));
    EXPECT_TRUE(f.aufrufe.contains("status(List1 )"));
    EXPECT_EQ(resourcenZeile, 1);
    EXPECT_TRUE(f.ledSichtbar);
}

TEST_F(HerzschlagTest, StatusPanelNamesTheControlUnderTheMouseAtMostOnceASecond)
{
    f.unterMaus = "List1 ";
    laufe(1050);                      // the first refresh comes 1000 ms after tick 0
    EXPECT_EQ(anzahl("status(List1 )"), 1);
    f.unterMaus = "Combo2 ";
    laufe(950);                       // within the second: nothing
    EXPECT_EQ(anzahl("status(Combo2 )"), 0);
    laufe(100);
    EXPECT_EQ(anzahl("status(Combo2 )"), 1);
    laufe(5000);                      // the same control: the panel stays as it is
    EXPECT_EQ(anzahl("status(Combo2 )"), 1);
}

TEST_F(HerzschlagTest, StatusMessageDisappearsAfterThreeSeconds)
{
    uhr.set(10000);
    zeigStatus("Gespeichert");
    f.aufrufe.clear();
    laufe(3000);
    EXPECT_EQ(anzahl("zeigStatus()"), 0);
    EXPECT_NE(core::state().statusZeit, 0);
    laufe(50);
    EXPECT_EQ(anzahl("zeigStatus()"), 1);
    EXPECT_EQ(core::state().statusZeit, 0);
    laufe(10000);
    EXPECT_EQ(anzahl("zeigStatus()"), 1);
}

TEST_F(HerzschlagTest, PurgeOnlyAboveOneHundredOnceAMinuteAndNotWithLoadAreasShown)
{
    struct Fall {
        int geloescht;
        int layer9;
        int64_t seitStart;
        bool bereinigt;
    };
    const Fall faelle[] = {
        {100, 0, 61000, false},   // 100 are not enough
        {101, 0, 61000, true},
        {101, 0, 60000, false},   // not before a full minute
        {101, 1, 61000, false},   // load areas shown
        {101, 2, 61000, false},   // shown and locked
        {500, 0, 120000, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.geloescht * 10 + fall.layer9);
        f.aufrufe.clear();
        core::resetProtokoll();
        project::state().dach.Dirty = 0;
        app::Herzschlag herz(f);
        geloeschte(fall.geloescht);
        core::optionen().setzeCLayer(9, fall.layer9);
        uhr.set(fall.seitStart);
        herz.tick();
        EXPECT_EQ(anzahl("dachLadenCombo2(0,0)"), fall.bereinigt ? 1 : 0);
        EXPECT_EQ(project::state().dach.Dirty, fall.bereinigt ? 1 : 0);
        EXPECT_EQ(core::protokoll().zeilen().join('\n').contains("Automatische Bereinigung gelöschter Teile"),
                  fall.bereinigt);
        if (fall.bereinigt) {
            const QStringList folge = f.aufrufe.filter(QRegularExpression("^(zeigStatus|warte|savedach|dachLaden)"));
            EXPECT_EQ(folge, QStringList({"zeigStatus(Dach bereinigen...)", "warte", "savedach", "dachLadenCombo2(0,0)"}));
            // Still over 100 (the stand-in reload removes nothing): the next purge waits a minute.
            herz.tick();
            uhr.advance(59000);
            herz.tick();
            EXPECT_EQ(anzahl("dachLadenCombo2(0,0)"), 1);
            uhr.advance(1100);
            herz.tick();
            EXPECT_EQ(anzahl("dachLadenCombo2(0,0)"), 2);
        }
    }
}

TEST_F(HerzschlagTest, PurgeThatYieldsIsNotStartedAgainByANestedTick)
{
    geloeschte(150);
    uhr.set(61000);
    app::HerzschlagDienste& hd = app::herzschlagDienste();
    hd.warteMitDoEvents = [this](float) {
        merke("warte");
        uhr.advance(100);
        h.tick();   // the timer fires while the purge waits
    };
    h.tick();
    EXPECT_EQ(anzahl("dachLadenCombo2(0,0)"), 1);
}

// The purge of a roof on disk whose save the file system refuses: no question about another
// roof (none is involved), told once, the roof kept with every change, and no new attempt
// until a save has worked.
TEST(HerzschlagBereinigung, ARefusedSaveKeepsTheRoofAndIsToldOnceUntilASaveWorked)
{
    montagetest::DachFixture f(20000, 20000);
    // Whatever road the test leaves by, the fault and the services go back.
    struct Aufraeumen {
        ~Aufraeumen()
        {
            platform::setFileStepFault({});
            app::resetHerzschlagDienste();
        }
    } aufraeumen;
    f.modulFeld(0, 0, 11, 10);
    ASSERT_EQ(f.anzahl(), 110);
    ASSERT_TRUE(project::savedach());
    project::fuelleDachListe();
    project::state().Combo2ListIndex = project::dachListenPosition(1);
    // The planner deleted 101 modules and moved one.
    for (int32_t i = 1; i <= 101; ++i)
        f.bauteil(i).Loeschflag = 1;
    f.bauteil(105).PosX += 500;
    project::markiereDachGeaendert();
    const auto aufDemDesk = [] {
        QStringList z;
        const core::State& c = core::state();
        for (int32_t i = 1; i <= c.AnzahlBauteile; ++i)
            z << QStringLiteral("%1 %2 %3").arg(c.Bauteile[i].Id).arg(c.Bauteile[i].PosX).arg(c.Bauteile[i].Loeschflag);
        return z;
    };
    const QStringList vorher = aufDemDesk();
    const QString dachDatei = f.datenOrdner() + QStringLiteral("projekte/pro1/dach1.dac");
    const QByteArray dateiVorher = testsupport::readBytes(dachDatei);
    const QString projektOrdner = QDir(f.datenOrdner() + QStringLiteral("projekte/pro1")).canonicalPath();
    platform::setFileStepFault([projektOrdner](platform::FileStep schritt, const QString& pfad) {
        return schritt == platform::FileStep::Rename && pfad.startsWith(projektOrdner + QLatin1Char('/')) ? EACCES : 0;
    });
    app::resetHerzschlagDienste();
    app::herzschlagDienste().warteMitDoEvents = [](float) {};
    app::HerzschlagFenster fenster;
    app::Herzschlag herz(fenster);

    const QString gesagt = QStringLiteral(
        "Die gelöschten Bauteile wurden nicht aus dem Dach entfernt, weil es nicht gespeichert werden konnte. Das "
        "Dach bleibt mit allen Änderungen geladen; die Bereinigung wartet, bis es gespeichert ist.");
    // Minute after minute: the save's reason and the purge's words once, nothing asked.
    for (int minute = 1; minute <= 3; ++minute) {
        f.uhr().advance(61000);
        herz.tick();
        SCOPED_TRACE(minute);
        const QStringList texte = f.ui().texts();
        ASSERT_EQ(texte.size(), 2) << texte.join(" | ").toStdString();
        EXPECT_TRUE(texte[0].startsWith(QStringLiteral("Das Dach konnte nicht gespeichert werden:\n")));
        EXPECT_EQ(texte[1], gesagt);
        for (const auto& m : f.ui().messages)
            EXPECT_NE(m.buttons, platform::MsgButtons::YesNo);
        EXPECT_EQ(aufDemDesk(), vorher);
        EXPECT_NE(project::state().dach.Dirty, 0);
        EXPECT_EQ(testsupport::readBytes(dachDatei), dateiVorher);
    }

    // Once a save has worked, the next purge runs: saved, then loaded without the deleted ones;
    // also where the planner changed the roof again before the heartbeat looked.
    platform::setFileStepFault({});
    ASSERT_TRUE(project::savedach());
    f.bauteil(105).PosX += 10;
    project::markiereDachGeaendert();
    herz.tick();
    f.uhr().advance(61000);
    herz.tick();
    EXPECT_EQ(f.ui().texts().size(), 2);
    EXPECT_EQ(core::state().AnzahlBauteile, 9);
    EXPECT_EQ(project::state().dach.Dirty, 0);
}

// A roof whose every component is deleted: the purge leaves it without them once, and then has
// nothing left to do; the roof is not saved and loaded again minute after minute, and the
// planner's undo list stays.
TEST(HerzschlagBereinigung, ARoofOfDeletedComponentsIsCleanedOnceAndKeepsTheUndoList)
{
    montagetest::DachFixture f(20000, 20000);
    struct Aufraeumen {
        ~Aufraeumen() { app::resetHerzschlagDienste(); }
    } aufraeumen;
    f.modulFeld(0, 0, 11, 10);
    ASSERT_TRUE(project::savedach());
    project::fuelleDachListe();
    project::state().Combo2ListIndex = project::dachListenPosition(1);
    project::dachDienste().undoLeeren = [] { editing::undoLeeren(); };
    for (int32_t i = 1; i <= 110; ++i)
        f.bauteil(i).Loeschflag = 1;
    project::markiereDachGeaendert();
    app::resetHerzschlagDienste();
    app::herzschlagDienste().warteMitDoEvents = [](float) {};
    app::HerzschlagFenster fenster;
    app::Herzschlag herz(fenster);
    const uint64_t gesichertVorher = project::state().DachGesichert;

    f.uhr().advance(61000);
    herz.tick();
    EXPECT_EQ(core::state().AnzahlBauteile, 0);
    // The planner's next step is in the undo list.
    editing::undoPlatz();
    for (int minute = 2; minute <= 3; ++minute) {
        SCOPED_TRACE(minute);
        f.uhr().advance(61000);
        herz.tick();
        EXPECT_EQ(project::state().DachGesichert - gesichertVorher, 1u);
        EXPECT_EQ(editing::state().UndoPos, 1);
        EXPECT_EQ(core::state().AnzahlBauteile, 0);
    }
    EXPECT_TRUE(f.ui().texts().isEmpty()) << f.ui().texts().join(" | ").toStdString();
}

TEST_F(HerzschlagTest, BlinkingShowsAllLayersEverySecondAndRestoresTheUsersStates)
{
    core::OptionenModell& o = core::optionen();
    o.setzeCLayer(3, 2);             // a locked layer
    o.setzeCLayer(11, 0);            // beyond the blinking layers
    o.setzeXCheck(8, 1);             // starts with the modules off
    ASSERT_EQ(o.clayer(8), 0);
    const std::array<int, 13> nutzer = [&] {
        std::array<int, 13> a{};
        for (int i = 0; i < 13; ++i)
            a[i] = o.clayer(i);
        return a;
    }();
    f.aufrufe.clear();

    laufe(1050);                     // first step: all on, boxes disabled
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(o.clayer(i), 1) << i;
        EXPECT_FALSE(o.clayerAktiv(i)) << i;
    }
    EXPECT_EQ(o.clayer(11), 0);
    EXPECT_TRUE(o.clayerAktiv(11));
    EXPECT_EQ(anzahl("layerSichtbar(0,0)"), 1);
    EXPECT_EQ(h.BlinkLayerStand, "1112111100");

    laufe(950);                      // within the second nothing changes
    EXPECT_EQ(o.clayer(8), 1);
    laufe(100);                      // second step: the user's states, enabled again
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(o.clayer(i), nutzer[i]) << i;
        EXPECT_TRUE(o.clayerAktiv(i)) << i;
    }
    laufe(1050);
    EXPECT_EQ(o.clayer(8), 1);

    // Switched off by a roof load: every layer on and enabled except the load areas.
    app::Herzschlag::blinkenaus();
    EXPECT_EQ(o.xcheck(8), 0);
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(o.clayer(i), i == 9 ? 0 : 1) << i;
        EXPECT_TRUE(o.clayerAktiv(i)) << i;
    }
    const QString stand = h.BlinkLayerStand;
    laufe(3000);
    EXPECT_EQ(o.clayer(8), 1);
    EXPECT_EQ(h.BlinkLayerStand, stand);
}

TEST_F(HerzschlagTest, MarkerShrinksToSixInNineTicksAndHidesWithoutCurrentComponent)
{
    app::herzschlagDienste().bauteilBild = [](int32_t nr) {
        return app::BauteilBildInfo{true, nr != 4, QPoint(10 * nr, 20), QSize(30, 20), false};
    };
    akt = 2;
    f.led = QSize(24, 24);
    for (int i = 0; i < 9; ++i)
        laufe(50);
    EXPECT_TRUE(f.ledSichtbar);
    EXPECT_EQ(f.led, QSize(6, 6));
    EXPECT_EQ(f.ledPos, QPoint(20, 20));
    laufe(500);
    EXPECT_EQ(f.led, QSize(6, 6));

    akt = 4;                          // a component whose picture is hidden
    laufe(50);
    EXPECT_EQ(f.led.width(), 0);

    akt = 0;
    laufe(50);
    EXPECT_FALSE(f.ledSichtbar);
    EXPECT_EQ(h.LedSichtbar, 0);
}

TEST_F(HerzschlagTest, MarkerFollowsTheComponentsImageOnTheDesk)
{
    auto& bilder = drawing::state().deskBilder.pBauteil;
    bilder.resize(4);
    bilder[3].geladen = true;
    bilder[3].sichtbar = true;
    bilder[3].left = 120;
    bilder[3].top = 45;
    akt = 3;
    f.led = QSize(24, 24);
    laufe(50);
    EXPECT_EQ(f.ledPos, QPoint(120, 45));
    laufe(500);
    EXPECT_EQ(f.led, QSize(6, 6));
    bilder[3].sichtbar = false;
    laufe(50);
    EXPECT_EQ(f.led.width(), 0);
}

TEST_F(HerzschlagTest, FocusReturnsToTheLeftBarAfterTwoOrEightSeconds)
{
    struct Fall {
        QString name;
        app::ControlArt art;
        int64_t frist;   // ms after which the left bar takes the focus; 0: never
    };
    const Fall faelle[] = {
        {"Command15", app::ControlArt::Sonstiges, 2000},
        {"Text7", app::ControlArt::TextBox, 8000},
        {"Combo3", app::ControlArt::ComboBox, 8000},
        {"List1", app::ControlArt::ListBox, 8000},
        {"Combo2", app::ControlArt::ComboBox, 0},
        {"Combo1", app::ControlArt::ComboBox, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name.toStdString());
        app::Herzschlag herz(f);
        f.control = {"PLeftbar", app::ControlArt::Sonstiges};
        uhr.advance(50);
        herz.tick();
        f.control = {fall.name, fall.art};
        f.aufrufe.clear();
        uhr.advance(50);
        herz.tick();                          // the keeper notices the new control
        const int64_t start = uhr.now();
        while (uhr.now() - start <= 20000 && !f.aufrufe.contains("PLeftBarSetFocus")) {
            uhr.advance(50);
            herz.tick();
        }
        if (fall.frist == 0) {
            EXPECT_FALSE(f.aufrufe.contains("PLeftBarSetFocus"));
        } else {
            EXPECT_TRUE(f.aufrufe.contains("PLeftBarSetFocus"));
            EXPECT_EQ(uhr.now() - start, fall.frist + 50);
        }
    }
}

TEST_F(HerzschlagTest, DeleteKeyDeletesOnlyWhenTheFocusIsNotInAnInputField)
{
    struct Fall {
        bool aktiv;
        bool eingabefeld;
        int64_t seitLetzterTaste;
        bool loescht;
    };
    const Fall faelle[] = {
        {true, false, 1000, true},
        {true, true, 1000, false},    // Delete in a text, combo or list box is the box's own
        {false, false, 1000, false},  // another window is active
        {true, false, 200, false},    // checkkey handled a key just now
        {true, false, 201, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.seitLetzterTaste);
        f.aufrufe.clear();
        f.aktiv = fall.aktiv;
        f.eingabefeld = fall.eingabefeld;
        uhr.set(100000);
        letzteTaste = uhr.now() - fall.seitLetzterTaste;
        f.entf = true;
        h.tick();
        EXPECT_EQ(anzahl("checkkey(46,0)"), fall.loescht ? 1 : 0);
        h.tick();                     // the press is consumed
        EXPECT_EQ(anzahl("checkkey(46,0)"), fall.loescht ? 1 : 0);
    }
}

TEST_F(HerzschlagTest, MountingRunEndsTheTickAfterTheFocusKeeper)
{
    int16_t block = 1;
    app::herzschlagDienste().BlockAutoSave = &block;
    core::state().statusZeit = 1;
    akt = 5;
    uhr.set(10000);
    h.tick();
    h.tick();
    ASSERT_EQ(core::protokoll().zeilen().size(), 1) << core::protokoll().zeilen().join('\n').toStdString();
    EXPECT_TRUE(core::protokoll().zeilen().constFirst().contains(" 1.mal: AutoBlockSave"));
    EXPECT_EQ(core::state().statusZeit, 1);   // later steps did not run
    EXPECT_FALSE(f.ledSichtbar);
    EXPECT_EQ(resourcenZeile, 2);
}

TEST_F(HerzschlagTest, StatisticsRegionsQuickInfoAndReferencePoint)
{
    app::HerzschlagDienste& hd = app::herzschlagDienste();
    hd.Gesamtstatistik = [this](int32_t g) { merke("Gesamtstatistik(" + QString::number(g) + ")"); };
    hd.zeigGruppenInfo = [](int32_t) { return QStringLiteral("3 Gruppen"); };
    hd.updateRegions = [this] {
        merke("updateRegions");
        drawing::state().RegionsNeu = 0;
    };
    hd.releasePicnr = [this] { merke("releasePicnr"); };
    int32_t qx = 30, qy = 40;
    hd.QuickInfoX = &qx;
    hd.QuickInfoY = &qy;
    hd.zeigInfo = [this](int32_t n, int32_t x, int32_t y) {
        merke(QStringLiteral("zeigInfo(%1,%2,%3)").arg(n).arg(x).arg(y));
    };

    project::state().dach.DirtyStatistik = 1;
    drawing::state().RegionsNeu = 1;
    quickNr = 7;
    alt = true;
    laufe(50);
    EXPECT_EQ(anzahl("Gesamtstatistik(0)"), 1);
    EXPECT_EQ(f.li0, "3 Gruppen");
    EXPECT_EQ(project::state().dach.DirtyStatistik, 0);
    EXPECT_EQ(anzahl("updateRegions"), 1);
    EXPECT_EQ(anzahl("zeigInfo(7,30,40)"), 0);   // option "QuickInfo" off
    EXPECT_EQ(bezugX, 5);                        // Alt held
    laufe(50);
    EXPECT_EQ(anzahl("Gesamtstatistik(0)"), 1);

    // "keine Dreiecke": the region pictures are released once instead of rebuilt.
    core::optionen().setzeXCheck(4, 1);
    core::optionen().setzeXCheck(9, 1);
    drawing::state().RegionsNeu = 1;
    alt = false;
    laufe(150);
    EXPECT_EQ(anzahl("releasePicnr"), 1);
    EXPECT_EQ(anzahl("updateRegions"), 1);
    EXPECT_EQ(anzahl("zeigInfo(7,30,40)"), 3);   // on every tick
    EXPECT_EQ(bezugX, 0);
    EXPECT_EQ(bezugY, 0);
    // With no reference point there is nothing to reset: the keyboard is not asked.
    const int gefragt = altGefragt;
    laufe(1000);
    EXPECT_EQ(altGefragt, gefragt);
    bezugY = 3;
    laufe(50);
    EXPECT_EQ(bezugY, 0);
    EXPECT_EQ(altGefragt, gefragt + 1);
    core::optionen().setzeXCheck(4, 0);
    laufe(50);
    EXPECT_EQ(anzahl("updateRegions"), 2);
    EXPECT_EQ(h.RegionenFreigegeben, 0);
}

TEST_F(HerzschlagTest, ScreenSaverAfterAMinuteWithoutMovementAndGoneWhenTheMouseMoves)
{
    uibase::state().LayoutErlaubt = 1;
    f.maus = QPoint(100, 100);
    laufe(60000);
    EXPECT_EQ(anzahl("zeigeSchoner"), 0);
    laufe(100);
    EXPECT_EQ(anzahl("zeigeSchoner"), 1);
    EXPECT_EQ(h.SchonerAn, 1);
    laufe(5000);
    EXPECT_EQ(anzahl("schonerWackelt"), 0);
    f.maus = QPoint(101, 100);
    laufe(50);
    EXPECT_EQ(anzahl("schonerWackelt"), 1);
    EXPECT_EQ(h.SchonerAn, 0);

    // Not before the start-up allowed layout.
    uibase::state().LayoutErlaubt = 0;
    laufe(70000);
    EXPECT_EQ(anzahl("zeigeSchoner"), 1);
}

TEST_F(HerzschlagTest, TheSaverAsksThePointerOnlyWhenItIsDue)
{
    uibase::state().LayoutErlaubt = 1;
    f.maus = QPoint(100, 100);
    laufe(60050);                     // a minute of idle ticks: the events' position is enough
    EXPECT_EQ(anzahl("frageMaus"), 0);
    // Due: the window system is asked once; the pointer moved over another program's window,
    // so the minute starts again.
    f.echteMaus = QPoint(300, 100);
    laufe(50);
    EXPECT_EQ(anzahl("frageMaus"), 1);
    EXPECT_EQ(anzahl("zeigeSchoner"), 0);
    laufe(60000);
    EXPECT_EQ(anzahl("frageMaus"), 1);
    EXPECT_EQ(anzahl("zeigeSchoner"), 0);
    laufe(50);                        // asked again, unmoved: the saver comes
    EXPECT_EQ(anzahl("frageMaus"), 2);
    EXPECT_EQ(anzahl("zeigeSchoner"), 1);
    laufe(5000);
    EXPECT_EQ(anzahl("frageMaus"), 2);
}

TEST_F(HerzschlagTest, PointerOutsideTheWindowGetsTheDefaultPointer)
{
    platform::ScopedScriptedUi ui;
    platform::ui().setScreenPointer(11);
    h.tick();
    EXPECT_EQ(platform::ui().screenPointer(), 11);
    f.ausserhalb = true;
    h.tick();
    EXPECT_EQ(platform::ui().screenPointer(), 0);
    // With the default pointer on the screen there is nothing to reset: nothing is asked.
    const int gefragt = f.ausserhalbGefragt;
    laufe(1000);
    EXPECT_EQ(f.ausserhalbGefragt, gefragt);
}

} // namespace
