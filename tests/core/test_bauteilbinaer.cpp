/*
 * Checks the binary form of components at three levels: the bytes of a single record, a list of
 * records read from memory, and the pair of files a roof is saved to and loaded from. A pair is
 * the .baz file with the records and the .dai file with their count, and the count has to be in
 * the shared state before LadeAlleBauteileQ runs. Components are mostly compared by writing both
 * back to bytes, so a difference in a stored field shows without naming the field. Damaged and cut
 * files are made from good bytes.
 */
#include "BauteilFixtures.h"
#include "common/TestSupport.h"
#include "core/BauteilBinaer.h"
#include "core/BauteilText.h"
#include "core/CoreHooks.h"
#include "core/Syntax.h"
#include "platform/Ui.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>

using fixtures::vollesBauteil;

namespace {

// Doubles as the comparison of two components: equal bytes mean equal stored fields. A failed
// write marks the test as failed but does not stop it, and whatever out holds is returned.
QByteArray satz(const Bauteil& b)
{
    QByteArray out;
    EXPECT_TRUE(schreibBauteilBinaer(out, b));
    return out;
}

// Splits a whole file into its records; fails the test when the bytes do not end at a record end.
QList<Bauteil> alleSaetze(const QByteArray& bytes)
{
    QList<Bauteil> out;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        Bauteil b;
        QString fehler;
        // A successful read moves pos to the next record. After a failure there is no known start
        // for another record, so the loop has to stop there.
        if (!leseBauteilBinaer(bytes, pos, b, &fehler)) {
            ADD_FAILURE() << fehler.toStdString();
            break;
        }
        out.append(b);
    }
    return out;
}

// Loads a roof's binary file the way the roof loader does: count file first.
bool lade(const QString& baz, QString* fehler = nullptr)
{
    bool ok = false;
    // The loader takes the number of components from the state, so the count file has to be read
    // before it. A bad count file fails the test, but the load is still tried.
    core::state().AnzahlBauteile = loadDims(dimsPfad(baz), &ok);
    EXPECT_TRUE(ok);
    return LadeAlleBauteileQ(baz, fehler);
}

// Ten components: 4 and 7 deleted, 9 an empty layer-0 element, 2 hidden.
void zehnBauteile()
{
    auto& st = core::state();
    Bauteil desk;
    desk.Bildname = "desk";
    desk.Name = "Dach";
    st.Bauteile = {desk};
    for (int i = 1; i <= 10; ++i)
        st.Bauteile.push_back(vollesBauteil(i));
    // Of the ten, 4, 7 and 9 drop out of a save and 7 components remain. Loeschflag 2 hides
    // component 2 without deleting it, so it is saved and comes back with 0.
    st.Bauteile[4].Loeschflag = 1;
    st.Bauteile[7].Loeschflag = 1;
    st.Bauteile[9].Bildname = "";
    st.Bauteile[9].Layer = 0;
    st.Bauteile[2].Loeschflag = 2;
    st.AnzahlBauteile = 10;
}

// Places in the old list of the components a save keeps, in their new order: the component loaded
// at k is the old kGesichert[k - 1], so k = 4 is the old 5.
const int kGesichert[] = {1, 2, 3, 5, 6, 8, 10};

using SaveFn = bool (*)(const QString&, int32_t&, QString*);

} // namespace

TEST(BauteilBinaer, RecordSizesAndLayout)
{
    // A blank record takes 254 bytes. A text is stored as a 2-byte length and then its characters,
    // so the 3 of Name and the 5 of Id make 262, and Name's length follows the 4 bytes of
    // PVersion.
    EXPECT_EQ(satz(Bauteil()).size(), 254);
    Bauteil b;
    b.Name = "abc";
    b.Id = "abcde";
    const QByteArray s = satz(b);
    EXPECT_EQ(s.size(), 262);
    EXPECT_EQ(s.mid(4, 5), QByteArray("\x03\x00" "abc", 5)) << "length of Name at offset 4";

    Bauteil t;
    t.PVersion = 0x01020304;
    t.Teilsets = {ToolRef{}, ToolRef{"AB", 4, 0, 0}, ToolRef{"C", 1, 0, 0}};
    t.Teilsetz = 2;
    const QByteArray ts = satz(t);
    EXPECT_EQ(ts.left(4), QByteArray("\x04\x03\x02\x01", 4)) << "little-endian";
    // Part sets after 140 bytes of numbers and empty texts: descriptor 1, 3, 0, then 3 elements.
    EXPECT_EQ(ts.mid(140, 10), QByteArray("\x01\x00\x03\x00\x00\x00\x00\x00\x00\x00", 10));
    EXPECT_EQ(ts.mid(150, 14), QByteArray(14, '\0')) << "element 0 stays empty";
    EXPECT_EQ(ts.mid(164, 8), QByteArray("\x02\x00" "AB\x04\x00\x00\x00", 8));
    // The 2 bytes of an empty array give way to a 10-byte descriptor. Each of the 3 elements takes
    // 14 bytes besides its text, and AB and C add 3 characters: 254 - 2 + 10 + 42 + 3 = 307.
    EXPECT_EQ(ts.size(), 254 - 2 + 10 + 3 * 14 + 3);
}

TEST(BauteilBinaer, RecordRoundTripKeepsEveryField)
{
    Bauteil a = vollesBauteil(5);
    a.Reserve1 = 77;
    a.Reserve2 = "r2";
    a.Reserve3 = "r3";
    a.Reserve4 = "abcdefghijklmn";
    a.Reserve5 = 9;
    a.Flaeche = 1.0 / 3.0;
    const QByteArray s = satz(a);
    qsizetype pos = 0;
    Bauteil b;
    ASSERT_TRUE(leseBauteilBinaer(s, pos, b));
    EXPECT_EQ(pos, s.size());
    EXPECT_EQ(satz(b), s);
    EXPECT_EQ(b.Lastsumme_dz, a.Lastsumme_dz);
    EXPECT_EQ(b.PosX, 16777222);
    EXPECT_EQ(b.Name, a.Name);
    EXPECT_EQ(b.Reserve4, a.Reserve4);
}

