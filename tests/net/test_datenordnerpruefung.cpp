// The data-folder check: every roof of every project folder (and of "." and "..") is checked
// for a component file; the report lists what looks faulty, line by line, in listing order.
#include "common/TestSupport.h"
#include "core/Protokoll.h"
#include "net/Datenordnerpruefung.h"
#include "net/ui/SFehler.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

using net::FehlerPruefung;
namespace ft = net::fehlertext;

// Builds small project trees in a scratch folder, runs the check on them and compares both the
// lists it keeps and the report file it writes. The helpers create files and folders with "/",
// while the expected report lines join the folders below the same data folder with backslashes.
// Expected dates are read from the disk through net::datumText, so a tree must be complete before
// its expectation is formed: adding a file changes the date of its folder. The last two tests turn
// to the file helpers and to the window around the check.
class DatenordnerTest : public ::testing::Test {
protected:
    // The injected write fault outlives the fixture object, so it is cleared here; otherwise the
    // tests that follow could not write their reports.
    void TearDown() override { platform::setAtomicWriteFault({}); }

    // A file below the data folder, "/" separated.
    void datei(const QString& rel, const QByteArray& inhalt = "x")
    {
        // A failed ASSERT leaves only this helper, not the test that called it; the test then goes
        // on with an incomplete tree.
        ASSERT_TRUE(testsupport::writeBytes(D() + "/" + rel, inhalt));
    }
    void ordner(const QString& rel) { ASSERT_TRUE(QDir().mkpath(D() + "/" + rel)); }
    // A roof in order: its file, its folder and a component file with content.
    void gutesDach(const QString& rel)
    {
        datei(rel + ".dac");
        // Sixteen bytes: 14 characters and the line end. RoofsInOrderLeaveOneSeparator expects
        // this size in its "16 ok" line, so a change here must be carried over there.
        datei(rel + "/bauteile.bau", "'START BAUTEIL\r\n");
    }
    QString D() const { return arbeit.path(); }
    // The roof path as the report writes it.
    QString P(const QString& projekt, const QString& dach) const
    {
        return D() + "\\projekte\\" + projekt + "\\" + dach;
    }
    static QString datum(const QString& pfad) { return net::datumText(QFileInfo(pfad).lastModified()); }
    QString dachDatum(const QString& rel) const { return datum(D() + "/" + rel + ".dac"); }
    QString ordnerDatum(const QString& rel) const { return datum(D() + "/" + rel); }

    FehlerPruefung::Ergebnis pruefe() { return f.pruefe(D(), bericht()); }
    QString bericht() const { return arbeit.file("TegrionFehler.txt"); }
    QStringList berichtsDatei() const
    {
        const QString text = QString::fromLatin1(testsupport::readBytes(bericht()));
        QStringList z = text.split("\r\n");
        // Text that ends in a line end splits into one empty string too many: lines a and b give
        // a, b and "". An empty file gives a single "", so it comes back as no lines at all.
        if (!z.isEmpty() && z.back().isEmpty())
            z.removeLast();
        return z;
    }

    testsupport::ScratchDir arbeit;
    FehlerPruefung f;
};

TEST_F(DatenordnerTest, NoRoofFileWritesAnEmptyReport)
{
    ordner("projekte/pro1");
    // A .pro file is no roof file, so not even a separator may be written; the report must still
    // exist, with 0 bytes.
    datei("projekte/pro1/projekt.pro");
    const auto e = pruefe();
    EXPECT_TRUE(f.List4.isEmpty());
    EXPECT_TRUE(e.geschrieben);
    EXPECT_TRUE(QFileInfo::exists(bericht()));
    EXPECT_EQ(QFileInfo(bericht()).size(), 0);
    EXPECT_EQ(e.meldung, ft::AllesInOrdnung);
    // "." and ".." of the projects folder are listed like project folders.
    EXPECT_TRUE(f.List1.contains(".") && f.List1.contains("..") && f.List1.contains("pro1"));
}

