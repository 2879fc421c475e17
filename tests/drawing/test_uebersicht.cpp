/*
 * Adds up the components of a roof into text lines and shows a delayed info box for the one under
 * the mouse. The tests replace the display services with lambdas that collect their arguments:
 * zeigbauteilegesamt reads the core state and fills liste and fenster, zeigInfo fills box.
 * gruppenStatistikZeilen is also tested directly with given sums. The quick info depends on the
 * order of calls and on the clock, since zeigInfo remembers the component and the time between
 * calls.
 */
#include "DrawingFixture.h"
#include "drawing/Uebersicht.h"
#include "platform/Clock.h"

namespace {

// The overview lines and the quick info over roofs built in a line or two.
class Uebersicht : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        auto& d = drawing::state().dienste;
        d.dachComboText = [] { return QStringLiteral("3 Süddach"); };
        d.zeigUebersicht = [this](const QStringList& z) { liste = z; };
        d.zeigInfoGruppen = [this](const QStringList& z) { fenster = z; };
        // Keeps one entry per call: position and lines for a shown box, "weg" for a hidden one.
        // The size of box therefore tells how often something was really drawn.
        d.zeigQuickInfo = [this](bool sichtbar, int32_t x, int32_t y, const QStringList& z) {
            box << (sichtbar ? QStringLiteral("%1,%2 ").arg(x).arg(y) + z.join(QLatin1Char('|')) : QStringLiteral("weg"));
        };
    }
    // n components on a layer in group g; k of them deleted.
    void viele(int n, int layerNr, int32_t gruppe = 0, int geloescht = 0)
    {
        // The first geloescht components carry the delete flag, the rest are live. Group 0 means
        // no mounting group.
        for (int i = 0; i < n; ++i) {
            const int32_t nr = bauteilAuf(layerNr, i < geloescht ? 1 : 0);
            core::state().Bauteile[static_cast<size_t>(nr)].MontageNummer = gruppe;
        }
    }
    QStringList liste, fenster, box;
};

TEST_F(Uebersicht, CountsPerLayerDeletedApartAndTotal)
{
    viele(6, layer::L_SPARREN);
    viele(40, layer::L_MODUL, 0, 2);
    viele(3, layer::L_SPERR, 0, 3);   // only deleted: no line of its own
    drawing::state().deskBilder.PufferZahl = 7;
    drawing::state().deskBilder.PufferTreffer = 12;
    drawing::zeigbauteilegesamt();
    ASSERT_GE(liste.size(), 8);
    // Deleted parts are left out of the layer figures and the total: 40 - 2 = 38 modules, 6 + 38 =
    // 44 parts, and 2 + 3 = 5 deleted. The blocking areas have no live part and so get no line.
    EXPECT_EQ(liste.mid(0, 7), (QStringList{QStringLiteral("Übersicht 3 Süddach"), QStringLiteral("Sparren: 6"),
                                            QStringLiteral("Module : 38"), QStringLiteral(" 5 gelöschte Bauteile"),
                                            QStringLiteral("Teile gesamt: 44"), QStringLiteral("Puffer: 7"),
                                            QStringLiteral("Ref.: 12")}));
    EXPECT_EQ(liste.at(7), QStringLiteral("Leistung Module: 0 W"));
    // The short text holds the layer figures alone, without total or deleted parts, and ends with
    // a blank.
    EXPECT_EQ(drawing::state().LayerZahlenText, QStringLiteral("Sparren: 6 Module : 38 "));
    EXPECT_EQ(fenster, liste);   // the group window gets the same lines
}

