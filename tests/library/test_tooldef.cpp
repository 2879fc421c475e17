/*
 * Checks how a list of component ids is read from a toolbox file, resolved against the component
 * library into numbered cells, edited and written back. A typical test writes the file as raw
 * bytes, calls LadeToolRef to build the map in library::state(), and then compares the cells or
 * the file that saveTooldef produces. The library in core::state() has to be in place before
 * loading, since a cell stores the number of the component its id matched. Library and map both
 * count from 1 and keep entry 0 as a placeholder. Other tests cover the default list, the choice
 * between shared and personal file, and failed writes.
 */
#include "LibraryFixture.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "library/LibraryState.h"
#include "library/ToolDef.h"
#include "platform/Ui.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// Sets only what the tests depend on: the id, by which cells find their component, and the layer,
// by which the default list sorts components into its passes.
Bauteil tool(const QString& id, int layer)
{
    Bauteil b;
    b.Id = id;
    b.Layer = static_cast<Int16>(layer);
    return b;
}

// Library elements 1.. as given (element 0 stays empty).
void setzeBibliothek(const std::vector<Bauteil>& teile)
{
    auto& st = core::state();
    // With the empty entry in front, a component's index equals the number stored in a cell's Nr.
    // The count leaves that entry out.
    st.ToolBauteile.assign(1, Bauteil());
    st.ToolBauteile.insert(st.ToolBauteile.end(), teile.begin(), teile.end());
    st.AnzahlToolBauteile = static_cast<int32_t>(teile.size());
}

// Ends the last line with CR LF too, and writes Latin-1, the encoding dateiZeilen reads back.
QByteArray crlf(const QStringList& zeilen)
{
    QByteArray b;
    for (const QString& z : zeilen)
        b += z.toLatin1() + "\r\n";
    return b;
}

QStringList dateiZeilen(const QString& pfad)
{
    QString text = QString::fromLatin1(testsupport::readBytes(pfad));
    // Only one line end is removed, so that the split gives no empty entry at the end while real
    // blank lines would still show up. The empty file is handled apart because splitting an empty
    // string gives one empty entry, not none.
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
}

QStringList zellenIds()
{
    const auto& lib = library::state();
    QStringList ids;
    for (int32_t i = 1; i <= lib.AnzahlToolMap; ++i)
        ids.append(lib.ToolMap[static_cast<size_t>(i)].Id);
    return ids;
}

class ToolDefTest : public LibraryTest {
protected:
    // The numbers the tests expect follow from the order given here: desk 1 and 2, Sperrflaeche 3,
    // Modul330 4, Modul370 5, Schiene40 6. Inserting a component in between shifts them.
    void SetUp() override
    {
        LibraryTest::SetUp();
        // Must exist before a test writes its file, and it is what the write-failure tests remove
        // again.
        QDir().mkpath(scratch.file(QStringLiteral("settings")));
        // desk, its second copy from the listing, a blocking area and three modules
        setzeBibliothek({tool("desk", layer::L_DESK), tool("desk", layer::L_DESK),
                         tool("Sperrflaeche", layer::L_SPERR), tool("Modul330", layer::L_MODUL),
                         tool("Modul370", layer::L_MODUL), tool("Schiene40", layer::L_MONT2)});
        // Counts requests to rebuild the grid, so a test can tell an operation that refreshes the
        // toolbox from one that leaves it alone.
        library::state().dienste.machToolbar = [this](int) { ++toolbarNeu; };
    }
    QString gemeinsam() const { return scratch.file(QStringLiteral("settings/tool.def")); }

    int toolbarNeu = 0;
};

