/*
 * Drives the opening, creating, cancelling and leaving of a secondary roof and checks the link
 * between an area and its roof. The dialog and other services are replaced by lambdas that record
 * their calls in the fixture, so the order of side effects can be compared as a list of strings.
 * The roof tests start from zeigeHauptdach, call the project functions and look at the state in
 * memory. Where the saved form matters, roof 1 is loaded again from disk before its area is read.
 */
#include "DachBauFixture.h"
#include "project/DachDatei.h"
#include "project/DachDialogLogik.h"
#include "project/Nebendach.h"
#include "project/ProjektListe.h"
#include "core/Syntax.h"

using namespace dachbautest;

namespace {

class Nebendach : public DachBauFixture {
protected:
    void SetUp() override
    {
        DachBauFixture::SetUp();
        auto& d = project::dachBauDienste();
        // The copy is taken before abbruch, so the tests see the fields as the dialog opened. With
        // abbrechen set, ok is not called at all; otherwise a refusal by ok also ends in abbruch.
        d.zeigDachDialog = [this] {
            project::DachDialogLogik l;
            l.laden();
            geoeffnet = l;
            if (abbrechen || !l.ok())
                l.abbruch();
        };
        d.alleAbwaehlen = [this] { schritte << "abwählen"; };
        auto& w = project::dachWechselDienste();
        // The number is read when the picture is saved, so "bild 1" means roof 1 was still in view
        // at that moment.
        w.autobildspeichern = [this] { schritte << "bild " + QString::number(project::state().dach.DachNummer); };
        w.hauptdachMenueGeaendert = [this] { ++menueGeaendert; };
    }

    // Roofs 1 and 2; roof 1 in view with a secondary-roof area of 4000 x 3000 as component 2.
    int32_t zeigeHauptdach()
    {
        legeProjektAn({1, 2});
        project::fuelleDachListe();
        // Takes a list index, not a roof number: index 0 is roof 1. The list must be filled first.
        project::waehleDach(0);
        platziere(layer::L_MODUL, "R1MODUL");
        const int32_t n = platziere(layer::L_SPERR, "KIND", 500, 800);
        core::state().Bauteile[static_cast<size_t>(n)].Istbreite = 4000;
        core::state().Bauteile[static_cast<size_t>(n)].Isthoehe = 3000;
        project::state().dach.Dirty = 1;
        return n;
    }

