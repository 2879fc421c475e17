/*
 * Checks writing and reading of the roof file and the whole save around it, with the components,
 * safety copies, export and messages. Most tests put a roof into memory, call savedach or ladeDach
 * in the project folder and compare bytes, state, messages and protocol. The central rule is that
 * a save either succeeds as a whole or leaves the previous roof loadable and the one in memory
 * marked as changed. To prove this, faults are injected into single file steps, and these hooks
 * must be taken out again before files are written normally. The last tests cover component ids,
 * groups, the desk element and the hooks.
 */
#include "DachFixture.h"
#include "common/Schrittfehler.h"
#include "core/BauteilText.h"
#include "core/Syntax.h"
#include "platform/Cp1252.h"
#include "project/DachBauteile.h"
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <sys/stat.h>

using namespace dachtest;
using project::Dach;

namespace {

// A roof with nearly every field set to a value of its own, so that a swapped or forgotten line
// shows up in the byte comparison. It must stay in step with the expected text below.
Dach walmdach()
{
    Dach d;
    d.DachNummer = 2;
    d.Pfetten = 1;
    d.Name = QStringLiteral("Süddach");
    d.Bemerkung = QStringLiteral("Gaube links");
    d.DachXmm = 12000;
    d.DachYmm = 8000;
    d.Bildname = QStringLiteral("dach");
    d.Iconname = QStringLiteral("dach_i");
    d.DachArt = QStringLiteral("Walm");
    d.DeskXmm = 20000;
    d.DeskYmm = 10000;
    d.ZeroXmm = -2000;
    d.ZeroYmm = -1500;
    d.PfettenDistanz = 850;
    d.PfettenStart = 300;
    d.PfettenAuto = 1;
    d.GebaeudeHoehe = 9500;
    d.GebaeudeTiefe = 7000;
    // The pitches 35.5 and 30.25 are exact in binary floating point, so they survive the way
    // through text and can be compared for equality after loading.
    d.Dachwinkel = 35.5f;
    d.Dachwinkel90 = 45;
    d.Dachwinkel180 = 30.25f;
    d.Dachwinkel270 = 45;
    d.VariablenTyp = QStringLiteral("Standard");
    d.Firstbreite = 4000;
    d.HauptDachNummer = 1;
    d.Eindeckungsart = 1;
    d.TrapezDistanz = 207;
    d.TrapezStart = 50;
    d.IdCount = 40;
    d.Suedabweichung = -15;
    d.Lastok = 1;
    d.Schneefang = 1;
    d.Bearbeiter = QStringLiteral("Meier");
    d.Ersteller = QStringLiteral("Schulz");
    d.Power = 9600;
    d.FPlanung = 1;
    d.FAngebot = 1;
    d.TPlanung = QStringLiteral("03-14-2024");
    d.TAngebot = QStringLiteral("03-20-2024");
    return d;
}

// Expected bytes in code page 1252. A number has a blank where a negative one has its sign, as in
// PfettenStart and ZeroXmm. The name is split after \xFC because the letters d, d, a and c are
// hexadecimal digits too and would otherwise be taken into the escape.
const char* const kWalmdachDatei =
    "'START DACH\r\n"
    "Pfetten; 1\r\n"
    "DachNummer; 2\r\n"
    "Name;\"S\xFC" "ddach\"\r\n"
    "Bemerkung;\"Gaube links\"\r\n"
    "DachXmm; 12000\r\n"
    "DachYmm; 8000\r\n"
    "Bildname;\"dach\"\r\n"
    "Iconname;\"dach_i\"\r\n"
    "DachArt;\"Walm\"\r\n"
    "DeskXmm; 20000\r\n"
    "DeskYmm; 10000\r\n"
    "ZeroXmm;-2000\r\n"
    "ZeroYmm;-1500\r\n"
    "PfettenDistanz; 850\r\n"
    "PfettenStart; 300\r\n"
    "PfettenAuto; 1\r\n"
    "GebaeudeHoehe; 9500\r\n"
    "GebaeudeTiefe; 7000\r\n"
    "Dachwinkel; 35.5\r\n"
    "Dachwinkel90; 45\r\n"
    "Dachwinkel180; 30.25\r\n"
    "Dachwinkel270; 45\r\n"
    "VariablenTyp;Standard\r\n"
    "Firstbreite; 4000 \r\n"
    "HauptDachNummer; 1\r\n"
    "Eindeckungsart; 1\r\n"
    "TrapezDistanz; 207\r\n"
    "TrapezStart; 50\r\n"
    "IdCount; 40\r\n"
    "Suedabweichung;-15\r\n"
    "Lastok; 1\r\n"
    "Schneefang; 1\r\n"
    "Bearbeiter;\"Meier\"\r\n"
    "Ersteller;\"Schulz\"\r\n"
    "Power;\" 9600 \"\r\n"
    "FPlanung; 1 \r\n"
    "FMontage; 0 \r\n"
    "FErledigt; 0 \r\n"
    "FAngebot; 1 \r\n"
    "TPlanung;\"03-14-2024\"\r\n"
    "TMontage;\"\"\r\n"
    "TErledigt;\"\"\r\n"
    "TAngebot;\"03-20-2024\"\r\n"
    "'ENDE DACH\r\n";

// A plain gable roof without ridge width, faces or texts: 42 lines.
const char* const kSatteldachDatei =
    "'START DACH\r\n"
    "Pfetten; 0\r\n"
    "DachNummer; 3\r\n"
    "Name;\"\"\r\n"
    "Bemerkung;\"\"\r\n"
    "DachXmm; 10000\r\n"
    "DachYmm; 5000\r\n"
    "Bildname;\"\"\r\n"
    "Iconname;\"\"\r\n"
    "DachArt;\"Sattel\"\r\n"
    "DeskXmm; 0\r\n"
    "DeskYmm; 0\r\n"
    "ZeroXmm; 0\r\n"
    "ZeroYmm; 0\r\n"
    "PfettenDistanz; 0\r\n"
    "PfettenStart; 0\r\n"
    "PfettenAuto; 0\r\n"
    "GebaeudeHoehe; 10000\r\n"
    "GebaeudeTiefe; 8000\r\n"
    "Dachwinkel; 0\r\n"
    "VariablenTyp;\r\n"
    "Firstbreite; 0 \r\n"
    "HauptDachNummer; 0\r\n"
    "Eindeckungsart; 0\r\n"
    "TrapezDistanz; 0\r\n"
    "TrapezStart; 0\r\n"
    "IdCount; 0\r\n"
    "Suedabweichung; 0\r\n"
    "Lastok; 0\r\n"
    "Schneefang; 0\r\n"
    "Bearbeiter;\"\"\r\n"
    "Ersteller;\"\"\r\n"
    "Power;\" 0 \"\r\n"
    "FPlanung; 0 \r\n"
    "FMontage; 0 \r\n"
    "FErledigt; 0 \r\n"
    "FAngebot; 0 \r\n"
    "TPlanung;\"\"\r\n"
    "TMontage;\"\"\r\n"
    "TErledigt;\"\"\r\n"
    "TAngebot;\"\"\r\n"
    "'ENDE DACH\r\n";

// Fields not set here keep their defaults, which shows how empty texts and zeros are written. The
// file is three lines shorter than that of the hip roof, as the pitches for 90, 180 and 270 are
// missing.
Dach satteldach()
{
    Dach d;
    d.DachNummer = 3;
    d.DachXmm = 10000;
    d.DachYmm = 5000;
    d.DachArt = QStringLiteral("Sattel");
    d.GebaeudeHoehe = 10000;
    d.GebaeudeTiefe = 8000;
    return d;
}

// What a load gives back of a saved roof: the fields that are not read come back fresh.
Dach wieGeladen(Dach d)
{
    // Power is written to the file but not taken from it, so a load without components leaves 0.
    d.Power = 0;
    d.Dirty = 0;
    // A load marks the statistics as outdated, whatever the flag was when the roof was saved.
    d.DirtyStatistik = 1;
    d.Gruppemax = 0;
    return d;
}

// Works on a copy of the start roof. The reader only changes fields for which it accepts a line,
// so the start values show what was left alone.
Dach ausZeilen(const QStringList& zeilen, const Dach& start = Dach())
{
    Dach d = start;
    project::leseDachZeilen(zeilen, d);
    return d;
}

} // namespace

