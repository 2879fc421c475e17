#include "DeskFensterFixture.h"
#include "drawing/Bauteilbilder.h"
#include "drawing/LayerTabellen.h"
#include "drawing/Markierungen.h"
#include "drawing/ui/DeskSzene.h"
#include "library/Bibliothek.h"
#include <QFontInfo>
#include <QTest>

// The main window at detail zoom with a trapezoid-sheet covering tiled on the roof's rib grid,
// a blocking area and modules with their number, group and power tags and a comment. With
// TEGRION_BILDSCHIRMFOTO_KOMPOSITION set to a file name the window is saved there as a picture
// (run under Xvfb with QT_QPA_PLATFORM=xcb to see what a user sees).
namespace {

class DeskKompositionTest : public DeskFensterTest {};

TEST_F(DeskKompositionTest, SheetRoofWithTaggedModulesAtDetailZoom)
{
    auto& a = dachImFenster(9000, 6000, 1.05f);
    auto& p = project::state();
    p.dach.TrapezDistanz = 207;
    p.dach.TrapezStart = 100;

    // The covering in two sheets on the rib grid; the second starts off the grid on purpose.
    const int32_t blech1 = setze("Trapezblech", 0, 0, 4500, 6000);
    const int32_t blech2 = setze("Trapezblech", 4500, 0, 4500, 6000);
    for (int32_t i : {blech1, blech2})
        core::state().Bauteile[static_cast<size_t>(i)].Kategorie = QStringLiteral("EINDECKUNG S1");
    const int32_t kamin = setze("Sperrflaeche", 3800, 600, 1200, 900);
    std::vector<int32_t> module;
    for (int r = 0; r < 2; ++r)
        for (int s = 0; s < 7; ++s) {
            const int32_t x = 500 + s * 1150;
            if (r == 0 && x + 1038 > 3700 && x < 5100)
                continue;   // room for the chimney
            module.push_back(setze("Modul370", x, 1700 + r * 1900));
        }
    for (size_t k = 0; k < module.size(); ++k) {
        Bauteil& m = core::state().Bauteile[static_cast<size_t>(module[k])];
        m.MontageNummer = k < 6 ? 1 : 2;
        m.Leistung = 370;
    }
    Bauteil& kommentiert = core::state().Bauteile[static_cast<size_t>(module.back())];
    kommentiert.TextKommentar = QString::fromUtf8("Dachfenster\u00a7pr\u00fcfen");
    kommentiert.GewichtungD = 1.2f;
    kommentiert.GewichtungS = 0.9f;
    core::optionen().setzeXCheck(6, 1);
    core::optionen().setzeXCheck(2, 1);
    core::optionen().setzeXCheck(0, 1);
    core::optionen().setzeXCheck(10, 0);
    drawing::state().dienste.allesneu(0);
    QApplication::processEvents();
    ASSERT_EQ(a.Detailansicht, 1);

    const auto& bilder = drawing::state().deskBilder.pBauteil;
    auto bildVon = [&](int32_t i) -> const QImage& { return bilder[static_cast<size_t>(i)].bild; };
    // The sheets are tiled: one rib pitch to the right the texture repeats.
    const QImage& blech = bildVon(blech1);
    ASSERT_FALSE(blech.isNull());
    const int pitch = static_cast<int>(std::lround(207 * a.PixelProMm));
    ASSERT_GT(pitch, 4);
    int gleich = 0;
    for (int x = 0; x < pitch; ++x)
        gleich += blech.pixel(3 * pitch + x, 3 * pitch) == blech.pixel(4 * pitch + x, 3 * pitch) ? 1 : 0;
    EXPECT_GT(gleich, pitch * 3 / 4);
    // The blocking area is stretched from its own picture.
    EXPECT_EQ(bildVon(kamin).size(), QSize(bilder[static_cast<size_t>(kamin)].width, bilder[static_cast<size_t>(kamin)].height));
    // Every module carries its cyan number tag (under the commented one's weighting field) and
    // its red power tag.
    for (int32_t i : module) {
        const QImage& m = bildVon(i);
        ASSERT_GE(m.height(), 49) << i;
        EXPECT_EQ(m.pixelColor(27, 14), i == module.back() ? QColor(255, 255, 0) : QColor(0, 255, 255)) << i;
        EXPECT_EQ(m.pixelColor(27, 38), QColor(255, 0, 0)) << i;
    }
    // The commented module shows its weighting field (yellow for 1.2).
    const QImage& k = bildVon(module.back());
    EXPECT_EQ(k.pixelColor(k.width() - 10, k.height() - 10), QColor(255, 255, 0));

    RecordProperty("Schrift", QFontInfo(drawing::markenSchrift()).family().toStdString());
    const QString foto = qEnvironmentVariable("TEGRION_BILDSCHIRMFOTO_KOMPOSITION");
    if (!foto.isEmpty()) {
        EXPECT_TRUE(w->grab().save(foto));
    }
}

} // namespace