    project::DachDialogLogik geoeffnet;
    bool abbrechen = false;
    QStringList schritte;
    int menueGeaendert = 0;
};

TEST_F(Nebendach, EditingAnAreaWithoutSecondaryRoofCreatesOneLinkedBothWays)
{
    const int32_t area = zeigeHauptdach();
    project::m_sperr_nebendachbearbeitenClick(area);

    EXPECT_TRUE(project::state().ZurueckZumHauptdachSichtbar);
    EXPECT_GE(menueGeaendert, 1);
    EXPECT_EQ(geoeffnet.titel, "Nebendach bearbeiten");
    // Roofs 1 and 2 exist, so the new one becomes 3. Number and sizes carry a leading blank, the
    // main roof number does not.
    EXPECT_EQ(geoeffnet.text1[project::DachDialogLogik::FNummer], " 3");
    EXPECT_EQ(geoeffnet.text1[project::DachDialogLogik::FHauptNr], "1");
    EXPECT_EQ(geoeffnet.text1[project::DachDialogLogik::FBreite], " 4000");
    EXPECT_EQ(geoeffnet.text1[project::DachDialogLogik::FHoehe], " 3000");

    // The new roof is in view, saved, and names its main roof.
    const project::Dach& d = project::state().dach;
    EXPECT_EQ(d.DachNummer, 3);
    EXPECT_EQ(d.HauptDachNummer, 1);
    EXPECT_EQ(d.DachXmm, 4000);
    EXPECT_TRUE(dachDateiDa(3));
    EXPECT_TRUE(lebendAufLayer(layer::L_MODUL).empty()) << "nothing of the main roof";
    EXPECT_FALSE(lebendAufLayer(layer::L_SPARREN).empty());

    // The main roof was saved with the area pointing to roof 3.
    ASSERT_TRUE(project::ladeDach(1));
    // The load replaced the roof in view, and d refers to that same state, so checks on roof 3
    // have to come before it.
    const auto sperren = lebendAufLayer(layer::L_SPERR);
    ASSERT_EQ(sperren.size(), 1u);
    EXPECT_EQ(sperren[0].NebendachNummer, 3);
    EXPECT_EQ(project::state().dach.HauptDachNummer, 0);
}

TEST_F(Nebendach, AnAreaWithASecondaryRoofLoadsIt)
{
    const int32_t area = zeigeHauptdach();
    // Points to roof 2, which zeigeHauptdach created, so it is loaded without a dialog.
    core::state().Bauteile[static_cast<size_t>(area)].NebendachNummer = 2;
    int dialoge = 0;
    project::dachBauDienste().zeigDachDialog = [&] { ++dialoge; };
    project::m_sperr_nebendachbearbeitenClick(area);
    EXPECT_EQ(dialoge, 0);
    EXPECT_EQ(project::state().dach.DachNummer, 2);
    EXPECT_EQ(schritte, QStringList({"bild 1"})) << "the changed main roof is left as any roof is";
}

TEST_F(Nebendach, CancellingTakesTheNumberOffTheAreaAgain)
{
    const int32_t area = zeigeHauptdach();
    // Must be set before the call, because the dialog lambda runs inside it.
    abbrechen = true;
    project::oeffneNebendach(area);

    const auto& s = project::state();
    EXPECT_EQ(s.dach.DachNummer, 1);
    EXPECT_EQ(core::state().Bauteile[static_cast<size_t>(area)].NebendachNummer, 0);
    EXPECT_EQ(s.dach.Dirty, 1) << "the saved main roof still names roof 3";
    EXPECT_EQ(s.dach.DirtyStatistik, 1);
    EXPECT_FALSE(dachDateiDa(3));
    EXPECT_EQ(lebendAufLayer(layer::L_MODUL).size(), 1u);

    // Once saved, the area has no secondary roof on disk either.
    ASSERT_TRUE(project::savedach());
    ASSERT_TRUE(project::ladeDach(1));
    EXPECT_EQ(lebendAufLayer(layer::L_SPERR).at(0).NebendachNummer, 0);
}

TEST_F(Nebendach, BackToTheMainRoof)
{
    const int32_t area = zeigeHauptdach();
    project::m_sperr_nebendachbearbeitenClick(area);
    ASSERT_EQ(project::state().dach.DachNummer, 3);
    EXPECT_TRUE(project::state().ZurueckZumHauptdachSichtbar);
    schritte.clear();
    menueGeaendert = 0;
    // Baseline, so that pauses from the first opening are not counted.
    const int pausen = ui->eventPauses;

    project::m_zurueckzumHauptdachClick();
    EXPECT_EQ(schritte, QStringList({"abwählen", "bild 3"}));
    EXPECT_GE(ui->eventPauses - pausen, 2);
    EXPECT_EQ(project::state().dach.DachNummer, 1);
    EXPECT_FALSE(project::state().ZurueckZumHauptdachSichtbar);
    EXPECT_EQ(menueGeaendert, 1);

    // On a roof without main roof nothing happens.
    schritte.clear();
    // Set by hand: going back would clear the flag, so finding it still true shows that the
    // handler left the roof alone.
    project::state().ZurueckZumHauptdachSichtbar = true;
    project::m_zurueckzumHauptdachClick();
    EXPECT_TRUE(schritte.isEmpty());
    EXPECT_EQ(project::state().dach.DachNummer, 1);
    EXPECT_TRUE(project::state().ZurueckZumHauptdachSichtbar);
}

TEST_F(Nebendach, TheSmallMenuBelongsToKindAreasOnly)
{
    struct Fall {
        int layer;
        const char* kategorie;
        bool klein;
    };
    // The third case fails on the category, the fourth on the layer. Lower case and the prefix in
    // "sperr_kind" are accepted.
    for (const Fall f : {Fall{layer::L_SPERR, "KIND", true}, Fall{layer::L_SPERR, "sperr_kind", true},
                         Fall{layer::L_SPERR, "SPERR", false}, Fall{layer::L_MODUL, "KIND", false}}) {
        Bauteil b;
        b.Layer = static_cast<int16_t>(f.layer);
        b.Kategorie = f.kategorie;
        EXPECT_EQ(project::istNebendachSperre(b), f.klein) << f.kategorie;
    }
    project::m_sperr_vollesmenuClick();
    EXPECT_EQ(project::state().VollesMenue, 1);

    const int32_t n = platziere(layer::L_SPERR, "KIND");
    project::m_sperr_loeschenClick(n);
    // Deleting sets a mark; the component keeps its index.
    EXPECT_EQ(core::state().Bauteile[static_cast<size_t>(n)].Loeschflag, 1);
}

} // namespace
