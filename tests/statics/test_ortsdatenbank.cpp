// The location database: the record layout byte for byte, the loader's choice of file and its
// counts, the build's joins and checks case by case, and the mended faults (a missing source,
// short lines, a large directory, a partial record, a stale working-folder copy).
#include "common/TestSupport.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include "statics/Ortsdatenbank.h"
#include <QDir>
#include <QFile>
#include <cstring>
#include <gtest/gtest.h>
#include "Quellordner.h"

using namespace statics;

namespace {

// A directory line of the fixed columns: type, key (11-18), name (23-72), three counts
// (129-161) and postcode (166-175); the text is code page 850.
QByteArray gvzZeile(const char* art, const QString& key, const QString& name, int flaeche = 0,
                    int ew = 0, int dritte = 0, const QString& plz = QString())
{
    // Padding the type to 10 characters puts the key at column 11; 8 characters of key and 4
    // blanks then put the name at column 23.
    QString z = QString::fromLatin1(art).leftJustified(10, QLatin1Char(' '));
    z += key.leftJustified(8, QLatin1Char(' ')) + QStringLiteral("    ");
    z += name.leftJustified(50, QLatin1Char(' '));
    // Only place lines carry counts and a postcode. The name ends at column 72, and 56 blanks
    // reach column 128, so the first count starts at 129.
    if (QString::fromLatin1(art) == QLatin1String("60")) {
        z += QString(56, QLatin1Char(' '));
        z += QString::number(flaeche).rightJustified(11) + QString::number(ew).rightJustified(11)
             + QString::number(dritte).rightJustified(11) + QStringLiteral("    ") + plz.leftJustified(10);
    }
    // The conversion comes after the padding and maps one character to one byte, so umlauts do not
    // shift the columns. Its result holds byte codes as characters, which `toLatin1` writes out
    // unchanged.
    return ANSItoASCII(z).toLatin1() + "\r\n";
}

QString geoZeile(const QString& plz, const QString& name, const QString& lat, const QString& lon)
{
    // Counted from 1, the postcode is field 9, the name field 10, and latitude and longitude are
    // fields 13 and 14, without quotes.
    return QStringLiteral("\"DE\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"%1\";\"%2\";\"\";\"\";%3;%4;\"x\"\r\n")
        .arg(plz, name, lat, lon);
}

// Copies the bytes because offsets such as 58 are not aligned for a 32-bit read. The value is
// taken in the byte order of the machine, and nothing checks the range, so the caller asserts the
// length first.
int32_t le32(const QByteArray& b, int off)
{
    int32_t v;
    std::memcpy(&v, b.constData() + off, 4);
    return v;
}
int16_t le16(const QByteArray& b, int off)
{
    int16_t v;
    std::memcpy(&v, b.constData() + off, 2);
    return v;
}
double dbl(const QByteArray& b, int off)
{
    double v;
    std::memcpy(&v, b.constData() + off, 8);
    return v;
}

// Points the data path at a scratch folder, so sources and databases are written there.
// `settings()` names files in the data folder, while tests that need a working-folder copy write
// it to `settings/` directly below the scratch directory.
class OrtsdatenbankTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetEinstellungen();
        // Set after the reset, which would otherwise discard it; the trailing slash belongs to the
        // path.
        core::einstellungen().NetzWerkPfad = dir.path() + QStringLiteral("/daten/");
        QDir().mkpath(dir.file(QStringLiteral("daten/settings")));
    }
    void TearDown() override { core::resetEinstellungen(); }

    QString settings(const QString& name) const { return dir.file(QStringLiteral("daten/settings/") + name); }
    // A failing ASSERT leaves only this helper, not the calling test, which then continues and
    // fails further down.
    void schreibe(const QString& name, const QByteArray& bytes) { ASSERT_TRUE(testsupport::writeBytes(settings(name), bytes)); }
    // For the load-zone and postcode lists, which are in Windows-1252, unlike the directory in
    // code page 850.
    void schreibeText(const QString& name, const QString& text) { schreibe(name, platform::toCp1252(text)); }
    QByteArray lies(const QString& name) const { return testsupport::readBytes(settings(name)); }

    // Searches from index 1, as slot 0 is a placeholder, and compares 8 bytes because the key
    // field has no terminating zero. The pointer refers into `db.Orte` and is valid until that
    // vector changes.
    const Ort* ort(const Ortsdatenbank& db, const char* key) const
    {
        for (size_t i = 1; i < db.Orte.size(); ++i)
            if (std::memcmp(db.Orte[i].Schluessel, key, 8) == 0)
                return &db.Orte[i];
        return nullptr;
    }

    testsupport::ScratchDir dir;
    platform::ScopedScriptedUi ui;
};

