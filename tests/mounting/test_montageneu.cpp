// The mounting-parameter dialog without its window: which types, rails and hooks it offers
// for a roof and a system variant, how a choice rebuilds the lists, the rafter lists and their
// buttons, and what "Montage !", "Abbruch" and the self-confirmation hand to the run.
#include "DachFixture.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "editing/EditingState.h"
#include "mounting/MontageNeuLogik.h"
#include "mounting/Montageauftrag.h"
#include "mounting/MountingState.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using montagetest::DachFixture;
using namespace mounting;
namespace neutxt = mounting::montageneutext;

namespace {

// The Ids of a library list (the part after ":").
QStringList ids(const Auswahlliste& l)
{
    // Splits at the first colon only, so "12:Schiene40" gives "Schiene40" and a name with a colon
    // of its own stays whole. An entry without a colon gives an empty string. The list's order is
    // kept, so comparisons check the order too.
    QStringList r;
    for (const QString& e : l.eintraege())
        r.append(e.section(QLatin1Char(':'), 1));
    return r;
}

// The leading numbers of the type list.
QList<int> nummern(const Auswahlliste& l)
{
    QList<int> r;
    for (const QString& e : l.eintraege())
        r.append(fuehrendeZahlLong(e));
    return r;
}

// Returns the first index whose leading number matches, or -1 when the type is not offered. The
// result often goes straight into waehle() or eintrag(), so a caller must pick a type the roof and
// variant offer or check for -1 first.
int32_t positionVon(const Auswahlliste& l, int32_t nummer)
{
    for (int32_t i = 0; i < l.anzahl(); ++i)
        if (fuehrendeZahlLong(l.eintrag(i)) == nummer)
            return i;
    return -1;
}

// The run's side of an opening: the group's record is copied into the request.
void alsGruppe(const Montagerecord& r)
{
    // Both copies start out equal. Whatever differs in Montageparameter later was therefore
    // written by the dialog. The assignment replaces the whole record, so single fields such as
    // Abbruch have to be set after this call.
    state().aktMontagerecord = r;
    state().Montageparameter = r;
}

// A record of group 3 as a stored group file holds it.
Montagerecord gruppenRecord(int16_t typ)
{
    // The rails and the hook are looked up by name, so the fixture must have loaded its library
    // before this is called.
    Montagerecord r;
    r.MontageNummer = 3;
    r.Montagetyp = typ;
    r.Variante = QStringLiteral("A");
    // The rails the type's lists offer: R2 above R1, or R1 above R2 for 2, 4 and 6.
    const bool quer = typ == 2 || typ == 4 || typ == 6;
    r.SchienenOben = DachFixture::tool(quer ? QStringLiteral("Schiene40OL") : QStringLiteral("Schiene40"));
    r.SchienenUnten = DachFixture::tool(quer ? QStringLiteral("Schiene40UQ") : QStringLiteral("Schiene40L"));
    r.Dachhaken = DachFixture::tool(QStringLiteral("Ziegelhaken"));
    // From here on the lengths and distances differ from the defaults of an empty record, for
    // example 500 against 600 and 1200 against 1500. A box that kept its default instead of the
    // group's value would show up.
    r.ObenKragMax = 500;
    r.UntenKragMax = 200;
    r.ObenSchieneMax = 1700;
    r.UntenSchieneMax = 1800;
    r.Autojustage = 1;
    r.justx = 15;
    r.justy = 25;
    r.Randabstand = 300;
    r.SchienenDistanz = 900;
    r.Hakenabstand = 1200;
    return r;
}

// A tile roof on rafters with the sample library.
struct Ziegeldach {
    // The fixture is built by its member initializer before this body runs, so the chain already
    // works on a finished 10000 by 6000 roof.
    Ziegeldach() { f.sparrendach().eindeckung(0).sparren(400, 800, 6).bibliothek(); }
    DachFixture f{10000, 6000};
};

} // namespace

TEST(MontageNeu, OffersTheTypesOfTheRoofAndVariant)
{
    struct Fall {
        const char* name;
        int32_t eindeckung;
        bool pfetten;
        const char* variante;
        QList<int> typen;
        QString label;
        // An empty word means that type 7 is not in the list, and the text check is skipped for
        // that row.
        const char* form7;   // the word in the list text of type 7
    };
    const QString ziegel = QStringLiteral("Ziegel/Schieferdach");
    // On tiles, purlins swap types 1, 2 and 5 for 3, 4 and 6, while the trapezoid sheet gets 1, 2
    // and 5 even on purlins. Variant "B" drops 7, 8, 9 and 10 but keeps 11. The unnamed variant
    // "C" gets the same types as "A".
    const Fall faelle[] = {
        {"tiles on rafters", 0, false, "A", {1, 2, 5, 7, 9, 11}, ziegel, "Sparren"},
        {"tiles on rafters, B", 0, false, "B", {1, 2, 5, 11}, ziegel, ""},
        {"tiles on purlins", 0, true, "A", {3, 4, 6, 7, 9}, ziegel, "Pfetten"},
        {"tiles on purlins, B", 0, true, "B", {3, 4, 6}, ziegel, ""},
        {"hanger bolts", 1, true, "A", {3, 4, 6, 7, 9}, "Stockschrauben an Pfetten durch Trapez/Wellblech", "Sparren"},
        {"hanger bolts, B", 1, true, "B", {3, 4, 6}, "Stockschrauben an Pfetten durch Trapez/Wellblech", ""},
        {"trapezoid sheet", 2, true, "A", {1, 2, 5, 7, 8, 9, 10}, "Blechschrauben an Trapezdach", "Sparren"},
        {"trapezoid sheet, B", 2, true, "B", {1, 2, 5}, "Blechschrauben an Trapezdach", ""},
        {"a variant nobody names", 0, false, "C", {1, 2, 5, 7, 9, 11}, ziegel, "Sparren"},
        {"an unknown covering", 7, false, "A", {}, "-", ""},
    };
    DachFixture f(10000, 6000);
    f.bibliothek();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Covering, roof form and variant must be set before oeffnen(), which builds the lists
        // from them. The fixture is shared by the rows, so each row sets all three again.
        f.eindeckung(fall.eindeckung);
        fall.pfetten ? f.pfettendach() : f.sparrendach();
        state().Montageparameter.Variante = QString::fromLatin1(fall.variante);
        MontageNeuLogik l;
        l.oeffnen();
        EXPECT_EQ(nummern(l.Combo1), fall.typen);
        EXPECT_EQ(l.Label19, fall.label);
        EXPECT_EQ(l.Combo1.listIndex(), -1);
        EXPECT_TRUE(l.Combo1.text().isEmpty());
        const int32_t p7 = positionVon(l.Combo1, 7);
        // The word does not simply follow the roof: hanger bolts on purlins still read "Sparren".
        // Type 9 needs no position check of its own, because each row that offers 7 offers 9 as
        // well.
        if (*fall.form7) {
            ASSERT_GE(p7, 0);
            EXPECT_TRUE(l.Combo1.eintrag(p7).contains(QLatin1String(fall.form7)));
            EXPECT_TRUE(l.Combo1.eintrag(positionVon(l.Combo1, 9)).contains(QLatin1String(fall.form7)));
        }
        // The rail lists hold the rails of their layer for the variant, nothing selected, and
        // wait hidden for a type.
        EXPECT_FALSE(l.combo2Sichtbar);
        EXPECT_FALSE(l.combo3Sichtbar);
        EXPECT_EQ(l.Combo2.listIndex(), -1);
        EXPECT_TRUE(f.ui().messages.isEmpty());
    }
}

