// Cloning a module into the library: the checks before the dialog, the proposed Id, the
// component file and its reading back, the two roads of an Id, and the refusals.
#include "LibraryFixture.h"
#include "core/BauteilText.h"
#include "core/Benutzer.h"
#include "core/CoreHooks.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "library/Bibliothek.h"
#include "library/Klonen.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include <QFile>
#include "Quellordner.h"

namespace {

using namespace library;

// Sets up a library of a desk and three modules, a toolbox of three cells, and services that write
// their calls to a log. The tests read from that log which calls were made and in what order.
class KlonenTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        auto& tool = core::state().ToolBauteile;
        // Index 0 is the empty filler, which AnzahlToolBauteile does not count. The desk becomes 1
        // and the modules 2, 3 and 4.
        tool.assign(1, Bauteil());
        tool.push_back(Bauteil());
        tool.back().Id = "desk";
        // With [1] and [2] taken, the next free number for a clone of m_abc is 3.
        for (const char* id : {"m_abc", "m_abc[1]", "m_abc[2]"})
            tool.push_back(modul(QString::fromLatin1(id)));
        core::state().AnzahlToolBauteile = 4;
        auto& lib = library::state();
        // Cells 2 and 3 both show component 2, so a change to that component has to redraw two
        // cells. The entry at 0 is again a filler.
        lib.ToolMap = {ToolRef{}, ToolRef{"desk", 1}, ToolRef{"m_abc", 2}, ToolRef{"m_abc", 2}};
        lib.AnzahlToolMap = 3;

        // The services stand between the library code and the windows. Recording them as text lets
        // one comparison check the calls, their arguments and their order.
        Dienste& d = lib.dienste;
        d.zeigKlonDialog = [this](int32_t n, int typ) { log << QStringLiteral("dialog %1 %2").arg(n).arg(typ); };
        d.zelleNeu = [this](int32_t k) { log << QStringLiteral("zelle %1").arg(k); };
        d.bauteilabgleich = [this] { log << "abgleich"; };
        d.allePufferReset = [this] { log << "puffer"; };
        d.toolboxChange = [this](int32_t zelle, int32_t nr) { log << QStringLiteral("toolbox %1 %2").arg(zelle).arg(nr); };
        d.machToolbar = [this](int n) { log << QStringLiteral("machToolbar %1").arg(n); };
        core::benutzer().BenutzerName = QStringLiteral("Erika");
        // Status 1 passes the administrator check, so tests that are not about rights get through
        // to the cloning itself.
        core::benutzer().Benutzerstatus = 1;
        // Creates the component folder with a file that is not a component, so clones can be saved
        // there.
        testsupport::writeBytes(scratch.file("bauteile/.keep"), "");
    }
    void TearDown() override
    {
        // The write fault is global and would make later tests fail to save. Hooks and user are
        // reset for the same reason, and the base class tears down last.
        platform::setAtomicWriteFault({});
        core::resetHooks();
        core::benutzer() = core::Benutzer();
        LibraryTest::TearDown();
    }
    // Makes an upright module that passes the checks before the dialog. The Id is repeated in the
    // name and the toolbox text, which lets the tests see both follow a new Id.
    static Bauteil modul(const QString& id)
    {
        Bauteil b;
        b.Id = id;
        b.Name = "Modul " + id;
        b.Icontext = "TG " + id;
        b.Kategorie = "R1MODULE";
        b.Layer = layer::L_MODUL;
        // Nominal and actual size are set alike, because both pairs have to be upright for a
        // module to be cloned.
        b.Breite = b.Istbreite = 1000;
        b.Hoehe = b.Isthoehe = 1690;
        b.Dicke = 35;
        // The half shows how decimals are written: with a comma in the dialog field, with a point
        // in the file.
        b.Gewicht = 18500.5f;
        b.Leistung = 330;
        b.Leistungen = "320;330";
        b.Bildname = "m_blau";
        b.FixX = 1;
        return b;
    }
    // Places a component on the roof as index 1.
    Bauteil& platziere(const Bauteil& b)
    {
        // Replaces the whole roof, so a reference returned by an earlier call must not be used
        // after the next one.
        auto& st = core::state();
        st.Bauteile.assign(2, Bauteil());
        st.Bauteile[1] = b;
        st.AnzahlBauteile = 1;
        return st.Bauteile[1];
    }
    // The Id is the file name without its ending, so tests can check from the Id alone whether a
    // file was written.
    QString bauPfad(const QString& id) const { return scratch.file("bauteile/" + id + ".bau"); }

    QStringList log;
    platform::ScopedScriptedUi ui;
};