class DachDateiTest : public DachFixture {};

// Each roof is compared byte by byte with its expected file and then loaded into a fresh roof.
TEST_F(DachDateiTest, WholeRoofFileIsWrittenAndReadBack)
{
    struct Fall {
        Dach dach;
        const char* datei;
        int zeilen;
    };
    const Fall faelle[] = {{walmdach(), kWalmdachDatei, 45}, {satteldach(), kSatteldachDatei, 42}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.dach.DachArt.toStdString());
        dach() = f.dach;
        dach().Dirty = 1;
        // No components, so the highest group is 0 after the load and the comparison depends on
        // the roof file alone.
        setzeBauteile({});
        ASSERT_TRUE(project::savedach());
        const QString pfad = QStringLiteral("projekte/pro5/dach%1.dac").arg(f.dach.DachNummer);
        const QByteArray bytes = testsupport::readBytes(pfad);
        EXPECT_EQ(bytes, QByteArray(f.datei));
        // Every line ends with CRLF, the last one included, so the number of CRLFs is the number
        // of lines.
        EXPECT_EQ(bytes.count("\r\n"), f.zeilen);
        EXPECT_EQ(dach().Dirty, 0);

        // Without this reset, a field the reader misses would still hold the saved value and the
        // comparison would pass.
        dach() = Dach();
        EXPECT_TRUE(project::ladeDach(f.dach.DachNummer));
        EXPECT_EQ(dach(), wieGeladen(f.dach));
    }
}