TEST(MontageNeu, TypeListTextsAndTheForms)
{
    DachFixture f(10000, 6000);
    f.pfettendach().eindeckung(0).bibliothek();
    MontageNeuLogik l;
    l.oeffnen();
    EXPECT_EQ(l.Combo1.eintraege(),
              (QStringList{"3:Kreuzmontage Pfetten Mod.Senkrecht", "4:Kreuzmontage Pfetten Mod.Waagerecht",
                           "6:Einfachmontage Pfetten Mod.Waagerecht",
                           "7:Einlegesystem/Kreuzmontage Pfetten Mod.Senkrecht/Waagerecht Eck",
                           "9:Einlegesystem/Kreuzmontage Pfetten Mod.Senkrecht/Waagerecht Eingerückt"}));

    // "&Alle": all eleven in their rafter form, the type box empty until a type is chosen.
    l.Combo1.waehle(0);
    // An entry was selected just before, so the checks below can tell that rebuilding the list
    // really drops the selection and the text.
    l.alleTypen();
    // The size is asserted first because the next checks index the list directly. With all types
    // present the index is the type number minus one, so index 6 holds type 7.
    ASSERT_EQ(l.Combo1.anzahl(), 11);
    EXPECT_EQ(l.Combo1.eintrag(6), "7:Einlegesystem/Kreuzmontage Sparren Mod.Senkrecht/Waagerecht Eck");
    EXPECT_EQ(l.Combo1.eintrag(9), "10:Einlegesystem Einfachmontage Sparren Mod.Senkrecht/Waagerecht Eingerückt");
    EXPECT_EQ(l.Combo1.eintrag(10), "11:Einfachsystem Sparren Längsschienen Mod.Waagerecht Eingerückt");
    EXPECT_EQ(l.Combo1.listIndex(), -1);
    EXPECT_TRUE(l.Combo1.text().isEmpty());
}

TEST(MontageNeu, HookListByCovering)
{
    struct Fall {
        const char* name;
        int32_t eindeckung;
        const char* variante;
        QStringList haken;
    };
    const Fall faelle[] = {
        {"tiles: roof hooks, then tile hooks", 0, "A", {"HakenBiber", "Ziegelhaken"}},
        {"tiles, B: only what B may use", 0, "B", {"Ziegelhaken"}},
        {"hanger bolts", 1, "B", {"Stockschraube"}},
        {"trapezoid sheet: every variant", 2, "B", {"Trapezverbinder"}},
        {"an unknown covering", 3, "A", {}},
    };
    DachFixture f(10000, 6000);
    f.pfettendach().bibliothek();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        f.eindeckung(fall.eindeckung);
        state().Montageparameter.Variante = QString::fromLatin1(fall.variante);
        MontageNeuLogik l;
        l.oeffnen();
        EXPECT_EQ(ids(l.Combo4), fall.haken);
        // Unlike the type list, the hook list selects its first entry at once. Only an empty list
        // stays at -1.
        EXPECT_EQ(l.Combo4.listIndex(), fall.haken.isEmpty() ? -1 : 0);
    }

    // An unknown covering leaves a list that is there as it was at the next rebuild.
    f.eindeckung(9);
    MontageNeuLogik l;
    l.oeffnen();
    l.Combo4.hinzufuegen(QStringLiteral(" 5:Alt"));
    // With covering 9 the rebuild neither clears nor fills the list, so the entry added by hand
    // survives. The first entry is still selected afterwards.
    l.initHaken();
    EXPECT_EQ(l.Combo4.eintraege(), QStringList{" 5:Alt"});
    EXPECT_EQ(l.Combo4.listIndex(), 0);
}

TEST(MontageNeu, TypeChoiceRefillsTheRailLists)
{
    struct Fall {
        int32_t typ;
        QStringList oben;
        QStringList unten;   // the lower list's content afterwards
        bool untenSichtbar;
    };
    // Types 8, 10 and 11 do not filter the lower list, so it keeps both lower rails of variant
    // "A". Types 1 and 5 narrow it to Schiene40L, types 2 and 6 to Schiene40UQ.
    const QStringList alleUnten{"Schiene40L", "Schiene40UQ"};
    const Fall faelle[] = {
        {1, {"Schiene40", "Schienenverbinder"}, {"Schiene40L"}, true},
        {2, {"Schiene40OL"}, {"Schiene40UQ"}, true},
        {5, {"Schiene40", "Schienenverbinder"}, {"Schiene40L"}, false},
        {6, {"Schiene40OL"}, {"Schiene40UQ"}, false},
        {8, {"Schiene40", "Schienenverbinder"}, alleUnten, false},
        {10, {"Schiene40", "Schienenverbinder"}, alleUnten, false},
        {11, {"Schiene40OL"}, alleUnten, false},
    };
    Ziegeldach d;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.typ);
        MontageNeuLogik l;
        l.oeffnen();
        // Types 6, 8 and 10 are not offered for tiles on rafters. Without the full list
        // positionVon() would return -1 for them.
        l.alleTypen();
        l.Combo1.waehle(positionVon(l.Combo1, fall.typ));
        EXPECT_EQ(ids(l.Combo2), fall.oben);
        EXPECT_EQ(ids(l.Combo3), fall.unten);
        EXPECT_EQ(l.Combo2.listIndex(), 0);
        // The lower list has a selected entry even for the types that hide it. Visibility and
        // selection are independent of each other.
        EXPECT_EQ(l.Combo3.listIndex(), 0);
        EXPECT_TRUE(l.combo2Sichtbar);
        EXPECT_EQ(l.combo3Sichtbar, fall.untenSichtbar);
        EXPECT_EQ(l.combo1Tooltip, l.Combo1.text());
        EXPECT_TRUE(d.f.ui().messages.isEmpty());
    }
}

