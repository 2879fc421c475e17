/*
 * Tests how the data folder is recognised, derived from typed or picked paths, changed in the
 * settings dialog and checked at start-up. The helper builds real folders in the working folder,
 * which the fixture's dir also points to, so the checks run against the disk. The dialog tests
 * fill a NetzwerkOptionen, call its handlers directly and then compare its fields, the shared
 * settings and the scripted messages. Service calls are appended to rufe, so comparing that list
 * tests the order of the steps as well as their presence; it is cleared where earlier calls would
 * get in the way.
 */
#include "EinstellungsFixture.h"
#include "core/Datenordner.h"
#include <QDir>
#include <QFile>
#include <functional>

using namespace core;
namespace text = core::datenordnertext;

namespace {

// A data folder below the scratch folder with one component file in the given spelling.
QString legeDatenordnerAn(const QString& name, const QString& bauDatei)
{
    EXPECT_TRUE(testsupport::writeBytes(QDir::current().absoluteFilePath(name + "/" + bauDatei), "Id;x\r\n"));
    // The trailing separator belongs to the value: istDatenordner refuses the same folder without
    // it.
    return QDir::current().absoluteFilePath(name) + "/";
}

} // namespace

TEST_F(EinstellungsTest, DataFolderIsRecognisedByItsComponentFiles)
{
    // Rows a to c vary the letter case of folder and extension, and all count. Rows d and e each
    // break one condition: the wrong extension in the right folder, then the right extension in
    // the wrong folder.
    const struct { const char* ordner; const char* datei; bool ok; } faelle[] = {
        {"a", "bauteile/desk.bau", true},
        {"b", "BAUTEILE/DESK.BAU", true},
        {"c", "Bauteile/modul.Bau", true},
        {"d", "bauteile/liste.txt", false},
        {"e", "settings/tool.bau", false},
        {"f", "bauteile/ordner.bau/x.txt", false},   // a folder named *.bau is no file
    };
    for (const auto& f : faelle)
        EXPECT_EQ(istDatenordner(legeDatenordnerAn(f.ordner, f.datei)), f.ok) << f.ordner;
    EXPECT_FALSE(istDatenordner("/gibt/es/nicht/"));
    // The loop above has created folder "a" with a valid component file, so the missing separator
    // is the sole reason for the refusal.
    EXPECT_FALSE(istDatenordner(dir.path() + "/a"));   // no separator: no folder of its own
    // Backslashes as written in the settings file work as well.
    EXPECT_TRUE(istDatenordner(dir.path() + "/a\\"));
}

