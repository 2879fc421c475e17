/*
 * Drives the option boxes, layer boxes, scroll bars and gap boxes of OptionenModell and checks the
 * state they leave, the signals they send and the services they call. Service calls arrive in the
 * list rufe as strings, the name first and its arguments after it, so a comparison covers the
 * number and order of calls too. Tests clear that list before a step whose calls they want to see
 * alone. Setters are also tried with refused input, which must change nothing and call nothing.
 */
#include "EinstellungsFixture.h"

using namespace core;

namespace {

// One table row. The calls must match rufe exactly, so an empty list means that no service may
// run; a null spiegel skips the mirror checks.
struct KlickFall {
    int box;
    QStringList rufe;                 // services called by switching the box on
    std::function<int()> spiegel;     // mirror that follows the box, if any
};

} // namespace

TEST_F(EinstellungsTest, EachOptionBoxHasItsEffect)
{
    OptionenModell& o = optionen();
    // Installed once for all rows: the row of box 4 runs after several o.reset() calls and still
    // expects this service.
    einstellungsDienste().command13Click = [this] { rufe << "command13Click"; };
    // Boxes 10 and 12 are absent because they start on, while each row needs a box that starts at
    // 0. The mirror lambdas hold o by reference and so read the current value at each call.
    const KlickFall faelle[] = {
        {0, {"hideBauteile", "allesneu 0"}, nullptr},
        {2, {"hideBauteile", "allesneu 0"}, nullptr},
        {6, {"hideBauteile", "allesneu 0"}, nullptr},
        {4, {"command13Click"}, nullptr},
        {5, {}, [&] { return int(o.nieRastern); }},
        {7, {}, nullptr},
        {8, {"layerSichtbar 0 8"}, nullptr},   // blinking starts with the module layer off
        {9, {"quickInfo 1 -200 -200"}, nullptr},
        {11, {}, nullptr},
        {13, {"allesneu 0"}, nullptr},
        {14, {}, nullptr},
        {16, {}, [&] { return int(o.cp10fix); }},
        {17, {}, [&] { return int(o.ModuleFixeGroesse); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.box);
        // Rows must not see boxes left on by earlier ones. Clearing rufe after the reset also
        // drops anything the reset itself called.
        o.reset();
        rufe.clear();
        ASSERT_EQ(o.xcheck(f.box), 0);
        EXPECT_TRUE(o.setzeXCheck(f.box, 1));
        EXPECT_EQ(rufe, f.rufe);
        if (f.spiegel) {
            EXPECT_EQ(f.spiegel(), 1);
        }
        // Setting the same value again is no change and runs nothing.
        rufe.clear();
        // The result tells that the value is allowed, not that something changed, so it is true
        // here as well.
        EXPECT_TRUE(o.setzeXCheck(f.box, 1));
        EXPECT_TRUE(rufe.isEmpty());
        if (f.spiegel) {
            o.setzeXCheck(f.box, 0);
            EXPECT_EQ(f.spiegel(), 0);
        }
    }
}

TEST_F(EinstellungsTest, OptionBoxesThatStartOnAndTheirEffectWhenCleared)
{
    OptionenModell& o = optionen();
    EXPECT_EQ(o.xcheck(10), 1);
    EXPECT_EQ(o.xcheck(12), 1);
    rufe.clear();
    o.setzeXCheck(10, 0);   // without the panel button installed: a full redraw
    EXPECT_EQ(rufe, QStringList({"allesneu 0"}));
    rufe.clear();
    // The first argument of quickInfo follows the box: 1 when set, 0 when cleared.
    o.setzeXCheck(9, 1);
    o.setzeXCheck(9, 0);
    EXPECT_EQ(rufe, QStringList({"quickInfo 1 -200 -200", "quickInfo 0 -200 -200"}));
}

TEST_F(EinstellungsTest, BoxesThatDoNotExistAndValuesABoxCannotTake)
{
    OptionenModell& o = optionen();
    // -1 and 18 lie just outside the range, 1, 3 and 15 are gaps within it.
    for (int i : {-1, 1, 3, 15, 18}) {
        EXPECT_FALSE(OptionenModell::ois(i)) << i;
        EXPECT_FALSE(o.setzeXCheck(i, 1)) << i;
        EXPECT_EQ(o.xcheck(i), 0) << i;
    }
    EXPECT_FALSE(o.setzeXCheck(6, 2));
    // Here the index is refused, since 1 is a valid layer value; in the next call layer 0 exists
    // and the value 3 is refused.
    EXPECT_FALSE(o.setzeCLayer(13, 1));
    EXPECT_FALSE(o.setzeCLayer(0, 3));
    EXPECT_FALSE(o.setzeCheckFDK(2));
    EXPECT_EQ(o.xcheck(6), 0);
    // Existing and being visible are separate: box 11 can be set, as the first test shows, yet
    // does not count as visible.
    EXPECT_FALSE(o.xcheckSichtbar(11));
    EXPECT_TRUE(o.xcheckSichtbar(12));
    EXPECT_TRUE(rufe.isEmpty());
}

TEST_F(EinstellungsTest, LabelClickActsLikeABoxClick)
{
    OptionenModell& o = optionen();
    QList<QPair<int, int>> gemeldet;
    // Declared after gemeldet and so destroyed before it, which ends the connection while the list
    // still exists.
    QObject kontext;
    QObject::connect(&o, &OptionenModell::xcheckGeaendert, &kontext, [&](int i, int w) { gemeldet.append({i, w}); });
    o.klickXCheckLabel(2);
    EXPECT_EQ(o.xcheck(2), 1);
    EXPECT_EQ(rufe, QStringList({"hideBauteile", "allesneu 0"}));
    o.klickXCheckLabel(2);
    EXPECT_EQ(o.xcheck(2), 0);
    EXPECT_EQ(gemeldet, (QList<QPair<int, int>>{{2, 1}, {2, 0}}));
}

TEST_F(EinstellungsTest, LayerBoxesAndTheirLabels)
{
    OptionenModell& o = optionen();
    for (int i = 0; i < OptionenModell::LayerAnzahl; ++i)
        EXPECT_EQ(o.clayer(i), i == 9 ? 0 : 1) << i;
    EXPECT_EQ(o.clayerCaption(8), "Module");
    // Locked (grey) box: a click on its label leaves it off, not on.
    o.setzeCLayer(4, 2);
    // Drops what locking the box called, so that the list below holds the two clicks only: 2 to 0,
    // then 0 to 1.
    rufe.clear();
    o.klickLayerLabel(4);
    EXPECT_EQ(o.clayer(4), 0);
    o.klickLayerLabel(4);
    EXPECT_EQ(o.clayer(4), 1);
    EXPECT_EQ(rufe, QStringList({"layerSichtbar 0 4", "layerSichtbar 1 4"}));
    // An installed layer click of the drawing takes over.
    QList<QPair<int, int>> klicks;
    einstellungsDienste().layerKlick = [&](int i, int w) { klicks.append({i, w}); };
    rufe.clear();
    o.setzeCLayer(9, 2);
    EXPECT_EQ(klicks, (QList<QPair<int, int>>{{9, 2}}));
    EXPECT_TRUE(rufe.isEmpty());
}

TEST_F(EinstellungsTest, BlinkingStartsWithModulesOffAndStopsWithAllLayersButLoadAreas)
{
    OptionenModell& o = optionen();
    // A value other than 0, so that the check below proves that switching the box on resets the
    // phase.
    o.BlinkPhase = 1;
    o.setzeXCheck(8, 1);
    EXPECT_EQ(o.BlinkPhase, 0);
    EXPECT_EQ(o.clayer(8), 0);
    // What a blink step of the heartbeat leaves behind.
    o.setzeCLayer(3, 0);
    // Together with layer 3 switched off, these lines disturb the layers in different ways: 9 on
    // although it starts off, 2 inactive, 6 locked. The loop below can then tell a real restore
    // from untouched start values.
    o.setzeCLayer(9, 1);
    o.setzeCLayerAktiv(2, false);
    o.setzeCLayer(6, 2);
    rufe.clear();
    o.klickXCheckLabel(8);
    for (int i = 0; i < OptionenModell::LayerAnzahl; ++i) {
        EXPECT_EQ(o.clayer(i), i == 9 ? 0 : 1) << i;
        EXPECT_TRUE(o.clayerAktiv(i)) << i;
    }
    EXPECT_EQ(o.CLayerIgnorieren, 0);
    // One redraw of all layers, none per layer.
    EXPECT_EQ(rufe, QStringList({"layerSichtbar 0 0"}));
}

TEST_F(EinstellungsTest, ScrollBarsKeepTheirRangesAndRebuildTheBackground)
{
    OptionenModell& o = optionen();
    int gemeldet = 0;
    QObject kontext;
    QObject::connect(&o, &OptionenModell::hintergrundGeaendert, &kontext, [&](int, int) { ++gemeldet; });
    // Each limit is tried from both sides: 50 to 150 for brightness, 1 to 200 for contrast. The
    // order matters, as the contrast rows run with the brightness 150 left by the rows before.
    const struct { bool hell; int wert; bool ok; } faelle[] = {
        {true, 49, false}, {true, 50, true}, {true, 150, true}, {true, 151, false},
        {false, 0, false}, {false, 1, true}, {false, 200, true}, {false, 201, false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(f.hell ? o.setzeHelligkeit(f.wert) : o.setzeKontrast(f.wert), f.ok) << f.wert;
    EXPECT_EQ(o.helligkeit(), 150);
    EXPECT_EQ(o.kontrast(), 200);
    // Four values are accepted, but only the two contrast changes are expected to call the
    // service, with brightness as first argument and contrast as second.
    EXPECT_EQ(rufe, QStringList({"machHintergruende 150 1", "machHintergruende 150 200"}));
    EXPECT_EQ(gemeldet, 2);
}

TEST_F(EinstellungsTest, CrosshairBoxCarriesTheSetting)
{
    OptionenModell& o = optionen();
    EXPECT_TRUE(o.setzeCheckFDK(1));
    EXPECT_EQ(einstellungen().Fadenkreuz, 1);
    // Compared before the box is cleared, so it covers switching on only.
    EXPECT_EQ(rufe, QStringList({"fadenkreuzVerbergen"}));
    o.setzeCheckFDK(0);
    EXPECT_EQ(einstellungen().Fadenkreuz, 0);
}

TEST_F(EinstellungsTest, GapBoxesSetTheGapsByTheirLeadingNumber)
{
    OptionenModell& o = optionen();
    struct Fall {
        int box;
        const char* text;
        // A pointer to member, so that one loop can check a different gap field in each row.
        int32_t Einstellungen::*luft;
        int32_t wert;
    };
    // Text without a leading number gives 0, and text after the number is ignored: " 13.5mm" is
    // read as 13.5 and becomes 14, the even neighbour, just as 12.5 becomes 12.
    const Fall faelle[] = {
        {0, "abc", &Einstellungen::ModulLuftX, 0},
        {1, "12.6", &Einstellungen::ModulLuftY, 13},
        {2, "12.5", &Einstellungen::GruppenLuftX, 12},     // halves to even
        {3, " 13.5mm", &Einstellungen::GruppenLuftY, 14},
        {0, "-7", &Einstellungen::ModulLuftX, -7},
        {1, "9999999999", &Einstellungen::ModulLuftY, 2147483647},   // held to the Long range
        {2, "-9999999999", &Einstellungen::GruppenLuftX, -2147483647 - 1},
    };
    for (const Fall& f : faelle) {
        o.reset();
        // Boxes 0, 1 and 2 occur twice; without this a gap set by an earlier row would still be
        // there.
        resetEinstellungen();
        QStringList gesehen;
        const auto verbindung = QObject::connect(&o, &OptionenModell::tmassGeaendert,
                                                 [&](int i, const QString& t) { gesehen << QString::number(i) + ":" + t; });
        o.setzeTMass(f.box, QString::fromUtf8(f.text));
        // The lambda writes to gesehen, which lives for one pass only, so the connection must end
        // before the next row sends its signal.
        QObject::disconnect(verbindung);
        EXPECT_EQ(einstellungen().*(f.luft), f.wert) << f.text;
        // The box keeps the text as typed; only the setting gets the rounded and limited number.
        EXPECT_EQ(o.tmass(f.box), QString::fromUtf8(f.text));
        EXPECT_EQ(gesehen, QStringList{QString::number(f.box) + ":" + QString::fromUtf8(f.text)});
    }
    // Boxes that do not exist take nothing.
    o.setzeTMass(4, "5");
    o.setzeTMass(-1, "5");
    EXPECT_EQ(o.tmass(4), QString());
}

TEST_F(EinstellungsTest, StartUpShowsTheGapsAsNumberTexts)
{
    OptionenModell& o = optionen();
    o.reset();
    EXPECT_EQ(o.tmass(0), "50");
    Einstellungen& e = einstellungen();
    e.ModulLuftX = 20;
    e.ModulLuftY = 30;
    e.GruppenLuftX = -5;
    e.GruppenLuftY = 0;
    // Gaps written straight into the settings reach the boxes through this call. It puts a space
    // where a minus sign would stand: 20 becomes " 20", -5 stays "-5".
    o.zeigeLuftInTMass();
    EXPECT_EQ(o.tmass(0), " 20");
    EXPECT_EQ(o.tmass(1), " 30");
    EXPECT_EQ(o.tmass(2), "-5");
    EXPECT_EQ(o.tmass(3), " 0");
    // Showing the texts must not write back into the settings.
    EXPECT_EQ(e.GruppenLuftX, -5);
    // Typing into a box then changes the gap.
    o.setzeTMass(1, "25");
    EXPECT_EQ(e.ModulLuftY, 25);
}
