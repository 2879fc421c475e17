// The toolbox editor's logic: its list lines, the hidden flags and Blendaus.dat, the text of
// a component file and saving it back into the library.
#include "LibraryFixture.h"
#include "core/CoreState.h"
#include "core/Protokoll.h"
#include "library/Bibliothek.h"
#include "library/ToolEditor.h"
#include "platform/TextFile.h"
#include <QFile>

namespace {

using namespace library;

// The in-memory library is 1-based: slot 0 holds a default Bauteil that does not count, so desk is
// 1, ModA 2, ModB 3 and Rail 4. The tests below use these indices as plain numbers.
class ToolEditorTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        // desk, two modules (one across), a rail; Rail has a file with a picture.
        auto& tool = core::state().ToolBauteile;
        // Drops whatever the list held and leaves just the filler in slot 0, so that the first
        // push_back lands on index 1.
        tool.assign(1, Bauteil());
        // The two module categories differ in class and in letter case, so that hiding all modules
        // has to match both spellings.
        for (auto [id, kat] : {std::pair<const char*, const char*>{"desk", ""}, {"ModA", "R1MODULE"},
                               {"ModB", "r2module"}, {"Rail", "SCHIENE"}}) {
            Bauteil b;
            b.Id = QString::fromLatin1(id);
            b.Name = b.Id + QStringLiteral(" Name");
            b.Kategorie = QString::fromLatin1(kat);
            tool.push_back(b);
        }
        // Slot 0 is left out of the count: the vector has five elements, the count says 4.
        core::state().AnzahlToolBauteile = 4;
        // Rail alone gets a .bau file; the other three exist in memory only, which the test for a
        // missing file relies on.
        datei("bauteile/Rail.bau", "Name;\"Schiene\"\r\nBildname;\"rail\"\r\nLayer;L_MONT1\r\n");
        datei("bauteile/rail.jpg", "jpg");
    }
    void TearDown() override
    {
        // Cleared here as well as in the tests, because an ASSERT that ends a test early would
        // otherwise leave every later atomic write failing.
        platform::setAtomicWriteFault({});
        LibraryTest::TearDown();
    }
    void datei(const QString& rel, const QByteArray& inhalt) { testsupport::writeBytes(scratch.file(rel), inhalt); }
    QStringList ids() const
    {
        // Collects the Ids in list order from index 1 to the count, so a comparison notices added,
        // lost and reordered entries alike.
        QStringList l;
        for (int32_t i = 1; i <= core::state().AnzahlToolBauteile; ++i)
            l << core::state().ToolBauteile[static_cast<size_t>(i)].Id;
        return l;
    }
};

TEST_F(ToolEditorTest, ListLineHasNumberIdOfTwentyAndName)
{
    auto& tool = core::state().ToolBauteile;
    // 1501 elements are slot 0 and 1500 components, enough for a four-digit number.
    tool.resize(1501);
    core::state().AnzahlToolBauteile = 1500;
    // A line is the number right-aligned in three columns, a blank, the Id padded or cut to 20
    // characters, a blank and the name. A longer number keeps its last three digits, so 1234 shows
    // as 234, and the 27-character Id ends after "EineSehrLangeIdMitMe".
    struct Fall {
        int32_t nr;
        const char* id;
        const char* erwartet;
    } faelle[] = {
        {7, "Kurz", "  7 Kurz                 Name7"},
        {42, "GenauZwanzigZeichen!", " 42 GenauZwanzigZeichen! Name42"},
        {1234, "EineSehrLangeIdMitMehrAls20", "234 EineSehrLangeIdMitMe Name1234"},
    };
    for (const Fall& f : faelle) {
        tool[static_cast<size_t>(f.nr)].Id = QString::fromLatin1(f.id);
        tool[static_cast<size_t>(f.nr)].Name = QStringLiteral("Name") + QString::number(f.nr);
        EXPECT_EQ(toolEditorZeile(f.nr), QString::fromLatin1(f.erwartet));
    }
    // One line per component; slot 0 gets none.
    EXPECT_EQ(toolEditorZeilen().size(), 1500);
}

