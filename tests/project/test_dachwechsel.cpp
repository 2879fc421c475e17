/*
 * Tests the switch from one roof to another through the roof list and what hangs on it: saving a
 * changed roof, its preview picture, refilling the view fields, selecting by number and finding a
 * free number. A test lays roof files under projekte/pro5, sets the roof on the desk and picks a
 * list index. The hooks of dachWechselDienste() append to ablauf, so comparing that log checks the
 * order of the steps. An index means a roof only for the list as it stands at that moment, so the
 * list has to be in place before the choice.
 */
#include "DachWechselFixture.h"
#include "ProjektTestSupport.h"
#include "project/ProjektDatei.h"

using namespace project;
using dachtest::DachWechselFixture;

class DachWechselTest : public DachWechselFixture {};

TEST_F(DachWechselTest, SavesAChangedRoofWithItsPictureThenLoadsTheChosenOne)
{
    legeDachAn(3, "Süd", 9000, 5000, 2);
    aktuellesDach(2);                  // roof 2 "Nord" with three modules, not yet on disk
    dach().Dirty = 1;
    // The entry carries roof number, component count and whether dach2.dac exists. The expected
    // bild:2:3:1 thus proves two things at once: the file was already written, and roof 3 had not
    // yet replaced roof 2.
    project::dachWechselDienste().autobildspeichern = [this] {
        // The picture is taken of the saved roof, still on the desk.
        ablauf << QStringLiteral("bild:%1:%2:%3")
                      .arg(dach().DachNummer)
                      .arg(cs().AnzahlBauteile)
                      .arg(QFileInfo::exists("projekte/pro5/dach2.dac"));
    };
    project::fuelleDachListe();
    EXPECT_EQ(state().Combo2, (QStringList{" 3 Süd"}));
    state().Combo2.prepend(" 2 Nord");   // the list as it stood before roof 2 was first saved
    // With roof 2 put in front, index 1 is " 3 Süd"; without that entry the list would hold index
    // 0 only.
    waehleDach(1);

    // The lists and dates go once the roof is saved.
    EXPECT_EQ(ablauf, (QStringList{"pictureBack", "blinkenaus", "bild:2:3:1", "datumMontage", "datumStueckliste",
                                   "listen", "allesneu:0:3", "sound:Lade Dach", "fokus"}));
    EXPECT_EQ(dach().DachNummer, 3);
    EXPECT_EQ(dach().Name, "Süd");
    EXPECT_EQ(dach().Dirty, 0);
    EXPECT_EQ(dach().DirtyStatistik, 1);
    EXPECT_EQ(ids(), (QStringList{"R1MODULE@1", "R1MODULE@2"}));
    // The two blanks are right: list entries begin with a blank of their own.
    EXPECT_EQ(status.mid(status.indexOf("Lade Dach  3 Süd")).last(), "Laden beendet");
    EXPECT_EQ(texti(5), " 9000");
    EXPECT_EQ(texti(6), " 5000");

    // Roof 2 went to disk with its components before roof 3 was loaded.
    EXPECT_EQ(dachNameAusDatei("projekte/pro5/dach2.dac"), "Nord");
    // Loading roof 2 replaces roof 3 on the desk, so this has to follow the checks on roof 3.
    ASSERT_TRUE(ladeDach(2));
    EXPECT_EQ(cs().AnzahlBauteile, 3);
}

TEST_F(DachWechselTest, AnUnchangedRoofIsNotSaved)
{
    legeDachAn(3, "Süd", 9000, 5000, 1);
    aktuellesDach(2);
    dach().Dirty = 0;
    waehle(0);
    // Roof 2 had no file before the switch, so a file here could only come from a save.
    EXPECT_FALSE(QFileInfo::exists("projekte/pro5/dach2.dac"));
    EXPECT_FALSE(ablauf.join(',').contains("bild:"));
    EXPECT_EQ(dach().DachNummer, 3);
}

