/*
 * Checks the functions that complete, count, search, delete and total roof components, which work
 * on the shared core::state(). The fixture resets state, hooks and protocol around each test; a
 * test then fills the roof with setzeDach or the library with setzeBibliothek, makes its call and
 * reads the outcome from the state, a hook counter or the scripted UI. Both arrays keep a dummy at
 * index 0, so an expected number is a position in the braced list counted from 1. Loeschflag 0
 * stands for a live component, 1 for a deleted and 2 for a hidden one.
 */
#include "core/BauteilAbfragen.h"
#include "core/BauteilRegeln.h"
#include "core/CoreHooks.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "platform/Ui.h"
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Only layer, height and delete flag are set; the other fields keep the defaults of Bauteil, so a
// test that depends on sizes or texts has to set them itself.
Bauteil teil(int layer, int32_t posY = 0, int16_t loesch = 0)
{
    Bauteil b;
    b.Layer = static_cast<Int16>(layer);
    b.PosY = posY;
    b.Loeschflag = loesch;
    return b;
}

Bauteil tool(const QString& id, int layer, const QString& kategorie = QString())
{
    Bauteil b;
    b.Id = id;
    b.Layer = static_cast<Int16>(layer);
    b.Kategorie = kategorie;
    return b;
}

// Places the components as indices 1.. of the roof.
void setzeDach(const std::vector<Bauteil>& teile)
{
    auto& st = core::state();
    // assign drops whatever an earlier call placed, so a test may call this repeatedly, as the
    // category test does in its loop.
    st.Bauteile.assign(1, Bauteil());
    st.Bauteile.insert(st.Bauteile.end(), teile.begin(), teile.end());
    // The count leaves out the dummy: three components give an array of four entries and a count
    // of 3. This is why the loop below runs up to and including the count.
    st.AnzahlBauteile = static_cast<int32_t>(teile.size());
    for (int32_t i = 0; i <= st.AnzahlBauteile; ++i)
        st.Bauteile[i].Nummer = i;
}

// Same layout as the roof with a dummy at index 0, but Nummer is not filled in here.
void setzeBibliothek(const std::vector<Bauteil>& teile)
{
    auto& st = core::state();
    st.ToolBauteile.assign(1, Bauteil());
    st.ToolBauteile.insert(st.ToolBauteile.end(), teile.begin(), teile.end());
    st.AnzahlToolBauteile = static_cast<int32_t>(teile.size());
}

class BauteileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetState();
        core::resetHooks();
        core::resetProtokoll();
        // Has to come after resetHooks, which would otherwise remove it again.
        core::hooks().dachGeaendert = [this] { ++dachGeaendert; };
    }
    void TearDown() override
    {
        // The hook set in SetUp captures this fixture object, which googletest destroys after the
        // test, so it must not stay registered beyond this point.
        core::resetState();
        core::resetHooks();
        core::resetProtokoll();
    }
    // The reference points into the array and becomes invalid as soon as setzeDach fills it again.
    Bauteil& bt(int32_t i) { return core::state().Bauteile[i]; }

    int dachGeaendert = 0;
    // Collects the messages raised during a test in ui->messages, where text and buttons can be
    // compared.
    platform::ScopedScriptedUi ui;
};

// ---- completion rules ----------------------------------------------------------------------

TEST_F(BauteileTest, CompletionFillsSizesAndTexts)
{
    Bauteil b;
    b.Name = "Modul 250";
    b.Id = "Mod250";
    b.Bildname = "mod250";
    b.Breite = 1000;
    b.Hoehe = 1700;
    // Zero counts as not given and is filled from Breite, while the 1650 below differs from Hoehe
    // on purpose to show that a given size stays.
    b.Istbreite = 0;
    b.Isthoehe = 1650;
    // A text of blanks only counts as empty, so the Id is expected in its place.
    b.StuecklistenId = "   ";
    ergaenzeBauteil(b);
    EXPECT_EQ(b.Istbreite, 1000);
    EXPECT_EQ(b.Isthoehe, 1650);
    EXPECT_EQ(b.Icontext, "Modul 250");
    EXPECT_EQ(b.Iconname, "mod250");
    EXPECT_EQ(b.StuecklistenId, "Mod250");
    EXPECT_EQ(b.StuecklistenText, "Modul 250");

    // Second pass over a finished component: texts that are already there must survive. The blanks
    // around X stay too, so a filled text is not trimmed when kept.
    Bauteil c = b;
    c.Icontext = "eigen";
    c.StuecklistenId = " X ";
    c.StuecklistenText = "Text";
    ergaenzeBauteil(c);
    EXPECT_EQ(c.Icontext, "eigen");
    EXPECT_EQ(c.StuecklistenId, " X ");
    EXPECT_EQ(c.StuecklistenText, "Text");
}

