// What the statics window and the verdict message show, without a window: the result file
// into five lists by tag, the entry search of the summary, the verdict picture, the preview
// size, the printed lines, and the verdict colour and fading.
#include "mounting/DachFixture.h"
#include "core/Protokoll.h"
#include "project/ProjectState.h"
#include "statics/StatikAnzeige.h"
#include "statics/Statik.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <algorithm>

using namespace statics;
using montagetest::DachFixture;

TEST(StatikAnzeige, LinesGoToTheListOfTheirTag)
{
    const StatikListen l = zeilenZuListen({"1 Datum:04.03.2026", "3 qz nach Regelfall: .65 kN/m2", "", "§ Notiz",
                                           "-----------------", "2 Anzahl Module: 8", "4 Modul 3", "5 M 3 Druck/Sog +-: 1 1",
                                           "7 sieben", "x", "2", "1 Dach      : 1"});
    EXPECT_EQ(l[0], QStringList({" Datum:04.03.2026", " Dach      : 1"}));
    EXPECT_EQ(l[1], QStringList({" Anzahl Module: 8", ""}));
    EXPECT_EQ(l[2], QStringList({" qz nach Regelfall: .65 kN/m2"}));
    EXPECT_EQ(l[3], QStringList({" Modul 3"}));
    EXPECT_EQ(l[4], QStringList({" M 3 Druck/Sog +-: 1 1"}));
}

TEST(StatikAnzeige, EntryFoundByItsBeginningTrimmed)
{
    const QStringList liste = {" Gesamtfläche Module: 14.57 m2", "   Anzahl Module: 8", " anzahl haken: 4"};
    EXPECT_EQ(suchTextinListe(liste, QStringLiteral("Anzahl Module")), QStringLiteral("Anzahl Module: 8"));
    EXPECT_EQ(suchTextinListe(liste, QStringLiteral("ANZAHL HAKEN")), QStringLiteral("anzahl haken: 4"));
    EXPECT_EQ(suchTextinListe(liste, QStringLiteral("Module")), QString());
    EXPECT_EQ(suchTextinListe({}, QStringLiteral("Anzahl")), QString());
}

// The verdict picture and the seal "Statik berechnet" of the release sheet: the seal only beside
// a verdict on real data that the roof still matches; while the warning that the roof moved on
// stands, every verdict is undetermined.
TEST(StatikAnzeige, VerdictPictureAndSeal)
{
    const QString warnung = QStringLiteral("Achtung: Die Standortdaten wurden nach dieser Statikberechnung geändert – "
                                           "bitte die Statik neu berechnen.");
    struct Fall {
        QStringList list2;
        bool gewarnt;
        Urteilsbild bild;
        bool siegel;
    };
    const Fall faelle[] = {
        {{" Anzahl Haken: 4", " Dimensionierung erfüllt: JA"}, false, Urteilsbild::Ja, true},
        {{" Dimensionierung erfüllt: NEIN"}, false, Urteilsbild::Nein, true},
        {{" Dimensionierung erfüllt: UNBESTIMMT", " Grund: Windzone fehlt oder ungültig"}, false,
         Urteilsbild::Unbestimmt, false},
        {{" Anzahl Module: 8"}, false, Urteilsbild::Keins, false},
        // A pass on sample data is no proof: no green tick; a failure stays a failure.
        {{" Dimensionierung erfüllt: JA", " Grund: Beispielwerte – kein Nachweis"}, false, Urteilsbild::Unbestimmt,
         false},
        {{" Dimensionierung erfüllt: NEIN", " Grund: Beispielwerte – kein Nachweis"}, false, Urteilsbild::Nein, false},
        // A verdict on the roof or site before a change judges nothing now.
        {{" Anzahl Haken: 4", " Dimensionierung erfüllt: JA"}, true, Urteilsbild::Unbestimmt, false},
        {{" Dimensionierung erfüllt: NEIN"}, true, Urteilsbild::Unbestimmt, false},
        {{" Anzahl Module: 8"}, true, Urteilsbild::Keins, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.list2.join('|').toStdString() + (f.gewarnt ? " (gewarnt)" : ""));
        const QString w = f.gewarnt ? warnung : QString();
        EXPECT_EQ(urteilsbild(f.list2, w), f.bild);
        EXPECT_EQ(mitSiegel(f.list2, w), f.siegel);
    }
}

