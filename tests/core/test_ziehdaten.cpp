// What a toolbox cell's drag carries, and drags that carry something else.
#include "core/ZiehDaten.h"
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

TEST(ZiehDaten, ToolboxDragComesBackAsItWasPacked)
{
    QMimeData daten;
    daten.setData(core::MimeToolzelle, core::toolzellenDaten({37, 12, -4, 850}));
    const auto z = core::leseToolzelle(&daten);
    ASSERT_TRUE(z.has_value());
    EXPECT_EQ(z->dragToolNr, 37);
    EXPECT_EQ(z->dragToolZelle, 12);
    EXPECT_EQ(z->dragToolHotX, -4);
    EXPECT_EQ(z->dragToolHotY, 850);
}

TEST(ZiehDaten, OtherOrDamagedDataIsNoToolboxDrag)
{
    struct Fall {
        const char* name;
        QString format;
        QByteArray inhalt;
    };
    const Fall faelle[] = {
        {"ComponentImage", core::MimeBauteil, "1;2;3;4"},
        {"TooFewFields", core::MimeToolzelle, "1;2;3"},
        {"TooManyFields", core::MimeToolzelle, "1;2;3;4;5"},
        {"NotANumber", core::MimeToolzelle, "1;zwei;3;4"},
        {"Empty", core::MimeToolzelle, ""},
    };
    for (const Fall& f : faelle) {
        QMimeData daten;
        daten.setData(f.format, f.inhalt);
        EXPECT_FALSE(core::leseToolzelle(&daten).has_value()) << f.name;
    }
    EXPECT_FALSE(core::leseToolzelle(nullptr).has_value());
}

} // namespace
