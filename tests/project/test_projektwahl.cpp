#include "ProjektTestSupport.h"
#include "project/ProjektDatei.h"
#include "project/ProjektListe.h"
#include "project/ProjektSperre.h"
#include <QDir>
#include <QFileInfo>

using namespace project;
using projekttest::ProjektFixture;
using projekttest::SperrKind;
using testsupport::readBytes;
using testsupport::writeBytes;

// Opening a project from the list, with every call into the window and the roof recorded.
class ProjektWahlTest : public ProjektFixture {
protected:
    void SetUp() override
    {
        ProjektFixture::SetUp();
        ProjektDienste& d = dienste();
        d.dachGeaendert = [this] { return dachGeaendert; };
        d.savedach = [this] {
            ablauf << "savedach";
            dachGeaendert = false;
            return true;
        };
        d.setzeKeinprojekt = [this] { ablauf << "kein"; };
        d.setzeEinprojekt = [this] { ablauf << "ein"; };
        d.leereListenZeigeDesk = [this] { ablauf << "leeren"; };
        d.versteckeDesk = [this] { ablauf << "verstecke"; };
        d.dachGewaehlt = [this](int32_t k) { ablauf << QString("dach:%1:%2").arg(k).arg(state().projekt.Projektnummer); };
        d.planFensterGeladen = [this] { return planGeladen; };
        d.planFensterAnpassen = [this] { ablauf << "plan"; };
        d.leftBarFokus = [this] { ablauf << "fokus"; };
    }
    void dach(int p, int d)
    {
        ASSERT_TRUE(writeBytes(dir.file(QString("projekte/pro%1/dach%2.dac").arg(p).arg(d)),
                               "Name;\"D" + QByteArray::number(d) + "\"\r\n"));
    }
    // Fills the list by number and opens the project at position k.
    void oeffne(int32_t k)
    {
        fuelleProjektListe(1);
        waehleProjekt(k);
    }

    QStringList ablauf;
    bool dachGeaendert = false;
    bool planGeladen = false;
};

TEST_F(ProjektWahlTest, OpensTheChosenProjectWithItsLastRoof)
{
    legeProjektAn(1, "Eins");
    legeProjektAn(2, "Zwei");
    dach(2, 1);
    dach(2, 2);
    planGeladen = true;
    oeffne(1);
    EXPECT_EQ(ablauf, (QStringList{"ein", "leeren", "dach:1:2", "plan", "fokus"}));
    EXPECT_EQ(state().projekt.Projektnummer, 2);
    EXPECT_EQ(state().projekt.Name, "Zwei");
    EXPECT_EQ(state().projekt.Combo1index, 1);
    EXPECT_EQ(state().Combo2, (QStringList{" 1 D1", " 2 D2"}));
    EXPECT_EQ(state().Combo2ListIndex, 1);
    EXPECT_EQ(pruefeSperre(projektDatei(2)), SperrZustand::Eigen);
    EXPECT_TRUE(imProtokoll("Sperre neues Projekt:projekte\\pro2\\projekt.pro"));
    EXPECT_TRUE(ui->messages.isEmpty());

    // The next project takes the lock; without roofs the desk is hidden.
    ablauf.clear();
    planGeladen = false;
    waehleProjekt(0);
    EXPECT_EQ(ablauf, (QStringList{"ein", "leeren", "verstecke", "fokus"}));
    EXPECT_EQ(state().projekt.Projektnummer, 1);
    EXPECT_TRUE(state().Combo2.isEmpty());
    EXPECT_EQ(pruefeSperre(projektDatei(2)), SperrZustand::Frei);
    EXPECT_EQ(pruefeSperre(projektDatei(1)), SperrZustand::Eigen);
    EXPECT_TRUE(imProtokoll("Entsperre nun letztes Projekt ...projekte\\pro2\\projekt.pro"));
}

TEST_F(ProjektWahlTest, SavesAChangedRoofAndProjectBeforeOpening)
{
    legeProjektAn(1, "Eins");
    legeProjektAn(2, "Zwei");
    oeffne(0);
    ablauf.clear();
    dachGeaendert = true;
    state().projekt.Dirty = 1;
    state().projekt.Name = "Eins neu";
    waehleProjekt(1);
    ASSERT_FALSE(ablauf.isEmpty());
    EXPECT_EQ(ablauf.first(), "savedach");
    EXPECT_TRUE(readBytes(projektDatei(1)).contains("Name;\"Eins neu\""));
    EXPECT_EQ(state().projekt.Projektnummer, 2);
    EXPECT_EQ(state().projekt.Dirty, 0);
}