TEST_F(DachWechselTest, ARoofWithoutSizeKeepsThePreviousViewSizeAsItsOwn)
{
    legeDachAn(1, "Groß", 14000, 7000, 0);
    // The file gives DeskXmm but neither DachXmm nor DachYmm, which is the case under test.
    ASSERT_TRUE(testsupport::writeBytes("projekte/pro5/dach2.dac", "'START DACH\r\nName;\"Ohne\"\r\n"
                                                                   "DeskXmm; 30000\r\n'ENDE DACH\r\n"));
    waehle(0);
    EXPECT_EQ(texti(5), " 14000");
    EXPECT_EQ(texti(1), "");
    waehle(1);
    EXPECT_EQ(dach().Name, "Ohne");
    // Nothing in dach2.dac says 14000 by 7000: the values are those that roof 1 left in view
    // fields 5 and 6.
    EXPECT_EQ(dach().DachXmm, 14000);
    EXPECT_EQ(dach().DachYmm, 7000);
    EXPECT_EQ(texti(1), " 30000");
    EXPECT_EQ(texti(5), " 14000");
    EXPECT_EQ(texti(6), " 7000");
    // The size taken over is the roof's own now: it is saved with it.
    dach().Dirty = 1;
    ASSERT_TRUE(savedach());
    ASSERT_TRUE(ladeDach(2));
    EXPECT_EQ(dach().DachXmm, 14000);
}

TEST_F(DachWechselTest, ViewFieldsAreFilledUnderTheViewLockThenZoomedAndRedrawn)
{
    legeDachAn(1, "Eins", 8000, 4000, 0);
    DachWechselDienste& w = dachWechselDienste();
    bool sperre = false;
    // The hooks hold sperre by reference, a local of this test, so they must not be called once
    // the test has returned.
    w.ansichtSperre = [&](bool an) {
        sperre = an;
        ablauf << QStringLiteral("sperre:%1").arg(an);
    };
    // Each field write notes the lock state at that moment; a write outside the lock would end in
    // 0 and fail the comparison.
    w.setzeTexti = [&](int i, const QString& t) { ablauf << QStringLiteral("texti%1:%2:%3").arg(i).arg(t).arg(sperre); };
    w.machDeskGanzesDach = [&](float f) { ablauf << QStringLiteral("ganz:%1").arg(f); };
    w.machxy = [&] { ablauf << "machxy"; };
    waehle(0);
    const QStringList erwartet{"sperre:1", "texti5: 8000:1", "texti6: 4000:1", "ganz:0", "machxy", "sperre:0",
                               "allesneu:0:1"};
    // Compares only the seven entries from the first lock onwards, so steps logged before or after
    // them may change freely.
    EXPECT_EQ(ablauf.mid(ablauf.indexOf("sperre:1"), erwartet.size()), erwartet);

    // noShow loads without the redraw.
    ablauf.clear();
    dachLadenCombo2(1, 0);
    EXPECT_EQ(dach().DachNummer, 1);
    EXPECT_FALSE(ablauf.join(',').contains("allesneu"));
}

TEST_F(DachWechselTest, ASecondaryRoofShowsTheWayBackAndNoLoadHidesIt)
{
    legeDachAn(1, "Haupt", 8000, 4000, 0);
    // These lines stand without the 'START DACH and 'ENDE DACH frame and are still read.
    // HauptDachNummer is what makes roof 2 a secondary roof of roof 1.
    ASSERT_TRUE(testsupport::writeBytes("projekte/pro5/dach2.dac", "Name;\"Neben\"\r\nHauptDachNummer; 1\r\n"));
    waehle(1);
    EXPECT_TRUE(state().ZurueckZumHauptdachSichtbar);
    EXPECT_TRUE(ablauf.contains("hauptdachMenue"));
    ablauf.clear();
    waehleDach(0);
    // Index 0 is the main roof, yet the way back stays visible: a load may switch it on but does
    // not switch it off.
    EXPECT_TRUE(state().ZurueckZumHauptdachSichtbar);
    EXPECT_FALSE(ablauf.contains("hauptdachMenue"));
}

TEST_F(DachWechselTest, WhileTheComparisonRunsEveryComponentIsRefreshedFromTheLibrary)
{
    legeDachAn(1, "Eins", 8000, 4000, 3);
    state().AbgleichLaeuft = 1;
    // Components 2 and 3 are R1MODULE@2 and R1MODULE@3. Without the part from the @ on, both are
    // R1MODULE, so two misses give one entry.
    ohneBibliothek = {2, 3};
    waehle(0);
    EXPECT_EQ(ablauf.filter("tool:"), (QStringList{"tool:1", "tool:2", "tool:3"}));
    // Named once by its library Id.
    EXPECT_EQ(state().AbgleichOhneBibliothek, QStringList{"R1MODULE"});
    ablauf.clear();
    state().AbgleichLaeuft = 0;
    waehleDach(0);
    EXPECT_TRUE(ablauf.filter("tool:").isEmpty());
}

TEST_F(DachWechselTest, PlanWindowIsRedrawnOnlyWhenReady)
{
    legeDachAn(1, "Eins", 8000, 4000, 0);
    waehle(0);
    EXPECT_FALSE(ablauf.contains("plan"));
    planBereit = true;
    ablauf.clear();
    waehleDach(0);
    EXPECT_EQ(ablauf.mid(ablauf.size() - 3), (QStringList{"sound:Lade Dach", "plan", "fokus"}));
}