TEST_F(DachDateiTest, ReaderRules)
{
    struct Fall {
        const char* name;
        QStringList zeilen;
        std::function<void(const Dach&)> pruefe;
    };
    // These values differ from the defaults, so a field left alone can be told from one that was
    // reset.
    Dach vorher;
    vorher.DachNummer = 4;
    vorher.Name = QStringLiteral("Alt");
    vorher.DeskXmm = 5;
    // Keys match in any case, and '=' separates as ';' does. Halves round to the even neighbour:
    // 2.5 gives 2, 3.5 gives 4 and .5 gives 0. The numbers 40000 and -40000 do not fit into 16
    // signed bits, nor 300 into a byte, so those fields keep their value instead of wrapping
    // round.
    const Fall faelle[] = {
        {"old size keys, '=' lines", {"BREITE;12000", "HOEHE=8000"},
         [](const Dach& d) { EXPECT_EQ(d.DachXmm, 12000); EXPECT_EQ(d.DachYmm, 8000); }},
        {"counter only taken when not 0", {"IDCOUNT;7", "IdCount; 0"},
         [](const Dach& d) { EXPECT_EQ(d.IdCount, 7); }},
        {"empty name leaves the name", {"Name;", "NAME;\"\""},
         [](const Dach& d) { EXPECT_EQ(d.Name, "Alt"); }},
        {"empty value leaves a length", {"DeskXmm;"}, [](const Dach& d) { EXPECT_EQ(d.DeskXmm, 5); }},
        {"0 is taken where emptiness counts", {"DeskXmm; 0"}, [](const Dach& d) { EXPECT_EQ(d.DeskXmm, 0); }},
        {"number and power come from elsewhere", {"DachNummer; 9", "Power;\" 5000 \""},
         [](const Dach& d) { EXPECT_EQ(d.DachNummer, 4); EXPECT_EQ(d.Power, 0); }},
        {"halves go to the even neighbour", {"DachXmm; 2.5", "DachYmm; 3.5", "Pfetten; .5"},
         [](const Dach& d) { EXPECT_EQ(d.DachXmm, 2); EXPECT_EQ(d.DachYmm, 4); EXPECT_EQ(d.Pfetten, 0); }},
        {"pitches stay unrounded", {"Dachwinkel; 22.5", "DACHWINKEL270; 7.25"},
         [](const Dach& d) { EXPECT_FLOAT_EQ(d.Dachwinkel, 22.5f); EXPECT_FLOAT_EQ(d.Dachwinkel270, 7.25f); }},
        {"out of range leaves the field", {"Pfetten; 40000", "Lastok; 300", "Schneefang; -40000"},
         [](const Dach& d) { EXPECT_EQ(d.Pfetten, 0); EXPECT_EQ(d.Lastok, 0); EXPECT_EQ(d.Schneefang, 0); }},
        {"byte and flags", {"Lastok; 1", "QUICKSAVE; 1", "FErledigt; 1 "},
         [](const Dach& d) { EXPECT_EQ(d.Lastok, 1); EXPECT_EQ(d.Quicksave, 1); EXPECT_EQ(d.FErledigt, 1); }},
        {"'=' inside a quoted value stays", {"Bemerkung;\"a=b\""},
         [](const Dach& d) { EXPECT_EQ(d.Bemerkung, "a=b"); }},
        {"lines outside the block count too", {"'ENDE DACH", "Name;\"Nachtrag\""},
         [](const Dach& d) { EXPECT_EQ(d.Name, "Nachtrag"); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        f.pruefe(ausZeilen(f.zeilen, vorher));
    }
    // Checked once after the loop, so it shows that at least one of the cases is logged, not which
    // one.
    EXPECT_TRUE(protEnthaelt(QStringLiteral("F:ladeDach")));
}

// A roof file without the building size gets 10000 and 8000 on loading. The next save writes these
// numbers out, so from then on they are ordinary values in the file.
TEST_F(DachDateiTest, MissingBuildingSizeLoadsAndSavesAsDefault)
{
    testsupport::writeBytes(QStringLiteral("projekte/pro5/dach2.dac"), "'START DACH\r\nName;\"X\"\r\n'ENDE DACH\r\n");
    ASSERT_TRUE(project::ladeDach(2));
    EXPECT_EQ(dach().GebaeudeHoehe, 10000);
    EXPECT_EQ(dach().GebaeudeTiefe, 8000);
    // The file has no DachNummer line; the number is that of the load request.
    EXPECT_EQ(dach().DachNummer, 2);
    ASSERT_TRUE(project::savedach());
    const QByteArray bytes = testsupport::readBytes(QStringLiteral("projekte/pro5/dach2.dac"));
    EXPECT_TRUE(bytes.contains("GebaeudeHoehe; 10000\r\n"));
    EXPECT_TRUE(bytes.contains("GebaeudeTiefe; 8000\r\n"));
}

// Four coverings are loaded but the service is called three times, so one kind leaves the layer
// order as it is. The second argument is 0 in each of these calls.
TEST_F(DachDateiTest, CoveringSetsTheLayerOrder)
{
    QList<int> faelle;
    project::dachDienste().machLayerOrder = [&](int fall, int neu) {
        faelle.append(fall);
        EXPECT_EQ(neu, 0);
    };
    for (int art : {0, 1, 2, 3}) {
        testsupport::writeBytes(QStringLiteral("projekte/pro5/dach2.dac"),
                                QByteArray("Eindeckungsart;") + QByteArray::number(art) + "\r\n");
        project::ladeDach(2);
    }
    EXPECT_EQ(faelle, (QList<int>{0, 1, 1}));
}

TEST_F(DachDateiTest, LoadMarksStatisticsAndEmptiesUndo)
{
    // The counters also span the save below, so a total of 1 means that save and load together
    // call each service once.
    int undo = 0, montage = 0, uebersicht = 0;
    project::dachDienste().undoLeeren = [&] { ++undo; };
    project::dachDienste().checkMontageTeileGruppen = [&] { ++montage; };
    project::dachDienste().zeigbauteilegesamt = [&] { ++uebersicht; };
    aktuellesDach();
    cs().Bauteile[2].Gruppe = 4;
    cs().Bauteile[3].Gruppe = 7;
    cs().Bauteile[3].Loeschflag = 1;   // deleted: its group does not count and it is not saved
    ASSERT_TRUE(project::savedach());
    // Both flags are set to the opposite of what the load must leave, so the checks cannot pass by
    // chance.
    dach().Dirty = 1;
    dach().DirtyStatistik = 0;
    ASSERT_TRUE(project::ladeDach(2));
    EXPECT_EQ(dach().Dirty, 0);
    EXPECT_EQ(dach().DirtyStatistik, 1);
    // Group 7 belonged to the deleted component, which never reached the file, so 4 is the highest
    // one left.
    EXPECT_EQ(dach().Gruppemax, 4);
    EXPECT_EQ(cs().AnzahlBauteile, 2);
    EXPECT_EQ(undo, 1);
    EXPECT_EQ(montage, 1);
    EXPECT_EQ(uebersicht, 1);
    // Each start of the busy display must be matched by an end; a depth other than 0 would leave
    // it switched on.
    EXPECT_EQ(ui->busyDepth, 0);
    EXPECT_TRUE(protEnthaelt(QStringLiteral("Lade Dach T: T:")));
    EXPECT_TRUE(protEnthaelt(QStringLiteral(" Bt: 2")));
}

TEST_F(DachDateiTest, MissingRoofFileShowsNoRoofAndIsNeverSaved)
{
    aktuellesDach(2);
    ASSERT_TRUE(project::savedach());
    // A real roof with three components is loaded first, so that the failed load has something to
    // clear away.
    ASSERT_TRUE(project::ladeDach(2));
    ASSERT_EQ(cs().AnzahlBauteile, 3);
    dach().Dirty = 1;

    EXPECT_FALSE(project::ladeDach(7));
    // The number -1 stands for no roof shown. It is what keeps the later save from writing.
    EXPECT_EQ(dach().DachNummer, -1);
    EXPECT_EQ(dach().Dirty, 0);
    EXPECT_TRUE(dach().Name.isEmpty());
    EXPECT_EQ(dach().DachXmm, 0);
    EXPECT_EQ(cs().AnzahlBauteile, 0);
    // One entry stays in the table although no component is placed, because index 0 belongs to the
    // desk.
    EXPECT_EQ(cs().Bauteile.size(), 1u);

    // The exit saves without asking: with no roof shown it must write nothing.
    const auto vorher = dateien();
    // Set by hand, so that the missing roof number alone has to stop the save and not an unchanged
    // roof.
    dach().Dirty = 1;
    // Nothing to save counts as success; a failure here would be reported to a user who has no
    // roof open.
    EXPECT_TRUE(project::savedach());
    EXPECT_EQ(dateien(), vorher);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("projekte/pro5/dach-1.dac")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("projekte/pro5/dach-1")));
}