TEST_F(BauteileTest, CompletionIconName)
{
    struct Fall {
        const char* iconname;
        const char* erwartet;
    };
    // An empty name takes the picture name, a single asterisk gives "I_" plus the picture name,
    // and anything else stays, including two asterisks.
    const Fall faelle[] = {{"", "haken"}, {"*", "I_haken"}, {"icon7", "icon7"}, {"**", "**"}};
    for (const Fall& f : faelle) {
        Bauteil b;
        b.Bildname = "haken";
        b.Iconname = f.iconname;
        ergaenzeBauteil(b);
        EXPECT_EQ(b.Iconname, f.erwartet) << f.iconname;
    }
}

TEST_F(BauteileTest, VersionUpgradeTakesTheLibraryId)
{
    Bauteil lib = tool("Modul250", layer::L_MODUL);
    lib.Name = "Modul";
    lib.Bildname = "mod";
    lib.Breite = 1000;
    lib.Hoehe = 1700;
    Bauteil anders = lib;   // same name and picture, other size
    anders.Id = "Modul250quer";
    anders.Breite = 1700;
    anders.Hoehe = 1000;
    // The twin of other size stands at index 2, before the exact one at 3. A component of 1000 x
    // 1700 must therefore not stop at the first partial match. With width 1200 both match only in
    // part and the later one, Modul250, wins.
    setzeBibliothek({tool("desk", 0), anders, lib});

    struct Fall {
        const char* was;
        int layer;
        int32_t pversion;
        const char* id;
        int32_t breite;
        const char* erwartetId;
        int32_t erwartetVersion;
        bool geaendert;
    };
    // The rows fix the conditions for an upgrade: a layer that counts as a part, a version up to
    // 2, and an Id that is empty or exactly "bauteile". When they hold, the version becomes 2 and
    // the roof is reported as changed once; otherwise Id and version stay as they were.
    const Fall faelle[] = {
        {"old module, Id bauteile", layer::L_MODUL, 1, "bauteile", 1000, "Modul250", 2, true},
        {"old module, empty Id", layer::L_MODUL, 0, "", 1000, "Modul250", 2, true},
        {"placed Id is kept", layer::L_MODUL, 1, "Modul250@4", 1000, "Modul250@4", 1, false},
        {"rafter is no part", layer::L_SPARREN, 1, "", 1000, "", 1, false},
        {"Id compared exactly", layer::L_MODUL, 1, "Bauteile", 1000, "Bauteile", 1, false},
        {"version 2 still meets the test", layer::L_MODUL, 2, "", 1000, "Modul250", 2, true},
        {"version 3 is left", layer::L_MODUL, 3, "", 1000, "", 3, false},
        {"partial match: other size", layer::L_MODUL, 1, "", 1200, "Modul250", 2, true},
        {"layer outside the table", 13, 1, "", 1000, "", 1, false},
    };
    for (const Fall& f : faelle) {
        // Reset for each row, because the check below expects exactly 0 or 1 calls.
        dachGeaendert = 0;
        Bauteil b;
        b.Layer = static_cast<Int16>(f.layer);
        b.PVersion = f.pversion;
        b.Id = f.id;
        b.Name = "Modul";
        b.Bildname = "mod";
        b.Breite = f.breite;
        b.Hoehe = 1700;
        ergaenzeBauteil(b);
        EXPECT_EQ(b.Id, f.erwartetId) << f.was;
        EXPECT_EQ(b.PVersion, f.erwartetVersion) << f.was;
        EXPECT_EQ(dachGeaendert, f.geaendert ? 1 : 0) << f.was;
    }
}