TEST_F(ProjektWahlTest, SameProjectIsNotLoadedTwice)
{
    legeProjektAn(1, "Eins");
    oeffne(0);
    ablauf.clear();
    waehleProjekt(0);
    EXPECT_EQ(ablauf, QStringList{"ein"});
    EXPECT_TRUE(imProtokoll("Kann Projekt nicht doppelt laden"));
    EXPECT_EQ(pruefeSperre(projektDatei(1)), SperrZustand::Eigen);
}

TEST_F(ProjektWahlTest, NoChoiceGoesToTheStateWithoutProject)
{
    legeProjektAn(1, "Eins");
    oeffne(0);
    ablauf.clear();
    waehleProjekt(-1);
    EXPECT_EQ(ablauf, QStringList{"kein"});
    EXPECT_EQ(state().projekt.Projektnummer, 0);
    EXPECT_EQ(state().ProjektSperreNr, 0);
    EXPECT_EQ(pruefeSperre(projektDatei(1)), SperrZustand::Frei);
    EXPECT_TRUE(imProtokoll("Entsperre nun letztes Projekt ...projekte\\pro1\\projekt.pro"));
}

TEST_F(ProjektWahlTest, IgnoredWhileTheSortButtonsReselect)
{
    legeProjektAn(1, "Eins");
    fuelleProjektListe(0);
    state().Combo1Ignorieren = true;
    waehleProjekt(0);
    EXPECT_TRUE(ablauf.isEmpty());
    EXPECT_EQ(state().projekt.Projektnummer, -1);
    EXPECT_EQ(state().Combo1ListIndex, 0);
}

TEST_F(ProjektWahlTest, SiteProblemsAreShownAndTheProjectOpensAnyway)
{
    ASSERT_TRUE(writeBytes(projektDatei(3), "Name;\"Drei\"\r\nKSLZ;\"2\"\r\nKWZ;\"2\"\r\n"));
    oeffne(0);
    EXPECT_EQ(ui->texts(), QStringList{"Bitte die Projektangaben überprüfen !Pr:3:\r\nFalsche Ortshöhe 0 m"});
    EXPECT_EQ(state().projekt.Projektnummer, 3);
    EXPECT_NE(state().ProjektSperreNr, 0);
}

// With a project open, a project that another instance holds is not opened: the planner is
// told, and the open project stays as it was, its roof on the desk, its lock held; the list
// marks the chosen entry and selects the open project again.
TEST_F(ProjektWahlTest, LockedChoiceKeepsTheOpenProjectAsItWas)
{
    legeProjektAn(1, "Eins");
    legeProjektAn(2, "Zwei");
    legeProjektAn(5, "Fünf");
    dach(2, 1);
    dach(2, 4);
    oeffne(1);   // list 0001 Eins, 0002 Zwei, 0005 Fünf; Zwei opens
    SperrKind kind(projektDatei(5));
    ASSERT_TRUE(kind.haelt()) << kind.antwort().toStdString();
    const int32_t sperre = state().ProjektSperreNr;
    dachGeaendert = true;
    ablauf.clear();

    waehleProjekt(2);
    EXPECT_EQ(ui->texts(), QStringList{"Bitte ein anderes Projekt laden - das gerade gewählte '0005 Fünf' ist durch "
                                       "einen anderen Benutzer gesperrt!"});
    EXPECT_EQ(state().Combo1, (QStringList{"0001 Eins", "0002 Zwei", "0005  Projekt gesperrt"}));
    EXPECT_EQ(state().Combo1ListIndex, 1);
    EXPECT_EQ(state().projekt.Projektnummer, 2);
    EXPECT_EQ(state().ProjektSperreNr, sperre);
    EXPECT_EQ(pruefeSperre(projektDatei(2)), SperrZustand::Eigen);
    EXPECT_EQ(state().Combo2, (QStringList{" 1 D1", " 4 D4"}));
    // Nothing left the desk: the changed roof was neither saved nor let go.
    EXPECT_EQ(ablauf, QStringList());
    EXPECT_TRUE(dachGeaendert);
}

// A lock file that nobody holds but that cannot be taken (here a folder at its name): the planner
// is told why, never that another user holds the project; the list does not mark it, and the open
// project stays with its lock.
TEST_F(ProjektWahlTest, ALockNobodyHoldsThatCannotBeTakenIsToldNotMarked)
{
    legeProjektAn(1, "Eins");
    legeProjektAn(2, "Zwei");
    legeProjektAn(5, "Fünf");
    oeffne(1);
    const int32_t sperre = state().ProjektSperreNr;
    ASSERT_TRUE(QDir().mkpath(sperrDatei(5)));
    ui->messages.clear();

    waehleProjekt(2);
    EXPECT_EQ(ui->texts(), QStringList{"Das Projekt lässt sich nicht sperren: An ihrer Stelle steht ein Ordner"});
    EXPECT_EQ(state().Combo1, (QStringList{"0001 Eins", "0002 Zwei", "0005 Fünf"}));
    EXPECT_EQ(state().projekt.Projektnummer, 2);
    EXPECT_EQ(state().ProjektSperreNr, sperre);
    EXPECT_EQ(pruefeSperre(projektDatei(2)), SperrZustand::Eigen);
}