// With no current roof a plain save succeeds silently, while an export fails with a message,
// because there the caller expects a file.
TEST_F(DachDateiTest, NoRoofCurrentWritesNothing)
{
    aktuellesDach(0);
    EXPECT_TRUE(project::savedach());
    EXPECT_TRUE(dateien().isEmpty());
    EXPECT_EQ(ui->busyDepth, 0);
    EXPECT_TRUE(ui->messages.isEmpty());

    // Asked to write a file, it says why not.
    EXPECT_FALSE(project::savedach(QStringLiteral("export.exp"), true, true));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("export.exp")));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.startsWith("Das Dach konnte nicht gespeichert werden:"));
}

TEST_F(DachDateiTest, UnreadableRoofFileIsNotTurnedIntoAnEmptyRoof)
{
    // A folder where the roof file should be: it exists as a name but cannot be read as a file.
    testsupport::writeBytes(QStringLiteral("projekte/pro5/dach2.dac"), "Name;\"Nord\"\r\n");
    // The file stays in place but loses all its permission bits, so it exists and still cannot be
    // opened. This is a different case from a missing file, which brings no message.
    QFile::setPermissions(QStringLiteral("projekte/pro5/dach2.dac"), QFileDevice::Permissions());
    QFile probe(QStringLiteral("projekte/pro5/dach2.dac"));
    // The superuser can read files whatever their permission bits say, so the case cannot be set
    // up then and the test is skipped.
    if (probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "permissions do not stop reading here (running as root)";
    EXPECT_FALSE(project::ladeDach(2));
    // As with a missing file the roof number becomes -1, so a later save cannot write an empty
    // roof over the file that could not be read.
    EXPECT_EQ(dach().DachNummer, -1);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.startsWith("Das Dach konnte nicht geladen werden:"));
}

// The last argument works both ways: a number above 0 asks for a copy from that number on, and the
// number really used comes back in it. The first call asks for 1 and gets 1; the second asks for 1
// again, finds it taken and gets 2.
TEST_F(DachDateiTest, SafetyCopiesAreNumberedAndNeverOverwritten)
{
    aktuellesDach();
    int32_t siko = 1;
    ASSERT_TRUE(project::savedach(QString(), false, false, &siko));
    EXPECT_EQ(siko, 1);
    const QByteArray erste = testsupport::readBytes(ordner(2) + "bauteile1.baz");
    ASSERT_FALSE(erste.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(ordner(2) + "bauteile1.dai"));

    // The changed position makes the second copy differ from the first; with equal contents an
    // overwritten copy would go unnoticed.
    cs().Bauteile[1].PosX = 5000;
    siko = 1;
    ASSERT_TRUE(project::savedach(QString(), false, false, &siko));
    EXPECT_EQ(siko, 2);
    EXPECT_EQ(testsupport::readBytes(ordner(2) + "bauteile1.baz"), erste);
    // A copy holds the state just saved, not the one before it, so the newest copy equals the
    // current file.
    EXPECT_EQ(testsupport::readBytes(ordner(2) + "bauteile2.baz"), testsupport::readBytes(ordner(2) + "bauteile.baz"));
    EXPECT_NE(testsupport::readBytes(ordner(2) + "bauteile2.baz"), erste);

    // Without the request no copy is made and the argument stays.
    siko = 0;
    ASSERT_TRUE(project::savedach(QString(), false, false, &siko));
    EXPECT_EQ(siko, 0);
    EXPECT_FALSE(QFileInfo::exists(ordner(2) + "bauteile3.baz"));
    EXPECT_FALSE(QFileInfo::exists("projekte/pro5/dach2.dac1"));
}

// The short line with time, project, roof and number of components appears in the info label and,
// word for word, in the protocol. The status texts come in pairs, one before and one after the
// save.
TEST_F(DachDateiTest, SaveReportsInInfoLabelAndProtocol)
{
    aktuellesDach();
    QStringList status;
    int bilder = 0;
    project::dachDienste().zeigStatus = [&](const QString& t) { status.append(t); };
    project::dachDienste().savedachbild = [&] { ++bilder; };
    ASSERT_TRUE(project::savedach());
    ASSERT_EQ(infoTexte.size(), 1);
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d P: 5 D: 2 gespeichert\\(B: 3\\)$").match(infoTexte[0]).hasMatch())
        << infoTexte[0].toStdString();
    EXPECT_EQ(status, (QStringList{"Sichere Dach...", "Dach gesichert"}));
    // The picture of the roof is saved once per save.
    EXPECT_EQ(bilder, 1);
    EXPECT_EQ(ui->busyDepth, 0);
    EXPECT_TRUE(protEnthaelt("Nur schnelle Sicherung"));
    EXPECT_TRUE(protEnthaelt("SaveDach OK: T:"));
    EXPECT_TRUE(protEnthaelt(infoTexte[0]));
}

// A quick save leaves the text file as it is, even when it no longer matches. Loading prefers the
// binary file, so the old text does not show.
TEST_F(DachDateiTest, QuickSaveKeepsTheTextFile)
{
    aktuellesDach();
    const QByteArray alt = "'START BAUTEIL\r\nId;alt\r\n'ENDE BAUTEIL\r\n";
    testsupport::writeBytes(ordner(2) + "bauteile.bau", alt);
    core::einstellungen().ImmerSchnellSichern = 1;
    ASSERT_TRUE(project::savedach());
    EXPECT_EQ(testsupport::readBytes(ordner(2) + "bauteile.bau"), alt);
}