// Both methods save the same roof of ten and must load as the same 7 components, though their
// files differ: the first writes 1 + 10 records and keeps the desk element in record 0, the second
// writes 1 + 7 with record 0 blank.
TEST(BauteilBinaer, BothSaveMethodsRoundTrip)
{
    const struct {
        const char* name;
        SaveFn save;
        int saetze;         // records in the file
        bool deskErhalten;  // record 0 is the desk element
        int16_t methodeNeu;
        const char* protSichern;
        const char* protLaden;
    } methoden[] = {
        {"SaveBauteileQuick", &SaveBauteileQuick, 11, true, 0, "(Alt)saveBauteileQ ", "(Alt) Laden Bauteile T: "},
        {"SaveBauteileQuickNeu", &SaveBauteileQuickNeu, 8, false, 1, "(Neu)saveBauteileQ T: ", "(Neu) Laden Bauteile T: "},
    };
    for (const auto& m : methoden) {
        SCOPED_TRACE(m.name);
        fixtures::StateGuard g;
        testsupport::ScratchDir dir;
        QDir().mkpath("dach1");
        zehnBauteile();
        core::einstellungen().SaveMethodeNeu = m.methodeNeu;
        const std::vector<Bauteil> vorher = core::state().Bauteile;
        int32_t count = -1;
        QString fehler;
        ASSERT_TRUE(m.save("dach1\\bauteile.baz", count, &fehler)) << fehler.toStdString();
        EXPECT_EQ(count, 7);
        EXPECT_EQ(core::state().Bauteile.size(), vorher.size()) << "a save leaves Bauteile alone";
        EXPECT_EQ(testsupport::readBytes(dir.file("dach1/bauteile.dai")), "Bauteile; 7\r\n");

        const QList<Bauteil> saetze = alleSaetze(testsupport::readBytes(dir.file("dach1/bauteile.baz")));
        ASSERT_EQ(saetze.size(), m.saetze);
        EXPECT_EQ(saetze[0].Bildname, m.deskErhalten ? "desk" : "");
        // With the first method, records 8 to 10 lie behind the 7 kept components and must be
        // blank. The second method's file ends at record 7, so the loop does not run.
        for (int k = 8; k < saetze.size(); ++k)
            EXPECT_EQ(satz(saetze[k]), satz(Bauteil())) << "fresh record " << k;

        // Empties the state so that the checks below see only what the files hold. The protocol
        // stays, which lets the lines of the save and the load be counted together at the end.
        core::resetState();
        QList<int32_t> bilder;
        core::bauteilDienste().loadpbauteil = [&](int32_t n) { bilder.append(n); };
        ASSERT_TRUE(lade(dir.file("dach1/bauteile.baz"), &fehler)) << fehler.toStdString();
        const auto& st = core::state();
        ASSERT_EQ(st.AnzahlBauteile, 7);
        ASSERT_EQ(st.Bauteile.size(), 8u);
        EXPECT_EQ(st.pBauteilMax, 7);
        EXPECT_EQ(bilder, (QList<int32_t>{1, 2, 3, 4, 5, 6, 7}));
        for (int k = 1; k <= 7; ++k) {
            // k = 4 is compared with the old component 5, as 4 was deleted. Only Loeschflag may
            // differ, and only for the hidden component, whose 2 turns into 0.
            Bauteil erwartet = vorher[static_cast<size_t>(kGesichert[k - 1])];
            erwartet.Loeschflag = 0;   // hidden loads as live
            EXPECT_EQ(satz(st.Bauteile[static_cast<size_t>(k)]), satz(erwartet)) << "component " << k;
        }
        EXPECT_EQ(st.Bauteile[2].Nummer, 2) << "Nummer keeps the value of the file";
        EXPECT_EQ(satz(st.geladenesBauteil), satz(st.Bauteile[7]));
        EXPECT_EQ(fixtures::protZeilen("LadeAlleBauteileQ: T:").size(), 1);
        EXPECT_EQ(fixtures::protZeilen(m.protSichern).size(), 1);
        EXPECT_EQ(fixtures::protZeilen(m.protLaden).size(), 1);
        EXPECT_EQ(fixtures::protZeilen("saveDims ").size(), 1);
        EXPECT_EQ(QFile::exists(dir.file("dummy.bin")), m.methodeNeu != 0);
    }
}

// The second method also leaves dummy.bin in the working folder, not beside the roof in daten; it
// has to hold the same bytes as the saved file.
TEST(BauteilBinaer, SecondMethodLeavesTheLocalCopy)
{
    fixtures::StateGuard g;
    testsupport::ScratchDir dir;
    QDir().mkpath("daten");
    zehnBauteile();
    int32_t count = 0;
    ASSERT_TRUE(SaveBauteileQuickNeu("daten/bauteile.baz", count));
    EXPECT_EQ(testsupport::readBytes(dir.file("dummy.bin")), testsupport::readBytes(dir.file("daten/bauteile.baz")));
}

TEST(BauteilBinaer, AllDeletedWritesTheUpperBoundAndLoadsEmpty)
{
    for (SaveFn save : {&SaveBauteileQuick, &SaveBauteileQuickNeu}) {
        fixtures::StateGuard g;
        testsupport::ScratchDir dir;
        zehnBauteile();
        for (size_t i = 1; i < core::state().Bauteile.size(); ++i)
            core::state().Bauteile[i].Loeschflag = 1;
        int32_t count = -1;
        ASSERT_TRUE(save("bauteile.baz", count, nullptr));
        EXPECT_EQ(count, 0);
        // With no component left, the count file gets the highest index of the list, 10 for 11
        // elements, though count reports 0.
        EXPECT_EQ(testsupport::readBytes(dir.file("bauteile.dai")), "Bauteile; 10\r\n");
        // The fill-up records are no components: the roof loads empty, and saved again it stays so.
        core::resetState();
        ASSERT_TRUE(lade("bauteile.baz"));
        EXPECT_EQ(core::state().AnzahlBauteile, 0);
        EXPECT_EQ(core::state().Bauteile.size(), 1u);
        EXPECT_EQ(core::state().pBauteilMax, 0);
        // This save starts from element 0 alone, which stays even in an empty roof, and its files
        // must load as an empty roof again.
        ASSERT_TRUE(save("bauteile.baz", count, nullptr));
        core::resetState();
        ASSERT_TRUE(lade("bauteile.baz"));
        EXPECT_EQ(core::state().AnzahlBauteile, 0);
    }
}