// ---- Layout and round trip ------------------------------------------------------------------

TEST_F(OrtsdatenbankTest, BuiltFilesHoldEveryFieldAtItsOffsetAndLoadBack)
{
    // One state (type 10), one district (40) and one place (60), so that each of the three output
    // files receives exactly one record.
    QByteArray gvz = gvzZeile("10", QStringLiteral("01"), QStringLiteral("Küstenland"))
                     + gvzZeile("40", QStringLiteral("01001"), QStringLiteral("Kreis Möwe"))
                     + gvzZeile("60", QStringLiteral("01001001"), QStringLiteral("Großwürden, Stadt"), 1234, 56789, 42,
                                QStringLiteral("01067"));
    schreibe(QStringLiteral("gvz.asc"), gvz);
    // The first line is a heading and is skipped. The row then gives the key, height 412, wind
    // zone 3, a column that goes unused here, and snow zone "1a".
    schreibeText(QStringLiteral("lasten.csv"), QStringLiteral("kopf\r\n\"01001001\";412;3;0;\"1a\"\r\n"));
    schreibeText(QStringLiteral("geopc_de.txt"), geoZeile(QStringLiteral("01067"), QStringLiteral("Großwürden"),
                                                          QStringLiteral("51.25"), QStringLiteral("13.5")));
    Ortsdatenbank db;
    const BauErgebnis e = baueOrtsdatenbank(db);
    ASSERT_TRUE(e.geschrieben);

    const QByteArray x = lies(QStringLiteral("wsx.dat"));
    // The fields add up without gaps: 8 + 50 + 3 · 4 + 5 + 2 · 8 + 20 + 2 · 2 + 2 + 20 = 137. Any
    // padding in the record would shift the offsets checked below.
    ASSERT_EQ(x.size(), 137);
    EXPECT_EQ(x.mid(0, 8), QByteArray("01001001"));
    // The name is cut at the comma, so ", Stadt" is gone, and the bytes have changed from code
    // page 850 to Windows-1252.
    EXPECT_EQ(x.mid(8, 50), platform::toCp1252(QStringLiteral("Großwürden").leftJustified(50)));
    EXPECT_EQ(le32(x, 58), 1234);
    EXPECT_EQ(le32(x, 62), 56789);
    EXPECT_EQ(le32(x, 66), 42);
    EXPECT_EQ(x.mid(70, 5), QByteArray("01067"));
    EXPECT_EQ(dbl(x, 75), 51.25);
    EXPECT_EQ(dbl(x, 83), 13.5);
    // The reserve is filled with zero bytes, whereas the text fields are padded with blanks.
    EXPECT_EQ(x.mid(91, 20), QByteArray(20, '\0'));
    EXPECT_EQ(le16(x, 111), 412);
    EXPECT_EQ(le16(x, 113), 3);
    EXPECT_EQ(x.mid(115, 2), QByteArray("1a"));
    EXPECT_EQ(x.mid(117, 20), QByteArray("OK").leftJustified(20, ' '));
    // District and state records are just key and name, 58 bytes, with the shorter key padded to
    // 8.
    EXPECT_EQ(lies(QStringLiteral("wsy.dat")),
              QByteArray("01001   ") + platform::toCp1252(QStringLiteral("Kreis Möwe").leftJustified(50)));
    EXPECT_EQ(lies(QStringLiteral("wsz.dat")),
              QByteArray("01      ") + platform::toCp1252(QStringLiteral("Küstenland").leftJustified(50)));

    Ortsdatenbank geladen;
    const OrtsdatenMeldungen m = ladeOrtsdatenbank(geladen);
    EXPECT_TRUE(m.meldungen.isEmpty());
    EXPECT_TRUE(m.protokoll.contains(QStringLiteral("Orte:1 Kreise:1 Länder:1")));
    ASSERT_EQ(geladen.AnzahlOrte, 1);
    ASSERT_EQ(geladen.AnzahlKreise, 1);
    ASSERT_EQ(geladen.AnzahlLaender, 1);
    // Comparing the raw bytes covers all fields at once, including the reserve and the blanks that
    // `ortsname` strips.
    EXPECT_EQ(std::memcmp(&geladen.Orte[1], &db.Orte[1], sizeof(Ort)), 0);
    EXPECT_EQ(ortsname(geladen.Orte[1]), QStringLiteral("Großwürden"));
    EXPECT_EQ(feldText(geladen.Laender[1].Name).trimmed(), QStringLiteral("Küstenland"));
    EXPECT_EQ(feldText(geladen.Orte[1].Reserve), QString(20, QChar(0)));
}

