/*
 * Checks the writing and reading of projekt.pro and the lock that goes with an open project.
 * saveProject writes ProjektEingabe when its last argument is 0 and the open record
 * state().projekt when it is 1. ladeProjektHeader replaces state().projekt and, with 1 as second
 * argument, moves the lock to the project it loads; q and text tell success, a missing file and a
 * failed lock apart. Several tests share one full sample record and its exact bytes, which pins
 * the format down to blanks and quotes.
 */
#include "ProjektTestSupport.h"
#include "project/ProjektDatei.h"
#include "project/ProjektSperre.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace project;
using projekttest::ProjektFixture;
using testsupport::readBytes;
using testsupport::writeBytes;

namespace {

// Must match VollesProjektDatei field by field; whoever changes one has to change the other.
Projekt vollesProjekt()
{
    Projekt p;
    p.Projektnummer = 12;
    p.Name = QStringLiteral("Halle Süd");
    p.KName = QStringLiteral("Müller GmbH");
    p.KStrasse = QStringLiteral("Hauptstr. 5");
    p.KOrt = QStringLiteral("Köln");
    p.KPlz = 1234;
    p.KLand = QStringLiteral("Deutschland");
    p.KMHoehe = 53;
    p.KSLZ = QStringLiteral("1a");
    p.KWZ = QStringLiteral("2");
    p.GelaendeKategorie = QStringLiteral("0");
    p.Telefon = QStringLiteral("0221 123");
    p.EMail = QStringLiteral("a@b.de");
    return p;
}

// The umlauts are single Latin-1 bytes, \xFC for ü and \xF6 for ö. The literal is split before the
// d because a hex escape takes in following hex digits, and \xFCd would be one escape. Postcode
// and height are quoted with a blank on either side, the project number is bare.
const QByteArray VollesProjektDatei =
    "'PROJEKT START\r\n"
    "Projektnummer; 12\r\n"
    "Name;\"Halle S\xFC" "d\"\r\n"
    "KName;\"M\xFCller GmbH\"\r\n"
    "KStrasse;\"Hauptstr. 5\"\r\n"
    "KOrt;\"K\xF6ln\"\r\n"
    "KPlz;\" 1234 \"\r\n"
    "KLand;\"Deutschland\"\r\n"
    "KMHoehe;\" 53 \"\r\n"
    "KSLZ;\"1a\"\r\n"
    "KWZ;\"2\"\r\n"
    "Gelaendekategorie;\"0\"\r\n"
    "Telefon;\"0221 123\"\r\n"
    "EMail;\"a@b.de\"\r\n"
    "'PROJEKT ENDE\r\n";

// Compares the thirteen fields the file stores. Dirty, Dachz and Combo1index are not among them
// and need their own checks.
void erwarteGleich(const Projekt& a, const Projekt& b)
{
    EXPECT_EQ(a.Projektnummer, b.Projektnummer);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.KName, b.KName);
    EXPECT_EQ(a.KStrasse, b.KStrasse);
    EXPECT_EQ(a.KOrt, b.KOrt);
    EXPECT_EQ(a.KPlz, b.KPlz);
    EXPECT_EQ(a.KLand, b.KLand);
    EXPECT_EQ(a.KMHoehe, b.KMHoehe);
    EXPECT_EQ(a.KSLZ, b.KSLZ);
    EXPECT_EQ(a.KWZ, b.KWZ);
    EXPECT_EQ(a.GelaendeKategorie, b.GelaendeKategorie);
    EXPECT_EQ(a.Telefon, b.Telefon);
    EXPECT_EQ(a.EMail, b.EMail);
}

} // namespace

class ProjektDateiTest : public ProjektFixture {};