TEST_F(KlonenTest, UprightMeansNeitherSizeNorActualSizeAcross)
{
    struct Fall {
        int32_t b, h, ib, ih;
        // The second row turns only the nominal size and the third only the actual size; either is
        // enough for false. A square counts as upright.
        bool erwartet;
    } faelle[] = {{1000, 1690, 1000, 1690, true}, {1690, 1000, 1000, 1690, false}, {1000, 1690, 1690, 1000, false},
                  {1000, 1000, 1000, 1000, true}};
    for (const Fall& f : faelle) {
        Bauteil b;
        b.Breite = f.b;
        b.Hoehe = f.h;
        b.Istbreite = f.ib;
        b.Isthoehe = f.ih;
        EXPECT_EQ(istUngedreht(b), f.erwartet) << f.b << " " << f.h << " " << f.ib << " " << f.ih;
    }
}

TEST_F(KlonenTest, ChecksBeforeTheDialogForPlacedAndLibraryModules)
{
    Bauteil quer = modul("q");
    quer.Kategorie = "R2MODULE";
    quer.Breite = quer.Istbreite = 1690;
    quer.Hoehe = quer.Isthoehe = 1000;
    // This module is upright by its size, but its category is neither R1MODULE nor R2MODULE.
    Bauteil falsch = modul("f");
    falsch.Kategorie = "Modul";
    Bauteil sperr = modul("s");
    sperr.Layer = layer::L_SPERR;
    // The rows follow the checks: rights first, then the layer, then the orientation. A wrong
    // category on an upright module gives a notice but still opens the dialog.
    struct Fall {
        int status;
        Bauteil b;
        const char* meldung;
        bool geoeffnet;
    } faelle[] = {
        {0, modul("a"), "Diese Funktion ist Administratoren vorbehalten!", false},
        {1, sperr, "Nur Module können geklont werden !", false},
        {1, quer, "Nur ungedrehte Module können geklont werden !", false},
        {2, falsch, "Das Bauteil wurde wohl falsch deklariert. Es wird nun als 'ungedreht' verwendet", true},
        {1, modul("a"), "", true},
    };
    for (const Fall& f : faelle) {
        core::benutzer().Benutzerstatus = static_cast<int16_t>(f.status);
        log.clear();
        ui->messages.clear();
        // Each case gets a fresh roof, so the component under test is at index 1, the number given
        // to klonBauteil.
        platziere(f.b);
        klonBauteil(1);
        EXPECT_EQ(ui->texts().join(""), QString::fromUtf8(f.meldung)) << f.b.Id.toStdString();
        // The log entry holds the index and the type, and type 0 stands for a component on the
        // roof. A refused module must not reach the dialog.
        EXPECT_EQ(log, f.geoeffnet ? QStringList{"dialog 1 0"} : QStringList{}) << f.b.Id.toStdString();
    }
    EXPECT_EQ(core::state().Bauteile[1].Kategorie, "R1MODULE");
    // Placed again with its wrong category, to show that the correction is written into the roof
    // component itself and not only into a copy for the dialog.
    platziere(falsch);
    klonBauteil(1);
    EXPECT_EQ(core::state().Bauteile[1].Kategorie, "R1MODULE");

    // From a toolbox cell: the same administrator check, a module of another category refused.
    auto& tool = core::state().ToolBauteile;
    // The same wrong category that is corrected for a roof component is refused when the module
    // comes from the library.
    tool[3] = falsch;
    // The number is an index into ToolBauteile, not a cell: 3 meets the module just put at
    // tool[3], while cell 3 shows component 2. Number 1 is the desk, which is no module.
    for (auto [s, nr, meldung, geoeffnet] :
         {std::tuple{0, 2, "Diese Funktion ist Administratoren vorbehalten!", false},
          std::tuple{1, 1, "Nur Module können geklont werden !", false},
          std::tuple{1, 3, "Nur ungedrehte Module können geklont werden !", false}, std::tuple{1, 2, "", true}}) {
        core::benutzer().Benutzerstatus = static_cast<int16_t>(s);
        log.clear();
        ui->messages.clear();
        klonPoolModul(nr);
        EXPECT_EQ(ui->texts().join(""), QString::fromUtf8(meldung)) << nr;
        EXPECT_EQ(log, geoeffnet ? QStringList{QStringLiteral("dialog %1 1").arg(nr)} : QStringList{}) << nr;
    }
}

