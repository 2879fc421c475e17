// The statics list of a result the roof moved on from: its warning prints bold and red above
// the figures, the rows after it as before; a reason line of several reasons gives each its own
// row, so none runs off the page.
#include "DruckFixture.h"
#include "core/CoreState.h"
#include "core/LangeArbeit.h"
#include "platform/Clock.h"
#include "mounting/MountingState.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"
#include "reports/DrawingSurface.h"
#include "reports/Listenzeilen.h"
#include "reports/Vorlage.h"
#include "Quellordner.h"
#include <QDir>
#include <QScopeGuard>
#include <atomic>

using namespace reports;

namespace {

class StatiklisteUrteil : public DruckFixture {
protected:
    void SetUp() override
    {
        DruckFixture::SetUp();
        mounting::resetState();
        project::resetState();
        core::resetState();
        core::einstellungen().NetzWerkPfad = dir.path() + QStringLiteral("/");
        project::state().projekt.Projektnummer = 1;
        project::state().dach.DachNummer = 1;
        QDir().mkpath(dir.file(QStringLiteral("projekte/pro1/dach1")));
        // One live module of group 1 on the roof.
        core::State& cs = core::state();
        cs.Bauteile.assign(2, Bauteil());
        cs.Bauteile[1].Layer = 8;
        cs.Bauteile[1].MontageNummer = 1;
        cs.AnzahlBauteile = 1;
        installiereListenzeilen();
    }
    void TearDown() override
    {
        listenQuellen() = {};
        mounting::resetState();
        project::resetState();
        core::resetState();
        core::resetEinstellungen();
        DruckFixture::TearDown();
    }
    void datei(const QByteArray& inhalt) const
    {
        ASSERT_TRUE(platform::writeFileAtomic(dir.file(QStringLiteral("projekte/pro1/dach1/stat1.txt")), inhalt));
    }
    static QList<QStringList> zeilen(const Druckliste& l)
    {
        QList<QStringList> z;
        for (int32_t r = 1; r <= l.AnzahlZeilen; ++r) {
            const DruckZeile& d = l.Zeilen[static_cast<size_t>(r)];
            z << QStringList{d.Spalte[1], d.Spalte[2], d.Spalte[3]};
        }
        return z;
    }
};

} // namespace

// The file counts five modules, the roof holds one: the warning stands. Printed through the
// shipped template, each of its rows is bold and red; the figures after it print as the
// template's face sets them, as they do when the roof is as the run judged it.
TEST_F(StatiklisteUrteil, TheWarningPrintsBoldAndRedAndTheFiguresAsBefore)
{
    const struct {
        const char* name;
        QByteArray module;   // the file's module count
        bool gewarnt;
    } faelle[] = {{"as the run judged it", "1", false}, {"a module less", "5", true}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        datei("2 Anzahl Module: " + fall.module + "\r\n2 Dimensionierung erf\xfcllt: JA\r\n");
        AufnahmeFlaeche drucker(true);
        druckeVorlage(testsupport::quellPfad("/data/bauteile/statikliste1.dat"), DruckZiel{&drucker, nullptr}, 1);
        int warnung = 0;
        bool zahlGesehen = false;
        for (const Aufnahme& a : drucker.aufnahmen) {
            if (a.art != Aufnahme::Text || a.text.trimmed().isEmpty())
                continue;
            const bool rot = a.farbe == WarnFarbe;
            if (a.text.startsWith(QStringLiteral("Achtung")) || (warnung > 0 && rot)) {
                ++warnung;
                EXPECT_TRUE(a.bold) << a.text.toStdString();
                EXPECT_TRUE(rot) << a.text.toStdString();
                continue;
            }
            EXPECT_FALSE(rot) << a.text.toStdString();
            if (a.text == u"Anzahl Module") {
                zahlGesehen = true;
                EXPECT_FALSE(a.bold);
            }
        }
        EXPECT_EQ(warnung > 0, fall.gewarnt);
        EXPECT_TRUE(zahlGesehen);
    }
}