// DOS text is held in a QString with one character per byte, its code being the byte value; that
// is why the input is built with `fromLatin1`.
TEST(OrtsdatenCodeseiten, DosTextTurnsIntoWindowsTextAndBack)
{
    // ä ö ü Ä Ö Ü ß in code page 850.
    const QString dos = QString::fromLatin1("\x84\x94\x81\x8e\x99\x9a\xe1 abc");
    EXPECT_EQ(ASCIItoANSI(dos), QStringLiteral("äöüÄÖÜß abc"));
    EXPECT_EQ(ANSItoASCII(QStringLiteral("äöüÄÖÜß abc")), dos);
    // A box-drawing character has no Windows-1252 form; the column stays.
    EXPECT_EQ(ASCIItoANSI(QString::fromLatin1("a\xc4z")), QStringLiteral("a?z"));
    // The euro sign has no place in code page 850 and becomes a single "?", so fixed columns keep
    // their width.
    EXPECT_EQ(ANSItoASCII(QStringLiteral("€")), QStringLiteral("?"));
}

TEST(OrtsdatenCodeseiten, Utf8HelpersRoundTrip)
{
    testsupport::ScratchDir d;
    const QString t = QStringLiteral("Fläche € ß");
    EXPECT_EQ(utf8ZuText(textZuUtf8(t)), t);
    ASSERT_TRUE(schreibeUtf8Datei(d.file(QStringLiteral("u.txt")), t));
    // Equal bytes also mean that no byte order mark is written in front of the text.
    EXPECT_EQ(testsupport::readBytes(d.file(QStringLiteral("u.txt"))), t.toUtf8());
    EXPECT_EQ(leseUtf8Datei(d.file(QStringLiteral("u.txt"))), t);
}

// ---- Key lookup -----------------------------------------------------------------------------

TEST(OrtsdatenSchluessel, BisectionThenScanFindsEveryKeyAndNoOther)
{
    // Covers the empty list, the smallest sizes, where the ends of a bisection meet at once, and a
    // longer one.
    for (int n : {0, 1, 2, 3, 4, 7, 100}) {
        // Starts with an empty slot 0, so that a hit is the index itself and 0 is free to mean
        // "not found".
        std::vector<Ort> orte(1, Ort{});
        for (int i = 1; i <= n; ++i) {
            Ort o{};
            // Stores even numbers only, in ascending order as bisection requires: for n = 3 the
            // keys are 00000002, 00000004 and 00000006. The odd numbers in between remain as gaps
            // to search for.
            setzeFeld(o.Schluessel, QStringLiteral("0%1").arg(i * 2, 7, 10, QLatin1Char('0')));
            orte.push_back(o);
        }
        for (int i = 1; i <= n; ++i)
            EXPECT_EQ(sucheOrtNachSchluessel(orte, n, QStringLiteral("0%1").arg(i * 2, 7, 10, QLatin1Char('0'))), i)
                << n << " " << i;
        // 0 lies below the smallest key, 1 and 3 are odd and so never stored, and the last two lie
        // above the largest key.
        for (int k : {0, 1, 3, 2 * n + 1, 2 * n + 2})
            EXPECT_EQ(sucheOrtNachSchluessel(orte, n, QStringLiteral("0%1").arg(k, 7, 10, QLatin1Char('0'))), 0)
                << n << " " << k;
    }
}

// ---- The build's cases ----------------------------------------------------------------------

