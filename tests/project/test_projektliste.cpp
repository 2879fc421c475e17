#include "ProjektTestSupport.h"
#include "core/CoreHooks.h"
#include "project/ProjektDatei.h"
#include "project/ProjektListe.h"
#include "project/ProjektSperre.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

using namespace project;
using projekttest::ProjektFixture;
using testsupport::readBytes;
using testsupport::writeBytes;

class ProjektListeTest : public ProjektFixture {
protected:
    void mkdir(const QString& rel) { ASSERT_TRUE(QDir().mkpath(dir.file(rel))); }
    void dachDatei(int p, int d, const QByteArray& name)
    {
        QByteArray b = "'START DACH\r\nDachNummer; " + QByteArray::number(d) + "\r\n";
        if (!name.isNull())
            b += "Name;\"" + name + "\"\r\nBemerkung;\"\"\r\n";
        b += "'ENDE DACH\r\n";
        ASSERT_TRUE(writeBytes(dir.file(QString("projekte/pro%1/dach%2.dac").arg(p).arg(d)), b));
    }
};

TEST(ProjektNamen, NumbersInNamesAndTheirListForm)
{
    const std::pair<int64_t, const char*> vier[] = {
        {0, "0000"}, {5, "0005"}, {123, "0123"}, {9999, "9999"}, {10000, "10000"}, {12345, "12345"}, {-5, "-5"}};
    for (const auto& [n, text] : vier)
        EXPECT_EQ(vierStellig(n), text) << n;

    const std::pair<const char*, int32_t> projekte[] = {
        {"pro5", 5}, {"PRO12", 12}, {"pro7.pro", 7}, {"pro-1", -1}, {"notiz.txt", 0}, {"pro 3", 3}, {"pro", 0}};
    for (const auto& [name, n] : projekte)
        EXPECT_EQ(projektNrAusName(name), n) << name;

    const std::pair<const char*, int32_t> daecher[] = {{"dach12.dac", 12}, {"DACH3.DAC", 3}, {"dach2", 2}, {"dach", 0}};
    for (const auto& [name, n] : daecher)
        EXPECT_EQ(dachNrAusName(name), n) << name;

    const std::pair<const char*, bool> eintraege[] = {{"pro-1", false}, {"PRO-1", false}, {"pro0", false},
                                                      {"PRO007", false}, {"pro0x", false}, {"pro1", true},
                                                      {"pro10", true}, {"notiz.txt", true}, {"pro-12", true}};
    for (const auto& [name, ja] : eintraege)
        EXPECT_EQ(istProjektEintrag(name), ja) << name;

    const std::pair<const char*, bool> ordner[] = {
        {"dach1", true}, {"DACH2", true}, {"Dachbild", true}, {"dach1.dac", false}, {"dac", false}, {"xdach1", false}};
    for (const auto& [name, ja] : ordner)
        EXPECT_EQ(istDachordner(name), ja) << name;
}

TEST_F(ProjektListeTest, ItemsAndBothSortOrders)
{
    legeProjektAn(1, "beta");
    legeProjektAn(2, "alpha");
    legeProjektAn(12, "abc");
    legeProjektAn(13, "ABC");
    mkdir("projekte/pro4");        // no project file: listed as such, not as locked
    mkdir("projekte/pro-1");
    mkdir("projekte/PRO0");
    mkdir("projekte/pro007");
    ASSERT_TRUE(writeBytes(dir.file("projekte/notiz.txt"), "x"));   // a stray file has no project file either

    int meldungen = 0;
    dienste().projektListeGeaendert = [&] { ++meldungen; };
    state().Combo1ListIndex = 2;

    fuelleProjektListe(0);
    ASSERT_EQ(state().Combo1.size(), 6);
    EXPECT_EQ(QSet<QString>(state().Combo1.begin(), state().Combo1.begin() + 2),
              (QSet<QString>{"0004  ohne Projektdatei", "0000  ohne Projektdatei"}));
    EXPECT_EQ(state().Combo1.mid(2), (QStringList{"0013 ABC", "0012 abc", "0002 alpha", "0001 beta"}));
    EXPECT_EQ(state().FreierProjektIndex, 5);
    EXPECT_EQ(state().Combo1ListIndex, -1);
    EXPECT_EQ(meldungen, 1);

    state().projekt.Projektnummer = 13;
    fuelleProjektListe(1);
    EXPECT_EQ(state().Combo1, (QStringList{"0000  ohne Projektdatei", "0004  ohne Projektdatei", "0001 beta",
                                           "0002 alpha", "0012 abc", "0013 ABC"}));
    EXPECT_EQ(state().FreierProjektIndex, 4);   // the current project is never the free one
}

TEST_F(ProjektListeTest, OwnProjectAndNamesWithGesperrt)
{
    legeProjektAn(3, "Halle gesperrt");
    mkdir("projekte/pro7");   // the open project, whose file this process cannot read
    state().projekt.Projektnummer = 7;
    state().projekt.Name = "Offen";
    fuelleProjektListe(1);
    EXPECT_EQ(state().Combo1, (QStringList{"0003 Halle gesperrt", "0007 Offen"}));
    EXPECT_EQ(state().FreierProjektIndex, -1);
}

