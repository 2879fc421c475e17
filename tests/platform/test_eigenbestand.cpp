/*
 * Exercises a register that records the identity of folders under a purpose, looks them up, lists
 * them and forgets them. Each fixture test points the register into its scratch folder, takes a
 * folder's Kennung through an opened parent, and asks whether that Kennung is recorded. A lookup
 * must match purpose and identity together, and both lookup and recording must refuse once the
 * register or its folder fails the ownership checks. The last test needs no disk and covers only
 * the text form of a Kennung.
 */
#include "platform/Eigenbestand.h"
#include "common/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

// A scratch working folder with the register in it, and a folder "w" whose identity is recorded.
class EigenbestandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only names the folder; the first test relies on nothing being created until something is
        // recorded.
        setEigenbestandOrdner(scratch.file("stand/tegrion"));
        QDir().mkpath(scratch.file("w"));
    }
    // The setting is made through a free function and outlives the fixture, so it is reset before
    // the scratch folder goes.
    void TearDown() override { setEigenbestandOrdner(QString()); }
    Kennung kennung(const QString& rel)
    {
        Ordnerhalt ordner;
        // EXPECT and not ASSERT, because a fatal gtest assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(halteOrdner(scratch.path(), ordner), 0);
        return kennungVon(*ordner, QFile::encodeName(rel));
    }
    testsupport::ScratchDir scratch;
};

TEST_F(EigenbestandTest, RecordedIdentityMatchesItselfAlone)
{
    const Kennung w = kennung("w");
    ASSERT_TRUE(w.gueltig());
    // A reader of a register that is not there yet finds nothing and makes nothing.
    EXPECT_FALSE(istEigenes("werkstatt", w));
    EXPECT_FALSE(QFileInfo::exists(scratch.file("stand")));
    QString fehler;
    // The data holds a line break and a tab, which must come back byte for byte and not split the
    // entry.
    ASSERT_TRUE(merkeEigenes("werkstatt", w, "Ausfuhr\n\t1", &fehler)) << fehler.toStdString();
    // The register's folder is made for the user alone.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(scratch.file("stand/tegrion")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);

    QByteArray daten;
    EXPECT_TRUE(istEigenes("werkstatt", w, &daten));
    EXPECT_EQ(daten, "Ausfuhr\n\t1");
    EXPECT_FALSE(istEigenes("umnummerieren", w)) << "another purpose";

    // Another folder renamed to the name is not the folder the program made.
    ASSERT_TRUE(QDir(scratch.path()).rename("w", "w.alt"));
    // The first folder still exists as w.alt, so the new one cannot be given its inode number.
    QDir().mkpath(scratch.file("w"));
    EXPECT_FALSE(istEigenes("werkstatt", kennung("w")));
    EXPECT_TRUE(istEigenes("werkstatt", kennung("w.alt"))) << "a rename keeps the identity";

    const Kennung x = kennung("w");
    ASSERT_TRUE(merkeEigenes("werkstatt", x));
    EXPECT_EQ(eigeneEintraege("werkstatt").size(), 2);
    ASSERT_TRUE(vergissEigenes("werkstatt", w));
    EXPECT_FALSE(istEigenes("werkstatt", w));
    EXPECT_TRUE(istEigenes("werkstatt", x)) << "forgetting one entry keeps the others";
}

TEST_F(EigenbestandTest, ARegisterOthersMayWriteIsNotTrusted)
{
    const Kennung w = kennung("w");
    ASSERT_TRUE(merkeEigenes("werkstatt", w));
    const QByteArray ordner = QFile::encodeName(scratch.file("stand/tegrion"));
    const QByteArray datei = ordner + "/eigenbestand.txt";
    struct Fall {
        const char* name;
        std::function<void()> verderben;
        // Must undo verderben fully, since all cases share one register.
        std::function<void()> heilen;
        QString grund;   // what the reason names
    } faelle[] = {
        {"folder writable by the group", [&] { ::chmod(ordner.constData(), 0770); }, [&] { ::chmod(ordner.constData(), 0700); },
         "der Ordner gehört nicht dem Benutzer allein"},
        {"register with a second name", [&] { ::link(datei.constData(), (ordner + "/zweiter").constData()); },
         [&] { ::unlink((ordner + "/zweiter").constData()); },
         "eigenbestand.txt ist keine gewöhnliche Datei des Benutzers mit nur einem Namen"},
        {"register replaced by a link",
         [&] {
             ::rename(datei.constData(), (ordner + "/echt").constData());
             ::symlink("echt", datei.constData());
         },
         [&] { ::rename((ordner + "/echt").constData(), datei.constData()); }, "eigenbestand.txt: "},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        f.verderben();
        EXPECT_FALSE(istEigenes("werkstatt", w));
        QString fehler;
        EXPECT_FALSE(merkeEigenes("werkstatt", kennung("w"), {}, &fehler));
        EXPECT_TRUE(fehler.contains(f.grund)) << fehler.toStdString();
        f.heilen();
        // Finding the entry again shows that the refused merkeEigenes left the register's content
        // intact.
        EXPECT_TRUE(istEigenes("werkstatt", w));
    }
}

TEST(EigenbestandKennung, TextRoundTripAndGarbage)
{
    const Kennung k{64769, 1234567, 1766000000, 999999999};
    EXPECT_EQ(Kennung::ausText(k.alsText()), k);
    // Missing parts, letters in place of numbers and a surplus part must each give an invalid
    // Kennung, not a partly filled one.
    for (const char* text : {"", "1:2", "1:2:3", "a:2:3.4", "1:2:3.4:5", "1:2:x.4"})
        EXPECT_FALSE(Kennung::ausText(text).gueltig()) << text;
}

} // namespace