// Empty layer-0 elements behind the last component fill the file up to its count: they are not
// loaded as components. One between components keeps its place (the numbers behind it stay).
TEST(BauteilBinaer, FillUpRecordsBehindTheLastComponentAreNoComponents)
{
    const Bauteil leer;   // layer 0 without a picture, as a save fills up
    const Bauteil modul = vollesBauteil(1);
    const struct {
        const char* name;
        std::vector<Bauteil> saetze;   // behind record 0
        int32_t zaehler;               // the count file's count
        int32_t anzahl;                // components after the load
    } faelle[] = {
        {"record 0 alone", {}, 5, 0},
        {"fill-ups alone", {leer, leer, leer}, 3, 0},
        {"a component, then fill-ups", {modul, leer, leer}, 3, 1},
        {"a fill-up between components", {modul, leer, modul}, 3, 3},
        {"a fill-up before a component", {leer, modul}, 2, 2},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        fixtures::StateGuard g;
        testsupport::ScratchDir dir;
        QByteArray bytes = satz(Bauteil());
        for (const Bauteil& b : f.saetze)
            bytes += satz(b);
        ASSERT_TRUE(testsupport::writeBytes(dir.file("bauteile.baz"), bytes));
        QList<int32_t> bilder;
        core::bauteilDienste().loadpbauteil = [&](int32_t n) { bilder.append(n); };
        core::state().AnzahlBauteile = f.zaehler;
        ASSERT_TRUE(LadeAlleBauteileQ("bauteile.baz"));
        const auto& st = core::state();
        // Expected is the place of the last real component, not how many real ones there are: a
        // component and two fill-ups give 1, while a fill-up and then a component give 2, since
        // the fill-up in front holds place 1.
        EXPECT_EQ(st.AnzahlBauteile, f.anzahl);
        EXPECT_EQ(st.pBauteilMax, f.anzahl);
        EXPECT_EQ(st.Bauteile.size(), static_cast<size_t>(f.anzahl) + 1);
        EXPECT_EQ(bilder.size(), f.anzahl);
        if (f.anzahl == 3) {
            EXPECT_EQ(st.Bauteile[2].Loeschflag, 1) << "the fill-up between them loads deleted";
        }
    }
}

TEST(BauteilBinaer, CountFile)
{
    fixtures::StateGuard g;
    testsupport::ScratchDir dir;
    // A fraction is cut off, so 2.5 counts as 2, and 40000 shows that the count may exceed a
    // signed 16-bit number. Text, nothing, a negative number and one beyond 32 bits give 0 with ok
    // false, which tells them from a real count of 0.
    const struct {
        const char* inhalt;   // nullptr: no file
        int32_t wert;
        bool ok;
    } cases[] = {
        {"Bauteile; 7\r\n", 7, true},
        {"Bauteile; 0\r\n", 0, true},
        {"Bauteile;12", 12, true},
        {"  \"Bauteile; 40000\"\r\n", 40000, true},
        {"Bauteile; 2.5\r\n", 2, true},
        {"Bauteile;abc\r\n", 0, false},
        {"Bauteile;\r\n", 0, false},
        {"", 0, false},
        {"Bauteile;-3\r\n", 0, false},
        {"Bauteile;99999999999\r\n", 0, false},
        {nullptr, 0, false},
    };
    for (const auto& c : cases) {
        QFile::remove(dir.file("b.dai"));
        if (c.inhalt) {
            ASSERT_TRUE(testsupport::writeBytes(dir.file("b.dai"), c.inhalt));
        }
        // Starts as the opposite of what is expected, so a loadDims that does not set ok fails.
        bool ok = !c.ok;
        EXPECT_EQ(loadDims("b.dai", &ok), c.wert) << (c.inhalt ? c.inhalt : "(keine Datei)");
        EXPECT_EQ(ok, c.ok) << (c.inhalt ? c.inhalt : "(keine Datei)");
    }

    // Six elements mean a highest index of 5. A count of 7 is written as it is, while 0 is
    // replaced by that 5.
    core::state().Bauteile.resize(6);
    ASSERT_TRUE(saveDims("b.dai", 7));
    EXPECT_EQ(testsupport::readBytes(dir.file("b.dai")), "Bauteile; 7\r\n");
    ASSERT_TRUE(saveDims("b.dai", 0));
    EXPECT_EQ(testsupport::readBytes(dir.file("b.dai")), "Bauteile; 5\r\n");
    EXPECT_EQ(dimsPfad("x\\bauteile3.baz"), "x\\bauteile3.dai");
}

TEST(BauteilBinaer, FailedSaveKeepsTheOldFilesAndIsReported)
{
    for (SaveFn save : {&SaveBauteileQuick, &SaveBauteileQuickNeu}) {
        fixtures::StateGuard g;
        testsupport::ScratchDir dir;
        zehnBauteile();
        int32_t count = 0;
        ASSERT_TRUE(save("bauteile.baz", count, nullptr));
        const QByteArray baz = testsupport::readBytes(dir.file("bauteile.baz"));
        const QByteArray dai = testsupport::readBytes(dir.file("bauteile.dai"));

        // A text longer than its length field can hold cannot be stored.
        core::state().Bauteile[3].TextKommentar = QString(70000, 'x');
        // The 70000 characters exceed the 65535 a 2-byte length can state. Component 5 is deleted
        // as well, so a count file written by the failing save would say 6 instead of 7.
        core::state().Bauteile[5].Loeschflag = 1;
        QString fehler;
        EXPECT_FALSE(save("bauteile.baz", count, &fehler));
        EXPECT_TRUE(fehler.contains("TextKommentar")) << fehler.toStdString();
        EXPECT_EQ(testsupport::readBytes(dir.file("bauteile.baz")), baz);
        EXPECT_EQ(testsupport::readBytes(dir.file("bauteile.dai")), dai);

        // A folder that cannot be written: no count file either.
        core::state().Bauteile[3].TextKommentar.clear();
        // kein_ordner is a plain file, so no path below it can be created, whatever rights the
        // user running the tests has.
        ASSERT_TRUE(testsupport::writeBytes(dir.file("kein_ordner"), "x"));
        EXPECT_FALSE(save("kein_ordner/bauteile.baz", count, &fehler));
        EXPECT_FALSE(QFile::exists(dir.file("kein_ordner/bauteile.dai")));
    }
}