TEST(StatikAnzeige, PreviewSizeByTheRoofsRatio)
{
    EXPECT_EQ(vorschauGroesseTwips(12000, 6000), QSize(4650, 2325));
    EXPECT_EQ(vorschauGroesseTwips(5000, 5000), QSize(4650, 4650));
    EXPECT_EQ(vorschauGroesseTwips(6000, 12000), QSize(2325, 4650));
    // A roof without height has no ratio: no preview instead of a division by zero.
    EXPECT_FALSE(vorschauGroesseTwips(12000, 0).has_value());
    EXPECT_FALSE(vorschauGroesseTwips(0, 6000).has_value());
}

TEST(StatikAnzeige, PrintedLinesOfTheCheckedListsInListOrder)
{
    StatikListen l;
    for (int k = 0; k < 5; ++k)
        l[static_cast<size_t>(k)] = {QStringLiteral(" L%1a").arg(k + 1), QStringLiteral(" L%1b").arg(k + 1)};
    const QString b(10, ' ');
    const auto texte = [](const std::vector<Druckzeile>& z) {
        QStringList t;
        for (const Druckzeile& d : z)
            t << d.text;
        return t;
    };
    const auto z = listenDruckzeilen(QStringLiteral("17 Muster/1 Süd"), {}, l, {true, true, true, false, true});
    EXPECT_EQ(texte(z), QStringList({"", "", QString(11, ' ') + "17 Muster/1 Süd", "", b + " L1a", b + " L1b", "",
                                     b + " L2a", b + " L2b", "", b + " L3a", b + " L3b", "", b + " L5a", b + " L5b", ""}));
    EXPECT_TRUE(std::none_of(z.begin(), z.end(), [](const Druckzeile& d) { return d.warnung; }));
    EXPECT_EQ(texte(listenDruckzeilen(QString(), {}, l, {false, false, false, false, false})), QStringList({"", ""}));
    // The warning's lines after the project/roof text, indented alike, marked for bold and red.
    const auto w = listenDruckzeilen(QStringLiteral("P/D"), {"Achtung: eins", "zwei"}, l, {false, true, false, false, false});
    const QString v(11, ' ');
    EXPECT_EQ(w, (std::vector<Druckzeile>{{""}, {""}, {v + "P/D"}, {""}, {v + "Achtung: eins", true}, {v + "zwei", true},
                                          {""}, {b + " L2a"}, {b + " L2b"}, {""}}));
}