TEST_F(BauteileTest, VersionUpgradeWithoutLibraryTwinEmptiesTheId)
{
    // No entry shares the name Schiene, so the search has nothing to offer. The placeholder Id is
    // cleared all the same and the version still rises to 2, which keeps the roof marked as
    // changed.
    setzeBibliothek({tool("desk", 0)});
    Bauteil b = teil(layer::L_MONT1);
    b.PVersion = 1;
    b.Id = "bauteile";
    b.Name = "Schiene";
    ergaenzeBauteil(b);
    EXPECT_EQ(b.Id, "");
    EXPECT_EQ(b.PVersion, 2);
    EXPECT_EQ(b.StuecklistenId, "bauteile");   // filled before the upgrade
    EXPECT_EQ(dachGeaendert, 1);

    core::hooks().dachGeaendert = nullptr;   // no roof there yet: nothing to mark
    // Completion has to test the hook before the call, since an empty one cannot be called; the
    // upgrade itself must go through without it.
    Bauteil c = teil(layer::L_MODUL);
    ergaenzeBauteil(c);
    EXPECT_EQ(c.PVersion, 2);
}

TEST_F(BauteileTest, SucheToolId)
{
    Bauteil a = tool("A", layer::L_MODUL);
    a.Name = "M";
    a.Bildname = "p";
    a.Breite = 1;
    a.Hoehe = 1;
    Bauteil b = a;
    b.Id = "B";
    b.Breite = 2;
    Bauteil c = a;
    c.Id = "C";
    c.Bildname = "P";   // picture compared with its case
    setzeBibliothek({a, b, c});

    // The result comes back in two ways: a full match is the return value, while a partial match
    // (same name and picture, other size) returns an empty text and writes the Id into the
    // argument. With 3 x 1, A and B match in part and C fails on its picture.
    Bauteil r;
    r.Name = "M";
    r.Bildname = "p";
    r.Id = "alt";
    r.Breite = 3;
    r.Hoehe = 1;
    EXPECT_EQ(sucheToolId(r), "");
    EXPECT_EQ(r.Id, "B");   // the later of two partial matches

    // Now 1 x 1 equals A in every compared field, so A is returned although B is the later partial
    // match.
    r.Breite = 1;
    EXPECT_EQ(sucheToolId(r), "A");

    // Without any match the argument must keep the Id it came with.
    Bauteil keiner;
    keiner.Name = "X";
    keiner.Id = "bleibt";
    EXPECT_EQ(sucheToolId(keiner), "");
    EXPECT_EQ(keiner.Id, "bleibt");
}

// ---- counting, selection memory ------------------------------------------------------------

TEST_F(BauteileTest, CountsSkipDeletedAndHidden)
{
    EXPECT_EQ(ZahlInLayer(layer::L_MODUL), 0);
    EXPECT_EQ(zMontageteile(), 0);
    setzeDach({teil(layer::L_MODUL), teil(layer::L_MODUL, 0, 1), teil(layer::L_MODUL),
               teil(layer::L_MODUL, 0, 2), teil(layer::L_MONT0), teil(layer::L_MONT1),
               teil(layer::L_MONT2, 0, 1), teil(layer::L_MONT3), teil(layer::L_MONT4, 0, 2),
               teil(layer::L_SPERR), teil(layer::L_MONT4)});
    EXPECT_EQ(ZahlInLayer(layer::L_MODUL), 2);
    EXPECT_EQ(ZahlInLayer(layer::L_SPERR), 1);
    EXPECT_EQ(ZahlInLayer(layer::L_AREA), 0);
    // Live mounting parts are at positions 5, 6, 8 and 11; the deleted one at 7 and the hidden one
    // at 9 do not count.
    EXPECT_EQ(zMontageteile(), 4);
    // Counts Loeschflag 1 only, here positions 2 and 7; the hidden components at 4 and 9 are not
    // included.
    EXPECT_EQ(zDelete(), 2);
}