TEST_F(ToolDefTest, ShortFileIsFilledUpWithEmptyCellsTo40)
{
    // Twelve alternating ids, beginning with Modul370 at i = 0, so cell 1 resolves to component 5
    // and cell 2 to component 4. Cells 13 to 40 are the filled-up ones.
    QStringList ids;
    for (int i = 0; i < 12; ++i)
        ids.append(i % 2 ? QStringLiteral("Modul330") : QStringLiteral("Modul370"));
    testsupport::writeBytes(gemeinsam(), crlf(ids));
    LadeToolRef();
    const auto& lib = library::state();
    ASSERT_EQ(lib.AnzahlToolMap, 40);
    EXPECT_EQ(lib.ToolMap[1].Id, "Modul370");
    EXPECT_EQ(lib.ToolMap[1].Nr, 5);
    EXPECT_EQ(lib.ToolMap[2].Nr, 4);
    // The library has no "leer" component: the fill-up cells are desk cells (component 1).
    EXPECT_EQ(lib.ToolMap[13].Id, "desk");
    EXPECT_EQ(lib.ToolMap[13].Nr, 1);
    EXPECT_EQ(lib.ToolMap[40].Nr, 1);
}

TEST_F(ToolDefTest, FillUpCellsResolveToALibraryComponentNamedLeer)
{
    auto teile = core::state().ToolBauteile;
    // Drops the placeholder from the copy, because setzeBibliothek puts in its own. The six
    // components keep their numbers and "leer" becomes number 7.
    teile.erase(teile.begin());
    teile.push_back(tool("leer", layer::L_DESK));
    setzeBibliothek(teile);
    testsupport::writeBytes(gemeinsam(), crlf({"Modul330"}));
    LadeToolRef();
    EXPECT_EQ(library::state().ToolMap[2].Id, "leer");
    EXPECT_EQ(library::state().ToolMap[2].Nr, 7);
}

TEST_F(ToolDefTest, MoreThan40CellsAreResolvedAndWrittenInFull)
{
    // The id changes exactly at cell 41, so cells past 40 that were dropped, left unresolved or
    // copied from earlier ones would be noticed.
    QStringList ids;
    for (int i = 0; i < 45; ++i)
        ids.append(i < 40 ? QStringLiteral("Sperrflaeche") : QStringLiteral("Schiene40"));
    testsupport::writeBytes(gemeinsam(), crlf(ids));
    LadeToolRef();
    const auto& lib = library::state();
    ASSERT_EQ(lib.AnzahlToolMap, 45);
    for (int32_t i = 41; i <= 45; ++i) {
        EXPECT_EQ(lib.ToolMap[static_cast<size_t>(i)].Id, "Schiene40") << i;
        EXPECT_EQ(lib.ToolMap[static_cast<size_t>(i)].Nr, 6) << i;
    }
    ASSERT_TRUE(saveTooldef());
    // The shared file was read; the personal file (here the same name) is written.
    EXPECT_EQ(dateiZeilen(gemeinsam()), ids);
}

struct LeseFall {
    const char* name;
    QByteArray datei;
    QStringList erwartet;
};

void PrintTo(const LeseFall& f, std::ostream* os) { *os << f.name; }

class ToolDefLesen : public ToolDefTest, public ::testing::WithParamInterface<LeseFall> {};

// Works on the text alone, without file or library: splitting, trimming and quoting are settled
// before any id is looked up.
TEST_P(ToolDefLesen, EntriesOfTheFile)
{
    EXPECT_EQ(leseToolDefEintraege(QString::fromLatin1(GetParam().datei)), GetParam().erwartet);
}

