/*
 * Checks the two info lists of the panels: List1 with a line for each component that is neither
 * deleted nor hidden, and List2 with the fields of one component. Tests build a roof in core's
 * state, call the list functions, then read the lists, the message log and the window calls
 * recorded by the fixture. A choice in List1 or a call of zeigElement fills List2, whose component
 * number is kept and is the one a click opens. The states are process-wide, so they are reset
 * around each test, and dach has to run before a component is changed.
 */
#include "core/CoreHooks.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Protokoll.h"
#include "drawing/DrawingState.h"
#include "panels/PanelsState.h"
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A roof of components 1..n in core's state, each with a desk image whose tag is its number,
// and services that record what the lists asked of the windows.
class InfolistenTest : public ::testing::Test {
protected:
    // The recorders are installed after the resets because they live in the very states that are
    // reset.
    void SetUp() override
    {
        core::resetState();
        core::resetHooks();
        core::protokoll().leerenOhneSchreiben();
        drawing::resetState();
        panels::resetState();
        panels::InfolistenDienste& d = l().dienste;
        d.zeigEditor = [this](int32_t nr) { log << QStringLiteral("editor %1").arg(nr); };
        d.PLeftBarSetFocus = [this] { log << QStringLiteral("fokus"); };
        // Counted rather than logged, so that the comparisons with log name window calls alone and
        // a refill of List2 does not show up there.
        d.list2Neu = [this] { ++list2Neu; };
        drawing::state().dienste.zeigbauteil = [this](int32_t i, int a, int b) {
            log << QStringLiteral("zeig %1 %2 %3").arg(i).arg(a).arg(b);
        };
        drawing::state().dienste.lastinfoupdate = [this] { log << QStringLiteral("lastinfo"); };
    }
    // The installed functions hold this, so they have to be gone before the fixture object is.
    void TearDown() override
    {
        panels::resetState();
        drawing::resetState();
        core::resetHooks();
        core::resetState();
        core::protokoll().leerenOhneSchreiben();
    }

    static panels::Infolisten& l() { return panels::state().infolisten; }

    // Components 1..n: a module named "m<i>" each; returns component i to change it.
    void dach(int n)
    {
        auto& b = core::state().Bauteile;
        // One entry more than components: numbers start at 1 and entry 0 stays unused, for the
        // components as for their pictures.
        b.assign(static_cast<size_t>(n) + 1, Bauteil{});
        auto& bilder = drawing::state().deskBilder.pBauteil;
        bilder.assign(static_cast<size_t>(n) + 1, drawing::BauteilBild{});
        for (int i = 1; i <= n; ++i) {
            b[static_cast<size_t>(i)].Bildname = QStringLiteral("m%1").arg(i);
            b[static_cast<size_t>(i)].Layer = 8;
            bilder[static_cast<size_t>(i)].tag = QStringLiteral(" %1").arg(i);
        }
        core::state().AnzahlBauteile = n;
    }
    // The reference points into the vector that dach assigns anew, so it must be taken again after
    // a call of dach.
    static Bauteil& bt(int i) { return core::state().Bauteile[static_cast<size_t>(i)]; }

    static QStringList protokollZeilen()
    {
        QStringList z;
        auto& p = core::protokoll();
        for (int i = 0; i < p.rowCount(); ++i)
            z << p.data(p.index(i), Qt::DisplayRole).toString();
        return z;
    }

    QStringList log;
    int list2Neu = 0;
};