TEST_F(DachWechselTest, AMissingRoofFileShowsNoRoof)
{
    aktuellesDach(2);
    // Set by hand, because filling the list from disk would not offer a roof without a file. " 7
    // Weg" names a roof that has none, "Kein Dach" holds no number at all.
    state().Combo2 = QStringList{" 7 Weg", "Kein Dach"};
    for (int32_t k : {0, 1}) {
        SCOPED_TRACE(k);
        // Put back for each choice; otherwise the second would start with no roof on the desk and
        // prove nothing.
        aktuellesDach(2);
        ablauf.clear();
        waehleDach(k);
        EXPECT_EQ(dach().DachNummer, -1);
        EXPECT_EQ(dach().Name, "");
        EXPECT_EQ(cs().AnzahlBauteile, 0);
        EXPECT_TRUE(ablauf.contains("versteckeDesk"));
        EXPECT_FALSE(ablauf.join(',').contains("allesneu"));
    }
}

// A changed roof that cannot be written is not dropped without the user's word.
TEST_F(DachWechselTest, AFailedSaveKeepsTheRoofUnlessTheUserDropsIt)
{
    legeDachAn(3, "Süd", 9000, 5000, 1);
    legeDachAn(2, "Nord", 12000, 6000, 0);
    // The list goes by roof number, not by order of creation: roof 2 is index 0 and roof 3 is
    // index 1.
    waehle(1);
    ASSERT_EQ(dach().DachNummer, 3);
    project::Dach vorher = dach();
    vorher.Dirty = 1;
    // The fault stays set for the rest of the test, so all three attempts below fail to save.
    platform::setAtomicWriteFault([](const QString&) { return QStringLiteral("Datenträger voll"); });

    dach().Dirty = 1;
    // Ok closes the error message, No answers the question whether to go on regardless.
    ui->answers = {platform::Ok, platform::No};
    waehleDach(0);
    // The whole roof is compared, with Dirty still 1, so a later switch tries the save again.
    EXPECT_EQ(dach(), vorher);
    EXPECT_EQ(ids(), (QStringList{"R1MODULE@1"}));
    // The choice had moved to index 0; it must return to the roof that is still on the desk.
    EXPECT_EQ(state().Combo2ListIndex, 1);
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_TRUE(ui->messages[0].text.startsWith("Das Dach konnte nicht gespeichert werden:"));
    EXPECT_TRUE(ui->messages[1].text.startsWith("Das Dach konnte nicht gespeichert werden. Soll trotzdem"));
    EXPECT_EQ(ui->messages[1].buttons, platform::MsgButtons::YesNo);

    // Without an answer the default is to keep the roof.
    ui->messages.clear();
    ui->answers = {platform::Ok};
    waehleDach(0);
    EXPECT_EQ(dach().DachNummer, 3);

    ui->answers = {platform::Ok, platform::Yes};
    waehleDach(0);
    EXPECT_EQ(dach().DachNummer, 2);
    EXPECT_EQ(dach().Dirty, 0);

    // No preview was taken of the roof whose save failed, kept or dropped: the pictures show the
    // roof its file holds.
    EXPECT_FALSE(ablauf.join(',').contains("bild")) << ablauf.join(',').toStdString();
}

TEST_F(DachWechselTest, SelectingByNumberLoadsOnlyAListedRoof)
{
    legeDachAn(2, "Zwei", 8000, 4000, 0);
    legeDachAn(10, "Zehn", 8000, 4000, 0);
    project::fuelleDachListe();
    ablauf.clear();
    sucheDach(5);
    EXPECT_TRUE(ablauf.isEmpty());
    EXPECT_EQ(state().Combo2ListIndex, -1);
    EXPECT_EQ(dach().DachNummer, 0);
    SucheundLadeDach(10);
    // Roof 10 stands behind roof 2, so the order is by number; sorted as text, 10 would come
    // first.
    EXPECT_EQ(state().Combo2ListIndex, 1);
    EXPECT_EQ(dach().DachNummer, 10);
    sucheDach(2);
    EXPECT_EQ(dach().DachNummer, 2);
}