TEST(StatikAnzeige, VerdictColour)
{
    struct Fall {
        const char* text;
        QColor farbe;
    };
    const QColor rot(255, 0, 0), gruen(0, 255, 0), orange(255, 165, 0);
    const Fall faelle[] = {
        {"Dimensionierung erfüllt: NEIN", rot},
        {"Dimensionierung erfüllt: JA\r\nKann: 150 kg Sog:-86.1 kg Druck: 128.2 kg\r\nje Haken", gruen},
        {"Dimensionierung erfüllt: UNBESTIMMT\r\nGrund: Keine Haken in der Gruppe", orange},
        {"Dimensionierung erfüllt: JA\r\nKann: 150 kg Sog:-86.1 kg Druck: 128.2 kg\r\nje Haken\r\n"
         "Beispielwerte – kein Nachweis",
         orange},
        {"Dimensionierung erfüllt: NEIN\r\nBeispielwerte – kein Nachweis", rot},
        {"nein, nicht berechnet", orange},
        {"", orange},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(meldungsFarbe(QString::fromUtf8(f.text)), f.farbe) << f.text;
}

TEST(StatikAnzeige, FadingTakes51StepsOf98Ms)
{
    EXPECT_EQ(Ausblendung::IntervallMs, 98);
    Ausblendung a;
    EXPECT_EQ(a.alpha(), 255);
    int schritte = 0;
    while (!a.schritt())
        ++schritte;
    EXPECT_EQ(schritte + 1, 51);
    EXPECT_EQ(a.alpha(), 0);
}

// The group's result file read into the lists; a file that cannot be read is named in the
// protocol instead of looking like a group without results.
TEST(StatikAnzeige, ResultFileOfTheGroupIntoTheLists)
{
    DachFixture f(10000, 6000);
    // The three modules the file counts.
    f.modulFeld(100, 100, 3, 1).gruppe(5);
    core::resetProtokoll();
    QDir().mkpath(f.dachOrdner());
    QFile d(f.dachOrdner() + QStringLiteral("stat5.txt"));
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    d.write("1 Montagegruppe  5\r\n2 Anzahl Module: 3\r\n-----------------\r\n2 Dimensionierung erf\xfcllt: JA\r\n");
    d.close();
    const StatikListen l = ladeStatikListen(5);
    EXPECT_EQ(l[0], QStringList({" Montagegruppe  5"}));
    EXPECT_EQ(l[1], QStringList({" Anzahl Module: 3", " Dimensionierung erfüllt: JA"}));
    EXPECT_EQ(urteilsbild(l[1]), Urteilsbild::Ja);
    // A module more than the run counted: the lists give no verdict, and say why.
    f.modul(8000, 100).gruppe(5);
    QString warnung;
    EXPECT_EQ(ladeStatikListen(5, &warnung)[1],
              QStringList({" Anzahl Module: 3", " Dimensionierung erfüllt: UNBESTIMMT",
                           " Grund: seit der Berechnung geändert – kein Nachweis"}));
    EXPECT_FALSE(warnung.isEmpty());

    // No file: empty lists, nothing in the protocol.
    for (const QStringList& liste : ladeStatikListen(6))
        EXPECT_TRUE(liste.isEmpty());
    EXPECT_TRUE(core::protokoll().zeilen().isEmpty());

    // A folder where the file should be cannot be read as one.
    QDir().mkpath(f.dachOrdner() + QStringLiteral("stat7.txt"));
    for (const QStringList& liste : ladeStatikListen(7))
        EXPECT_TRUE(liste.isEmpty());
    bool genannt = false;
    for (const QString& z : core::protokoll().zeilen())
        genannt |= z.contains(QStringLiteral("F:showUp")) && z.contains(QStringLiteral("stat7.txt"));
    EXPECT_TRUE(genannt) << core::protokoll().zeilen().join('\n').toStdString();
}

TEST(StatikAnzeige, SummaryBlocks)
{
    DachFixture f(12000, 6000);
    project::Projekt& p = f.projekt();
    p.KName = QStringLiteral("Familie Muster");
    p.KStrasse = QStringLiteral("Sonnenweg 3");
    p.KPlz = 89073;
    p.KOrt = QStringLiteral("Ulm");
    p.KWZ = QStringLiteral("2");
    p.KSLZ = QStringLiteral("2a");
    p.KMHoehe = 478;
    f.dach().DachArt = QStringLiteral("Sattel");
    f.dach().Dachwinkel = 22.5f;
    EXPECT_EQ(projektBlock(), QStringLiteral("Name: Familie Muster\r\nStrasse: Sonnenweg 3\r\nOrt: 89073 Ulm\r\n"
                                             "Windzone: 2\r\nSchneelastzone: 2a\r\nMeereshöhe: 478"));
    EXPECT_EQ(dachBlock(), QStringLiteral("Dachart: Sattel\r\nDachwinkel: 22,5\r\nDachbreite: 12000\r\nDachhöhe: 6000"));
    // Postcode and place each where given: a project without them printed "Ort: 0".
    const struct {
        int32_t plz;
        const char* ort;
        const char* zeile;
    } orte[] = {{89073, "Ulm", "Ort: 89073 Ulm"}, {0, "", "Ort: "}, {0, "Ulm", "Ort: Ulm"}, {89073, "", "Ort: 89073"}};
    for (const auto& o : orte) {
        p.KPlz = o.plz;
        p.KOrt = QString::fromUtf8(o.ort);
        EXPECT_EQ(projektBlock().split(QStringLiteral("\r\n")).value(2), QString::fromUtf8(o.zeile)) << o.zeile;
    }
    // Without a mounting file the group counts as type 1; entries not found leave empty lines.
    const QStringList list2 = {"   Anzahl Module: 8", " Last je Haken Druck: .41 kN : 41.82 kg",
                               " Dimensionierung erfüllt: NEIN"};
    const QString block = statikBlock(list2, 3);
    const QStringList z = block.split(QStringLiteral("\r\n"));
    ASSERT_EQ(z.size(), 5) << block.toStdString();
    EXPECT_EQ(z[0], QStringLiteral("Anzahl Module: 8"));
    EXPECT_TRUE(z[1].startsWith(QStringLiteral("Montage:"))) << z[1].toStdString();
    EXPECT_EQ(z[2], QStringLiteral("Last je Haken Druck: .41 kN : 41.82 kg"));
    EXPECT_EQ(z[3], QString());
    EXPECT_EQ(z[4], QStringLiteral("Dimensionierung erfüllt: NEIN"));
    // The reason line follows the verdict: why there is none, or that it rests on sample data.
    const QString mitGrund =
        statikBlock({" Dimensionierung erfüllt: JA", " Grund: Beispielwerte – kein Nachweis"}, 3);
    EXPECT_TRUE(mitGrund.endsWith(QStringLiteral("\r\nDimensionierung erfüllt: JA\r\nGrund: Beispielwerte – kein Nachweis")))
        << mitGrund.toStdString();

    // Under the warning that the roof moved on since the run the verdict is undetermined and
    // says why first, the file's own reasons after.
    const QString warnung = QStringLiteral("Achtung: Die Dachdaten wurden nach dieser Statikberechnung geändert – "
                                           "bitte die Statik neu berechnen.");
    const struct {
        QStringList list2;
        QString schluss;   // the block's last lines
    } veraltet[] = {
        {{" Maximale Hakenlast : 2400 kg Je Haken: 600 kg", " Dimensionierung erfüllt: JA"},
         "Maximale Hakenlast : 2400 kg Je Haken: 600 kg\r\nDimensionierung erfüllt: UNBESTIMMT\r\n"
         "Grund: seit der Berechnung geändert – kein Nachweis"},
        {{" Dimensionierung erfüllt: JA", " Grund: Beispielwerte – kein Nachweis"},
         "\r\nDimensionierung erfüllt: UNBESTIMMT\r\n"
         "Grund: seit der Berechnung geändert – kein Nachweis, Beispielwerte – kein Nachweis"},
        // Without a verdict there is nothing to take back.
        {{" Anzahl Module: 8", " Grund: Windzone fehlt oder ungültig"}, "\r\nGrund: Windzone fehlt oder ungültig"},
    };
    for (const auto& fall : veraltet) {
        const QString b = statikBlock(fall.list2, 3, warnung);
        EXPECT_TRUE(b.endsWith(fall.schluss)) << b.toStdString();
        EXPECT_EQ(b.count(QStringLiteral("Grund:")), 1) << b.toStdString();
    }
}

// The verdict of a result file as every sheet reads it: the file's own while the roof and the
// site are as the run judged them; while they moved on, UNBESTIMMT with the change as the first
// reason and the file's own reasons after it, in the verdict's place.
TEST(StatikAnzeige, AStaleVerdictReadsUndeterminedInTheFilesLines)
{
    const QString warnung = QStringLiteral("Achtung: Die Standortdaten wurden nach dieser Statikberechnung geändert – "
                                           "bitte die Statik neu berechnen.");
    const QString kopf = QStringLiteral("2 Anzahl Haken: 4");
    const QString fuss = QStringLiteral("5 M 1 Druck/Sog +-: 1.000  1.427");
    const QString unbestimmt = QStringLiteral("2 Dimensionierung erfüllt: UNBESTIMMT");
    const QString geaendert = QStringLiteral("2 Grund: seit der Berechnung geändert – kein Nachweis");
    const struct {
        const char* name;
        QStringList urteil;     // the file's verdict lines, between kopf and fuss
        QStringList veraltet;   // what the sheets read while the warning stands
    } faelle[] = {
        {"a pass", {"2 Dimensionierung erfüllt: JA"}, {unbestimmt, geaendert}},
        {"a failure", {"2 Dimensionierung erfüllt: NEIN"}, {unbestimmt, geaendert}},
        {"a pass on sample data",
         {"2 Dimensionierung erfüllt: JA", "2 Grund: Beispielwerte – kein Nachweis"},
         {unbestimmt, geaendert + ", Beispielwerte – kein Nachweis"}},
        {"no verdict for a missing input",
         {"2 Dimensionierung erfüllt: UNBESTIMMT", "2 Grund: Windzone fehlt oder ungültig, Beispielwerte – kein Nachweis"},
         {unbestimmt, geaendert + ", Windzone fehlt oder ungültig, Beispielwerte – kein Nachweis"}},
        {"no verdict line", {}, {}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QStringList datei = QStringList{kopf} + fall.urteil + QStringList{fuss};
        EXPECT_EQ(zeilenMitUrteilJetzt(datei, QString()), datei);
        const QStringList jetzt = zeilenMitUrteilJetzt(datei, warnung);
        EXPECT_EQ(jetzt, QStringList{kopf} + fall.veraltet + QStringList{fuss});
        // Read again, as a sheet that gets lines already read: nothing more changes.
        EXPECT_EQ(zeilenMitUrteilJetzt(jetzt, warnung), jetzt);
        // The summary's block says the same as the lists.
        const StatikListen l = zeilenZuListen(jetzt);
        QStringList erwartet;
        for (const QString& z : fall.veraltet)
            erwartet << z.mid(2);
        const QStringList block = statikBlock(zeilenZuListen(datei)[1], 3, warnung).split(QStringLiteral("\r\n"));
        EXPECT_EQ(block.mid(block.size() - erwartet.size()), erwartet);
        EXPECT_EQ(urteilsbild(l[1], warnung), fall.veraltet.isEmpty() ? Urteilsbild::Keins : Urteilsbild::Unbestimmt);
    }
}
