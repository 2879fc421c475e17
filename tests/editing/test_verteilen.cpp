#include "VerteilenFixture.h"
#include "common/ArbeitsUhr.h"
#include "editing/Undo.h"
#include "editing/Verteilen.h"
#include "project/ProjectState.h"

// The module distribution: which module is used, the target rectangle, the walk that skips
// blocked places, the phases and their steps, STOP, the component limit, the gap fields and
// undo. Roofs are one row high where the rows are not the point, so results stay readable.

using namespace editing;

class VerteilenTest : public VerteilTest {
protected:
    void SetUp() override
    {
        VerteilTest::SetUp();
        luft(0, 0);
        pumpen = 0;
        editing::state().dienste.ereignisseAbarbeiten = [this] { ++pumpen; };
    }
    // The protocol line of the run's end, or empty.
    QString endZeile() const
    {
        for (const QString& z : prot)
            if (z.startsWith(QStringLiteral("Verteilen: Getestete Teile ")))
                return z;
        return {};
    }
    int pumpen = 0;
};

TEST_F(VerteilenTest, SchiebKandidatEinenSchrittInsZiel)
{
    struct Fall {
        const char* richtung;
        RECTL ziel;
        RECTL erwartet;
        int16_t drin;
    };
    // The candidate: (1000, 2000), 1000 x 500; gap 20.
    const RECTL dach{0, 0, 10000, 10000};
    const Fall faelle[] = {
        {"R", dach, {2020, 2000, 3020, 2500}, 1},
        {"L", dach, {-20, 2000, 980, 2500}, 0},                   // partly left of the target
        {"L", {-20, 0, 3000, 3000}, {-20, 2000, 980, 2500}, 1},   // touching its edge
        {"O", dach, {1000, 1480, 2000, 1980}, 1},
        {"U", dach, {1000, 2520, 2000, 3020}, 1},
        {"U", {0, 0, 10000, 3019}, {1000, 2520, 2000, 3020}, 0},
        {"X", dach, {1000, 2000, 2000, 2500}, 1},                 // any other: the place itself
        {"R", {5000, 5000, 6000, 6000}, {2020, 2000, 3020, 2500}, 0},
    };
    for (const Fall& f : faelle) {
        Bauteil& k = editing::state().Kandidat;
        k.PosX = 1000;
        k.PosY = 2000;
        k.Istbreite = 1000;
        k.Isthoehe = 500;
        EXPECT_EQ(schiebKandidat(QString::fromLatin1(f.richtung), 20, f.ziel), f.drin) << f.richtung;
        const Bauteil& b2 = core::state().b2;
        const RECTL& r = b2.Rechteck;
        EXPECT_EQ(QStringLiteral("%1 %2 %3 %4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom),
                  QStringLiteral("%1 %2 %3 %4").arg(f.erwartet.Left).arg(f.erwartet.Top).arg(f.erwartet.Right).arg(f.erwartet.Bottom))
            << f.richtung;
        EXPECT_EQ(b2.PosX, f.erwartet.Left);
        EXPECT_EQ(b2.PosY, f.erwartet.Top);
        EXPECT_EQ(b2.Istbreite, 1000);
        EXPECT_EQ(b2.Isthoehe, 500);
    }
}

TEST_F(VerteilenTest, ZielflaechenWerdenGefundenUndGezaehlt)
{
    const int32_t modul = teil(2000, 0, 1000, 1000);
    const int32_t weg = teil(0, 0, 5000, 5000, layer::L_NUTZ, 4);
    bt(weg).Loeschflag = 1;
    teil(0, 0, 5000, 5000, layer::L_NUTZ, 3);        // not a target area
    teil(0, 0, 5000, 5000, layer::L_SPERR, 4);       // not on the usable-area layer
    teil(3000, 0, 1000, 1000, layer::L_NUTZ, 4);     // touches the module only
    const int32_t ziel = teil(2500, 500, 3000, 3000, layer::L_NUTZ, 4);
    teil(0, 0, 9000, 9000, layer::L_NUTZ, 4);        // overlaps too, but comes later

    EXPECT_EQ(decktZielFlaeche(modul), ziel);
    EXPECT_EQ(decktZielFlaeche(ziel), 5) << "the first other target area, itself skipped";
    EXPECT_EQ(decktZielFlaeche(0), 0);
    EXPECT_EQ(countZielflaechen(), 3);
    allesZuruecksetzen();
    EXPECT_EQ(countZielflaechen(), 0);
}

TEST_F(VerteilenTest, WaehltDasModul)
{
    struct Fall {
        const char* was;
        bool rafterAktuell;
        int zweitesModul;   // 0 none, 1 live, 2 deleted (and current)
        bool meldung;
    };
    const Fall faelle[] = {
        {"Sparren aktuell, ein Modul: das Modul", true, 0, false},
        {"Sparren aktuell, zwei Module: Meldung", true, 1, true},
        {"nichts aktuell, ein Modul: das Modul", false, 0, false},
        {"ein gelöschtes Modul aktuell: das lebende", false, 2, false},
    };
    for (const Fall& f : faelle) {
        allesZuruecksetzen();
        SetUp();
        dach(5000, 1000);
        const int32_t sparren = teil(0, 0, 100, 1000, layer::L_SPARREN);
        const int32_t modul = teil(2000, 0, 1000, 1000);
        if (f.zweitesModul)
            teil(4000, 0, 1000, 1000);
        if (f.zweitesModul == 2) {
            bt(3).Loeschflag = 1;
            editing::state().AktBauteilNr = 3;
        }
        if (f.rafterAktuell)
            editing::state().AktBauteilNr = sparren;
        const int32_t vorher = core::state().AnzahlBauteile;

        m_bauteil_maxverteilen_Click();

        if (f.meldung) {
            EXPECT_EQ(meldungen(), QStringList{verteilen::KeinModul}) << f.was;
            EXPECT_EQ(core::state().AnzahlBauteile, vorher) << f.was;
            EXPECT_EQ(editing::state().AktBauteilNr, sparren) << f.was;
            EXPECT_TRUE(endZeile().isEmpty()) << f.was;
        } else {
            EXPECT_TRUE(meldungen().isEmpty()) << f.was;
            EXPECT_EQ(editing::state().AktBauteilNr, modul) << f.was;
            EXPECT_EQ(lebende(vorher + 1), (QStringList{"1000 0", "0 0", "3000 0", "4000 0"})) << f.was;
        }
    }
}

TEST_F(VerteilenTest, FuelltDieZielflaecheOderDasDach)
{
    struct Fall {
        const char* was;
        RECTL zielflaeche;   // empty: none
        QStringList erwartet;
    };
    // The module: (2000, 0), 1000 x 1000 on a roof of 6000 x 1000.
    const Fall faelle[] = {
        {"Zielfläche unter dem Modul: nur ganz darin, Ränder berührt", {1000, 0, 4000, 1000}, {"1000 0", "3000 0"}},
        {"ohne Zielfläche: das ganze Dach", {}, {"1000 0", "0 0", "3000 0", "4000 0", "5000 0"}},
        {"Zielfläche neben dem Modul: das ganze Dach", {4000, 0, 6000, 1000}, {"1000 0", "0 0", "3000 0", "4000 0", "5000 0"}},
    };
    for (const Fall& f : faelle) {
        allesZuruecksetzen();
        SetUp();
        dach(6000, 1000);
        const int32_t modul = teil(2000, 0, 1000, 1000);
        const RECTL& z = f.zielflaeche;
        if (z.Right > z.Left)
            teil(z.Left, z.Top, z.Right - z.Left, z.Bottom - z.Top, layer::L_NUTZ, 4);
        editing::state().AktBauteilNr = modul;
        const int32_t vorher = core::state().AnzahlBauteile;
        m_bauteil_maxverteilen_Click();
        EXPECT_EQ(lebende(vorher + 1), f.erwartet) << f.was;
    }
}

TEST_F(VerteilenTest, GesperrtePlaetzeWerdenUebersprungen)
{
    struct Fall {
        const char* was;
        int layerNr;
        int stoertyp;
        QStringList erwartet;
    };
    // The module at (2000, 0), 1000 x 1000, roof 5000 x 1000; the component at (3000, 0).
    const Fall faelle[] = {
        {"Sperrfläche: die Reihe geht dahinter weiter", layer::L_SPERR, 2, {"1000 0", "0 0", "4000 0"}},
        {"Stoertyp 3 sperrt Module", layer::L_AREA, 3, {"1000 0", "0 0", "4000 0"}},
        {"ein Modul von vorher", layer::L_MODUL, 0, {"1000 0", "0 0", "4000 0"}},
        {"Stoertyp 0 sperrt nicht", layer::L_SPERR, 0, {"1000 0", "0 0", "3000 0", "4000 0"}},
    };
    for (const Fall& f : faelle) {
        allesZuruecksetzen();
        SetUp();
        dach(5000, 1000);
        const int32_t modul = teil(2000, 0, 1000, 1000);
        teil(3000, 0, 1000, 1000, f.layerNr, f.stoertyp);
        editing::state().AktBauteilNr = modul;
        m_bauteil_maxverteilen_Click();
        EXPECT_EQ(lebende(3), f.erwartet) << f.was << ": " << lebende(3).join('|').toStdString();
    }
}

TEST_F(VerteilenTest, NichtsUeberdecktSichAufEinemVollenDach)
{
    // Blockers of every kind, gaps, and a module not on the grid of the roof's corner: whatever
    // the phases lay, no two components overlap and every module lies on the roof.
    dach(12000, 7000);
    luft(20, 30);
    const int32_t modul = teil(3100, 2500, 1000, 1700);
    sperre(5000, 0, 700, 3000);
    sperre(0, 5000, 2500, 800);
    teil(8000, 4000, 1200, 1200, layer::L_AREA, 3);
    teil(9000, 0, 2000, 1000);   // a module from before
    editing::state().AktBauteilNr = modul;
    m_bauteil_maxverteilen_Click();

    const auto& c = core::state();
    const int32_t n = c.AnzahlBauteile;
    ASSERT_GT(n, 20);
    for (int32_t i = 1; i <= n; ++i) {
        const RECTL& a = bt(i).Rechteck;
        if (i > 5) {
            EXPECT_TRUE(a.Left >= 0 && a.Top >= 0 && a.Right <= 12000 && a.Bottom <= 7000) << lage(i).toStdString();
            EXPECT_EQ(bt(i).MontageNummer, 0);
        }
        for (int32_t j = i + 1; j <= n; ++j) {
            RECTL s;
            EXPECT_EQ(drawing::schnittRechteck(s, a, bt(j).Rechteck), 0) << lage(i).toStdString() << " / " << lage(j).toStdString();
        }
    }
    // 21 x 26 phases of a 1000 x 1700 module: steps of 50 (40 raised) and 68.
    EXPECT_EQ(pumpen, 21 * 26);
}

TEST_F(VerteilenTest, PhasenSchritteNachModulgroesse)
{
    struct Fall {
        int32_t breite, hoehe;
        int phasen;
    };
    const Fall faelle[] = {
        {1000, 1700, 21 * 26},   // 40 raised to 50; 68
        {2000, 2000, 26 * 26},   // 80 and 80
        {100, 49, 3 * 1},        // 50: offX 0, 50, 100; offY 0
        {1337, 100, 26 * 3},     // 53.48 rounds to 53: offX 0 .. 1325; 4 raised to 50
    };
    for (const Fall& f : faelle) {
        allesZuruecksetzen();
        SetUp();
        dach(f.breite, f.hoehe);
        editing::state().AktBauteilNr = teil(0, 0, f.breite, f.hoehe);
        m_bauteil_maxverteilen_Click();
        EXPECT_EQ(pumpen, f.phasen) << f.breite << " x " << f.hoehe;
    }
}

TEST_F(VerteilenTest, StopEndetNachDerPhase)
{
    struct Fall {
        int stopBei;   // the event pump at which STOP is pressed; 0 never
        int phasen;
        QStringList erwartet;
        const char* status;
    };
    // Phase 1 finds every place of its grid blocked; the third phase (offX 100) fits one.
    const Fall faelle[] = {
        {1, 1, {}, " 0 Module neu angelegt"},
        {3, 3, {"2100 0"}, " 1 Module neu angelegt"},
        {0, 21 * 21, {"2100 0"}, " 1 Module neu angelegt"},
    };
    for (const Fall& f : faelle) {
        allesZuruecksetzen();
        SetUp();
        dach(3100, 1000);
        const int32_t modul = teil(0, 0, 1000, 1000);
        sperre(1000, 0, 1100, 1000);
        editing::state().AktBauteilNr = modul;
        bool gedrueckt = false;
        QStringList knopf;
        editing::Dienste& d = editing::state().dienste;
        d.ereignisseAbarbeiten = [&] {
            if (++pumpen == f.stopBei)
                gedrueckt = true;
        };
        d.stopGedrueckt = [&] { return gedrueckt; };
        d.stopZuruecksetzen = [&] { knopf << "zurück"; gedrueckt = false; };
        d.zeigStopKnopf = [&](bool an) { knopf << (an ? "an" : "aus"); };

        m_bauteil_maxverteilen_Click();

        EXPECT_EQ(pumpen, f.phasen) << f.stopBei;
        EXPECT_EQ(lebende(3), f.erwartet) << f.stopBei;
        EXPECT_EQ(status.value(status.size() - 1), QString::fromUtf8(f.status)) << f.stopBei;
        EXPECT_EQ(knopf, (QStringList{"an", "aus", "zurück"})) << f.stopBei;
        EXPECT_FALSE(gedrueckt);
    }
}

// A roof with room for 2 000 modules: the run lets the event loop run while it tests and lays
// them (the test's own timer ticks at least once a second of work), and STOP ends it long
// before its last phase.
TEST_F(VerteilenTest, GrossesDachHaeltDieEreignisseAmLaufenUndEndetAufStop)
{
    dach(50000, 40000);
    editing::state().AktBauteilNr = teil(0, 0, 1000, 1000);
    testsupport::ArbeitsUhr uhr;
    // The run may pause every 256 places, and on the step clock it does: STOP at the second pause
    // comes in the first phase on every machine (on the millisecond clock a fast machine laid the
    // whole roof within one pause).
    uhr.schrittUhr();
    uhr.stopBei = 2;
    testsupport::Herzschlag herz;
    herz.start();
    m_bauteil_maxverteilen_Click();
    herz.stop();
    EXPECT_LE(herz.groessteLuecke, 1000) << "processor ms without a tick; ticks: " << herz.ticks;
    EXPECT_GE(uhr.pausen, 2);
    EXPECT_LT(pumpen, 21 * 21) << "ended before its last phase";
    EXPECT_GT(core::state().AnzahlBauteile, 2);
    EXPECT_FALSE(endZeile().isEmpty());
    EXPECT_FALSE(editing::state().VerteilenLaeuft);
    EXPECT_FALSE(core::langeArbeitLaeuft());
}

TEST_F(VerteilenTest, EinAndererBefehlImLaufBeendetIhn)
{
    // What the event pump lets through may clear the current component, or load a roof with
    // fewer components: the run ends after that phase with its normal ending.
    struct Fall {
        const char* was;
        bool dachGewechselt;
    };
    for (const Fall f : {Fall{"aktuelles Bauteil gelöscht", false}, Fall{"anderes Dach geladen", true}}) {
        allesZuruecksetzen();
        SetUp();
        dach(3100, 1000);
        sperre(1000, 0, 1100, 1000);
        const int32_t modul = teil(0, 0, 1000, 1000);
        editing::state().AktBauteilNr = modul;
        editing::state().dienste.ereignisseAbarbeiten = [&] {
            ++pumpen;
            editing::state().AktBauteilNr = 0;
            if (f.dachGewechselt) {
                core::state().Bauteile.resize(2);
                core::state().Bauteile.shrink_to_fit();
                core::state().AnzahlBauteile = 1;
            }
        };
        m_bauteil_maxverteilen_Click();
        EXPECT_EQ(pumpen, 1) << f.was;
        EXPECT_EQ(status.value(status.size() - 1), QStringLiteral(" 0 Module neu angelegt")) << f.was;
        EXPECT_FALSE(endZeile().isEmpty()) << f.was;
        EXPECT_FALSE(editing::state().VerteilenLaeuft) << f.was;
    }
}

TEST_F(VerteilenTest, Die20001teKomponenteBeendetDenLauf)
{
    dach(5000, 1000);
    auto& c = core::state();
    // 19 998 deleted components before the module: the run may bring the roof to 20 000
    // components, and ends right after the one that makes 20 001.
    for (int i = 0; i < 19998; ++i)
        bt(bauteil(0, 0, 10, 10)).Loeschflag = 1;
    const int32_t modul = teil(0, 0, 1000, 1000);
    ASSERT_EQ(modul, 19999);
    editing::state().AktBauteilNr = modul;
    m_bauteil_maxverteilen_Click();
    EXPECT_EQ(c.AnzahlBauteile, 20001);
    EXPECT_EQ(lebende(20000), (QStringList{"1000 0", "2000 0"}));
    EXPECT_EQ(pumpen, 0) << "ended inside the first phase";
    EXPECT_EQ(status.value(status.size() - 1), QStringLiteral(" 2 Module neu angelegt"));
    // Six steps: the three passes before the right one leave the roof at once.
    EXPECT_EQ(endZeile(), QStringLiteral("Verteilen: Getestete Teile  6 0")) << endZeile().toStdString();
    EXPECT_FALSE(editing::state().VerteilenLaeuft);
}

TEST_F(VerteilenTest, LuftfelderWerdenGelesenUndZurueckgeschrieben)
{
    dach(2100, 1000);
    QStringList geschrieben;
    editing::Dienste& d = editing::state().dienste;
    d.luftFeld = [](int i) { return i == 0 ? QStringLiteral("20.6") : QStringLiteral(" 30"); };
    d.setzeLuftFeld = [&](int i, const QString& t) { geschrieben << QStringLiteral("%1:%2").arg(i).arg(t); };
    editing::state().AktBauteilNr = teil(0, 0, 1000, 1000);
    m_bauteil_maxverteilen_Click();
    EXPECT_EQ(lebende(2), QStringList{"1021 0"}) << "the gap is the field's value, rounded";
    EXPECT_EQ(geschrieben, (QStringList{"0: 21", "1: 30"}));
    EXPECT_EQ(core::einstellungen().ModulLuftX, 21);
    EXPECT_EQ(core::einstellungen().ModulLuftY, 30);
}

TEST_F(VerteilenTest, LaufStelltDasFensterEinUndZurueck)
{
    dach(3000, 1000);
    core::optionen().setzeXCheck(9, 1);   // "QuickInfo"
    QStringList j;
    editing::Dienste& d = editing::state().dienste;
    d.zeigQuickInfo = [&](bool an) { j << (an ? "Info an" : "Info aus"); };
    d.spielSound = [&](const QString& s) { j << s; };
    bool erste = true;
    d.ereignisseAbarbeiten = [&] {
        if (!erste)
            return;
        erste = false;
        j << QStringLiteral("Zeiger %1").arg(ui.get().screenPointer());
        // A second start from the event pump is refused.
        const int32_t vorher = core::state().AnzahlBauteile;
        m_bauteil_maxverteilen_Click();
        EXPECT_EQ(core::state().AnzahlBauteile, vorher);
    };
    editing::state().AktBauteilNr = teil(1000, 0, 1000, 1000);
    project::state().dach.Dirty = 0;

    m_bauteil_maxverteilen_Click();

    EXPECT_EQ(j, (QStringList{"Info aus", "Zeiger 11", "Module verteilen", "Info an"}));
    EXPECT_EQ(status.value(0), verteilen::Berechnen);
    EXPECT_EQ(status.value(status.size() - 1), QStringLiteral(" 2 Module neu angelegt"));
    EXPECT_EQ(ui.get().screenPointer(), 0);
    EXPECT_EQ(project::state().dach.Dirty, 1);
    EXPECT_EQ(prot.filter(QStringLiteral("Verteilen: Getestete Teile ")).size(), 1);
}

TEST_F(VerteilenTest, SchrittOhneLaengeWirdAbgelehnt)
{
    // A module whose width plus gap (or height plus gap) is not positive would never leave
    // its place: the run is refused and nothing changes.
    struct Fall {
        int32_t breite, hoehe, luftX, luftY;
    };
    const Fall faelle[] = {{1000, 1000, -1000, 0}, {1000, 1000, 0, -1200}, {0, 1000, 0, 0}};
    for (const Fall& f : faelle) {
        allesZuruecksetzen();
        SetUp();
        luft(f.luftX, f.luftY);
        const int32_t modul = teil(1000, 1000, f.breite, f.hoehe);
        editing::state().AktBauteilNr = modul;
        bool stop = false;
        editing::state().dienste.zeigStopKnopf = [&](bool) { stop = true; };
        m_bauteil_maxverteilen_Click();
        EXPECT_EQ(meldungen(), QStringList{verteilen::SchrittNull}) << f.breite << " " << f.luftX;
        EXPECT_EQ(core::state().AnzahlBauteile, 1);
        EXPECT_FALSE(stop);
        EXPECT_TRUE(endZeile().isEmpty());
        EXPECT_EQ(core::einstellungen().ModulLuftX, f.luftX);
    }
}

TEST_F(VerteilenTest, UndoNimmtDenLaufZurueck)
{
    dach(5000, 1000);
    const int32_t modul = teil(2000, 0, 1000, 1000);
    sperre(3000, 0, 1000, 1000);
    editing::state().AktBauteilNr = modul;
    m_bauteil_maxverteilen_Click();
    ASSERT_EQ(lebende(3).size(), 3);
    doUndo();
    EXPECT_TRUE(lebende(3).isEmpty());
    EXPECT_EQ(lebende(1), (QStringList{"2000 0", "3000 0"}));
}

// The room a distribution makes before its first place: what the target's area holds of the
// module, never more than the run lays before it ends at the component bound, and no division
// by a module without area.
TEST(Verteilen, MoeglicheModuleBegrenztDenPlatz)
{
    struct Fall {
        const char* was;
        int32_t breite, hoehe;
        RECTL ziel;
        int32_t anzahl;
        int64_t erwartet;
    };
    const Fall faelle[] = {
        {"200 x 90 m, 1000 x 1700 mm", 1000, 1700, {0, 0, 200000, 90000}, 41, 10588},
        {"nahe an der Grenze", 1000, 1700, {0, 0, 200000, 90000}, verteilen::MaxBauteile - 10, 11},
        {"über der Grenze: das eine, mit dem der Lauf endet", 1000, 1700, {0, 0, 200000, 90000},
         verteilen::MaxBauteile + 5, 1},
        {"Modul ohne Fläche", 0, 0, {0, 0, 100, 100}, 1, 10000},
        {"leeres Ziel", 1000, 1000, {500, 500, 400, 400}, 1, 0},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(moeglicheModule(f.breite, f.hoehe, f.ziel, f.anzahl), f.erwartet) << f.was;
}