// A component pair on a shared data folder keeps the permissions a colleague gave it (0660,
// 0640); a pair whose files are links stays linked, the files they lead to holding the new pair.
TEST(BauteilBinaer, SaveKeepsPermissionsAndLinksOfThePair)
{
    const struct {
        const char* fall;
        mode_t modus;
        bool verweis;
    } faelle[] = {{"0660", 0660, false}, {"0640", 0640, false}, {"Verweise 0640", 0640, true}};
    for (SaveFn save : {&SaveBauteileQuick, &SaveBauteileQuickNeu}) {
        for (const auto& f : faelle) {
            SCOPED_TRACE(f.fall);
            fixtures::StateGuard g;
            testsupport::ScratchDir dir;
            zehnBauteile();
            int32_t count = 0;
            ASSERT_TRUE(save("bauteile.baz", count, nullptr));
            QStringList dateien;
            for (const QString& name : {QStringLiteral("bauteile.baz"), QStringLiteral("bauteile.dai")}) {
                QString datei = name;
                if (f.verweis) {
                    datei = dir.file(QStringLiteral("anderswo/") + name);
                    QDir().mkpath(dir.file(QStringLiteral("anderswo")));
                    // The real files move to anderswo and links take their old names, so the next
                    // save reaches them through the links. Replacing a link by a new file would
                    // leave the old pair in anderswo.
                    ASSERT_TRUE(QFile::rename(name, datei));
                    ASSERT_TRUE(QFile::link(datei, name));
                }
                ASSERT_EQ(::chmod(QFile::encodeName(datei).constData(), f.modus), 0);
                dateien << datei;
            }
            // One more deletion brings the count from 7 to 6, which shows that the second save
            // reached the files and did not merely leave them alone.
            core::state().Bauteile[5].Loeschflag = 1;
            ASSERT_TRUE(save("bauteile.baz", count, nullptr));
            EXPECT_EQ(count, 6);
            for (const QString& datei : dateien) {
                struct stat st {};
                ASSERT_EQ(::stat(QFile::encodeName(datei).constData(), &st), 0);
                EXPECT_EQ(st.st_mode & 07777, f.modus) << datei.toStdString();
            }
            EXPECT_EQ(QFileInfo(QStringLiteral("bauteile.baz")).isSymLink(), f.verweis);
            EXPECT_EQ(QFileInfo(QStringLiteral("bauteile.dai")).isSymLink(), f.verweis);
            EXPECT_EQ(testsupport::readBytes(dateien[1]), "Bauteile; 6\r\n");
            ASSERT_TRUE(lade(QStringLiteral("bauteile.baz")));
            EXPECT_EQ(core::state().AnzahlBauteile, 6);
        }
    }
}

TEST(BauteilBinaer, CutOrFlippedFilesAreRefused)
{
    fixtures::StateGuard g;
    testsupport::ScratchDir dir;
    zehnBauteile();
    int32_t count = 0;
    ASSERT_TRUE(SaveBauteileQuickNeu("bauteile.baz", count));
    const QByteArray gut = testsupport::readBytes(dir.file("bauteile.baz"));
    const qsizetype satz0 = satz(Bauteil()).size();
    const qsizetype satz1 = satz0;   // start of record 1
    ASSERT_GT(gut.size(), satz0 * 8);

    // Every cut of the file: refused, except the cut behind record 0, which is the form of an
    // all-deleted roof.
    for (qsizetype n = 0; n < gut.size(); ++n) {
        std::vector<Bauteil> out;
        QString fehler;
        const bool ok = leseBauteileBinaer(gut.left(n), 7, out, &fehler);
        EXPECT_EQ(ok, n == satz0) << "cut at " << n;
        if (!ok) {
            EXPECT_TRUE(out.empty());
            EXPECT_FALSE(fehler.isEmpty());
        }
    }

    // Structural bytes of record 1 flipped: a length, an array descriptor, an array count.
    // The part-set descriptor of the fixture (two part sets: 1, 3, 0) is found by its bytes.
    const QByteArray descr("\x01\x00\x03\x00\x00\x00\x00\x00\x00\x00", 10);
    // Searching from record 1 on finds its part sets first. Counted from there, bytes 2 to 5 hold
    // the number of elements and 6 to 9 the lower bound, lowest byte first.
    const qsizetype teilsets = gut.indexOf(descr, satz1);
    ASSERT_GT(teilsets, satz1);
    // The flips hit the highest byte of a number or the number of dimensions: Name's length grows
    // by 0x7f00 = 32512, the dimensions go from 1 to 4, the elements from 3 to 3 + 0x40000000, and
    // the lower bound turns negative.
    const struct {
        const char* was;
        qsizetype pos;
        char xorWert;
    } flips[] = {
        {"Name length", satz1 + 5, '\x7f'},
        {"Teilsets dims", teilsets, '\x05'},
        {"Teilsets count", teilsets + 5, '\x40'},
        {"Teilsets lower bound", teilsets + 9, '\x80'},
    };
    for (const auto& f : flips) {
        QByteArray kaputt = gut;
        kaputt[f.pos] = static_cast<char>(kaputt[f.pos] ^ f.xorWert);
        ASSERT_TRUE(testsupport::writeBytes(dir.file("kaputt.baz"), kaputt));
        ASSERT_TRUE(testsupport::writeBytes(dir.file("kaputt.dai"), "Bauteile; 7\r\n"));
        platform::ScopedScriptedUi ui;
        core::resetState();
        QString fehler;
        EXPECT_FALSE(lade(dir.file("kaputt.baz"), &fehler)) << f.was;
        EXPECT_FALSE(fehler.isEmpty()) << f.was;
        EXPECT_EQ(core::state().AnzahlBauteile, 0) << f.was;
        EXPECT_EQ(core::state().Bauteile.size(), 1u) << f.was;
        ASSERT_EQ(ui->messages.size(), 1) << f.was;
        EXPECT_TRUE(ui->messages[0].text.contains("beschädigt")) << f.was;
        EXPECT_EQ(fixtures::protZeilen("F:LadeAlleBauteileQ:").size(), 1) << f.was;
        // Emptied for the next flip, whose check again expects a single line.
        core::resetProtokoll();
    }
}