TEST_F(KlonenTest, ProposesTheFirstFreeNumberedIdAndFillsTheFields)
{
    KlonEditor e;
    // The second argument is the source: 1 takes the component from ToolBauteile, 0 from the roof.
    // Here it is component 2, m_abc.
    ASSERT_TRUE(e.SetKlonBauteil(2, 1));
    const KlonFelder f = e.felder();
    // The new Id replaces the old one inside name and toolbox text too, so "Modul m_abc" becomes
    // "Modul m_abc[3]".
    EXPECT_EQ(f.id, "m_abc[3]");
    EXPECT_EQ(f.name, "Modul m_abc[3]");
    EXPECT_EQ(f.icontext, "TG m_abc[3]");
    EXPECT_EQ(f.breite, "1000");
    EXPECT_EQ(f.hoehe, "1690");
    EXPECT_EQ(f.gewicht, "18500,5");
    EXPECT_EQ(f.leistung, "330");
    EXPECT_EQ(f.leistungen, "320;330");
    EXPECT_EQ(f.bildname, "m_blau");
    EXPECT_TRUE(f.fixX);
    EXPECT_FALSE(f.fixY);

    Bauteil sperr = modul("s");
    sperr.Layer = layer::L_SPERR;
    platziere(sperr);
    // The editor checks the layer itself and answers false with a message, so it does not depend
    // on the check made before the dialog.
    EXPECT_FALSE(e.SetKlonBauteil(1, 0));
    EXPECT_EQ(ui->texts(), QStringList{"Nur bearbeiten von Modulen möglich"});
}

TEST_F(KlonenTest, PowerFieldFollowsTheClassList)
{
    // Entered power, class list, power expected afterwards, and whether a message is due.
    struct Fall {
        const char* leistung;
        const char* liste;
        const char* erwartet;
        bool meldung;
    } faelle[] = {
        {"330", "320;330", "330", false}, {"250", "1250;1300", "1250", false}, {"340", "320;330", "320", false},
        {"", "320", "320", false},        {"330", "", "", true},                {"330,5", "330.5;340", "330,5", false},
    };
    for (const Fall& f : faelle) {
        const LeistungsFeld l = pruefeLeistungsFeld(QString::fromUtf8(f.leistung), QString::fromLatin1(f.liste));
        EXPECT_EQ(l.leistung, QString::fromUtf8(f.erwartet)) << f.leistung << " " << f.liste;
        EXPECT_EQ(l.meldung, f.meldung) << f.leistung << " " << f.liste;
    }
}