class OrtsdatenBauTest : public OrtsdatenbankTest {
protected:
    // Writes one small set of sources in which almost every place stands for one case of the
    // joins. The three files are linked by place key (directory to load zones) and by postcode and
    // name (directory to coordinates), so a changed row in one affects the expectations of the
    // others.
    void SetUp() override
    {
        OrtsdatenbankTest::SetUp();
        QByteArray gvz = gvzZeile("10", QStringLiteral("01"), QStringLiteral("Nordland"))
                         + gvzZeile("40", QStringLiteral("01001"), QStringLiteral("Kreis Eins"));
        // Captures `gvz` by reference and appends to it, so the order of the calls below is the
        // order of the places in the file.
        const auto ort = [&](const char* key, const char* name, const char* plz) {
            gvz += gvzZeile("60", QString::fromLatin1(key), QString::fromUtf8(name), 100, 200, 0, QString::fromLatin1(plz));
        };
        ort("01001001", "Kommastadt, Stadt", "10001");
        // Five blanks instead of a postcode; the build drops this place, which moves the later
        // ones up by one.
        ort("01001002", "Ohnepostleitzahl", "     ");
        ort("01001003", "Windlos", "10003");
        ort("01001004", "Nichtsda", "10004");
        ort("01001005", "Groß Wortheim", "10005");
        ort("01001006", "Zwanzigweg", "10030");
        ort("01001007", "Leerwort - Dorf", "10007");
        ort("01001008", "Kurzzeile", "10008");
        ort("01001009", "Lückenlos", "10009");
        schreibe(QStringLiteral("gvz.asc"), gvz);
        // The second row lacks the leading zero of its key, so it matches no place and ends up as
        // orphaned wind data. The last row stops after the height and has neither wind nor snow
        // zone.
        schreibeText(QStringLiteral("lasten.csv"),
                     QStringLiteral("\"Schluessel\";\"Hoehe\";\"WZ\";\"x\";\"SLZ\"\r\n"
                                    "\"01001001\";10;2;0;\"2\"\r\n"
                                    "\"1001001\";11;3;0;\"3\"\r\n"
                                    "\"01001003\";20;0;0;\"1\"\r\n"
                                    "\"01001004\";30;0;0;\"\"\r\n"
                                    "\"01001005\";40;1;0;\"1\"\r\n"
                                    "\"01001006\";50;1;0;\"1\"\r\n"
                                    "\"01001007\";60;1;0;\"1\"\r\n"
                                    "\"01001009\";90;4;0;\"3\"\r\n"
                                    "\"01001008\";80\r\n"));
        // Zwanzigweg has postcode 10030, which no line carries. Of its candidates 10051 is 21
        // away, while 10050 and 10010 are both 20 away, and the earlier line must win. The row for
        // 10008 ends after the name and has no coordinates.
        schreibeText(QStringLiteral("geopc_de.txt"),
                     geoZeile(QStringLiteral("10001"), QStringLiteral("Kommastadt"), QStringLiteral("50.1"), QStringLiteral("10.1"))
                         + geoZeile(QStringLiteral("10003"), QStringLiteral("Windlos"), QStringLiteral("50.3"), QStringLiteral("10.3"))
                         + geoZeile(QStringLiteral("10004"), QStringLiteral("Nichtsda"), QStringLiteral("50.4"), QStringLiteral("10.4"))
                         + geoZeile(QStringLiteral("10005"), QStringLiteral("Wortheim Nord"), QStringLiteral("50.5"), QStringLiteral("10.5"))
                         + geoZeile(QStringLiteral("10051"), QStringLiteral("Zwanzigweg"), QStringLiteral("51"), QStringLiteral("11"))
                         + geoZeile(QStringLiteral("10050"), QStringLiteral("Zwanzigweg"), QStringLiteral("50.6"), QStringLiteral("10.6"))
                         + geoZeile(QStringLiteral("10010"), QStringLiteral("Zwanzigweg"), QStringLiteral("49"), QStringLiteral("9"))
                         + geoZeile(QStringLiteral("10007"), QStringLiteral("Anders , Stadt"), QStringLiteral("50.7"), QStringLiteral("10.7"))
                         + geoZeile(QStringLiteral("10009"), QStringLiteral("Lückenlos"), QStringLiteral("50.9"), QStringLiteral("10.9"))
                         + QStringLiteral("\"DE\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"10008\";\"Kurzzeile\"\r\n"));
    }
};