TEST(Datenordner, TypedFolderGetsItsSeparator)
{
    // The added separator is a backslash even behind a path written with slashes, while an
    // existing one of either kind is kept. A lone backslash counts as no input and becomes empty,
    // so it cannot turn into a root folder.
    const struct { const char* ein; const char* aus; } faelle[] = {
        {"", ""}, {"\\", ""}, {"/srv/teg", "/srv/teg\\"}, {"/srv/teg/", "/srv/teg/"},
        {"C:\\Teg\\", "C:\\Teg\\"}, {"daten", "daten\\"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(datenordnerAusEingabe(f.ein), f.aus) << f.ein;
}

TEST(Datenordner, PickedFileLeadsToTheDataFolderWithItsCaseKept)
{
    // A last folder with a known name is cut off in whatever letter case: "PICTURES/a.jpg" leads
    // to the folder above PICTURES. Otherwise the file name alone goes, as with "prot.txt". The
    // paths need not exist, because the result comes from the text.
    const struct { const char* datei; const char* ordner; } faelle[] = {
        {"/home/Anna/Tegrion/Bauteile/desk.bau", "/home/Anna/Tegrion/"},
        {"/home/Anna/Tegrion/PICTURES/a.jpg", "/home/Anna/Tegrion/"},
        {"C:\\Teg\\settings\\tool.def", "C:\\Teg\\"},
        {"/home/Anna/Tegrion/projekte", "/home/Anna/Tegrion/"},
        {"/home/Anna/Tegrion/prot.txt", "/home/Anna/Tegrion/"},
        // A data folder below a folder called "Projekte" keeps its own level.
        {"/d/Projekte/Tegrion/prot.txt", "/d/Projekte/Tegrion/"},
        {"/x.txt", "/"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(datenordnerAusDatei(f.datei), f.ordner) << f.datei;
}

TEST_F(EinstellungsTest, LeavingTheFolderBoxChecksTheFolder)
{
    const QString gut = legeDatenordnerAn("Daten", "BAUTEILE/desk.bau");
    NetzwerkOptionen n;
    // The helper returns the path with "/" at its end, so cutting one character gives what a user
    // would type.
    n.text1 = gut.left(gut.size() - 1);   // typed without separator
    n.text1VerliertFokus();
    // The completed path mixes slashes with a final backslash and must still pass the check that
    // sets the label.
    EXPECT_EQ(n.text1, gut.left(gut.size() - 1) + "\\");
    EXPECT_EQ(n.label3, text::PfadOk);
    EXPECT_TRUE(ui->messages.isEmpty());

    // A key press clears the label, so that an old verdict does not stand beside a text that has
    // changed since.
    n.text1Taste();
    EXPECT_EQ(n.label3, "");
    n.text1 = dir.path() + "/leer";
    n.text1VerliertFokus();
    EXPECT_EQ(n.label3, text::PfadUngueltig);
    // One message in total: the valid folder before it added none.
    EXPECT_EQ(ui->texts(), QStringList({text::KeinOrdnerEingabe}));

    // The label still shows the refusal, so it is emptied by hand; otherwise the check below could
    // not tell that an empty box gets no verdict.
    n.label3.clear();
    n.text1.clear();
    n.text1VerliertFokus();
    EXPECT_EQ(n.text1, "");
    EXPECT_EQ(n.label3, "");
}

TEST_F(EinstellungsTest, SearchingTheFolderByPickingAFile)
{
    const QString gut = legeDatenordnerAn("MeinTegrion", "Bauteile/desk.bau");
    NetzwerkOptionen n;
    QString titel;
    int flags = 0;
    QString antwort = gut + "Bauteile/desk.bau";
    n.dateiDialog = [&](const QString& t, const QString&, const QString&, int f) {
        titel = t;
        flags = f;
        return antwort;
    };
    n.pfadSuchen();
    EXPECT_EQ(titel, "Datenpfad");
    EXPECT_EQ(flags, 2048);
    // The picked file lies in "Bauteile", which is cut off, so the box receives the data folder
    // itself with its separator.
    EXPECT_EQ(n.text1, gut);
    EXPECT_EQ(n.label3, text::PfadOk);
    // The hint comes before the result message, and a successful search reports its result too.
    EXPECT_EQ(ui->texts(), QStringList({text::SucheHinweis, text::SucheOk}));

    ui->messages.clear();
    // Neither this folder nor the file is created. The folder is still taken over into the box,
    // and the label and the second message mark it as invalid.
    antwort = dir.path() + "/anderes/datei.txt";
    n.pfadSuchen();
    EXPECT_EQ(n.text1, dir.path() + "/anderes/");
    EXPECT_EQ(n.label3, text::PfadUngueltig);
    EXPECT_EQ(ui->texts(), QStringList({text::SucheHinweis, text::SucheUngueltig}));

    // Cancel changes nothing.
    antwort.clear();
    // An empty answer stands for a cancelled dialog; box and label keep the state of the failed
    // search.
    n.pfadSuchen();
    EXPECT_EQ(n.text1, dir.path() + "/anderes/");
    EXPECT_EQ(n.label3, text::PfadUngueltig);
}

TEST_F(EinstellungsTest, DialogLoadSavesAChangedRoofAndShowsTheSettings)
{
    einstellungsDienste().projektDarfGehen = [this] {
        rufe << "savedach";
        return true;
    };
    Einstellungen& e = einstellungen();
    e.NetzWerkPfad = "/a/";
    e.UserToolDef = "anna";
    // The two save options get opposite values, so a mix-up between check2 and check3 would show.
    e.ImmerSchnellSichern = 0;
    e.SaveMethodeNeu = 1;
    NetzwerkOptionen n;
    // Set against the setting on purpose: laden must overwrite whatever the box held before.
    n.check1 = 1;
    rufe.clear();
    n.laden();
    EXPECT_EQ(rufe, QStringList({"savedach"}));
    // The folder at opening is held apart from text1, which the user can edit.
    EXPECT_EQ(n.pfadBeimOeffnen, "/a/");
    EXPECT_EQ(n.text1, "/a/");
    EXPECT_EQ(n.text2, "anna");
    EXPECT_EQ(n.check1, 0);
    EXPECT_EQ(n.check2, 0);
    EXPECT_EQ(n.check3, 1);
}

// The roof on the desk belongs to the folder it came from: a save that failed or was stopped
// keeps the dialog shut unless the planner drops the changes, the project is left before the
// folder changes under it and the roof let go before the reload clears the desk; a dialog that changes neither
// leaves it as it is.
TEST_F(EinstellungsTest, TheRoofIsLetGoBeforeTheFolderChangesOrTheLibraryReloads)
{
    const QString neu = legeDatenordnerAn("Neu", "bauteile/desk.bau");
    // Both flags are captured by reference and read when the service runs, so the steps below
    // switch its answer without installing it again.
    bool gesichert = false;
    bool verwerfen = false;
    EinstellungsDienste& d = einstellungsDienste();
    // The roof and the record changed: saved, or asked after a failed save.
    d.projektDarfGehen = [&] {
        rufe << "savedach";
        if (gesichert)
            return true;
        rufe << "frage";
        return verwerfen;
    };
    // The folder is recorded at the moment of the call. An entry ending in "/alt/" therefore
    // proves that the call came before the settings took over the new folder.
    d.dachLoslassen = [this] { rufe << "dachLoslassen " + einstellungen().NetzWerkPfad; };
    d.projektLoslassen = [this] { rufe << "projektLoslassen " + einstellungen().NetzWerkPfad; };
    // Plays one visit to the dialog: old folder restored, call list emptied, fresh dialog opened.
    // The button is pressed only if laden agreed to open, and that answer is returned.
    const auto dialog = [&](const std::function<void(NetzwerkOptionen&)>& knopf) {
        einstellungen().NetzWerkPfad = "/alt/";
        rufe.clear();
        NetzwerkOptionen n;
        const bool offen = n.laden();
        if (offen)
            knopf(n);
        return offen;
    };
    const auto ok = [&](const QString& ordner) {
        // The folder is copied because this lambda outlives the parameter of the function that
        // returns it.
        return [&, ordner](NetzwerkOptionen& n) {
            n.text1 = ordner;
            n.ok();
        };
    };
    const auto nachSave = [this](const QStringList& danach) { return QStringList{"savedach"} + danach; };

    // Kept: nothing opens, nothing goes.
    EXPECT_FALSE(dialog(ok(neu)));
    // With saving failed and the changes kept, laden returns false and the button never runs, so
    // neither the settings nor the table are written.
    EXPECT_EQ(rufe, nachSave({"frage"}));
    EXPECT_EQ(einstellungen().NetzWerkPfad, "/alt/");

    verwerfen = true;
    EXPECT_TRUE(dialog(ok(neu)));
    // The order matters: the project goes while "/alt/" is still set, then the settings are
    // written, and the loading from the new folder comes last.
    EXPECT_EQ(rufe, nachSave({"frage", "projektLoslassen /alt/", "writeContainerTabelle", "performLoading"}));
    EXPECT_EQ(einstellungen().NetzWerkPfad, neu);
    // The same folder: the roof stays, with its changes.
    EXPECT_TRUE(dialog(ok("/alt/")));
    // OK with an unchanged folder still writes the settings, but neither lets the project go nor
    // reloads.
    EXPECT_EQ(rufe, nachSave({"frage", "writeContainerTabelle"}));

    gesichert = true;
    EXPECT_TRUE(dialog([](NetzwerkOptionen& n) { n.reloadToolbox(); }));
    // A reload lets go of the roof alone, not the project, and writes no settings, hence no table
    // entry.
    EXPECT_EQ(rufe, nachSave({"dachLoslassen /alt/", "performLoading"}));
    EXPECT_TRUE(dialog(ok(neu)));
    EXPECT_EQ(rufe, nachSave({"projektLoslassen /alt/", "writeContainerTabelle", "performLoading"}));
}

TEST_F(EinstellungsTest, OkWritesTheSettingsAndReloadsOnlyForAnotherFolder)
{
    const QString gut = legeDatenordnerAn("Neu", "bauteile/desk.bau");
    NetzwerkOptionen n;
    // Opening fills text1 from the current settings, so the first OK below meets an unchanged
    // folder.
    n.laden();
    n.minimieren = [this] { rufe << "minimieren"; };
    n.text2 = "bert";
    n.check2 = 0;
    rufe.clear();
    n.ok();
    EXPECT_EQ(einstellungen().UserToolDef, "bert");
    EXPECT_EQ(einstellungen().ImmerSchnellSichern, 0);
    EXPECT_TRUE(testsupport::readBytes("tegrion4.ini").contains("UserToolDef;\"bert\"\r\n"));
    EXPECT_FALSE(rufe.contains("performLoading"));

    // Opened again, so that the new folder is compared with the current state.
    n.laden();
    n.text1 = gut;
    rufe.clear();
    n.ok();
    EXPECT_EQ(einstellungen().NetzWerkPfad, gut);
    // The window is minimised after the writing and before the loading.
    EXPECT_EQ(rufe, QStringList({"writeContainerTabelle", "minimieren", "performLoading"}));
}

TEST_F(EinstellungsTest, ReloadToolboxDropsTheEntries)
{
    einstellungen().NetzWerkPfad = "/alt/";
    NetzwerkOptionen n;
    n.laden();
    // Typed but not confirmed with OK: the reload must ignore it, leaving the setting at "/alt/"
    // and no settings file on disk.
    n.text1 = "/neu/";
    rufe.clear();
    n.reloadToolbox();
    EXPECT_EQ(rufe, QStringList({"performLoading"}));
    EXPECT_EQ(einstellungen().NetzWerkPfad, "/alt/");
    EXPECT_FALSE(QFile::exists("tegrion4.ini"));
}

TEST_F(EinstellungsTest, DebugLogGoesToAFileInTheWorkingFolder)
{
    NetzwerkOptionen n;
    n.check1Klick(1);
    EXPECT_EQ(einstellungen().DebugDateiAn, 1);
    schreibeEreignis("Start Montage");
    const QDir arbeit = QDir::current();
    n.check1Klick(0);
    EXPECT_EQ(einstellungen().DebugDateiAn, 0);
    // The target stays; callers ask DebugDateiAn before they write.
    schreibeEreignis("ENDE");
    const QByteArray log = testsupport::readBytes(arbeit.absoluteFilePath("tegrion.pro"));
    // The text follows a tab, so the check leaves open what the line holds in front of it.
    EXPECT_TRUE(log.contains("\tStart Montage\r\n"));
    EXPECT_TRUE(log.endsWith("\tENDE\r\n"));
}

TEST_F(EinstellungsTest, StartUpCheckOfTheDataFolder)
{
    const QString gut = legeDatenordnerAn("Daten", "Bauteile/desk.bau");
    Einstellungen& e = einstellungen();

    // Empty: passes whatever the working folder holds.
    EXPECT_TRUE(pruefeDatenpfad());
    e.NetzWerkPfad = gut;
    EXPECT_TRUE(pruefeDatenpfad());
    EXPECT_TRUE(ui->messages.isEmpty());

    // Neither folder exists. Messages and calls are cleared in each pass, so exactly one message
    // and one splash call belong to each bad path.
    for (const QString& schlecht : {dir.path() + "/leer/", QString("/gibt/es/nicht/")}) {
        SCOPED_TRACE(schlecht.toStdString());
        ui->messages.clear();
        rufe.clear();
        e.NetzWerkPfad = schlecht;
        EXPECT_FALSE(pruefeDatenpfad());
        EXPECT_EQ(rufe, QStringList({"splashVerbergen"}));
        EXPECT_EQ(ui->texts(), QStringList({text::NeuStarten}));
    }
}

TEST_F(EinstellungsTest, StartUpCheckOffersTheDialogFirst)
{
    const QString gut = legeDatenordnerAn("Daten", "Bauteile/desk.bau");
    Einstellungen& e = einstellungen();
    e.NetzWerkPfad = "/gibt/es/nicht/";
    // First confirmed with a folder still wrong, then with the right one.
    QStringList eingaben{"/auch/falsch/", gut};
    int gezeigt = 0;
    // Each showing takes the next input and confirms it. The check then runs again, so
    // "/auch/falsch/" leads to a second showing and the valid folder ends the loop.
    einstellungsDienste().netzwerkDialog = [&] {
        ++gezeigt;
        e.NetzWerkPfad = eingaben.takeFirst();
        return true;
    };
    EXPECT_TRUE(pruefeDatenpfad());
    EXPECT_EQ(gezeigt, 2);
    // One message for each failed check; the final, successful one adds none.
    EXPECT_EQ(ui->messages.size(), 2);

    // Cancelled: the start ends as before.
    ui->messages.clear();
    e.NetzWerkPfad = "/gibt/es/nicht/";
    einstellungsDienste().netzwerkDialog = [] { return false; };
    EXPECT_FALSE(pruefeDatenpfad());
    // Only the last message is compared, since the offer of the dialog may have put others before
    // it.
    EXPECT_EQ(ui->texts().last(), text::NeuStarten);
}

TEST_F(EinstellungsTest, SettingsReaderEndsTheStartForAFolderWithoutComponents)
{
    ASSERT_TRUE(testsupport::writeBytes("tegrion4.ini", "NetzWerkPfad;\"/gibt/es/nicht/\"\r\n"));
    EXPECT_FALSE(LadeEinstellungen());
    // The start-up steps run before the folder check, whose failure then becomes the reader's
    // return value.
    EXPECT_EQ(rufe, QStringList({"init_cxy", "init_labels", "splashVerbergen"}));
}