TEST(MontageNeu, MissingRailsAreReportedAlsoForAHiddenList)
{
    DachFixture f(10000, 6000);
    // Only one upper rail and one hook are loaded. Type 11 takes its upper rail from the R1 group,
    // where Schiene40OL is now absent, so both rail lists end up empty.
    f.sparrendach().eindeckung(0).bibliothek(QStringList{"Schiene40", "HakenBiber"});
    MontageNeuLogik l;
    l.oeffnen();
    l.Combo1.waehle(positionVon(l.Combo1, 11));   // lower list hidden and empty; upper list R1 empty
    EXPECT_FALSE(l.combo3Sichtbar);
    // Two empty lists still give a single message.
    EXPECT_EQ(f.ui().texts(), QStringList{neutxt::TeileFehlen});

    f.ui().messages.clear();
    // Adding an R1 part on the upper layer and choosing the type again fills the upper list. The
    // message that still comes can then only be due to the lower list, which is empty and hidden.
    DachFixture::toolTeil(QStringLiteral("Oben"), layer::L_MONT2, QStringLiteral("R1SCHIENE"));
    l.Combo1.waehle(positionVon(l.Combo1, 11));
    EXPECT_EQ(ids(l.Combo2), QStringList{"Oben"});
    EXPECT_EQ(f.ui().texts(), QStringList{neutxt::TeileFehlen});
}

TEST(MontageNeu, TypeSevenTakesTheSecondLowerRail)
{
    Ziegeldach d;
    // The added part goes into the same layer and group as Schiene40L, so type 7 finds two lower
    // rails. It must exist before the lists are filled.
    DachFixture::toolTeil(QStringLiteral("Unten2"), layer::L_MONT1, QStringLiteral("R1SCHIENE"));
    MontageNeuLogik l;
    l.oeffnen();
    l.Combo1.waehle(positionVon(l.Combo1, 7));
    EXPECT_EQ(ids(l.Combo3), (QStringList{"Schiene40L", "Unten2"}));
    // The lower list jumps to index 1 while the upper one stays at 0. A general rule of taking the
    // first entry would give Schiene40L here instead of Unten2.
    EXPECT_EQ(l.Combo3.listIndex(), 1);
    EXPECT_EQ(l.Combo3.text().section(':', 1), "Unten2");
    EXPECT_EQ(l.Combo2.listIndex(), 0);
}

TEST(MontageNeu, VariantSwitchRebuildsTheLists)
{
    Ziegeldach d;
    MontageNeuLogik l;
    l.oeffnen();
    l.Combo1.waehle(positionVon(l.Combo1, 7));
    ASSERT_TRUE(l.combo3Sichtbar);

    // To "B": type 7 is gone, the type box empty, the rail lists whole for "B".
    l.Combo6.waehle(1);
    // The switch writes the variant into the request at once, without waiting for montage(). The
    // lists are rebuilt from that value.
    EXPECT_EQ(state().Montageparameter.Variante, "B");
    EXPECT_EQ(nummern(l.Combo1), (QList<int>{1, 2, 5, 11}));
    EXPECT_TRUE(l.Combo1.text().isEmpty());
    // With no type chosen, the upper list is not narrowed to one rail group, so the lengthwise and
    // the crosswise rail of "B" appear together.
    EXPECT_EQ(ids(l.Combo2), (QStringList{"KSchiene45L", "KSchiene45Q"}));
    EXPECT_EQ(ids(l.Combo3), (QStringList{"KSchiene45UL", "KSchiene45UQ"}));
    EXPECT_EQ(l.Combo2.listIndex(), 0);
    EXPECT_FALSE(l.combo3Sichtbar);
    EXPECT_EQ(ids(l.Combo4), QStringList{"Ziegelhaken"});

    // A type the new variant offers stays chosen and refills its rails for the variant.
    l.Combo1.waehle(positionVon(l.Combo1, 2));
    // Type 2 is offered by both variants, so the choice survives the switch. Its rail filter is
    // applied again, which leaves one rail per list instead of the whole stock of "A".
    l.Combo6.waehle(0);
    EXPECT_EQ(state().Montageparameter.Variante, "A");
    EXPECT_EQ(fuehrendeZahlLong(l.Combo1.text()), 2);
    EXPECT_EQ(ids(l.Combo2), QStringList{"Schiene40OL"});
    EXPECT_EQ(ids(l.Combo3), QStringList{"Schiene40UQ"});
    EXPECT_TRUE(d.f.ui().messages.isEmpty());
}

TEST(MontageNeu, OpeningFillsTheGroupsSettings)
{
    Ziegeldach d;
    alsGruppe(gruppenRecord(1));
    // The mouse state and the cancel flag are preset to values that opening must change. Otherwise
    // the checks on -1 and 0 could pass without oeffnen() doing anything.
    editing::state().mausZustand = 0;
    state().Montageparameter.Abbruch = 1;
    MontageNeuLogik l;
    l.oeffnen();

    EXPECT_EQ(editing::state().mausZustand, -1);
    EXPECT_EQ(state().Montageparameter.Abbruch, 0);
    EXPECT_TRUE(l.listenGebaut());
    EXPECT_EQ(l.Combo6.text(), neutxt::VarianteA);
    EXPECT_EQ(fuehrendeZahlLong(l.Combo1.text()), 1);
    EXPECT_EQ(l.Combo2.text().section(':', 1), "Schiene40");
    EXPECT_EQ(l.Combo3.text().section(':', 1), "Schiene40L");
    EXPECT_EQ(l.Combo4.text().section(':', 1), "Ziegelhaken");
    EXPECT_TRUE(l.combo3Sichtbar);
    EXPECT_TRUE(l.Check2);
    // The index is the box number: 1 and 2 hold the overhangs, 3 and 4 the rail lengths, 7 and 8
    // the adjustments in x and y, 9 the edge distance, 10 the rail spacing and 11 the hook
    // spacing. Boxes 0, 5 and 6 stay empty.
    const std::array<QString, 12> boxen{"", "500", "200", "1700", "1800", "", "", "15", "25", "300", "900", "1200"};
    EXPECT_EQ(l.Text, boxen);
    EXPECT_FALSE(l.autoTimerAn);

    // Without a group record the boxes keep the defaults of the request.
    Montagerecord ohne;
    alsGruppe(ohne);
    MontageNeuLogik neu;
    neu.oeffnen();
    const std::array<QString, 12> vorgabe{"", "600", "250", "1600", "1600", "", "", "20", "20", "250", "800", "1500"};
    EXPECT_EQ(neu.Text, vorgabe);
    EXPECT_EQ(neu.Combo6.listIndex(), 0);
    EXPECT_EQ(state().Montageparameter.Variante, "A");
    EXPECT_TRUE(d.f.ui().messages.isEmpty());
}