TEST_F(KlonenTest, TakeReadsTheFieldsAndKeepsWhatCannotBeRead)
{
    KlonEditor e;
    ASSERT_TRUE(e.SetKlonBauteil(2, 1));
    KlonFelder f = e.felder();
    // Whole millimetre fields are rounded, 1040.6 to 1041, and the value goes to the nominal and
    // the actual width.
    f.breite = "1040,6";
    // A text that is no number and an empty field leave the template's value as it was, so height
    // stays 1690 and weight 18500.5.
    f.hoehe = "x";
    f.dicke = "40,5";
    f.gewicht = "";
    f.leistung = "335,5";
    f.fixX = false;
    f.fixY = true;
    e.take(f);
    const Bauteil& b = e.KlonVorlage;
    EXPECT_EQ(b.Breite, 1041);
    EXPECT_EQ(b.Istbreite, 1041);
    EXPECT_EQ(b.Hoehe, 1690);
    EXPECT_EQ(b.Isthoehe, 1690);
    EXPECT_FLOAT_EQ(b.Dicke, 40.5f);
    EXPECT_FLOAT_EQ(b.Gewicht, 18500.5f);
    EXPECT_FLOAT_EQ(b.Leistung, 335.5f);
    EXPECT_EQ(b.FixX, 0);
    EXPECT_EQ(b.FixY, 1);
}

TEST_F(KlonenTest, TheFileHasTheDialogsFieldsAndReadsBackEqual)
{
    KlonEditor e;
    ASSERT_TRUE(e.SetKlonBauteil(2, 1));
    // Taking the fields unchanged moves the proposed Id, name and toolbox text into KlonVorlage,
    // from which the file is written.
    e.take(e.felder());
    // A fixed day and editor name make the two header lines predictable. The header writes the
    // month before the day.
    const QStringList zeilen = e.dateiZeilen(QDate(2026, 3, 7), "Erika");
    // Numbers are written in quotes with a leading blank and a decimal point, whatever the dialog
    // showed. The order of the lines is part of the check.
    EXPECT_EQ(zeilen, QStringList({"'START BAUTEIL", "'Klondatum:03-07-2026", "'Bearbeiter:Erika", "Layer;\"L_MODUL\"",
                                   "Id;\"m_abc[3]\"", "Anzahl;\"1\"", "Kategorie;\"R1MODULE\"", "Name;\"Modul m_abc[3]\"",
                                   "Breite;\" 1000\"", "Hoehe;\" 1690\"", "Dicke;\" 35\"", "Gewicht;\" 18500.5\"",
                                   "Leistung;\" 330\"", "Leistungen;\"320;330\"", "Bildname;\"m_blau\"", "FixX;\" 1\"",
                                   "FixY;\" 0\"", "Icontext;\"TG m_abc[3]\"", "'ENDE BAUTEIL"}));
    ASSERT_TRUE(e.saveBauteilX());
    const QByteArray bytes = testsupport::readBytes(bauPfad("m_abc[3]"));
    // Only the end of the saved file is compared, since its header carries the day of saving.
    EXPECT_TRUE(bytes.endsWith("FixY;\" 0\"\r\nIcontext;\"TG m_abc[3]\"\r\n'ENDE BAUTEIL\r\n"));
    // Nineteen lines, each ended by CRLF, match the nineteen entries of the list above.
    EXPECT_EQ(bytes.count("\r\n"), 19);

    // Reading goes through the normal component reader, which leaves its result in
    // geladenesBauteil. This shows that the writer's format and the reader fit together.
    ASSERT_TRUE(LadeBauteil(bauteilDateiPfad("m_abc[3].bau")));
    const Bauteil& g = core::state().geladenesBauteil;
    const Bauteil& v = e.KlonVorlage;
    EXPECT_EQ(g.Id, v.Id);
    EXPECT_EQ(g.Name, v.Name);
    EXPECT_EQ(g.Kategorie, v.Kategorie);
    EXPECT_EQ(g.Layer, layer::L_MODUL);
    EXPECT_EQ(g.Breite, v.Breite);
    EXPECT_EQ(g.Hoehe, v.Hoehe);
    EXPECT_FLOAT_EQ(g.Dicke, v.Dicke);
    EXPECT_FLOAT_EQ(g.Gewicht, v.Gewicht);
    EXPECT_FLOAT_EQ(g.Leistung, v.Leistung);
    EXPECT_EQ(g.Leistungen, v.Leistungen);
    EXPECT_EQ(g.Bildname, v.Bildname);
    EXPECT_EQ(g.FixX, v.FixX);
    EXPECT_EQ(g.FixY, v.FixY);
    EXPECT_EQ(g.Icontext, v.Icontext);
}