TEST_F(BauteileTest, SelectionCountersSkipDeletedHiddenAndTheRoofSurface)
{
    int32_t letztesModul = -7;
    EXPECT_EQ(firstSelected(), 0);
    EXPECT_EQ(ZahlSelected(), 0);
    EXPECT_EQ(zModule(letztesModul), 0);
    EXPECT_EQ(letztesModul, -7) << "no module leaves the argument as it was";

    // 1 deleted module, 2 hidden module, 3 selected rail, 4 selected module, 5 module, 6 hidden.
    setzeDach({teil(layer::L_MODUL, 0, 1), teil(layer::L_MODUL, 0, 2), teil(layer::L_MONT0),
               teil(layer::L_MODUL), teil(layer::L_MODUL), teil(layer::L_SPERR, 0, 2)});
    auto& b = core::state().Bauteile;
    // Index 0 is marked as well, to show that it enters neither the first hit nor the count. Of
    // the marked ones only 3 and 4 are live, and 5 stays unmarked.
    for (int i : {0, 1, 2, 3, 4, 6})
        b[i].Selektiert = 1;
    EXPECT_EQ(firstSelected(), 3);
    EXPECT_EQ(ZahlSelected(), 2);
    EXPECT_EQ(zSelectedmodule(), 1);
    // Counts live modules whether selected or not, here 4 and 5, and hands back the index of the
    // last one.
    EXPECT_EQ(zModule(letztesModul), 2);
    EXPECT_EQ(letztesModul, 5);
}

TEST_F(BauteileTest, CountAheadOfTheArrayFindsNothingBeyondIt)
{
    setzeDach({teil(layer::L_MODUL)});
    // The count claims five components while the array holds the dummy and one. Loops must stop at
    // the end of the array as well as at the count, or they would read past it.
    core::state().AnzahlBauteile = 5;
    EXPECT_EQ(ZahlInLayer(layer::L_MODUL), 1);
    EXPECT_EQ(folgeBauteil(1), 0);
}

TEST_F(BauteileTest, SelectionMemoryRestoresExactly)
{
    setzeDach({teil(1), teil(8, 0, 1), teil(8, 0, 2), teil(8)});
    const int16_t sel[] = {1, 0, 1, 0};
    for (int i = 0; i < 4; ++i)
        bt(i + 1).Selektiert = sel[i];
    doMerkSelection();
    // This is the exact opposite of the remembered pattern, so each entry has to be restored for
    // the test to pass, the deleted and the hidden one included.
    for (int i = 1; i <= 4; ++i)
        bt(i).Selektiert = static_cast<Int16>(i % 2 == 0);   // the overlap test marks its own
    doholMerkSelection();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bt(i + 1).Selektiert, sel[i]) << i + 1;
        // Restoring leaves the memory filled; it is not used up by the call.
        EXPECT_EQ(bt(i + 1).MerkSelektiert, sel[i]) << i + 1;
    }
}

TEST_F(BauteileTest, ComponentListRefillStopsAt1000Lines)
{
    int zeilen = 0;
    int nachgefuellt = 0;
    // Captures by reference, so changing zeilen below alters what the next check sees.
    core::hooks().bauteilListeZeilen = [&] { return zeilen; };
    core::hooks().alleBauteileInListe = [&] { ++nachgefuellt; };
    zeilen = 999;
    checkBauteileinListe();
    EXPECT_EQ(nachgefuellt, 1);
    // The limit itself is already too many: 999 lines still refill the list, 1000 do not, and the
    // counter stays at 1.
    zeilen = 1000;
    checkBauteileinListe();
    EXPECT_EQ(nachgefuellt, 1);
}

// ---- next component ------------------------------------------------------------------------

TEST_F(BauteileTest, FolgeBauteil)
{
    // 1..9: component 5 is on layer 8, 6 to 9 on other layers, 2 the other live one of layer 8.
    setzeDach({teil(8, 0, 1), teil(8), teil(1), teil(8, 0, 2), teil(8, 0, 1), teil(1), teil(7),
               teil(9), teil(2)});
    // Components 6 to 9 lie on other layers, so the search has to wrap round to the start, where 1
    // is deleted and 2 is the first hit. That the starting component is itself deleted does not
    // matter.
    EXPECT_EQ(folgeBauteil(5), 2);
    EXPECT_EQ(folgeBauteil(2), 0);   // the others of layer 8 are deleted or hidden
    bt(2).Loeschflag = 1;
    EXPECT_EQ(folgeBauteil(5), 0);
    // Moved to layer 8, this component gives a hit without wrapping round.
    bt(8).Layer = 8;
    EXPECT_EQ(folgeBauteil(5), 8);
}

