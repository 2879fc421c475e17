// Wind coefficients of zones (look-up, interpolation, the passes of each roof kind, the message
// of a missing type) and of load areas (the governing zones and the annotated name); and every
// zone the builders make finds its rows in the sample tables.
#include "mounting/DachFixture.h"
#include "core/Einstellungen.h"
#include "statics/Beiwerte.h"
#include "statics/DachParameter.h"
#include "statics/StaticsState.h"
#include "statics/Windzonen.h"
#include "statics/WindzonenWalm.h"
#include <gtest/gtest.h>
#include "Quellordner.h"

using montagetest::DachFixture;
using statics::DachParameterZeile;
using statics::Dachform;
using statics::Lastzone;

namespace {

DachParameterZeile zeile(int32_t richtung, const char* typ, float winkel, const char* zone, float druck, float sog10, float sog1)
{
    DachParameterZeile z;
    z.Richtung = richtung;
    z.Parametertyp = QString::fromUtf8(typ);
    z.Winkel = winkel;
    z.Zone = QString::fromUtf8(zone);
    z.Druck = druck;
    z.Sog10 = sog10;
    z.Sog1 = sog1;
    return z;
}

Lastzone zone(const char* name, int32_t richtung, int32_t l, int32_t t, int32_t r, int32_t b)
{
    Lastzone z;
    z.Name = QString::fromUtf8(name);
    z.Richtung = richtung;
    z.Rechteck = RECTL{l, t, r, b};
    return z;
}

void setzeTabelle(std::initializer_list<DachParameterZeile> zeilen)
{
    auto& st = statics::state();
    st.DachParameter.assign(1, DachParameterZeile());
    st.DachParameter.insert(st.DachParameter.end(), zeilen);
    st.AnzahlDachParameter = static_cast<int32_t>(zeilen.size());
}

void setzeZonen(std::initializer_list<Lastzone> zonen)
{
    auto& st = statics::state();
    st.Windzonen.assign(1, Lastzone());
    st.Windzonen.insert(st.Windzonen.end(), zonen);
    st.AnzahlWindzonen = static_cast<int32_t>(zonen.size());
}

void setzeFlaechen(std::initializer_list<Lastzone> flaechen)
{
    auto& st = statics::state();
    st.Lastflaechen.assign(1, Lastzone());
    st.Lastflaechen.insert(st.Lastflaechen.end(), flaechen);
    st.AnzahlLastflaechen = static_cast<int32_t>(flaechen.size());
}

class BeiwerteTest : public ::testing::Test {
protected:
    BeiwerteTest() : f(12000, 6000)
    {
        statics::resetState();
        f.dach().VariablenTyp = QStringLiteral("Grad");
    }
    ~BeiwerteTest() override { statics::resetState(); }
    const Lastzone& z(int i) const { return statics::state().Windzonen.at(static_cast<size_t>(i)); }
    const Lastzone& a(int i) const { return statics::state().Lastflaechen.at(static_cast<size_t>(i)); }
    DachFixture f;
};

} // namespace

TEST_F(BeiwerteTest, InterpolationBetweenRowsAndNoExtrapolation)
{
    // Zone G, key 0, rows at 15°, 30° and 45°; another type and another zone around them.
    setzeTabelle({
        zeile(0, "Grad", 20, "F", 9, 9, 9),
        zeile(0, "Grad", 15, "G", 0.0f, -0.9f, -2.0f),
        zeile(0, "Scharf", 25, "G", 9, 9, 9),
        zeile(0, "Grad", 30, "G", 0.3f, -0.6f, -1.4f),
        zeile(90, "Grad", 35, "G", 9, 9, 9),
        zeile(0, "Grad", 45, "G", 0.6f, -0.3f, -0.8f),
    });
    struct Fall {
        float winkel;
        float druck, sog10, sog1;
    };
    const Fall faelle[] = {
        {20.0f, 0.1f, -0.8f, -1.8f},      // t = 1/3 between 15° and 30°
        {10.0f, 0.0f, -0.9f, -2.0f},      // before the first row: that row
        {50.0f, 0.6f, -0.3f, -0.8f},      // after the last: the last candidate
        {30.0f, 0.3f, -0.6f, -1.4f},      // exactly on a row: that row
        {37.5f, 0.45f, -0.45f, -1.1f},    // halfway between 30° and 45°
    };
    for (const Fall& fa : faelle) {
        f.dach().Dachwinkel = fa.winkel;
        setzeZonen({zone("G", 0, 0, 0, 100, 100)});
        EXPECT_EQ(statics::beiwerteDerZonen(Dachform::Flach), 0) << fa.winkel;
        EXPECT_NEAR(z(1).Druck, fa.druck, 1e-6) << fa.winkel;
        EXPECT_NEAR(z(1).Sog10, fa.sog10, 1e-6) << fa.winkel;
        EXPECT_NEAR(z(1).Sog1, fa.sog1, 1e-6) << fa.winkel;
    }
    EXPECT_TRUE(f.ui().messages.isEmpty());
}

