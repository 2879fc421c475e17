// The statics of one mounting group: the result file byte for byte on a fixture group, the
// forces per module (area weight w, coverage r), hooks and verdict, the factors, and a verdict
// that rests on a missing input or a damaged table row, which is UNBESTIMMT with its reasons
// instead of JA; a verdict on our sample data says it is no proof. The statics list and the
// statics window warn above a group's figures when what they rest on changed after the run.
#include "mounting/DachFixture.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Einstellungen.h"
#include "core/OptionenModell.h"
#include "core/Protokoll.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"
#include "project/DachDatei.h"
#include "project/StatikGrundlage.h"
#include "reports/Listenzeilen.h"
#include "statics/Statik.h"
#include "statics/StaticsState.h"
#include "statics/StatikAnzeige.h"
#include "statics/ui/FStatik.h"
#include "mounting/Gruppenbildung.h"
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <cmath>
#include <bit>
#include <functional>
#include <map>
#include "Quellordner.h"

using montagetest::DachFixture;

namespace {

const QDateTime Zeitpunkt(QDate(2026, 3, 4), QTime(5, 6, 7));

class StatikTest : public ::testing::Test {
protected:
    StatikTest() { statics::resetState(); }
    ~StatikTest() override
    {
        core::setzeProtUhr({});
        platform::setAtomicWriteFault({});
        core::optionen().setzeXCheck(16, 0);
        statics::resetState();
    }

    // The rows of the sample wind tables in the data folder and a fixed clock (after the
    // fixture, whose reset restores the system clock). Without `alsBeispiel` the first line
    // no longer marks them as samples, so the results read as on real tables.
    static void tabellen(DachFixture& f, bool alsBeispiel = false)
    {
        QDir().mkpath(f.datenOrdner() + QStringLiteral("settings"));
        for (const char* n : {"dach_flach.par", "dach_pult.par", "dach_sattel.par", "dach_walm.par"}) {
            QByteArray b = lies(testsupport::quellPfad("/data/settings/") + QLatin1String(n));
            if (!alsBeispiel)
                b.replace("' Beispielwerte", "' Testwerte");
            ASSERT_TRUE(platform::writeFileAtomic(f.datenOrdner() + QStringLiteral("settings/") + QLatin1String(n), b));
        }
        core::setzeProtUhr([] { return Zeitpunkt; });
    }

    // A flat roof with eight modules of group 1 and four hooks of 600 kg each. Without the
    // library the run places no load areas on the roof (their component comes from it).
    static void gruppe(DachFixture& f, int32_t maxlast = 600, bool mitBibliothek = true)
    {
        tabellen(f);
        if (mitBibliothek)
            f.bibliothek();
        f.dachart(QStringLiteral("Flach"), 0.0f, 5000).standort("2", "2", "0", 300);
        f.dach().VariablenTyp = QStringLiteral("Scharf");
        f.modulFeld(100, 100, 4, 2, QStringLiteral("Modul370")).gruppe(1);
        for (int k = 0; k < 4; ++k) {
            f.teil(QStringLiteral("Ziegelhaken"), 1200 + 1000 * k, 1500).gruppe(1);
            f.bauteil(f.anzahl()).Maxlast = maxlast;
        }
    }

    static QByteArray lies(const QString& pfad)
    {
        QFile d(pfad);
        return d.open(QIODevice::ReadOnly) ? d.readAll() : QByteArray();
    }
    static QString datei(const DachFixture& f, int g) { return f.dachOrdner() + QStringLiteral("stat%1.txt").arg(g); }
    static QString text(const DachFixture& f, int g) { return platform::fromCp1252(lies(datei(f, g))); }

    // One load area over the given rectangle with its coefficients, for the module pass alone.
    static void lastflaeche(RECTL r, float druck, float sog10, float sog1)
    {
        statics::State& s = statics::state();
        statics::Lastzone z;
        z.Name = QStringLiteral("A");
        z.Rechteck = r;
        z.Druck = druck;
        z.Sog10 = sog10;
        z.Sog1 = sog1;
        s.Lastflaechen.push_back(z);
        s.AnzahlLastflaechen = static_cast<int32_t>(s.Lastflaechen.size()) - 1;
    }
};

} // namespace

TEST_F(StatikTest, GoldenFileOfAFlatRoofGroup)
{
    DachFixture f(10000, 6000);
    gruppe(f);
    statics::machStatik(1);
    const QByteArray erst = lies(datei(f, 1));
    const QString goldenPfad = testsupport::quellPfad("/tests/statics/data/stat1.txt");
    // TEGRION_GOLDEN_NEU=1 rewrites the expected file after a deliberate change of the format.
    if (qEnvironmentVariableIsSet("TEGRION_GOLDEN_NEU")) {
        ASSERT_TRUE(platform::writeFileAtomic(goldenPfad, erst));
    }
    const QByteArray golden = lies(goldenPfad);
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(erst, golden) << erst.toStdString();
    EXPECT_EQ(statics::state().StatikMeldung,
              QStringLiteral("Dimensionierung erfüllt: JA\r\nKann: 600 kg Sog:-416.9 kg Druck: 491.2 kg\r\nje Haken"));
    const Bauteil& m = f.bauteil(1);
    EXPECT_NEAR(m.Flaeche, 1.038 * 1.755, 1e-9);
    EXPECT_FLOAT_EQ(m.GewichtungD, 1.0f);
    EXPECT_NEAR(m.GewichtungS, 1.427, 1e-3);
    EXPECT_EQ(m.Selektiert, 0);
    EXPECT_TRUE(m.TextKommentar.startsWith(QStringLiteral("DS:"))) << m.TextKommentar.toStdString();
    EXPECT_EQ(project::state().dach.Lastok, 1);
    // Load areas of this computation on layer 9.
    int32_t flaechen = 0;
    for (int32_t i = 1; i <= f.anzahl(); ++i)
        flaechen += f.bauteil(i).Layer == 9 && f.bauteil(i).Loeschflag == 0;
    EXPECT_EQ(flaechen, statics::state().AnzahlLastflaechen);

    // A second run gives the same file and the same module fields.
    const Bauteil vorher = f.bauteil(1);
    statics::machStatik(1);
    EXPECT_EQ(lies(datei(f, 1)), erst);
    EXPECT_EQ(f.bauteil(1).TextKommentar, vorher.TextKommentar);
    EXPECT_EQ(f.bauteil(1).GewichtungD, vorher.GewichtungD);
    EXPECT_EQ(f.bauteil(1).KraftS, vorher.KraftS);
}