TEST_F(InfolistenTest, FeldzeilenEinesModulsMitAllenBedingtenZeilen)
{
    dach(7);
    Bauteil& b = bt(7);
    b.Loeschflag = 1;
    b.Selektiert = 1;
    b.DontMount = 1;
    b.NebendachNummer = 2;
    b.TextKommentar = QStringLiteral("Gaube");
    b.MontageVariante = 3;
    b.MontageNummer = 4;
    b.MontageTyp = 11;
    b.Anzahl = 1;
    b.Gruppe = -1;
    b.Nummer = 7;
    b.Variante = QStringLiteral("V2");
    b.Kategorie = QStringLiteral("R1MODULE");
    b.PosX = -20;
    // Unterkante is PosY + Isthoehe, here 300 + 992 = 1292.
    b.PosY = 300;
    b.Istbreite = 1652;
    b.Isthoehe = 992;
    b.Breite = 1650;
    b.Hoehe = 990;
    b.Dicke = 40.5f;
    b.Fixinz = 2;
    b.Fixoutz = 3;
    b.FixX = 1;
    b.Gewicht = 18.25f;
    b.Iconname = QStringLiteral("I_m");
    b.Icontext = QStringLiteral("Modul");
    b.Id = QStringLiteral("R1MODULE@1");
    b.Kacheln = 1;
    b.Leistung = 410.5f;
    b.Leistungen = QStringLiteral("400;410");
    b.Linepointz = 4;
    b.Name = QStringLiteral("Modul ä");
    b.pixelheight = 99;
    b.pixelwidth = 165;
    b.Preis = 0.25f;
    b.ArtikelNr = 1001;
    b.PVersion = 2;
    b.Stoertyp = 2;
    b.Teilsetz = 5;
    b.Extra = -1;
    b.XOffset = 10;
    b.YOffset = -10;
    b.StuecklistenId = QStringLiteral("S1");
    b.StuecklistenText = QStringLiteral("Modul 410");
    b.GewichtungD = 0.5f;
    b.GewichtungS = -0.25f;
    // Numbers lose the zero before the point and keep seven digits, so a third gives .3333333 and
    // 1234567 stays whole. A minus takes the place of the leading blank, as in Gruppe-1 beside
    // Anzahl 1.
    b.KraftD = 1.0f / 3.0f;
    b.KraftS = 1234567.0f;
    b.Blendaus = 1;
    b.Maxlast = 2400;

    const panels::List2Inhalt z = panels::list2Zeilen(7);
    // 57 lines: the header, six conditional ones from the deletion mark to MontageVariante, and 50
    // that do not depend on a condition.
    const QStringList erwartet = {
        "Bauteil Nr. 7", "g e l ö s c h t", "ist selektiert", "ist montiert", "Nebendach: 2", "Text:Gaube",
        "MontageVariante: 3", "MontageGruppe 4", "MontageTyp 11", "Anzahl 1", "Gruppe-1", "Tag  7", "Nummer  7",
        "Bildname m7", "Variante V2", "Kategorie R1MODULE", "Posx-20", "Posy 300", "Istbreite 1652",
        "Isthoehe 992", "Unterkante 1292", "Breite 1650", "Hoehe 990", "Dicke 40.5", "FinxInz 2", "Fixoutz 3",
        "FixX 1", "FixY 0", "Gewicht 18.25", "Iconname I_m", "Icontext Modul", "Id R1MODULE@1", "Kacheln 1",
        "Layer 8 Module ", "Leistung 410.5", "Leistungen400;410", "Linepointz 4", "Name Modul ä",
        "Pixelheight 99", "Pixelwidth 165", "Preis .25", "ArtikelNr 1001", "PVersion 2", "Stoertyp 2",
        "Teilsetz 5", "Extra-1", "XOffset 10", "YOffset-10", "StuecklistenId S1", "StuecklistenName Modul 410",
        "GewichtungD  .5", "GewichtungS -.25", "KraftD  .3333333", "KraftS  1234567", "Blendaus 1",
        "Löschflag 1", "Maxlast 2400"};
    EXPECT_EQ(z.zeilen, erwartet);
    EXPECT_TRUE(z.fehler.isEmpty());
}

TEST_F(InfolistenTest, BedingteZeilen)
{
    struct Fall {
        const char* was;
        void (*setze)(Bauteil&);
        QStringList mit;      // the conditional lines expected after "Bauteil Nr. 1"
    };
    // Values other than 1 count too: DontMount 2 gives the mounted line and Selektiert -1 the
    // selected one. Loeschflag is told apart, 1 for deleted and 2 for hidden. The mount line needs
    // a module, Layer 8, so the other cases move to Layer 2 or 3 to keep it out.
    const Fall faelle[] = {
        {"unmontiertes Modul", [](Bauteil& b) { b.DontMount = 0; }, {"ist unmontiert"}},
        {"montiertes Modul", [](Bauteil& b) { b.DontMount = 2; }, {"ist montiert"}},
        {"kein Modul", [](Bauteil& b) { b.Layer = 3; b.DontMount = 1; }, {}},
        {"ausgeblendet", [](Bauteil& b) { b.Layer = 2; b.Loeschflag = 2; }, {"ausgeblendet"}},
        {"selektiert", [](Bauteil& b) { b.Layer = 2; b.Selektiert = -1; }, {"ist selektiert"}},
        {"Nebendach", [](Bauteil& b) { b.Layer = 2; b.NebendachNummer = -3; }, {"Nebendach:-3"}},
    };
    for (const Fall& f : faelle) {
        dach(1);
        f.setze(bt(1));
        const QStringList z = panels::list2Zeilen(1).zeilen;
        const int montage = static_cast<int>(z.indexOf(QStringLiteral("MontageGruppe 0")));
        // MontageGruppe is the first line after the conditional ones, so those lie between the
        // header and it; with it at index 2, mid(1, 1) gives the single one. indexOf returns -1
        // for a missing line, which would make the cut meaningless.
        ASSERT_GT(montage, 0) << f.was;
        EXPECT_EQ(z.mid(1, montage - 1), f.mit) << f.was;
        EXPECT_EQ(z.size(), 51 + f.mit.size()) << f.was;
    }
}