TEST_F(BeiwerteTest, DirectionKeyAndPitchOfEachPass)
{
    // The value tells which key was looked up: Druck = key / 100 + pitch / 1000.
    std::vector<DachParameterZeile> zeilen;
    for (int32_t key : {0, 90, 180})
        for (float w : {10.0f, 20.0f, 30.0f, 40.0f})
            zeilen.push_back(zeile(key, "Grad", w, "X", key / 100.0f + w / 1000.0f, -1, -1));
    auto& st = statics::state();
    st.DachParameter.assign(1, DachParameterZeile());
    st.DachParameter.insert(st.DachParameter.end(), zeilen.begin(), zeilen.end());
    st.AnzahlDachParameter = static_cast<int32_t>(zeilen.size());

    struct Fall {
        Dachform form;
        float w0, w90, w180, w270;
        float erwartet[4];   // Druck of the zones of 0°, 90°, 180°, 270°
    };
    const Fall faelle[] = {
        {Dachform::Flach, 20, 0, 0, 0, {0.02f, 0.02f, 0.02f, 0.02f}},
        {Dachform::Pult, 20, 0, 0, 0, {0.02f, 0.92f, 1.82f, 0.92f}},   // 270° looks up key 90
        {Dachform::Sattel, 20, 0, 0, 0, {0.02f, 0.92f, 0.02f, 0.92f}},
        // Hip: key 0 always, each direction its own pitch; 0 takes Dachwinkel.
        {Dachform::Walm, 20, 0, 30, 40, {0.02f, 0.02f, 0.03f, 0.04f}},
    };
    for (const Fall& fa : faelle) {
        f.dach().Dachwinkel = fa.w0;
        f.dach().Dachwinkel90 = fa.w90;
        f.dach().Dachwinkel180 = fa.w180;
        f.dach().Dachwinkel270 = fa.w270;
        setzeZonen({zone("X", 0, 0, 0, 1, 1), zone("X", 90, 0, 0, 1, 1), zone("X", 180, 0, 0, 1, 1), zone("X", 270, 0, 0, 1, 1)});
        EXPECT_EQ(statics::beiwerteDerZonen(fa.form), 0);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(z(i + 1).Druck, fa.erwartet[i], 1e-6) << static_cast<int>(fa.form) << " direction " << 90 * i;
    }
}

TEST_F(BeiwerteTest, AMissingTypeIsReportedOncePerComputation)
{
    setzeTabelle({zeile(0, "Grad", 15, "F", 0.2f, -1, -2), zeile(0, "Grad", 15, "G", 0.2f, -1, -2)});
    setzeZonen({zone("F", 0, 0, 0, 1, 1), zone("G", 0, 0, 0, 1, 1), zone("F", 90, 0, 0, 1, 1), zone("Q", 0, 0, 0, 1, 1)});

    f.dach().VariablenTyp = QStringLiteral("Attika");
    EXPECT_EQ(statics::beiwerteDerZonen(Dachform::Flach), 4);
    ASSERT_EQ(f.ui().messages.size(), 1);
    EXPECT_EQ(f.ui().messages[0].text, QStringLiteral("Fehler weil die Parameterart 'Attika' nicht gefunden wurde"));
    EXPECT_EQ(z(1).Druck, 0.0f);
    // The next computation may report it again.
    EXPECT_EQ(statics::beiwerteDerZonen(Dachform::Flach), 4);
    EXPECT_EQ(f.ui().messages.size(), 2);

    // A zone the table does not know counts too, and shows the message of the type.
    f.ui().messages.clear();
    f.dach().VariablenTyp = QStringLiteral("Grad");
    EXPECT_EQ(statics::beiwerteDerZonen(Dachform::Flach), 1);
    ASSERT_EQ(f.ui().messages.size(), 1);
    EXPECT_EQ(f.ui().messages[0].text, QStringLiteral("Fehler weil die Parameterart 'Grad' nicht gefunden wurde"));

    // An empty type never shows the message.
    f.ui().messages.clear();
    f.dach().VariablenTyp.clear();
    EXPECT_EQ(statics::beiwerteDerZonen(Dachform::Flach), 4);
    EXPECT_TRUE(f.ui().messages.isEmpty());
}

