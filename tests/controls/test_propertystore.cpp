/*
 * Checks a store of named values and the conversions applied to what it returns. A value goes in
 * with write, which leaves it out when it equals the given default, and comes back through read,
 * which supplies a default for a missing key. The als functions then turn the variant into the
 * type of a member. Where they give an empty result, the caller can keep what it had.
 */
#include "controls/PropertyStore.h"
#include <QPixmap>
#include <gtest/gtest.h>
#include <memory>

using controls::PropertyStore;

TEST(PropertyStore, KeysMatchWithoutRegardToCaseAndMissingKeysGiveTheDefault)
{
    PropertyStore s;
    s.write("Nogradient", true);
    s.write("NoSmooth", false);
    EXPECT_EQ(s.read("noGradient", false), QVariant(true));
    // The stored false wins over the default true: the presence of the key decides, not the value.
    EXPECT_EQ(s.read("NOSMOOTH", true), QVariant(false));
    EXPECT_EQ(s.read("Ravik", 255), QVariant(255));
    EXPECT_TRUE(s.contains("nogradient"));
    // Reading with a default did not add the key.
    EXPECT_FALSE(s.contains("Ravik"));
}

TEST(PropertyStore, AValueEqualToItsWriteDefaultIsLeftOut)
{
    QObject objekt;
    // Values are compared by content, not by type: a 16-bit 0 equals 0.0, the number 1 equals the
    // text "1", and an empty picture equals no value. An empty variant differs from 0, however,
    // and is kept.
    const struct {
        const char* fall;
        QVariant wert;
        QVariant vorgabe;
        bool weggelassen;
    } faelle[] = {
        {"zero and zero", 0, 0, true},
        {"Integer zero against Double zero", QVariant::fromValue<int16_t>(0), 0.0, true},
        {"Boolean true against false", true, false, false},
        {"Boolean false against false", false, false, true},
        {"Boolean false against zero", false, 0, true},
        {"empty text", QString(), QString(""), true},
        {"text against empty", QString("Montageinfo"), QString(), false},
        {"number against its text", 1, QString("1"), true},
        {"number against another text", 2, QString("1"), false},
        {"no object", controls::objektWert(nullptr), controls::objektWert(nullptr), true},
        {"an object", controls::objektWert(&objekt), controls::objektWert(nullptr), false},
        {"empty picture against none", QPixmap(), QVariant(), true},
        {"a picture against none", QPixmap(2, 2), QVariant(), false},
        {"nothing against zero", QVariant(), 0, false},
    };
    for (const auto& f : faelle) {
        // A new store for each row, since a key left by an earlier row would hide an omission.
        PropertyStore s;
        s.write("Key", f.wert, f.vorgabe);
        EXPECT_EQ(!s.contains("Key"), f.weggelassen) << f.fall;
    }
}

TEST(PropertyStore, KeysKeepTheirWriteOrderAndAnOmittedValueRemovesAnOlderOne)
{
    PropertyStore s;
    s.write("Title", QString("A"));
    s.write("Ravik", 127);
    s.write("Style", 1);
    // Writing again keeps the place in the order but takes over the new spelling, so "RAVIK" stays
    // second.
    s.write("RAVIK", 128);
    EXPECT_EQ(s.keys(), QStringList({"Title", "RAVIK", "Style"}));
    EXPECT_EQ(s.read("ravik"), QVariant(128));

    // Skipping the write alone would leave the old "A" behind. The key has to go, so that a later
    // read yields the default.
    s.write("title", QString(), QString());
    EXPECT_EQ(s.keys(), QStringList({"RAVIK", "Style"}));
}

TEST(PropertyStore, AnObjectReferenceNeverOutlivesItsObject)
{
    PropertyStore s;
    auto objekt = std::make_unique<QObject>();
    s.write("Picholder", controls::objektWert(objekt.get()), controls::objektWert(nullptr));
    EXPECT_EQ(controls::alsObjekt(s.read("picholder")), objekt.get());
    // The store does not own the object. Its reference becomes null when the object dies, so it
    // may be read at any time.
    objekt.reset();
    EXPECT_EQ(controls::alsObjekt(s.read("picholder")), nullptr);
    // A value that is no object also gives null, the same answer as for a dead one.
    EXPECT_EQ(controls::alsObjekt(QVariant(5)), nullptr);
}

TEST(PropertyStore, ConversionsGiveNothingWhereTheMemberCannotHoldTheValue)
{
    using controls::alsByte;
    using controls::alsInteger;
    using controls::alsLong;
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. True counts as -1, which fits
    // the signed types but not a byte. 2147483648 is one above the 32-bit maximum. Text may have
    // blanks around its number, but empty text is no number.
    const struct {
        QVariant wert;
        std::optional<int16_t> integer;
        std::optional<int32_t> lang;
        std::optional<uint8_t> byte;
    } faelle[] = {
        {60, 60, 60, 60},
        {32767, 32767, 32767, std::nullopt},
        {32768, std::nullopt, 32768, std::nullopt},
        {2.5, 2, 2, 2},
        {3.5, 4, 4, 4},
        {-1, -1, -1, std::nullopt},
        {QString("7"), 7, 7, 7},
        {QString(" 1.5 "), 2, 2, 2},
        {QString("abc"), std::nullopt, std::nullopt, std::nullopt},
        {QString(""), std::nullopt, std::nullopt, std::nullopt},
        {true, -1, -1, std::nullopt},
        {-2147483643.0, std::nullopt, -2147483643, std::nullopt},
        {2147483648.0, std::nullopt, std::nullopt, std::nullopt},
        {QVariant(), std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(alsInteger(f.wert), f.integer) << f.wert.toString().toStdString();
        EXPECT_EQ(alsLong(f.wert), f.lang) << f.wert.toString().toStdString();
        EXPECT_EQ(alsByte(f.wert), f.byte) << f.wert.toString().toStdString();
    }
}

TEST(PropertyStore, BooleansAndTexts)
{
    using controls::alsBoolean;
    using controls::alsText;
    EXPECT_EQ(alsBoolean(QString("True")), true);
    // Compared as an optional, an empty result would not equal false, so this line tells a real
    // false from a failed conversion.
    EXPECT_EQ(alsBoolean(QString("false")), false);
    EXPECT_EQ(alsBoolean(5), true);
    EXPECT_EQ(alsBoolean(0), false);
    EXPECT_EQ(alsBoolean(QString("ja")), std::nullopt);
    EXPECT_EQ(alsText(QString("x")), QString("x"));
    EXPECT_EQ(alsText(1), QString("1"));
    EXPECT_EQ(alsText(true), QString("True"));
    // An empty variant becomes empty text, whereas a picture has no text form and gives nothing.
    EXPECT_EQ(alsText(QVariant()), QString());
    EXPECT_EQ(alsText(QPixmap(1, 1)), std::nullopt);
}