TEST_F(ProjektDateiTest, WritesTheWholeFileAndReadsItBack)
{
    state().ProjektEingabe = vollesProjekt();
    // The open project has the same number as the record being saved, which is why the save may
    // clear its Dirty mark.
    state().projekt.Projektnummer = 12;
    state().projekt.Dirty = 1;
    ASSERT_TRUE(saveProject(QString(), 0, 0));
    EXPECT_EQ(readBytes(dir.file("projekte/pro12/projekt.pro")), VollesProjektDatei);
    EXPECT_EQ(state().projekt.Dirty, 0);

    int q = -1;
    QString text = "x";
    ladeProjektHeader(12, 0, q, text);
    EXPECT_EQ(q, 0);
    EXPECT_EQ(text, QString());
    erwarteGleich(state().projekt, vollesProjekt());
    EXPECT_EQ(state().ProjektSperreNr, 0);   // p = 0 takes no lock
}

TEST_F(ProjektDateiTest, WritesProjektWithAltIntoAGivenFileAndAppends)
{
    state().projekt = vollesProjekt();
    // A different number in the input record shows that it is not used: with 1 as last argument
    // the bytes and the folder pro12 both come from state().projekt.
    state().ProjektEingabe.Projektnummer = 3;
    const QString ziel = dir.file("export/P12D1.exp");
    QDir().mkpath(dir.file("export"));
    ASSERT_TRUE(saveProject(ziel, 0, 1));
    EXPECT_EQ(readBytes(ziel), VollesProjektDatei);
    // The project's folders are made whatever the target.
    EXPECT_TRUE(QFileInfo(dir.file("projekte/pro12")).isDir());
    EXPECT_FALSE(QFileInfo::exists(dir.file("projekte/pro12/projekt.pro")));

    // With 1 as second argument the record goes behind the existing one, so the file then holds it
    // twice.
    ASSERT_TRUE(saveProject(ziel, 1, 1));
    EXPECT_EQ(readBytes(ziel), VollesProjektDatei + VollesProjektDatei);
}

// Only the open project's own file takes its changes: an export copy or another project's
// record leaves them marked, so that a road that leaves the project still saves or asks.
TEST_F(ProjektDateiTest, OnlyTheOwnFileClearsTheChangeMark)
{
    state().projekt = vollesProjekt();
    state().projekt.Dirty = 1;
    QDir().mkpath(dir.file("export"));
    ASSERT_TRUE(saveProject(dir.file("export/P12D1.exp"), 0, 1));
    EXPECT_EQ(state().projekt.Dirty, 1);
    state().ProjektEingabe = vollesProjekt();
    state().ProjektEingabe.Projektnummer = 3;
    // The first save had the open record but a foreign target. This one goes to a regular
    // projekt.pro, but for number 3 while 12 is open, so the mark stays again.
    ASSERT_TRUE(saveProject(QString(), 0, 0));
    EXPECT_EQ(state().projekt.Dirty, 1);
    EXPECT_FALSE(QFileInfo::exists(dir.file("projekte/pro12/projekt.pro")));
    ASSERT_TRUE(saveProject(QString(), 0, 1));
    EXPECT_EQ(readBytes(dir.file("projekte/pro12/projekt.pro")), VollesProjektDatei);
    EXPECT_EQ(state().projekt.Dirty, 0);
}

TEST_F(ProjektDateiTest, FailedWriteIsReportedAndKeepsTheProjectChanged)
{
    state().ProjektEingabe = vollesProjekt();
    state().projekt.Dirty = 1;
    // A folder where the file should be: the write cannot succeed.
    QDir().mkpath(dir.file("projekte/pro12/projekt.pro"));
    EXPECT_FALSE(saveProject(QString(), 0, 0));
    EXPECT_EQ(state().projekt.Dirty, 1);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.startsWith("Das Projekt konnte nicht gespeichert werden:"));
}