// Turns the lowest bit, the highest bit and then all bits of each byte. A flip in plain data may
// still load, so either result is accepted; what counts is that a loaded list is complete and
// consistent, and that a refused one is empty and comes with an error text.
TEST(BauteilBinaer, EveryFlippedByteLoadsOrIsRefusedWithoutHarm)
{
    QByteArray gut = satz(Bauteil());
    for (int i = 1; i <= 2; ++i)
        gut += satz(vollesBauteil(i));
    for (qsizetype p = 0; p < gut.size(); ++p) {
        for (char x : {'\x01', '\x80', '\xff'}) {
            QByteArray kaputt = gut;
            kaputt[p] = static_cast<char>(kaputt[p] ^ x);
            std::vector<Bauteil> out;
            QString fehler;
            if (leseBauteileBinaer(kaputt, 2, out, &fehler)) {
                ASSERT_EQ(out.size(), 3u);
                // A count may be at most the last index of its array: 3 elements allow 2. For an
                // empty array, size - 1 is -1, and the max makes that 0.
                for (const Bauteil& b : out) {
                    // Counts never point past their arrays.
                    EXPECT_LE(b.Teilsetz, std::max<qsizetype>(0, b.Teilsets.size() - 1));
                    EXPECT_LE(b.Fixoutz, std::max<qsizetype>(0, b.Fixouts.size() - 1));
                    EXPECT_LE(b.Fixinz, std::max<qsizetype>(0, b.Fixins.size() - 1));
                    EXPECT_LE(b.Linepointz, std::max<qsizetype>(0, b.LinePoints.size() - 1));
                }
            } else {
                EXPECT_TRUE(out.empty());
                EXPECT_FALSE(fehler.isEmpty());
            }
        }
    }
}

TEST(BauteilBinaer, CountBeyondTheFileIsRefusedBeforeAllocating)
{
    fixtures::StateGuard g;
    testsupport::ScratchDir dir;
    QByteArray bytes = satz(Bauteil()) + satz(vollesBauteil(1));
    ASSERT_TRUE(testsupport::writeBytes(dir.file("bauteile.baz"), bytes));
    // The file holds one component, so 2 is just one too many. 2000000000 records of at least 254
    // bytes would need some 508 GB, so the count has to be held against the file size before a
    // list is made.
    for (int32_t n : {2, 1000, 2000000000}) {
        platform::ScopedScriptedUi ui;
        core::state().AnzahlBauteile = n;
        EXPECT_FALSE(LadeAlleBauteileQ("bauteile.baz")) << n;
        EXPECT_EQ(core::state().AnzahlBauteile, 0);
        EXPECT_EQ(ui->messages.size(), 1);
    }
    // Record 0 alone may stand for deleted components, but not for any number of them.
    ASSERT_TRUE(testsupport::writeBytes(dir.file("bauteile.baz"), satz(Bauteil())));
    platform::ScopedScriptedUi ui;
    core::state().AnzahlBauteile = 2000000000;
    EXPECT_FALSE(LadeAlleBauteileQ("bauteile.baz"));
    core::state().AnzahlBauteile = -1;
    EXPECT_FALSE(LadeAlleBauteileQ("bauteile.baz"));
    core::state().AnzahlBauteile = 1;
    EXPECT_FALSE(LadeAlleBauteileQ("fehlt.baz"));
}

TEST(BauteilBinaer, LoadMarksEmptyDeskElementsDeleted)
{
    fixtures::StateGuard g;
    testsupport::ScratchDir dir;
    Bauteil leer;   // layer 0 without a picture
    Bauteil versteckt = vollesBauteil(1);
    versteckt.Loeschflag = 2;
    ASSERT_TRUE(testsupport::writeBytes(dir.file("b.baz"), satz(Bauteil()) + satz(leer) + satz(versteckt)));
    core::state().AnzahlBauteile = 2;
    ASSERT_TRUE(LadeAlleBauteileQ("b.baz"));
    EXPECT_EQ(core::state().Bauteile[1].Loeschflag, 1);
    EXPECT_EQ(core::state().Bauteile[2].Loeschflag, 0);
    EXPECT_EQ(core::state().Bauteile[2].Rechteck.Right, versteckt.PosX + versteckt.Istbreite);
}