TEST_F(OrtsdatenBauTest, EdgeCasesOfTheJoinsAndTheCheck)
{
    Ortsdatenbank db;
    const BauErgebnis e = baueOrtsdatenbank(db);
    ASSERT_TRUE(e.geschrieben);
    ASSERT_EQ(db.Orte.size(), 9u);   // 8 places: the one without postcode is dropped
    // Position 2 now holds key ...003, because the list closes up over the dropped place.
    EXPECT_EQ(QString::fromLatin1(db.Orte[2].Schluessel, 8), QStringLiteral("01001003"));

    struct Fall {
        const char* key;
        const char* name;      // stored name, trimmed
        double lat, lon;
        int hoehe, wz;
        QByteArray slz;
        const char* status;
    };
    // The status is compared with its blanks: one missing item alone has a leading blank, both
    // together have none. Wind zone 0 counts as a gap only if the snow zone is empty too, hence
    // "OK" for Windlos.
    const Fall faelle[] = {
        {"01001001", "Kommastadt", 50.1, 10.1, 10, 2, "2 ", "OK"},                  // cut at the comma
        {"01001003", "Windlos", 50.3, 10.3, 20, 0, "1 ", "OK"},                     // wind 0 with a snow zone
        {"01001004", "Nichtsda", 50.4, 10.4, 30, 0, "  ", " WIND"},                  // wind 0 without
        {"01001005", "Groß Wortheim", 50.5, 10.5, 40, 1, "1 ", "OK"},               // one common word
        {"01001006", "Zwanzigweg", 50.6, 10.6, 50, 1, "1 ", "OK"},                  // 20 off, first line wins
        {"01001007", "Leerwort - Dorf", 0, 0, 60, 1, "1 ", " GEO"},                 // empty words share nothing
        {"01001008", "Kurzzeile", 0, 0, 80, 0, "  ", "WIND GEO"},                   // short lines take nothing
        {"01001009", "Lückenlos", 50.9, 10.9, 90, 4, "3 ", "OK"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.key);
        // Looked up by key, since the dropped place makes position and key number differ.
        const Ort* o = ort(db, f.key);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(ortsname(*o), QString::fromUtf8(f.name));
        // The unary plus yields a copy. EXPECT_EQ takes its arguments by reference, and a
        // reference cannot bind to an unaligned field of a packed record.
        EXPECT_EQ(+o->GeoBreite, f.lat);
        EXPECT_EQ(+o->GeoLaenge, f.lon);
        EXPECT_EQ(+o->Hoehe, f.hoehe);
        EXPECT_EQ(+o->WindZone, f.wz);
        EXPECT_EQ(QByteArray(o->SchneelastZone, 2), f.slz);
        EXPECT_EQ(QByteArray(o->Status, 20), QByteArray(f.status).leftJustified(20, ' '));
    }

    // The dropped place is not counted here; the counters cover the places that were kept.
    // Kurzzeile lacks zones and coordinates and so counts in both of the following totals.
    EXPECT_EQ(e.ohnePlz, 0);
    EXPECT_EQ(e.ohneZonen, 2);
    EXPECT_EQ(e.ohneGeo, 2);
    EXPECT_EQ(e.meldungen, (QStringList{QStringLiteral("0 keine PLZ"), QStringLiteral("2 kein Wind/Schnee"),
                                        QStringLiteral("2 keine Geodaten")}));
    // One line per gap, so Kurzzeile appears twice, and the gap follows the postcode without a
    // separator.
    EXPECT_EQ(e.list1, (QStringList{
                           QStringLiteral("01001004 Nichtsda                  10004WIND"),
                           QStringLiteral("01001007 Leerwort - Dorf           10007GEO"),
                           QStringLiteral("01001008 Kurzzeile                 10008WIND"),
                           QStringLiteral("01001008 Kurzzeile                 10008GEO"),
                       }));
    // The place lines and the orphaned load-zone line, sorted by text, with their places.
    ASSERT_EQ(e.list2.size(), 9u);
    // Builds the expected line with the name padded to 25 characters, counted as characters and
    // not as UTF-8 bytes, so "Lückenlos" lines up too.
    const auto zeile = [](const char* key, const char* name, const char* rest) {
        return QString::fromLatin1(key) + QStringLiteral(" ") + QString::fromUtf8(name).leftJustified(25)
               + QStringLiteral(" ") + QString::fromLatin1(rest);
    };
    EXPECT_EQ(e.list2[0].text, zeile("01001001", "Kommastadt", "10001:1 OK:"));
    EXPECT_EQ(e.list2[0].ortNr, 1);
    EXPECT_EQ(e.list2[7].text, zeile("01001009", "Lückenlos", "10009:8 OK:"));
    // Sorted last because "1" comes after "0" in the text order, although it was the second row of
    // the source. The place number 0 says that no place belongs to it.
    EXPECT_EQ(e.list2[8].text, QStringLiteral("1001001 Winddaten ohne Ort"));
    EXPECT_EQ(e.list2[8].ortNr, 0);
    // The number after the colon is the place's position in `db.Orte`, here 7, followed by its
    // gaps.
    EXPECT_EQ(e.list2[6].text, zeile("01001008", "Kurzzeile", "10008:7 WIND GEO:"));
    EXPECT_EQ(e.list2[2].text, zeile("01001004", "Nichtsda", "10004:3 WIND:"));
}

