/*
 * Checks that stored font faces resolve to a family the font database knows, in any letter case,
 * that another face passes through unchanged, and that windowsSchrift builds its font from the
 * resolved name.
 */
#include "controls/Schriften.h"
#include <QFontDatabase>
#include <gtest/gtest.h>

TEST(Schriften, StoredFacesGetAnInstalledStandInOthersStayAsTheyAre)
{
    for (const char* face : {"Arial", "Arial Narrow", "MS Sans Serif", "ms sans serif"}) {
        const QString familie = controls::installierteFamilie(face);
        EXPECT_TRUE(QFontDatabase::hasFamily(familie)) << face << " -> " << familie.toStdString();
    }
    EXPECT_EQ(controls::installierteFamilie("Courier New"), "Courier New");
    const QFont f = controls::windowsSchrift("Arial", 10);
    EXPECT_EQ(f.family(), controls::installierteFamilie("Arial"));
    EXPECT_EQ(f.pointSizeF(), 10.0);
}