TEST_F(DatenordnerTest, RoofsInOrderLeaveOneSeparator)
{
    gutesDach("projekte/pro1/dach1");
    gutesDach("projekte/pro1/dach2");
    gutesDach("projekte/pro2/dach1");
    const auto e = pruefe();
    // A roof in order adds no line of its own, and a separator is not repeated directly after
    // another, so three roofs leave one.
    EXPECT_EQ(f.List4, QStringList{ft::Trenner});
    EXPECT_EQ(berichtsDatei(), QStringList{ft::Trenner});
    EXPECT_EQ(e.meldung, ft::AllesInOrdnung);
    EXPECT_EQ(f.List3.size(), 3);
    EXPECT_TRUE(f.List3.contains(P("pro1", "dach2") + "\\bauteile.bau 16 ok"));
    EXPECT_EQ(f.List2.size(), 3);
}

TEST_F(DatenordnerTest, OldComponentFileEndsTheRoofsCheck)
{
    datei("projekte/pro1/dach1.dac");
    // The component file is there but empty; bau1.bau beside it is what marks the old format. No
    // lines about the folder's files or the missing picture may follow.
    datei("projekte/pro1/dach1/bauteile.bau", "");
    datei("projekte/pro1/dach1/bau1.bau");
    const auto e = pruefe();
    const QStringList erwartet = {
        ft::Trenner,
        "D: " + P("pro1", "dach1") + ": " + dachDatum("projekte/pro1/dach1"),
        "O: " + P("pro1", "dach1") + ": " + ordnerDatum("projekte/pro1/dach1"),
        P("pro1", "dach1") + ": Altes Bauteileformat ok",
    };
    EXPECT_EQ(f.List4, erwartet);
    EXPECT_EQ(berichtsDatei(), erwartet);
    EXPECT_EQ(e.meldung, ft::Erzeugt);
}

TEST_F(DatenordnerTest, FaultyRoofsAreSeparatedOnceAndListTheirFolder)
{
    // Three roofs in one project folder: two without a component file, one in order.
    datei("projekte/pro1/a.dac");
    // An empty component file gives the bare "ist Null !"; roof c has none at all, and its line
    // also carries "Datei nicht gefunden".
    datei("projekte/pro1/a/bauteile.bau", "");
    datei("projekte/pro1/a/a.dai", "1");
    gutesDach("projekte/pro1/b");
    datei("projekte/pro1/c.dac");
    datei("projekte/pro1/c.jpg");
    datei("projekte/pro1/c/notiz.txt");
    pruefe();
    // The roofs come in the order the folder lists them; the lines of each are fixed.
    QMap<QString, QStringList> gruppen;
    gruppen["a"] = {
        "D: " + P("pro1", "a") + ": " + dachDatum("projekte/pro1/a"),
        "O: " + P("pro1", "a") + ": " + ordnerDatum("projekte/pro1/a"),
        P("pro1", "a") + "\\bauteile.bau ist Null !",
        // Listing order again, with two files.
    };
    // Sorting here would break the comparison whenever the file system lists a.dai and
    // bauteile.bau in another order than by name.
    QStringList dateienA = QDir(D() + "/projekte/pro1/a").entryList(QDir::Files, QDir::Unsorted);
    for (const QString& n : dateienA)
        gruppen["a"] << "   Datei:" + n + ":" + datum(D() + "/projekte/pro1/a/" + n);
    // c has its c.jpg beside the roof file, a has no picture, so only a gets this line, after its
    // files.
    gruppen["a"] << P("pro1", "a") + " .jpg existiert nicht";
    gruppen["c"] = {
        "D: " + P("pro1", "c") + ": " + dachDatum("projekte/pro1/c"),
        "O: " + P("pro1", "c") + ": " + ordnerDatum("projekte/pro1/c"),
        P("pro1", "c") + "\\bauteile.bau ist Null !Datei nicht gefunden",
        "   Datei:notiz.txt:" + datum(D() + "/projekte/pro1/c/notiz.txt"),
    };
    QStringList erwartet;
    for (const QString& zeile : f.List2) {
        const QString dach = zeile.section('\\', -1);
        // Roof b is in order and has no entry in gruppen, so value() gives an empty list. For the
        // order a, b, c this forms a separator and a's lines, a separator for b, and none for c,
        // because the last line already is one.
        if (erwartet.isEmpty() || erwartet.back() != ft::Trenner)
            erwartet << ft::Trenner;
        erwartet << gruppen.value(dach);
    }
    EXPECT_EQ(f.List4, erwartet);
    EXPECT_EQ(f.List4.count(ft::Trenner), 2);
    EXPECT_EQ(berichtsDatei(), erwartet);
}