TEST_F(InfolistenTest, FehlgeschlageneZeilenFehlenUndStehenImProtokoll)
{
    struct Fall {
        const char* was;
        void (*setze)(Bauteil&);
        const char* fehlt;    // the start of the line left out
        const char* grund;
        int zeilen;
    };
    // Layer 13 and -1 are no module, so there is no mount line and 51 - 1 = 50 lines stay. In the
    // overflow case Layer is still 8: 51 + 1 - 1 = 51. 2147483000 + 1000 lies above 2147483647,
    // the largest signed 32-bit number.
    const Fall faelle[] = {
        {"Layer ausserhalb", [](Bauteil& b) { b.Layer = 13; }, "Layer", "FillList2 Index außerhalb des gültigen Bereichs", 50},
        {"negative Layer", [](Bauteil& b) { b.Layer = -1; }, "Layer", "FillList2 Index außerhalb des gültigen Bereichs", 50},
        {"Unterkante laeuft ueber", [](Bauteil& b) { b.PosY = 2147483000; b.Isthoehe = 1000; }, "Unterkante",
         "FillList2 Überlauf", 51},
    };
    for (const Fall& f : faelle) {
        dach(2);
        f.setze(bt(2));
        core::protokoll().leerenOhneSchreiben();
        panels::fillList2(2);
        EXPECT_EQ(l().List2.size(), f.zeilen) << f.was;
        for (const QString& z : l().List2)
            EXPECT_FALSE(z.startsWith(QLatin1String(f.fehlt))) << f.was << " " << qPrintable(z);
        ASSERT_EQ(protokollZeilen().size(), 1) << f.was;
        EXPECT_TRUE(protokollZeilen()[0].endsWith(QString::fromUtf8(f.grund))) << qPrintable(protokollZeilen()[0]);
        // The lines after the failed one are there.
        EXPECT_EQ(l().List2.last(), "Maxlast 0") << f.was;
    }

    // A component without its picture control: the tag line is missing.
    dach(3);
    // Pictures 0 to 2 remain, so number 3 is one past the end.
    drawing::state().deskBilder.pBauteil.resize(3);
    core::protokoll().leerenOhneSchreiben();
    panels::fillList2(3);
    EXPECT_FALSE(l().List2.join('|').contains(QLatin1String("Tag ")));
    EXPECT_EQ(l().List2[1], "ist unmontiert");
    ASSERT_EQ(protokollZeilen().size(), 1);
    EXPECT_TRUE(protokollZeilen()[0].contains(QLatin1String("FillList2 ")));
}

TEST_F(InfolistenTest, FillList2AufLeeremDachUndMitNegativerNummer)
{
    // An empty roof keeps what List2 showed.
    l().List2 = QStringList{"alt"};
    panels::fillList2(1);
    EXPECT_EQ(l().List2, QStringList{"alt"});
    EXPECT_EQ(list2Neu, 0);

    dach(2);
    panels::fillList2(2);
    EXPECT_EQ(l().List2BauteilNr, 2);
    // A negative number empties List2 and sets its component back to 0; this counts as a refill,
    // which brings list2Neu to 2.
    panels::fillList2(-1);
    EXPECT_TRUE(l().List2.isEmpty());
    EXPECT_EQ(l().List2BauteilNr, 0);
    EXPECT_EQ(list2Neu, 2);
}