TEST_F(DachDateiTest, FullSaveRewritesTheTextFileWithTheKeptComponents)
{
    aktuellesDach();
    Bauteil leer;                 // layer 0 without a picture: dropped and marked deleted
    Bauteil versteckt = modul("R1MODULE@4", 3060);
    versteckt.Loeschflag = 2;     // hidden components are kept
    Bauteil geloescht = modul("R1MODULE@5", 4080);
    geloescht.Loeschflag = 1;
    // The components sit at indexes 1 to 5. The empty one at 2 and the deleted one at 4 must not
    // be written, which leaves 1, 3 and 5.
    setzeBauteile({modul("R1MODULE@1", 0), leer, versteckt, geloescht, modul("R1MODULE@6", 5100)});
    testsupport::writeBytes(ordner(2) + "bauteile.bau", "'START BAUTEIL\r\nId;alt\r\n'ENDE BAUTEIL\r\n");
    testsupport::writeBytes(ordner(2) + "bau3.bau", "Name;\"drei\"\r\n");
    testsupport::writeBytes(ordner(2) + "Rest.BAU", "x\r\n");
    testsupport::writeBytes(ordner(2) + "1.mko", "mko\r\n");
    core::einstellungen().ImmerSchnellSichern = 0;

    ASSERT_TRUE(project::savedach());
    // The dropped component is only marked in memory and not taken out, so the indexes of those
    // behind it do not move.
    EXPECT_EQ(cs().Bauteile[2].Loeschflag, 1);
    EXPECT_FALSE(QFileInfo::exists(ordner(2) + "bau3.bau"));
    // The search for old text files ignores the case of the extension. Other files in the folder,
    // such as 1.mko, are not touched.
    EXPECT_FALSE(QFileInfo::exists(ordner(2) + "Rest.BAU"));
    EXPECT_TRUE(QFileInfo::exists(ordner(2) + "1.mko"));

    // The expected text is built from the table as it is after the save, with the same conversion
    // and line ends as in the file.
    QByteArray erwartet;
    for (int i : {1, 3, 5})
        erwartet += platform::toCp1252(bauteilBlockZeilen(cs().Bauteile[static_cast<size_t>(i)]).join("\r\n") + "\r\n");
    EXPECT_EQ(testsupport::readBytes(ordner(2) + "bauteile.bau"), erwartet);
    EXPECT_TRUE(protEnthaelt("Zusätzlich langsame Sicherung"));
    EXPECT_TRUE(protEnthaelt("Zeit: "));
    ASSERT_EQ(infoTexte.size(), 1);
    EXPECT_TRUE(infoTexte[0].endsWith("gespeichert(B: 3)"));
}

// The export is added behind what the target already holds, here the two project lines, so the
// roof block starts at index 2 and its components follow directly after it.
TEST_F(DachDateiTest, ExportAppendsRoofAndComponentBlocksToTheTarget)
{
    aktuellesDach();
    core::einstellungen().ImmerSchnellSichern = 0;
    testsupport::writeBytes("P5D2.exp", "'PROJEKT START\r\n'PROJEKT ENDE\r\n");
    ASSERT_TRUE(project::savedach("P5D2.exp", true, true));
    const QStringList zeilen = platform::splitDataLines(testsupport::readBytes("P5D2.exp"));
    ASSERT_GT(zeilen.size(), 4);
    EXPECT_EQ(zeilen[0], "'PROJEKT START");
    EXPECT_EQ(zeilen[2], "'START DACH");
    EXPECT_EQ(zeilen.count("'START BAUTEIL"), 3);
    EXPECT_EQ(zeilen.indexOf("'ENDE DACH") + 1, zeilen.indexOf("'START BAUTEIL"));
    // The roof's own files are written as well.
    EXPECT_EQ(platform::splitDataLines(testsupport::readBytes(ordner(2) + "bauteile.bau")).count("'START BAUTEIL"), 3);
    // Three components go into the target and the same three into the roof's own text file, so the
    // count reads 6.
    EXPECT_TRUE(infoTexte.value(0).endsWith("gespeichert(B: 6)"));
    EXPECT_EQ(dach().Dirty, 0);
}

TEST_F(DachDateiTest, SaveIntoReadOnlyFolderFailsAndLosesNothing)
{
    aktuellesDach();
    core::einstellungen().ImmerSchnellSichern = 0;
    ASSERT_TRUE(project::savedach());
    const auto vorher = dateien();

    // Memory now differs from the files, so a save that got through in part would change the bytes
    // compared below.
    cs().Bauteile[1].PosX = 7777;
    dach().Name = QStringLiteral("Neu");
    dach().Dirty = 1;
    // The hook is asked before a file is written. A text makes that write fail with this reason,
    // and an empty text lets it go ahead.
    platform::setAtomicWriteFault([](const QString& pfad) {
        return pfad.contains("projekte/pro5/") ? QStringLiteral("Keine Berechtigung") : QString();
    });
    EXPECT_FALSE(project::savedach());
    EXPECT_EQ(dateien(), vorher);
    EXPECT_NE(dach().Dirty, 0);
    EXPECT_EQ(ui->busyDepth, 0);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.startsWith("Das Dach konnte nicht gespeichert werden:\n"));
    EXPECT_TRUE(ui->messages[0].text.contains("Keine Berechtigung"));
    EXPECT_TRUE(protEnthaelt("F:savedach:"));
    // The reason is in prot.txt at once, not only when the protocol is flushed at the end.
    EXPECT_TRUE(testsupport::readBytes(QStringLiteral("prot.txt")).contains("F:savedach:"));
    EXPECT_TRUE(infoTexte.size() == 1);   // only the first, good save

    // A save that failed leaves the roof marked changed even if it was not before.
    platform::setAtomicWriteFault({});
    // Here the flag starts at 0 and only the write of the roof file fails. The save must set the
    // flag itself, or the unsaved roof would be taken for a stored one.
    dach().Dirty = 0;
    platform::setAtomicWriteFault([](const QString& pfad) {
        return pfad.endsWith("dach2.dac") ? QStringLiteral("Datenträger voll") : QString();
    });
    EXPECT_FALSE(project::savedach());
    EXPECT_NE(dach().Dirty, 0);
    platform::setAtomicWriteFault({});

    // A roof folder that cannot be made is told as such, not as a file that is missing.
    dach().DachNummer = 3;
    ui->messages.clear();
    // This hook works on single file steps and returns an errno value, with 0 for no fault. EACCES
    // on creating the folder must come out as the German text for denied access.
    platform::setFileStepFault([](platform::FileStep schritt, const QString& pfad) {
        return schritt == platform::FileStep::Create && pfad.contains("dach3") ? EACCES : 0;
    });
    EXPECT_FALSE(project::savedach());
    platform::setFileStepFault({});
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, "Das Dach konnte nicht gespeichert werden:\nDer Ordner projekte/pro5/dach3 "
                                    "konnte nicht angelegt werden (Zugriff verweigert).");
    // Without its folder the roof must not get a roof file either, or a roof without components
    // would be left behind.
    EXPECT_FALSE(QFileInfo::exists("projekte/pro5/dach3.dac"));
}