TEST_F(StatikTest, ResultFilePathOfGroupRoofAndProject)
{
    DachFixture f(8000, 5000);
    f.projekt().Projektnummer = 1045;
    f.dach().DachNummer = 2;
    EXPECT_TRUE(statics::statikDateiPfad(3).endsWith(QStringLiteral("projekte\\pro1045\\dach2\\stat3.txt")));
}

// The worked example: one module of 1.7 m² in one load area, qz, sD and gD given.
TEST_F(StatikTest, WorkedExampleWithInjectedLoads)
{
    struct Fall { int32_t maxlast; QString meldung; };
    const Fall faelle[] = {
        {150, QStringLiteral("Dimensionierung erfüllt: JA\r\nKann: 150 kg Sog:-86.1 kg Druck: 128.2 kg\r\nje Haken")},
        {0, QStringLiteral("Dimensionierung erfüllt: NEIN")},
    };
    for (const Fall& fall : faelle) {
        statics::resetState();
        DachFixture f(10000, 6000);
        f.teil(QStringLiteral("Modul370"), 1000, 1000, 1700, 1000).gruppe(1);
        for (int k = 0; k < 2; ++k) {
            f.teil(QStringLiteral("Ziegelhaken"), 1200 + 500 * k, 1500).gruppe(1);
            f.bauteil(f.anzahl()).Maxlast = fall.maxlast;
        }
        lastflaeche({0, 0, 10000, 6000}, 0.7f, -0.5f, -1.5f);
        ASSERT_EQ(mounting::selektiereGruppenModule(1), 1);
        QStringList gruende, zeilen;
        statics::statikDerModule(1, {0.6f, 0.6f, 0.6f, 0.15f, 1}, gruende, zeilen);
        const Bauteil& m = f.bauteil(1);
        EXPECT_NEAR(m.Lastsumme_dz, 0.714, 1e-6);
        EXPECT_NEAR(m.Lastsumme_sz, -1.2949, 1e-4);
        EXPECT_TRUE(zeilen.contains(QStringLiteral("2 Wind Drucklast/Fl.: 0.420 kN/m2")));
        EXPECT_TRUE(zeilen.contains(QStringLiteral("2 Wind Soglast/Fl.:-0.762 kN/m2")));
        EXPECT_TRUE(zeilen.contains(QStringLiteral("2 1.35 G + 1.5 Schnee: 1.102 kN/m2")));
        EXPECT_TRUE(zeilen.contains(QStringLiteral("2 1.35 G + 1.5 Windsog:-0.993 kN/m2")));
        EXPECT_TRUE(zeilen.contains(QStringLiteral("2 Daraus-> max.Druck: 1.480 kN/m2")));
        EXPECT_TRUE(zeilen.contains(QStringLiteral("2 Last je Haken Druck: 1.26 kN : 128.28 kg"))) << zeilen.join("\n").toStdString();
        EXPECT_EQ(statics::state().StatikMeldung, fall.meldung);
        EXPECT_FLOAT_EQ(m.GewichtungD, 1.0f);
        EXPECT_FLOAT_EQ(m.GewichtungS, 1.0f);
        EXPECT_TRUE(zeilen.contains(QStringLiteral("2 Module in Durchschnittslast: D: 1 S: 1")));
    }
}

// The suction coefficient between Sog1 and Sog10 by the module's area, and the coverage r.
TEST_F(StatikTest, ForcesPerModuleByAreaAndCoverage)
{
    struct Fall {
        const char* name;
        int32_t breite, hoehe;
        bool cp10fix;
        std::vector<RECTL> flaechen;   // load areas, module at (0, 0)
        double sogJeM2;                // FS / own area with qz 1, Sog10 -1, Sog1 -2
        double flaeche;
    };
    const RECTL alles{0, 0, 20000, 20000};
    const Fall faelle[] = {
        {"1 m2: Sog1 only", 1000, 1000, false, {alles}, -2.0, 1.0},
        {"1.65 m2: w = log10 1.65", 1650, 1000, false, {alles}, -2.0 + std::log10(1.65), 1.65},
        {"1.65 m2 with cp 10 fix", 1650, 1000, true, {alles}, -1.0, 1.65},
        {"10 m2: Sog10 only", 10000, 1000, false, {alles}, -1.0, 10.0},
        {"half covered: r 0.5, forces doubled", 1000, 1000, false, {{0, 0, 500, 1000}}, -2.0, 1.0},
        {"covered 1.3 times: divided by 1.3", 1000, 1000, false, {alles, {0, 0, 300, 1000}}, -2.0, 1.0},
        {"r 0.999 left as summed", 1000, 1000, false, {{0, 0, 999, 1000}}, -2.0 * 0.999, 0.999},
    };
    for (const Fall& fall : faelle) {
        statics::resetState();
        DachFixture f(20000, 20000);
        core::optionen().setzeXCheck(16, fall.cp10fix ? 1 : 0);
        f.teil(QStringLiteral("Modul370"), 0, 0, fall.breite, fall.hoehe).gruppe(1);
        for (const RECTL& r : fall.flaechen)
            lastflaeche(r, 0.5f, -1.0f, -2.0f);
        mounting::selektiereGruppenModule(1);
        QStringList gruende, zeilen;
        statics::statikDerModule(1, {1.0f, 0, 0, 0, 1}, gruende, zeilen);
        const Bauteil& m = f.bauteil(1);
        const double eigen = fall.breite * static_cast<double>(fall.hoehe) / 1e6;
        EXPECT_NEAR(m.Flaeche, fall.flaeche, 1e-5) << fall.name;
        EXPECT_NEAR(m.Lastsumme_sz / eigen, fall.sogJeM2, 1e-5) << fall.name;
        EXPECT_NEAR(m.Lastsumme_dz / m.Flaeche, 0.5, 1e-5) << fall.name;
    }
}

