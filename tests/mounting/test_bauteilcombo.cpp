// The library lists of the mounting dialogs: which components a list offers for a layer,
// category and system variant, and how an entry is selected by number, beginning or Id.
#include "DachFixture.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "mounting/Auswahlliste.h"
#include "mounting/BauteilCombo.h"
#include <gtest/gtest.h>

using montagetest::DachFixture;
using namespace mounting;

namespace {

// Records the list's selection events.
struct Klicks {
    // The connection keeps a pointer to this object and lasts as long as the list. The recorder
    // must therefore not be copied or moved, and nothing may be selected after its end.
    explicit Klicks(Auswahlliste& l)
    {
        QObject::connect(&l, &Auswahlliste::gewaehlt, [this](int i) { folge.append(i); });
    }
    QList<int> folge;
};

} // namespace

TEST(BauteilCombo, FillsByLayerCategoryAndVariant)
{
    DachFixture f(10000, 6000);
    // An empty Id list leaves desk alone at index 1, so the parts appended next get the indices 2
    // to 9 noted beside them.
    f.bibliothek(QStringList{});                                                         // 1 desk
    DachFixture::toolTeil("SchieneLeer", layer::L_MONT2, "R2SCHIENE");                  // 2
    DachFixture::toolTeil("SchieneAlle", layer::L_MONT2, "R2SCHIENE", "@");             // 3
    DachFixture::toolTeil("SchieneAB", layer::L_MONT2, "R2SCHIENE", "AB");              // 4
    DachFixture::toolTeil("SchieneB", layer::L_MONT2, "R2SCHIENE", "B");                // 5
    DachFixture::toolTeil("SchieneR1", layer::L_MONT2, "R1SCHIENE");                    // 6
    DachFixture::toolTeil("Unterschiene", layer::L_MONT1, "R2SCHIENE");                 // 7
    DachFixture::toolTeil("Sonder", layer::L_MONT2, "XR2-SONDER");                      // 8
    DachFixture::toolTeil("klein", layer::L_MONT2, "r2schiene");                        // 9

    struct Fall {
        const char* name;
        int16_t layerNr;
        QString kategorie;
        QString variante;
        QStringList erwartet;
    };
    // An entry must match the layer, contain the category and fit the variant. "@" fits every
    // variant, an empty one counts as A, and otherwise the letter must occur in the component's
    // variant. Sonder shows the containment: "XR2-SONDER" contains "R2" but not "R2SCHIENE", so it
    // drops out of the cases with the longer text. An entry's text is a blank, the library index,
    // a colon and the Id.
    const Fall faelle[] = {
        {"variant A takes empty, @ and AB", layer::L_MONT2, "R2", "A",
         {" 2:SchieneLeer", " 3:SchieneAlle", " 4:SchieneAB", " 8:Sonder"}},
        {"variant B takes @, AB and B, not empty", layer::L_MONT2, "R2", "B",
         {" 3:SchieneAlle", " 4:SchieneAB", " 5:SchieneB"}},
        {"a variant nobody names: only @", layer::L_MONT2, "R2SCHIENE", "G", {" 3:SchieneAlle"}},
        {"no variant: every variant", layer::L_MONT2, "R2SCHIENE", "",
         {" 2:SchieneLeer", " 3:SchieneAlle", " 4:SchieneAB", " 5:SchieneB"}},
        {"category is contained, with case", layer::L_MONT2, "R1", "", {" 6:SchieneR1"}},
        {"no category: the whole layer", layer::L_MONT2, "", "A",
         {" 2:SchieneLeer", " 3:SchieneAlle", " 4:SchieneAB", " 6:SchieneR1", " 8:Sonder", " 9:klein"}},
        {"another layer", layer::L_MONT1, "R2", "A", {" 7:Unterschiene"}},
        {"a layer without components", layer::L_MONT0, "", "", {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Auswahlliste liste;
        fuelleBauteilCombo(1, fall.layerNr, liste, fall.kategorie, fall.variante);
        EXPECT_EQ(liste.eintraege(), fall.erwartet);
        // Filling selects nothing, not even when a single entry matches.
        EXPECT_EQ(liste.listIndex(), -1);
    }
}

TEST(BauteilCombo, FillingWithoutEmptyingAppends)
{
    DachFixture f(10000, 6000);
    f.bibliothek(QStringList{});
    DachFixture::toolTeil("Haken", layer::L_MONT0, "HBIB"); // 2
    DachFixture::toolTeil("Ziegel", layer::L_MONT0, "HHAK"); // 3
    Auswahlliste liste;
    fuelleBauteilCombo(1, layer::L_MONT0, liste, "HBIB", "A");
    // The first argument decides about the old entries: 0 keeps them and appends, 1 empties the
    // list beforehand, as the last call here shows.
    fuelleBauteilCombo(0, layer::L_MONT0, liste, "HHAK", "A");
    EXPECT_EQ(liste.eintraege(), QStringList({" 2:Haken", " 3:Ziegel"}));
    fuelleBauteilCombo(1, layer::L_MONT0, liste, "HHAK", "A");
    EXPECT_EQ(liste.eintraege(), QStringList({" 3:Ziegel"}));
}

TEST(BauteilCombo, SelectsByLeadingNumber)
{
    DachFixture f(10000, 6000);
    struct Fall {
        int32_t n;
        int32_t index;
        QString text;
    };
    // The whole number before the colon is compared, not a part of it: 7 must not find 17, and 1
    // must find nothing although 17 begins with it.
    const Fall faelle[] = {
        {7, 0, " 7:Schiene40"},
        {17, 1, " 17:Schiene40L"},
        {8, -1, "Auswahl.."},
        {1, -1, "Auswahl.."},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.n);
        Auswahlliste liste;
        liste.hinzufuegen(" 7:Schiene40");
        liste.hinzufuegen(" 17:Schiene40L");
        // Starts with the second entry selected, so that a number not found visibly clears the
        // selection to -1 instead of leaving it. For 17 this entry is already the right one, and
        // the event is expected all the same.
        liste.waehle(1);
        // Connected after the selection above, which would otherwise be recorded too.
        Klicks klicks(liste);
        waehleComboNummer(liste, fall.n);
        EXPECT_EQ(liste.listIndex(), fall.index);
        EXPECT_EQ(liste.text(), fall.text);
        // Clearing the selection raises no event; a hit raises exactly one.
        EXPECT_EQ(klicks.folge, fall.index < 0 ? QList<int>{} : QList<int>{fall.index});
    }
}

TEST(BauteilCombo, SelectsByBeginningWithCase)
{
    DachFixture f(10000, 6000);
    struct Fall {
        const char* name;
        QStringList eintraege;
        QString text;
        int32_t index;
    };
    // The first entry that begins with the text wins: "1" fits all three entries of the second
    // case and takes index 0. An empty text is the beginning of every entry, so it takes the first
    // one if there is any.
    const Fall faelle[] = {
        {"the variant letter", {"A:Normalsystem", "B:KAMO System"}, "B", 1},
        {"first of two that begin alike", {"1:Kreuzmontage", "10:Einlegesystem", "1:Doppelt"}, "1", 0},
        {"a longer beginning", {"1:Kreuzmontage", "10:Einlegesystem"}, "10", 1},
        {"letter case counts", {"A:Normalsystem", "B:KAMO System"}, "b", -1},
        {"empty text takes the first", {"A:Normalsystem", "B:KAMO System"}, "", 0},
        {"empty list", {}, "", -1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Auswahlliste liste;
        for (const QString& e : fall.eintraege)
            liste.hinzufuegen(e);
        Klicks klicks(liste);
        waehleComboText(liste, fall.text);
        EXPECT_EQ(liste.listIndex(), fall.index);
        // Without a hit the list shows its placeholder instead of an entry, hence the two expected
        // texts.
        EXPECT_EQ(liste.text(), fall.index < 0 ? QStringLiteral("Auswahl..") : fall.eintraege[fall.index]);
        EXPECT_EQ(klicks.folge.size(), fall.index < 0 ? 0 : 1);
    }
}

TEST(BauteilCombo, SelectsByIdAfterTheColonAndOtherwiseLeavesTheList)
{
    DachFixture f(10000, 6000);
    struct Fall {
        const char* name;
        QString text;
        int32_t index;   // -2: the selection before stays
    };
    // Everything up to the first colon is ignored and the rest must equal an entry's Id: "
    // 12:Schiene40L" finds " 3:Schiene40L" at position 1, and "3:Schiene:40" looks for
    // "Schiene:40". A text without a colon is taken as the Id itself.
    const Fall faelle[] = {
        {"same Id under another index (renumbered library)", " 12:Schiene40L", 1},
        {"index and Id as stored", " 4:Ziegelhaken", 2},
        {"an Id without index", "Schiene40", 0},
        {"only the first ':' separates", "3:Schiene:40", 3},
        {"letter case counts", "5:schiene40", -2},
        {"unknown Id", "5:Biberhaken", -2},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Auswahlliste liste;
        for (const char* e : {" 2:Schiene40", " 3:Schiene40L", " 4:Ziegelhaken", " 5:Schiene:40"})
            liste.hinzufuegen(QString::fromLatin1(e));
        // Position 2 is selected beforehand so that a miss can be told apart from clearing: unlike
        // the selection by number, an unknown Id must leave this entry selected. The case that
        // finds position 2 again still expects an event.
        liste.waehle(2);
        Klicks klicks(liste);
        waehleComboId(liste, fall.text);
        // Turns the marker -2 into the position that was selected beforehand.
        const int32_t erwartet = fall.index == -2 ? 2 : fall.index;
        EXPECT_EQ(liste.listIndex(), erwartet);
        EXPECT_EQ(liste.text(), liste.eintrag(erwartet));
        EXPECT_EQ(klicks.folge, fall.index == -2 ? QList<int>{} : QList<int>{fall.index});
    }
}
