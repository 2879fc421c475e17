// The desk header (li(1) the component's description, li(2) its comment) names the current
// component: after the trash deleted the current component and the next one of its layer became
// current, that one, or none when the layer has no other; after a delete from the menu none;
// after a switch to another roof no component of the roof that left.
#include "common/TestSupport.h"
#include "DeskFensterFixture.h"
#include "app/BauteilMenueAnbindung.h"
#include "app/EditingAnbindung.h"
#include "app/PanelKnoepfe.h"
#include "app/ProjektAnbindung.h"
#include "core/Hilfen.h"
#include "drawing/ui/DeskSzene.h"
#include "editing/Auswahl.h"
#include "editing/EditingState.h"
#include "editing/MausInfo.h"
#include "project/DachDatei.h"
#include "project/DachWechsel.h"
#include <QComboBox>
#include <QDir>
#include <QLabel>

namespace {

class DeskKopfTest : public DeskFensterTest {
protected:
    void SetUp() override
    {
        DeskFensterTest::SetUp();
        editing::resetState();
        app::installiereEditingAnbindung(*w);
        app::installiereBauteilMenue(*w);
        // Every delete goes through the panel's delete, as in the program.
        app::installierePanelKnoepfe();
        const drawing::DeskAnsicht& a = dachImFenster(10000, 6000, 0.1f);
        x = a.NullpunktX + 500;
        y = a.NullpunktY + 500;
    }
    void TearDown() override
    {
        DeskFensterTest::TearDown();
        editing::resetState();
    }

    // The pointer rests on component nr, as the scene reports it.
    void ueber(int32_t nr)
    {
        const auto& b = drawing::state().deskBilder.pBauteil[static_cast<size_t>(nr)];
        drawing::DeskMaus m;
        m.index = nr;
        m.imBild = QPointF(2, 2);
        m.desk = QPointF(b.left + 2, b.top + 2);
        w->DeskSicht->szene()->mausBewegung(m);
    }
    QStringList kopf() const { return {w->li[1]->text(), w->li[2]->text()}; }
    // What the header says of component nr: its description and comment; nothing for 0.
    static QStringList kopfVon(int32_t nr)
    {
        if (nr == 0)
            return {QString(), QString()};
        const QString& k = core::state().Bauteile[static_cast<size_t>(nr)].TextKommentar;
        return {editing::bauteilBeschreibung(nr), ersetzeAlle(k, QStringLiteral("§"), QStringLiteral(" "))};
    }
    int32_t modul(int32_t spalte, const QString& kommentar)
    {
        const int32_t nr = setze("Modul370", x + spalte * 1100, y, 1000, 1700);
        core::state().Bauteile[static_cast<size_t>(nr)].TextKommentar = kommentar;
        return nr;
    }

    int32_t x = 0, y = 0;
};

TEST_F(DeskKopfTest, TheTrashLeavesTheHeaderNamingTheCurrentComponentOrNone)
{
    const int32_t a = modul(0, QStringLiteral("Ost§rand"));
    const int32_t b = modul(1, QString());
    const int32_t c = modul(2, QStringLiteral("Süd§seite"));
    const int32_t schiene = setze("Schiene40", x, y + 2000, 4000, 40);
    const int32_t d = modul(3, QStringLiteral("Nord"));
    drawing::allesneu(0);
    QApplication::processEvents();

    struct Schritt {
        const char* was;
        int32_t aktuell;
        enum { Klick, Gezogen, Menue } weg;   // the trash clicked, dragged onto, or the menu's "&Löschen"
        int32_t danach;     // the current component afterwards, 0: none
    };
    const Schritt schritte[] = {
        {"Menü: keines wird aktuell", d, Schritt::Menue, 0},
        {"Klick: das nächste Modul ohne Kommentar", a, Schritt::Klick, b},
        {"Klick: das nächste Modul mit Kommentar", b, Schritt::Klick, c},
        {"Klick: kein Modul mehr", c, Schritt::Klick, 0},
        {"gezogen: keines wird aktuell", schiene, Schritt::Gezogen, 0},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.was);
        ueber(s.aktuell);
        editing::clickBauteil(s.aktuell);
        // The hover names it (a hover leaves the comment line as it was when it has none).
        ASSERT_EQ(w->li[1]->text(), kopfVon(s.aktuell).first());
        if (s.weg == Schritt::Gezogen)
            w->IX_DragDrop(0, app::IXKnopf::Bauteil);
        else if (s.weg == Schritt::Menue)
            w->menuBefehl(QStringLiteral("m_bauteil_loeschen"), 0);
        else
            w->IX_Click(0);
        EXPECT_NE(core::state().Bauteile[static_cast<size_t>(s.aktuell)].Loeschflag, 0);
        if (s.danach != 0) {
            EXPECT_EQ(editing::state().AktBauteilNr, s.danach);
        }
        EXPECT_EQ(kopf(), kopfVon(s.danach));
    }
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(DeskKopfTest, AfterARoofSwitchTheHeaderNamesNoComponentOfTheRoofThatLeft)
{
    testsupport::ScratchDir ordner;
    core::einstellungen().NetzWerkPfad = ordner.path() + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(ordner.path() + QStringLiteral("/projekte/pro1/dach1")));
    ASSERT_TRUE(QDir().mkpath(ordner.path() + QStringLiteral("/projekte/pro1/dach2")));
    app::installiereProjektAnbindung(*w);
    // Roof 2: two modules elsewhere, saved.
    project::state().dach.DachNummer = 2;
    modul(3, QString());
    modul(4, QStringLiteral("Nord"));
    ASSERT_TRUE(project::savedach());
    project::leereDachBauteile();
    // Roof 1 on the desk, the pointer on its module.
    project::state().dach.DachNummer = 1;
    project::state().dach.Dirty = 0;
    const int32_t a = modul(0, QStringLiteral("Ost§rand"));
    drawing::allesneu(0);
    QApplication::processEvents();
    ueber(a);
    editing::clickBauteil(a);
    const QStringList vorher = kopf();
    ASSERT_EQ(vorher, kopfVon(a));

    project::state().Combo2 = {QStringLiteral("1 Süd"), QStringLiteral("2 Nord")};
    project::state().Combo2ListIndex = 0;
    w->Combo2->activated(1);
    QApplication::processEvents();
    ASSERT_EQ(project::state().dach.DachNummer, 2);
    ASSERT_EQ(core::state().AnzahlBauteile, 2);
    // Roof 2's component 1 has the number the header named, not the description.
    EXPECT_NE(kopfVon(1), vorher);
    EXPECT_EQ(kopf(), kopfVon(editing::state().AktBauteilNr));
    EXPECT_TRUE(ui->messages.isEmpty());
}

} // namespace