TEST(MontageNeu, RafterListsAndTheirMarks)
{
    struct Fall {
        const char* name;
        QString liste;
        QString anAus;
        QStringList nummern;   // the items' numbers, after the rafters' name and " BT"
        QString haken;         // the marks shown
    };
    // Marks count only if there are at least as many as list entries. Three marks for four rafters
    // are dropped as a whole and everything is checked, while "01" for one rafter uses just the
    // leading 0.
    const Fall faelle[] = {
        {"marks as stored", " 1; 2; 3; 4", "1010", {"1", "2", "3", "4"}, "1010"},
        {"a mark text too short checks all", " 1; 2; 3; 4", "010", {"1", "2", "3", "4"}, "1111"},
        {"no marks check all", "5;6", "", {"5", "6"}, "11"},
        {"a longer mark text is read from its start", "2", "01", {"2"}, "0"},
        {"a number outside the roof gives no item", "1;99;-1;2", "1111", {"1", "2"}, "11"},
    };
    Ziegeldach d;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The log is shared between the rows, so an error line from an earlier row would otherwise
        // be found again below.
        core::resetProtokoll();
        Montagerecord r = gruppenRecord(1);
        r.SparrenListe = fall.liste;
        r.SparrenAnAus = fall.anAus;
        alsGruppe(r);
        MontageNeuLogik l;
        l.oeffnen();
        QStringList texte;
        // The item text combines the name of component 1 with the number from the list, so each
        // item carries the same name and differs only in the number.
        for (const QString& n : fall.nummern)
            texte.append(d.f.bauteil(1).Name + " BT" + n);
        EXPECT_EQ(l.List1.texte, texte);
        EXPECT_EQ(l.List1.anAus(), fall.haken);
        EXPECT_FALSE(l.list2Sichtbar);
        const bool fehlerzeile = core::protokoll().zeilen().join('\n').contains(
            "F:Montageneu FormLoad:Index außerhalb des gültigen Bereichs");
        // The number of semicolons plus one is the number of list entries. "1;99;-1;2" has four
        // entries but gives two items, so a log line is expected. In the other rows both counts
        // agree and none may appear.
        EXPECT_EQ(fehlerzeile, fall.nummern.size() < fall.liste.count(';') + 1);
    }
}

