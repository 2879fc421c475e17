// The text component reader holds the same upper bound as the binary reader: a file with more
// components is refused with its reason, and on the way the reader never keeps more records
// than the bound (a file of empty blocks once took gigabytes and gave a million components).
#include "BauteilFixtures.h"
#include "common/TestSupport.h"
#include "core/BauteilBinaer.h"
#include "core/BauteilText.h"
#include <gtest/gtest.h>

namespace {

QByteArray leereBloecke(int anzahl, const QByteArray& davor = {})
{
    const QByteArray block = "'START BAUTEIL\r\n'ENDE BAUTEIL\r\n";
    QByteArray bytes = davor;
    bytes.reserve(bytes.size() + block.size() * anzahl);
    for (int i = 0; i < anzahl; ++i)
        bytes += block;
    return bytes;
}

} // namespace

TEST(BauteilGrenze, TextFileAboveTheBoundIsRefusedInBoundedMemory)
{
    testsupport::ScratchDir dir;
    // A line that does not fit its field goes through the full rule.
    const QByteArray passtNicht = "'START BAUTEIL\r\nPosY; 99999999999\r\n'ENDE BAUTEIL\r\n";
    const struct {
        const char* fall;
        QByteArray bytes;
        bool geladen;
    } faelle[] = {
        {"at the bound", leereBloecke(kBauteileObergrenze), true},
        {"above the bound", leereBloecke(200000), false},
        {"above the bound, a line through the full rule", leereBloecke(200000, passtNicht), false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        fixtures::StateGuard g;
        core::bauteilDienste().loadpbauteil = [](int32_t) {};
        ASSERT_TRUE(testsupport::writeBytes(dir.file("bauteile.bau"), f.bytes));
        QString fehler;
        EXPECT_EQ(LadeAlleBauteile("bauteile.bau", &fehler), f.geladen);
        // The reader's own count of the records it held at once: with a record's size, far
        // below a few hundred megabytes.
        EXPECT_LE(textLeserHoechststand(), kBauteileObergrenze);
        EXPECT_LT(textLeserHoechststand() * static_cast<int64_t>(sizeof(Bauteil)), int64_t{300} * 1024 * 1024);
        if (f.geladen) {
            EXPECT_EQ(core::state().AnzahlBauteile, kBauteileObergrenze);
            EXPECT_TRUE(fehler.isEmpty());
        } else {
            EXPECT_EQ(core::state().AnzahlBauteile, 0);
            EXPECT_EQ(core::state().Bauteile.size(), 1u);
            EXPECT_TRUE(fehler.contains("bauteile.bau enthält mehr als 32766 Bauteile")) << fehler.toStdString();
        }
    }
}
