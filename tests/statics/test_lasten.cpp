// Velocity pressure and snow load: every band at and beside its limits, the 300 m messages,
// the wind-zone texts, the snow minimum taking over, the pitch bands and the reason recorded
// for every zero.
#include "core/Protokoll.h"
#include "platform/Ui.h"
#include "statics/Lasten.h"
#include "statics/StaticsState.h"
#include <gtest/gtest.h>

using statics::NullGrund;

namespace {

// Checks wind and snow load functions against tables of inputs and expected values. The calls
// under test return a number and also leave traces in the shared statics state: the reason for a
// zero in `lauf`, and the reference pressures in `WindzonenStaudruck`. A test therefore calls
// first and reads the state straight afterwards, before another call replaces it. Resetting that
// state before and after each test keeps one case from reading what another left. The scripted
// `ui` collects messages, so a test can also assert that none appeared.
class LastenTest : public ::testing::Test {
protected:
    void SetUp() override { statics::resetState(); }
    void TearDown() override { statics::resetState(); }
    platform::ScopedScriptedUi ui;
};

// Turns the enumerator into text so that a failed comparison prints a readable name instead of a
// number. A value outside the listed cases falls through the switch and gives "?".
const char* name(NullGrund g)
{
    switch (g) {
    case NullGrund::Keiner: return "Keiner";
    case NullGrund::WindzoneFehlt: return "WindzoneFehlt";
    case NullGrund::WindzoneUngueltig: return "WindzoneUngueltig";
    case NullGrund::GelaendeUngueltig: return "GelaendeUngueltig";
    case NullGrund::HoeheUeber300m: return "HoeheUeber300m";
    case NullGrund::SchneezoneUnbekannt: return "SchneezoneUnbekannt";
    }
    return "?";
}

} // namespace

