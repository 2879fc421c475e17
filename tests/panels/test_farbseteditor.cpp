// The colour-set editor without its window: the boxes from the set, taking them over, the
// test set and the developer listing.
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Panelfarben.h"
#include "drawing/DrawingState.h"
#include "panels/FarbsetEditor.h"
#include <gtest/gtest.h>

namespace {

using panels::FarbsetTexte;

// The editor functions work on process-wide colours, settings and drawing state, so these are set
// back before and after each test.
class FarbsetEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetPanelfarben();
        core::resetEinstellungen();
        core::resetState();
        drawing::resetState();
    }
    void TearDown() override { SetUp(); }

    static FarbsetTexte alle(const QString& t)
    {
        FarbsetTexte f;
        f.fill(t);
        return f;
    }
};

TEST_F(FarbsetEditorTest, BoxesAfterStartUpShowTheDefaultSetAndBlackText)
{
    // The start-up: the initial colours, then the default colour-set text parsed over them.
    core::startColors();
    // 18 numbers for 21 boxes: the text colour is not among them and keeps the 0 that startColors
    // left, hence the three zeros at the end of erwartet.
    core::einstellungen().FARBSET = "93/81/84/31/27/28/89/69/19/251/182/0/44/44/44/66/66/66/";
    ASSERT_TRUE(leseFarbset());
    const FarbsetTexte t = panels::farbsetTexte(core::panelfarben());
    const FarbsetTexte erwartet = {"93", "81", "84", "31", "27", "28", "89", "69", "19", "251", "182",
                                   "0",  "44", "44", "44", "66", "66", "66", "0",  "0",   "0"};
    EXPECT_EQ(t, erwartet);
    // The 21-number form that opening the editor writes.
    panels::machFarbset2(t);
    EXPECT_EQ(core::einstellungen().FARBSET, "93/81/84/31/27/28/89/69/19/251/182/0/44/44/44/66/66/66/0/0/0/");
}

TEST_F(FarbsetEditorTest, TakingOverRoundsHalvesToEvenAndHoldsEachComponentToAByte)
{
    struct Fall {
        const char* text;
        int16_t erwartet;
    };
    // The leading number is read, halves go to the even neighbour (12.5 gives 12, 13.5 gives 14),
    // and the result is held to 0 to 255. Text without a number gives 0; values too large for 16
    // or 32 bits end at the limit on their side rather than wrapping.
    const Fall faelle[] = {
        {"12.6", 13}, {"12.5", 12}, {"13.5", 14}, {"abc", 0}, {"", 0}, {"  200 Grad", 200},
        {"255", 255}, {"256", 255}, {"-1", 0}, {"70000", 255}, {"-99999999999", 0},
    };
    for (const Fall& f : faelle) {
        core::Panelfarben farben;
        panels::uebernimmFarbset(alle(f.text), farben);
        for (const core::PanelRGB* c : core::farbsetFolge(farben)) {
            EXPECT_EQ(c->rot, f.erwartet) << f.text;
            EXPECT_EQ(c->blau, f.erwartet) << f.text;
        }
    }
}

TEST_F(FarbsetEditorTest, EachBoxFeedsItsRowsColour)
{
    FarbsetTexte t;
    // Different numbers in the boxes expose a swapped row or component: row r, counted from 0,
    // holds 3r + 1 to 3r + 3, so Ende2, row 3, has blue 12.
    for (size_t i = 0; i < t.size(); ++i)
        t[i] = QString::number(i + 1);
    core::Panelfarben p;
    panels::uebernimmFarbset(t, p);
    // Rows Start, Ende, Start2, Ende2, Start3, Ende3, Schrift.
    EXPECT_EQ(p.GradientStartColor.rot, 1);
    EXPECT_EQ(p.GradientEndColor.rot, 4);
    EXPECT_EQ(p.GradientStartColor2.gruen, 8);
    EXPECT_EQ(p.GradientEndColor2.blau, 12);
    EXPECT_EQ(p.GradientStartColor3.rot, 13);
    EXPECT_EQ(p.GradientEndColor3.rot, 16);
    EXPECT_EQ(p.LabelColor.blau, 21);
    EXPECT_EQ(panels::farbsetTexte(p), t);
}

TEST_F(FarbsetEditorTest, TestSetGivesTheDefaultGradientsAndDarkGreyText)
{
    core::Panelfarben p;
    panels::uebernimmFarbset(panels::testFarbset(), p);
    // machFarbset builds its text from the shared colours, so p has to be stored there first. The
    // text has the 18 gradient numbers only, so the 33s are checked on p itself.
    core::panelfarben() = p;
    machFarbset();
    EXPECT_EQ(core::einstellungen().FARBSET, "93/81/84/31/27/28/89/69/19/251/182/0/44/44/44/66/66/66/");
    EXPECT_EQ(p.LabelColor.rot, 33);
    EXPECT_EQ(p.LabelColor.gruen, 33);
    EXPECT_EQ(p.LabelColor.blau, 33);
}

TEST_F(FarbsetEditorTest, DeveloperListingSortsAndCounts)
{
    drawing::BildSpeicher& cache = drawing::state().bilder;
    cache.ImgNames << "zaun" << "Modul" << "@modul";
    cache.ImgZahl = 3;
    core::State& cs = core::state();
    const auto teil = [](const char* id, const char* kat, const char* bild) {
        Bauteil b;
        b.Id = id;
        b.Kategorie = kat;
        b.Bildname = bild;
        return b;
    };
    // Entry 0 is a filler: components are numbered from 1, so AnzahlToolBauteile is 3 with four
    // entries.
    cs.ToolBauteile = {Bauteil{}, teil("DACH", "Dach", "dach"), teil("m1", "Modul", "modul"),
                       teil("h", "Haken", "haken")};
    cs.AnzahlToolBauteile = 3;
    const panels::EntwicklerListe l = panels::entwicklerListe();
    EXPECT_EQ(l.bilder, QStringList({"@modul", "Modul", "zaun"}));
    EXPECT_EQ(l.bibliothek, QStringList({" 1 DACH Dach dach", " 2 m1 Modul modul", " 3 h Haken haken"}));
    EXPECT_EQ(l.anzahlen, " 3  3");

    // A count beyond the list reads only what is there; an empty library gives empty lists.
    cache.ImgZahl = 10;
    // The vector still holds four entries; the count of 0 is what empties the listing. The image
    // number reported is 3, the names found, not the 10 in ImgZahl.
    cs.AnzahlToolBauteile = 0;
    const panels::EntwicklerListe k = panels::entwicklerListe();
    EXPECT_EQ(k.bilder.size(), 3);
    EXPECT_TRUE(k.bibliothek.isEmpty());
    EXPECT_EQ(k.anzahlen, " 3  0");
}

TEST(SortiereWieListe, IgnoresLetterCase)
{
    // Lines are compared as text: " 10 x" comes before " 2 y" because 1 sorts before 2, and a
    // prefix comes before the longer text, so A precedes a2.
    QStringList z = {"b", "A", "a2", "B1", " 10 x", " 2 y"};
    panels::sortiereWieListe(z);
    EXPECT_EQ(z, QStringList({" 10 x", " 2 y", "A", "a2", "b", "B1"}));
}

} // namespace