TEST_F(StatikTest, HooksCountAndCapacity)
{
    DachFixture f(10000, 6000);
    const int32_t last[] = {50, 50, 0, 0};
    for (int k = 0; k < 4; ++k) {
        f.teil(QStringLiteral("Ziegelhaken"), 1000 + 500 * k, 1500).gruppe(1);
        f.bauteil(f.anzahl()).Maxlast = last[k];
    }
    f.teil(QStringLiteral("Ziegelhaken"), 4000, 1500).gruppe(2);   // another group
    f.teil(QStringLiteral("Ziegelhaken"), 4500, 1500).gruppe(1);
    f.bauteil(f.anzahl()).Loeschflag = 1;                            // deleted
    EXPECT_EQ(statics::summeHakenMaxlast(1), 100);
    EXPECT_EQ(statics::zahlHakenInGruppe(1), 4);
}

TEST(StatikUrteil, CapacityPerHookAgainstTheLoads)
{
    struct Fall { const char* name; int32_t M, n; float kgD, kgS; bool ja; };
    const Fall faelle[] = {
        {"default 70 kg reached by pressure", 0, 2, 70.0f, 0.0f, false},
        {"default 70 kg reached by uplift", 0, 2, 10.0f, -70.0f, false},
        {"69.9 kg within the default", 0, 2, 69.9f, -69.9f, true},
        {"k equal to the pressure", 300, 2, 150.0f, -10.0f, false},
        {"k equal to the uplift", 300, 2, 10.0f, -150.0f, false},
        {"k above both", 300, 2, 149.9f, -149.9f, true},
        {"hooks without capacity lower k: 100 over 4", 100, 4, 25.0f, 0.0f, false},
        {"hooks without capacity lower k: 24.9 kg", 100, 4, 24.9f, 0.0f, true},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(statics::dimensionierungErfuellt(f.M, f.n, f.kgD, f.kgS), f.ja) << f.name;
}

TEST(StatikUrteil, FactorAboveTheAverage)
{
    struct Fall { float faktor; bool ueber; };
    const Fall faelle[] = {{1.0f, false}, {1.1f, false}, {1.1001f, true}, {0.0f, false}, {-0.01f, true}, {-2.0f, true}};
    for (const Fall& f : faelle)
        EXPECT_EQ(statics::ueberDurchschnitt(f.faktor), f.ueber) << f.faktor;
}

TEST_F(StatikTest, FactorsAboveTheAverage)
{
    // Two modules: the second has twice the pressure of the first; the group's mean lies between.
    DachFixture f(20000, 6000);
    f.teil(QStringLiteral("Modul370"), 0, 0, 1000, 1000).gruppe(1);
    f.teil(QStringLiteral("Modul370"), 5000, 0, 1000, 1000).gruppe(1);
    lastflaeche({0, 0, 4000, 6000}, 1.0f, -1.0f, -1.0f);
    lastflaeche({4000, 0, 20000, 6000}, 3.0f, -1.0f, -1.0f);
    f.teil(QStringLiteral("Ziegelhaken"), 200, 200).gruppe(1);
    mounting::selektiereGruppenModule(1);
    QStringList gruende, zeilen;
    statics::statikDerModule(1, {1.0f, 0, 0, 0, 2}, gruende, zeilen);
    // WD = 2: maxD = 1.5 · 1.2 ... the second module's factor is 1.5 · 3 / (1.5 · 2) = 1.5.
    EXPECT_FLOAT_EQ(f.bauteil(2).GewichtungD, 1.5f);
    EXPECT_FLOAT_EQ(f.bauteil(1).GewichtungD, 0.5f);
    EXPECT_TRUE(zeilen.contains(QStringLiteral("2 Module in Durchschnittslast: D: 1 S: 2")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("2 Module über Durchschnittslast Druck: 1")));
    EXPECT_FALSE(zeilen.join('\n').contains(QStringLiteral("über Durchschnittslast Sog")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("2 deren Faktoren(umger. in kg je Haken):")));
    const int i = static_cast<int>(zeilen.indexOf(QStringLiteral("2 deren Faktoren(umger. in kg je Haken):")));
    EXPECT_TRUE(zeilen.value(i + 1).startsWith(QStringLiteral("2 M 2 F: 1.5 ("))) << zeilen.value(i + 1).toStdString();
    EXPECT_EQ(zeilen.value(i + 2), QStringLiteral("2 diese sind entsprechend stärker abzusichern"));
}

TEST_F(StatikTest, TroughRoofInEitherSpellingUsesTheGableTable)
{
    for (const QString& art : {QStringLiteral("Trog"), QStringLiteral("trog")}) {
        statics::resetState();
        DachFixture f(10000, 6000);
        gruppe(f);
        f.dachart(art, -20.0f, 5000);
        f.dach().VariablenTyp = QStringLiteral("Grad");
        statics::machStatik(1);
        EXPECT_EQ(statics::state().AnzahlWindzonen, 14) << art.toStdString();
        EXPECT_TRUE(text(f, 1).contains(QStringLiteral("3 qz nach Regelfall:"))) << art.toStdString();
    }
}

// Faults the run used to hide: a missing input gave JA, an earlier group's verdict stood,
// group 0 computed every ungrouped module, an uncovered module took its neighbour's factors,
// a file that could not be written went unnoticed.
TEST_F(StatikTest, MissingInputsGiveNoVerdict)
{
    struct Fall {
        const char* name;
        std::function<void(DachFixture&)> aendere;
        QString grund;
    };
    const Fall faelle[] = {
        {"no wind zone", [](DachFixture& f) { f.projekt().KWZ.clear(); }, statics::statiktext::GrundWindzone},
        {"terrain category", [](DachFixture& f) { f.projekt().GelaendeKategorie = "7"; }, statics::statiktext::GrundGelaende},
        {"above 300 m", [](DachFixture& f) { f.dach().GebaeudeHoehe = 301000; }, statics::statiktext::GrundHoehe},
        {"snow zone", [](DachFixture& f) { f.projekt().KSLZ = "9"; }, statics::statiktext::GrundSchnee},
        {"parameter type", [](DachFixture& f) { f.dach().VariablenTyp = "Keine"; }, statics::statiktext::GrundParameterart},
        {"no modules", [](DachFixture& f) {
             for (int32_t i = 1; i <= f.anzahl(); ++i)
                 if (f.bauteil(i).Layer == 8)
                     f.bauteil(i).MontageNummer = 2;
         }, statics::statiktext::GrundKeineModule},
    };
    for (const Fall& fall : faelle) {
        statics::resetState();
        DachFixture f(10000, 6000);
        gruppe(f);
        fall.aendere(f);
        statics::machStatik(1);
        EXPECT_EQ(statics::state().StatikMeldung,
                  QStringLiteral("Dimensionierung erfüllt: UNBESTIMMT\r\nGrund: ") + fall.grund) << fall.name;
        const QString t = text(f, 1);
        EXPECT_TRUE(t.contains(QStringLiteral("2 Dimensionierung erfüllt: UNBESTIMMT\r\n2 Grund: ") + fall.grund)) << fall.name;
        EXPECT_FALSE(t.contains(QStringLiteral(": JA"))) << fall.name;
        EXPECT_TRUE(t.contains(QStringLiteral("2 Anzahl Haken: 4"))) << fall.name;
    }
}

TEST_F(StatikTest, GroupWithoutHooksReplacesAnEarlierVerdict)
{
    DachFixture f(10000, 6000);
    gruppe(f);
    statics::machStatik(1);
    ASSERT_TRUE(statics::state().StatikMeldung.startsWith(statics::statiktext::Ja));
    for (int32_t i = 1; i <= f.anzahl(); ++i)
        if (f.bauteil(i).Layer == 2)
            f.bauteil(i).Loeschflag = 1;
    statics::machStatik(1);
    EXPECT_EQ(statics::state().StatikMeldung, QStringLiteral("Dimensionierung erfüllt: UNBESTIMMT\r\nGrund: Keine Haken in der Gruppe"));
    const QString t = text(f, 1);
    EXPECT_FALSE(t.contains(QStringLiteral("Anzahl Haken")));
    EXPECT_FALSE(t.contains(QStringLiteral("Dimensionierung")));
}

TEST_F(StatikTest, GroupZeroIsNoGroup)
{
    DachFixture f(10000, 6000);
    gruppe(f);
    f.bauteil(1).MontageNummer = 0;
    statics::state().StatikMeldung = QStringLiteral("alt");
    statics::machStatik(0);
    ASSERT_EQ(f.ui().messages.size(), 1);
    EXPECT_EQ(f.ui().messages[0].text, statics::statiktext::KeineGruppe);
    EXPECT_FALSE(QFile::exists(datei(f, 0)));
    EXPECT_EQ(f.bauteil(1).Flaeche, 0);
    EXPECT_TRUE(statics::state().StatikMeldung.isEmpty());
}

TEST_F(StatikTest, UncoveredModuleHasNoFactorsOfItsNeighbour)
{
    DachFixture f(20000, 6000);
    f.teil(QStringLiteral("Modul370"), 0, 0, 1000, 1000).gruppe(1);
    f.teil(QStringLiteral("Modul370"), 10000, 0, 1000, 1000).gruppe(1);
    f.bauteil(2).TextKommentar = QStringLiteral("alt");
    lastflaeche({0, 0, 4000, 6000}, 1.0f, -1.0f, -1.0f);
    f.teil(QStringLiteral("Ziegelhaken"), 200, 200).gruppe(1);
    mounting::selektiereGruppenModule(1);
    QStringList gruende, zeilen;
    statics::statikDerModule(1, {1.0f, 0.5f, 0.5f, 0.1f, 2}, gruende, zeilen);
    const Bauteil& m = f.bauteil(2);
    EXPECT_EQ(m.Flaeche, 0);
    EXPECT_EQ(m.GewichtungD, 0);
    EXPECT_EQ(m.GewichtungS, 0);
    EXPECT_EQ(m.KraftD, 0);
    EXPECT_EQ(m.KraftS, 0);
    EXPECT_EQ(m.TextKommentar, QStringLiteral("DS: 0: 0§keine Lastfläche"));
    EXPECT_FLOAT_EQ(f.bauteil(1).GewichtungD, 1.0f);
    EXPECT_TRUE(zeilen.contains(QStringLiteral("5 M 2 Druck/Sog +-: 0.000  0.000")));
    EXPECT_FALSE(zeilen.contains(QStringLiteral("4 Modul 2")));
}

TEST_F(StatikTest, UnwritableFileIsReportedAndTheOldOneKept)
{
    DachFixture f(10000, 6000);
    gruppe(f);
    const QString pfad = datei(f, 1);
    QFile alt(pfad);
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alt\r\n");
    alt.close();
    platform::setAtomicWriteFault([](const QString&) { return QStringLiteral("Kein Speicherplatz auf dem Gerät"); });
    statics::machStatik(1);
    EXPECT_EQ(lies(pfad), QByteArray("alt\r\n"));
    bool gemeldet = false;
    for (const auto& m : f.ui().messages)
        gemeldet |= m.text.startsWith(statics::statiktext::DateiFehler + statics::statikDateiPfad(1)) &&
                    m.text.contains(QStringLiteral("Kein Speicherplatz"));
    EXPECT_TRUE(gemeldet);
}

// An early stop (unknown roof kind, missing table, ridge without hip edges) writes the header
// lines only, gives no verdict but its reason, leaves Lastok and opens no window.
TEST_F(StatikTest, EarlyStopsWriteTheHeaderOnly)
{
    struct Fall {
        const char* name;
        std::function<void(DachFixture&)> aendere;
        QString meldung;
    };
    const Fall faelle[] = {
        {"unknown roof kind", [](DachFixture& f) { f.dach().DachArt = QStringLiteral("Zelt"); },
         QStringLiteral("unbekannte Dachart Zelt")},
        {"missing table",
         [](DachFixture& f) { QFile::remove(f.datenOrdner() + QStringLiteral("settings/dach_flach.par")); },
         QStringLiteral("Es fehlen die Parameter dach_flach.par")},
        {"no hip edge",
         [](DachFixture& f) {
             f.dachart(QStringLiteral("Walm"), 30.0f, 5000).firstbreite(10000);
             f.dach().VariablenTyp = QStringLiteral("Grad");
         },
         QStringLiteral("Falsche Firstbreite ! Bitte korrigieren")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        gruppe(f);
        fall.aendere(f);
        f.dach().Lastok = 0;
        QStringList fenster;
        statics::dienste().zeigeFStatik = [&] { fenster << QStringLiteral("zeige"); };
        statics::machStatik(1);
        statics::resetDienste();
        const QStringList zeilen = text(f, 1).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_FALSE(zeilen.isEmpty());
        EXPECT_EQ(zeilen.last(), QStringLiteral("1 Montagegruppe  1"));
        for (const QString& z : zeilen)
            EXPECT_TRUE(z.startsWith('1')) << z.toStdString();
        EXPECT_EQ(statics::state().StatikMeldung,
                  QStringLiteral("Dimensionierung erfüllt: UNBESTIMMT\r\nGrund: ") + fall.meldung);
        bool gezeigt = false;
        for (const auto& m : f.ui().messages)
            gezeigt |= m.text == fall.meldung;
        EXPECT_TRUE(gezeigt);
        EXPECT_EQ(f.dach().Lastok, 0);
        EXPECT_TRUE(fenster.isEmpty());
        // No load areas are left on the roof: the old ones are gone, no new ones came.
        for (int32_t i = 1; i <= f.anzahl(); ++i)
            EXPECT_FALSE(f.bauteil(i).Layer == 9 && f.bauteil(i).Loeschflag == 0);
    }
}

// After the file the run shows the statics window on the group, minimises it and lets the
// bar button blink, in this order.
TEST_F(StatikTest, WindowStepsAfterTheRun)
{
    DachFixture f(10000, 6000);
    gruppe(f);
    QStringList schritte;
    statics::Dienste& d = statics::dienste();
    d.zeigeFStatik = [&] { schritte << QStringLiteral("zeige"); };
    d.generateTabs = [&] {
        schritte << QStringLiteral("generateTabs");
        EXPECT_TRUE(QFile::exists(datei(f, 1)));
    };
    d.showUp = [&](int32_t g) { schritte << QStringLiteral("showUp %1").arg(g); };
    d.minimiereFStatik = [&] { schritte << QStringLiteral("minimiere"); };
    d.setBlinking = [&](bool an) { schritte << QStringLiteral("setBlinking %1").arg(an); };
    d.doBlink = [&](int an) { schritte << QStringLiteral("doBlink %1").arg(an); };
    statics::machStatik(1);
    statics::machStatik(0);
    statics::resetDienste();
    EXPECT_EQ(schritte, QStringList({"zeige", "generateTabs", "showUp 1", "minimiere", "setBlinking 1", "doBlink 1"}));
}

// A table value that cannot be read or is not finite used to read as 0: the suction of a zone
// vanished and NEIN could become JA without a word. Now the row is refused with a protocol
// line naming file and line, and the verdict is UNBESTIMMT with that line as its reason.
TEST_F(StatikTest, ADamagedTableValueGivesNoVerdict)
{
    for (const char* wert : {"nan", "abc", "1e39", ""}) {
        SCOPED_TRACE(wert);
        statics::resetState();
        DachFixture f(10000, 6000);
        gruppe(f);
        const QString pfad = f.datenOrdner() + QStringLiteral("settings/dach_flach.par");
        QByteArray b = lies(pfad);
        ASSERT_TRUE(b.contains("\r\n0;Scharf;0;G;0;-1.2;-2\r\n"));   // line 5
        b.replace("\r\n0;Scharf;0;G;0;-1.2;-2\r\n", "\r\n0;Scharf;0;G;0;" + QByteArray(wert) + ";" + QByteArray(wert) + "\r\n");
        ASSERT_TRUE(platform::writeFileAtomic(pfad, b));
        statics::machStatik(1);
        const QString grund = QStringLiteral("unlesbare Tabellenzeile dach_flach.par Zeile 5");
        EXPECT_EQ(statics::state().StatikMeldung, QStringLiteral("Dimensionierung erfüllt: UNBESTIMMT\r\nGrund: ") + grund);
        const QString t = text(f, 1);
        EXPECT_TRUE(t.contains(QStringLiteral("2 Dimensionierung erfüllt: UNBESTIMMT\r\n2 Grund: ") + grund)) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral(": JA")));
        EXPECT_EQ(core::protokoll().zeilen().filter(QStringLiteral("F:ladeDachParameter dach_flach.par Zeile 5:")).size(), 1);
        // The zone is left at 0, not given a value from a wrong row, and no type is "missing".
        for (const auto& m : f.ui().messages)
            EXPECT_FALSE(m.text.contains(QStringLiteral("Parameterart"))) << m.text.toStdString();
    }
}