TEST_F(InfolistenTest, List1ZeigtLebendeBauteileUndIhreWahlFuelltList2)
{
    dach(4);
    bt(2).Loeschflag = 1;   // deleted
    bt(3).Loeschflag = 2;   // hidden
    panels::alleBauteileInList1();
    EXPECT_EQ(l().List1, QStringList({" 1 m1", " 4 m4"}));

    panels::waehleList1(1);
    EXPECT_EQ(l().InfoBauteilNr, 4);
    EXPECT_EQ(l().List2.first(), "Bauteil Nr. 4");
    // A line outside the list changes nothing.
    panels::waehleList1(2);
    EXPECT_EQ(l().List1Index, 1);

    // The leading number is rounded halves to even into the 32-bit range: a roof may hold more
    // components than a 16-bit number counts.
    struct Fall {
        const char* zeile;
        int32_t nr;
    };
    // 9999999999 stops at 2147483647 instead of wrapping, and a line without a leading number
    // gives 0.
    for (const Fall f : {Fall{"  2.5 x", 2}, Fall{"3.5", 4}, Fall{"40000 modul_blau", 40000},
                         Fall{"9999999999 gross", 2147483647}, Fall{"kein", 0}}) {
        l().List1 = QStringList{QString::fromLatin1(f.zeile)};
        panels::waehleList1(0);
        EXPECT_EQ(l().InfoBauteilNr, f.nr) << f.zeile;
    }
}

TEST_F(InfolistenTest, ZeigElement)
{
    dach(5);
    panels::alleBauteileInList1();
    panels::zeigElement(3);
    EXPECT_EQ(l().InfoBauteilNr, 3);
    EXPECT_EQ(l().List1Index, 2);
    EXPECT_EQ(l().List2.first(), "Bauteil Nr. 3");
    EXPECT_EQ(log, QStringList{"lastinfo"});

    // The same number again does nothing.
    log.clear();
    // List2 is emptied by hand, so a refill by the repeated call would be seen.
    l().List2.clear();
    panels::zeigElement(3);
    EXPECT_TRUE(l().List2.isEmpty());
    EXPECT_TRUE(log.isEmpty());

    // 0 shows nothing but forgets the last number.
    panels::zeigElement(0);
    EXPECT_TRUE(l().List2.isEmpty());
    // With the number forgotten, the call with 3 below is not taken for a repeat and fills List2
    // again.
    EXPECT_EQ(l().letztesInfoElement, 0);
    panels::zeigElement(3);
    EXPECT_EQ(l().List2.first(), "Bauteil Nr. 3");
}

TEST_F(InfolistenTest, KlickInList2OeffnetDasGezeigteBauteil)
{
    dach(5);
    panels::alleBauteileInList1();
    panels::zeigElement(2);
    // Component 5 has no line in List1 (the list was not refilled): List1 keeps its choice,
    // List2 shows 5, and the click opens 5, the component whose fields the user sees.
    l().List1.removeLast();
    panels::zeigElement(5);
    // InfoBauteilNr stays at the List1 choice, 2, while List2 holds 5: the two numbers can differ,
    // and the click uses the one of List2.
    EXPECT_EQ(l().InfoBauteilNr, 2);
    EXPECT_EQ(l().List1Index, 1);
    EXPECT_EQ(l().List2.first(), "Bauteil Nr. 5");
    log.clear();
    panels::List2_Click();
    EXPECT_EQ(log, QStringList({"editor 5", "zeig 5 1 0", "fokus"}));

    // An emptied List2 opens nothing.
    log.clear();
    panels::leereInfolisten();
    panels::List2_Click();
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(InfolistenTest, GeloeschtesBauteilBehaeltSeineZeilenBisZurNaechstenFuellung)
{
    dach(3);
    panels::installiereInfolisten();
    panels::alleBauteileInList1();
    panels::zeigElement(2);
    bt(2).Loeschflag = 1;
    panels::fillList2(2);
    EXPECT_EQ(l().List2[1], "g e l ö s c h t");
    // fillList2 touches List2 alone, so List1 still has the deleted component until
    // checkBauteileinListe fills it again.
    EXPECT_EQ(l().List1.size(), 3);
    checkBauteileinListe();
    EXPECT_EQ(l().List1, QStringList({" 1 m1", " 3 m3"}));
}

TEST_F(InfolistenTest, GrosseListeWirdNichtNeuGefuellt)
{
    dach(3);
    // The hooks were reset in SetUp, so the lists must be installed before core can ask for their
    // number of lines.
    panels::installiereInfolisten();
    for (int i = 0; i < 1000; ++i)
        panels::list1Anhaengen(QStringLiteral(" 1 m1"));
    EXPECT_EQ(core::hooks().bauteilListeZeilen(), 1000);
    checkBauteileinListe();
    EXPECT_EQ(l().List1.size(), 1000);
    l().List1.removeLast();
    // The limit is exact: 1000 lines are left as they are, 999 are replaced by the 3 components of
    // the roof.
    checkBauteileinListe();
    EXPECT_EQ(l().List1.size(), 3);
}

} // namespace