// Commas and line ends both separate entries. Quotes protect commas and blanks inside them, yet a
// quoted empty string is still skipped like any other empty entry.
INSTANTIATE_TEST_SUITE_P(
    Eintraege, ToolDefLesen,
    ::testing::Values(
        LeseFall{"CommaSplitsALine", "Modul330,Modul370\r\nSchiene40\r\n", {"Modul330", "Modul370", "Schiene40"}},
        LeseFall{"QuotedCommaStaysInTheEntry", "\"Modul,330\"\r\nx\r\n", {"Modul,330", "x"}},
        LeseFall{"BlanksAroundAreDropped", "  Modul330  \r\n\tSchiene40 ,  desk\r\n", {"Modul330", "Schiene40", "desk"}},
        LeseFall{"BlanksInsideQuotesStay", "\" a b \"\r\n", {" a b "}},
        LeseFall{"EmptyEntriesAreSkipped", "\r\n\r\n,,Modul330,\r\n\"\"\r\n", {"Modul330"}},
        LeseFall{"LastLineWithoutEnd", "Modul330\r\nSchiene40", {"Modul330", "Schiene40"}},
        LeseFall{"LoneLineFeedEndsAnEntry", "Modul330\nSchiene40\n", {"Modul330", "Schiene40"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A match overwrites an earlier one during the search, so "DESK" gives number 2. An id without a
// match falls back to component 1 instead, as the next test but one of this kind shows with its
// number 1.
TEST_F(ToolDefTest, IdsMatchIgnoringCaseAndTheLastMatchWins)
{
    testsupport::writeBytes(gemeinsam(), crlf({"MODUL330", "modul330", "DESK"}));
    LadeToolRef();
    const auto& lib = library::state();
    EXPECT_EQ(lib.ToolMap[1].Nr, 4);
    EXPECT_EQ(lib.ToolMap[2].Nr, 4);
    // The cell keeps the spelling of the file.
    EXPECT_EQ(lib.ToolMap[1].Id, "MODUL330");
    // The desk, listed twice, resolves to its second copy.
    EXPECT_EQ(lib.ToolMap[3].Nr, 2);
}

TEST_F(ToolDefTest, UnknownIdsBecomeDeskCellsAndOnlyTheFirstDeskIsWritten)
{
    testsupport::writeBytes(gemeinsam(), crlf({"Modul330", "Gibtsnicht", "Modul370", "Auchnicht"}));
    LadeToolRef();
    const auto& lib = library::state();
    EXPECT_EQ(lib.ToolMap[2].Id, "desk");
    EXPECT_EQ(lib.ToolMap[2].Nr, 1);
    EXPECT_EQ(lib.ToolMap[4].Id, "desk");
    ASSERT_TRUE(saveTooldef());
    // Cells 2, 4 and 5 to 40 are all desk cells, and only cell 2 reaches the file. The unknown ids
    // themselves are lost by saving.
    const QStringList zeilen = dateiZeilen(gemeinsam());
    // The fill-up cells were desk cells too: all of them are left out.
    EXPECT_EQ(zeilen, QStringList({"Modul330", "desk", "Modul370"}));
}

TEST_F(ToolDefTest, PersonalFileIsReadFirstAndAlwaysWritten)
{
    core::einstellungen().UserToolDef = QStringLiteral("mk");
    const QString persoenlich = scratch.file(QStringLiteral("settings/toolmk.def"));
    testsupport::writeBytes(gemeinsam(), crlf({"Modul330"}));
    // No personal file exists yet, so the shared one is read, while the save that follows already
    // goes to the personal one.
    LadeToolRef();
    EXPECT_EQ(library::state().ToolMap[1].Id, "Modul330");
    ASSERT_TRUE(saveTooldef());
    // Only the first line is compared, since the map was filled up to 40 and a desk line follows
    // it in the file.
    EXPECT_EQ(dateiZeilen(persoenlich).value(0), "Modul330");
    EXPECT_EQ(dateiZeilen(gemeinsam()), QStringList({"Modul330"}));   // untouched

    testsupport::writeBytes(persoenlich, crlf({"Schiene40"}));
    LadeToolRef();
    EXPECT_EQ(library::state().ToolMap[1].Id, "Schiene40");
    EXPECT_EQ(toolDefLesePfad(), core::einstellungen().NetzWerkPfad + "settings\\toolmk.def");
}

TEST_F(ToolDefTest, WithoutAnyFileTheMapStaysEmpty)
{
    // A filled map comes first, so the second load has to clear it; otherwise an untouched map
    // would pass as well. What remains is entry 0.
    testsupport::writeBytes(gemeinsam(), crlf({"Modul330"}));
    LadeToolRef();
    QFile::remove(gemeinsam());
    LadeToolRef();
    EXPECT_EQ(library::state().AnzahlToolMap, 0);
    EXPECT_EQ(library::state().ToolMap.size(), 1u);
}

TEST_F(ToolDefTest, WriteFailureLeavesTheFileAndIsLogged)
{
    testsupport::writeBytes(gemeinsam(), crlf({"Modul330"}));
    LadeToolRef();
    // Without its folder the file cannot be created, which makes the save return false and leave
    // an entry in the log.
    QDir(scratch.file(QStringLiteral("settings"))).removeRecursively();
    EXPECT_FALSE(saveTooldef());
    EXPECT_TRUE(core::protokoll().zeilen().join('\n').contains("F:saveTooldef:"));
}

TEST_F(ToolDefTest, DefaultTakesDeskBlockingAreaModulesThenEverythingElse)
{
    std::vector<Bauteil> teile = {tool("desk", layer::L_DESK)};
    for (int i = 1; i <= 10; ++i)
        teile.push_back(tool(QStringLiteral("M%1").arg(i), layer::L_MODUL));
    teile.push_back(tool("desk", layer::L_DESK));
    teile.push_back(tool("Sperr", layer::L_SPERR));
    for (int i = 1; i <= 40; ++i)
        teile.push_back(tool(QStringLiteral("H%1").arg(i), layer::L_MONT0));
    setzeBibliothek(teile);

    // Desk, blocking area and ten modules make 12 entries, the second desk is the 13th, and 27 of
    // the 40 H components bring the list to its limit of 40. The blocking area moves ahead of the
    // modules although it follows them in the library.
    QStringList erwartet = {"desk", "Sperr"};
    for (int i = 1; i <= 10; ++i)
        erwartet.append(QStringLiteral("M%1").arg(i));
    erwartet.append("desk");   // the second copy, in library order
    for (int i = 1; i <= 27; ++i)
        erwartet.append(QStringLiteral("H%1").arg(i));
    EXPECT_EQ(standardToolDef(), erwartet);
}

// The first passes take 1 desk, 3 blocking areas, 3 of L_EINDECKUNG, 22 modules and 2 of L_MONT2,
// together 31. The library has exactly 40 components, so the 9 left over fill the list, and a
// component taken twice would push out another.
TEST_F(ToolDefTest, DefaultPassesKeepTheirLimits)
{
    std::vector<Bauteil> teile = {tool("desk", layer::L_DESK), tool("desk2", layer::L_DESK)};
    for (int i = 1; i <= 5; ++i)
        teile.push_back(tool(QStringLiteral("S%1").arg(i), layer::L_SPERR));
    for (int i = 1; i <= 5; ++i)
        teile.push_back(tool(QStringLiteral("E%1").arg(i), layer::L_EINDECKUNG));
    for (int i = 1; i <= 25; ++i)
        teile.push_back(tool(QStringLiteral("M%1").arg(i), layer::L_MODUL));
    for (int i = 1; i <= 3; ++i)
        teile.push_back(tool(QStringLiteral("R%1").arg(i), layer::L_MONT2));
    setzeBibliothek(teile);
    const QStringList d = standardToolDef();
    ASSERT_EQ(d.size(), 40);
    EXPECT_EQ(d.mid(0, 8), QStringList({"desk", "S1", "S2", "S3", "E1", "E2", "E3", "M1"}));
    EXPECT_EQ(d[28], "M22");
    EXPECT_EQ(d.mid(29, 2), QStringList({"R1", "R2"}));
    // Pass 6 walks the library from the start: the second layer-0 component comes next.
    EXPECT_EQ(d.mid(31, 3), QStringList({"desk2", "S4", "S5"}));
    EXPECT_EQ(d.mid(35, 5), QStringList({"E5", "M23", "M24", "M25", "R3"}));
}

TEST_F(ToolDefTest, ResetWritesThePersonalFileReadsItAndRebuildsTheGrid)
{
    core::einstellungen().UserToolDef = QStringLiteral("mk");
    ASSERT_TRUE(resetToolDef());
    const QStringList zeilen = dateiZeilen(scratch.file(QStringLiteral("settings/toolmk.def")));
    // The default list is written as it stands, so the second desk is in the file, unlike after
    // saveTooldef, which keeps only the first. Reading it back then fills the 6 entries up to 40
    // cells.
    EXPECT_EQ(zeilen, QStringList({"desk", "Sperrflaeche", "Modul330", "Modul370", "Schiene40", "desk"}));
    EXPECT_EQ(library::state().AnzahlToolMap, 40);
    EXPECT_EQ(library::state().ToolMap[3].Nr, 4);
    EXPECT_EQ(toolbarNeu, 1);
}

TEST_F(ToolDefTest, ResetThatCannotWriteBuildsTheMapAnywayAndTellsTheUser)
{
    // Has to be in place before the reset, because it collects the message that the failed write
    // shows.
    platform::ScopedScriptedUi ui;
    QDir(scratch.file(QStringLiteral("settings"))).removeRecursively();
    EXPECT_FALSE(resetToolDef());
    const auto& lib = library::state();
    // The map is built from the default list despite the failed write, and the grid is rebuilt;
    // only the return value, the message and the log tell of the failure.
    ASSERT_EQ(lib.AnzahlToolMap, 40);
    EXPECT_EQ(lib.ToolMap[2].Id, "Sperrflaeche");
    EXPECT_EQ(lib.ToolMap[2].Nr, 3);
    EXPECT_EQ(toolbarNeu, 1);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.startsWith("Die Standard-Toolbox konnte nicht gespeichert werden"));
    EXPECT_TRUE(core::protokoll().zeilen().join('\n').contains("F:resetToolDef:"));
}

TEST_F(ToolDefTest, InsertMovesTheCellsOnAndWritesEveryCell)
{
    // The last id differs from the rest so that its move from cell 40 to cell 41 can be seen.
    QStringList ids;
    for (int i = 1; i <= 40; ++i)
        ids.append(i == 40 ? QStringLiteral("Sperrflaeche") : QStringLiteral("Modul330"));
    testsupport::writeBytes(gemeinsam(), crlf(ids));
    LadeToolRef();
    // Arguments are the cell, the component number and noMach; 0 for the last lets the grid be
    // rebuilt.
    toolboxInsert(2, 6, 0);
    const auto& lib = library::state();
    ASSERT_EQ(lib.AnzahlToolMap, 41);
    EXPECT_EQ(lib.ToolMap[2].Id, "Schiene40");
    EXPECT_EQ(lib.ToolMap[2].Nr, 6);
    EXPECT_EQ(lib.ToolMap[3].Id, "Modul330");
    EXPECT_EQ(lib.ToolMap[41].Id, "Sperrflaeche");
    EXPECT_EQ(toolbarNeu, 1);
    // Written through the cell assignment: all 41 cells, the one moved out of the first 40 too.
    QStringList erwartet = ids;
    // List index 1 is cell 2, as the list counts from 0.
    erwartet.insert(1, QStringLiteral("Schiene40"));
    EXPECT_EQ(dateiZeilen(gemeinsam()), erwartet);

    toolboxInsert(42, 5, 1);   // behind the last cell
    EXPECT_EQ(lib.AnzahlToolMap, 42);
    EXPECT_EQ(toolbarNeu, 1);   // noMach 1: the grid is left alone
    // Reading the file again shows that the insert with noMach 1 was written as well: the flag
    // holds back the grid, not the file.
    LadeToolRef();
    ASSERT_EQ(library::state().AnzahlToolMap, 42);
    EXPECT_EQ(library::state().ToolMap[42].Id, "Modul370");
    EXPECT_EQ(library::state().ToolMap[42].Nr, 5);
}

TEST_F(ToolDefTest, DeleteMovesTheCellsBackWithoutWriting)
{
    QStringList ids;
    for (int i = 1; i <= 40; ++i)
        ids.append(i == 3 ? QStringLiteral("Schiene40") : QStringLiteral("Modul330"));
    testsupport::writeBytes(gemeinsam(), crlf(ids));
    LadeToolRef();
    toolboxDelete(3, 0);
    const auto& lib = library::state();
    EXPECT_EQ(lib.AnzahlToolMap, 39);
    // The 39 remaining cells plus entry 0.
    EXPECT_EQ(lib.ToolMap.size(), 40u);
    EXPECT_EQ(zellenIds().count("Schiene40"), 0);
    EXPECT_EQ(toolbarNeu, 1);
    // The file still has the deleted cell, so a load at this point would bring it back; the
    // deletion lasts only once saveTooldef has run.
    EXPECT_EQ(dateiZeilen(gemeinsam()).size(), 40);
    ASSERT_TRUE(saveTooldef());
    EXPECT_EQ(dateiZeilen(gemeinsam()).size(), 39);
}

TEST_F(ToolDefTest, CellsOutsideTheMapAreRefused)
{
    testsupport::writeBytes(gemeinsam(), crlf({"Modul330"}));
    LadeToolRef();
    const QStringList vorher = zellenIds();
    toolboxDelete(0, 0);
    // The map has 40 cells, so 41 is the first that cannot be deleted. Inserting may go one
    // further, as 41 would append, which is why 42 is the number tried below.
    toolboxDelete(41, 0);
    toolboxInsert(0, 4, 0);
    toolboxInsert(42, 4, 0);
    EXPECT_EQ(zellenIds(), vorher);
    EXPECT_EQ(toolbarNeu, 0);
}

} // namespace

// The personal identifier is pasted into "settings\tool<UserToolDef>.def": anything but a plain
// name part would reach another folder. Such a setting is reported once and the shared file used.
TEST_F(ToolDefTest, PersonalIdentifierMustBeAPlainNamePart)
{
    platform::ScopedScriptedUi ui;
    struct Fall {
        const char* kennung;
        bool schlicht;
    };
    // Dots are allowed inside a name, but ".." alone is not. Both kinds of slash, the colon and
    // control characters such as tab and line feed are refused, and the empty identifier is
    // accepted because it simply names the shared file.
    const Fall faelle[] = {
        {"mk", true},          {"", true},         {"Müller-2", true},   {"a.b", true},
        {"/../../x", false},   {"..", false},      {"a\\b", false},      {"a/b", false},
        {"C:x", false},        {"a\tb", false},    {"a\nb", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.kennung);
        EXPECT_EQ(istSchlichterNamensteil(QString::fromUtf8(f.kennung)), f.schlicht);
    }

    // Pasted in as it stands, this would give "settings/tool/../../x.def", a file beside the
    // settings folder. The personal path has to fall back to the shared one for reading and for
    // writing.
    core::einstellungen().UserToolDef = QStringLiteral("/../../x");
    testsupport::writeBytes(gemeinsam(), crlf({"Modul330"}));
    EXPECT_EQ(toolDefPfadPersoenlich(), toolDefPfadGemeinsam());
    LadeToolRef();
    ASSERT_TRUE(saveTooldef());
    EXPECT_EQ(toolDefLesePfad(), toolDefPfadGemeinsam());
    // Nothing was written outside the settings folder.
    EXPECT_FALSE(QFile::exists(scratch.file(QStringLiteral("x.def"))));
    EXPECT_FALSE(QFile::exists(scratch.file(QStringLiteral("../x.def"))));
    EXPECT_EQ(dateiZeilen(gemeinsam()).value(0), "Modul330");
    // Reported once, however often the path is asked for.
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.startsWith("Die persönliche Toolbox-Kennung \"/../../x\" ist kein einfacher Dateiname"));
    EXPECT_TRUE(core::protokoll().zeilen().join('\n').contains("F:UserToolDef:"));
}
