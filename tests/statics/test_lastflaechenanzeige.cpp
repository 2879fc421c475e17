// Load areas and wind zones placed on the roof as layer-9 components: template, position, size,
// comment text, order, undo; nothing placed without records or without a library.
#include "mounting/DachFixture.h"
#include "core/CoreState.h"
#include "core/Protokoll.h"
#include "editing/EditingState.h"
#include "editing/Undo.h"
#include "statics/Lastflaechenanzeige.h"
#include "statics/StaticsState.h"
#include "statics/Windzonen.h"
#include <gtest/gtest.h>

using montagetest::DachFixture;

namespace {

// Places load areas and wind zones on a test roof and compares the resulting components with the
// records they came from. A test builds a `DachFixture`, gives it a library and a roof type, lets
// a `mach...` function fill the records in the statics state, and then calls a `zeige...`
// function, which returns how many components it placed. That order matters, because placement
// needs both the records and a template from the library. New components are appended, so the
// count taken beforehand locates them.
class AnzeigeTest : public ::testing::Test {
protected:
    // The reset sits in the constructor and destructor, so it runs before the test body creates
    // its local `DachFixture` and again after that roof is gone.
    AnzeigeTest() { statics::resetState(); }
    ~AnzeigeTest() override { statics::resetState(); }
};

} // namespace

TEST_F(AnzeigeTest, NothingToPlace)
{
    DachFixture f(8000, 5000);
    f.bibliothek();
    const int32_t vorher = f.anzahl();
    EXPECT_EQ(statics::zeigeLastflaechen(), 0);   // before any statics run
    f.dachart(QStringLiteral("Pult"), 15.0f, 4000);
    statics::machWindzonenPult();
    // Records exist by now, but 45 selects none of them, so the result is 0 for another reason
    // than above.
    EXPECT_EQ(statics::zeigeWindzonen(45), 0);
    EXPECT_EQ(f.anzahl(), vorher);
}

TEST_F(AnzeigeTest, WindZonesOfOneDirectionWithTheirComments)
{
    DachFixture f(8000, 5000);
    f.bibliothek().dachart(QStringLiteral("Pult"), 15.0f, 4000);
    const int32_t vorlage = statics::lastflaechenVorlage();
    ASSERT_GT(vorlage, 0);
    EXPECT_EQ(core::state().ToolBauteile[static_cast<size_t>(vorlage)].Id, QStringLiteral("Lastflaeche"));
    statics::machWindzonenPult();
    // Record 6 gets values by hand so that the text shows all number forms: 0.7 is written ".7", a
    // negative value follows the colon directly, and zero has a blank where the sign would be.
    statics::state().Windzonen[6].Druck = 0.7f;
    statics::state().Windzonen[6].Sog10 = -1.25f;
    const int32_t vorher = f.anzahl();
    // Direction 270 selects the five records 5 to 9 of the mono-pitch roof.
    ASSERT_EQ(statics::zeigeWindzonen(270), 5);
    ASSERT_EQ(f.anzahl(), vorher + 5);
    const QStringList erwartet = {
        "#5:FH W=270 §Druck: 0§Sog10: 0§Sog1: 0",  "#6:G W=270 §Druck: .7§Sog10:-1.25§Sog1: 0",
        "#7:FT W=270 §Druck: 0§Sog10: 0§Sog1: 0",  "#8:H W=270 §Druck: 0§Sog10: 0§Sog1: 0",
        "#9:I W=270 §Druck: 0§Sog10: 0§Sog1: 0",
    };
    for (int i = 0; i < 5; ++i) {
        const Bauteil& b = f.bauteil(vorher + 1 + i);
        // Component `vorher + 1 + i` belongs to record `5 + i`; the number after "#" in its
        // comment is that record index, not a count from 1.
        const statics::Lastzone& z = statics::state().Windzonen[static_cast<size_t>(5 + i)];
        EXPECT_EQ(b.TextKommentar, erwartet[i]) << i;
        EXPECT_EQ(b.Layer, 9);
        EXPECT_EQ(b.Bildname, QStringLiteral("lastflaeche"));
        EXPECT_EQ(b.PosX, z.Rechteck.Left);
        EXPECT_EQ(b.PosY, z.Rechteck.Top);
        EXPECT_EQ(b.Istbreite, z.Rechteck.Right - z.Rechteck.Left);
        EXPECT_EQ(b.Isthoehe, z.Rechteck.Bottom - z.Rechteck.Top);
        EXPECT_EQ(b.Loeschflag, 0);
    }
}

