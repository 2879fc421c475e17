/*
 * Checks the text and path helpers against fixed expectations: conversion between QString and the
 * Windows-1252 code page, splitting and writing of data lines, and lookup of paths and patterns
 * regardless of case. The pure conversions run from tables or literals, while the tests that touch
 * files work in a scratch directory. That directory object has to exist before the first relative
 * path is used, because names such as out.txt are expected to land inside it.
 */
#include "common/TestSupport.h"
#include "platform/Cp1252.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include <QDir>
#include <gtest/gtest.h>

using namespace platform;

TEST(Cp1252, RoundTripsUmlautsEuroAndC1Table)
{
    const QString text = QStringLiteral("Dächer € „Zitat“ – Maß");
    const QByteArray bytes = toCp1252(text);
    // One byte per UTF-16 unit, unlike UTF-8; the fixed indexes below rely on this.
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xE4);            // ä
    EXPECT_EQ(static_cast<unsigned char>(bytes[7]), 0x80);            // €
    EXPECT_EQ(fromCp1252(bytes), text);
    EXPECT_EQ(toCp1252(QStringLiteral("\u4e2d")), QByteArray("?"));   // not in the code page
}

TEST(DataLines, CrAndCrLfEndLinesButALoneLfDoesNot)
{
    // A terminator closes a line rather than opening another, so "a\r\nb\r\n" gives two entries
    // and empty input gives none. Text after the last terminator still counts, as the c in the
    // third case shows.
    struct Case { QByteArray in; QStringList out; };
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\nb\r\nc", {"a\nb", "c"}},
        {"\r\n\r\n", {"", ""}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitDataLines(c.in), c.out) << c.in.toStdString();
}

TEST(DataLines, WriterEndsEveryLineWithCrLfInCp1252)
{
    testsupport::ScratchDir dir;
    TextFileWriter w;
    w.line(QStringLiteral("Name;Größe"));
    // A null string still produces a line, hence the second \r\n in the expected bytes.
    w.line(QString());
    ASSERT_TRUE(w.save(QStringLiteral("out.txt")));
    // The literal is split after \xdf because a hex escape takes in every hex digit that follows,
    // and e is one.
    EXPECT_EQ(testsupport::readBytes(dir.file("out.txt")), QByteArray("Name;Gr\xf6\xdf" "e\r\n\r\n"));
}

TEST(DataPath, MatchesEachComponentWithoutRegardToCase)
{
    testsupport::ScratchDir dir;
    ASSERT_TRUE(testsupport::writeBytes(dir.file("bauteile/Modul1.BAU"), "x"));
    ASSERT_TRUE(testsupport::writeBytes(dir.file("bauteile/desk.bau"), "x"));
    QDir().mkpath(dir.file("bauteile/sub.bau"));
    // Backslashes come back as slashes, and a relative input stays relative.
    EXPECT_EQ(resolvePath("BAUTEILE\\modul1.bau"), QStringLiteral("bauteile/Modul1.BAU"));
    EXPECT_EQ(resolvePath(dir.path() + "/BAUTEILE/DESK.BAU"), dir.file("bauteile/desk.bau"));
    // A missing part keeps its spelling, so new files are created as named.
    EXPECT_EQ(resolvePath("Bauteile\\Neu\\X.bau"), QStringLiteral("bauteile/Neu/X.bau"));
    const QStringList found = matchingFiles("BAUTEILE\\*.bau");
    EXPECT_EQ(found.size(), 2);   // the folder sub.bau does not count
    EXPECT_TRUE(fileExists("bauteile/MODUL1.bau"));
    EXPECT_FALSE(fileExists("bauteile/sub.bau"));
    EXPECT_TRUE(dirExists("BAUTEILE"));
}

TEST(DataPath, WildcardsIgnoreCase)
{
    // A ? stands for exactly one character, so bau12.bau fails, while * may also match nothing.
    struct Case { const char* pattern; const char* name; bool match; };
    const Case cases[] = {
        {"*.bau", "A.BAU", true}, {"bau?.bau", "BAU1.bau", true}, {"bau?.bau", "bau12.bau", false},
        {"*", "", true}, {"a*b*c", "aXXbYYc", true}, {"a*b*c", "aXXbYY", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

// Decoding over an old value reuses its characters only when nobody else holds them.
TEST(Cp1252, DecodingOverAnOldValueLeavesItsOtherHoldersAlone)
{
    // The explicit length 13 counts bytes after escapes are resolved; the split keeps d out of
    // \xFC.
    const QByteArray neu("\x80 Modul \x84S\xFC" "d\x93", 13);
    const QString erwartet = QStringLiteral("€ Modul „Süd“");
    const QString lang = QStringLiteral("Altes Modul mit langem Namen");
    const struct {
        const char* name;
        QString alt;
        bool eigen;     // the value holds its characters alone
        bool geteilt;   // another value holds them too
    } cases[] = {
        {"own, long enough", lang, true, false},
        {"own, too short", QStringLiteral("kurz"), true, false},
        {"shared", lang, true, true},
        {"null", QString(), false, false},
        {"literal", lang, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString ziel = c.alt;
        // The copy shares its buffer with c.alt and lang, so only detaching makes it a sole
        // holder.
        if (c.eigen)
            ziel.detach();
        // Taken before decoding, so that a write into the shared buffer would show up here.
        const QString andere = c.geteilt ? ziel : QString();
        fromCp1252(neu.constData(), neu.size(), ziel);
        // With lang the old value has 28 characters and the result 13, so leftover text would fail
        // this.
        EXPECT_EQ(ziel, erwartet);
        EXPECT_EQ(ziel, fromCp1252(neu));
        if (c.geteilt) {
            EXPECT_EQ(andere, c.alt);
        }
    }
}