TEST_F(OrtsdatenBauTest, CompleteSourcesLeaveNoGaps)
{
    // Replaces the sources written by the fixture, so none of its edge cases take part here.
    schreibe(QStringLiteral("gvz.asc"), gvzZeile("60", QStringLiteral("01001001"), QStringLiteral("Eins"), 1, 2, 3, QStringLiteral("10001"))
                                            + gvzZeile("60", QStringLiteral("01001002"), QStringLiteral("Zwei"), 1, 2, 3, QStringLiteral("10002")));
    // Keys and zones stand without quotes this time and must be read just like the quoted ones.
    schreibeText(QStringLiteral("lasten.csv"), QStringLiteral("k\r\n01001001;5;1;0;1\r\n01001002;6;2;0;2a\r\n"));
    schreibeText(QStringLiteral("geopc_de.txt"), geoZeile(QStringLiteral("10001"), QStringLiteral("Eins"), QStringLiteral("50"), QStringLiteral("10"))
                                                     + geoZeile(QStringLiteral("10002"), QStringLiteral("Zwei"), QStringLiteral("51"), QStringLiteral("11")));
    Ortsdatenbank db;
    const BauErgebnis e = baueOrtsdatenbank(db);
    EXPECT_TRUE(e.list1.isEmpty());
    EXPECT_EQ(e.ohnePlz + e.ohneZonen + e.ohneGeo, 0);
    for (size_t i = 1; i < db.Orte.size(); ++i)
        EXPECT_EQ(feldText(db.Orte[i].Status).trimmed(), QStringLiteral("OK"));
}

// ---- Mended faults --------------------------------------------------------------------------

TEST_F(OrtsdatenBauTest, AMissingSourceStopsTheBuildAndKeepsTheOldFiles)
{
    for (const char* fehlend : {"gvz.asc", "lasten.csv", "geopc_de.txt"}) {
        SCOPED_TRACE(fehlend);
        // Called again by hand to restore the source that the previous pass removed, so exactly
        // one file is missing in each pass.
        SetUp();
        // Recognisable filler in valid record lengths, so that even a partial overwrite would
        // show.
        schreibe(QStringLiteral("wsx.dat"), QByteArray(137, 'x'));
        schreibe(QStringLiteral("wsy.dat"), QByteArray(58, 'y'));
        schreibe(QStringLiteral("wsz.dat"), QByteArray(58, 'z'));
        QFile::remove(settings(QString::fromLatin1(fehlend)));
        // Taken after the removal and before the build, so the comparison below finds any file
        // that the stopped build added or changed.
        const testsupport::Dateibild ohne = testsupport::dateien(dir.path());
        ui->messages.clear();
        Ortsdatenbank db;
        const BauErgebnis e = baueOrtsdatenbank(db);
        EXPECT_FALSE(e.geschrieben);
        EXPECT_EQ(e.meldungen, QStringList{QStringLiteral("Datei %1 fehlt !").arg(QString::fromLatin1(fehlend))});
        // The same text is both returned to the caller and shown to the user.
        EXPECT_EQ(ui->texts(), e.meldungen);
        EXPECT_EQ(testsupport::dateien(dir.path()), ohne);
        EXPECT_EQ(lies(QStringLiteral("wsx.dat")), QByteArray(137, 'x'));
    }
}

TEST_F(OrtsdatenBauTest, AFailedWriteKeepsAllThreeOldFiles)
{
    schreibe(QStringLiteral("wsx.dat"), QByteArray(137, 'x'));
    schreibe(QStringLiteral("wsy.dat"), QByteArray(58, 'y'));
    schreibe(QStringLiteral("wsz.dat"), QByteArray(58, 'z'));
    // A nonzero return makes that step fail. The fault hits the write of wsz.dat while the other
    // two go through, so the test shows that new content for those does not replace the old files
    // on its own.
    platform::setFileStepFault([](platform::FileStep s, const QString& p) {
        return s == platform::FileStep::Write && p.contains(QLatin1String("wsz.dat")) ? 28 : 0;
    });
    Ortsdatenbank db;
    const BauErgebnis e = baueOrtsdatenbank(db);
    // Removed before the first check, because the hook is set globally and would otherwise reach
    // into later tests.
    platform::setFileStepFault({});
    EXPECT_FALSE(e.geschrieben);
    EXPECT_TRUE(e.meldungen.last().startsWith(QStringLiteral("Die Ortsdaten wurden nicht geschrieben: ")));
    EXPECT_EQ(lies(QStringLiteral("wsx.dat")), QByteArray(137, 'x'));
    EXPECT_EQ(lies(QStringLiteral("wsy.dat")), QByteArray(58, 'y'));
    EXPECT_EQ(lies(QStringLiteral("wsz.dat")), QByteArray(58, 'z'));
}

