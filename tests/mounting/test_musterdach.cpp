// The roof fixture builds what it promises, and the shipped sample library holds what the
// mounting dialogs and the mounting run ask for.
#include "DachFixture.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Syntax.h"
#include "library/Bibliothek.h"
#include "mounting/Auswahlliste.h"
#include "mounting/BauteilCombo.h"
#include "mounting/Montagerecord.h"
#include "mounting/MountingState.h"
#include "platform/DataPath.h"
#include "project/ProjectState.h"
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using montagetest::DachFixture;
using namespace mounting;

// Components are numbered from 1 in the order of the calls: rafters 1 to 12, modules 13 to 27, the
// blocked area 28, the rail 29. All index arithmetic below rests on this, so a call inserted in
// the chain shifts every number after it.
TEST(DachFixture, BuildsTheRoofInCallOrder)
{
    DachFixture f(10000, 6000);
    // Calls such as `gruppe` and `selektiert` act on the components of the placing call before
    // them. The group 2 after the module field therefore reaches all 15 modules, but not the
    // blocked area placed later, which keeps number 0.
    f.sparrendach().eindeckung(0).sparren(400, 800, 12)
        .modulFeld(1000, 1000, 5, 3, "Modul370").gruppe(2).selektiert()
        .sperrflaeche(7000, 500, 1000, 800)
        .teil("Schiene40", 0, 1500, 8000).gruppe(2, 1);

    EXPECT_EQ(f.dach().DachXmm, 10000);
    EXPECT_EQ(f.dach().Pfetten, 0);
    ASSERT_EQ(f.anzahl(), 12 + 15 + 1 + 1);
    // Entry 0 is not a placed component and is not part of the 29; it carries the width of the
    // roof.
    EXPECT_EQ(core::state().Bauteile[0].Istbreite, 10000);

    const Bauteil& sparren12 = f.bauteil(12);
    EXPECT_EQ(sparren12.Layer, layer::L_SPARREN);
    EXPECT_EQ(sparren12.PosX, 400 + 11 * 800);
    EXPECT_EQ(sparren12.Isthoehe, 6000);
    EXPECT_EQ(sparren12.Rechteck.Right, 400 + 11 * 800 + 80);

    // Row by row, 20 mm apart, with the library's size and category.
    const Bauteil& zweiteZeile = f.bauteil(12 + 5 + 2);
    // Component 19 is the second module of the second row: 12 rafters, 5 modules of the first row,
    // then 2. With a module of 1038 by 1755 and gaps of 20 it lies at x 2058 and y 2775.
    EXPECT_EQ(zweiteZeile.PosX, 1000 + 1038 + 20);
    EXPECT_EQ(zweiteZeile.PosY, 1000 + 1755 + 20);
    EXPECT_EQ(zweiteZeile.Kategorie, "R1MODULE");
    EXPECT_EQ(zweiteZeile.MontageNummer, 2);
    EXPECT_EQ(zweiteZeile.Selektiert, 1);
    EXPECT_EQ(zweiteZeile.Nummer, 19);
    EXPECT_TRUE(zweiteZeile.Id.startsWith("Modul370@"));

    EXPECT_EQ(f.bauteil(28).Stoertyp, 2);
    EXPECT_EQ(f.bauteil(28).MontageNummer, 0);
    const Bauteil& schiene = f.bauteil(29);
    EXPECT_EQ(schiene.Layer, layer::L_MONT2);
    EXPECT_EQ(schiene.Istbreite, 8000);
    EXPECT_EQ(schiene.MontageNummer, 2);
    EXPECT_EQ(schiene.MontageTyp, 1);
    // Only the components of the last placing call are listed, not all that were placed so far.
    EXPECT_EQ(f.letzte(), QList<int32_t>{29});

    EXPECT_TRUE(QFileInfo(f.dachOrdner()).isDir());
    EXPECT_EQ(core::state().AnzahlToolBauteile, 0);   // no library unless asked for
}

TEST(DachFixture, PurlinsMountingLinesAndLandscapeFields)
{
    DachFixture f(8000, 5000);
    f.pfettendach().eindeckung(2).pfetten(300, 1200, 4).montagelinien(500, 1035, 3)
        .modulFeld(500, 500, 2, 1, "Modul370quer", 10, 10);
    EXPECT_EQ(f.dach().Pfetten, 1);
    EXPECT_EQ(f.dach().Eindeckungsart, 2);
    EXPECT_EQ(f.bauteil(4).PosY, 300 + 3 * 1200);
    EXPECT_EQ(f.bauteil(4).Istbreite, 8000);
    EXPECT_EQ(f.bauteil(7).Layer, layer::L_MONTAGELINIE);
    EXPECT_EQ(f.bauteil(7).PosX, 500 + 2 * 1035);
    EXPECT_EQ(f.bauteil(7).Isthoehe, 5000);
    EXPECT_EQ(f.bauteil(9).PosX, 500 + 1755 + 10);
    EXPECT_EQ(f.bauteil(9).Kategorie, "R2MODULE");
}