TEST_F(ProjektListeTest, NoProjectsFolderGivesAnEmptyList)
{
    state().Combo1 = QStringList{"alt"};
    fuelleProjektListe(0);
    EXPECT_TRUE(state().Combo1.isEmpty());
    EXPECT_EQ(state().FreierProjektIndex, -1);
    EXPECT_EQ(zaehleProjekte(), 0);
    EXPECT_EQ(zaehleDaecher(), 0);
}

TEST_F(ProjektListeTest, FreeProjectNumber)
{
    legeProjektAn(1, "a");
    legeProjektAn(2, "b");
    legeProjektAn(4, "d");
    // A folder without its project file still holds what it holds (roofs, or anything): a new
    // project does not land in it; nor where a file or a link takes the folder's name.
    mkdir("projekte/pro3/dach1");
    mkdir("projekte/pro5");
    ASSERT_TRUE(writeBytes(dir.file("projekte/pro6"), "x"));
    ASSERT_TRUE(QFile::link("pro1", dir.file("projekte/pro7")));
    EXPECT_EQ(freieProjektnummer(), 8);
    EXPECT_EQ(projektnummerBelegt(4), 4);
    EXPECT_EQ(projektnummerBelegt(3), -1);
    ASSERT_TRUE(QDir(dir.file("projekte/pro5")).removeRecursively());
    EXPECT_EQ(freieProjektnummer(), 5);
}

TEST_F(ProjektListeTest, NoFreeNumberAboveTheListRange)
{
    // Every number taken: the folders are links to one project folder, which is quick to make.
    legeProjektAn(1, "a");
    for (int n = 2; n <= 9999; ++n)
        ASSERT_TRUE(QFile::link("pro1", dir.file(QString("projekte/pro%1").arg(n))));
    EXPECT_EQ(freieProjektnummer(), -1);
    QFile::remove(dir.file("projekte/pro9999"));
    EXPECT_EQ(freieProjektnummer(), 9999);
}

TEST_F(ProjektListeTest, RoofListSortedByNumber)
{
    legeProjektAn(2, "Zwei");
    dachDatei(2, 2, "S\xFC" "d");
    dachDatei(2, 10, "Nord");
    dachDatei(2, 1, QByteArray());
    dachDatei(2, 3, "1 Lager");
    ASSERT_TRUE(writeBytes(dir.file("projekte/pro2/dach3.jpg"), "jpg"));
    state().projekt.Projektnummer = 2;
    state().Combo2ListIndex = 1;
    fuelleDachListe();
    EXPECT_EQ(state().Combo2, (QStringList{" 1 Dach", " 2 Süd", " 3 1 Lager", " 10 Nord"}));
    EXPECT_EQ(state().Combo2ListIndex, -1);
    EXPECT_EQ(state().projekt.Dachz, 4);
    // In the order the files were found, not sorted.
    EXPECT_EQ(state().projekt.DachNr, (std::vector<int32_t>{0, 1, 10, 2, 3}));

    state().projekt.Projektnummer = 5;
    fuelleDachListe();
    EXPECT_TRUE(state().Combo2.isEmpty());
    EXPECT_EQ(state().projekt.Dachz, 0);
}

TEST_F(ProjektListeTest, RoofNameFromFile)
{
    const std::pair<QByteArray, const char*> faelle[] = {
        {"'START DACH\r\nName;\"Ost\"\r\n", "Ost"},
        {"'START DACH\r\nDachNummer; 1\r\n", ""},
        {"Name;\"offen", ""},
        {"Name;", ""},
        {"name;\"klein\"\r\nName;\"Gross\"\r\n", "Gross"},
    };
    for (const auto& [inhalt, name] : faelle) {
        ASSERT_TRUE(writeBytes(dir.file("d.dac"), inhalt));
        EXPECT_EQ(dachNameAusDatei("d.dac"), name) << inhalt.toStdString();
    }
    EXPECT_EQ(dachNameAusDatei("fehlt.dac"), QString());
}

TEST_F(ProjektListeTest, CountsProjectsAndRoofFolders)
{
    legeProjektAn(1, "a");
    mkdir("projekte/pro1/dach1");
    mkdir("projekte/pro1/DACH2");
    dachDatei(1, 1, "x");
    mkdir("projekte/pro2/dach1");
    ASSERT_TRUE(writeBytes(dir.file("projekte/notiz.txt"), "x"));
    EXPECT_EQ(zaehleProjekte(), 3);
    EXPECT_EQ(zaehleDaecher(), 3);
    EXPECT_EQ(zaehleDaecherImOrdner("projekte\\pro1\\"), 2);
    EXPECT_EQ(zaehleDaecherImOrdner("projekte\\fehlt\\"), 0);

    installiereCoreHooks();
    EXPECT_EQ(core::hooks().zaehleProjekte(), 3);
    EXPECT_EQ(core::hooks().zaehleDaecher(), 3);
    core::resetHooks();
}