namespace {

using dachtest::Stand;

// A state is the roof name and the x positions of its components. Old and new differ in the name,
// in the first position (0 and 7777) and in the number of components (3 and 4), so a mixture of
// both equals neither.
const Stand kAlterStand{QStringLiteral("Nord"), {0, 1020, 2040}};
const Stand kNeuerStand{QStringLiteral("Neu"), {7777, 1020, 2040, 3060}};

} // namespace

// Every step of a roof save is failed in turn (a full disk), and the disk is also taken as a
// crash right before each step leaves it: a reload always shows the old or the new roof.
TEST_F(DachDateiTest, SaveFailingOrInterruptedAtAnyStepLeavesTheOldOrTheNewRoof)
{
    struct Variante {
        const char* name;
        int16_t nurSchnell;
        int16_t methodeNeu;
        bool sicherung;
    };
    // The two variants cover both save methods, with and without the text file and the backup,
    // since each goes through its own sequence of file steps.
    const Variante varianten[] = {
        {"full save with backup, second method", 0, 1, true},
        {"quick save, first method", 1, 0, false},
    };
    for (const Variante& v : varianten) {
        SCOPED_TRACE(v.name);
        core::einstellungen().ImmerSchnellSichern = v.nurSchnell;
        core::einstellungen().SaveMethodeNeu = v.methodeNeu;
        QDir(QStringLiteral("projekte/pro5")).removeRecursively();
        QDir().mkpath(QStringLiteral("projekte/pro5"));
        aktuellesDach();
        testsupport::writeBytes(ordner(2) + "bau7.bau", "Name;\"alt\"\r\n");
        ASSERT_TRUE(project::savedach());
        const auto alt = dateien();
        // Builds the new roof afresh before each save, because the reload at the end of a round
        // replaces what is in memory.
        auto neuInMemory = [] {
            aktuellesDach();
            dach().Name = QStringLiteral("Neu");
            cs().Bauteile[1].PosX = 7777;
            cs().Bauteile.push_back(modul("R1MODULE@4", 3060));
            cs().AnzahlBauteile = 4;
            dach().Dirty = 1;
        };
        // The number is a new variable on every call; the save writes back the number used, which
        // must not carry over into the next round.
        auto speichere = [&v] {
            int32_t nr = v.sicherung ? 1 : 0;
            return project::savedach(QString(), false, false, &nr);
        };

        // This run lets every step succeed and only counts them. The count sets the end of the
        // loop, so steps added to the save later are tested without a change here.
        testsupport::Schrittfehler zaehler;
        zaehler.an();
        neuInMemory();
        ASSERT_TRUE(speichere());
        const int schritte = zaehler.gezaehlt;
        platform::setFileStepFault({});
        // Guards against a loop with no or hardly any rounds, which would pass without testing
        // anything.
        ASSERT_GT(schritte, 12);

        int alte = 0, neue = 0;
        for (int n = 1; n <= schritte; ++n) {
            SCOPED_TRACE(n);
            // A full disk at step n.
            testsupport::stelleHer(QStringLiteral("projekte"), alt);
            neuInMemory();
            ui->messages.clear();
            // A failed step need not fail the save. The result decides which of the two states the
            // reload has to show.
            bool ok = false;
            {
                testsupport::Schrittfehler voll{n, ENOSPC};
                voll.an();
                ok = speichere();
            }
            // After a reported failure the roof must still be marked as changed and complete in
            // memory, there must be exactly one message, and no temporary or journal file may stay
            // behind.
            if (!ok) {
                EXPECT_NE(dach().Dirty, 0);
                EXPECT_EQ(cs().Bauteile[1].PosX, 7777);   // the work stays in memory
                ASSERT_EQ(ui->messages.size(), 1);
                EXPECT_TRUE(ui->messages[0].text.contains("Kein Speicherplatz auf dem Gerät"));
                for (const QString& d : dateien().keys())
                    EXPECT_FALSE(d.endsWith(".neu") || d.endsWith(".alt") || d.endsWith(".jrn")) << d.toStdString();
            }
            Stand s = dachtest::geladenerStand(2);
            // Stricter than in the crash case: a save that reports success must load as the new
            // roof, and one that reports failure as the old one.
            EXPECT_EQ(s, ok ? kNeuerStand : kAlterStand);

            // The process dies right before step n.
            testsupport::stelleHer(QStringLiteral("projekte"), alt);
            neuInMemory();
            testsupport::Dateibild absturz;
            {
                testsupport::Schrittfehler tod{n};
                // No error is raised here. The files are recorded just before step n, and the save
                // then runs on to its end. Putting the recorded files back gives the disk as a
                // process that died at this point would have left it.
                tod.davor = [&] { absturz = dateien(); };
                tod.an();
                ASSERT_TRUE(speichere());
            }
            testsupport::stelleHer(QStringLiteral("projekte"), absturz);
            s = dachtest::geladenerStand(2);
            // Either state is right after a crash, because nobody was told the result; only a
            // mixture or a failed load is wrong.
            EXPECT_TRUE(s == kAlterStand || s == kNeuerStand) << s.name.toStdString();
            alte += s == kAlterStand;
            neue += s == kNeuerStand;
        }
        // Both outcomes must occur. If one were missing, the steps would not reach over the point
        // where the new roof takes the place of the old one.
        EXPECT_GT(alte, 0);
        EXPECT_GT(neue, 0);
    }
}