TEST_F(OrtsdatenBauTest, ARebuildReplacesAWorkingFolderCopy)
{
    Ortsdatenbank db;
    ASSERT_TRUE(baueOrtsdatenbank(db).geschrieben);
    // A copy of the same length but older content, as a copy from before a rebuild would be.
    ASSERT_TRUE(testsupport::writeBytes(dir.file(QStringLiteral("settings/wsx.dat")), QByteArray(8 * 137, 'a')));
    // The loader prefers a working copy of equal length, so length alone could not expose the old
    // content; the build itself has to replace the copy.
    ASSERT_TRUE(baueOrtsdatenbank(db).geschrieben);
    EXPECT_EQ(testsupport::readBytes(dir.file(QStringLiteral("settings/wsx.dat"))), lies(QStringLiteral("wsx.dat")));
}

TEST_F(OrtsdatenbankTest, ALargeDirectoryKeepsEveryPlace)
{
    QByteArray gvz;
    QString lasten = QStringLiteral("k\r\n");
    // Large enough to go well beyond the sample; keys are the numbers 1 to 12500 with leading
    // zeros, which keeps them in ascending order.
    const int n = 12500;
    for (int i = 1; i <= n; ++i) {
        const QString key = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
        gvz += gvzZeile("60", key, QStringLiteral("Ort %1").arg(i), 1, 2, 3, QStringLiteral("12345"));
        lasten += key + QStringLiteral(";1;1;0;1\r\n");
    }
    schreibe(QStringLiteral("gvz.asc"), gvz);
    schreibeText(QStringLiteral("lasten.csv"), lasten);
    // An empty file still counts as present, so the build continues and the places merely get no
    // coordinates.
    schreibeText(QStringLiteral("geopc_de.txt"), QString());
    Ortsdatenbank db;
    const BauErgebnis e = baueOrtsdatenbank(db);
    ASSERT_TRUE(e.geschrieben);
    EXPECT_EQ(lies(QStringLiteral("wsx.dat")).size(), n * 137);
    // Looks at the last place, the first to suffer if the list were cut short or its zones were
    // joined only in part.
    EXPECT_EQ(+db.Orte[n].WindZone, 1);
    EXPECT_EQ(ortsname(db.Orte[n]), QStringLiteral("Ort 12500"));
}

// ---- Loader ---------------------------------------------------------------------------------

TEST_F(OrtsdatenbankTest, LoaderCountsWholeRecordsAndNamesTheRest)
{
    Ort o{};
    setzeFeld(o.Schluessel, QStringLiteral("01001001"));
    // The record is written exactly as it lies in memory, which works because its memory layout is
    // the file layout of 137 bytes.
    const QByteArray satz(reinterpret_cast<const char*>(&o), 137);
    // 68 and 69 lie on either side of half a record (68.5), so a count that rounded instead of
    // truncating would report three places from 69 on. 136 is one byte short of a whole record.
    for (int rest : {0, 1, 68, 69, 136}) {
        SCOPED_TRACE(rest);
        schreibe(QStringLiteral("wsx.dat"), satz + satz + QByteArray(rest, 'g'));
        Ortsdatenbank db;
        const OrtsdatenMeldungen m = ladeOrtsdatenbank(db);
        EXPECT_EQ(db.AnzahlOrte, 2);
        // Two records plus the unused slot 0.
        EXPECT_EQ(db.Orte.size(), 3u);
        const bool zeile = std::any_of(m.protokoll.begin(), m.protokoll.end(), [](const QString& z) {
            return z.contains(QLatin1String("nach dem letzten ganzen Satz"));
        });
        // The log line must appear for any remainder and must be absent when the length divides
        // evenly.
        EXPECT_EQ(zeile, rest != 0);
        EXPECT_TRUE(m.meldungen.isEmpty());   // districts and states missing, places there
    }
}

