#include "core/Zahlfeld.h"
#include <gtest/gtest.h>
#include <cmath>

// A box's text is taken only when it is a number in the box's form and range; every other text
// gives the box's message and no value, never a leading number or a fallback.

namespace {

const core::Zahlfeld Abstand{QStringLiteral("Abstand [mm]"), 0, 200000, true, true};
const core::Zahlfeld Winkel{QStringLiteral("Dachwinkel"), 0, 90, false, false};
const core::Zahlfeld Versatz{QStringLiteral("Start X"), -1000, 1000, false, false};

} // namespace

TEST(Zahlfeld, TakesOnlyNumbersInFormAndRange)
{
    struct Case {
        const core::Zahlfeld* feld;
        const char* text;
        bool ok;
        double wert;
    };
    const Case cases[] = {
        // sound values in the box's form
        {&Abstand, "600", true, 600},
        {&Abstand, " 600 ", true, 600},
        {&Abstand, "+600", true, 600},
        {&Abstand, "200000", true, 200000},
        {&Winkel, "0", true, 0},
        {&Winkel, "90", true, 90},
        {&Winkel, "22,5", true, 22.5},
        {&Winkel, " 22.5", true, 22.5},   // the form the roof file's numbers show
        {&Winkel, ",5", true, 0.5},
        {&Winkel, "5,", true, 5},
        {&Versatz, "-12,25", true, -12.25},
        {&Versatz, "-0", true, 0},
        {&Abstand, "600,0", true, 600},   // a whole value in decimal notation is still whole
        // empty and letters
        {&Abstand, "", false, 0},
        {&Abstand, "   ", false, 0},
        {&Abstand, "abc", false, 0},
        {&Winkel, "-", false, 0},
        {&Winkel, ",", false, 0},
        // a leading number followed by text is refused, not read as its leading number
        {&Abstand, "1:2", false, 0},
        {&Abstand, "1:2\"", false, 0},
        {&Abstand, "600mm", false, 0},
        {&Abstand, "6 00", false, 0},
        {&Winkel, "1e1", false, 0},
        {&Winkel, "1.000,5", false, 0},   // two decimal signs: thousands separators are not read
        {&Winkel, "nan", false, 0},
        {&Winkel, "inf", false, 0},
        // out of range: negative, zero where 0 means nothing, huge
        {&Abstand, "-100", false, 0},
        {&Abstand, "0", false, 0},
        {&Abstand, "200001", false, 0},
        {&Abstand, "99999999999", false, 0},
        {&Abstand, "2000000000", false, 0},
        {&Winkel, "999", false, 0},
        {&Winkel, "90,01", false, 0},
        {&Winkel, "-0,1", false, 0},
        {&Versatz, "-1000,5", false, 0},
        // a fraction in a whole-number box
        {&Abstand, "600,5", false, 0},
    };
    for (const auto& c : cases) {
        const core::Zahleingabe e = core::pruefeZahlfeld(*c.feld, QString::fromUtf8(c.text));
        EXPECT_EQ(e.ok(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(e.wert, c.wert) << c.text;
            if (c.wert == 0) {
                EXPECT_FALSE(std::signbit(e.wert)) << c.text << " gives no negative zero";
            }
        } else {
            EXPECT_EQ(e.fehler, core::zahlfeldMeldung(*c.feld)) << c.text;
        }
    }
}

TEST(Zahlfeld, DigitsBeyondAnyNumberAreOutOfRange)
{
    const QString riesig(400, QLatin1Char('9'));
    EXPECT_FALSE(core::pruefeZahlfeld(Abstand, riesig).ok());
    EXPECT_FALSE(core::pruefeZahlfeld(Winkel, QStringLiteral("-") + riesig).ok());
}

TEST(Zahlfeld, MessageNamesTheBoxAndItsRange)
{
    struct Case {
        core::Zahlfeld feld;
        const char* meldung;
    };
    const Case cases[] = {
        {Abstand, "Abstand [mm]: Bitte eine ganze Zahl größer 0 und bis 200000 eingeben !"},
        {Winkel, "Dachwinkel: Bitte eine Zahl von 0 bis 90 eingeben !"},
        {Versatz, "Start X: Bitte eine Zahl von -1000 bis 1000 eingeben !"},
        {{QStringLiteral("Gewicht [kg]"), 0.5, 2.25, false, false},
         "Gewicht [kg]: Bitte eine Zahl von 0,5 bis 2,25 eingeben !"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::zahlfeldMeldung(c.feld), QString::fromUtf8(c.meldung));
}

TEST(Zahlfeld, WholeValueIsRoundedIntoItsField)
{
    EXPECT_EQ(core::pruefeZahlfeld(Abstand, QStringLiteral("200000")).ganz(), 200000);
    EXPECT_FLOAT_EQ(core::pruefeZahlfeld(Winkel, QStringLiteral("22,5")).single(), 22.5f);
    EXPECT_EQ(core::sammelMeldung({QStringLiteral("a"), QStringLiteral("b")}), QStringLiteral("a\nb"));
}