// A roof on a shared data folder: the roof file and the component file keep the permissions
// a colleague gave them (0660, 0640), and a roof file or component file that is a link stays a
// link while the file it leads to takes the new roof. Nothing of the save is left beside them.
TEST_F(DachDateiTest, SaveKeepsPermissionsAndLinksOfTheRoofsFiles)
{
    // The modes are octal, as in chmod.
    const struct {
        const char* fall;
        mode_t modus;
        bool verweis;   // the files are links into a folder elsewhere
    } faelle[] = {{"0660", 0660, false}, {"0640", 0640, false}, {"Verweise 0660", 0660, true}};
    const QStringList namen = {QStringLiteral("projekte/pro5/dach2.dac"), ordner(2) + QStringLiteral("bauteile.baz")};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // Both folders are cleared, so neither files nor links of the case before are met again.
        QDir(QStringLiteral("projekte/pro5")).removeRecursively();
        QDir(QStringLiteral("anderswo")).removeRecursively();
        QDir().mkpath(QStringLiteral("projekte/pro5"));
        aktuellesDach();
        ASSERT_TRUE(project::savedach());
        // Holds the places of the real files: the usual names, or the targets elsewhere when the
        // usual names are links.
        QStringList dateienDesDachs;
        for (const QString& name : namen) {
            QString datei = name;
            if (f.verweis) {
                datei = QStringLiteral("anderswo/") + QFileInfo(name).fileName();
                QDir().mkpath(QStringLiteral("anderswo"));
                ASSERT_TRUE(QFile::rename(name, datei));
                // The link needs an absolute target, since a relative one would be looked up from
                // the folder of the link and not from the working directory.
                ASSERT_TRUE(QFile::link(QFileInfo(datei).absoluteFilePath(), name));
            }
            // Set with chmod because the mode given when a file is created is reduced by the
            // umask.
            ASSERT_EQ(::chmod(QFile::encodeName(datei).constData(), f.modus), 0);
            dateienDesDachs << datei;
        }

        aktuellesDach();
        dach().Name = QStringLiteral("Neu");
        cs().Bauteile[1].PosX = 7777;
        dach().Dirty = 1;
        ASSERT_TRUE(project::savedach());
        for (int i = 0; i < namen.size(); ++i) {
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(dateienDesDachs[i]).constData(), &st), 0);
            // The mask 07777 removes the file type from the mode, so only the permission bits are
            // compared.
            EXPECT_EQ(st.st_mode & 07777, f.modus) << dateienDesDachs[i].toStdString();
            // Replacing the file by renaming a new one over it would turn the link into a plain
            // file; the save has to write to the place the link leads to.
            EXPECT_EQ(QFileInfo(namen[i]).isSymLink(), f.verweis) << namen[i].toStdString();
        }
        EXPECT_EQ(geladenerStand(2), (Stand{QStringLiteral("Neu"), {7777, 1020, 2040}}));
        // The search starts in the working directory, so it also covers the folder of the link
        // targets, where the save might have put its temporary files.
        for (const QString& d : testsupport::dateien(QStringLiteral(".")).keys())
            EXPECT_FALSE(d.endsWith(".neu") || d.endsWith(".alt") || d.endsWith(".jrn") || d.contains(".tegrion-"))
                << d.toStdString();
    }
}

// A write-protected file gives two messages, then the protection is removed and the save goes on.
// The file must hold three blocks afterwards; six would mean that the components were written a
// second time.
TEST_F(DachDateiTest, ReadOnlyTextFileIsMadeWritableAndSavedOnce)
{
    aktuellesDach();
    core::einstellungen().ImmerSchnellSichern = 0;
    testsupport::writeBytes(ordner(2) + "bauteile.bau", "'START BAUTEIL\r\nId;alt\r\n'ENDE BAUTEIL\r\n");
    testsupport::writeBytes(ordner(2) + "bau3.bau", "Name;\"drei\"\r\n");
    QFile::setPermissions(ordner(2) + "bau3.bau", QFileDevice::ReadOwner | QFileDevice::ReadUser);

    ASSERT_TRUE(project::savedach());
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(ui->messages[0].text, "!!! Achtung die Datei " + QFileInfo(ordner(2) + "bau3.bau").filePath() +
                                        " ist schreibgeschützt. Das darf nicht sein !!!");
    EXPECT_EQ(ui->messages[1].text, "Der Schreibschutz wurde entfernt. Bitte die Ursache finden !!");
    EXPECT_FALSE(QFileInfo::exists(ordner(2) + "bau3.bau"));
    const QStringList zeilen = platform::splitDataLines(testsupport::readBytes(ordner(2) + "bauteile.bau"));
    EXPECT_EQ(zeilen.count("'START BAUTEIL"), 3);
    EXPECT_EQ(zeilen.filter(QRegularExpression("^Id;R1MODULE@1$")).size(), 1);
    EXPECT_FALSE(zeilen.contains("Id;alt"));
}

// When the protection cannot be removed, the save gives up after one attempt. Both text files must
// still be there with their old content, so nothing may be deleted before this is known.
TEST_F(DachDateiTest, FileThatStaysReadOnlyStopsTheSave)
{
    aktuellesDach();
    core::einstellungen().ImmerSchnellSichern = 0;
    testsupport::writeBytes(ordner(2) + "bauteile.bau", "'START BAUTEIL\r\nId;alt\r\n'ENDE BAUTEIL\r\n");
    testsupport::writeBytes(ordner(2) + "bau1.bau", "Name;\"eins\"\r\n");
    QFile::setPermissions(ordner(2) + "bauteile.bau", QFileDevice::ReadOwner);
    QStringList versucht;
    // Stands in for the removal of the write protection and reports that it did not work.
    project::dachDienste().schreibschutzEntfernen = [&](const QString& p) {
        versucht.append(p);
        return false;
    };
    dach().Dirty = 1;

    EXPECT_FALSE(project::savedach());
    EXPECT_EQ(versucht.size(), 1);
    EXPECT_NE(dach().Dirty, 0);
    EXPECT_EQ(testsupport::readBytes(ordner(2) + "bauteile.bau"), "'START BAUTEIL\r\nId;alt\r\n'ENDE BAUTEIL\r\n");
    EXPECT_TRUE(QFileInfo::exists(ordner(2) + "bau1.bau"));
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_TRUE(ui->messages[0].text.startsWith("!!! Achtung die Datei "));
    EXPECT_TRUE(ui->messages[1].text.startsWith("Das Dach konnte nicht gespeichert werden:\nDie Datei "));
    EXPECT_TRUE(ui->messages[1].text.endsWith("bauteile.bau ist schreibgeschützt."));
    EXPECT_FALSE(ui->texts().join("|").contains("beendet"));
}