// The sample TG-400 module, from the toolbox and placed on a roof: its clone keeps the price,
// the parts-list text and the part sets, but not the TG-400's article number (it would be billed
// as a TG-400); what the roof did to the placed one (position, group, statics results) stays
// behind.
TEST_F(KlonenTest, TheCloneKeepsEveryFieldOfTheModuleKind)
{
    ASSERT_TRUE(LadeBauteil(testsupport::quellPfad("/data/bauteile/Modul400.bau")));
    // A copy is needed, because geladenesBauteil is overwritten whenever a component file is read.
    Bauteil tg400 = core::state().geladenesBauteil;
    // If the sample had no article number, the later check for 0 would prove nothing.
    ASSERT_EQ(tg400.ArtikelNr, 1103);
    // The part sets also count from 1: a filler at 0, one real set, and Teilsetz giving the count
    // without the filler.
    tg400.Teilsets = {ToolRef{}, ToolRef{"Kabelsatz", 2}};
    tg400.Teilsetz = 1;
    auto& st = core::state();
    st.ToolBauteile.push_back(tg400);
    st.AnzahlToolBauteile = 5;
    Bauteil platziert = tg400;
    // The placed record differs from the library one by its "@" Id and by values that arise on the
    // roof. These must not get into the clone.
    platziert.Id = "Modul400@7";
    platziert.PosX = 5000;
    platziert.Gruppe = 2;
    platziert.MontageNummer = 2;
    platziert.KraftD = 1.5f;
    platziert.GewichtungD = 0.8f;
    platziert.TextKommentar = "DS: 0.80";
    platziert.Selektiert = 1;
    platziere(platziert);

    // The same steps run for library component 5 and for roof component 1. The clones get
    // different Ids, so both are new and neither run asks about overwriting.
    for (const auto& [n, typ, id] : {std::tuple{5, 1, "TG400B"}, std::tuple{1, 0, "TG400C"}}) {
        SCOPED_TRACE(id);
        KlonEditor e;
        ASSERT_TRUE(e.SetKlonBauteil(n, typ));
        KlonFelder f = e.felder();
        f.id = id;
        f.name = "Modul TG-400 B";
        f.icontext = "TG-400 B";
        ASSERT_TRUE(e.uebernehmen(f));
        // A new clone is appended, so it is found at the last counted index: 6 in the first run
        // and 7 in the second.
        const Bauteil& k = st.ToolBauteile[static_cast<size_t>(st.AnzahlToolBauteile)];
        EXPECT_EQ(k.Id, id);
        EXPECT_EQ(k.Name, "Modul TG-400 B");
        EXPECT_EQ(k.Icontext, "TG-400 B");
        EXPECT_EQ(k.ArtikelNr, 0);
        EXPECT_FLOAT_EQ(k.Preis, 162);
        EXPECT_EQ(k.StuecklistenText, "PV-Modul 400 W Glas-Glas bifazial");
        EXPECT_EQ(k.StuecklistenId, id);   // its own parts-list position, not the original's
        EXPECT_EQ(k.PVersion, 2);
        EXPECT_EQ(k.Leistungen, "390;395;400");
        ASSERT_EQ(k.Teilsetz, 1);
        EXPECT_EQ(k.Teilsets[1].Id, "Kabelsatz");
        EXPECT_EQ(k.Teilsets[1].Nr, 2);
        // For the placed source these are the real checks, as its position, group and statics
        // values were set above.
        EXPECT_EQ(k.PosX, 0);
        EXPECT_EQ(k.Gruppe, 0);
        EXPECT_EQ(k.MontageNummer, 0);
        EXPECT_EQ(k.KraftD, 0);
        EXPECT_EQ(k.GewichtungD, 0);
        EXPECT_EQ(k.TextKommentar, "");
        EXPECT_EQ(k.Selektiert, 0);
    }
}