TEST_F(ProjektDateiTest, ReaderTakesEitherSeparatorAndAnyKeyCase)
{
    const QByteArray semikolon = VollesProjektDatei;
    QByteArray gleich = semikolon;
    gleich.replace(";", "=");
    // This variant must still give the sample record. The number 99 is overruled by folder 12,
    // "01234" becomes 1234, "52.6" is rounded to 53, and the key Unbekannt is skipped. Keys vary
    // in case, and kstrasse uses = while the other lines use a semicolon, so the separator has to
    // be found line by line.
    QByteArray klein = "'PROJEKT START\r\nprojektnummer; 99\r\nname;\"Halle S\xFC" "d\"\r\nKNAME;\"M\xFCller GmbH\"\r\n"
                       "kstrasse=\"Hauptstr. 5\"\r\nKort;\"K\xF6ln\"\r\nkplz;\"01234\"\r\nkland;\"Deutschland\"\r\n"
                       "kmhoehe;\"52.6\"\r\nkslz;\"1a\"\r\nkwz;\"2\"\r\nGelaendeKategorie;\"0\"\r\n"
                       "TELEFON;\"0221 123\"\r\nemail;\"a@b.de\"\r\nUnbekannt;\"x\"\r\n'PROJEKT ENDE\r\n";
    for (const QByteArray& datei : {semikolon, gleich, klein}) {
        SCOPED_TRACE(datei.left(60).toStdString());
        ASSERT_TRUE(writeBytes(dir.file("projekte/pro12/projekt.pro"), datei));
        int q = 0;
        QString text;
        ladeProjektHeader(12, 0, q, text);
        EXPECT_EQ(q, 0);
        erwarteGleich(state().projekt, vollesProjekt());
    }
    // The postcode 01234 is written back as the number 1234.
    state().ProjektEingabe = state().projekt;
    ASSERT_TRUE(saveProject(QString(), 0, 0));
    EXPECT_TRUE(readBytes(dir.file("projekte/pro12/projekt.pro")).contains("\r\nKPlz;\" 1234 \"\r\n"));
}

TEST_F(ProjektDateiTest, NumberComesFromTheFolderAndEmptyValuesLeaveFieldsEmpty)
{
    // Two forms of an empty value: nothing after the separator, and an empty pair of quotes. The
    // text here becomes an empty string, the number 0.
    legeProjektAn(4, "Vier", "KName;\r\nKPlz;\"\"\r\n");
    // Values as left from an earlier project; without them the reset checked below would not show.
    state().projekt.Dachz = 3;
    state().projekt.Dirty = 1;
    state().projekt.Combo1index = 5;
    int q = 0;
    QString text;
    ladeProjektHeader(4, 0, q, text);
    EXPECT_EQ(state().projekt.Projektnummer, 4);
    EXPECT_EQ(state().projekt.Name, "Vier");
    EXPECT_EQ(state().projekt.KName, QString());
    EXPECT_EQ(state().projekt.KPlz, 0);
    // The record is replaced whole: list fields start empty.
    EXPECT_EQ(state().projekt.Dachz, 0);
    EXPECT_EQ(state().projekt.Dirty, 0);
    EXPECT_EQ(state().projekt.Combo1index, 0);
}

