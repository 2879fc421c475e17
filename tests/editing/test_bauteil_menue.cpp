// The component menu on a small roof: the guard for a missing or deleted current component,
// "&Löschen" with its two questions, the lock toggled by the component's own state, the
// repeat counts, the layer commands, the new mounting group, "&Montage" and the roof
// comparison.
#include "DeskFixture.h"
#include "editing/BauteilMenue.h"
#include "editing/Undo.h"
#include "project/ProjectState.h"
#include <functional>

using namespace editing;

namespace {

class BauteilMenueTest : public DeskTest {
protected:
    void SetUp() override
    {
        DeskTest::SetUp();
        ui->answers.clear();
        auto& d = state().dienste;
        d.setzeHaken = [this](const QString& i, bool an) { log << QStringLiteral("haken %1 %2").arg(i).arg(an); };
        d.setzeText2 = [this](int i, const QString& t) { log << QStringLiteral("Text2(%1)=%2").arg(i).arg(t); };
        d.setzeMenueText = [this](const QString& i, const QString& t) { log << i + "=" + t; };
        d.Combo2Click = [this] {
            log << QStringLiteral("combo2 Abgleich=%1 Dirty=%2")
                       .arg(project::state().AbgleichLaeuft)
                       .arg(project::state().dach.Dirty);
        };
        d.prot = [this](const QString& t) { log << "prot " + t; };
        drawing::state().dienste.allesneu = [this](int a) { log << QStringLiteral("allesneu %1").arg(a); };
    }

    // Three modules, a rail and a target area; module 1 is current.
    void dach()
    {
        bauteil(1000, 1000, 1000, 1700);               // 1
        bauteil(2100, 1000, 1000, 1700);               // 2
        bauteil(3200, 1000, 1000, 1700);               // 3
        bauteil(1000, 3000, 3000, 40, layer::L_MONT1); // 4
        bauteil(0, 0, 5000, 5000, layer::L_NUTZ);      // 5
        bt(5).Stoertyp = 4;
        state().AktBauteilNr = 1;
    }

    QList<int32_t> geloescht()
    {
        QList<int32_t> n;
        for (int32_t i = 1; i <= anzahl(); ++i)
            if (bt(i).Loeschflag != 0)
                n << i;
        return n;
    }