TEST_F(BauteileTest, FolgeBauteilAloneOnItsLayer)
{
    setzeDach({teil(1), teil(8), teil(1)});
    // The search does not return the component it started from; 0 means there is no other.
    EXPECT_EQ(folgeBauteil(2), 0);
    EXPECT_EQ(folgeBauteil(1), 3);
    EXPECT_EQ(folgeBauteil(3), 1);
}

TEST_F(BauteileTest, NaechstesBauteilInY)
{
    // n = 1 at 100; 7 and 4 both at 300: the lower index wins.
    setzeDach({teil(1, 100), teil(1, 100), teil(1, 500), teil(1, 300), teil(1, 200, 1),
               teil(3, 150), teil(1, 300), teil(1, 999999)});
    // Looks for the smallest PosY above that of the start. Component 2 is at the same 100 and does
    // not count, 5 at 200 is deleted, so 300 is next.
    EXPECT_EQ(naechstesBauteilInY(1, 1), 4);
    // Equal heights are passed over: from 4 at 300 the step goes to 3 at 500, not to 7, which is
    // also at 300.
    EXPECT_EQ(naechstesBauteilInY(4, 1), 3);
    EXPECT_EQ(naechstesBauteilInY(3, 1), 0);   // 999 999 is never returned
    // The second argument is the layer to search and may differ from that of the start: 150 on
    // layer 3 follows 100 on layer 1.
    EXPECT_EQ(naechstesBauteilInY(1, 3), 6);
    EXPECT_EQ(naechstesBauteilInY(6, 3), 0);
}

// ---- module category -----------------------------------------------------------------------

TEST_F(BauteileTest, KorrigiereModulKategorie)
{
    struct Fall {
        int32_t breite, hoehe;
        const char* kategorie;
        const char* erwartet;
        const char* meldung;
    };
    // Wider than high calls for R2, otherwise R1, so a square module counts as upright. Only the
    // first occurrence is replaced (XR2R2 becomes XR1R2), the case must match, and a category
    // without the text stays untouched. A null message means that nothing may be reported.
    const Fall faelle[] = {
        {1700, 1000, "R1MODULE", "R2MODULE", "Bauteilkategorie wegen Modulmaßen nach QUER korrigiert 12"},
        {1700, 1000, "R2MODULE", "R2MODULE", nullptr},
        {1000, 1000, "R2MODULE", "R1MODULE", "Bauteilkategorie wegen Modulmaßen nach LÄNGS korrigiert 12"},
        {1000, 1700, "XR2R2", "XR1R2", "Bauteilkategorie wegen Modulmaßen nach LÄNGS korrigiert 12"},
        {1700, 1000, "r1module", "r1module", nullptr},
        {1700, 1000, "HAKEN", "HAKEN", nullptr},
    };
    for (const Fall& f : faelle) {
        // The checked component is the last of twelve, so the 12 that ends each message is its
        // index.
        std::vector<Bauteil> teile(12, teil(8));
        teile[11].Istbreite = f.breite;
        teile[11].Isthoehe = f.hoehe;
        teile[11].Kategorie = f.kategorie;
        setzeDach(teile);
        // setzeDach renews only the components, so protocol and messages of the row before have to
        // be emptied here.
        core::resetProtokoll();
        ui->messages.clear();

        korrigiereModulKategorie(12);
        EXPECT_EQ(bt(12).Kategorie, f.erwartet) << f.kategorie;
        if (f.meldung) {
            // ASSERT instead of EXPECT, because the next lines read element 0 and must not run on
            // an empty list.
            ASSERT_EQ(ui->messages.size(), 1) << f.kategorie;
            EXPECT_EQ(ui->messages[0].text, QString::fromUtf8(f.meldung));
            EXPECT_EQ(ui->messages[0].buttons, platform::MsgButtons::Ok);
            ASSERT_EQ(core::protokoll().anzahl(), 1);
            // Only the end is compared, which leaves room for a prefix in the protocol line.
            EXPECT_TRUE(core::protokoll().zeilen()[0].endsWith(QString::fromUtf8(f.meldung)));
        } else {
            EXPECT_TRUE(ui->messages.isEmpty()) << f.kategorie;
            EXPECT_EQ(core::protokoll().anzahl(), 0);
        }
    }
}