// A folder that lost its projekt.pro is listed for what it is and never opened: choosing it tells
// what it holds, not that a colleague holds it, and nothing leaves the open project (with one
// open) or no project opens (without one).
TEST_F(ProjektWahlTest, AFolderWithoutItsRecordIsNamedAndNotOpened)
{
    legeProjektAn(1, "Eins");
    legeProjektAn(2, "Zwei");
    dach(2, 1);
    dach(4, 1);
    const QString text = "Das Projekt 0004 kann nicht geöffnet werden. Der Ordner projekte/pro4 hat keine Projektdatei "
                         "(projekt.pro) und enthält 1 Dach (Dach 1 \"D1\").";
    for (const bool offen : {false, true}) {
        SCOPED_TRACE(offen);
        fuelleProjektListe(1);
        ASSERT_EQ(state().Combo1, (QStringList{"0004  ohne Projektdatei", "0001 Eins", "0002 Zwei"}));
        if (offen)
            waehleProjekt(2);
        const int32_t vorher = state().projekt.Projektnummer;
        ASSERT_EQ(vorher > 0, offen);
        dachGeaendert = offen;
        ablauf.clear();
        ui->messages.clear();

        waehleProjekt(0);
        EXPECT_EQ(ui->texts(), QStringList{text});
        EXPECT_EQ(state().projekt.Projektnummer, vorher);
        EXPECT_EQ(state().Combo1ListIndex, offen ? 2 : -1);
        EXPECT_EQ(ablauf, QStringList());
        EXPECT_EQ(dachGeaendert, offen);
        EXPECT_FALSE(QFileInfo::exists(projektDatei(4)));
        if (offen) {
            EXPECT_EQ(pruefeSperre(projektDatei(2)), SperrZustand::Eigen);
            EXPECT_EQ(state().Combo2, (QStringList{" 1 D1"}));
        }
    }
}

// A holder that ended without releasing (a crashed instance) leaves the lock file, not the lock:
// the list's mark follows when the list is looked at again, and choosing the marked entry opens
// the project under its name.
TEST_F(ProjektWahlTest, TheLockMarkFollowsAHolderThatEnded)
{
    legeProjektAn(2, "Zwei");
    legeProjektAn(5, "Fünf");
    legeProjektAn(6, "Sechs");
    SperrKind fuenf(projektDatei(5));
    SperrKind sechs(projektDatei(6));
    ASSERT_TRUE(fuenf.haelt() && sechs.haelt());
    fuelleProjektListe(1);
    ASSERT_EQ(state().Combo1, (QStringList{"0005  Projekt gesperrt", "0006  Projekt gesperrt", "0002 Zwei"}));
    waehleProjekt(2);
    ASSERT_EQ(state().projekt.Projektnummer, 2);
    erneuereSperrmarken();
    EXPECT_EQ(state().Combo1, (QStringList{"0005  Projekt gesperrt", "0006  Projekt gesperrt", "0002 Zwei"}));

    fuenf.stirb();
    sechs.stirb();
    ASSERT_TRUE(QFileInfo::exists(sperrDatei(5)));
    erneuereSperrmarken();
    EXPECT_EQ(state().Combo1, (QStringList{"0005 Fünf", "0006 Sechs", "0002 Zwei"}));

    // Marked at the last look, its holder gone since: it opens and its entry names it.
    state().Combo1[1] = "0006  Projekt gesperrt";
    waehleProjekt(1);
    EXPECT_EQ(state().projekt.Projektnummer, 6);
    EXPECT_EQ(pruefeSperre(projektDatei(6)), SperrZustand::Eigen);
    EXPECT_EQ(state().Combo1, (QStringList{"0005 Fünf", "0006 Sechs", "0002 Zwei"}));
    EXPECT_EQ(state().Combo1ListIndex, 1);
}

TEST_F(ProjektWahlTest, LockedChoiceWithoutProjectBeforeReturnsToNoProject)
{
    legeProjektAn(5, "Fünf");
    fuelleProjektListe(0);
    SperrKind kind(projektDatei(5));
    ASSERT_TRUE(kind.haelt()) << kind.antwort().toStdString();

    waehleProjekt(0);
    EXPECT_EQ(ui->texts().size(), 3);
    EXPECT_EQ(state().projekt.Projektnummer, 0);
    EXPECT_EQ(state().ProjektSperreNr, 0);
    EXPECT_EQ(ablauf, (QStringList{"ein", "leeren", "kein"}));
}
