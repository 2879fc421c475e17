// The component menu and the hover on the main window: the items registered and enabled, a
// menu-bar item without a current component only says so, the hover texts in their labels,
// and the crosshair shown by its timer over the desk, whose label takes a click for the
// coordinate entry.
#include "common/TestSupport.h"
#include "DeskFensterFixture.h"
#include "app/BauteilMenueAnbindung.h"
#include "app/EditingAnbindung.h"
#include "core/OptionenModell.h"
#include "drawing/ui/DeskSzene.h"
#include "editing/BauteilMenue.h"
#include "editing/EditingState.h"
#include "editing/ui/FadenkreuzMarken.h"
#include <QAction>
#include <QCheckBox>
#include <QGraphicsRectItem>
#include <QLabel>

namespace {

class BauteilMenueFensterTest : public DeskFensterTest {
protected:
    void SetUp() override
    {
        DeskFensterTest::SetUp();
        editing::resetState();
        app::installiereEditingAnbindung(*w);
        app::installiereBauteilMenue(*w);
        const drawing::DeskAnsicht& a = dachImFenster(10000, 6000, 0.1f);
        // Inside the desk, wherever the view puts the roof.
        x = a.NullpunktX + 2000;
        y = a.NullpunktY + 1000;
        modul = setze("Modul370", x, y, 1000, 1700);
        drawing::allesneu(0);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        DeskFensterTest::TearDown();
        editing::resetState();
    }

    QString label3(int i) const
    {
        auto* l = w->findChild<QLabel*>(QStringLiteral("Label3(%1)").arg(i));
        return l ? l->text() : QStringLiteral("<fehlt>");
    }

    // A mouse move over the middle-left of the module's image, as the scene reports it.
    void ueberModul(Qt::KeyboardModifiers tasten = Qt::NoModifier)
    {
        const auto& b = drawing::state().deskBilder.pBauteil[static_cast<size_t>(modul)];
        drawing::DeskMaus m;
        m.index = modul;
        m.imBild = QPointF(2, 2);
        m.desk = QPointF(b.left + 2, b.top + 2);
        m.modifiers = tasten;
        w->DeskSicht->szene()->mausBewegung(m);
    }

    int32_t modul = 0;
    int32_t x = 0, y = 0;
};

TEST_F(BauteilMenueFensterTest, ItemsAreRegisteredAndGuardedFromTheMenuBar)
{
    for (const char* n : {"m_bauteil_loeschen", "m_bauteil_sperren", "m_bauteil_Layerselektieren",
                          "m_bauteiMontageGruppeZusammenfassen", "m_dach_bauteilabgleich"}) {
        QAction* a = w->aktion(QString::fromUtf8(n));
        ASSERT_TRUE(a) << n;
        EXPECT_TRUE(a->isEnabled()) << n;
    }
    w->aktion(QStringLiteral("m_bauteil_loeschen"))->trigger();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, editing::KeinBauteilText);
    EXPECT_EQ(core::state().Bauteile[static_cast<size_t>(modul)].Loeschflag, 0);

    // Without a project the whole menu is off.
    w->setzeKeinprojekt();
    EXPECT_FALSE(w->aktion(QStringLiteral("m_bauteil_loeschen"))->isEnabled());
}

TEST_F(BauteilMenueFensterTest, HoverTextsReachTheirLabelsAndTheCrosshairShowsAfterItsTimer)
{
    auto* box = w->findChild<QCheckBox*>(QStringLiteral("CheckFDK"));
    ASSERT_TRUE(box);
    box->click();
    EXPECT_EQ(core::optionen().checkFDK(), 1);
    ueberModul();
    EXPECT_TRUE(w->li[1]->text().startsWith(QStringLiteral("Nr.") + QString::number(modul).prepend(' ')));
    const QString ecke = QStringLiteral("x: %1 y: %2").arg(x).arg(y);
    EXPECT_EQ(label3(2), ecke);
    EXPECT_EQ(label3(4), "Distanzen zu Dachecke links oben [mm]");

    auto* marken = w->DeskSicht->szene()->findChild<editing::FadenkreuzMarken*>();
    ASSERT_TRUE(marken);
    EXPECT_FALSE(marken->FDKLabel->isVisible());
    ASSERT_TRUE(testsupport::warteBis([&] { return marken->FDKLabel->isVisible(); }));
    EXPECT_EQ(marken->FDKLabelText->text(), ecke);
    EXPECT_EQ(marken->FDKx->pos(), QPointF(editing::state().FadenkreuzX, editing::state().FadenkreuzY - 50));

    // A press on the label is the label's: the coordinate entry opens once the press is over,
    // and the module below neither becomes current nor opens its menu.
    ui->inputs = QStringList{QString::number(x + 500), QString::number(y + 200)};
    const QPointF mitte = marken->FDKLabel->sceneBoundingRect().center();
    w->DeskSicht->szene()->ueberlagerungDruck(mitte, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(ui->prompts, (QStringList{"Neu X links:", "Neu Y oben:"}));
    EXPECT_EQ(core::state().Bauteile[static_cast<size_t>(modul)].PosX, x + 500);
    EXPECT_EQ(core::state().Bauteile[static_cast<size_t>(modul)].PosY, y + 200);

    // The option box off hides the marks.
    box->click();
    EXPECT_FALSE(marken->FDKLabel->isVisible());
}

} // namespace