TEST_F(ToolEditorTest, CheckMarksModulesAndShowAllSetTheHiddenFlags)
{
    auto& tool = core::state().ToolBauteile;
    tool[4].Blendaus = 1;
    // The check marks are 0-based while the components are 1-based: element i belongs to component
    // i + 1, so the flag of component 4 shows up as the last element.
    std::vector<bool> h = toolEditorHaken();
    EXPECT_EQ(h, (std::vector<bool>{false, false, false, true}));

    // Marks are added to those already in h, and the flags in the library change in the same call.
    // Rail stays hidden though it is no module, and desk stays visible.
    alleModuleAus(h);   // both module categories, any letter case
    EXPECT_EQ(h, (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(tool[2].Blendaus, 1);
    EXPECT_EQ(tool[3].Blendaus, 1);

    // The vector replaces all flags rather than adding to them: element 0 hides desk, and the
    // false elements show components 2 to 4 again.
    BLendMarkierteAus({true, false, false, false});
    EXPECT_EQ(toolEditorHaken(), (std::vector<bool>{true, false, false, false}));

    // Both the caller's vector and the flags are cleared; the two expectations check them
    // separately.
    alleEinblenden(h);
    EXPECT_EQ(h, std::vector<bool>(4, false));
    EXPECT_EQ(toolEditorHaken(), std::vector<bool>(4, false));
}

TEST_F(ToolEditorTest, BlendausFileListsHiddenIdsAndIsReplacedOrKeptOnFailure)
{
    auto& tool = core::state().ToolBauteile;
    tool[2].Blendaus = 1;
    // A value other than 1 counts as hidden too: with 7 Rail is listed in the file, and after
    // loading its flag is 1.
    tool[4].Blendaus = 7;
    ASSERT_TRUE(saveBlendaus());
    EXPECT_EQ(testsupport::readBytes(scratch.file("Blendaus.dat")), "ModA\r\nRail\r\n");

    // The library loader reads the file back.
    datei("bauteile/ModA.bau", "Layer;L_MODUL\r\n");
    // The loaded list need not keep the indices of SetUp, so both components are looked up by Id
    // from here on.
    ladeBauteileTool();
    EXPECT_EQ(core::state().ToolBauteile[static_cast<size_t>(sucheToolNachId("ModA"))].Blendaus, 1);
    EXPECT_EQ(core::state().ToolBauteile[static_cast<size_t>(sucheToolNachId("Rail"))].Blendaus, 1);

    // With no flag left, a save that went through would empty the file. The old content found
    // after the failing save therefore proves that the file was not touched.
    for (auto& b : core::state().ToolBauteile)
        b.Blendaus = 0;
    // The text returned by the fault function is the error that must reach both the caller's
    // string and the protocol.
    platform::setAtomicWriteFault([](const QString&) { return QStringLiteral("Kein Speicherplatz auf dem Gerät"); });
    QString fehler;
    EXPECT_FALSE(saveBlendaus(&fehler));
    EXPECT_EQ(fehler, "Kein Speicherplatz auf dem Gerät");
    EXPECT_EQ(testsupport::readBytes(scratch.file("Blendaus.dat")), "ModA\r\nRail\r\n");
    EXPECT_TRUE(core::protokoll().zeilen().join(QLatin1Char(10)).contains("F:saveBlendaus Kein Speicherplatz"));

    // An empty function removes the fault. The same save now succeeds and, with nothing hidden,
    // leaves an empty file in place of the old list.
    platform::setAtomicWriteFault({});
    ASSERT_TRUE(saveBlendaus());
    EXPECT_EQ(testsupport::readBytes(scratch.file("Blendaus.dat")), "");
}

TEST_F(ToolEditorTest, FileTextIsJoinedByCrLfOrMissing)
{
    // The file ends with a line break but the text does not: three lines are joined by two
    // separators.
    const BauText t = leseBauText(4);
    EXPECT_EQ(t.text, "Name;\"Schiene\"\r\nBildname;\"rail\"\r\nLayer;L_MONT1");
    EXPECT_TRUE(t.meldung.isEmpty());
    // Component 2 has no file. The path is filled in all the same, since the message is built from
    // it, and it is written with backslashes.
    const BauText fehlt = leseBauText(2);
    EXPECT_TRUE(fehlt.text.isEmpty());
    EXPECT_EQ(fehlt.meldung, "Die Datei " + fehlt.pfad + " wurde nicht gefunden");
    EXPECT_TRUE(fehlt.pfad.endsWith("bauteile\\ModA.bau"));
}

TEST_F(ToolEditorTest, SavingAnExistingFileReplacesTheEntryOfItsId)
{
    // Whatever line is current: the entry of the saved file's Id changes, no other.
    const BauTextGespeichert e = speichereBauText("Rail.bau", "Name;\"Neue Schiene\"\nBildname;\"fehlt\"\nLayer;L_MONT1");
    ASSERT_TRUE(e.gespeichert);
    // The index follows from the file name without its extension: "Rail.bau" belongs to the Id
    // Rail, which is entry 4.
    EXPECT_EQ(e.nr, 4);
    EXPECT_FALSE(e.angehaengt);
    // The text came in with bare line feeds and no final one; the file gets CRLF throughout and a
    // closing line break.
    EXPECT_EQ(testsupport::readBytes(scratch.file("bauteile/Rail.bau")),
              "Name;\"Neue Schiene\"\r\nBildname;\"fehlt\"\r\nLayer;L_MONT1\r\n");
    EXPECT_EQ(core::state().ToolBauteile[4].Name, "Neue Schiene");
    EXPECT_EQ(core::state().ToolBauteile[2].Name, "ModA Name");
    // The component is taken over all the same, with a word on its picture.
    EXPECT_TRUE(e.meldung.startsWith("Das Bild "));
    EXPECT_TRUE(e.meldung.endsWith("bauteile\\fehlt.jpg existiert nicht !"));
    EXPECT_EQ(ids(), QStringList({"desk", "ModA", "ModB", "Rail"}));
}

TEST_F(ToolEditorTest, SavingUnderANewNameAppendsAComponent)
{
    const BauTextGespeichert e = speichereBauText("Neu.bau", "Name;\"Neu\"\r\nBildname;\"fehlt\"");
    ASSERT_TRUE(e.gespeichert);
    EXPECT_TRUE(e.angehaengt);
    // No entry has the Id Neu, so the component goes behind the four existing ones and becomes
    // number 5.
    EXPECT_EQ(e.nr, 5);
    EXPECT_TRUE(e.meldung.isEmpty());   // no word on the picture of a new file
    EXPECT_EQ(ids(), QStringList({"desk", "ModA", "ModB", "Rail", "Neu"}));
    EXPECT_EQ(core::state().ToolBauteile[5].Name, "Neu");
    EXPECT_TRUE(QFile::exists(scratch.file("bauteile/Neu.bau")));
}

TEST_F(ToolEditorTest, SavingUnderAnUnusableNameOrFailingWritesNothing)
{
    // Taken before any attempt, so that both comparisons below cover refused names as well as a
    // failing write.
    const auto vorher = testsupport::dateien(scratch.path());
    // Blank names, path separators of both kinds, a drive prefix, a wildcard, a quote, a control
    // character and the parent folder: each has to be refused before anything is written.
    for (const char* name : {"", "  ", "../desk.bau", "sub/x.bau", "a\\b.bau", "C:x.bau", "x?.bau", "a\"b.bau", "x\t.bau", ".."}) {
        const BauTextGespeichert e = speichereBauText(QString::fromLatin1(name), "Name;\"X\"");
        EXPECT_FALSE(e.gespeichert) << name;
        EXPECT_TRUE(e.meldung.startsWith("Dateiname")) << name;
    }
    EXPECT_EQ(testsupport::dateien(scratch.path()), vorher);
    EXPECT_EQ(ids(), QStringList({"desk", "ModA", "ModB", "Rail"}));

    // The name used next is a usable one, so the failure comes from the write itself and not from
    // the name check.
    platform::setAtomicWriteFault([](const QString&) { return QStringLiteral("Zugriff verweigert"); });
    const BauTextGespeichert e = speichereBauText("Rail.bau", "Name;\"Kaputt\"");
    EXPECT_FALSE(e.gespeichert);
    EXPECT_TRUE(e.meldung.endsWith("konnte nicht gespeichert werden: Zugriff verweigert"));
    EXPECT_EQ(testsupport::dateien(scratch.path()), vorher);
    // The library in memory may change only after the file is written; otherwise list and file
    // would disagree after a failure.
    EXPECT_EQ(core::state().ToolBauteile[4].Name, "Rail Name");
    EXPECT_TRUE(core::protokoll().zeilen().join(QLatin1Char(10)).contains("F:Command3Click Zugriff verweigert"));
}

} // namespace