TEST_F(LastenTest, VelocityPressureAtAndBesideEveryBandLimit)
{
    // Wind zone 2 (0.39 kN/m²) unless said otherwise; expected values from the formulas,
    // powers in double, the result a Single.
    struct Fall {
        // Height in millimetres, so 7001 lies one millimetre above the 7 m limit.
        int32_t h;
        const char* kat;
        const char* zone;
        float qz;
    };
    // The value need not rise across a limit, because the bands use different formulas. Category 0
    // in zone 2 gives 1.5 · 0.39 = 0.585 at 7000, but 1.7 · 0.39 · 0.7001^0.37 = 0.581062 at 7001.
    // Category 2 falls from the fixed 1.1 at 2000 to 0.430916 at 2001.
    const Fall faelle[] = {
        {0, "0", "2", 0.585000f},         {7000, "0", "2", 0.585000f},      {7001, "0", "2", 0.581062f},
        {50000, "0", "2", 1.202631f},     {50001, "0", "2", 1.205144f},     {300000, "0", "2", 1.852648f},
        {4000, "1", "2", 0.702000f},      {4001, "1", "2", 0.700451f},      {50000, "1", "2", 1.385206f},
        {50001, "1", "2", 1.376714f},     {300000, "1", "2", 1.935045f},    {2000, "2", "2", 1.1f},
        {2001, "2", "2", 0.430916f},      {300000, "2", "2", 1.116372f},
        {10000, "0", "3", 0.799f},        // 1.7 · 0.47
        {7000, "0", "1", 0.48f},          // 1.5 · 0.32
        {6000, "1", "2", 0.781436f},      // 2.3 · 0.39 · 0.6^0.27
        {1500, "2", "4", 1.1f},           // fixed on the islands, whatever the zone
        {1500, "2", "1", 1.1f},
        {10000, "0", "2A", 0.66300f},     // the leading number counts: zone 2
        {10000, "0", " 2 ", 0.66300f},
        {10000, "0", "4.5", 0.952f},      // halves to even: zone 4
    };
    for (const Fall& f : faelle) {
        const float qz = statics::qzNachRegelfall(f.h, QString::fromUtf8(f.kat), QString::fromUtf8(f.zone));
        // The expected values carry six decimals, so the tolerance covers their rounding and the
        // Single result.
        EXPECT_NEAR(qz, f.qz, 2e-6) << f.h << " kat " << f.kat << " zone " << f.zone;
        EXPECT_EQ(statics::state().lauf.qzGrund, NullGrund::Keiner) << f.h;
    }
    // Checked once after the loop, as messages accumulate: no row may raise one, including those
    // at exactly 300000, which still count as within the limit.
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(LastenTest, ZeroVelocityPressureRecordsItsReason)
{
    struct Fall {
        int32_t h;
        const char* kat;
        const char* zone;
        NullGrund grund;
        // Null means that the row must stay silent; otherwise this is the exact text expected.
        const char* meldung;
    };
    // Empty text, "0" and text without a leading number count as a missing zone, while a number
    // outside 1 to 4 is an invalid one. 99999999999 does not fit 32 bits and must still end as
    // invalid, not wrap into a valid zone. The category 2 message is spelled "300m" without a
    // blank, and the comparison is exact.
    const Fall faelle[] = {
        {10000, "0", "", NullGrund::WindzoneFehlt, nullptr},
        {10000, "0", "0", NullGrund::WindzoneFehlt, nullptr},
        {10000, "1", "x", NullGrund::WindzoneFehlt, nullptr},
        {10000, "0", "5", NullGrund::WindzoneUngueltig, nullptr},
        {10000, "0", "-1", NullGrund::WindzoneUngueltig, nullptr},
        {10000, "0", "99999999999", NullGrund::WindzoneUngueltig, nullptr},
        {10000, "3", "2", NullGrund::GelaendeUngueltig, nullptr},
        {300001, "0", "2", NullGrund::HoeheUeber300m, "Werte nicht der Norm entsprechend: Gebäudehöhe > 300 m"},
        {300001, "1", "2", NullGrund::HoeheUeber300m, "Werte nicht der Norm entsprechend: Gebäudehöhe > 300 m"},
        {300001, "2", "2", NullGrund::HoeheUeber300m, "Werte nicht der Norm entsprechend: Gebäudehöhe > 300m"},
    };
    for (const Fall& f : faelle) {
        // The list belongs to the fixture and survives from row to row, so without this the count
        // of 1 below would include earlier messages.
        ui->messages.clear();
        const float qz = statics::qzNachRegelfall(f.h, QString::fromUtf8(f.kat), QString::fromUtf8(f.zone));
        EXPECT_EQ(qz, 0.0f) << f.h << " kat " << f.kat << " zone " << f.zone;
        EXPECT_STREQ(name(statics::state().lauf.qzGrund), name(f.grund)) << f.h << " kat " << f.kat << " zone " << f.zone;
        if (f.meldung) {
            // Has to be an ASSERT, since the next lines index element 0.
            ASSERT_EQ(ui->messages.size(), 1) << f.kat;
            EXPECT_EQ(ui->messages[0].text, QString::fromUtf8(f.meldung));
            EXPECT_EQ(ui->messages[0].buttons, platform::MsgButtons::Ok);
        } else {
            EXPECT_TRUE(ui->messages.isEmpty()) << f.kat << " " << f.zone;
        }
    }
    // The reason goes with the next value: a valid computation clears it.
    statics::qzNachRegelfall(10000, QStringLiteral("0"), QStringLiteral("5"));
    statics::qzNachRegelfall(10000, QStringLiteral("0"), QStringLiteral("3"));
    EXPECT_EQ(statics::state().lauf.qzGrund, NullGrund::Keiner);
}

TEST_F(LastenTest, VelocityPressureWritesTheReferenceTableAgain)
{
    // The nines are deliberately wrong: the call must give 1.7 · 0.47 = 0.799, which is only
    // possible if the table is refilled before it is read.
    statics::state().WindzonenStaudruck = {9.0f, 9.0f, 9.0f, 9.0f, 9.0f};
    EXPECT_NEAR(statics::qzNachRegelfall(10000, QStringLiteral("0"), QStringLiteral("3")), 0.799f, 2e-6);
    // Slot 0 keeps its 9.0 because the zones index the table from 1; just the four zone entries
    // are rewritten.
    EXPECT_EQ(statics::state().WindzonenStaudruck, (std::array<float, 5>{9.0f, 0.32f, 0.39f, 0.47f, 0.56f}));
}

TEST_F(LastenTest, GroundSnowLoadAroundTheMinimumPerZone)
{
    struct Fall {
        int32_t hoehe;
        const char* zone;
        float sk;
    };
    // Heights are in metres here. The minimum applies while the formula lies below it: zone 2 at
    // 285 gives 0.25 + 1.91 · (425/760)² ≈ 0.847, so 0.85 holds, and at 286 the formula takes over
    // with 0.8501. The "a" zones are 1.25 times the plain ones, minimum included: 1.25 · 0.85 =
    // 1.0625.
    const Fall faelle[] = {
        {0, "1", 0.65f},       {400, "1", 0.65f},       {401, "1", 0.6511145f},
        {400, "1a", 0.8125f},  {401, "1a", 0.8138931f},
        {285, "2", 0.85f},     {286, "2", 0.8501024f},  {300, "2", 0.890194f},
        {285, "2a", 1.0625f},  {286, "2a", 1.0626280f},
        {255, "3", 1.10f},     {256, "3", 1.1000530f},  {600, "3", 3.0688574f},
        {300, " 2 ", 0.890194f},   // blanks around the zone do not count
    };
    for (const Fall& f : faelle) {
        EXPECT_NEAR(statics::schneelastBoden(f.hoehe, QString::fromUtf8(f.zone)), f.sk, 2e-7) << f.zone << " " << f.hoehe;
        EXPECT_EQ(statics::state().lauf.skGrund, NullGrund::Keiner) << f.zone;
    }
    // Unlike the wind zone, the snow zone must match as a whole: a capital A or a blank inside the
    // text makes it unknown, although "2a" and " 2 " are accepted.
    for (const char* zone : {"", "2A", "1A", "4", "2 a"}) {
        EXPECT_EQ(statics::schneelastBoden(300, QString::fromUtf8(zone)), 0.0f) << zone;
        EXPECT_EQ(statics::state().lauf.skGrund, NullGrund::SchneezoneUnbekannt) << zone;
    }
    EXPECT_GT(statics::schneelastBoden(300, QStringLiteral("3")), 0.0f);
    EXPECT_EQ(statics::state().lauf.skGrund, NullGrund::Keiner);
}

TEST_F(LastenTest, ShapeCoefficientPerPitchBandWithAndWithoutSnowGuard)
{
    struct Fall {
        float winkel;
        float ohne;
        float mit;
    };
    // Between 30° and 60° the value falls in a straight line, 0.8 · (60 − 31) / 30 = 0.7733 at
    // 31°, and the sign of the pitch does not matter. With a snow guard, the second argument 1, it
    // stays at 0.8 even beyond 60°.
    const Fall faelle[] = {
        {0.0f, 0.8f, 0.8f},    {30.0f, 0.8f, 0.8f},  {-20.0f, 0.8f, 0.8f}, {31.0f, 0.7733333f, 0.8f},
        {45.0f, 0.4f, 0.8f},   {-45.0f, 0.4f, 0.8f}, {60.0f, 0.0f, 0.8f},  {61.0f, 0.0f, 0.8f},
        {0.1f, 0.8f, 0.8f},    // a flat roof's parameter in the pitch field
    };
    for (const Fall& f : faelle) {
        EXPECT_NEAR(statics::formbeiwert(f.winkel, 0), f.ohne, 1e-6) << f.winkel;
        EXPECT_NEAR(statics::formbeiwert(f.winkel, 1), f.mit, 1e-6) << f.winkel;
    }
}

TEST_F(LastenTest, PitchCosineAndSnowOnTheRoof)
{
    EXPECT_FLOAT_EQ(statics::cosDachwinkel(30.0f, QStringLiteral("Sattel")), 0.8660256f);
    EXPECT_FLOAT_EQ(statics::cosDachwinkel(45.0f, QStringLiteral("Walm")), 0.7071072f);
    // With 3.14159 for π the cosine of 90° is not quite 0.
    EXPECT_FLOAT_EQ(statics::cosDachwinkel(90.0f, QStringLiteral("Pult")), 1.3267949e-06f);
    // Compared exactly: a flat roof yields 1 without a cosine, as its pitch field holds another
    // parameter.
    EXPECT_EQ(statics::cosDachwinkel(0.1f, QStringLiteral("Flach")), 1.0f);
    // Only the spelling of the roof dialog is a flat roof here.
    EXPECT_LT(statics::cosDachwinkel(30.0f, QStringLiteral("FLACH")), 1.0f);

    // Zone "2" at 300 m on a 45° roof: sk 0.890194, μ 0.4, s = μ·sk, sD = s·cosA.
    const float sk = statics::schneelastBoden(300, QStringLiteral("2"));
    const float mu = statics::formbeiwert(45.0f, 0);
    const float s = statics::schneeGrundflaeche(mu, sk);
    const float cosA = statics::cosDachwinkel(45.0f, QStringLiteral("Sattel"));
    EXPECT_NEAR(s, 0.356078f, 1e-6);
    EXPECT_NEAR(statics::schneeDachflaeche(s, cosA), 0.251785f, 1e-6);
    // A flat roof carries s on its surface unchanged.
    EXPECT_EQ(statics::schneeDachflaeche(s, statics::cosDachwinkel(0.1f, QStringLiteral("Flach"))), s);
}