// Texts the reader derives from Id, name or picture follow the clone's; its own stay.
// The article number a clone's file carries: none under a new Id, whatever the template's; the
// own number of the component an existing Id overwrites.
TEST_F(KlonenTest, TheArticleNumberIsOnlyThatOfTheComponentTheFileReplaces)
{
    struct Fall {
        const char* id;
        int16_t erwartet;   // 0: no ArtikelNr line
    } faelle[] = {
        {"m_neu", 0},       // a new Id: the template's 1103 stays behind
        {"m_abc", 1103},    // the template itself, changed in place
        {"m_abc[1]", 1199}, // another component: its own number
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.id);
        auto& tool = core::state().ToolBauteile;
        // Both numbers are set anew for each case, because the cases before have already changed
        // the library.
        tool[2].ArtikelNr = 1103;
        tool[3].ArtikelNr = 1199;
        KlonEditor e;
        ASSERT_TRUE(e.SetKlonBauteil(2, 1));
        KlonFelder f = e.felder();
        f.id = fall.id;
        // Ok answers the notice and Yes the question whether to overwrite. A new Id brings only
        // the notice, so the list is set again for each case.
        ui->answers = {platform::Ok, platform::Yes};
        ASSERT_TRUE(e.uebernehmen(f));
        const QByteArray bytes = testsupport::readBytes(bauPfad(fall.id));
        // Without a number the whole line is left out of the file; no line with 0 is written.
        EXPECT_EQ(bytes.contains("ArtikelNr;"), fall.erwartet != 0);
        const int32_t a = sucheToolNachId(fall.id);
        ASSERT_GT(a, 0);
        EXPECT_EQ(tool[static_cast<size_t>(a)].ArtikelNr, fall.erwartet);
    }
}

TEST_F(KlonenTest, DerivedTextsFollowTheCloneOwnTextsStay)
{
    // The first three values go into the template, the last three are expected in the clone's
    // file.
    struct Fall {
        const char* iconname;
        const char* sid;
        const char* stext;
        const char* iconErwartet;
        const char* sidErwartet;
        const char* stextErwartet;
    } faelle[] = {
        {"m_blau", "m_abc", "Modul m_abc", "m_rot", "m_neu", "Modul neu"},     // all derived
        {"I_m_blau", "m_abc", "Modul m_abc", "I_m_rot", "m_neu", "Modul neu"}, // the "*" icon
        {"ikon", "TG-Modul", "Solarmodul", "ikon", "TG-Modul", "Solarmodul"},  // all its own
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.iconname);
        // The texts have to be in the library before SetKlonBauteil, which takes the component as
        // its template.
        Bauteil& t = core::state().ToolBauteile[2];
        t.Iconname = fall.iconname;
        t.StuecklistenId = fall.sid;
        t.StuecklistenText = QString::fromUtf8(fall.stext);
        KlonEditor e;
        ASSERT_TRUE(e.SetKlonBauteil(2, 1));
        KlonFelder f = e.felder();
        f.id = "m_neu";
        f.name = "Modul neu";
        f.bildname = "m_rot";
        // Taking and saving without uebernehmen writes the file but asks nothing, so the check
        // rests on what the file says when it is read.
        e.take(f);
        ASSERT_TRUE(e.saveBauteilX());
        ASSERT_TRUE(LadeBauteil(bauteilDateiPfad("m_neu.bau")));
        const Bauteil& g = core::state().geladenesBauteil;
        EXPECT_EQ(g.Iconname, fall.iconErwartet);
        EXPECT_EQ(g.StuecklistenId, fall.sidErwartet);
        EXPECT_EQ(g.StuecklistenText, QString::fromUtf8(fall.stextErwartet));
    }
}