TEST_F(Uebersicht, StatisticsLinesCutToHundredths)
{
    MontageSummen s;
    s.Modulleistung = 2499.5f;
    s.Modulflaeche = 12.349f;
    s.Modulgewicht = 100.0f;
    s.Schienengewicht = 10.5f;
    s.Hakengewicht = 3.0f;
    s.Befestigergewicht = 0.25f;
    s.Hakenzahl = 4;
    s.Schienenlaenge = 8.239f;
    // Figures are cut, not rounded: 12.349 gives 12.34 and 8.239 gives 8.23. Values below 1 lose
    // their leading zero (.25). The sum is 100 + 10.5 + 3 + 0.25 = 113.75 kg, and over 4 hooks
    // 28.4375 becomes 28.43.
    EXPECT_EQ(drawing::gruppenStatistikZeilen(3, s),
              (QStringList{QStringLiteral("-------------------------"), QStringLiteral("Montagegruppe  3"),
                           QStringLiteral("Leistung Module: 2499.5 W"), QStringLiteral("Gewicht Module: 100 kg"),
                           QStringLiteral("Fläche Module: 12.34 m2"), QStringLiteral("Gewicht Schienen: 10.5 kg"),
                           QStringLiteral("Länge Schienen: 8.23 m"), QStringLiteral("Gewicht Haken&Co: 3 kg"),
                           QStringLiteral("Gewicht Befestigungen: .25 kg"), QStringLiteral("Summe: 113.75 kg"),
                           QStringLiteral("Gew. je Haken: 28.43 kg")}));
    // Without hooks there is nothing to divide by, so the line per hook is left out.
    s.Hakenzahl = 0;
    const QStringList ohneHaken = drawing::gruppenStatistikZeilen(0, s);
    EXPECT_EQ(ohneHaken.first(), QStringLiteral("Leistung Module: 2499.5 W"));   // no group lines for 0
    EXPECT_FALSE(ohneHaken.last().startsWith(QStringLiteral("Gew. je Haken")));

    // From 100 000 on the figures keep their hundredths (seven digits printed 263812.6).
    MontageSummen gross;
    gross.Modulleistung = 4055405.5;
    gross.Modulgewicht = 263812.659;
    gross.Modulflaeche = 100000.999;
    gross.Schienengewicht = 123456.7;
    gross.Schienenlaenge = 40123.456;
    // The total is cut like the others: 263812.659 + 123456.7 = 387269.359 gives 387269.35.
    EXPECT_EQ(drawing::gruppenStatistikZeilen(0, gross).mid(0, 8),
              (QStringList{QStringLiteral("Leistung Module: 4055405.5 W"), QStringLiteral("Gewicht Module: 263812.65 kg"),
                           QStringLiteral("Fläche Module: 100000.99 m2"), QStringLiteral("Gewicht Schienen: 123456.7 kg"),
                           QStringLiteral("Länge Schienen: 40123.45 m"), QStringLiteral("Gewicht Haken&Co: 0 kg"),
                           QStringLiteral("Gewicht Befestigungen: 0 kg"), QStringLiteral("Summe: 387269.35 kg")}));
}

// A large roof's totals are the sums of its components' values: added up as singles, 10 000
// hooks of 850 g weighed 8500.52 kg and 20 000 modules covered 39060.58 m² instead of 39054.96.
// Each row adds its components to the one roof; the lines are those of the whole roof.
TEST_F(Uebersicht, TotalsOfALargeRoofAreTheSumsOfItsComponents)
{
    struct Fall {
        int layerNr;
        int anzahl;
        float gewicht;   // g, for rails g per metre
        int32_t breite, hoehe;
        float leistung;
        QStringList zeilen;
    };
    // Expected figures are count times single value. Modules: 20000 x 1.134 m x 1.722 m = 39054.96
    // m2. Rails are weighed by length: 5000 x 2.35 m = 11750 m, at 1100 g per metre 12925 kg.
    // Hooks: 10000 x 850 g = 8500 kg.
    const Fall faelle[] = {
        {layer::L_MODUL, 20000, 21500, 1134, 1722, 327.7f,
         {"Leistung Module: 6554000 W", "Gewicht Module: 430000 kg", "Fläche Module: 39054.96 m2"}},
        {layer::L_MONT1, 5000, 1100, 2350, 40, 0, {"Gewicht Schienen: 12925 kg", "Länge Schienen: 11750 m"}},
        {layer::L_MONT0, 10000, 850, 60, 200, 0, {"Gewicht Haken&Co: 8500 kg"}},
        {layer::L_MONT3, 8000, 120, 40, 40, 0, {"Gewicht Befestigungen: 960 kg"}},
    };
    auto& b = core::state().Bauteile;
    for (const Fall& f : faelle)
        for (int i = 0; i < f.anzahl; ++i) {
            // The component is appended while the index is worked out, and growing the vector may
            // move its elements. The reference is therefore fetched anew in each round and not
            // kept across one.
            Bauteil& t = b[static_cast<size_t>(bauteilAuf(f.layerNr))];
            t.Anzahl = 1;
            t.Gewicht = f.gewicht;
            t.Istbreite = f.breite;
            t.Isthoehe = f.hoehe;
            t.Leistung = f.leistung;
        }
    // Called once after all rows are in, because the last two checks need the weights of all four
    // kinds: 430000 + 12925 + 8500 + 960 = 452385 kg.
    drawing::zeigbauteilegesamt();
    for (const Fall& f : faelle)
        for (const QString& zeile : f.zeilen)
            EXPECT_TRUE(liste.contains(zeile)) << zeile.toStdString() << "\n" << liste.join('\n').toStdString();
    // The weights' total and its share per hook: Int(452385 x 100) / 10 000 / 100, cut.
    EXPECT_TRUE(liste.contains(QStringLiteral("Summe: 452385 kg"))) << liste.join('\n').toStdString();
    // 452385 / 10000 = 45.2385, cut to 45.23; only the hooks count as divisor, not the fasteners.
    EXPECT_TRUE(liste.contains(QStringLiteral("Gew. je Haken: 45.23 kg"))) << liste.join('\n').toStdString();
}