// A zone whose row was refused for a damaged number finds no usable row, even where other rows
// of it would give a value: it keeps 0, counts, names the refused line and shows no message of
// a missing type. Rows of other zones, types or keys do not touch it.
TEST_F(BeiwerteTest, AZoneWhoseRowWasRefusedHasNoUsableRow)
{
    setzeTabelle({zeile(0, "Grad", 15, "G", 0.2f, -1, -2), zeile(0, "Grad", 45, "G", 0.4f, -1, -2),
                  zeile(0, "Grad", 15, "H", 0.1f, -1, -2)});
    auto verworfen = [](int32_t nr, bool mitRichtung, int32_t richtung, const char* typ, const char* zone) {
        statics::VerworfeneZeile v;
        v.Zeile = nr;
        v.mitRichtung = mitRichtung;
        v.Richtung = richtung;
        v.Parametertyp = QString::fromUtf8(typ);
        v.Zone = QString::fromUtf8(zone);
        return v;
    };
    struct Fall {
        const char* name;
        statics::VerworfeneZeile v;
        int32_t ohne;
        std::vector<int32_t> zeilen;
    };
    const Fall faelle[] = {
        {"row of G between its others", verworfen(7, true, 0, "Grad", "G"), 1, {7}},
        {"row of G whose key could not be read", verworfen(8, false, 0, "Grad", "G"), 1, {8}},
        {"row of another key", verworfen(9, true, 90, "Grad", "G"), 0, {}},
        {"row of another type", verworfen(10, true, 0, "Attika", "G"), 0, {}},
        {"row of a zone the roof has not", verworfen(11, true, 0, "Grad", "Q"), 0, {}},
    };
    f.dach().Dachwinkel = 30;
    for (const Fall& fa : faelle) {
        SCOPED_TRACE(fa.name);
        statics::state().DachParameterVerworfen = {fa.v};
        setzeZonen({zone("G", 0, 0, 0, 1, 1), zone("H", 0, 0, 0, 1, 1)});
        statics::ZonenOhneZeile fehlend;
        EXPECT_EQ(statics::beiwerteDerZonen(Dachform::Flach, &fehlend), fa.ohne);
        EXPECT_EQ(fehlend.ohneZeile, 0);
        EXPECT_EQ(fehlend.verworfeneZeilen, fa.zeilen);
        EXPECT_FLOAT_EQ(z(1).Druck, fa.ohne ? 0.0f : 0.3f);
        EXPECT_FLOAT_EQ(z(2).Druck, 0.1f);
    }
    EXPECT_TRUE(f.ui().messages.isEmpty());
}

