// What a toolbox cell's drag carries, and drags that carry something else.
#include "core/ZiehDaten.h"
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

// Packs six values and reads them back. All six differ and one is negative, so swapped fields or a
// lost sign would show.
TEST(ZiehDaten, ToolboxDragComesBackAsItWasPacked)
{
    QMimeData daten;
    daten.setData(core::MimeToolzelle, core::toolzellenDaten({37, 12, -4, 850, 9, 1701}));
    const auto z = core::leseToolzelle(&daten);
    ASSERT_TRUE(z.has_value());
    EXPECT_EQ(z->dragToolNr, 37);
    EXPECT_EQ(z->dragToolZelle, 12);
    EXPECT_EQ(z->dragToolHotX, -4);
    EXPECT_EQ(z->dragToolHotY, 850);
    EXPECT_EQ(z->proxyBreite, 9);
    EXPECT_EQ(z->proxyHoehe, 1701);
}

TEST(ZiehDaten, OtherOrDamagedDataIsNoToolboxDrag)
{
    struct Fall {
        const char* name;
        QString format;
        QByteArray inhalt;
    };
    // Each row breaks one thing. ComponentImage carries six good numbers, so only its format can
    // make it fail; the other rows have the right format and a wrong field count, a word in place
    // of a number, or no content.
    const Fall faelle[] = {
        {"ComponentImage", core::MimeBauteil, "1;2;3;4;5;6"},
        {"TooFewFields", core::MimeToolzelle, "1;2;3;4;5"},
        {"TooManyFields", core::MimeToolzelle, "1;2;3;4;5;6;7"},
        {"NotANumber", core::MimeToolzelle, "1;zwei;3;4;5;6"},
        {"Empty", core::MimeToolzelle, ""},
    };
    for (const Fall& f : faelle) {
        QMimeData daten;
        daten.setData(f.format, f.inhalt);
        EXPECT_FALSE(core::leseToolzelle(&daten).has_value()) << f.name;
    }
    // A null pointer has to give an empty optional as well, so a caller may pass on missing drag
    // data without checking it first.
    EXPECT_FALSE(core::leseToolzelle(nullptr).has_value());
}

// The kind travels as text and the index as a number, and both must come back together.
TEST(ZiehDaten, PlacedComponentDragCarriesKindAndIndex)
{
    QMimeData daten;
    daten.setData(core::MimeBauteil, core::bauteilZiehDaten({core::ArtRegionPic, 20001}));
    const auto z = core::leseBauteilZiehen(&daten);
    ASSERT_TRUE(z.has_value());
    EXPECT_EQ(z->art, "regionPic");
    EXPECT_EQ(z->index, 20001);

    struct Fall {
        const char* name;
        QString format;
        QByteArray inhalt;
    };
    // ToolboxCell holds a payload that would be valid under MimeBauteil, so this row proves that
    // the format is checked and not just the text.
    const Fall faelle[] = {
        {"ToolboxCell", core::MimeToolzelle, "pBauteil;3"},
        {"NoIndex", core::MimeBauteil, "pBauteil"},
        {"NotANumber", core::MimeBauteil, "pBauteil;drei"},
        {"TooManyFields", core::MimeBauteil, "pBauteil;3;4"},
    };
    for (const Fall& f : faelle) {
        QMimeData andere;
        andere.setData(f.format, f.inhalt);
        EXPECT_FALSE(core::leseBauteilZiehen(&andere).has_value()) << f.name;
    }
    EXPECT_FALSE(core::leseBauteilZiehen(nullptr).has_value());
}

} // namespace