TEST_F(KlonenTest, ANewIdBecomesTheLastComponentInANewLastCell)
{
    KlonEditor e;
    ASSERT_TRUE(e.SetKlonBauteil(2, 1));
    KlonFelder f = e.felder();
    f.id = "M_ABC";   // another letter case is another Id
    ASSERT_TRUE(e.uebernehmen(f));
    // One notice and no question, because there is nothing to overwrite.
    EXPECT_EQ(ui->texts(), QStringList{"OK diese ID gibt es noch nicht - das neue Bauteil wird nun erzeugt und ist in "
                                       "der Toolbox ganz unten verfügbar !"});
    EXPECT_TRUE(QFile::exists(bauPfad("M_ABC")));
    const auto& st = core::state();
    ASSERT_EQ(st.AnzahlToolBauteile, 5);
    EXPECT_EQ(st.ToolBauteile[5].Id, "M_ABC");
    // The toolbox text entered goes with the clone.
    EXPECT_EQ(st.ToolBauteile[5].Icontext, f.icontext);
    // The toolbox grows from three cells to four.
    EXPECT_EQ(library::state().AnzahlToolMap, 4);
    // Cell 4 is given component 5, and the toolbar is built afterwards so that it includes the new
    // cell.
    EXPECT_EQ(log, QStringList({"toolbox 4 5", "machToolbar 1"}));
}

TEST_F(KlonenTest, AnExistingIdIsOverwrittenOnlyAfterYesWithWhatTheFileSays)
{
    Bauteil platziert = modul("m_abc");
    platziert.PosX = 5000;
    platziert.Selektiert = 1;
    platziert.MontageNummer = 3;
    platziere(platziert);
    // The hidden flag is not among the lines of the clone's file. Setting it here shows that
    // overwriting keeps it from the old library entry.
    core::state().ToolBauteile[2].Blendaus = 1;
    // A full copy, so the neighbouring component can be compared after the change.
    const auto vorher = core::state().ToolBauteile;

    KlonEditor e;
    ASSERT_TRUE(e.SetKlonBauteil(1, 0));
    KlonFelder f = e.felder();
    f.id = "m_abc";
    f.bildname = "m_rot";
    f.leistung = "320";

    // The first answer closes the notice, the second declines. Nothing may have happened by then:
    // no file, no call to a service.
    ui->answers = {platform::Ok, platform::No};
    EXPECT_FALSE(e.uebernehmen(f));
    EXPECT_EQ(ui->texts(), QStringList({"ACHTUNG  diese ID gibt es bereits! - bitte ändern oder abbrechen",
                                        "Wollen Sie das Bauteil wirklich ÄNDERN, so klicken Sie nun JA an"}));
    EXPECT_FALSE(QFile::exists(bauPfad("m_abc")));
    EXPECT_TRUE(log.isEmpty());

    // The answers were used up by the first attempt and have to be supplied again.
    ui->answers = {platform::Ok, platform::Yes};
    ASSERT_TRUE(e.uebernehmen(f));
    EXPECT_TRUE(QFile::exists(bauPfad("m_abc")));
    // The changed component keeps its index 2. Toolbox cells refer to components by index, so
    // moving it would make them point elsewhere.
    const Bauteil& neu = core::state().ToolBauteile[2];
    EXPECT_EQ(neu.Bildname, "m_rot");
    EXPECT_FLOAT_EQ(neu.Leistung, 320);
    // The placed record's position, selection and group stay out of the library.
    EXPECT_EQ(neu.PosX, 0);
    EXPECT_EQ(neu.Selektiert, 0);
    EXPECT_EQ(neu.MontageNummer, 0);
    EXPECT_EQ(neu.Blendaus, 1);
    EXPECT_EQ(core::state().AnzahlToolBauteile, 4);
    EXPECT_EQ(core::state().ToolBauteile[3].Id, vorher[3].Id);
    // Both cells that show it are drawn anew, then the roof is matched and redrawn.
    EXPECT_EQ(log, QStringList({"zelle 2", "zelle 3", "abgleich", "puffer"}));
}