TEST(MontageNeu, SecondRafterListAndTheSelectionButtons)
{
    Ziegeldach d;
    Montagerecord r = gruppenRecord(1);
    r.SparrenListe = QStringLiteral("1;2;3;4;5;6");
    // Rafter 1 appears twice and still gives two items, so seven entries are kept. Seven divides
    // evenly by none of the group sizes 2, 3 and 4, which the pattern cases below rely on.
    r.SparrenListe2 = QStringLiteral("1;2;3;4;5;6;1");
    r.SparrenAnAus2 = QStringLiteral("0000000");
    alsGruppe(r);
    MontageNeuLogik l;
    l.oeffnen();
    ASSERT_TRUE(l.list2Sichtbar);
    ASSERT_EQ(l.List1.anzahl(), 6);
    ASSERT_EQ(l.List2.anzahl(), 7);

    struct Fall {
        const char* name;
        int liste;
        bool muster;        // an "x" button, else "Alle an"/"Aus"
        int index;
        const char* vorher;
        const char* nachher;
    };
    // A pattern button writes whole groups only, with a group size of index plus 2: the first item
    // is checked and the rest cleared. Leftover items keep their marks. For index 2 and "011111"
    // the first four become "1000" and the last two stay "11", giving "100011".
    const Fall faelle[] = {
        {"x-x-x on seven checked", 2, true, 0, "1111111", "1010101"},
        {"x-x-x on seven unchecked", 2, true, 0, "0000000", "1010100"},
        {"x--x--x on seven checked", 2, true, 1, "1111111", "1001001"},
        {"x--x--x on seven unchecked", 2, true, 1, "0000000", "1001000"},
        {"x---x---x on seven checked", 2, true, 2, "1111111", "1000111"},
        {"x---x---x on six", 1, true, 2, "011111", "100011"},
        {"Aus", 1, false, 0, "110111", "000000"},
        {"Alle an", 2, false, 1, "0100000", "1111111"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Haekchenliste& ziel = fall.liste == 2 ? l.List2 : l.List1;
        Haekchenliste& andere = fall.liste == 2 ? l.List1 : l.List2;
        for (int i = 0; i < ziel.anzahl(); ++i)
            ziel.an[i] = fall.vorher[i] == '1';
        const QString andereVorher = andere.anAus();
        // The buttons carry no list of their own. They act on the list named by aktiveListe, so it
        // has to be set before the call, and the other list must stay untouched.
        l.aktiveListe = fall.liste;
        fall.muster ? l.sparrenMuster(fall.index) : l.sparrenAnAus(fall.index);
        EXPECT_EQ(ziel.anAus(), QString::fromLatin1(fall.nachher));
        EXPECT_EQ(andere.anAus(), andereVorher);
    }
}

TEST(MontageNeu, DetailsNarrowsAndWidens)
{
    Ziegeldach d;
    MontageNeuLogik l;
    l.oeffnen();
    EXPECT_EQ(l.breiteTwips, 17370);
    l.details();
    EXPECT_EQ(l.breiteTwips, 11055);
    EXPECT_EQ(l.detailsText, "><");
    // Widening leads to 17560, not back to the 17370 the dialog opened with. The two calls are
    // therefore no exact round trip.
    l.details();
    EXPECT_EQ(l.breiteTwips, 17560);
    EXPECT_EQ(l.detailsText, "<<");
}

TEST(MontageNeu, ConfirmingFillsTheRequest)
{
    Ziegeldach d;
    Montagerecord r = gruppenRecord(2);
    r.Text = QStringLiteral("Dach Süd");
    r.SparrenListe = QStringLiteral(" 1; 2; 3; 4; 5");
    r.SparrenAnAus = QStringLiteral("10101");
    // The flag is set on purpose, because confirming must reset it to 0.
    r.LangsamZeigen = 1;
    alsGruppe(r);
    MontageNeuLogik l;
    l.oeffnen();
    l.Check2 = false;
    // A length in metres is converted when the box changes, so "1,5m" is stored as "1500".
    // montage() then works on the converted text.
    l.laengeGeaendert(9, QStringLiteral("1,5m"));
    EXPECT_EQ(l.Text[9], "1500");
    l.laengeGeaendert(11, QStringLiteral("1,4m"));
    l.laengeGeaendert(1, QStringLiteral("0,6125"));   // 612.5 mm: halves to even
    l.laengeGeaendert(8, QStringLiteral("0,0305m"));  // 30.5 mm
    // Taken before confirming, so the mounting date can be checked against a lower bound without
    // knowing the exact time.
    const QDateTime vorher = QDateTime::currentDateTime();

    ASSERT_TRUE(l.montage());
    EXPECT_TRUE(l.geschlossen);
    const Montagerecord& p = state().Montageparameter;
    EXPECT_EQ(p.Montagetyp, 2);
    EXPECT_EQ(p.Variante, "A");
    EXPECT_EQ(p.SchienenOben, r.SchienenOben);
    EXPECT_EQ(p.SchienenUnten, r.SchienenUnten);
    EXPECT_EQ(p.Dachhaken, r.Dachhaken);
    EXPECT_EQ(p.ObenKragMax, 612);
    EXPECT_EQ(p.UntenKragMax, 200);
    EXPECT_EQ(p.ObenSchieneMax, 1700);
    EXPECT_EQ(p.UntenSchieneMax, 1800);
    EXPECT_EQ(p.Autojustage, 0);
    EXPECT_EQ(p.justx, 15);
    EXPECT_EQ(p.justy, 30);
    // The box keeps the exact 612.5, while the request holds the whole number 612. Rounding
    // happens only when the request is written, just as 30.5 becomes 30 for justy.
    EXPECT_EQ(l.Text[1], "612.5");
    EXPECT_EQ(p.Randabstand, 1500);
    EXPECT_EQ(p.SchienenDistanz, 900);
    EXPECT_EQ(p.Hakenabstand, 1400);
    EXPECT_EQ(p.MontageNummer, 3);
    EXPECT_EQ(p.Abbruch, 0);
    EXPECT_EQ(p.LangsamZeigen, 0);
    // The marks come back from the checked items, while the rafter list below is handed on
    // unchanged, including its blanks. The second mark text stays empty because this group has no
    // second list.
    EXPECT_EQ(p.SparrenAnAus, "10101");
    EXPECT_EQ(p.SparrenAnAus2, "");
    EXPECT_EQ(p.Text, "Dach Süd");
    EXPECT_EQ(p.SparrenListe, r.SparrenListe);
    EXPECT_GE(state().DatumMontage, vorher);
    EXPECT_TRUE(d.f.ui().messages.isEmpty());
}

TEST(MontageNeu, ConfirmingTakesTheFirstHookWhenNoneIsSelected)
{
    Ziegeldach d;
    alsGruppe(gruppenRecord(1));
    MontageNeuLogik l;
    l.oeffnen();
    // A text that is not an entry drops the selection, although the list still has hooks. For a
    // hook montage() then falls back to the first entry; for a visible rail the same placeholder
    // is refused.
    l.Combo4.setzeText(QStringLiteral("Auswahl.."));
    ASSERT_TRUE(l.montage());
    EXPECT_EQ(l.Combo4.listIndex(), 0);
    EXPECT_EQ(state().Montageparameter.Dachhaken, fuehrendeZahlLong(l.Combo4.eintrag(0)));
}

TEST(MontageNeu, AStoredVariantNobodyNamesConfirmsAsA)
{
    Ziegeldach d;
    // Parts marked "@" are offered to a variant that matches no other part, which is why "C" finds
    // exactly one upper rail. The group record needs such parts, or its stored rails would not be
    // in the lists.
    DachFixture::toolTeil(QStringLiteral("ObenAlle"), layer::L_MONT2, QStringLiteral("R2SCHIENE"), QStringLiteral("@"));
    DachFixture::toolTeil(QStringLiteral("UntenAlle"), layer::L_MONT1, QStringLiteral("R1SCHIENE"), QStringLiteral("@"));
    DachFixture::toolTeil(QStringLiteral("HakenAlle"), layer::L_MONT0, QStringLiteral("HBIB"), QStringLiteral("@"));
    Montagerecord r = gruppenRecord(1);
    r.Variante = QStringLiteral("C");
    r.SchienenOben = DachFixture::tool(QStringLiteral("ObenAlle"));
    r.SchienenUnten = DachFixture::tool(QStringLiteral("UntenAlle"));
    r.Dachhaken = DachFixture::tool(QStringLiteral("HakenAlle"));
    alsGruppe(r);
    MontageNeuLogik l;
    l.oeffnen();
    EXPECT_EQ(l.Combo6.listIndex(), -1);
    EXPECT_EQ(l.Combo6.text(), "Auswahl..");
    EXPECT_EQ(ids(l.Combo2), QStringList{"ObenAlle"});
    ASSERT_TRUE(l.montage());
    // Confirming replaces the stored "C" by "A", yet the rail number chosen under "C" is kept. The
    // lists are not rebuilt for "A" on the way.
    EXPECT_EQ(state().Montageparameter.Variante, "A");
    EXPECT_EQ(state().Montageparameter.SchienenOben, r.SchienenOben);
}

TEST(MontageNeu, ConfirmingIsRefusedUntilTheEntriesAreUsable)
{
    struct Fall {
        const char* name;
        int16_t typ;
        // The change is applied to the opened dialog just before confirming. It may set a box
        // directly or go through laengeGeaendert(), which also tests the conversion of typed text.
        std::function<void(MontageNeuLogik&)> aendere;
        QString meldung;   // empty: confirmed
    };
    const QString soll = "Soll Abstand: Bitte eine Zahl von 100 bis 200000 eingeben !";
    const QString haken = "Maximaler Hakenabstand: Bitte eine Zahl von 100 bis 200000 eingeben !";
    const QString ueberstand = "Überstand max: Bitte eine Zahl von 0 bis 200000 eingeben !";
    // Only what the type shows is checked. Type 5 hides the lower rail and the spacing, so a
    // placeholder, a -5 or a 0 there passes, while type 1 refuses them. Switching to "B" and back
    // also fails for type 7, because the emptied type box is not filled again.
    const Fall faelle[] = {
        {"no type", 0, [](MontageNeuLogik&) {}, neutxt::TypWaehlen},
        {"type box emptied by a variant switch", 7, [](MontageNeuLogik& l) { l.Combo6.waehle(1); l.Combo6.waehle(0); },
         neutxt::TypWaehlen},
        {"upper rail Auswahl..", 1, [](MontageNeuLogik& l) { l.Combo2.setzeText("Auswahl.."); },
         auftragtext::SchieneOben},
        {"lower rail Auswahl.. while shown", 1, [](MontageNeuLogik& l) { l.Combo3.setzeText("Auswahl.."); },
         auftragtext::SchieneUnten},
        {"lower rail Auswahl.. while hidden", 5, [](MontageNeuLogik& l) { l.Combo3.setzeText("Auswahl.."); }, ""},
        {"an empty hook list", 1, [](MontageNeuLogik& l) { l.Combo4.leeren(); }, auftragtext::Haken},
        {"a negative overhang", 1, [](MontageNeuLogik& l) { l.Text[1] = "-10"; },
         "Überstand max: Bitte eine Zahl von 0 bis 200000 eingeben !"},
        {"a negative gap", 1, [](MontageNeuLogik& l) { l.Text[8] = "-1"; },
         "Y-Richtung: Bitte eine Zahl von 0 bis 1000 eingeben !"},
        {"a negative hook spacing", 1, [](MontageNeuLogik& l) { l.laengeGeaendert(11, "-0,6m"); },
         "Maximaler Hakenabstand: Bitte eine Zahl von 100 bis 200000 eingeben !"},
        {"a negative lower rail length while shown", 1, [](MontageNeuLogik& l) { l.Text[4] = "-5"; },
         "Schienenlänge max untere Lage: Bitte eine Zahl von 0 bis 200000 eingeben !"},
        {"a negative lower rail length while hidden", 5, [](MontageNeuLogik& l) { l.Text[4] = "-5"; }, ""},
        {"the hidden carried rail length", 1, [](MontageNeuLogik& l) { l.Text[3] = "-5"; }, ""},
        {"spacing 0 while shown", 1, [](MontageNeuLogik& l) { l.Text[10] = "0"; }, soll},
        {"spacing empty while shown", 1, [](MontageNeuLogik& l) { l.Text[10] = ""; }, soll},
        {"spacing 0 while hidden", 5, [](MontageNeuLogik& l) { l.Text[10] = "0"; }, ""},
        // A mounting without a hook along its rails holds nothing.
        {"hook spacing 0", 1, [](MontageNeuLogik& l) { l.Text[11] = "0"; }, haken},
        // Typed texts are numbers as a whole or refused, never cut down to a leading number,
        // replaced by 0 or by the box's old value.
        {"hook spacing 1:2", 1, [](MontageNeuLogik& l) { l.laengeGeaendert(11, "1:2"); }, haken},
        {"hook spacing 12mm", 1, [](MontageNeuLogik& l) { l.laengeGeaendert(11, "12mm"); }, haken},
        {"hook spacing 1500 mm and text", 1, [](MontageNeuLogik& l) { l.laengeGeaendert(11, "1500 Haken"); }, haken},
        {"overhang abc", 1, [](MontageNeuLogik& l) { l.laengeGeaendert(1, "abc"); }, ueberstand},
        {"spacing 99999999999", 1, [](MontageNeuLogik& l) { l.laengeGeaendert(10, "99999999999"); }, soll},
        {"hook spacing 1,5m", 1, [](MontageNeuLogik& l) { l.laengeGeaendert(11, "1,5m"); }, ""},
        {"hook spacing 1500", 1, [](MontageNeuLogik& l) { l.laengeGeaendert(11, " 1500 "); }, ""},
        {"two wrong boxes in one message", 1,
         [](MontageNeuLogik& l) {
             l.laengeGeaendert(1, "abc");
             // Neither bad text stops the other from being checked. Both complaints arrive in a
             // single message, joined by a line break and ordered by box number.
             l.laengeGeaendert(11, "1:2");
         },
         ueberstand + "\n" + haken},
    };
    Ziegeldach d;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The request is reset for each row because a confirmed row before it has written its
        // values there.
        alsGruppe(gruppenRecord(fall.typ));
        MontageNeuLogik l;
        l.oeffnen();
        fall.aendere(l);
        d.f.ui().messages.clear();
        // This is a copy, not a reference. It is taken after the change, since a variant switch
        // already alters the request, and it shows that a refused confirmation writes nothing.
        const Montagerecord vorher = state().Montageparameter;
        const bool ok = l.montage();
        EXPECT_EQ(ok, fall.meldung.isEmpty());
        EXPECT_EQ(l.geschlossen, ok);
        if (!ok) {
            EXPECT_EQ(d.f.ui().texts(), QStringList{fall.meldung});
            EXPECT_EQ(state().Montageparameter, vorher);
        } else {
            EXPECT_TRUE(d.f.ui().messages.isEmpty());
        }
    }
}