// ---- deleting by layer or category ---------------------------------------------------------

TEST_F(BauteileTest, LoescheBauteileMitKategorie)
{
    Bauteil a = teil(7), b = teil(7), c = teil(8), d = teil(7, 0, 2);
    a.Kategorie = "bg-Fläche";
    b.Kategorie = "Sperr";
    c.Kategorie = "BG";
    d.Kategorie = "BG";
    setzeDach({a, b, c, d});
    // The category is compared in upper case and needs only to contain the text, so "bg-Fläche" is
    // hit. Component 2 lacks the text and 3 is on another layer. The text passed in is not
    // converted, which the second call shows.
    loescheBauteileMitKategorie(7, "BG");
    EXPECT_EQ(bt(1).Loeschflag, 1);
    EXPECT_EQ(bt(2).Loeschflag, 0);
    EXPECT_EQ(bt(3).Loeschflag, 0);
    EXPECT_EQ(bt(4).Loeschflag, 2);   // hidden stays hidden
    loescheBauteileMitKategorie(8, "bg");   // the caller passes upper case
    EXPECT_EQ(bt(3).Loeschflag, 0);
}

TEST_F(BauteileTest, LoescheLayerGoesOnAfterAFailure)
{
    setzeDach({teil(2), teil(2), teil(4), teil(2, 0, 2), teil(2)});
    std::vector<int32_t> gerufen;
    int listen = 0;
    // Stands in for the editing side and sets the delete flag itself; the exception for component
    // 1 plays a deletion that fails halfway.
    core::hooks().loescheBauteilMitUndo = [&](int32_t i) {
        gerufen.push_back(i);
        if (i == 1)
            throw std::runtime_error("Bild fehlt");
        core::state().Bauteile[i].Loeschflag = 1;
    };
    // Zero lines is below the limit of 1000, so the list refill is allowed to run.
    core::hooks().bauteilListeZeilen = [] { return 0; };
    core::hooks().alleBauteileInListe = [&] { ++listen; };
    loescheLayer(2);
    // Component 3 is on another layer and 4 is hidden, so neither is passed on. 2 and 5 must still
    // be reached after the exception for 1.
    EXPECT_EQ(gerufen, (std::vector<int32_t>{1, 2, 5}));
    EXPECT_EQ(bt(2).Loeschflag, 1);
    EXPECT_EQ(bt(3).Loeschflag, 0);
    EXPECT_EQ(bt(4).Loeschflag, 2);
    // The list is refilled once for the whole layer, not once per component.
    EXPECT_EQ(listen, 1);
}

TEST_F(BauteileTest, LoescheLayerWithoutEditingMarksDeleted)
{
    setzeDach({teil(2), teil(4)});
    // SetUp left the undo hook unset, so loescheLayer has to set the delete flag on its own.
    loescheLayer(2);
    EXPECT_EQ(bt(1).Loeschflag, 1);
    EXPECT_EQ(bt(2).Loeschflag, 0);
}

// ---- library look-ups ----------------------------------------------------------------------