TEST_F(DachWechselTest, LowestFreeRoofNumber)
{
    // A number is taken by the list, by the roof on the desk (a new roof whose first save
    // failed has no file yet), and by a roof file or roof folder of the project, in any case of
    // letters, also a link that leads nowhere.
    struct Fall {
        // Numbers in the project's list; aufDemDesk 0 means no roof on the desk. In aufPlatte a
        // trailing / makes a folder, a trailing @ a link to nowhere, anything else a file.
        std::vector<int32_t> nummern;
        int32_t erwartet;
        int32_t aufDemDesk = 0;
        std::vector<std::string> aufPlatte = {};
    };
    // For example, list {1} with dach2 and DACH3.DAC on disk takes 1, 2 and 3, which leaves 4.
    // List {1, 2}, desk 3 and folder dach4 leave 5.
    for (const Fall& f : {Fall{{}, 1}, Fall{{1, 2, 4}, 3}, Fall{{2, 3}, 1}, Fall{{3, 1, 2}, 4}, Fall{{1, 2}, 4, 3},
                          Fall{{}, 2, 1}, Fall{{1}, 4, 0, {"dach2", "DACH3.DAC"}}, Fall{{}, 2, 0, {"dach1.dac@"}},
                          Fall{{1, 2}, 5, 3, {"dach4/"}}}) {
        // Entries left by the case before would count as taken numbers.
        ASSERT_TRUE(QDir(QStringLiteral("projekte/pro5")).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(QStringLiteral("projekte/pro5")));
        for (const std::string& name : f.aufPlatte) {
            const QString pfad = QStringLiteral("projekte/pro5/") + QString::fromStdString(name);
            if (pfad.endsWith(QLatin1Char('/'))) {
                ASSERT_TRUE(QDir().mkpath(pfad));
            } else if (pfad.endsWith(QLatin1Char('@'))) {
                ASSERT_TRUE(QFile::link(QStringLiteral("nirgends"), pfad.chopped(1)));
            } else {
                ASSERT_TRUE(testsupport::writeBytes(pfad, "x"));
            }
        }
        Projekt& p = state().projekt;
        // Entry 0 is a filler: the roofs stand at 1 to Dachz.
        p.DachNr.assign(1, 0);
        p.DachNr.insert(p.DachNr.end(), f.nummern.begin(), f.nummern.end());
        p.Dachz = static_cast<int32_t>(f.nummern.size());
        dach().DachNummer = f.aufDemDesk;
        EXPECT_EQ(sucheneueDachnummer(), f.erwartet)
            << ::testing::PrintToString(f.nummern) << " desk " << f.aufDemDesk << " " << ::testing::PrintToString(f.aufPlatte);
    }
    // Entries behind Dachz do not count.
    dach().DachNummer = 0;
    // The 2 at index 2 lies behind Dachz = 1, so 2 is free, although the folder dach4 of the last
    // case is still there.
    state().projekt.DachNr = {0, 1, 2};
    state().projekt.Dachz = 1;
    EXPECT_EQ(sucheneueDachnummer(), 2);
}

// Opening another project saves the changed roof into its own project first, then the
// other project's last roof is loaded.
TEST_F(DachWechselTest, OpeningAnotherProjectSavesTheChangedRoofFirst)
{
    QDir().mkpath("projekte/pro6");
    for (int p : {5, 6})
        ASSERT_TRUE(testsupport::writeBytes(QStringLiteral("projekte/pro%1/projekt.pro").arg(p),
                                            "Name;\"P" + QByteArray::number(p) + "\"\r\nKMHoehe;\" 100 \"\r\n"
                                            "KWZ;\"2\"\r\nKSLZ;\"2\"\r\nGelaendekategorie;\"0\"\r\n"));
    // Project 6 is current only while its two roofs are laid out; -1 then leaves no project open
    // before the first choice.
    state().projekt.Projektnummer = 6;
    legeDachAn(1, "Sechs-Eins", 8000, 4000, 0);
    legeDachAn(4, "Sechs-Vier", 7000, 3000, 2);
    state().projekt.Projektnummer = -1;
    fuelleProjektListe(1);
    waehleProjekt(0);
    ASSERT_EQ(state().projekt.Projektnummer, 5);
    aktuellesDach(2);
    dach().Dirty = 1;

    waehleProjekt(1);
    EXPECT_EQ(state().projekt.Projektnummer, 6);
    EXPECT_TRUE(QFileInfo::exists("projekte/pro5/dach2.dac"));
    // The roof's path follows the current project number, so a save after the change to 6 would
    // land here, in the wrong project.
    EXPECT_FALSE(QFileInfo::exists("projekte/pro6/dach2.dac"));
    EXPECT_EQ(dach().DachNummer, 4);
    EXPECT_EQ(dach().Name, "Sechs-Vier");
    EXPECT_EQ(cs().AnzahlBauteile, 2);
}