TEST_F(BeiwerteTest, LoadAreasTakeTheGoverningZones)
{
    setzeZonen({
        zone("F", 0, 0, 0, 1000, 1000),       // 1
        zone("G", 90, 500, 0, 2000, 1000),    // 2
        zone("H", 180, 0, 0, 2000, 1000),     // 3: ties with F, F stays
        zone("I", 270, 2000, 0, 3000, 1000),  // 4: only touches area 1
        zone("J", 45, 2500, 0, 3000, 1000),   // 5: an odd direction
    });
    auto& w = statics::state().Windzonen;
    w[1].Druck = 0.7f, w[1].Sog10 = -1.2f, w[1].Sog1 = -2.5f;
    w[2].Druck = 0.2f, w[2].Sog10 = -2.0f, w[2].Sog1 = 1.0f;
    w[3].Druck = 0.7f, w[3].Sog10 = 2.0f, w[3].Sog1 = -2.5f;
    w[4].Druck = 0.9f, w[4].Sog10 = -3.0f, w[4].Sog1 = -3.0f;
    w[5].Druck = -0.5f, w[5].Sog10 = -0.4f, w[5].Sog1 = 0.0f;
    setzeFlaechen({
        zone("A", 0, 0, 0, 2000, 1000),      // F, G, H; I only touches it
        zone("A", 0, 5000, 0, 6000, 1000),   // no zone
        zone("@", 0, 2500, 0, 3000, 500),    // I and J
    });
    statics::beiwerteDerLastflaechen();
    EXPECT_FLOAT_EQ(a(1).Druck, 0.7f);
    EXPECT_FLOAT_EQ(a(1).Sog10, -2.0f);
    EXPECT_FLOAT_EQ(a(1).Sog1, -2.5f);
    EXPECT_EQ(a(1).Name, QStringLiteral("A:d^Fs10>Gs1^F"));
    EXPECT_EQ(a(2).Druck, 0.0f);
    EXPECT_EQ(a(2).Sog10, 0.0f);
    EXPECT_EQ(a(2).Sog1, 0.0f);
    // No zone raised it: empty texts, not those of the area before.
    EXPECT_EQ(a(2).Name, QStringLiteral("A:ds10s1"));
    EXPECT_EQ(a(3).Name, QStringLiteral("@:d<Is10<Is1<I"));
    EXPECT_FLOAT_EQ(a(3).Sog10, -3.0f);
    // A pressure of 0 or below never raises an area.
    setzeFlaechen({zone("A", 0, 2500, 0, 3000, 500)});
    w[4].Druck = 0.0f;
    statics::beiwerteDerLastflaechen();
    EXPECT_EQ(a(1).Druck, 0.0f);
    EXPECT_EQ(a(1).Name, QStringLiteral("A:ds10<Is1<I"));
}

TEST_F(BeiwerteTest, EveryZoneOfTheBuildersFindsItsRowsInTheSampleTables)
{
    core::einstellungen().NetzWerkPfad = testsupport::quellPfad("/data/");
    struct Fall {
        const char* art;
        const char* datei;
        Dachform form;
        QStringList typen;
        QList<float> winkel;
    };
    const Fall faelle[] = {
        {"Flach", "dach_flach.par", Dachform::Flach, {"Scharf", "Attika", "Rund", "Schraeg"}, {0.0f, 0.05f, 45.0f}},
        {"Pult", "dach_pult.par", Dachform::Pult, {"Grad"}, {3.0f, 20.0f, 80.0f}},
        {"Sattel", "dach_sattel.par", Dachform::Sattel, {"Grad"}, {10.0f, 35.0f, 70.0f}},
        {"Trog", "dach_sattel.par", Dachform::Sattel, {"Grad"}, {-20.0f, -5.0f}},
        {"Walm", "dach_walm.par", Dachform::Walm, {"Grad"}, {10.0f, 40.0f, 75.0f}},
    };
    for (const Fall& fa : faelle) {
        ASSERT_GT(statics::ladeDachParameter(QString::fromUtf8(fa.datei)), 0) << fa.datei;
        for (const QString& typ : fa.typen)
            for (const float w : fa.winkel) {
                f.dach().DachArt = QString::fromUtf8(fa.art);
                f.dach().Dachwinkel = w;
                f.dach().VariablenTyp = typ;
                f.dach().Firstbreite = 4000;
                switch (fa.form) {
                case Dachform::Flach: statics::machWindzonenFlach(); break;
                case Dachform::Pult: statics::machWindzonenPult(); break;
                case Dachform::Sattel: statics::machWindzonenSattel(); break;
                case Dachform::Walm: ASSERT_TRUE(statics::machWindzonenWalm()); break;
                }
                EXPECT_GT(statics::state().AnzahlWindzonen, 0);
                EXPECT_EQ(statics::beiwerteDerZonen(fa.form), 0) << fa.art << " " << typ.toStdString() << " " << w;
            }
    }
    EXPECT_TRUE(f.ui().messages.isEmpty());
}