// The load completes each record as it reads it; an old record's upgrade marks the roof changed
// only when the whole load succeeds.
TEST(BauteilBinaer, UpgradesAreAnnouncedOnlyForLoadsThatSucceed)
{
    fixtures::StateGuard g;
    testsupport::ScratchDir dir;
    core::resetHooks();
    int geaendert = 0;
    core::hooks().dachGeaendert = [&] { ++geaendert; };
    // The library entry and the old record are the same component but for PVersion, Id and
    // Istbreite, so the load can find R1MODULE for a record whose own Id is only bauteile.
    Bauteil lib = vollesBauteil(1);
    lib.Id = "R1MODULE";
    auto& st = core::state();
    st.ToolBauteile = {Bauteil(), lib};
    st.AnzahlToolBauteile = 1;
    Bauteil alt = vollesBauteil(1);   // written before version 2: no library Id
    alt.PVersion = 1;
    alt.Id = "bauteile";
    alt.Istbreite = 0;
    const QByteArray zwei = satz(Bauteil()) + satz(alt) + satz(alt);
    // A roof large enough to be read on several threads: old records in every range.
    QByteArray viele = satz(Bauteil());
    for (int k = 1; k <= 3000; ++k)
        viele += satz(k % 1000 == 7 ? alt : vollesBauteil(k));

    // In both refused cases the old records themselves are sound: the fault comes behind them, in
    // a surplus record or in the last 10 missing bytes. An upgrade announced while reading would
    // already have marked the roof changed.
    const struct {
        const char* was;
        QByteArray bytes;
        int32_t anzahl;
        bool ok;
        std::vector<int> alte;
    } faelle[] = {
        {"counted records", zwei, 2, true, {1, 2}},
        {"a record behind the counted ones", zwei + satz(vollesBauteil(3)), 2, false, {}},
        {"a large roof", viele, 3000, true, {7, 1007, 2007}},
        {"a large roof cut off", viele.left(viele.size() - 10), 3000, false, {}},
    };
    for (const auto& f : faelle) {
        geaendert = 0;
        platform::ScopedScriptedUi ui;
        ASSERT_TRUE(testsupport::writeBytes(dir.file("b.baz"), f.bytes));
        st.AnzahlBauteile = f.anzahl;
        ASSERT_EQ(LadeAlleBauteileQ("b.baz"), f.ok) << f.was;
        // Three old records still make one call: the hook runs once for a load, not for each
        // record.
        EXPECT_EQ(geaendert, f.ok ? 1 : 0) << f.was;
        if (f.ok) {
            for (int k : f.alte) {
                EXPECT_EQ(st.Bauteile[k].Id, "R1MODULE") << f.was;
                EXPECT_EQ(st.Bauteile[k].PVersion, 2) << f.was;
                // Istbreite was 0 and is filled from Breite, 1650, before the rectangle is made:
                // its right edge is 16777218 + 1650 = 16778868.
                EXPECT_EQ(st.Bauteile[k].Istbreite, alt.Breite) << f.was;
                EXPECT_EQ(st.Bauteile[k].Rechteck.Right, alt.PosX + alt.Breite) << f.was;
            }
        } else {
            EXPECT_EQ(st.Bauteile.size(), 1u) << f.was;
        }
    }
    // StateGuard does not reset the hooks, and this one refers to geaendert, which ends with the
    // test.
    core::resetHooks();
}

// A component far out on the desk: its rectangle stops at the largest coordinate instead of
// wrapping round to the other side, whichever file it is loaded from.
TEST(BauteilBinaer, BothLoadersSaturateFarOffRectangles)
{
    fixtures::StateGuard g;
    testsupport::ScratchDir dir;
    Bauteil fern = vollesBauteil(1);
    // With a size of 1652 by 992, the right edge would pass the largest Int32 by 1642 and the
    // bottom edge by 492; wrapped round, both would be negative.
    fern.PosX = std::numeric_limits<Int32>::max() - 10;
    fern.PosY = std::numeric_limits<Int32>::max() - 500;
    const struct {
        const char* was;
        bool (*lade)();
    } lader[] = {
        {"binary", [] {
             int32_t count = 0;
             return SaveBauteileQuick("b.baz", count) && lade("b.baz");
         }},
        {"text", [] { return saveBauteil(1, "b.bau", 0) && LadeAlleBauteile("b.bau"); }},
    };
    for (const auto& l : lader) {
        auto& st = core::state();
        st.Bauteile = {Bauteil(), fern};
        st.AnzahlBauteile = 1;
        ASSERT_TRUE(l.lade()) << l.was;
        ASSERT_EQ(st.AnzahlBauteile, 1) << l.was;
        EXPECT_EQ(st.Bauteile[1].Rechteck.Left, fern.PosX) << l.was;
        EXPECT_EQ(st.Bauteile[1].Rechteck.Right, std::numeric_limits<Int32>::max()) << l.was;
        EXPECT_EQ(st.Bauteile[1].Rechteck.Bottom, std::numeric_limits<Int32>::max()) << l.was;
    }
}

TEST(BauteilBinaer, OversizedRoofsAreThinnedOut)
{
    // Thinning goes in two steps. 33000 lose their 500 records of layers 11 and 12, and 32500 are
    // few enough. 40000 come down to 35000, still too many, and lose the 3000 of layer 2 too.
    // 32766 keep even their 100 removable ones, without a message.
    const struct {
        int32_t gesamt, montage34, montage0;
        QStringList meldungen;
        int32_t ende;
    } cases[] = {
        {33000, 500, 0,
         {"Zu viele ( 33000 ) Bauteile ! Unwichtige Montageteile werden gelöscht", "Nun sind es  32500 Bauteile"},
         32500},
        {40000, 5000, 3000,
         {"Zu viele ( 40000 ) Bauteile ! Unwichtige Montageteile werden gelöscht", "Nun sind es  35000 Bauteile",
          "Immer noch zu viele Bauteile", "Nun sind es  32000 Bauteile"},
         32000},
        {32766, 100, 0, {}, 32766},
    };
    Bauteil modul;
    modul.Layer = 8;
    modul.Bildname = "m";
    Bauteil teil11 = modul, teil12 = modul, teil2 = modul;
    teil11.Layer = 11;
    teil12.Layer = 12;
    teil2.Layer = 2;
    const QByteArray sModul = satz(modul), s11 = satz(teil11), s12 = satz(teil12), s2 = satz(teil2);
    for (const auto& c : cases) {
        fixtures::StateGuard g;
        testsupport::ScratchDir dir;
        QByteArray bytes = satz(Bauteil());
        // The removable records come first, layer 11 at odd and layer 12 at even places, so
        // thinning has to close the gap and move the layer 8 records down.
        for (int32_t i = 1; i <= c.gesamt; ++i) {
            if (i <= c.montage34)
                bytes += i % 2 ? s11 : s12;
            else if (i <= c.montage34 + c.montage0)
                bytes += s2;
            else
                bytes += sModul;
        }
        ASSERT_TRUE(testsupport::writeBytes(dir.file("b.baz"), bytes));
        platform::ScopedScriptedUi ui;
        core::state().AnzahlBauteile = c.gesamt;
        ASSERT_TRUE(LadeAlleBauteileQ("b.baz"));
        EXPECT_EQ(ui->texts(), c.meldungen) << c.gesamt;
        const auto& st = core::state();
        EXPECT_EQ(st.AnzahlBauteile, c.ende);
        EXPECT_EQ(st.Bauteile.size(), static_cast<size_t>(c.ende) + 1);
        EXPECT_EQ(st.Bauteile.back().Layer, 8);
    }
}