    QStringList fragen() const
    {
        QStringList t;
        for (const auto& m : ui.get().messages)
            if (m.buttons == platform::MsgButtons::YesNo)
                t << m.text;
        return t;
    }
};

// Every item bound to one component says so and does nothing when the current component is
// the roof surface (menu bar, right press on the bare desk), was deleted, or lies beyond the
// roof's components.
TEST_F(BauteilMenueTest, ComponentItemsWithoutALiveCurrentComponentOnlySaySo)
{
    const std::pair<const char*, std::function<void()>> items[] = {
        {"bearbeiten", m_bauteil_bearbeiten_Click},
        {"loeschen", m_bauteil_loeschen_Click},
        {"selektionan", m_bauteil_selektionan_Click},
        {"sperren", m_bauteil_sperren_Click},
        {"einzigesauflayer", m_bauteil_einzigesauflayer_Click},
        {"Layerkomplettloeschen", m_bauteil_Layerkomplettloeschen_Click},
        {"Layerselektieren", m_bauteil_Layerselektieren_Click},
        {"nachvorne", m_bauteil_nachvorne_Click},
        {"nachhinten", m_bauteil_nachhinten_Click},
        {"Layernachoben", m_bauteil_Layernachoben_Click},
        {"Layerunsichtbar", m_bauteil_Layerunsichtbar_Click},
    };
    const int sichtbar = core::optionen().clayer(layer::L_MODUL);
    for (int32_t aktuell : {0, 2, 9}) {
        for (const auto& [name, klick] : items) {
            SCOPED_TRACE(QStringLiteral("%1 bei %2").arg(name).arg(aktuell).toStdString());
            allesZuruecksetzen();
            SetUp();
            dach();
            state().dienste.zeigEditor = [this](int32_t n) { log << QStringLiteral("editor %1").arg(n); };
            bt(2).Loeschflag = 1;
            const QString text9 = drawing::state().layer.Text9;
            state().AktBauteilNr = aktuell;
            klick();
            EXPECT_EQ(meldungen(), QStringList{KeinBauteilText});
            EXPECT_EQ(geloescht(), QList<int32_t>{2});
            EXPECT_TRUE(log.isEmpty()) << log.join(" | ").toStdString();
            for (int32_t i = 0; i <= anzahl(); ++i) {
                EXPECT_EQ(bt(i).Selektiert, 0);
                EXPECT_EQ(bt(i).Gesperrt, 0);
            }
            EXPECT_EQ(drawing::state().layer.Text9, text9);
            EXPECT_EQ(core::optionen().clayer(layer::L_MODUL), sichtbar);
            EXPECT_EQ(project::state().dach.Dirty, 0);
        }
    }
}

TEST_F(BauteilMenueTest, DeleteAsksForTheGroupAndTheTargetAreasOnlyWhenTheyApply)
{
    struct Fall {
        const char* was;
        int32_t aktuell;
        int gruppe;                 // Gruppe of components 1 and 2
        bool zweiteZielflaeche;     // a second target area, component 6
        QList<int> antworten;
        QStringList fragen;
        QList<int32_t> geloescht;
    };
    const Fall faelle[] = {
        // Component 3 was selected before: it goes with the current one, nothing is asked.
        {"ohne Gruppe", 1, 0, false, {}, {}, {1, 3}},
        {"Gruppe nein", 1, 7, false, {platform::No}, {"Gruppe löschen"}, {1, 3}},
        {"Gruppe ja", 1, 7, false, {platform::Yes}, {"Gruppe löschen"}, {1, 2, 3}},
        {"einzige Zielfläche", 5, 0, false, {}, {}, {3, 5}},
        {"Zielflächen nein", 5, 0, true, {platform::No}, {"Alle Zielflächen löschen ?"}, {3, 5}},
        {"Zielflächen ja", 5, 0, true, {platform::Yes}, {"Alle Zielflächen löschen ?"}, {3, 5, 6}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        allesZuruecksetzen();
        SetUp();
        dach();
        bauteil(6000, 0, 1000, 1000, layer::L_NUTZ);   // 6
        bt(6).Stoertyp = f.zweiteZielflaeche ? 4 : 0;
        bt(1).Gruppe = bt(2).Gruppe = static_cast<Int16>(f.gruppe);
        bt(3).Selektiert = 1;
        state().AktBauteilNr = f.aktuell;
        ui->answers = f.antworten;
        m_bauteil_loeschen_Click();
        EXPECT_EQ(fragen(), f.fragen);
        EXPECT_EQ(geloescht(), f.geloescht);
        EXPECT_EQ(eintraege(UndoLoeschen), f.geloescht);
        EXPECT_EQ(project::state().dach.Dirty, 1);
    }
}

// The item toggles the component's own lock: a check mark left from a right press on another
// component does not decide it.
TEST_F(BauteilMenueTest, LockTogglesTheCurrentComponentsOwnState)
{
    dach();
    bt(2).Gesperrt = 1;
    state().AktBauteilNr = 2;   // current from clickBauteil, the mark still shows module 1's "off"
    m_bauteil_sperren_Click();
    EXPECT_EQ(bt(2).Gesperrt, 0);
    m_bauteil_sperren_Click();
    EXPECT_EQ(bt(2).Gesperrt, 1);
    EXPECT_EQ(log, (QStringList{"haken m_bauteil_sperren 0", "zeig 2 1 0", "haken m_bauteil_sperren 1", "zeig 2 1 0"}));
    EXPECT_EQ(bt(2).Extra, -1);
    EXPECT_EQ(project::state().dach.Dirty, 1);
}

TEST_F(BauteilMenueTest, RepeatCountsSetBothCountsFieldsAndTheCaption)
{
    for (int i : {3, 20}) {
        log.clear();
        m_bauteil_anzahlen_Click(i);
        EXPECT_EQ(state().DoppelAnzahl[0], i);
        EXPECT_EQ(state().DoppelAnzahl[1], i);
        const QString n = QStringLiteral(" %1").arg(i);
        EXPECT_EQ(log, (QStringList{"Text2(0)=" + n, "Text2(1)=" + n, "m_bauteil_anzahl=Anzahl" + n + n}));
    }
}

TEST_F(BauteilMenueTest, SelectItemSelectsAndDrawsTheCurrentComponent)
{
    dach();
    state().AktBauteilNr = 2;
    m_bauteil_selektionan_Click();
    EXPECT_EQ(bt(2).Selektiert, 1);
    EXPECT_EQ(log, QStringList{"zeig 2 1 0"});
}

TEST_F(BauteilMenueTest, LayerCommandsActOnTheCurrentComponentsLayer)
{
    dach();
    bt(3).Loeschflag = 1;

    // Only component on the layer: the other live modules go, one undo entry each.
    m_bauteil_einzigesauflayer_Click();
    EXPECT_EQ(geloescht(), (QList<int32_t>{2, 3}));
    EXPECT_EQ(eintraege(UndoLoeschen), QList<int32_t>{2});

    // Select the layer: live components of the layer only, then one full redraw.
    bauteil(0, 4000, 1000, 1700);                  // 6
    log.clear();
    m_bauteil_Layerselektieren_Click();
    EXPECT_EQ(bt(1).Selektiert, 1);
    EXPECT_EQ(bt(6).Selektiert, 1);
    EXPECT_EQ(bt(2).Selektiert, 0);
    EXPECT_EQ(bt(4).Selektiert, 0);
    EXPECT_EQ(log, QStringList{"allesneu 0"});

    // The layer above all, invisible, normal again.
    m_bauteil_Layernachoben_Click();
    EXPECT_EQ(drawing::state().layer.Text9, "8");
    m_bauteil_Layernormal_Click();
    EXPECT_EQ(drawing::state().layer.Text9, "0");
    m_bauteil_Layerunsichtbar_Click();
    EXPECT_EQ(core::optionen().clayer(layer::L_MODUL), 0);
}

TEST_F(BauteilMenueTest, DeletingTheWholeLayerReloadsTheRoofAfterwards)
{
    dach();
    state().AktBauteilNr = 4;
    bauteil(0, 4000, 3000, 40, layer::L_MONT1);    // 6
    m_bauteil_Layerkomplettloeschen_Click();
    EXPECT_EQ(geloescht(), (QList<int32_t>{4, 6}));
    // The reload comes last and finds the roof changed, so it saves before it loads.
    EXPECT_EQ(log.last(), "combo2 Abgleich=0 Dirty=1");
}

TEST_F(BauteilMenueTest, FrontAndBackMoveTheImageAboveOrBelowAllOthers)
{
    echteBilder();
    dach();
    for (int32_t i = 0; i <= anzahl(); ++i) {
        drawing::loadpbauteil(i);
        drawing::bildNachVorn(i);
    }
    const auto z = [](int32_t i) { return drawing::state().deskBilder.pBauteil[static_cast<size_t>(i)].z; };
    state().AktBauteilNr = 2;
    m_bauteil_nachhinten_Click();
    for (int32_t i = 0; i <= anzahl(); ++i) {
        if (i != 2) {
            EXPECT_LT(z(2), z(i));
        }
    }
    m_bauteil_nachvorne_Click();
    for (int32_t i = 0; i <= anzahl(); ++i) {
        if (i != 2) {
            EXPECT_GT(z(2), z(i));
        }
    }
}

TEST_F(BauteilMenueTest, NewMountingGroupFromTheSelection)
{
    dach();
    auto& d = state().dienste;
    d.suchFreieMontageNummer = [] { return 3; };
    d.checkMontageTeileGruppen = [this] { log << "teilegruppen"; };
    int gleich = 1;
    d.alleModuleGleich = [&](int32_t g) {
        log << QStringLiteral("gleich %1").arg(g);
        return gleich;
    };

    // A selected rail without a selected module: nothing happens, and the user learns why.
    bt(4).Selektiert = 1;
    m_bauteiMontageGruppeZusammenfassen_Click();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(bt(4).MontageNummer, 0);
    EXPECT_EQ(meldungen(), QStringList{KeineModuleAusgewaehlt});
    ui.get() = platform::ScriptedUi();

    // With a module every live selected component takes the free number; a deleted one does not.
    bt(2).Selektiert = 1;
    bt(3).Selektiert = 1;
    bt(3).Loeschflag = 1;
    m_bauteiMontageGruppeZusammenfassen_Click();
    EXPECT_EQ(bt(2).MontageNummer, 3);
    EXPECT_EQ(bt(4).MontageNummer, 3);
    EXPECT_EQ(bt(3).MontageNummer, 0);
    EXPECT_EQ(bt(1).MontageNummer, 0);
    EXPECT_EQ(log, (QStringList{"teilegruppen", "teilegruppen", "allesneu 0", "gleich 3"}));
    EXPECT_TRUE(meldungen().isEmpty());

    gleich = 0;
    m_bauteiMontageGruppeZusammenfassen_Click();
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_TRUE(meldungen()[0].startsWith("Die Module dieser Gruppe sind unterschiedlich groß"));
}

TEST_F(BauteilMenueTest, MountingWritesItsTimeAndTheComparisonFlagsTheReload)
{
    state().dienste.Montage = [this](int a, int n) {
        log << QStringLiteral("montage %1 %2").arg(a).arg(n);
        uhr.advance(1250);
    };
    m_bauteiMontage_Click();
    EXPECT_EQ(log, (QStringList{"montage 0 0", "prot Montage: T: 1250"}));

    log.clear();
    m_dach_bauteilabgleich_Click();
    EXPECT_EQ(log, QStringList{"combo2 Abgleich=1 Dirty=1"});
    EXPECT_EQ(project::state().AbgleichLaeuft, 0);
}

} // namespace