TEST_F(Uebersicht, GroupsAreListedAndNeverDissolved)
{
    struct Fall {
        int gruppen;
        int gelistet;
        bool hinweis;
    };
    // The limit is 100 listed groups: exactly 100 still fit without a note, while the 101st is
    // dropped from the list and the last line says so.
    for (const Fall& f : {Fall{3, 3, false}, Fall{100, 100, false}, Fall{101, 100, true}}) {
        SCOPED_TRACE(f.gruppen);
        // Starts a new roof for the case; the check at the end expects component 1 to belong to
        // this case's first group.
        neu();
        // Group numbers run 10, 20, 30 and so on, so the listing has to cope with gaps between
        // them.
        for (int g = 1; g <= f.gruppen; ++g)
            viele(2, layer::L_MODUL, g * 10);
        drawing::zeigbauteilegesamt();
        EXPECT_EQ(liste.count(QStringLiteral("-------------------------")), f.gelistet);
        EXPECT_TRUE(liste.contains(QStringLiteral("Montagegruppe  10")));
        EXPECT_EQ(liste.last().contains(QStringLiteral("nur die ersten 100")), f.hinweis);
        // Every component keeps its group.
        const auto& b = core::state().Bauteile;
        // Two components per group: i = 1 and 2 give 10, i = 3 and 4 give 20. This holds for the
        // unlisted 101st group too, as listing must not change any component.
        for (size_t i = 1; i < b.size(); ++i)
            ASSERT_EQ(b[i].MontageNummer, static_cast<int32_t>((i + 1) / 2 * 10));
    }
}

TEST_F(Uebersicht, QuickInfoAfterTheDelayAndAtOnceOnResize)
{
    // Time moves only through advance(), which lets the test stand exactly on the edge of the
    // delay.
    platform::ManualClock uhr(5000);
    const int32_t a = bauteilAuf(layer::L_MODUL);
    const int32_t b = bauteilAuf(layer::L_MODUL);
    auto& bt = core::state().Bauteile;
    bt[static_cast<size_t>(a)].Name = QStringLiteral("Modul A");
    bt[static_cast<size_t>(a)].Istbreite = 1000;
    bt[static_cast<size_t>(a)].Isthoehe = 1600;
    bt[static_cast<size_t>(a)].PosX = 200;
    bt[static_cast<size_t>(a)].PosY = -50;
    bt[static_cast<size_t>(b)].Name = QStringLiteral("Modul B");
    auto& bilder = drawing::state().deskBilder.pBauteil;
    // Room for indices 0 to 2: the desk element, a and b.
    bilder.resize(3);
    bilder[static_cast<size_t>(a)].left = 100;
    bilder[static_cast<size_t>(a)].top = 40;

    // The first call for a component shows nothing and starts the delay.
    drawing::zeigInfo(a, 150, 300);   // x, y in twips: 10 and 20 pixels
    uhr.advance(250);
    drawing::zeigInfo(a, 150, 300);
    EXPECT_TRUE(box.isEmpty());       // not more than 250 ms yet
    uhr.advance(1);
    drawing::zeigInfo(a, 150, 300);
    drawing::zeigInfo(a, 150, 300);   // drawn once
    // At 15 twips a pixel, x is 100 + 10 plus a further 20 pixels beside the mouse, y is 40 + 20.
    // Positive numbers carry a blank where the minus sign would stand, hence "Y:-50".
    EXPECT_EQ(box, QStringList{QStringLiteral("130,60 Modul A|B: 1000|H: 1600|X: 200|Y:-50")});

    bt[static_cast<size_t>(a)].Istbreite = 1200;   // resized under the mouse
    // The box is already up for this component, so a changed size redraws it at once without a new
    // delay.
    drawing::zeigInfo(a, 150, 300);
    ASSERT_EQ(box.size(), 2);
    EXPECT_TRUE(box.last().contains(QStringLiteral("B: 1200")));

    uhr.advance(100);
    drawing::zeigInfo(b, 0, 0);       // another component: a new delay
    uhr.advance(200);
    // 200 ms after the change to b; the time already spent on a doesn't count. The next step makes
    // it 251 ms, and the box appears.
    drawing::zeigInfo(b, 0, 0);
    EXPECT_EQ(box.size(), 2);
    uhr.advance(51);
    drawing::zeigInfo(b, 0, 0);
    EXPECT_EQ(box.size(), 3);

    drawing::zeigInfo(0, 0, 0);       // the desk element hides the box
    uhr.advance(300);
    drawing::zeigInfo(0, 0, 0);
    EXPECT_EQ(box.last(), QStringLiteral("weg"));
    drawing::zeigInfo(99, 0, 0);      // no such component: nothing
    // Two calls on the desk element add a single "weg", and the unknown index adds nothing.
    EXPECT_EQ(box.size(), 4);
}

} // namespace