TEST_F(KlonenTest, UnusableIdsQuotesAndFailedWritesChangeNothing)
{
    KlonEditor e;
    ASSERT_TRUE(e.SetKlonBauteil(2, 1));
    // A list of the files in the scratch folder, taken before the first attempt, shows later
    // whether an attempt left something behind.
    const auto vorherDateien = testsupport::dateien(scratch.path());
    // The field to change, its unusable value, and the label the message has to start with.
    struct Fall {
        const char* feld;
        const char* wert;
        const char* anfang;
    } faelle[] = {
        {"id", "", "ID:"},         {"id", "a.b", "ID:"},       {"id", "../x", "ID:"},         {"id", "x/y", "ID:"},
        {"id", "C:x", "ID:"},      {"id", "a*b", "ID:"},       {"name", "Modul \"X\"", "Name:"},
        {"leistungen", "1\"2", "Leistungen:"}, {"bildname", "a\"b", "Bildname:"}, {"icontext", "a\"b", "Toolbox Text:"},
    };
    const KlonFelder basis = e.felder();
    for (const Fall& fall : faelle) {
        KlonFelder f = basis;
        // A usable Id first, so that only the field under test can cause the refusal.
        f.id = "neu";
        const QString w = QString::fromUtf8(fall.wert);
        if (QLatin1String(fall.feld) == QLatin1String("id"))
            f.id = w;
        else if (QLatin1String(fall.feld) == QLatin1String("name"))
            f.name = w;
        else if (QLatin1String(fall.feld) == QLatin1String("leistungen"))
            f.leistungen = w;
        else if (QLatin1String(fall.feld) == QLatin1String("icontext"))
            f.icontext = w;
        else
            f.bildname = w;
        ui->messages.clear();
        EXPECT_FALSE(e.uebernehmen(f)) << fall.wert;
        ASSERT_EQ(ui->texts().size(), 1) << fall.wert;
        EXPECT_TRUE(ui->texts()[0].startsWith(QString::fromLatin1(fall.anfang))) << fall.wert;
    }
    EXPECT_EQ(testsupport::dateien(scratch.path()), vorherDateien);
    EXPECT_EQ(core::state().AnzahlToolBauteile, 4);

    // Makes the next write fail with this text, which has to appear at the end of the message to
    // the user.
    platform::setAtomicWriteFault([](const QString&) { return QStringLiteral("Kein Speicherplatz auf dem Gerät"); });
    ui->messages.clear();
    EXPECT_FALSE(e.uebernehmen(basis));
    // The last message is checked, as the notice about the new Id may come before it.
    EXPECT_EQ(ui->texts().last(), "Das Bauteil m_abc[3] konnte nicht gespeichert werden: Kein Speicherplatz auf dem Gerät");
    // The failed write must not leave a partial file either, and library, toolbox and log stay as
    // they were. The file is therefore written before the library is changed.
    EXPECT_EQ(testsupport::dateien(scratch.path()), vorherDateien);
    EXPECT_EQ(core::state().AnzahlToolBauteile, 4);
    EXPECT_EQ(library::state().AnzahlToolMap, 3);
    EXPECT_TRUE(log.isEmpty());
}

} // namespace