// Every mounting type finds its rails in both classes and both variants, every roof covering
// its hooks with anchor and load limit, the insertion systems their flat clamps.
TEST(Musterbibliothek, OffersRailsHooksAndClampsForEveryCombination)
{
    DachFixture f(10000, 6000);
    f.bibliothek();
    // Two layers, two classes and two variants make eight combinations, and each needs at least
    // one rail. The trace names the combination, since the failing line alone would not tell which
    // one is empty.
    for (int16_t lage : {layer::L_MONT2, layer::L_MONT1})
        for (const char* klasse : {"R1", "R2"})
            for (const char* variante : {"A", "B"}) {
                SCOPED_TRACE(std::to_string(lage) + klasse + variante);
                Auswahlliste liste;
                fuelleBauteilCombo(1, lage, liste, klasse, variante);
                EXPECT_GE(liste.anzahl(), 1);
            }

    // Not every category exists in both variants: HBIB is asked for with A only, and HTRA with an
    // empty variant.
    const struct {
        const char* kategorie;
        const char* variante;
    } haken[] = {{"HBIB", "A"}, {"HHAK", "A"}, {"HHAK", "B"}, {"HSTO", "A"}, {"HSTO", "B"}, {"HTRA", ""}};
    for (const auto& h : haken) {
        SCOPED_TRACE(std::string(h.kategorie) + h.variante);
        Auswahlliste liste;
        fuelleBauteilCombo(1, layer::L_MONT0, liste, h.kategorie, h.variante);
        ASSERT_GE(liste.anzahl(), 1);
        // A list entry begins with the index of its component in the library, and that number
        // leads back to the full record. The check before it has to be an ASSERT, because an empty
        // list has no entry 0 to read.
        const Bauteil& b = core::state().ToolBauteile[static_cast<size_t>(fuehrendeZahl(liste.eintrag(0)))];
        EXPECT_GT(b.XOffset, 0);
        EXPECT_GT(b.YOffset, 0);
        EXPECT_GT(b.Maxlast, 0);
    }

    for (const char* id : {"FlachKlemmGW", "FlachKlemmW", "HutKlemmGS", "HutKlemmS", "HutKlemmGW", "HutKlemmW"}) {
        SCOPED_TRACE(id);
        const int32_t k = DachFixture::tool(id);
        // Stops the test before the result is used as an index; a value of 0 or less stands for no
        // usable component.
        ASSERT_GT(k, 0);
        EXPECT_EQ(core::state().ToolBauteile[static_cast<size_t>(k)].Layer, layer::L_MONT3);
    }
    EXPECT_GT(core::state().ToolBauteile[static_cast<size_t>(DachFixture::tool("FlachKlemmGW"))].XOffset, 0);

    // Every component has a picture of its own in the folder.
    for (int32_t i = 1; i <= core::state().AnzahlToolBauteile; ++i) {
        // Library components count from 1, so the loop includes the last number and leaves out
        // entry 0.
        const QString bild = core::state().ToolBauteile[static_cast<size_t>(i)].Bildname;
        if (bild.startsWith('@') || bild.endsWith('Q'))
            continue;   // aliases and rotated copies are made by the picture loader
        EXPECT_TRUE(QFileInfo::exists(platform::resolvePath(bauteilBildPfad(bild)))) << bild.toStdString();
    }
}

// The default configurations of the types 1 to 4 name sample rails of the classes their type
// needs (upright modules: rails across on top) and a hook.
TEST(Musterbibliothek, DefaultConfigurationsNameSampleComponents)
{
    DachFixture f(10000, 6000);
    f.bibliothek();
    // The class expected at the start of the category, for the upper and the lower rail. The two
    // always differ because the layers cross: types 1 and 3 have R2 on top, types 2 and 4 have R1.
    const struct {
        int16_t typ;
        const char* oben;
        const char* unten;
    } faelle[] = {{1, "R2", "R1"}, {2, "R1", "R2"}, {3, "R2", "R1"}, {4, "R1", "R2"}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.typ);
        Montagerecord& r = state().aktMontagerecord;
        // Loading a missing file changes nothing, so without this reset the values of the previous
        // type could satisfy most of the checks below.
        r = Montagerecord();
        ladeMontagerecord(f.datenOrdner() + QStringLiteral("bauteile\\default%1.mko").arg(fall.typ));
        const auto& tool = core::state().ToolBauteile;
        EXPECT_EQ(r.Montagetyp, fall.typ);
        // The three indexes are used to access the library right after this. An index of 0 means
        // that nothing was chosen, and comparing entry 0 would only hide that.
        ASSERT_GT(r.SchienenOben, 0);
        ASSERT_GT(r.SchienenUnten, 0);
        ASSERT_GT(r.Dachhaken, 0);
        EXPECT_EQ(tool[static_cast<size_t>(r.SchienenOben)].Layer, layer::L_MONT2);
        EXPECT_TRUE(tool[static_cast<size_t>(r.SchienenOben)].Kategorie.startsWith(fall.oben));
        EXPECT_EQ(tool[static_cast<size_t>(r.SchienenUnten)].Layer, layer::L_MONT1);
        EXPECT_TRUE(tool[static_cast<size_t>(r.SchienenUnten)].Kategorie.startsWith(fall.unten));
        EXPECT_EQ(tool[static_cast<size_t>(r.Dachhaken)].Id, "Ziegelhaken");
        EXPECT_EQ(r.ObenKragMax, 600);
        EXPECT_EQ(r.Hakenabstand, 1500);
        EXPECT_EQ(r.Variante, "A");
    }
}