TEST_F(ProjektDateiTest, SiteCheckTexts)
{
    const QString nl = "\r\n";
    struct Fall {
        int hoehe;
        const char* slz;
        const char* wz;
        const char* gk;
        QString erwartet;
    };
    // The text starts with Pr: and the project number, then gives one line per finding, as the
    // second row shows with two. Snow zone "1A" is refused while "2a" passes, so letter case
    // counts there. An empty terrain category passes, but an empty wind or snow zone is reported,
    // without a value in brackets. The blank before some messages is part of the text.
    const Fall faelle[] = {
        {100, "2", "2", "0", QString()},
        {0, "2", "", "0", "Pr:7:" + nl + "Falsche Ortshöhe 0 m" + nl + "Falsche Windzone"},
        {100, "1A", "2", "0", "Pr:7:" + nl + "Falsche Schneelastzone(1A)"},
        {100, "2a", "2", "0", QString()},
        {100, "2", "2", "12", QString()},
        {100, "2", "2", "", QString()},
        {100, "2", "2", "3", "Pr:7:" + nl + " Falsche Geländekategorie(3)"},
        {100, "2", "5", "0", "Pr:7:" + nl + " Falsche Windzone(5)"},
        {100, "", "2", "0", "Pr:7:" + nl + "Falsche Schneelastzone"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(QString("%1/%2/%3/%4").arg(f.hoehe).arg(f.slz, f.wz, f.gk).toStdString());
        Projekt p;
        p.Projektnummer = 7;
        p.KMHoehe = f.hoehe;
        p.KSLZ = f.slz;
        p.KWZ = f.wz;
        p.GelaendeKategorie = f.gk;
        state().ProjektEingabe = p;
        // The finding comes from the reader, so each case is written to the file first.
        ASSERT_TRUE(saveProject(QString(), 0, 0));
        int q = 0;
        QString text;
        ladeProjektHeader(7, 0, q, text);
        // A finding is only a notice: q stays 0 and the project counts as loaded.
        EXPECT_EQ(q, 0);
        EXPECT_EQ(text, f.erwartet);
    }
}

TEST_F(ProjektDateiTest, LightReaderGivesTheNameOrReportsTheProjectLocked)
{
    legeProjektAn(1, "Eins");
    // A file without a Name line: it can be read, so it is not reported as locked and the name
    // comes back empty.
    ASSERT_TRUE(writeBytes(projektDatei(2), "'PROJEKT START\r\nProjektnummer; 2\r\nKOrt;\"Bonn\"\r\n'PROJEKT ENDE\r\n"));
    QDir().mkpath(dir.file("projekte/pro3"));
    state().projekt.Name = "bleibt";

    int gesperrt = -1;
    QString name;
    ladeProjektHeaderNeu(1, gesperrt, name);
    EXPECT_EQ(gesperrt, 0);
    EXPECT_EQ(name, "Eins");
    ladeProjektHeaderNeu(2, gesperrt, name);
    EXPECT_EQ(gesperrt, 0);
    EXPECT_EQ(name, QString());
    ladeProjektHeaderNeu(3, gesperrt, name);   // folder without projekt.pro: held by nobody
    EXPECT_EQ(gesperrt, 2);
    EXPECT_EQ(name, QString());
    EXPECT_EQ(state().projekt.Name, "bleibt");
    EXPECT_EQ(state().ProjektSperreNr, 0);
}

TEST_F(ProjektDateiTest, OpeningMovesTheLockAndSavingKeepsIt)
{
    legeProjektAn(1, "Eins");
    legeProjektAn(2, "Zwei");
    int q = 0;
    QString text;
    ladeProjektHeader(1, 1, q, text);
    ASSERT_EQ(q, 0);
    EXPECT_NE(state().ProjektSperreNr, 0);
    EXPECT_EQ(pruefeSperre(projektDatei(1)), SperrZustand::Eigen);

    ladeProjektHeader(2, 1, q, text);
    ASSERT_EQ(q, 0);
    EXPECT_EQ(state().projekt.Name, "Zwei");
    // Taking the lock on 2 frees the one on 1, and the lock file of 1 is gone as well.
    EXPECT_EQ(pruefeSperre(projektDatei(1)), SperrZustand::Frei);
    EXPECT_FALSE(QFileInfo::exists(sperrDatei(1)));
    EXPECT_EQ(pruefeSperre(projektDatei(2)), SperrZustand::Eigen);
    EXPECT_EQ(eigeneSperre(projektDatei(2)), state().ProjektSperreNr);

    // Writing the open project, or another one, leaves the lock where it is.
    state().ProjektEingabe = state().projekt;
    state().ProjektEingabe.Name = "Zwei neu";
    ASSERT_TRUE(saveProject(QString(), 0, 0));
    // Number 9 is written while 2 stays open; this must not move the lock.
    state().ProjektEingabe.Projektnummer = 9;
    ASSERT_TRUE(saveProject(QString(), 0, 0));
    EXPECT_NE(state().ProjektSperreNr, 0);
    EXPECT_EQ(pruefeSperre(projektDatei(2)), SperrZustand::Eigen);

    entsperreProjekt("Entsperre Projekt:");
    EXPECT_EQ(state().ProjektSperreNr, 0);
    EXPECT_EQ(pruefeSperre(projektDatei(2)), SperrZustand::Frei);
}

TEST_F(ProjektDateiTest, MissingProjectFileLeavesProjectAndLock)
{
    legeProjektAn(1, "Eins");
    int q = 0;
    QString text;
    ladeProjektHeader(1, 1, q, text);
    const int32_t sperre = state().ProjektSperreNr;

    ladeProjektHeader(8, 1, q, text);
    // 1 means the file was not found; the reason is handed back in text and no message is shown.
    EXPECT_EQ(q, 1);
    EXPECT_EQ(text, "F:Datei nicht gefunden Vermtl.Datei gesperrt");
    EXPECT_EQ(state().projekt.Projektnummer, 1);
    EXPECT_EQ(state().projekt.Name, "Eins");
    EXPECT_EQ(state().ProjektSperreNr, sperre);
    EXPECT_EQ(pruefeSperre(projektDatei(1)), SperrZustand::Eigen);
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(ProjektDateiTest, LockThatCannotBeTakenKeepsThePreviousProject)
{
    legeProjektAn(1, "Eins");
    legeProjektAn(5, "Fünf");
    int q = 0;
    QString text;
    ladeProjektHeader(1, 1, q, text);
    const int32_t sperre = state().ProjektSperreNr;
    // The header of 5 reads, but its lock file cannot be made. Nobody holds it: the planner is
    // told why, never that the project is locked.
    QDir().mkpath(sperrDatei(5));
    // A folder at the lock path is not taken for a lock, so the load gets as far as trying to take
    // one and fails there.
    EXPECT_EQ(pruefeSperre(projektDatei(5)), SperrZustand::Frei);

    ladeProjektHeader(5, 1, q, text);
    EXPECT_EQ(q, 2);
    EXPECT_EQ(text, "Das Projekt lässt sich nicht sperren: An ihrer Stelle steht ein Ordner");
    // Unlike the missing file, this failure is also shown, once, with the same words as text.
    EXPECT_EQ(ui->texts(), QStringList{text});
    EXPECT_EQ(state().projekt.Projektnummer, 1);
    EXPECT_EQ(state().projekt.Name, "Eins");
    // The previous lock must be held until the new one is taken; giving it up first could leave
    // the open project unlocked after this failure.
    EXPECT_EQ(state().ProjektSperreNr, sperre);
    EXPECT_EQ(pruefeSperre(projektDatei(1)), SperrZustand::Eigen);
}

TEST_F(ProjektDateiTest, DataFolderSettingIsUsed)
{
    QDir().mkpath(dir.file("daten"));
    core::einstellungen().NetzWerkPfad = dir.file("daten") + "/";
    state().ProjektEingabe.Projektnummer = 3;
    state().ProjektEingabe.Name = "Netz";
    ASSERT_TRUE(saveProject(QString(), 0, 0));
    EXPECT_TRUE(QFileInfo::exists(dir.file("daten/projekte/pro3/projekt.pro")));
    EXPECT_FALSE(QFileInfo::exists(dir.file("projekte")));
    // Folders are matched without regard to case.
    QDir().rename(dir.file("daten/projekte/pro3"), dir.file("daten/projekte/PRO3"));
    int q = 0;
    QString text;
    ladeProjektHeader(3, 1, q, text);
    EXPECT_EQ(q, 0);
    EXPECT_EQ(state().projekt.Name, "Netz");
    // The lock file lands in the folder as spelled on disk, next to projekt.pro, not in a second
    // folder pro3.
    EXPECT_TRUE(QFileInfo::exists(dir.file("daten/projekte/PRO3/projekt.lck")));
}