// The reasons of a verdict one under the other: the second column does not wrap, and three
// reasons in one row ran off the A4 page.
TEST_F(StatiklisteUrteil, EachReasonOfAVerdictHasARowOfItsOwn)
{
    const QStringList grund{"Grund", " Beispielwerte – kein Nachweis", " "};
    const struct {
        const char* zeile;
        QList<QStringList> reihen;
    } faelle[] = {
        {"2 Grund: Beispielwerte – kein Nachweis", {grund}},
        {"2 Grund: seit der Berechnung geändert – kein Nachweis, Beispielwerte – kein Nachweis",
         {{"Grund", " seit der Berechnung geändert – kein Nachweis,", " "}, {" ", " Beispielwerte – kein Nachweis", " "}}},
        {"2 Grund: Windzone fehlt oder ungültig, Schneelastzone fehlt oder ungültig, Beispielwerte – kein Nachweis",
         {{"Grund", " Windzone fehlt oder ungültig,", " "},
          {" ", " Schneelastzone fehlt oder ungültig,", " "},
          {" ", " Beispielwerte – kein Nachweis", " "}}},
        // Another line with a comma keeps its row.
        {"2 Module: 1, 2", {{"Module", " 1, 2", " "}}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.zeile);
        datei(platform::toCp1252(QString::fromUtf8(fall.zeile) + QStringLiteral("\r\n2 Anzahl Module: 1\r\n")));
        Druckliste l;
        MachStatikListe(l, Zeilenfilter{0, 0, 1, 1, 0, 0});
        const QList<QStringList> z = zeilen(l);
        ASSERT_EQ(z.size(), 5 + fall.reihen.size() + 1);
        EXPECT_EQ(z.mid(5, fall.reihen.size()), fall.reihen);
        EXPECT_EQ(z.last(), (QStringList{"Anzahl Module", " 1", " "}));
    }
}

// A list of many rows (single modules of a large roof) lets the event loop run while it is
// built inside a long run (the viewer's rendering), and a STOP ends it where it stands; without
// a run it is built whole, as a printout needs it.
TEST_F(StatiklisteUrteil, ALongListPausesInsideARunAndEndsOnStop)
{
    QByteArray inhalt;
    for (int i = 1; i <= 3000; ++i)
        inhalt += "3 Modul " + QByteArray::number(i) + ": 12,5: kN\r\n";
    datei(inhalt);
    const Zeilenfilter alle{1, 1, 1, 1, 1, 1};
    Druckliste ganz;
    MachStatikListe(ganz, alle);
    ASSERT_GT(ganz.AnzahlZeilen, 3000);

    // Each look at the clock moves it a millisecond: the run pauses every 50 looks.
    std::atomic<int64_t> jetzt{1000};
    platform::setTickSource([&jetzt] { return ++jetzt; });
    auto uhrZurueck = qScopeGuard([] {
        platform::setTickSource({});
        core::resetLangeArbeitDienste();
    });
    int pausen = 0;
    int stopAb = 0;   // STOP from this pause on; 0: never
    core::LangeArbeitDienste& d = core::langeArbeitDienste();
    d.ereignisse = [&] { ++pausen; };
    d.stopGedrueckt = [&] { return stopAb > 0 && pausen >= stopAb; };
    {
        core::LangeArbeit lauf(QStringLiteral("Liste aufbauen"));
        Druckliste l;
        MachStatikListe(l, alle);
        EXPECT_GE(pausen, 10);
        EXPECT_EQ(l.AnzahlZeilen, ganz.AnzahlZeilen);
    }
    pausen = 0;
    stopAb = 2;
    {
        core::LangeArbeit lauf(QStringLiteral("Liste aufbauen"));
        Druckliste l;
        MachStatikListe(l, alle);
        EXPECT_LT(l.AnzahlZeilen, ganz.AnzahlZeilen / 2);
    }
    // Reading the group's file, judging what changed since its run and its verdict are steps
    // apart: with a pause at every point where one may come, the verdict is asked behind the
    // pauses after the other two.
    platform::setTickSource([&jetzt] { return jetzt += core::LangeArbeit::kTaktMs; });
    int pausenVorUrteil = -1;
    listenQuellen().statikUrteil = [&](const QStringList& zeilen, const QString&) {
        pausenVorUrteil = pausen;
        return zeilen;
    };
    pausen = 0;
    stopAb = 0;
    {
        core::LangeArbeit lauf(QStringLiteral("Liste aufbauen"));
        Druckliste l;
        MachStatikListe(l, alle);
        EXPECT_EQ(l.AnzahlZeilen, ganz.AnzahlZeilen);
    }
    EXPECT_GE(pausenVorUrteil, 3);
}