class BibliothekTest : public BauteileTest {
protected:
    void SetUp() override
    {
        // Must run first: it resets the state and would wipe a library filled before it.
        BauteileTest::SetUp();
        std::vector<Bauteil> lib;
        for (int i = 1; i <= 40; ++i)
            lib.push_back(tool(QStringLiteral("T%1").arg(i), layer::L_SPARREN));
        // The local list counts from 0, while setzeBibliothek shifts each entry up by one, so
        // element 11 becomes tool 12. The same holds for the lines below.
        lib[12 - 1] = tool("Schiene", layer::L_MONT0);             // another layer
        lib[20 - 1] = tool("Alu", layer::L_MONT1, "R1");           // first of layer 4
        lib[25 - 1] = tool("SchieneLang", layer::L_MONT1, "R2");   // contains SCHIENE
        lib[30 - 1] = tool("sChIeNe", layer::L_MONT1, "R1 BG");    // exact SCHIENE on layer 4
        lib[33 - 1] = tool("Sperr", layer::L_SPERR, "SPERR");
        lib[35 - 1] = tool("Bg", layer::L_SPERR, "bgfl");
        setzeBibliothek(lib);
    }
};

TEST_F(BibliothekTest, SucheToolZuText)
{
    struct Fall {
        int layer;
        const char* text;
        int32_t erwartet;
    };
    // The rows show the order of precedence: number before the colon, exact Id on the layer, Id
    // containing the text, first tool of the layer, and finally 0. Case is ignored throughout. The
    // numbers 0, 41 and 99 lie outside 1 to 40 and fall back to the text. The exact Id at 30 beats
    // the containing one at 25 although it comes later.
    const Fall faelle[] = {
        {4, "12:SCHIENE", 12},      // number wins even on another layer
        {4, "12:schiene", 12},
        {4, "99:SCHIENE", 30},      // exact Id on the layer
        {4, "0:SCHIENE", 30},
        {4, "99:LANG", 25},         // containing match
        {4, "99:NIX", 20},          // first of the layer
        {4, "", 20},
        {4, "SCHIENE", 30},         // no colon: the whole text
        {6, "99:SCHIENE", 0},       // empty layer
        {4, "41:SCHIENE", 30},      // one past the library
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(sucheToolZuText(f.layer, f.text), f.erwartet) << f.layer << " " << f.text;

    // Without the exact Id the containing match wins over the fallback.
    core::state().ToolBauteile[30].Id = "X";
    EXPECT_EQ(sucheToolZuText(4, "99:SCHIENE"), 25);
}

TEST_F(BibliothekTest, SucheToolZuText2AndAufLayer)
{
    // This variant looks for the text in the category, again ignoring case: 33 has SPERR, 35 has
    // bgfl. Without a hit it falls back to the first tool of the layer, as the next line shows.
    EXPECT_EQ(sucheToolZuText2(7, "BG"), 35);
    EXPECT_EQ(sucheToolZuText2(7, "XY"), 33);
    EXPECT_EQ(sucheToolZuText2(4, "BG"), 30);
    // A leading number works here too and again reaches a tool on another layer.
    EXPECT_EQ(sucheToolZuText2(4, "12:SCHIENE"), 12);
    EXPECT_EQ(sucheToolZuText2(4, ""), 20);   // an empty text is contained in every category
    EXPECT_EQ(sucheToolZuText2(6, "BG"), 0);

    EXPECT_EQ(sucheToolAufLayer(4), 20);
    EXPECT_EQ(sucheToolAufLayer(1), 1);
    EXPECT_EQ(sucheToolAufLayer(9), 0);
}

// ---- group totals, rectangle ---------------------------------------------------------------

TEST_F(BauteileTest, SummiereMontagegruppeModules)
{
    Bauteil m = teil(layer::L_MODUL);
    m.Anzahl = 1;
    m.Gewicht = 20000;
    m.Istbreite = 1000;
    m.Isthoehe = 1700;
    m.Leistung = 250;
    Bauteil geloescht = m;
    geloescht.Loeschflag = 1;
    setzeDach({m, m, geloescht});
    MontageSummen s;
    summiereMontagegruppe(0, s);
    // Weights are entered in grams and sizes in millimetres, while the totals are in kilograms and
    // square metres: 2 x 20000 g gives 40, and 2 x 1.0 m x 1.7 m gives 3.4. The deleted third
    // module adds nothing.
    EXPECT_FLOAT_EQ(s.Modulgewicht, 40);
    EXPECT_FLOAT_EQ(s.Modulflaeche, 3.4f);
    EXPECT_FLOAT_EQ(s.Modulleistung, 500);
    EXPECT_EQ(s.Modulzahl, 2);
    EXPECT_FLOAT_EQ(s.Gesamtgewicht, 40);
}

TEST_F(BauteileTest, SummiereMontagegruppeParts)
{
    // Builds one part with the fields the totals depend on; b and h are width and height in
    // millimetres, gewicht is grams per piece or, for rails, per metre.
    auto mit = [](int layer, int16_t anzahl, float gewicht, int32_t b, int32_t h, const char* kat,
                  int32_t gruppe) {
        Bauteil t = teil(layer);
        t.Anzahl = anzahl;
        t.Gewicht = gewicht;
        t.Istbreite = b;
        t.Isthoehe = h;
        t.Kategorie = kat;
        t.MontageNummer = gruppe;
        return t;
    };
    setzeDach({
        mit(layer::L_MONT1, 2, 500, 40, 3000, "R1SCHIENE", 1),   // length 3000 (height)
        mit(layer::L_MONT2, 1, 500, 2000, 40, "R2SCHIENE", 1),   // length 2000 (width)
        mit(layer::L_MONT0, 4, 1000, 10, 10, "HHAK", 1),
        mit(layer::L_MONT0, 1, 1000, 10, 10, "HHAK", 1),
        mit(layer::L_MONT3, 10, 100, 10, 10, "", 1),
        mit(layer::L_MONT4, 10, 50, 10, 10, "", 1),
        mit(layer::L_MODUL, 1, 20000, 1000, 1700, "R1MODULE", 1),
        mit(layer::L_SPERR, 1, 99999, 1000, 1000, "", 1),
        mit(layer::L_MODUL, 1, 20000, 1000, 1700, "R1MODULE", 2),   // other group
    });
    MontageSummen s;
    s.Hakenzahl = 17;   // starts at 0 whatever the caller passed
    summiereMontagegruppe(1, s);
    EXPECT_FLOAT_EQ(s.Schienengewicht, 4.0f);   // 2 x 500 g/m x 3 m + 1 x 500 g/m x 2 m
    EXPECT_FLOAT_EQ(s.Schienenlaenge, 5.0f);   // quantity not applied
    // Here the quantity does count: 4 x 1000 g + 1 x 1000 g.
    EXPECT_FLOAT_EQ(s.Hakengewicht, 5.0f);
    // Counts the hook components, not their quantities, which would add up to 5.
    EXPECT_EQ(s.Hakenzahl, 2);
    // Both fastener layers go into one sum: 10 x 100 g + 10 x 50 g.
    EXPECT_FLOAT_EQ(s.Befestigergewicht, 1.5f);
    EXPECT_FLOAT_EQ(s.Modulgewicht, 20);
    EXPECT_EQ(s.Modulzahl, 1);
    // The total is 4 + 5 + 20 = 29 kg; the 1.5 kg of fasteners are not part of it, nor is the
    // weight on L_SPERR.
    EXPECT_FLOAT_EQ(s.Gesamtgewicht, s.Schienengewicht + s.Hakengewicht + s.Modulgewicht);
}

TEST_F(BauteileTest, MachBauteilRect)
{
    Bauteil b = teil(8);
    b.PosX = -200;
    b.PosY = 300;
    b.Istbreite = 1000;
    b.Isthoehe = 1700;
    Bauteil weit = b;
    // 2147483000 + 1000 is 353 more than a 32-bit integer can hold. The right edge must stop at
    // the maximum instead of wrapping to a negative value.
    weit.PosX = 2147483000;
    weit.Istbreite = 1000;
    setzeDach({b, weit});
    machBauteilRect(1);
    machBauteilRect(2);
    EXPECT_EQ(bt(1).Rechteck.Left, -200);
    EXPECT_EQ(bt(1).Rechteck.Top, 300);
    // The edges come from the position plus Istbreite and Isthoehe: -200 + 1000 gives 800, and 300
    // + 1700 gives the 2000 below.
    EXPECT_EQ(bt(1).Rechteck.Right, 800);
    EXPECT_EQ(bt(1).Rechteck.Bottom, 2000);
    EXPECT_EQ(bt(2).Rechteck.Right, 2147483647);
}

} // namespace