TEST_F(DatenordnerTest, EmptyAndMissingRoofFolders)
{
    datei("projekte/pro1/leer.dac");
    ordner("projekte/pro1/leer");
    datei("projekte/pro2/fehlt.dac");
    pruefe();
    QMap<QString, QStringList> gruppen;
    // A folder that exists but is empty still gets its "O: " line and ends with "Ordner ist leer";
    // no line about the missing picture follows.
    gruppen["leer"] = {
        "D: " + P("pro1", "leer") + ": " + dachDatum("projekte/pro1/leer"),
        "O: " + P("pro1", "leer") + ": " + ordnerDatum("projekte/pro1/leer"),
        P("pro1", "leer") + "\\bauteile.bau ist Null !Datei nicht gefunden",
        P("pro1", "leer") + ": Ordner ist leer",
    };
    // No folder: no "O: " line, and the listing of the folder ends the roof's check.
    gruppen["fehlt"] = {
        "D: " + P("pro2", "fehlt") + ": " + dachDatum("projekte/pro2/fehlt"),
        P("pro2", "fehlt") + "\\bauteile.bau ist Null !Datei nicht gefunden",
    };
    QStringList erwartet;
    // Neither group is empty, so a separator never directly follows another and can be added for
    // each roof without looking at the last line.
    for (const QString& zeile : f.List2) {
        erwartet << ft::Trenner;
        erwartet << gruppen.value(zeile.section('\\', -1));
    }
    EXPECT_EQ(f.List4, erwartet);
}

TEST_F(DatenordnerTest, RoofFilesBesideTheProjectFoldersAreExaminedThroughDotAndDotDot)
{
    // "." of the projects folder reaches roof files in it, ".." those in the data folder.
    datei("projekte/lose.dac");
    datei("projekte/lose/bau1.bau");
    datei("oben.dac");
    datei("oben/bau1.bau");
    pruefe();
    // The report keeps "." and ".." in the path instead of resolving them: oben.dac in the data
    // folder shows up below projekte\..
    EXPECT_TRUE(f.List4.contains(D() + "\\projekte\\.\\lose: Altes Bauteileformat ok"));
    EXPECT_TRUE(f.List4.contains(D() + "\\projekte\\..\\oben: Altes Bauteileformat ok"));
}

TEST_F(DatenordnerTest, RoofFolderNamedLikeARoofFileIsReportedWithoutItsRoofFile)
{
    // A folder "x.dac" is listed as a roof; "x.dac" is then no file.
    ordner("projekte/pro1/x.dac");
    // The folder x must hold a file: an empty or missing one would end the roof's check before the
    // .jpg and .dac lines, as EmptyAndMissingRoofFolders shows.
    datei("projekte/pro1/x/notiz.txt");
    pruefe();
    ASSERT_FALSE(f.List4.isEmpty());
    EXPECT_EQ(f.List4.back(), P("pro1", "x") + " .jpg existiert nicht");
    EXPECT_TRUE(f.List4.contains(P("pro1", "x") + " .dac existiert nicht"));
}

