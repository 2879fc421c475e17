#include "DeskFensterFixture.h"
#include "app/EditingAnbindung.h"
#include "core/BauteilAbfragen.h"
#include "drawing/DeskAnsicht.h"
#include "editing/EditingState.h"

// The distribution in the main window: the sample roof with rafters, a chimney's blocking area
// and a skylight, filled with copies of one module by the button IX(4). With
// TEGRION_BILDSCHIRMFOTO set to a file name the window is also saved as a picture there (run
// under Xvfb with QT_QPA_PLATFORM=xcb to see what a user sees).
namespace {

class VerteilenFensterTest : public DeskFensterTest {};

TEST_F(VerteilenFensterTest, SampleRoofIsFilledAroundBlockingAreaAndSkylight)
{
    app::installiereEditingAnbindung(*w);
    dachImFenster(12000, 7000, 1.1f);
    core::einstellungen().ModulLuftX = 20;
    core::einstellungen().ModulLuftY = 30;
    for (int32_t x = 400; x < 12000; x += 800)
        setze("Sparren", x, 0, 80, 7000);
    const int32_t kamin = setze("Sperrflaeche", 3000, 2400, 1200, 900);
    const int32_t fenster = setze("Fenster", 8000, 3500);
    const int32_t modul = setze("Modul370", 200, 200);
    for (int32_t i = 1; i <= core::state().AnzahlBauteile; ++i)
        machBauteilRect(i);
    drawing::state().dienste.allesneu(0);
    editing::state().AktBauteilNr = modul;

    w->IX_Click(4);
    QApplication::processEvents();

    // Rows of modules fill the roof; none covers the chimney, the skylight or another module,
    // and none sticks out of the roof.
    const auto& c = core::state();
    int32_t module = 0;
    for (int32_t i = modul; i <= c.AnzahlBauteile; ++i) {
        const Bauteil& m = c.Bauteile[static_cast<size_t>(i)];
        if (m.Loeschflag != 0 || m.Layer != layer::L_MODUL)
            continue;
        ++module;
        EXPECT_TRUE(m.Rechteck.Left >= 0 && m.Rechteck.Top >= 0 && m.Rechteck.Right <= 12000 && m.Rechteck.Bottom <= 7000) << i;
        RECTL s;
        for (const int32_t k : {kamin, fenster}) {
            EXPECT_EQ(drawing::schnittRechteck(s, m.Rechteck, c.Bauteile[static_cast<size_t>(k)].Rechteck), 0) << i;
        }
        for (int32_t j = i + 1; j <= c.AnzahlBauteile; ++j) {
            if (c.Bauteile[static_cast<size_t>(j)].Layer == layer::L_MODUL) {
                EXPECT_EQ(drawing::schnittRechteck(s, m.Rechteck, c.Bauteile[static_cast<size_t>(j)].Rechteck), 0) << i << " " << j;
            }
        }
    }
    // 11 columns of 1058 mm and 3 rows of 1785 mm, less what the chimney and the skylight take.
    EXPECT_GE(module, 26);
    EXPECT_LE(module, 33);
    EXPECT_FALSE(editing::state().VerteilenLaeuft);
    EXPECT_TRUE(drawing::state().deskBilder.pBauteil[static_cast<size_t>(c.AnzahlBauteile)].sichtbar);

    const QString foto = qEnvironmentVariable("TEGRION_BILDSCHIRMFOTO");
    if (!foto.isEmpty()) {
        drawing::state().dienste.allesneu(0);
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(foto));
    }
}

} // namespace