// An old-layout file projekte/<stem>.pro (the stem: its name up to the first dot, matched without
// regard to case) becomes the record of its project only where that project has none: the record
// is made, never written over, and the old file goes once the record reads back the same. Where
// anything stands at the record's name, the old file stays as it is and the protocol names both.
// Of two old files of one project, the one named as the record itself (pro5.pro) is the record.
// Whatever stays, the project is listed once: an old file beside its folder is no project.
TEST_F(ProjektListeTest, OldLayoutFilesBecomeARecordOnlyWhereTheProjectHasNone)
{
    const QByteArray satz = "'PROJEKT START\r\nName;\"Aktuell\"\r\n'PROJEKT ENDE\r\n";
    const QByteArray altSatz = "'PROJEKT START\r\nName;\"Alt\"\r\n'PROJEKT ENDE\r\n";
    const QByteArray kopieSatz = "'PROJEKT START\r\nName;\"Kopie\"\r\n'PROJEKT ENDE\r\n";
    enum class Ort { KeinOrdner, OrdnerOhneSatz, Satz, VerweisInsNichts, Ordner };
    const struct {
        const char* alt;
        Ort ort;   // what stands at projekte/pro5/projekt.pro
        bool wird;  // the old file becomes the record
        const char* kopie = nullptr;   // an older copy beside it, kept
    } faelle[] = {
        {"pro5.pro", Ort::Satz, false},
        {"pro5.alt.pro", Ort::Satz, false},
        {"PRO5.sicher.pro", Ort::Satz, false},
        {"pro5.pro", Ort::VerweisInsNichts, false},
        {"pro5.pro", Ort::Ordner, false},
        {"pro5.pro", Ort::KeinOrdner, true},
        {"pro5.alt.pro", Ort::OrdnerOhneSatz, true},
        {"PRO5.sicher.pro", Ort::OrdnerOhneSatz, true},
        {"pro5.pro", Ort::KeinOrdner, true, "pro5.alt.pro"},
        {"PRO5.pro", Ort::OrdnerOhneSatz, true, "pro5.sicher.pro"},
    };
    int nr = 0;
    for (const auto& f : faelle) {
        const QString daten = QStringLiteral("fall%1/").arg(++nr);
        SCOPED_TRACE(daten.toStdString() + f.alt);
        project::resetState();
        core::resetProtokoll();
        core::einstellungen().NetzWerkPfad = daten;
        const QString alt = daten + QStringLiteral("projekte/") + QLatin1String(f.alt);
        const QString ziel = daten + QStringLiteral("projekte/pro5/projekt.pro");
        ASSERT_TRUE(QDir().mkpath(daten + (f.ort == Ort::KeinOrdner ? QStringLiteral("projekte") : QStringLiteral("projekte/pro5"))));
        switch (f.ort) {
        case Ort::Satz: ASSERT_TRUE(writeBytes(ziel, satz)); break;
        case Ort::VerweisInsNichts: ASSERT_TRUE(QFile::link(QStringLiteral("nirgends.pro"), ziel)); break;
        case Ort::Ordner: ASSERT_TRUE(QDir().mkpath(ziel)); break;
        default: break;
        }
        ASSERT_TRUE(writeBytes(alt, altSatz));
        const QString kopie = f.kopie ? daten + QStringLiteral("projekte/") + QLatin1String(f.kopie) : QString();
        ASSERT_TRUE(!f.kopie || writeBytes(kopie, kopieSatz));
        // The one protocol line of the conversion names the record and the old file that stays.
        const auto genannt = [&ziel](const QString& bleibt) {
            const QStringList zeilen = core::protokoll().zeilen().filter(QStringLiteral("F:verschiebeAlteProjektdateien:"));
            EXPECT_EQ(zeilen.size(), 1) << zeilen.join(QLatin1Char('\n')).toStdString();
            const QString zeile = zeilen.value(0);
            EXPECT_TRUE(zeile.contains(ziel) && zeile.endsWith(bleibt)) << zeile.toStdString();
        };

        fuelleProjektListe(1);
        EXPECT_EQ(state().Combo1.filter(QRegularExpression(QStringLiteral("^0005 "))).size(), 1)
            << state().Combo1.join(QLatin1Char('|')).toStdString();
        if (f.wird) {
            EXPECT_EQ(readBytes(ziel), altSatz);
            EXPECT_FALSE(QFileInfo::exists(alt));
            EXPECT_TRUE(state().Combo1.contains("0005 Alt"));
            if (f.kopie) {
                EXPECT_EQ(readBytes(kopie), kopieSatz);
                genannt(kopie);
            }
            continue;
        }
        EXPECT_EQ(readBytes(alt), altSatz);
        switch (f.ort) {
        case Ort::Satz:
            EXPECT_EQ(readBytes(ziel), satz);
            EXPECT_TRUE(state().Combo1.contains("0005 Aktuell"));
            break;
        case Ort::VerweisInsNichts:
            EXPECT_TRUE(QFileInfo(ziel).isSymLink());
            EXPECT_FALSE(QFileInfo::exists(daten + QStringLiteral("projekte/pro5/nirgends.pro")));
            break;
        default:
            EXPECT_TRUE(QFileInfo(ziel).isDir());
            break;
        }
        genannt(alt);
    }
}