TEST(BauteilBinaer, BackupList)
{
    fixtures::StateGuard g;
    testsupport::ScratchDir dir;
    auto& d = core::bauteilDienste();
    d.netzWerkPfad = [&] { return dir.path() + "\\"; };
    d.projektNummer = [] { return 3; };
    d.dachNummer = [] { return 1; };
    QDir().mkpath(dir.file("projekte/pro3/dach1"));
    EXPECT_EQ(listeBauteilSicherungen(), "");
    for (const char* n : {"bauteile.baz", "bauteile.dai", "bauteile2.baz", "bauteile1.baz", "bauteile1.dai",
                          "bauteile10.baz", "anderes.baz"})
        ASSERT_TRUE(testsupport::writeBytes(dir.file(QString("projekte/pro3/dach1/") + n), "x"));
    // Only bauteile files with a number and the ending .baz are listed, sorted as numbers: as
    // text, 10 would come before 2. bauteile.baz has no number and is left out, and a blank
    // follows each entry, the last one too.
    EXPECT_EQ(listeBauteilSicherungen(), "1 2 10 ");
}

// Records are read over the list the caller passes (a roof loaded over another): nothing of
// what it held may show through, whether it held more, fewer or other records, and texts that
// repeat from record to record must stay exact (Windows-1252 beyond Latin-1 included) and
// independent of each other.
TEST(BauteilBinaer, RecordsReadOverAnotherRoofShowNothingOfIt)
{
    Bauteil euro = vollesBauteil(3);
    euro.Name = QStringLiteral("Modul € „Süd“ – 410 W");
    euro.StuecklistenText = QStringLiteral("Dachhaken • Biber");
    // Fourteen characters, each a single byte in Windows-1252, from the range 0x80 to 0x9f where
    // Latin-1 has control codes.
    euro.Reserve4 = QStringLiteral("€ƒ…‰Š‹ŒŽ‘’“”•–");
    Bauteil schmal;   // no arrays, empty texts
    schmal.Name = euro.Name;
    schmal.Bildname = "s";
    schmal.Layer = 4;
    QByteArray bytes = satz(Bauteil());
    // euro stands at 1, 3 and 5, and schmal between them shares its Name, so the same text comes
    // back next to records with short and empty fields.
    const std::vector<Bauteil> erwartet = {Bauteil(), euro, schmal, euro, vollesBauteil(7), euro};
    for (size_t k = 1; k < erwartet.size(); ++k)
        bytes += satz(erwartet[k]);
    const int32_t anzahl = static_cast<int32_t>(erwartet.size()) - 1;

    Bauteil breit = vollesBauteil(9);   // longer arrays and texts than any record of the file
    breit.Teilsets.resize(40);
    breit.LinePoints.resize(90);
    breit.RegionString = QString(500, u'7');
    const struct {
        const char* name;
        std::vector<Bauteil> vorher;
    } listen[] = {
        {"empty", {}},
        {"fewer records", {breit, breit}},
        {"more records", std::vector<Bauteil>(12, breit)},
    };
    for (const auto& l : listen) {
        SCOPED_TRACE(l.name);
        std::vector<Bauteil> out = l.vorher;
        qsizetype ende = 0;
        QString fehler;
        ASSERT_TRUE(leseBauteileBinaer(bytes, anzahl, out, &fehler, &ende)) << fehler.toStdString();
        EXPECT_EQ(ende, bytes.size());
        ASSERT_EQ(out.size(), erwartet.size());
        for (size_t k = 0; k < out.size(); ++k)
            EXPECT_EQ(satz(out[k]), satz(erwartet[k])) << "record " << k;
        EXPECT_EQ(out[5].Name, euro.Name);
        EXPECT_EQ(out[5].Reserve4, euro.Reserve4);
        // The comparison above has to come first, since out is changed here. Records 1 and 3 hold
        // the same texts as 5; a buffer shared without being detached on writing would change 5
        // too.
        out[3].Name[0] = u'X';
        out[1].StuecklistenText.append(u'!');
        EXPECT_EQ(out[5].Name, euro.Name) << "a changed text leaves its repeats alone";
        EXPECT_EQ(out[5].StuecklistenText, euro.StuecklistenText);

        // A file of record 0 alone over the same list: fresh records behind it.
        ASSERT_TRUE(leseBauteileBinaer(satz(euro), 3, out));
        // Record 0 and three fresh ones make 4, so the list also shrinks from the 6 it had.
        ASSERT_EQ(out.size(), 4u);
        EXPECT_EQ(satz(out[0]), satz(euro));
        for (size_t k = 1; k < out.size(); ++k)
            EXPECT_EQ(satz(out[k]), satz(Bauteil())) << "fresh record " << k;

        // A cut-off file leaves the list empty.
        EXPECT_FALSE(leseBauteileBinaer(bytes.left(bytes.size() - 3), anzahl, out));
        EXPECT_TRUE(out.empty());
    }
}

namespace {

// A roof of n components of four kinds in a repeating order, with Windows-1252 texts beyond
// Latin-1, arrays of several lengths and records without arrays: record 0 and then n records.
QByteArray grossesDach(int32_t n)
{
    Bauteil euro = vollesBauteil(3);
    euro.Name = QStringLiteral("Modul € „Süd“ – 410 W");
    euro.LinePoints.resize(9);
    Bauteil schiene;   // no arrays, mostly empty texts
    schiene.Name = QStringLiteral("Schiene 40");
    schiene.Bildname = QStringLiteral("schiene");
    schiene.Layer = 4;
    schiene.Breite = 4200;
    QByteArray bytes = satz(Bauteil());
    for (int32_t i = 1; i <= n; ++i) {
        // By i % 4, 0 gives schiene, 1 euro, and 2 and 3 a filled component, the last with 1 + i %
        // 7 part-set elements: i = 3 has 4 and i = 7 only 1. The records differ in length, so the
        // start of one cannot be found by multiplying.
        Bauteil b = i % 4 == 0 ? schiene : i % 4 == 1 ? euro : vollesBauteil(i);
        b.Id = QStringLiteral("T%1").arg(i);
        b.Nummer = i;
        if (i % 4 == 3)
            b.Teilsets.resize(1 + i % 7);
        bytes += satz(b);
    }
    return bytes;
}

} // namespace

