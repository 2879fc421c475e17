/*
 * Covers small helpers that need no main window: the project line, text files shown in a message
 * box, the file dialog and its filter, the file names built from the user's code, and the about
 * box. Messages go to a scripted interface that stores them, so no box waits for an answer. The
 * file dialog is a real one and is answered by a timer set before it opens. Tests that touch files
 * work in scratch folders.
 */
#include "AppTestSupport.h"
#include "core/Benutzer.h"
#include "app/AboutBox.h"
#include "uibase/Projektzustand.h"
#include "common/TestSupport.h"
#include "core/Einstellungen.h"
#include "net/MailKonto.h"
#include "platform/SystemInfo.h"
#include "platform/TextFile.h"
#include "project/ProjektDatei.h"
#include "reports/Druckauftrag.h"
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QTimer>

namespace {

using apptest::frisch;

class KleinTest : public ::testing::Test {
protected:
    void SetUp() override { frisch(); }
    void TearDown() override { frisch(); }
    platform::ScopedScriptedUi ui;
};

TEST_F(KleinTest, ProjectLine)
{
    project::Projekt& p = project::state().projekt;
    p.Projektnummer = 12;
    p.Name = "Müller";
    p.KStrasse = "Hauptstr. 5";
    p.KPlz = 1234;
    p.KOrt = "Dresden";
    p.KMHoehe = 250;
    p.KSLZ = "2a";
    p.KWZ = "2";
    p.GelaendeKategorie = "0";
    p.EMail = "m@example.org";
    // The fields are joined in a fixed order and each one is closed by a slash, the last one too.
    // An empty mail address therefore leaves two slashes at the end, and the number of fields
    // stays the same.
    EXPECT_EQ(project::ProjText(), "12/Müller/Hauptstr. 5/1234/Dresden/250/2a/2/0/m@example.org/");
    p.EMail.clear();
    EXPECT_TRUE(project::ProjText().endsWith("/0//"));
}

TEST_F(KleinTest, TextFileInAMessageBox)
{
    testsupport::ScratchDir dir;
    testsupport::writeBytes(dir.file("eine.txt"), "Nur eine Zeile\r\n");
    // The byte FC is a single-byte ü and not valid UTF-8, so the text comes out right only if the
    // file is read with a Windows or Latin code page.
    testsupport::writeBytes(dir.file("drei.txt"), "a\r\nb\xfc\r\nc");
    uibase::msgfile("eine.txt");
    uibase::msgfile("fehlt.txt");
    uibase::msgfile("DREI.TXT");   // found in any letter case
    // Three calls give two messages: the missing file is passed over silently. The line break at
    // the end of a file is dropped while those between lines are kept.
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(ui->messages[0].text, "Nur eine Zeile");
    EXPECT_EQ(ui->messages[0].title, "Tegrion");
    EXPECT_EQ(ui->messages[0].buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(ui->messages[1].text, "a\r\nbü\r\nc");
}

TEST_F(KleinTest, FileFilterAndSelection)
{
    // The input has name and pattern in turn, separated by a bar; Qt wants the pattern in brackets
    // behind the name. Several patterns of one entry change from semicolons to blanks.
    EXPECT_EQ(uibase::qtDateiFilter("Exportdateien|*.exp|Bereits importierte Exportdateien|*._xp"),
              "Exportdateien (*.exp);;Bereits importierte Exportdateien (*._xp)");
    EXPECT_EQ(uibase::qtDateiFilter("Bilder|*.jpg;*.bmp"), "Bilder (*.jpg *.bmp)");
    // A single file whose path holds a blank stays one file.
    EXPECT_EQ(uibase::verbindeDateiAuswahl({"/daten/mein ordner/P1 D2.exp"}), "/daten/mein ordner/P1 D2.exp");
    EXPECT_EQ(uibase::verbindeDateiAuswahl({"/x/A.exp", "/x/b c.EXP"}), "/x/A.exp;/x/b c.EXP");
    EXPECT_EQ(uibase::verbindeDateiAuswahl({}), "");
}

class DateiDialogTest : public KleinTest {
protected:
    // Answers the next file dialog: picks the files (by name) and accepts, or cancels.
    void beantworte(QStringList namen, bool ok)
    {
        QTimer::singleShot(0, [namen, ok] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dlg = qobject_cast<QFileDialog*>(w); dlg && dlg->isVisible()) {
                    gesehen = dlg;
                    if (!ok) {
                        dlg->reject();
                        return;
                    }
                    // Several names must be in quotes and separated by blanks, the form the
                    // dialog's name field reads; a blank inside a name then does not split it. A
                    // single name goes in as it is.
                    QStringList zitiert;
                    for (const QString& n : namen)
                        zitiert.append('"' + n + '"');
                    dlg->selectFile(namen.size() == 1 ? namen[0] : zitiert.join(' '));
                    // accept() is protected in QFileDialog but public in QDialog; the call is
                    // virtual, so the file dialog's own version still runs.
                    static_cast<QDialog*>(dlg)->accept();
                    return;
                }
        });
    }
    // Static because the lambda does not capture the fixture. The tests only compare it with null
    // to see that a dialog was shown; it is not used to reach the dialog afterwards.
    static inline QFileDialog* gesehen = nullptr;
};