// On our sample tables or sample location database the verdict is computed as before and said
// to be no proof: in the message, and in the file's reason line after the verdict.
TEST_F(StatikTest, AVerdictOnSampleDataIsNoProof)
{
    const QString kein = QStringLiteral("Beispielwerte – kein Nachweis");
    const QString ja = QStringLiteral("Dimensionierung erfüllt: JA\r\nKann: 600 kg Sog:-416.9 kg Druck: 491.2 kg\r\nje Haken");
    struct Fall {
        const char* name;
        bool tabelleBeispiel;
        QByteArray ortsdaten;   // settings\ortsdaten.txt; empty: none
        bool ohneWindzone;
        bool beispiel;
    };
    const Fall faelle[] = {
        {"real tables, no marker", false, {}, false, false},
        {"sample table", true, {}, false, true},
        {"sample location database", false, "' Beispielwerte - erfunden\r\n", false, true},
        {"a marker file that says nothing", false, "' Ortsdatenbank 2026\r\n", false, false},
        {"sample and no verdict", true, {}, true, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        statics::resetState();
        DachFixture f(10000, 6000);
        gruppe(f);
        tabellen(f, fall.tabelleBeispiel);
        if (!fall.ortsdaten.isEmpty()) {
            ASSERT_TRUE(platform::writeFileAtomic(f.datenOrdner() + QStringLiteral("settings/ortsdaten.txt"), fall.ortsdaten));
        }
        if (fall.ohneWindzone)
            f.projekt().KWZ.clear();
        statics::machStatik(1);
        const QString t = text(f, 1);
        const QString meldung = statics::state().StatikMeldung;
        if (fall.ohneWindzone) {
            EXPECT_EQ(meldung, QStringLiteral("Dimensionierung erfüllt: UNBESTIMMT\r\nGrund: Windzone fehlt oder ungültig, ") + kein);
            EXPECT_TRUE(t.contains(QStringLiteral("\r\n2 Grund: Windzone fehlt oder ungültig, ") + kein + QStringLiteral("\r\n")));
        } else if (fall.beispiel) {
            EXPECT_EQ(meldung, ja + QStringLiteral("\r\n") + kein);
            EXPECT_TRUE(t.contains(QStringLiteral("2 Dimensionierung erfüllt: JA\r\n2 Grund: ") + kein + QStringLiteral("\r\n")))
                << t.toStdString();
        } else {
            EXPECT_EQ(meldung, ja);
            EXPECT_FALSE(t.contains(QStringLiteral("2 Grund:")));
        }
    }
    // The file holds the dash as Windows-1252 writes it.
    EXPECT_EQ(platform::toCp1252(kein), QByteArray("Beispielwerte \x96 kein Nachweis"));
}

// A run that stops early leaves no zones or load areas of a build before it: the commands that
// show them must not show an earlier roof kind's.
TEST_F(StatikTest, AnEarlyStopLeavesNoZonesOfAnEarlierBuild)
{
    DachFixture f(10000, 6000);
    gruppe(f);
    statics::machStatik(1);
    ASSERT_GT(statics::state().AnzahlLastflaechen, 0);
    f.dach().DachArt = QStringLiteral("Zelt");
    statics::machStatik(1);
    EXPECT_EQ(statics::state().AnzahlLastflaechen, 0);
    EXPECT_EQ(statics::state().AnzahlWindzonen, 0);
}

namespace {

QString achtung(const char* was)
{
    return QStringLiteral("Achtung: ") + QString::fromUtf8(was) +
           QStringLiteral(" nach dieser Statikberechnung geändert – bitte die Statik neu berechnen.");
}

// The warning of each group in the statics list, its rows joined: they stand under the group's
// heading and its empty row, above the file's lines, in the first column, each after the mark
// that prints it bold and red.
std::map<int32_t, QString> listenWarnungen()
{
    reports::Druckliste l;
    reports::MachStatikListe(l, reports::Zeilenfilter{0, 0, 1, 1, 1, 0});
    std::map<int32_t, QString> warnungen;
    for (int32_t r = 1; r <= l.AnzahlZeilen; ++r) {
        const reports::DruckZeile& z = l.Zeilen[static_cast<size_t>(r)];
        if (!z.Spalte[1].startsWith(QStringLiteral("Achtung:")))
            continue;
        const QString& kopf = l.Zeilen[static_cast<size_t>(r) - 3].Spalte[1];
        EXPECT_TRUE(kopf.startsWith(QStringLiteral("Montagegruppe"))) << kopf.toStdString();
        QString& w = warnungen[kopf.mid(13).trimmed().toInt()];
        for (; r <= l.AnzahlZeilen; ++r) {
            const reports::DruckZeile& teil = l.Zeilen[static_cast<size_t>(r)];
            if (teil.Spalte[1] == reports::WarnZeile)
                continue;
            EXPECT_EQ(l.Zeilen[static_cast<size_t>(r) - 1].Spalte[1], reports::WarnZeile);
            EXPECT_EQ(teil.Spalte[2], QStringLiteral(" "));
            EXPECT_LE(teil.Spalte[1].size(), reports::StatikWarnungZeichen);
            w += (w.isEmpty() ? QString() : QStringLiteral(" ")) + teil.Spalte[1];
            if (w.endsWith(QStringLiteral("neu berechnen.")))
                break;
        }
    }
    return warnungen;
}

// The warning the statics window shows for each group, on the lists page and on the summary
// page alike.
std::map<int32_t, QString> fensterWarnungen(statics::FStatik& w, std::initializer_list<int32_t> gruppen)
{
    std::map<int32_t, QString> warnungen;
    for (const int32_t G : gruppen) {
        w.showUp(G);
        EXPECT_EQ(w.Warnung1->text(), w.warnung);
        EXPECT_EQ(w.Warnung2->text(), w.warnung);
        EXPECT_EQ(w.Warnung1->isHidden(), w.warnung.isEmpty());
        EXPECT_EQ(w.Warnung2->isHidden(), w.warnung.isEmpty());
        if (!w.warnung.isEmpty())
            warnungen[G] = w.warnung;
    }
    return warnungen;
}

} // namespace

// Group 1 (eight modules, four hooks) and group 2 (two modules) computed, then the roof or the
// site changed as a planner changes them: the statics list and the statics window warn for the
// groups whose verdict rests on what changed, name it, and no longer once they are computed
// again.
TEST_F(StatikTest, TheStaticsResultWarnsWhenWhatItRestsOnChanged)
{
    using Warnungen = std::map<int32_t, QString>;
    const QString belegung = achtung("Die Belegung wurde"), haken = achtung("Die Haken wurden"),
                  standort = achtung("Die Standortdaten wurden"), dach = achtung("Die Dachdaten wurden");
    const struct {
        const char* name;
        std::function<void(DachFixture&)> aendere;
        Warnungen gewarnt;
    } faelle[] = {
        {"unchanged", [](DachFixture&) {}, {}},
        {"a module deleted", [](DachFixture& f) { f.bauteil(8).Loeschflag = 1; }, {{1, belegung}}},
        {"a module hidden", [](DachFixture& f) { f.bauteil(8).Loeschflag = 2; }, {{1, belegung}}},
        {"a module moved by 1 mm", [](DachFixture& f) { f.bauteil(3).PosX += 1; }, {{1, belegung}}},
        {"a module 1 g heavier", [](DachFixture& f) { f.bauteil(3).Gewicht += 1; }, {{1, belegung}}},
        {"a module 0.3 g heavier", [](DachFixture& f) { f.bauteil(3).Gewicht += 0.3f; }, {{1, belegung}}},
        {"a module's weight changed below seven digits",
         [](DachFixture& f) { f.bauteil(3).Gewicht = std::nextafter(f.bauteil(3).Gewicht, 1e9f); }, {}},
        // The run multiplies a rail's weight per metre by its length.
        {"a rail 0.4 g/m heavier", [](DachFixture& f) { f.bauteil(15).Gewicht += 0.4f; }, {{1, belegung}}},
        {"a module added", [](DachFixture& f) { f.modul(100, 4000).gruppe(1); }, {{1, belegung}}},
        {"a module into the other group", [](DachFixture& f) { f.bauteil(8).MontageNummer = 2; },
         {{1, belegung}, {2, belegung}}},
        {"the modules in another order", [](DachFixture& f) { std::swap(f.bauteil(1), f.bauteil(2)); }, {}},
        {"a module selected", [](DachFixture& f) { f.bauteil(2).Selektiert = 1; }, {}},
        {"a hook deleted", [](DachFixture& f) { f.bauteil(9).Loeschflag = 1; }, {{1, haken}}},
        {"a hook moved", [](DachFixture& f) { f.bauteil(10).PosY += 100; }, {{1, haken}}},
        {"a hook's capacity", [](DachFixture& f) { f.bauteil(11).Maxlast = 500; }, {{1, haken}}},
        {"a hook into the other group", [](DachFixture& f) { f.bauteil(12).MontageNummer = 2; },
         {{1, haken}, {2, haken}}},
        {"the wind zone", [](DachFixture& f) { f.projekt().KWZ = QStringLiteral("3"); }, {{1, standort}, {2, standort}}},
        {"the snow-load zone", [](DachFixture& f) { f.projekt().KSLZ = QStringLiteral("2a"); },
         {{1, standort}, {2, standort}}},
        {"the terrain category", [](DachFixture& f) { f.projekt().GelaendeKategorie = QStringLiteral("1"); },
         {{1, standort}, {2, standort}}},
        {"the altitude", [](DachFixture& f) { f.projekt().KMHoehe = 450; }, {{1, standort}, {2, standort}}},
        {"blanks around the wind zone", [](DachFixture& f) { f.projekt().KWZ = QStringLiteral(" 2 "); }, {}},
        {"the roof's pitch", [](DachFixture& f) { f.dach().Dachwinkel = 20; }, {{1, dach}, {2, dach}}},
        {"the building height", [](DachFixture& f) { f.dach().GebaeudeHoehe = 12000; }, {{1, dach}, {2, dach}}},
        {"the roof's kind", [](DachFixture& f) { f.dach().DachArt = QStringLiteral("Pult"); }, {{1, dach}, {2, dach}}},
        {"a snow guard", [](DachFixture& f) { f.dach().Schneefang = 1; }, {{1, dach}, {2, dach}}},
        {"the ridge width (hip roof)", [](DachFixture& f) { f.dach().Firstbreite += 500; }, {{1, dach}, {2, dach}}},
        {"the wind zone and a hook",
         [](DachFixture& f) {
             f.projekt().KWZ = QStringLiteral("1");
             f.bauteil(9).Maxlast = 0;
         },
         {{1, achtung("Die Haken und die Standortdaten wurden")}, {2, standort}}},
        {"everything",
         [](DachFixture& f) {
             f.bauteil(1).PosY += 5;
             f.bauteil(9).Loeschflag = 1;
             f.projekt().KSLZ = QStringLiteral("3");
             f.dach().DachYmm += 1;
         },
         {{1, achtung("Die Belegung, die Haken, die Standortdaten und die Dachdaten wurden")},
          {2, achtung("Die Standortdaten und die Dachdaten wurden")}}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        gruppe(f, 600, false);
        f.modulFeld(6000, 4000, 2, 1).gruppe(2);
        f.teil(QStringLiteral("Schiene40"), 100, 3900, 8000).gruppe(1);
        ASSERT_EQ(f.anzahl(), 15);
        ASSERT_TRUE(f.bauteil(15).Layer == layer::L_MONT1 || f.bauteil(15).Layer == layer::L_MONT2);
        f.bauteil(15).Gewicht = 610.0f;   // g per metre
        f.dach().Firstbreite = 4000;
        statics::machStatik(1);
        statics::machStatik(2);
        statics::FStatik fenster;
        ASSERT_EQ(listenWarnungen(), Warnungen{});
        ASSERT_EQ(fensterWarnungen(fenster, {1, 2}), Warnungen{});
        fall.aendere(f);
        EXPECT_EQ(listenWarnungen(), fall.gewarnt);
        EXPECT_EQ(fensterWarnungen(fenster, {1, 2}), fall.gewarnt);
        // Computed again, nothing is left to warn of.
        for (const auto& [G, text] : fall.gewarnt)
            statics::machStatik(G);
        EXPECT_EQ(listenWarnungen(), Warnungen{});
        EXPECT_EQ(fensterWarnungen(fenster, {1, 2}), Warnungen{});
    }
}

// What the verdict rests on goes into the file as its last lines, which are of no section: the
// statics window and the list read the file as before.
TEST_F(StatikTest, TheResultFileEndsWithWhatItRestsOn)
{
    DachFixture f(10000, 6000);
    gruppe(f, 600, false);
    statics::machStatik(1);
    const QStringList zeilen = text(f, 1).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(zeilen.size(), 4);
    const QStringList grundlage = zeilen.mid(zeilen.size() - 4);
    EXPECT_EQ(grundlage, project::statikGrundlageZeilen(project::statikGrundlage(1)));
    const QRegularExpression muster(QStringLiteral(
        "^(Belegung: 8 Module|Haken: 4 Haken|Standortdaten|Dachdaten), Prüfwert [0-9A-F]{16}$"));
    for (const QString& z : grundlage)
        EXPECT_TRUE(muster.match(z).hasMatch()) << z.toStdString();
    const statics::StatikListen listen = statics::zeilenZuListen(zeilen);
    for (const QStringList& l : listen)
        for (const QString& e : l)
            EXPECT_FALSE(e.contains(QStringLiteral("Prüfwert"))) << e.toStdString();
}

// A file of the version before ends with the modules' line alone: the modules it judged are
// compared as they were then (places, sizes and exact weights), nothing else. A file without
// it (an early stop) is judged by its module count, and without that as unchanged.
TEST_F(StatikTest, AResultFileOfTheVersionBeforeWarnsOfItsModulesOnly)
{
    DachFixture f(10000, 6000);
    gruppe(f, 600, false);
    QFile frueher(testsupport::quellPfad("/tests/statics/data/stat1_frueher.txt"));
    ASSERT_TRUE(frueher.open(QIODevice::ReadOnly));
    const QStringList zeilen = platform::fromCp1252(frueher.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_TRUE(zeilen.last().startsWith(QStringLiteral("Belegung: 8 Module, Prüfwert "))) << zeilen.last().toStdString();
    const QStringList ohne = zeilen.mid(0, zeilen.size() - 1);
    const project::StatikAenderungen keine, module{true, false, false, false};

    EXPECT_EQ(project::statikAenderungen(1, zeilen), keine);
    f.bauteil(9).Loeschflag = 1;   // a hook: the file does not know them
    f.projekt().KWZ = QStringLiteral("4");
    EXPECT_EQ(project::statikAenderungen(1, zeilen), keine);
    f.bauteil(3).PosX += 500;   // the count alone cannot tell
    EXPECT_EQ(project::statikAenderungen(1, zeilen), module);
    EXPECT_EQ(project::statikWarnung(1, zeilen), achtung("Die Belegung wurde"));
    EXPECT_EQ(project::statikAenderungen(1, ohne), keine);
    f.bauteil(8).Loeschflag = 1;
    EXPECT_EQ(project::statikAenderungen(1, ohne), module);
    EXPECT_EQ(project::statikAenderungen(1, ohne.mid(0, 16)), keine);   // header lines only
    // A last line that only looks like it is none: the count decides.
    EXPECT_EQ(project::statikAenderungen(1, ohne + QStringList{QStringLiteral("Belegung: 8 Module, Prüfwert 12")}),
              module);
}

// A file of the version before, whose modules' and hooks' check values count the weights to
// the gram (stat1_gramm.txt: the golden file's roof as that version wrote it), is judged as
// then: what moves no weight across a gram is no change.
TEST_F(StatikTest, AResultFileWithWeightsToTheGramIsJudgedAsThen)
{
    const project::StatikAenderungen keine, module{true, false, false, false}, haken{false, true, false, false};
    const struct {
        const char* name;
        std::function<void(DachFixture&)> aendere;
        project::StatikAenderungen erwartet;
    } faelle[] = {
        {"unchanged", [](DachFixture&) {}, keine},
        {"a module 0.3 g heavier", [](DachFixture& f) { f.bauteil(3).Gewicht += 0.3f; }, keine},
        {"a module 1 g heavier", [](DachFixture& f) { f.bauteil(3).Gewicht += 1; }, module},
        {"a hook 0.3 g heavier", [](DachFixture& f) { f.bauteil(9).Gewicht += 0.3f; }, keine},
        {"a hook 1 g heavier", [](DachFixture& f) { f.bauteil(9).Gewicht += 1; }, haken},
        {"the wind zone", [](DachFixture& f) { f.projekt().KWZ = QStringLiteral("3"); },
         project::StatikAenderungen{false, false, true, false}},
    };
    QFile gramm(testsupport::quellPfad("/tests/statics/data/stat1_gramm.txt"));
    ASSERT_TRUE(gramm.open(QIODevice::ReadOnly));
    const QStringList zeilen = platform::fromCp1252(gramm.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        gruppe(f, 600, false);   // the library adds only load areas, which count for nothing here
        // The lines differ from what this version writes for the same roof.
        ASSERT_NE(zeilen.mid(zeilen.size() - 4, 2), project::statikGrundlageZeilen(project::statikGrundlage(1)).mid(0, 2));
        fall.aendere(f);
        EXPECT_EQ(project::statikAenderungen(1, zeilen), fall.erwartet);
    }
}

// What the verdict rests on is the roof's, as its files keep it: saved and loaded again, from
// the binary file and from the text file (seven digits of every Single), an unchanged roof has
// no warning, and one changed before the save keeps it.
TEST_F(StatikTest, WhatTheVerdictRestsOnSurvivesSavingAndLoadingTheRoof)
{
    const struct {
        const char* name;
        bool ausText;
    } faelle[] = {{"binary file", false}, {"text file", true}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        gruppe(f, 600, false);
        project::state().Combo2 = {QStringLiteral("1 Süd")};
        project::state().Combo2ListIndex = 0;
        // Values that seven digits do not hold to the bit.
        f.bauteil(2).Gewicht = 20123.4567f;
        // Written "18501.5": read back it is half a gram heavier, as the text says.
        f.bauteil(3).Gewicht = 18501.498f;
        f.bauteil(2).Leistung = 371.234567f;
        f.bauteil(9).Gewicht = 851.234567f;
        f.dach().Dachwinkel = 0.123456789f;
        f.bauteil(5).Loeschflag = 1;   // deleted before the save: the file leaves it out
        statics::machStatik(1);
        // The text file is written by a full save only.
        core::einstellungen().ImmerSchnellSichern = fall.ausText ? 0 : 1;
        const auto lade = [&] {
            ASSERT_TRUE(project::savedach());
            if (fall.ausText) {
                ASSERT_TRUE(QFile::remove(f.dachOrdner() + QStringLiteral("bauteile.baz")));
                ASSERT_TRUE(QFile::remove(f.dachOrdner() + QStringLiteral("bauteile.dai")));
            }
            ASSERT_TRUE(project::ladeDach(1));
        };
        lade();
        if (fall.ausText) {
            ASSERT_NE(std::bit_cast<uint32_t>(f.bauteil(2).Gewicht), std::bit_cast<uint32_t>(20123.4567f));
        }
        EXPECT_EQ(listenWarnungen(), (std::map<int32_t, QString>{}));
        int32_t modul = 0;
        for (int32_t i = 1; i <= f.anzahl() && modul == 0; ++i)
            if (f.bauteil(i).Layer == 8 && f.bauteil(i).Loeschflag == 0 && f.bauteil(i).MontageNummer == 1)
                modul = i;
        ASSERT_GT(modul, 0);
        f.bauteil(modul).PosY += 10;
        lade();
        EXPECT_EQ(listenWarnungen(), (std::map<int32_t, QString>{{1, achtung("Die Belegung wurde")}}));
    }
}