TEST_F(AnzeigeTest, LoadAreasInRecordOrderWithOneUndoEntryEach)
{
    DachFixture f(10000, 6000);
    f.bibliothek().dachart(QStringLiteral("Flach"), 0.05f, 5000);
    statics::machLastflaechenFlach();
    // The name contains characters such as ":", "^" and ">", which must reach the comment
    // unchanged.
    statics::state().Lastflaechen[2].Name = QStringLiteral("A:d^Fs10>Gs1^F");
    statics::state().Lastflaechen[2].Druck = 0.7f;
    statics::state().Lastflaechen[2].Sog10 = -1.5f;
    statics::state().Lastflaechen[2].Sog1 = -2.25f;
    f.modul(1000, 1000).modul(3000, 1000);
    // Time passes between the modules and the placement so that they do not fall into one undo
    // burst; otherwise the single undo below could take the modules back as well.
    f.uhr().advance(5000);
    const int32_t vorher = f.anzahl();
    const int32_t undoVorher = editing::state().UndoAnzahl;
    ASSERT_EQ(statics::zeigeLastflaechen(), 35);
    ASSERT_EQ(f.anzahl(), vorher + 35);
    EXPECT_EQ(f.bauteil(vorher + 1).TextKommentar, QStringLiteral("#1A§Druck: 0.000§Sog10: 0.000§Sog1: 0.000"));
    // Load areas print three fixed decimals, whereas the wind zones drop trailing zeros and the
    // leading one.
    EXPECT_EQ(f.bauteil(vorher + 2).TextKommentar, QStringLiteral("#2A:d^Fs10>Gs1^F§Druck: 0.700§Sog10:-1.500§Sog1:-2.250"));
    EXPECT_EQ(f.bauteil(vorher + 35).PosX, 9400);
    EXPECT_EQ(f.bauteil(vorher + 35).PosY, 5000);

    // One undo entry "add" per area, in order; the burst of one placement is one undo step
    // that takes back the areas and nothing else.
    const editing::State& e = editing::state();
    // The list is read from `undoVorher + 1` on, so the count must be certain before the loop
    // indexes it.
    ASSERT_EQ(e.UndoAnzahl, undoVorher + 35);
    for (int32_t i = 1; i <= 35; ++i) {
        const editing::UndoEintrag& u = e.UndoListe[static_cast<size_t>(undoVorher + i)];
        EXPECT_EQ(u.Art, editing::UndoNeu) << i;
        EXPECT_EQ(u.Nr, vorher + i) << i;
        EXPECT_EQ(u.Auto, 1) << i;
    }
    editing::doUndo();
    for (int32_t i = 1; i <= 35; ++i)
        EXPECT_NE(f.bauteil(vorher + i).Loeschflag, 0) << i;
    // Components that existed before, the two modules among them, must stay undeleted after the
    // undo.
    for (int32_t i = 1; i <= vorher; ++i)
        EXPECT_EQ(f.bauteil(i).Loeschflag, 0) << i;
}

TEST_F(AnzeigeTest, TemplateWithoutALayer9Component)
{
    DachFixture f(10000, 6000);
    f.bibliothek({"Sperrflaeche", "Fenster"});
    f.dachart(QStringLiteral("Flach"), 0.05f, 5000);
    statics::machLastflaechenFlach();
    // No library entry fits here, so the last one serves as template; the index equals the count
    // because the entries are numbered from 1.
    ASSERT_EQ(statics::lastflaechenVorlage(), core::state().AnzahlToolBauteile);
    const int32_t vorher = f.anzahl();
    ASSERT_EQ(statics::zeigeLastflaechen(), 35);
    // Image name and layer come from that fallback entry, so the layer is whatever the entry has
    // rather than a forced 9.
    EXPECT_EQ(f.bauteil(vorher + 1).Bildname, core::state().ToolBauteile.back().Bildname);
    EXPECT_EQ(f.bauteil(vorher + 1).Layer, core::state().ToolBauteile.back().Layer);
}

TEST_F(AnzeigeTest, AnEmptyLibraryPlacesNothing)
{
    DachFixture f(10000, 6000);
    f.dachart(QStringLiteral("Flach"), 0.05f, 5000);
    statics::machLastflaechenFlach();
    statics::machWindzonenFlach();
    core::state().b2.Name = QStringLiteral("Rest");
    const int32_t vorher = f.anzahl();
    EXPECT_EQ(statics::zeigeLastflaechen(), 0);
    EXPECT_EQ(statics::zeigeWindzonen(0), 0);
    EXPECT_EQ(f.anzahl(), vorher);
    // One log line per call is expected, not one for each record that could not be placed.
    EXPECT_EQ(core::protokoll().zeilen().filter(QStringLiteral("F:zeigeLastflaechen")).size(), 1);
    EXPECT_EQ(core::protokoll().zeilen().filter(QStringLiteral("F:zeigeWindzonen")).size(), 1);
}