TEST(MontageNeu, AbbruchKeepsTheRequestAsCopied)
{
    Ziegeldach d;
    alsGruppe(gruppenRecord(1));
    MontageNeuLogik l;
    l.oeffnen();
    // The edits stay in the dialog's boxes and lists and reach the request only through montage().
    // No variant switch is made here, because that one writes to the request immediately.
    l.laengeGeaendert(1, QStringLiteral("2m"));
    l.laengeGeaendert(11, QStringLiteral("700"));
    l.Combo1.waehle(positionVon(l.Combo1, 2));
    l.abbruch();
    EXPECT_TRUE(l.geschlossen);
    Montagerecord erwartet = gruppenRecord(1);
    // The cancel flag is the single difference from the copied record. Comparing whole records
    // catches any other field that changes.
    erwartet.Abbruch = 1;
    EXPECT_EQ(state().Montageparameter, erwartet);
}

TEST(MontageNeu, AutomaticRunConfirmsOncePerOpening)
{
    {
        Ziegeldach d;
        alsGruppe(gruppenRecord(2));
        // Must be set before oeffnen(), which decides there whether the timer starts.
        state().AutoMontage = 1;
        MontageNeuLogik l;
        l.oeffnen();
        ASSERT_TRUE(l.autoTimerAn);
        l.autoTimerTick();
        EXPECT_TRUE(l.geschlossen);
        EXPECT_FALSE(l.autoTimerAn);
        EXPECT_EQ(state().Montageparameter.Montagetyp, 2);
        EXPECT_TRUE(d.f.ui().messages.isEmpty());
    }
    {
        // The group's record holds no type: the message once, then the dialog waits.
        Ziegeldach d;
        alsGruppe(gruppenRecord(0));
        state().AutoMontage = 1;
        MontageNeuLogik l;
        l.oeffnen();
        l.autoTimerTick();
        // The second tick must do nothing. If a refused confirmation left the timer active, the
        // same message would come again with each tick.
        l.autoTimerTick();
        EXPECT_FALSE(l.geschlossen);
        EXPECT_EQ(d.f.ui().texts(), QStringList{neutxt::TypWaehlen});
    }
}

namespace {

// Writes a configuration file into the component folder of the data path (CR LF lines).
void schreibeKonfiguration(const DachFixture& f, const QString& name, const QStringList& zeilen)
{
    QFile datei(f.datenOrdner() + "bauteile/" + name);
    // A failed assertion leaves just this helper, and the calling test runs on. Opening for
    // writing alone also empties an existing file, so the same name can be reused for the next
    // case. The file is closed when the helper returns, before the dialog reads it.
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    for (const QString& z : zeilen)
        datei.write(z.toLatin1() + "\r\n");
}

// What a configuration can change in the dialog.
QStringList dialogBild(const MontageNeuLogik& l)
{
    // Takes the selected texts rather than the whole lists, plus the check box, the marks of the
    // first rafter list and the twelve boxes. Two such lists are equal only if none of these
    // changed.
    QStringList r{l.Combo1.text(), l.Combo2.text(), l.Combo3.text(), l.Combo4.text(), l.Combo6.text(),
                  l.Check2 ? "Check2" : "", l.List1.anAus()};
    for (const QString& t : l.Text)
        r.append(t);
    return r;
}

} // namespace

TEST(MontageKonfiguration, ListsTheComponentFolderInAFixedOrder)
{
    Ziegeldach d;
    schreibeKonfiguration(d.f, "b.mko", {});
    schreibeKonfiguration(d.f, "A.MKO", {});
    schreibeKonfiguration(d.f, "keine.txt", {});
    MontageNeuLogik l;
    l.oeffnen();
    // The extension is matched without regard to letter case, the .txt file is left out, and the
    // default files come from the sample library.
    EXPECT_EQ(l.konfigurationen,
              (QStringList{"A.MKO", "b.mko", "default1.mko", "default2.mko", "default3.mko", "default4.mko"}));
    EXPECT_EQ(l.aktKonfiguration, 0);
}