// A large roof is read on several threads; what it reads must be what reading the file record
// by record gives, over any list, whatever the count's place among the ranges.
TEST(BauteilBinaer, LargeRoofsReadAsRecordByRecord)
{
    Bauteil breit = vollesBauteil(9);
    breit.Teilsets.resize(40);
    breit.RegionString = QString(300, u'7');
    for (int32_t n : {2047, 2048, 2559, 2560, 3001}) {
        const QByteArray bytes = grossesDach(n);
        // The yardstick is the same bytes read one record at a time, not the components that went
        // in, so both ways of reading must treat a record alike.
        const QList<Bauteil> einzeln = alleSaetze(bytes);
        ASSERT_EQ(einzeln.size(), n + 1);
        // The list passed in is empty, shorter or longer than the n + 1 records to be read, so
        // elements have to be added, reused or dropped.
        for (size_t vorher : {size_t(0), size_t(10), size_t(4000)}) {
            SCOPED_TRACE(testing::Message() << n << " records over " << vorher);
            std::vector<Bauteil> out(vorher, breit);
            qsizetype ende = 0;
            QString fehler;
            ASSERT_TRUE(leseBauteileBinaer(bytes, n, out, &fehler, &ende)) << fehler.toStdString();
            EXPECT_EQ(ende, bytes.size());
            ASSERT_EQ(out.size(), static_cast<size_t>(n) + 1);
            for (size_t k = 0; k < out.size(); ++k)
                ASSERT_EQ(satz(out[k]), satz(einzeln[static_cast<qsizetype>(k)])) << "record " << k;
        }
        // Fewer counted records than the file holds: the rest is not read.
        std::vector<Bauteil> out;
        qsizetype ende = 0;
        ASSERT_TRUE(leseBauteileBinaer(bytes, n - 1, out, nullptr, &ende));
        EXPECT_EQ(out.size(), static_cast<size_t>(n));
        // Reading stops in front of the last record, and ende tells the caller where. Whether
        // bytes behind that point are a fault is left to the caller; LadeAlleBauteileQ refuses
        // such a file.
        EXPECT_EQ(ende, bytes.size() - satz(einzeln.last()).size());
    }
    // A file of record 0 alone stands for a large roof of deleted components as for a small one.
    std::vector<Bauteil> out(3, breit);
    ASSERT_TRUE(leseBauteileBinaer(satz(breit), 3000, out));
    // Record 0 and 3000 counted components: only record 0 comes from the file, and breit, which
    // filled the old list, must not show at index 2.
    ASSERT_EQ(out.size(), 3001u);
    EXPECT_EQ(satz(out[0]), satz(breit));
    EXPECT_EQ(satz(out[2]), satz(Bauteil()));
    EXPECT_EQ(satz(out[3000]), satz(Bauteil()));
}

// A fault in a large file is named as reading it in order names it: the first faulty record,
// with the field where it ends; the list is left empty.
TEST(BauteilBinaer, FaultsInLargeRoofsAreNamedAsInOrder)
{
    const int32_t n = 3000;
    const QByteArray gut = grossesDach(n);
    const QList<Bauteil> einzeln = alleSaetze(gut);
    // anfang[i] is the byte where record i starts, added up from the lengths before it; the last
    // entry is the size of the file. This needs each record to keep its length when it is written
    // back.
    std::vector<qsizetype> anfang{0};
    for (const Bauteil& b : einzeln)
        anfang.push_back(anfang.back() + satz(b).size());
    // Records i with i % 4 == 3 have 1 + i % 7 part sets: their descriptor (1, count, 0) is
    // found by its bytes within the record.
    const auto teilsetsVon = [&](int i) {
        QByteArray descr("\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00", 10);
        // The number of elements fits into the lowest byte of its field: record 3 gives 1 + 3 = 4,
        // record 2903 gives 1 + 5 = 6.
        descr[2] = static_cast<char>(1 + i % 7);
        const qsizetype pos = gut.indexOf(descr, anfang[static_cast<size_t>(i)]);
        EXPECT_GT(pos, anfang[static_cast<size_t>(i)]);
        EXPECT_LT(pos, anfang[static_cast<size_t>(i) + 1]);
        return pos;
    };
    const qsizetype teilsets = teilsetsVon(2903);
    const auto geaendert = [&](qsizetype pos, char x) {
        QByteArray b = gut;
        b[pos] = static_cast<char>(b[pos] ^ x);
        return b;
    };
    const QByteArray erstes = geaendert(teilsetsVon(3), '\x05');   // a fault in the first range
    // The first fault in file order wins. With a bad descriptor in 2903 and a cut in 2990, 2903 is
    // named; with one in 3 and a cut in 2700, 3 is named. A cut 100 bytes into record 2700 names
    // 2700, and one right at its end names 2701, the first that is missing.
    const struct {
        const char* was;
        QByteArray bytes;
        int32_t anzahl;
        const char* fehler;
    } faelle[] = {
        {"dimensions of an array", geaendert(teilsets, '\x05'), n, "Ungültige Feldbeschreibung (Teilsets) in Datensatz 2903"},
        {"negative lower bound", geaendert(teilsets + 9, '\x80'), n, "Ungültige Feldgröße (Teilsets) in Datensatz 2903"},
        {"a later cut too", geaendert(teilsets, '\x05').left(anfang[2990] + 100), n,
         "Ungültige Feldbeschreibung (Teilsets) in Datensatz 2903"},
        {"faults in the first and a late range", erstes.left(anfang[2700] + 100), n,
         "Ungültige Feldbeschreibung (Teilsets) in Datensatz 3"},
        {"cut inside a record", gut.left(anfang[2700] + 100), n, "Datei endet vorzeitig (Datensatz 2700 von 3000)"},
        {"cut at a record end", gut.left(anfang[2701]), n, "Datei endet vorzeitig (Datensatz 2701 von 3000)"},
        {"count beyond the file", gut, n + 1, "Datei endet vorzeitig (Datensatz 3001 von 3001)"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        // Five elements to begin with, so that an empty list afterwards shows the clearing.
        std::vector<Bauteil> out(5);
        QString fehler;
        EXPECT_FALSE(leseBauteileBinaer(f.bytes, f.anzahl, out, &fehler));
        EXPECT_EQ(fehler, QString::fromUtf8(f.fehler));
        EXPECT_TRUE(out.empty());
    }
}