TEST_F(OrtsdatenbankTest, LoaderReadsASameLengthWorkingCopyAndIgnoresAnother)
{
    // The two records differ in their name alone, which reveals the file that was read.
    Ort a{}, b{};
    setzeFeld(a.Name, QStringLiteral("Daten"));
    setzeFeld(b.Name, QStringLiteral("Kopie"));
    schreibe(QStringLiteral("wsx.dat"), QByteArray(reinterpret_cast<const char*>(&a), 137));
    schreibe(QStringLiteral("wsy.dat"), QByteArray(58, ' '));
    ASSERT_TRUE(testsupport::writeBytes(dir.file(QStringLiteral("settings/wsx.dat")),
                                        QByteArray(reinterpret_cast<const char*>(&b), 137)));
    Ortsdatenbank db;
    ladeOrtsdatenbank(db);
    // Both files are 137 bytes long, so the copy in the working folder takes precedence.
    EXPECT_EQ(ortsname(db.Orte[1]), QStringLiteral("Kopie"));

    // Now the copy has two records, 274 bytes against 137, and is passed over in favour of the
    // data folder.
    ASSERT_TRUE(testsupport::writeBytes(dir.file(QStringLiteral("settings/wsx.dat")),
                                        QByteArray(reinterpret_cast<const char*>(&b), 137) + QByteArray(137, ' ')));
    ladeOrtsdatenbank(db);
    // The same `db` is loaded a second time: its contents are replaced, not added to, so the count
    // stays at 1.
    EXPECT_EQ(db.AnzahlOrte, 1);
    EXPECT_EQ(ortsname(db.Orte[1]), QStringLiteral("Daten"));
    EXPECT_EQ(db.AnzahlKreise, 1);
}

TEST_F(OrtsdatenbankTest, LoaderAsksForTheFilesOnlyWhenAllThreeAreEmpty)
{
    Ortsdatenbank db;
    OrtsdatenMeldungen m = ladeOrtsdatenbank(db);
    EXPECT_EQ(m.meldungen, QStringList{ortstexte::DatenFehlen});
    EXPECT_EQ(ui->texts(), QStringList{ortstexte::DatenFehlen});
    EXPECT_EQ(db.AnzahlOrte + db.AnzahlKreise + db.AnzahlLaender, 0);

    // An empty file, a missing one and one with a single record: one filled file is enough to
    // suppress the message.
    schreibe(QStringLiteral("wsx.dat"), QByteArray());
    schreibe(QStringLiteral("wsz.dat"), QByteArray(58, ' '));
    m = ladeOrtsdatenbank(db);
    EXPECT_TRUE(m.meldungen.isEmpty());
    EXPECT_EQ(db.AnzahlOrte, 0);
    EXPECT_EQ(db.AnzahlLaender, 1);
    // The log opens and closes with fixed lines even though no places were loaded.
    EXPECT_EQ(m.protokoll.first(), QStringLiteral("WindSchnee Daten laden"));
    EXPECT_TRUE(m.protokoll.last().startsWith(QStringLiteral("WS Daten laden:")));
}

// ---- The shipped sample ---------------------------------------------------------------------

TEST_F(OrtsdatenbankTest, SampleListsRebuildTheShippedDatabase)
{
    const QString quelle = testsupport::quellPfad("/data/settings/");
    // The lists are copied into the scratch folder, so the build writes its results there and not
    // into the source tree.
    for (const char* n : {"gvz.asc", "lasten.csv", "geopc_de.txt"})
        schreibe(QString::fromLatin1(n), testsupport::readBytes(quelle + QString::fromLatin1(n)));
    Ortsdatenbank db;
    const BauErgebnis e = baueOrtsdatenbank(db);
    ASSERT_TRUE(e.geschrieben);
    // Regenerating the shipped files after a change of the generator.
    if (qEnvironmentVariableIsSet("TEGRION_ORTSDATEN_ERNEUERN")) {
        // Runs only when the variable is set, and before the comparison below, which then reads
        // the files just written.
        for (const char* n : {"wsx.dat", "wsy.dat", "wsz.dat"})
            ASSERT_TRUE(testsupport::writeBytes(quelle + QString::fromLatin1(n), lies(QString::fromLatin1(n))));
    }
    // Compared byte for byte, so a change to the record layout, the joins or the lists shows up
    // here until the shipped files are regenerated.
    for (const char* n : {"wsx.dat", "wsy.dat", "wsz.dat"}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(lies(QString::fromLatin1(n)), testsupport::readBytes(quelle + QString::fromLatin1(n)));
    }
    // The sample has its gaps of every kind, and most places are complete.
    EXPECT_GT(e.ohneZonen, 0);
    EXPECT_GT(e.ohneGeo, 0);
    // The size includes slot 0, so more than 250 means at least 250 places.
    EXPECT_GT(db.Orte.size(), 250u);
}

} // namespace
