// A mounting run deletes the roof's parts list Teile.txt, and with it the rows the planner set by
// hand. Those marked "korrigiert" or "manuell" are named at the run's end in one message (order
// number, article, quantity, mark), each with a protocol line; a list without them goes
// silently. A run that fails leaves the roof, and its list, as they were.
#include "DachFixture.h"
#include "core/Protokoll.h"
#include "mounting/Montage.h"
#include "mounting/MountingState.h"
#include "project/ProjectState.h"
#include "reports/Artikelliste.h"
#include "common/TestSupport.h"
#include <QFile>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

const QByteArray Kopf = "BestellNr,Kategorie,Variante,Stueck,Kommentar\r\n";

QStringList protokollMit(const QString& text)
{
    return core::protokoll().zeilen().filter(text);
}

} // namespace

TEST(MontageTeileliste, HandSetRowsThatGoWithTheListAreToldOnceAtTheEnd)
{
    const QString entfallen = QStringLiteral("Montage: Teileliste gelöscht, Korrektur entfällt: ");
    struct Fall {
        const char* name;
        QByteArray teile;     // the file's rows; empty: no file
        bool schrittFehler;   // the steps fail: the run is taken back
        QStringList zeilen;   // the message's lines after its first; empty: no such message
        bool bleibt;          // the file is still there afterwards
    };
    const Fall faelle[] = {
        {"a correction and a hand-added row among ordinary rows",
         "1102,MODULE,AB,6,\r\n4102,VHUT,AB,25,korrigiert\r\n3103,HBIB,AB,5,manuell\r\n2101,SCHI,AB, 12 m,\r\n",
         false,
         {"4102 Mittelklemme 35 mm silber: 25 (korrigiert)", "3103 Dachhaken Biberschwanz: 5 (manuell)"},
         false},
        {"a guessed article that was corrected; an order number no article has",
         "2102,SCHI,AB,37.8 m,korrigiert vermutet\r\n9999,SONS,AB,3,manuell\r\n1102,MODULE,AB,6,vermutet\r\n", false,
         {"2102 Montageschiene 40x40 Alu, l=4200: 37.8 m (korrigiert)", "9999: 3 (manuell)"}, false},
        {"no marks", "1102,MODULE,AB,6,\r\n4102,VHUT,AB,8,\r\n", false, {}, false},
        {"no file", "", false, {}, false},
        {"the run fails: the list stays", "4102,VHUT,AB,25,korrigiert\r\n", true, {}, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        montagetest::DachFixture f(10000, 6000);
        f.sparrendach().eindeckung(0).sparren(400, 800, 8).modulFeld(1000, 1000, 3, 2).selektiert().bibliothek();
        reports::resetListen();
        reports::initKategorien();
        reports::LadeArtikelListe();
        ASSERT_GT(reports::listen().AnzahlArtikel, 20);
        project::state().Combo2 = {QStringLiteral("1 Süd")};
        project::state().Combo2ListIndex = 0;
        mounting::installiereMontageDienste();
        reports::installiereTeilekorrekturen();
        const bool fehler = fall.schrittFehler;
        mounting::state().dienste.Montageschritte = [fehler](const mounting::Montagelauf&) {
            if (fehler)
                throw std::runtime_error("Schritt kaputt");
        };
        mounting::state().aktMontagerecord.Montagetyp = 1;
        const QString datei = f.dachOrdner() + QStringLiteral("Teile.txt");
        if (!fall.teile.isEmpty())
            testsupport::writeBytes(datei, Kopf + fall.teile);

        int autoModus = 1;
        int noShow = 1;
        mounting::Montage(autoModus, noShow);

        EXPECT_EQ(QFile::exists(datei), fall.bleibt);
        if (fall.bleibt) {
            EXPECT_EQ(testsupport::readBytes(datei), Kopf + fall.teile);
        }
        const QStringList meldungen = f.ui().texts().filter(mounting::montagetext::KorrekturenEntfallen);
        EXPECT_EQ(protokollMit(entfallen).size(), fall.zeilen.size()) << core::protokoll().zeilen().join('\n').toStdString();
        if (fall.zeilen.isEmpty()) {
            EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(meldungen.size(), 1);
        // The run's last word, after the verdict.
        EXPECT_EQ(f.ui().texts().last(), meldungen[0]);
        EXPECT_EQ(meldungen[0], mounting::montagetext::KorrekturenEntfallen + QStringLiteral("\r\n") + fall.zeilen.join(QStringLiteral("\r\n")));
        for (const QString& z : fall.zeilen) {
            EXPECT_EQ(protokollMit(entfallen + z).size(), 1) << z.toStdString();
        }
        reports::resetListen();
    }
    reports::resetListen();
}
