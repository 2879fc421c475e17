// The wiring of the lists: the report's price list takes its rows from the roof's parts list
// with the names and prices of the real article and price lists, and the start-up's list
// entries are the loaders.
#include "app/ListenAnbindung.h"
#include "app/StartDienste.h"
#include "reports/Artikelliste.h"
#include "reports/Listenzeilen.h"
#include "reports/ReportsState.h"
#include <gtest/gtest.h>

TEST(ListenAnbindung, PriceListRowsComeFromThePartsList)
{
    reports::resetListen();
    app::installiereListen();
    ASSERT_TRUE(reports::listenQuellen().preisTeile);
    ASSERT_TRUE(reports::dienste().machStueckliste);
    ASSERT_TRUE(reports::dienste().FormPreise);
    reports::Listen& l = reports::listen();
    l.ArtikelListe = {{}, {"4711", "MODULE", "A", "Modul 370", {}}};
    l.AnzahlArtikel = 1;
    l.PreisListe = {{}, {"4711", "139.5"}};
    l.AnzahlPreise = 1;
    l.TeileListe = {{}, {"4711", "MODULE", "A", "10", ""}, {"999", "SONS", "", "2", "manuell"}};
    l.AnzahlTeile = 2;
    const std::vector<reports::PreisTeil> teile = reports::listenQuellen().preisTeile();
    ASSERT_EQ(teile.size(), 2u);
    EXPECT_EQ(teile[0].Stueck, "10");
    EXPECT_EQ(teile[0].ArtikelName, "Modul 370");
    EXPECT_FLOAT_EQ(teile[0].Preis, 139.5F);
    EXPECT_EQ(teile[1].Kommentar, "manuell");
    EXPECT_EQ(teile[1].ArtikelName, "");
    EXPECT_FLOAT_EQ(teile[1].Preis, 0.0F);

    // The start-up's entries reach the loaders.
    app::startDienste().initKategorien();
    EXPECT_EQ(l.AnzahlKategorien, 20);
    reports::listenQuellen().preisTeile = {};
    reports::resetListen();
    reports::resetState();
    app::resetStartDienste();
}