TEST(MontageKonfiguration, LinesActInFileOrder)
{
    struct Fall {
        const char* name;
        QStringList zeilen;
        std::function<void(const MontageNeuLogik&)> pruefe;
    };
    // Key and value may be separated by ";" or "=", and blanks around the value do not count. A
    // hook may be given by its name alone, without the number that precedes it in the list.
    const Fall faelle[] = {
        {"a type joined with =",
         {"Montagetyp=2"},
         [](const MontageNeuLogik& l) {
             EXPECT_EQ(fuehrendeZahlLong(l.Combo1.text()), 2);
             EXPECT_EQ(l.Combo2.text().section(':', 1), "Schiene40OL");
         }},
        // The run reads the same rail whatever the order: the variant comes first in the dialog too.
        {"the variant after the upper rail keeps the stored rail",
         {"Montagetyp;1", "Schienen Oben; 0:Schienenverbinder", "Dachhaken;Ziegelhaken", "Variante;A"},
         [](const MontageNeuLogik& l) {
             EXPECT_EQ(l.Combo2.text().section(':', 1), "Schienenverbinder");
             EXPECT_EQ(l.Combo4.text().section(':', 1), "Ziegelhaken");
         }},
        {"the variant first keeps the stored rail",
         {"Variante;A", "Montagetyp;1", "Schienen Oben; 0:Schienenverbinder", "Dachhaken;Ziegelhaken"},
         [](const MontageNeuLogik& l) {
             EXPECT_EQ(l.Combo2.text().section(':', 1), "Schienenverbinder");
             EXPECT_EQ(l.Combo4.text().section(':', 1), "Ziegelhaken");
         }},
        // The run would refuse it; the dialog does not put the type's first rail in its place.
        {"a rail the library lacks shows the placeholder",
         {"Montagetyp;1", "Schienen Unten;Unbekannt"},
         [](const MontageNeuLogik& l) {
             EXPECT_EQ(l.Combo3.text(), "Auswahl..");
             EXPECT_EQ(l.Combo3.listIndex(), -1);
         }},
        {"metres in a length",
         {"Randabstand;0,25m", "UntenUeberstand= 700 ", "Autojustage; 1 "},
         [](const MontageNeuLogik& l) {
             EXPECT_EQ(l.Text[9], "250");
             EXPECT_EQ(l.Text[1], "700");
             EXPECT_TRUE(l.Check2);
         }},
        {"an empty hook spacing reads as 0, as for the run",
         {"Hakenabstand;", "Autojustage;"},
         [](const MontageNeuLogik& l) {
             EXPECT_EQ(l.Text[11], "0");
             EXPECT_FALSE(l.Check2);
         }},
    };
    Ziegeldach d;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        schreibeKonfiguration(d.f, "probe.mko", fall.zeilen);
        alsGruppe(gruppenRecord(1));
        MontageNeuLogik l;
        l.oeffnen();
        // Set explicitly so that the empty "Autojustage;" has something to switch off.
        l.Check2 = true;
        l.LadeMontageKonfiguration("probe.mko");
        fall.pruefe(l);
    }
}

TEST(MontageKonfiguration, WhatAConfigurationLeavesAlone)
{
    Ziegeldach d;
    Montagerecord r = gruppenRecord(1);
    r.SparrenListe = "1;2;3";
    r.SparrenAnAus = "101";
    alsGruppe(r);
    MontageNeuLogik l;
    l.oeffnen();
    const QStringList vorher = dialogBild(l);
    schreibeKonfiguration(d.f, "marken.mko", {"SparrenAnAus;000", "Text;\"x\""});
    l.LadeMontageKonfiguration("marken.mko");
    // This file does not exist. Loading it changes nothing and shows no message either: the single
    // message expected further down comes from montage().
    l.LadeMontageKonfiguration("fehlt.mko");
    EXPECT_EQ(dialogBild(l), vorher);

    // An emptied hook spacing is not confirmed: a mounting without hooks along its rails.
    schreibeKonfiguration(d.f, "leer.mko", {"Hakenabstand;"});
    l.LadeMontageKonfiguration("leer.mko");
    EXPECT_FALSE(l.montage());
    EXPECT_EQ(d.f.ui().texts(), QStringList{"Maximaler Hakenabstand: Bitte eine Zahl von 100 bis 200000 eingeben !"});
    // The refused confirmation leaves the group's 1200 in the request, although the box already
    // reads 0.
    EXPECT_EQ(state().Montageparameter.Hakenabstand, 1200);
}

TEST(MontageKonfiguration, DefaultOfTheChosenType)
{
    Ziegeldach d;
    schreibeKonfiguration(d.f, "default10.mko", {"Randabstand;111"});
    schreibeKonfiguration(d.f, "DEFAULT11.MKO", {"Randabstand;222"});
    alsGruppe(gruppenRecord(1));
    MontageNeuLogik l;
    l.oeffnen();

    struct Fall {
        int32_t typ;
        QString text9;     // the box afterwards
        QString meldung;
    };
    // The placeholder text has no leading number and reads as type 0, hence the name DEFAULT0.
    // When no file is found, the box keeps its marker 999, which shows that nothing was loaded.
    const Fall faelle[] = {
        {1, "250", ""},   // default1.mko, not default10.mko
        {11, "222", ""},  // letter case of the name does not count
        {5, "999", "Es existiert keine Datei DEFAULT5"},
        {0, "999", "Es existiert keine Datei DEFAULT0"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.typ);
        d.f.ui().messages.clear();
        // The marker matches none of the values in the files, so each row shows whether a
        // configuration was read and which one.
        l.Text[9] = "999";
        const int32_t p = positionVon(l.Combo1, fall.typ);
        if (p >= 0)
            l.Combo1.waehle(p);
        else
            l.Combo1.setzeText("Auswahl..");
        l.ladeStandardKonfiguration();
        EXPECT_EQ(l.Text[9], fall.text9);
        EXPECT_EQ(d.f.ui().texts(), fall.meldung.isEmpty() ? QStringList{} : QStringList{fall.meldung});
    }

    // Only default10.mko: the name begins with DEFAULT1.
    QFile::remove(d.f.datenOrdner() + "bauteile/default1.mko");
    // The names are kept in a list from the last search. Without searching again, the removed
    // default1.mko would still be in it.
    l.suchkonfigurationen();
    l.Combo1.waehle(positionVon(l.Combo1, 1));
    l.ladeStandardKonfiguration();
    EXPECT_EQ(l.Text[9], "111");
    // The index follows the file that was actually loaded, so it can be used to show the current
    // configuration.
    EXPECT_EQ(l.konfigurationen[l.aktKonfiguration], "default10.mko");
}

namespace {

// The sample type pictures leave the component folder, so that a case has only its own.
void ohneMusterbilder(const DachFixture& f)
{
    // Call this before placing a case's own pictures in the folder, because it deletes whatever
    // begins with "MO_" there.
    QDir bauteile(f.datenOrdner() + "bauteile");
    for (const QString& alt : bauteile.entryList({"MO_*"}, QDir::Files))
        bauteile.remove(alt);
}

// Empty picture files: the presenter only lists them.
void legeBilderAn(const DachFixture& f, const QString& ordner, const QStringList& namen)
{
    // Creates the folder if it is absent and does nothing if it already exists, so "settings"
    // works as well as "bauteile".
    QDir().mkpath(f.datenOrdner() + ordner);
    for (const QString& n : namen) {
        QFile datei(f.datenOrdner() + ordner + "/" + n);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    }
}

QStringList tags(const QList<BildZelle>& zellen)
{
    QStringList r;
    for (const BildZelle& z : zellen)
        r.append(z.tag);
    return r;
}

} // namespace