// The new id is the part before the first '@', followed by '@' and the raised counter. So
// HAKEN@3@9 with a counter of 40 becomes HAKEN@41, and an empty id becomes @41.
TEST_F(DachDateiTest, NewComponentId)
{
    struct Fall {
        const char* alt;
        const char* neu;
    };
    const Fall faelle[] = {
        {"R1MODULE@12", "R1MODULE@41"},
        {"R1MODULE", "R1MODULE@41"},
        {"HAKEN@3@9", "HAKEN@41"},
        {"", "@41"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.alt);
        // The roof is built anew for each case, so the counter starts at 40 every time.
        aktuellesDach();
        dach().IdCount = 40;
        cs().Bauteile[2].Id = QString::fromLatin1(f.alt);
        int32_t gemerktNr = 0;
        QString gemerktId;
        project::dachDienste().neueIdGemerkt = [&](int32_t nr, const QString& id) {
            gemerktNr = nr;
            gemerktId = id;
        };
        project::neueBauteilID(2);
        EXPECT_EQ(cs().Bauteile[2].Id, QString::fromLatin1(f.neu));
        EXPECT_EQ(dach().IdCount, 41);
        // The flag is -1 here, while the change hook sets 1. Code that asks whether the roof was
        // changed has to compare with 0 and not with 1.
        EXPECT_EQ(dach().Dirty, -1);
        EXPECT_EQ(gemerktNr, 2);
        // The service is given the old id, not the new one.
        EXPECT_EQ(gemerktId, QString::fromLatin1(f.alt));
    }
    EXPECT_TRUE(protEnthaelt("BauteilID Bt 2 wurde mit neuer ID hochgezählt!"));

    // Outside the placed components nothing changes.
    project::neueBauteilID(0);
    project::neueBauteilID(4);
    EXPECT_EQ(dach().IdCount, 41);
}

// Only components with Loeschflag 0 count, so the hidden one in group 9 is passed over and 2 wins.
// The search starts at 0, which is why a lone group of -4 gives 0.
TEST_F(DachDateiTest, HighestGroupOfLiveComponents)
{
    struct Fall {
        const char* name;
        std::vector<std::pair<int16_t, int16_t>> teile;   // Gruppe, Loeschflag
        int32_t gmax;
    };
    const Fall faelle[] = {
        {"none", {}, 0},
        {"only deleted ones grouped", {{3, 1}, {5, 1}, {0, 0}}, 0},
        {"hidden do not count", {{2, 0}, {9, 2}}, 2},
        {"negative groups", {{-4, 0}}, 0},
        {"highest wins", {{2, 0}, {6, 0}, {4, 0}}, 6},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<Bauteil> teile;
        for (auto [gruppe, flag] : f.teile) {
            Bauteil b = modul("M", 0);
            b.Gruppe = gruppe;
            b.Loeschflag = flag;
            teile.push_back(b);
        }
        setzeBauteile(teile);
        EXPECT_EQ(project::bestimmeGMax(), f.gmax);
    }
}

// The desk is kept as component 0. Setting it up overwrites the old name as well, so nothing of an
// earlier roof stays in it.
TEST_F(DachDateiTest, DeskElement)
{
    aktuellesDach();
    cs().Bauteile[0].Name = QStringLiteral("alt");
    project::setzeDeskBauteil();
    const Bauteil& desk = cs().Bauteile[0];
    EXPECT_EQ(desk.Bildname, "desk");
    EXPECT_EQ(desk.Name, "");
    EXPECT_EQ(desk.Anzahl, 1);
    EXPECT_EQ(desk.Layer, 0);
    EXPECT_EQ(desk.Breite, 1000);
    EXPECT_EQ(desk.Hoehe, 1000);
    EXPECT_EQ(desk.Istbreite, 12000);
    EXPECT_EQ(desk.Isthoehe, 6000);
    EXPECT_EQ(desk.Kacheln, 1);

    // Once these services are set, their picture and size take the place of the values used
    // before.
    project::dachDienste().deskBild = [] { return QStringLiteral("ziegel"); };
    project::dachDienste().dachBreite = [] { return 15000; };
    project::dachDienste().dachHoehe = [] { return 9000; };
    project::setzeDeskBauteil();
    EXPECT_EQ(cs().Bauteile[0].Bildname, "ziegel");
    EXPECT_EQ(cs().Bauteile[0].Istbreite, 15000);
    EXPECT_EQ(cs().Bauteile[0].Isthoehe, 9000);
}

// A picture control for number 1 is already there, so only those for 2 and 3 are created. The
// protocol shows a visible desk as -1.
TEST_F(DachDateiTest, PictureControlsForEveryComponent)
{
    aktuellesDach();
    project::dachDienste().hoechstesBild = [] { return 1; };
    project::dachDienste().deskSichtbar = [] { return true; };
    project::Checkbauteile();
    EXPECT_EQ(bilder, (QList<int32_t>{2, 3}));
    EXPECT_TRUE(protEnthaelt("Checkbauteile vis:-1 T:"));
}

// Two functions share the name dachGeaendert: the one in the core hooks marks the roof and its
// statistics as changed, and the one in the project services asks whether it was changed.
TEST_F(DachDateiTest, HooksReachTheCurrentRoof)
{
    aktuellesDach();
    ASSERT_TRUE(core::hooks().dachGeaendert);
    EXPECT_FALSE(project::dienste().dachGeaendert());
    core::hooks().dachGeaendert();
    EXPECT_EQ(dach().Dirty, 1);
    EXPECT_EQ(dach().DirtyStatistik, 1);
    EXPECT_EQ(core::aktuellerDachOrdner(), "projekte\\pro5\\dach2");

    // Opening another project saves the changed roof first.
    EXPECT_TRUE(project::dienste().dachGeaendert());
    project::dienste().savedach();
    EXPECT_EQ(dach().Dirty, 0);
    EXPECT_TRUE(QFileInfo::exists("projekte/pro5/dach2.dac"));
}