TEST_F(DateiDialogTest, ChosenFilesKeepTheirSpellingAndTheWorkingFolderStays)
{
    testsupport::ScratchDir arbeit;
    testsupport::ScratchDir export_;
    // Moves to a folder other than the one the dialog opens, so a dialog that changed the working
    // folder would be caught by the comparison with currentPath().
    QDir::setCurrent(arbeit.path());
    testsupport::writeBytes(export_.file("P1D2.exp"), "x");
    testsupport::writeBytes(export_.file("Mit Blank.EXP"), "x");
    // The canonical form resolves links on the way to the temporary folder, so that the paths can
    // be compared as text.
    const QString ordner = QDir(export_.path()).canonicalPath();

    struct Fall {
        QStringList waehle;
        int flags;
        bool ok;
        QString erwartet;
    };
    const Fall faelle[] = {
        {{"Mit Blank.EXP"}, 0, true, ordner + "/Mit Blank.EXP"},
        {{"P1D2.exp", "Mit Blank.EXP"}, uibase::DateiDialogMehrfach, true,
         ordner + "/P1D2.exp;" + ordner + "/Mit Blank.EXP"},
        {{"P1D2.exp"}, uibase::DateiDialogMehrfach, false, ""},
    };
    for (const Fall& f : faelle) {
        gesehen = nullptr;
        beantworte(f.waehle, f.ok);
        // The old value shows that a cancelled dialog empties the name and does not leave it as it
        // was.
        QString name = "vorher";
        uibase::zeigDateiDialog("Dach Import", ordner, "Exportdateien|*.exp", name, f.flags);
        ASSERT_NE(gesehen, nullptr);
        EXPECT_EQ(name, f.erwartet);
        EXPECT_EQ(QDir::currentPath(), QDir(arbeit.path()).canonicalPath());
    }
}

TEST_F(KleinTest, UserLineOfTheAboutBox)
{
    struct Fall {
        QString name;
        int status;
        QString erwartet;
    };
    const Fall faelle[] = {
        {"anna", 0, "User:anna Status:User"},
        {"bert", 1, "User:bert Status:Admin"},
        {"", 2, "User: Status:SuperAdmin"},
        {"cora", 7, "User:cora Status:"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(app::benutzerZeile(f.name, f.status), f.erwartet);
}

// The user's code of the settings file names the user's own files: the print job the start-up
// reads and the shut-down writes, and the mail account.
TEST_F(KleinTest, TheCodeOfTheSettingsNamesTheUsersFiles)
{
    testsupport::ScratchDir dir;
    // Without a code in the settings, the mail account file carries the login name and the print
    // job keeps its general name. With the code "ab" they become EMailKonto_ab.ini and prab.ini.
    const QString login = platform::userName();
    struct Fall {
        QByteArray ini;
        QString druckauftrag;
        QString mailkonto;
    };
    const Fall faelle[] = {
        {"ModulLuftX; 20\r\n", "PrintJob.ini", "EMailKonto_" + login + ".ini"},
        {"Benutzerkuerzel;ab\r\n", "prab.ini", "EMailKonto_ab.ini"},
        {"Benutzerkuerzel;\"\"\r\n", "PrintJob.ini", "EMailKonto_" + login + ".ini"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ini.constData());
        // The settings last beyond one case, so without the reset the code "ab" would still hold
        // in the next one.
        core::resetEinstellungen();
        core::leseEinstellungsZeilen(platform::splitDataLines(f.ini));
        EXPECT_EQ(reports::printJobDatei(core::benutzer().Benutzerkuerzel), f.druckauftrag);
        EXPECT_EQ(net::mailKontoDatei(), f.mailkonto);
    }
}

TEST_F(KleinTest, AboutBoxNamesProgramDataAndUser)
{
    testsupport::ScratchDir dir;
    // The values are set before the box is built, because its labels are read straight after
    // construction.
    core::einstellungen().NetzWerkPfad = "/srv/tegrion/";
    core::benutzer().BenutzerName = "bert";
    core::benutzer().Benutzerstatus = 1;
    app::Info info;
    EXPECT_EQ(info.windowTitle(), "Info");
    EXPECT_EQ(info.size(), QSize(560, 354));
    EXPECT_EQ(info.Titel->text(), "Tegrion V." TEGRION_VERSION);
    EXPECT_EQ(info.Label6->text(), "Programm:" + QDir::currentPath());
    EXPECT_EQ(info.Label7->text(), "Daten:/srv/tegrion/");
    EXPECT_EQ(info.LabelUser->text(), "User:bert Status:Admin");
    bool zeile = false;
    // This line of text has no member of its own, so all labels of the box are searched for it.
    for (QLabel* l : info.findChildren<QLabel*>())
        zeile = zeile || l->text() == "Planung und  Berechnung von Solaranlagen";
    EXPECT_TRUE(zeile);
}

} // namespace