TEST_F(DatenordnerTest, ReportThatCannotBeWrittenIsNotCalledWritten)
{
    datei("projekte/pro1/dach1.dac");
    ASSERT_TRUE(testsupport::writeBytes(bericht(), "alter Bericht"));
    // The returned text stands for the error of the failed write and must come back unchanged as
    // grund.
    platform::setAtomicWriteFault([](const QString&) { return QStringLiteral("Zugriff verweigert"); });
    const auto e = pruefe();
    EXPECT_FALSE(e.geschrieben);
    EXPECT_EQ(e.grund, "Zugriff verweigert");
    EXPECT_EQ(e.meldung, ft::NichtGeschrieben);
    EXPECT_EQ(testsupport::readBytes(bericht()), "alter Bericht");
}

TEST_F(DatenordnerTest, ReportIsReplacedOnEveryRun)
{
    datei("projekte/pro1/dach1.dac");
    pruefe();
    // A single line could be a lone separator; more than one means the roof itself was reported.
    EXPECT_GT(berichtsDatei().size(), 1);
    QFile::remove(D() + "/projekte/pro1/dach1.dac");
    // The same FehlerPruefung runs twice, so lines left over from the first run would show up in
    // the second report.
    pruefe();
    EXPECT_TRUE(berichtsDatei().isEmpty());
}

TEST_F(DatenordnerTest, ExistFindsOrdinaryFilesOnly)
{
    datei("da.txt");
    datei(".versteckt");
    ordner("ordner");
    struct Fall {
        QString pfad;
        bool da;
    };
    // Either slash works, and upper and lower case are the same. The folder, with or without a
    // backslash at its end, and the dot file are on the disk and still count as not found, as do
    // an empty path and one that begins with a null character.
    const Fall faelle[] = {
        {D() + "\\da.txt", true},
        {D() + "\\DA.TXT", true},
        {D() + "/da.txt", true},
        {"", false},
        {QString(QChar(0)) + D() + "\\da.txt", false},
        {D() + "\\ordner\\", false},
        {D() + "\\ordner", false},
        {D() + "\\.versteckt", false},
        {D() + "\\fehlt.txt", false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.pfad.toStdString());
        EXPECT_EQ(net::exist(fall.pfad), fall.da);
    }
    EXPECT_TRUE(net::xexist(D() + "\\da.txt"));
    EXPECT_FALSE(net::xexist(D() + "\\fehlt.txt"));
    net::goKill(D() + "\\da.txt");
    // On Linux a backslash is an ordinary character in a file name, so Qt is asked with "/" here.
    EXPECT_FALSE(QFileInfo::exists(D() + "/da.txt"));
    datei("weg.txt");
    net::loesch_datei(D() + "\\weg.txt");
    EXPECT_FALSE(QFileInfo::exists(D() + "/weg.txt"));
    net::loesch_datei(D() + "\\ordner");
    EXPECT_TRUE(QFileInfo(D() + "/ordner").isDir());
}

TEST_F(DatenordnerTest, WindowChecksTheCurrentFolderShowsTheReportAndCloses)
{
    platform::ScopedScriptedUi ui;
    datei("projekte/pro1/dach1.dac");
    // The window gets no folder from the test but takes the current one, so the scratch folder
    // must be the current folder: the report is looked for there at the end.
    net::SFehler w;
    EXPECT_EQ(w.windowTitle(), "Tegrion Fehler Test");
    EXPECT_EQ(QDir::fromNativeSeparators(w.Text1->text()), QDir::currentPath());
    w.show();
    w.Command1_Click();
    // Closing hides the window, but w lives on the stack until the test ends, so its list and
    // label can still be read after the click.
    EXPECT_EQ(w.List4->count(), w.pruefung().List4.size());
    EXPECT_EQ(w.List4->item(0)->text(), ft::Trenner);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, ft::Erzeugt);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.Label2->isVisible());
    EXPECT_EQ(ui->screenPointer(), 0);
    EXPECT_TRUE(QFileInfo::exists(bericht()));
}

} // namespace
