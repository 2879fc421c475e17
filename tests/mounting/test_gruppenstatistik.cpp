// The roof's figures, its summary line and the info panel of the group under the mouse.
#include "DachFixture.h"
#include "core/Protokoll.h"
#include "mounting/Gruppenstatistik.h"
#include "mounting/Montageinfo.h"
#include "mounting/Montagerecord.h"
#include "mounting/MountingState.h"
#include "project/ProjectState.h"
#include <QFile>
#include <gtest/gtest.h>

using montagetest::DachFixture;

TEST(Gruppenstatistik, RoofFiguresRoundThePowerAndCutTheArea)
{
    struct Fall {
        double leistung, flaeche;   // the totals, added up in double
        int32_t power;
        float modulFlaeche;
        QString p, a;
    };
    // 2499.5 and 2500.5 lie halfway between two whole numbers and both become 2500, so a tie goes
    // to the even neighbour. The area is cut instead: 12.349 gives 12.34, not 12.35. An area below
    // 1 is shown without its leading zero, but an area of 0 still shows the digit.
    const Fall faelle[] = {
        {2499.5, 12.349, 2500, 12.34f, "P: 2500 Watt", "A: 12.34 m2"},
        {2500.5, 7.999, 2500, 7.99f, "P: 2500 Watt", "A: 7.99 m2"},
        // Cut as a single: 0.29 x 100 in double is just below 29.
        {250, 0.29, 250, 0.29f, "P: 250 Watt", "A: .29 m2"},
        {0, 0, 0, 0, "P: 0 Watt", "A: 0 m2"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.p.toStdString());
        DachFixture f(10000, 6000);
        QString p, a;
        // The lambda refers to this pass's p and a, so it is valid only until the pass ends; each
        // pass installs its own.
        mounting::state().dienste.zeigLeistung = [&](const QString& pp, const QString& aa) {
            p = pp;
            a = aa;
        };
        MontageSummen s;
        s.Modulleistung = fall.leistung;
        s.Modulflaeche = fall.flaeche;
        mounting::uebernimmDachStatistik(s);
        EXPECT_EQ(project::state().dach.Power, fall.power);
        EXPECT_FLOAT_EQ(project::state().dach.ModulFlaeche, fall.modulFlaeche);
        EXPECT_EQ(p, fall.p);
        EXPECT_EQ(a, fall.a);
    }
}

TEST(Gruppenstatistik, SummaryLineNamesStructureKindAndCovering)
{
    struct Fall {
        int16_t pfetten;
        int32_t eindeckung;
        const char* art;
        QString zeile;
    };
    // Pfetten picks the first word, DachArt goes in front of "dach", and coverings 0 to 2 add
    // their text. Covering 7 adds nothing, not even a second space before "Power".
    const Fall faelle[] = {
        {1, 1, "Pult", "Dach: 1 Pfetten-Pultdach Trapez mit Stockschrauben Power: 2500W A: 12.34 m2"},
        {0, 0, "Sattel", "Dach: 1 Sparren-Satteldach Ziegel mit Dachhaken Power: 2500W A: 12.34 m2"},
        {0, 2, "Walm", "Dach: 1 Sparren-Walmdach Trapez mit Blechschrauben Power: 2500W A: 12.34 m2"},
        {0, 7, "Flach", "Dach: 1 Sparren-Flachdach Power: 2500W A: 12.34 m2"},
    };
    for (const Fall& fall : faelle) {
        DachFixture f(10000, 6000);
        project::Dach& d = f.dach();
        d.Pfetten = fall.pfetten;
        d.Eindeckungsart = fall.eindeckung;
        d.DachArt = QString::fromLatin1(fall.art);
        // No module is placed, so the line can only come from these stored figures.
        d.Power = 2500;
        d.ModulFlaeche = 12.34f;
        EXPECT_EQ(mounting::zeigGruppenInfo(), fall.zeile);
    }
}

namespace {

// Saving takes just a path, so the values travel through the shared aktMontagerecord. It is
// cleared first so that nothing of an earlier group gets into the file. ASSERT_TRUE needs a void
// function and leaves only this helper, not the test that called it.
void schreibeGruppe(int32_t g, int16_t typ, const QString& variante)
{
    auto& r = mounting::state().aktMontagerecord;
    r = mounting::Montagerecord();
    r.Montagetyp = typ;
    r.Variante = variante;
    ASSERT_TRUE(mounting::saveMontagerecord(mounting::montageDateiPfad(g)));
    // Cleared again so that a test finding Montagetyp 0 later knows that no read has touched the
    // shared record.
    r = mounting::Montagerecord();
}

} // namespace

// The panel reads a group's file at most every 3 s while the mouse stays on that group, and
// at once for another group; it reads into its own record.
TEST(Montageinfo, SameGroupIsReadAgainOnlyAfterThreeSeconds)
{
    DachFixture f(10000, 6000);
    f.bibliothek();
    schreibeGruppe(2, 1, "A");
    schreibeGruppe(5, 3, "B");
    QList<int64_t> gelesen;
    QStringList typen;
    mounting::state().dienste.zeigMontageinfo = [&](const QStringList& zeilen, const QString& typ) {
        gelesen << f.uhr().now();
        typen << typ;
        EXPECT_TRUE(zeilen.first().startsWith("Montageinfo Gruppe "));
    };
    mounting::state().aktMontagerecord.Hakenabstand = 4711;   // a run's record
    const int64_t start = f.uhr().now();
    // The call at 3000 ms is not yet more than three seconds after the first read, so the second
    // read comes at 3500. The wait then starts afresh: 7000 is next, and 10500 would lie past the
    // loop.
    for (int t = 0; t <= 10000; t += 500) {
        f.uhr().set(start + t);
        mounting::zeigmontageinfo(2);
    }
    EXPECT_EQ(gelesen, (QList<int64_t>{start, start + 3500, start + 7000}));
    // The clock still stands at 10000, exactly 3000 ms after the last read, so group 2 would have
    // to wait; only the change of group brings this read.
    mounting::zeigmontageinfo(5);
    ASSERT_EQ(gelesen.size(), 4);
    EXPECT_EQ(typen.first(), "1 Kreuzmont.Sparren Mod.Senkrecht");
    EXPECT_EQ(typen.last(), "KAMO 3 Kreuzmont.Pfetten Mod.Senkrecht");
    mounting::zeigmontageinfo(4);   // no file: the panels keep group 5
    EXPECT_EQ(gelesen.size(), 4);
    EXPECT_EQ(mounting::state().montageinfo.zeilen.first(), "Montageinfo Gruppe 5");
    // Types 1 and 3 were read meanwhile, yet the shared record keeps its marker and its type 0.
    EXPECT_EQ(mounting::state().aktMontagerecord.Hakenabstand, 4711);
    EXPECT_EQ(mounting::state().aktMontagerecord.Montagetyp, 0);
}

TEST(Montageinfo, MountingTypeFromTheGroupFile)
{
    DachFixture f(10000, 6000);
    f.bibliothek();
    schreibeGruppe(3, 7, "A");
    EXPECT_EQ(mounting::gibmontageTyp(3), 7);
    // Group 4 was never written, so type 1 comes back and the log names the path that was tried.
    EXPECT_EQ(mounting::gibmontageTyp(4), 1);
    EXPECT_TRUE(core::protokoll().zeilen().join('\n').contains(
        "Montagedatei " + mounting::montageDateiPfad(4) + " fehlt! Es wird Typ1 angenommen"));
}
