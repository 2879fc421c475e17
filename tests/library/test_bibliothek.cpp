/*
 * Checks loading, searching and using the component library. The tests write .bau files and the
 * Blendaus.dat hidden list into a scratch folder, load them with ladeBauteileTool and read the
 * result from core::state().ToolBauteile, whose usable entries start at index 1. Later groups
 * cover refreshing roof components from the library, building picture paths, and queuing command
 * lines that place library components on the roof. Files, user code and settings have to be in
 * place before the load, because the loaded library is global state that the look-ups and commands
 * then work on.
 */
#include "LibraryFixture.h"
#include "core/Benutzer.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "library/Bibliothek.h"
#include "library/LibraryState.h"
#include "library/ToolDef.h"
#include "platform/Ui.h"
#include <QDir>
#include <gtest/gtest.h>
#include <ostream>
#include "Quellordner.h"

namespace {

// Builds the bytes of a component file with CRLF line ends in Latin-1, so an umlaut takes one
// byte. The picture name is the name in lower case: "Modul 370" gives "modul 370", which the
// refresh test relies on.
QByteArray bauDatei(const QString& name, const QString& layer, int breite, int hoehe, const QString& extra = {})
{
    // The calls to arg fill the lowest open placeholder first, so the order has to stay name,
    // width, height. The last call fills %4 and %5 together with the layer and the picture name.
    QString t = QStringLiteral("Name;\"%1\"\r\nBreite; %2\r\nHoehe; %3\r\nLayer;%4\r\nBildname;\"%5\"\r\n")
                    .arg(name)
                    .arg(breite)
                    .arg(hoehe)
                    .arg(layer, name.toLower());
    // Several extra lines are joined by the caller with CRLF but not ended, since the last line
    // end is added here.
    if (!extra.isEmpty())
        t += extra + QStringLiteral("\r\n");
    return t.toLatin1();
}

// Lists the loaded Ids in library order. Index 0 is an empty filler, so the loop runs from 1 up to
// and including AnzahlToolBauteile; starting at 0 would put an empty Id in front of the expected
// lists.
QStringList bibliothekIds()
{
    const auto& st = core::state();
    QStringList ids;
    for (int32_t i = 1; i <= st.AnzahlToolBauteile; ++i)
        ids.append(st.ToolBauteile[static_cast<size_t>(i)].Id);
    return ids;
}

// Gives the library tests short ways to write files below the scratch folder and a small library
// whose positions are known. Nothing is loaded here, so a test can still add files or change the
// user code before it calls ladeBauteileTool.
class BibliothekTest : public LibraryTest {
protected:
    // The bytes go to disk unchanged, so line ends and encoding are the caller's business.
    void datei(const QString& rel, const QByteArray& inhalt) { testsupport::writeBytes(scratch.file(rel), inhalt); }
    // Has to run before ladeBauteileTool, because the user code decides during loading whether
    // test components are kept.
    void kuerzel(const QString& k)
    {
        core::benutzer().Benutzerkuerzel = k;
    }
    // desk, two modules, a test module and a blocking area
    void kleineBibliothek()
    {
        // The spelling of the file names matters, as the library order ignores letter case: 1 and
        // 2 desk, 3 modul330, 4 Modul370, 5 Sperr and, if kept, 6 Testmodul. A plain byte order
        // would put Modul370 before modul330. Tests that expect fixed indices depend on this.
        datei("bauteile/desk.bau", bauDatei("Dachfläche", "L_DESK", 1000, 1000, "Kacheln; 1"));
        datei("bauteile/Modul370.bau", bauDatei("Modul 370", "L_MODUL", 1038, 1755, "Leistung; 370\r\nGewicht; 20100"));
        datei("bauteile/modul330.bau", bauDatei("Modul 330", "L_MODUL", 1000, 1690, "Leistung; 330"));
        datei("bauteile/Testmodul.bau", bauDatei("Testmodul", "L_MODUL", 990, 1650, "TEST; 1"));
        datei("bauteile/Sperr.bau", bauDatei("Sperrfläche", "L_SPERR", 1000, 1000, "Stoertyp; 2"));
    }
};

TEST_F(BibliothekTest, SampleLibraryLoadsWithTheDeskTwiceAndItsToolboxResolves)
{
    // Points the loader at the sample data in the source tree instead of the scratch folder.
    core::einstellungen().NetzWerkPfad = testsupport::quellPfad("/data/");
    // The load answers 1 when the folder holds component files, and 0 when it holds none, as a
    // later test shows.
    ASSERT_EQ(ladeBauteileTool(), 1);
    const auto& st = core::state();
    // Stops the test here if too little was loaded, since the fixed indices below would otherwise
    // reach past the vector.
    ASSERT_GE(st.AnzahlToolBauteile, 20);
    EXPECT_EQ(st.ToolBauteile[0].Id, "");
    EXPECT_EQ(st.ToolBauteile[1].Id, "desk");
    // The desk is put at index 1 on its own and comes a second time when the folder's files are
    // read, hence two entries with the same Id.
    EXPECT_EQ(st.ToolBauteile[2].Id, "desk");
    EXPECT_EQ(st.ToolBauteile[1].Layer, layer::L_DESK);
    EXPECT_EQ(st.ToolBauteile[1].Kacheln, 1);
    // This look-up reports "not found" as 0, the index of the empty filler, so a caller has to
    // test for a value above 0 before using it.
    EXPECT_EQ(sucheToolNachId("Testmodul"), 0);

    // The loop counts the modules and, among them, those of an R2MODULE category, which are wider
    // than high. Modules of an R1MODULE category have to be higher than wide.
    int module = 0, quer = 0;
    for (int32_t i = 1; i <= st.AnzahlToolBauteile; ++i) {
        const Bauteil& b = st.ToolBauteile[static_cast<size_t>(i)];
        EXPECT_FALSE(b.Name.isEmpty()) << b.Id.toStdString();
        EXPECT_GT(b.Istbreite, 0) << b.Id.toStdString();
        EXPECT_GT(b.Isthoehe, 0) << b.Id.toStdString();
        EXPECT_FALSE(b.Bildname.isEmpty()) << b.Id.toStdString();
        if (b.Layer == layer::L_MODUL) {
            ++module;
            EXPECT_GE(b.Leistung, 300) << b.Id.toStdString();
            if (b.Kategorie.startsWith("R2MODULE")) {
                ++quer;
                EXPECT_GT(b.Breite, b.Hoehe);
            } else {
                EXPECT_TRUE(b.Kategorie.startsWith("R1MODULE"));
                EXPECT_LT(b.Breite, b.Hoehe);
            }
        }
    }
    // Without these lower bounds the module checks in the loop would also pass for a library that
    // holds no module.
    EXPECT_GE(module, 4);
    EXPECT_GE(quer, 1);
    const int32_t modul = sucheToolNachId("Modul370");
    ASSERT_GT(modul, 0);
    EXPECT_EQ(st.ToolBauteile[static_cast<size_t>(modul)].Name, "Modul TG-370 Mono schwarz");
    EXPECT_EQ(st.ToolBauteile[static_cast<size_t>(modul)].Leistungen, "360;365;370");

    // The shipped tool definition names library components only.
    LadeToolRef();
    // LadeToolRef runs after the library load because the Nr of a toolbox cell is an index into
    // ToolBauteile.
    const auto& lib = library::state();
    ASSERT_EQ(lib.AnzahlToolMap, 40);
    for (int32_t i = 1; i <= lib.AnzahlToolMap; ++i) {
        // Nr and Id of a cell have to name the same component. A wrong index would show one
        // component in the toolbox and place another.
        const ToolRef& r = lib.ToolMap[static_cast<size_t>(i)];
        if (r.Nr == 1 || r.Nr == 2)
            continue;   // desk and the empty fill-up cells
        EXPECT_EQ(st.ToolBauteile[static_cast<size_t>(r.Nr)].Id, r.Id) << i;
    }
    EXPECT_EQ(lib.ToolMap[2].Id, "Sperrflaeche");
}

TEST_F(BibliothekTest, FolderWithOnlyTheDeskHoldsItTwice)
{
    datei("bauteile/desk.bau", bauDatei("Dachfläche", "L_DESK", 1000, 1000));
    EXPECT_EQ(ladeBauteileTool(), 1);
    EXPECT_EQ(bibliothekIds(), QStringList({"desk", "desk"}));
    // Three entries are the filler at 0 and the two desks.
    EXPECT_EQ(core::state().ToolBauteile.size(), 3u);
}

TEST_F(BibliothekTest, WithoutComponentFilesOnlyTheEmptyDeskElementStands)
{
    // The folder exists but holds no .bau file, as the text file does not count. The load then
    // answers 0 although one entry, the desk, is still there, so the return value is not a count.
    QDir().mkpath(scratch.file("bauteile"));
    datei("bauteile/liesmich.txt", "keine Bauteile");
    EXPECT_EQ(ladeBauteileTool(), 0);
    const auto& st = core::state();
    EXPECT_EQ(st.AnzahlToolBauteile, 1);
    // desk.bau is missing: the reader's empty record with the Id from the name.
    EXPECT_EQ(st.ToolBauteile[1].Id, "desk");
    EXPECT_EQ(st.ToolBauteile[1].Istbreite, 0);
    // The failed read of the desk file leaves a line in the protocol instead of stopping the load.
    EXPECT_TRUE(core::protokoll().zeilen().join('\n').contains("F:LadeBauteil:"));
}

TEST_F(BibliothekTest, LoadingAgainDropsThePreviousLibrary)
{
    kleineBibliothek();
    ladeBauteileTool();
    // Removing a file between the loads tells replacing from appending: the first load gives five
    // entries and the second four, not nine.
    QFile::remove(scratch.file("bauteile/Sperr.bau"));
    ladeBauteileTool();
    EXPECT_EQ(bibliothekIds(), QStringList({"desk", "desk", "modul330", "Modul370"}));
}

// One user code and whether Testmodul, the component marked with TEST; 1, is expected to stay in
// the library.
struct KuerzelFall {
    const char* name;
    QString kuerzel;
    bool mitTest;
};

// GoogleTest finds this overload through the parameter's type and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const KuerzelFall& f, std::ostream* os) { *os << f.name; }

// BibliothekTest already is a test fixture, so only the parameter interface is added.
// TestWithParam would bring in a second Test base class.
class TestBauteile : public BibliothekTest, public ::testing::WithParamInterface<KuerzelFall> {};

TEST_P(TestBauteile, OnlyTheDeveloperCodeKeepsTestComponents)
{
    kleineBibliothek();
    kuerzel(GetParam().kuerzel);
    ladeBauteileTool();
    // Testmodul sorts behind the others, so appending it gives the right order.
    QStringList erwartet = {"desk", "desk", "modul330", "Modul370", "Sperr"};
    if (GetParam().mitTest)
        erwartet.append("Testmodul");
    EXPECT_EQ(bibliothekIds(), erwartet);
}

// The code is compared with its exact letter case, so the lower-case form drops the test component
// like a foreign code does. That case needs a developer code with at least one capital letter;
// otherwise it would be the same input as the last case with the opposite expectation.
INSTANTIATE_TEST_SUITE_P(
    Kuerzel, TestBauteile,
    ::testing::Values(KuerzelFall{"Empty", QString(), false}, KuerzelFall{"OtherCode", QStringLiteral("mk"), false},
                      KuerzelFall{"DeveloperCodeOtherCase", library::EntwicklerKuerzel.toLower(), false},
                      KuerzelFall{"DeveloperCode", library::EntwicklerKuerzel, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BibliothekTest, TestRuleDoesNotApplyToTheDeskElement)
{
    datei("bauteile/desk.bau", bauDatei("Dachfläche", "L_DESK", 1000, 1000, "TEST; 1"));
    datei("bauteile/Sperr.bau", bauDatei("Sperrfläche", "L_SPERR", 1000, 1000));
    ladeBauteileTool();
    // The desk from the folder listing is dropped by its TEST line, while the one placed first at
    // index 1 stays. One desk is left instead of two.
    EXPECT_EQ(bibliothekIds(), QStringList({"desk", "Sperr"}));
}

TEST_F(BibliothekTest, HiddenListHidesOnlyTheExactlySpelledId)
{
    kleineBibliothek();
    // Of the four lines only the first matches: the second differs in letter case, the third names
    // nothing in the library, and the fourth starts with a blank.
    datei("Blendaus.dat", "Modul370\r\nMODUL330\r\nGibtsNicht\r\n Sperr\r\n");
    ladeBauteileTool();
    const auto& t = core::state().ToolBauteile;
    EXPECT_EQ(t[static_cast<size_t>(sucheToolNachId("Modul370"))].Blendaus, 1);
    EXPECT_EQ(t[static_cast<size_t>(sucheToolNachId("modul330"))].Blendaus, 0);
    // Lines are not trimmed.
    EXPECT_EQ(t[static_cast<size_t>(sucheToolNachId("Sperr"))].Blendaus, 0);
}

TEST_F(BibliothekTest, HiddenListIsFoundInAnyLetterCaseAndHidesOnlyTheFirstOfAnId)
{
    kleineBibliothek();
    // The desk is in the library twice, so this one line could match index 1 and index 2; the
    // search stops at the first.
    datei("BLENDAUS.DAT", "desk\r\n");
    ladeBauteileTool();
    const auto& t = core::state().ToolBauteile;
    EXPECT_EQ(t[1].Blendaus, 1);
    EXPECT_EQ(t[2].Blendaus, 0);
}

TEST_F(BibliothekTest, HiddenFlagOfTheFileStaysWhenTheListIsEmpty)
{
    kleineBibliothek();
    // Here the flag comes from the component's own file. The list can set the flag, but an empty
    // list must not clear it.
    datei("bauteile/Versteckt.bau", bauDatei("Versteckt", "L_SPERR", 10, 10, "Blendaus; 1"));
    datei("Blendaus.dat", "");
    ladeBauteileTool();
    EXPECT_EQ(core::state().ToolBauteile[static_cast<size_t>(sucheToolNachId("Versteckt"))].Blendaus, 1);
}

TEST_F(BibliothekTest, LookUpByIdIsExactByIdOrNameIgnoresCase)
{
    kleineBibliothek();
    ladeBauteileTool();
    // The indices follow from the sorted order of the small library: Modul370 is fourth and Sperr
    // fifth.
    EXPECT_EQ(sucheToolNachId("Modul370"), 4);
    EXPECT_EQ(sucheToolNachId("modul370"), 0);
    EXPECT_EQ(sucheToolNachId(""), 0);
    EXPECT_EQ(sucheToolNachIdOderName("MODUL370"), 4);
    // The match is by name here and folds the umlaut as well, so "sperrFLÄCHE" finds
    // "Sperrfläche".
    EXPECT_EQ(sucheToolNachIdOderName("sperrFLÄCHE"), 5);
    // This look-up reports a miss as -1, unlike sucheToolNachId with its 0. The two results cannot
    // be tested in the same way.
    EXPECT_EQ(sucheToolNachIdOderName("Gibtsnicht"), -1);
    // Id before name: a name equal to another component's Id loses.
    datei("bauteile/Zusatz.bau", bauDatei("modul330", "L_SPERR", 10, 10));
    // A new file is not seen until the library is loaded again.
    ladeBauteileTool();
    EXPECT_EQ(sucheToolNachIdOderName("modul330"), 3);
}

TEST_F(BibliothekTest, RefreshFromTheLibraryCopiesOnlyTheLibraryFields)
{
    kleineBibliothek();
    ladeBauteileTool();
    auto& st = core::state();
    // The roof component differs from the library in each field checked below, so a copied field
    // can be told from a kept one.
    Bauteil b;
    b.Id = "Modul370";
    b.Name = "Mein Modul";
    b.Kategorie = "alt";
    b.Leistung = 1;
    b.PosX = 500;
    b.Istbreite = 777;
    Bauteil fremd = b;
    fremd.Id = "Unbekannt@3";
    // Placed, a component carries its library Id, "@" and the roof's count.
    Bauteil platziert = b;
    platziert.Id = "Modul370@12";
    Bauteil ohneId = b;
    ohneId.Id.clear();
    // Index 0 is the filler, so b is 1, fremd 2, platziert 3 and ohneId 4, and AnzahlBauteile
    // counts four.
    st.Bauteile = {Bauteil(), b, fremd, platziert, ohneId};
    st.AnzahlBauteile = 4;
    EXPECT_TRUE(aktualisiereAusTool(1));
    // False means that an Id is given but the library has no such component. The roof component
    // then keeps its old values, as the last two checks show.
    EXPECT_FALSE(aktualisiereAusTool(2));   // the library no longer holds it
    EXPECT_TRUE(aktualisiereAusTool(3));
    EXPECT_TRUE(aktualisiereAusTool(4));    // no library component named
    EXPECT_TRUE(aktualisiereAusTool(7));    // outside the roof: nothing
    // The part from "@" on is left out of the search, so "Modul370@12" gets the power of Modul370.
    EXPECT_EQ(st.Bauteile[3].Leistung, 370);
    EXPECT_EQ(st.Bauteile[3].Bildname, "modul 370");
    EXPECT_EQ(st.Bauteile[4].Leistung, 1);
    const Bauteil& neu = st.Bauteile[1];
    EXPECT_EQ(neu.Leistung, 370);
    EXPECT_EQ(neu.Gewicht, 20100);
    EXPECT_EQ(neu.Bildname, "modul 370");
    // An empty library value is copied too and replaces "alt". Name, position and actual size
    // belong to the placed component and stay.
    EXPECT_EQ(neu.Kategorie, "");
    EXPECT_EQ(neu.Name, "Mein Modul");
    EXPECT_EQ(neu.PosX, 500);
    EXPECT_EQ(neu.Istbreite, 777);
    EXPECT_EQ(st.Bauteile[2].Leistung, 1);
    EXPECT_EQ(st.Bauteile[2].Kategorie, "alt");
}

TEST_F(BibliothekTest, ComponentListSkipsDeletedComponents)
{
    auto& st = core::state();
    st.Bauteile.assign(6, Bauteil());
    for (int i = 1; i <= 5; ++i)
        st.Bauteile[static_cast<size_t>(i)].Bildname = QStringLiteral("bild%1").arg(i);
    st.Bauteile[2].Loeschflag = 1;
    // The flag values 1 and 2 both count as deleted, so the test is for a value other than 0.
    st.Bauteile[4].Loeschflag = 2;
    st.AnzahlBauteile = 5;
    // The old entry has to be gone afterwards, as the function replaces the list instead of adding
    // to it.
    QStringList liste = {"alt"};
    alleBauteileInListe(liste);
    // The numbers are the roof indices with a leading blank. Skipped components leave gaps, so the
    // third component stays 3 and does not move up to 2.
    EXPECT_EQ(liste, QStringList({" 1 bild1", " 3 bild3", " 5 bild5"}));
}

// A picture name and the path expected for it, without the data folder in front.
struct PfadFall {
    const char* name;
    QString bild;
    QString pfad;   // behind the data folder
};

void PrintTo(const PfadFall& f, std::ostream* os) { *os << f.name; }

// Works on strings alone, so it needs neither the scratch folder nor a loaded library.
class BildPfad : public ::testing::TestWithParam<PfadFall> {};

TEST_P(BildPfad, OfAPictureName)
{
    // The settings are global, so they are reset before the test and again after it to keep this
    // data folder out of other tests.
    core::resetEinstellungen();
    core::einstellungen().NetzWerkPfad = QStringLiteral("D:\\daten\\");
    // A name starting with "*" carries its own full path, so the data folder is not put in front.
    const QString erwartet = GetParam().bild.startsWith('*') ? GetParam().pfad
                                                             : QStringLiteral("D:\\daten\\") + GetParam().pfad;
    EXPECT_EQ(bauteilBildPfad(GetParam().bild), erwartet);
    core::resetEinstellungen();
}

// The special picture name is recognised as a whole word in either spelling and gets "4.bmp"
// added: "Kelmo" becomes "Kelmo4.bmp". A longer name that merely begins with it takes the normal
// .jpg road, and an empty name still yields a path.
INSTANTIATE_TEST_SUITE_P(
    Namen, BildPfad,
    ::testing::Values(PfadFall{"Plain", "modul_blau", "bauteile\\modul_blau.jpg"},
                      PfadFall{"StarGivesTheRestAsItIs", "*C:\\bilder\\pro1_dach2.jpg", "C:\\bilder\\pro1_dach2.jpg"},
                      PfadFall{"KelmoIsABitmap", "KELMO", "bauteile\\KELMO4.bmp"},
                      PfadFall{"KelmoKeepsItsSpelling", "Kelmo", "bauteile\\Kelmo4.bmp"},
                      PfadFall{"LongerNameIsNoKelmo", "Kelmom112", "bauteile\\Kelmom112.jpg"},
                      PfadFall{"EmptyName", "", "bauteile\\.jpg"},
                      PfadFall{"TurnedNameKeepsItsAt", "@Holz20", "bauteile\\@Holz20.jpg"}),
    [](const auto& info) { return std::string(info.param.name); });

// Loads the small library and replaces the service that appends a component with one that records
// it, so the command tests can look at the finished records without a roof.
class BefehleTest : public BibliothekTest {
protected:
    void SetUp() override
    {
        BibliothekTest::SetUp();
        kleineBibliothek();
        ladeBauteileTool();
        // The command run hands over each component in the shared record b2. A copy is taken at
        // the moment of the call, because the next line would overwrite that record.
        library::state().dienste.neuesBauteilAusb2 = [this](int32_t marker) {
            marker_.push_back(marker);
            angehaengt.push_back(core::state().b2);
        };
        // Starts with an empty queue, so the expected counts cover only the lines of the test
        // itself.
        starteBauteilBefehle();
    }
    std::vector<Bauteil> angehaengt;
    std::vector<int32_t> marker_;
};

TEST_F(BefehleTest, NewLinesAppendCopiesOfTheLibraryComponent)
{
    merkeBauteilBefehl("NEU;Sperr;100;100;1000;1200");
    // Fields are separated by semicolons: word, Id or name, x, y, width, height. Further fields
    // are ignored and quotes around the Id are removed, as the next line shows.
    merkeBauteilBefehl("neu;modul 370;100.5;4100.5;0;0");   // by name, lower-case word
    merkeBauteilBefehl("NEU;\"Modul370\";-2.5;3.5;1.5;2.5;x;y;z;w;überzählig");
    fuehreBauteilBefehleAus();
    ASSERT_EQ(angehaengt.size(), 3u);
    EXPECT_EQ(marker_, std::vector<int32_t>({0, 0, 0}));
    EXPECT_EQ(angehaengt[0].Id, "Sperr");
    EXPECT_EQ(angehaengt[0].Stoertyp, 2);
    EXPECT_EQ(angehaengt[0].PosX, 100);
    EXPECT_EQ(angehaengt[0].Istbreite, 1000);
    EXPECT_EQ(angehaengt[0].Isthoehe, 1200);
    EXPECT_EQ(angehaengt[1].Id, "Modul370");
    // Halves go to the even neighbour; width and height 0 keep the library's size.
    EXPECT_EQ(angehaengt[1].PosX, 100);
    EXPECT_EQ(angehaengt[1].PosY, 4100);
    EXPECT_EQ(angehaengt[1].Istbreite, 1038);
    EXPECT_EQ(angehaengt[1].Isthoehe, 1755);
    // Rounding to the even neighbour also holds below zero: -2.5 gives -2, 3.5 gives 4, and both
    // 1.5 and 2.5 give 2.
    EXPECT_EQ(angehaengt[2].PosX, -2);
    EXPECT_EQ(angehaengt[2].PosY, 4);
    EXPECT_EQ(angehaengt[2].Istbreite, 2);
    EXPECT_EQ(angehaengt[2].Isthoehe, 2);
    // The lines stay queued.
    EXPECT_EQ(library::state().BauteilBefehle.size(), 4);
}

TEST_F(BefehleTest, OtherWordsAreSkippedAndUnknownComponentsTold)
{
    merkeBauteilBefehl("LOESCHE;Sperr;1;1;1;1");
    merkeBauteilBefehl("NEU;Gibtsnicht;1;1;1;1");
    merkeBauteilBefehl("");
    // Text that is no number reads as 0, and the missing width and height keep the library's 1000
    // by 1000.
    merkeBauteilBefehl("NEU;Sperr;abc;7");
    // The result names only the component that a NEU line asked for in vain. The LOESCHE line and
    // the empty line are passed over without a report.
    EXPECT_EQ(fuehreBauteilBefehleAus(), QStringList{"Gibtsnicht"});
    ASSERT_EQ(angehaengt.size(), 1u);
    EXPECT_EQ(angehaengt[0].PosX, 0);
    EXPECT_EQ(angehaengt[0].PosY, 7);
    EXPECT_EQ(angehaengt[0].Istbreite, 1000);
}

// What a batch with components the library lacks tells: one message after the batch naming
// each missing component once, one protocol line per skipped line; the known lines are placed.
struct FehlendFall {
    const char* name;
    std::vector<const char*> zeilen;
    std::vector<const char*> gesetzt;    // Ids placed, in order
    std::vector<const char*> fehlend;    // names the message and the result give, in order
    int protZeilen;                      // protocol lines of skipped lines
};
void PrintTo(const FehlendFall& f, std::ostream* os) { *os << f.name; }

// Adds a scripted user interface to the command fixture, so the message of the batch is recorded
// instead of waiting for a click.
class FehlendeBauteile : public BefehleTest, public ::testing::WithParamInterface<FehlendFall> {
protected:
    platform::ScopedScriptedUi ui;
};

TEST_P(FehlendeBauteile, AreToldOnceAfterTheBatch)
{
    const FehlendFall& c = GetParam();
    for (const char* z : c.zeilen)
        merkeBauteilBefehl(QString::fromUtf8(z));
    QStringList namen;
    for (const char* n : c.fehlend)
        namen.append(QString::fromUtf8(n));
    EXPECT_EQ(fuehreBauteilBefehleAus(), namen);

    QStringList ids;
    for (const Bauteil& b : angehaengt)
        ids.append(b.Id);
    QStringList erwartet;
    for (const char* id : c.gesetzt)
        erwartet.append(QString::fromUtf8(id));
    EXPECT_EQ(ids, erwartet);

    // The filter keeps the lines of the command run and leaves out what loading the library may
    // have logged before.
    const QStringList prot = core::protokoll().zeilen().filter("F:fuehreBauteilBefehleAus:");
    EXPECT_EQ(prot.size(), c.protZeilen) << prot.join('|').toStdString();
    if (namen.isEmpty()) {
        EXPECT_TRUE(ui->messages.isEmpty());
        return;
    }
    // Has to hold before messages[0] is read.
    ASSERT_EQ(ui->messages.size(), 1);
    const QString text = ui->messages[0].text;
    EXPECT_TRUE(text.contains("nicht in der Bibliothek")) << text.toStdString();
    EXPECT_TRUE(text.contains(scratch.path() + "/bauteile")) << text.toStdString();
    for (const QString& n : namen) {
        // The quotes are part of the search text, so exactly one full mention of the name is
        // counted.
        EXPECT_EQ(text.count("\"" + n + "\""), 1) << text.toStdString();
        EXPECT_EQ(prot.filter(n).isEmpty(), false) << n.toStdString();
    }
}

// In the repeated case four lines miss, so four protocol lines are written, but two names are
// reported. "sperrstretch" counts as the name already seen, and the first spelling is the one
// given.
INSTANTIATE_TEST_SUITE_P(
    Befehle, FehlendeBauteile,
    ::testing::Values(
        FehlendFall{"AllKnownTellsNothing", {"NEU;Sperr;1;1;0;0", "NEU;Modul370;1;1;0;0"}, {"Sperr", "Modul370"}, {}, 0},
        FehlendFall{"OneUnknownAmongKnown",
                    {"NEU;Sperr;1;1;0;0", "NEU;Sperrstretch;100;100;1000;1000", "NEU;Modul370;1;1;0;0"},
                    {"Sperr", "Modul370"},
                    {"Sperrstretch"},
                    1},
        FehlendFall{"RepeatedNameInAnyCaseIsNamedOnceButLoggedPerLine",
                    {"NEU;Sperrstretch;100;100;1000;1000", "NEU;Sperrstretch;2100;100;1000;1000",
                     "NEU;Kelmom112;100;4100;0;0", "neu;sperrstretch;4100;100;1000;1000"},
                    {},
                    {"Sperrstretch", "Kelmom112"},
                    4},
        FehlendFall{"OtherWordsNameNothing", {"LOESCHE;Gibtsnicht;1;1;1;1", ""}, {}, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BefehleTest, ABatchStartsAfresh)
{
    merkeBauteilBefehl("NEU;Sperr;1;1;0;0");
    // Starting again drops the Sperr line that was queued but not yet run.
    starteBauteilBefehle();
    merkeBauteilBefehl("NEU;Modul370;1;1;0;0");
    fuehreBauteilBefehleAus();
    ASSERT_EQ(angehaengt.size(), 1u);
    EXPECT_EQ(angehaengt[0].Id, "Modul370");
}

// Based on BibliothekTest, so the recording service of BefehleTest is not installed and the
// component really arrives in st.Bauteile.
TEST_F(BibliothekTest, StandInAppendsToTheRoofWithNumberAndRectangle)
{
    kleineBibliothek();
    ladeBauteileTool();
    auto& st = core::state();
    // One filler and one existing component, so the new one has to become index 2 with number 2.
    st.Bauteile.assign(2, Bauteil());
    st.AnzahlBauteile = 1;
    st.pBauteilMax = 1;
    starteBauteilBefehle();
    merkeBauteilBefehl("NEU;Sperr;100;200;300;400");
    fuehreBauteilBefehleAus();
    ASSERT_EQ(st.AnzahlBauteile, 2);
    EXPECT_EQ(st.pBauteilMax, 2);
    ASSERT_EQ(st.Bauteile.size(), 3u);
    const Bauteil& b = st.Bauteile[2];
    EXPECT_EQ(b.Id, "Sperr");
    EXPECT_EQ(b.Nummer, 2);
    // The rectangle is position plus size: Right is 100 + 300 = 400 and Bottom is 200 + 400 = 600.
    EXPECT_EQ(b.Rechteck.Left, 100);
    EXPECT_EQ(b.Rechteck.Top, 200);
    EXPECT_EQ(b.Rechteck.Right, 400);
    EXPECT_EQ(b.Rechteck.Bottom, 600);
}

} // namespace