TEST(MontageGalerie, TypePicturesFitTheRoofAndTheOfferedTypes)
{
    struct Fall {
        const char* name;
        bool pfetten;
        int32_t eindeckung;
        QStringList bauteile;
        QStringList settings;
        QStringList erwartet;
    };
    // The mix holds names without a roof letter, with a small letter, of types not offered and
    // without the prefix. MO_3p.jpg and MO_3P.jpg are two files only on a file system that tells
    // letter case apart.
    const QStringList gemischt{"MO_1S.jpg", "MO_3.jpg", "MO_3p.jpg", "MO_3P.jpg", "MO_10S.jpg", "MO_11S.jpg", "x.jpg"};
    // The order is that of text, not of numbers, so "10S" comes before "1S". The settings folder
    // is consulted only when nothing in bauteile fits: in the first row MO_2S.jpg is ignored
    // although type 2 is offered. In the fourth row 5P drops out as not offered and 2S as a rafter
    // picture.
    const Fall faelle[] = {
        {"rafters: S pictures of offered types", false, 2, gemischt, {"MO_2S.jpg"}, {"10S", "1S"}},
        {"purlins: upper-case P only", true, 0, gemischt, {"MO_4P.jpg"}, {"3P"}},
        {"tiles on rafters offer 11", false, 0, gemischt, {}, {"11S", "1S"}},
        {"nothing fits in bauteile: settings", true, 1, {"MO_1S.jpg", "MO_6P.jpg.txt"}, {"MO_4P.jpg", "MO_5P.jpg", "MO_2S.jpg"}, {"4P"}},
        {"no picture anywhere", false, 0, {}, {}, {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        (fall.pfetten ? f.pfettendach() : f.sparrendach()).eindeckung(fall.eindeckung).bibliothek();
        ohneMusterbilder(f);
        legeBilderAn(f, "bauteile", fall.bauteile);
        legeBilderAn(f, "settings", fall.settings);
        MontageNeuLogik l;
        l.oeffnen();
        EXPECT_EQ(tags(l.typenZellen), fall.erwartet);
    }
}

TEST(MontageGalerie, CaptionsMarkingAndChoosingFromAPicture)
{
    Ziegeldach d;
    ohneMusterbilder(d.f);
    legeBilderAn(d.f, "bauteile", {"MO_1S.jpg", "MO_7S.jpg", "MO_11S.jpg"});
    MontageNeuLogik l;
    l.oeffnen();
    ASSERT_EQ(tags(l.typenZellen), (QStringList{"11S", "1S", "7S"}));
    // The caption is the list entry with the colon turned into a blank and a line break after the
    // first word of the name.
    EXPECT_EQ(l.typenZellen[1].titel, "1 Kreuzmontage\r\nSparren Mod.Senkrecht");
    EXPECT_TRUE(l.typenZellen[1].bild.endsWith("/MO_1S.jpg"));

    l.selectMontagetyp(7);
    EXPECT_EQ(fuehrendeZahlLong(l.Combo1.text()), 7);
    EXPECT_EQ(QList<bool>({l.typenZellen[0].markiert, l.typenZellen[1].markiert, l.typenZellen[2].markiert}),
              (QList<bool>{false, false, true}));

    // After the switch to "B" type 7 is no longer offered: its picture is gone, a click on
    // a stale one says so.
    l.Combo6.waehle(1);
    // The variant switch rebuilds the pictures together with the type list, so a picture cannot
    // outlast its type. Calling with 7 afterwards stands for a late click and must only give the
    // message.
    EXPECT_EQ(tags(l.typenZellen), (QStringList{"11S", "1S"}));
    l.selectMontagetyp(7);
    EXPECT_EQ(d.f.ui().texts(), QStringList{"Dieser Montagetyp ist im gegebenen Fall nicht anwendbar !"});

    // Hooks: one cell per entry, marked by the choice.
    ASSERT_EQ(l.verbinderZellen.size(), l.Combo4.anzahl());
    // The hook is chosen by the number in front of its entry, not by its position in the list.
    l.selectVerbindertyp(fuehrendeZahlLong(l.Combo4.eintrag(0)));
    EXPECT_TRUE(l.verbinderZellen[0].markiert);
    d.f.ui().messages.clear();
    l.selectVerbindertyp(999);
    EXPECT_EQ(d.f.ui().texts(), QStringList{"Dieser Verbindertyp ist im gegebenen Fall nicht anwendbar !"});
}

TEST(MontageGalerie, AOneEntryHookStrip)
{
    DachFixture f(10000, 6000);
    f.pfettendach().eindeckung(1).bibliothek();
    MontageNeuLogik l;
    l.oeffnen();
    ASSERT_EQ(l.Combo4.anzahl(), 1);
    ASSERT_EQ(l.verbinderZellen.size(), 1);
    const int32_t n = DachFixture::tool("Stockschraube");
    // The tag joins the component number with its picture name, not with the name shown in the
    // list. The number also serves as index into ToolBauteile.
    const QString tag = zahlTextL(n) + ":" + core::state().ToolBauteile[static_cast<size_t>(n)].Bildname;
    EXPECT_EQ(l.verbinderZellen[0].tag, tag);
    EXPECT_EQ(l.verbinderZellen[0].titel, tag);
    // The first entry is selected before the strip is rebuilt: nothing is marked yet.
    EXPECT_FALSE(l.verbinderZellen[0].markiert);
}

TEST(MontageGalerie, PictureBoxKeepsTheProportions)
{
    struct Fall {
        int32_t sw, sh, w, h;
        QRect erwartet;
    };
    // The smaller of the two scale factors decides. For 100 by 200 in 300 by 100 the factor is
    // 0.5, which gives 50 by 100 and a left margin of (300 - 50) / 2 = 125. For 3 by 2 in 5 by 5
    // the height 3.33 becomes 3 and the margin 0.83 becomes 1, so values are rounded, not cut off.
    const Fall faelle[] = {
        {320, 220, 320, 220, QRect(0, 0, 320, 220)},
        {100, 200, 300, 100, QRect(125, 0, 50, 100)},    // tall: full height, centred across
        {400, 100, 200, 100, QRect(0, 25, 200, 50)},     // wide: full width, centred down
        {3, 2, 5, 5, QRect(0, 1, 5, 3)},                 // 3.33 high, 0.83 down: whole pixels
        {0, 10, 100, 100, QRect()},                      // no picture
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.sw << "x" << fall.sh);
        EXPECT_EQ(bildRechteck(fall.sw, fall.sh, fall.w, fall.h), fall.erwartet);
    }
}
