#include "DachVerwaltungFixture.h"
#include "project/DachBrowser.h"
#include <QRegularExpression>

using namespace project;
using dachverwtest::DachVerwaltungFixture;
using testsupport::writeBytes;

// Project 4 with roofs 1, 2 and 5 that have pictures and roof 3 without one; project 8 beside it.
class DachBrowserTest : public DachVerwaltungFixture {
protected:
    void SetUp() override
    {
        DachVerwaltungFixture::SetUp();
        legeProjektAn(4, "Vier");
        legeProjektAn(8, "Acht");
        for (int d : {1, 2, 5})
            legeDachAn(4, d);
        legeDachAn(4, 3, false, false);
        ASSERT_TRUE(QFile::rename(dir.file("projekte/pro4/dach5.jpg"), dir.file("projekte/pro4/DACH5.JPG")));
        oeffne(4);
    }
    static QStringList beschriftungen(const std::vector<DachBrowserZelle>& z)
    {
        QStringList out;
        for (const auto& c : z)
            out << c.beschriftung;
        return out;
    }
};

TEST_F(DachBrowserTest, ListsTheRoofsThatHavePictures)
{
    const DachBrowserRaster r = dachBrowserRaster(1000, 700, 20);
    EXPECT_EQ(r.spalten, 4);
    EXPECT_EQ(r.zeilen, 9);
    EXPECT_EQ(r.zellBreite, 250);
    EXPECT_EQ(r.zeilenSchritt, 180);

    const auto zellen = planeDachBrowser(4, 1, r);
    EXPECT_EQ(beschriftungen(zellen), (QStringList{"Dach 1", "Dach 2", "Dach 5"}));
    EXPECT_TRUE(zellen.at(2).bildPfad.endsWith("DACH5.JPG"));
    EXPECT_EQ(dachNrAusBeschriftung(zellen.at(2).beschriftung), 5);

    // From the start field on: the first picture numbered 3 or higher.
    EXPECT_EQ(beschriftungen(planeDachBrowser(4, 3, r)), QStringList{"Dach 5"});
    // No number in the start field starts at roof 1; another project has no pictures.
    EXPECT_EQ(planeDachBrowser(4, 0, r).size(), 3u);
    EXPECT_TRUE(planeDachBrowser(8, 1, r).empty());
    EXPECT_TRUE(planeDachBrowser(4, 20000, r).empty());
}

TEST_F(DachBrowserTest, GridPlacesFillTheColumnsAndANarrowAreaShowsNothing)
{
    for (int d = 6; d <= 12; ++d)
        ASSERT_TRUE(writeBytes(dir.file(QString("projekte/pro4/dach%1.jpg").arg(d)), "j"));
    // 3 rows: the first column holds two thumbnails, the later ones three; 2 columns give 6 places.
    const DachBrowserRaster r = dachBrowserRaster(500, 230, 20);
    ASSERT_EQ(r.plaetze(), 6);
    const auto zellen = planeDachBrowser(4, 1, r);
    const struct {
        int dach, left, top;
    } erwartet[] = {{1, 0, 3}, {2, 0, 183}, {5, 275, 3}, {6, 275, 183}, {7, 275, 363}, {8, 550, 3}};
    ASSERT_EQ(zellen.size(), std::size(erwartet));
    for (size_t i = 0; i < zellen.size(); ++i) {
        EXPECT_EQ(zellen[i].dachNr, erwartet[i].dach) << i;
        EXPECT_EQ(zellen[i].left, erwartet[i].left) << i;
        EXPECT_EQ(zellen[i].top, erwartet[i].top) << i;
        EXPECT_EQ(zellen[i].breite, 250) << i;
    }
    const std::pair<int, int> leer[] = {{219, 700}, {1000, 74}, {0, 0}};
    for (const auto& [b, h] : leer)
        EXPECT_TRUE(planeDachBrowser(4, 1, dachBrowserRaster(b, h, 20)).empty()) << b << "x" << h;
}

TEST_F(DachBrowserTest, AClickLoadsTheRoofOfTheCurrentProjectOnly)
{
    dachBrowserBildKlick(4, 2);
    EXPECT_EQ(ablauf, QStringList{"lade:4:2"});
    EXPECT_TRUE(ui->messages.isEmpty());

    ablauf.clear();
    dachBrowserBildKlick(8, 1);
    EXPECT_TRUE(ablauf.isEmpty());
    EXPECT_EQ(ui->texts(), QStringList{"Dazu muß zuerst das Projekt gewechselt werden..."});
}

TEST_F(DachBrowserTest, ChoosingAnotherProjectOpensItInTheMainWindow)
{
    const int32_t pos = static_cast<int32_t>(state().Combo1.indexOf(QRegularExpression("0008 .*")));
    ASSERT_GE(pos, 0);
    const int32_t nr = dachBrowserProjektNr(state().Combo1.value(pos));
    EXPECT_EQ(nr, 8);
    dachBrowserProjektOeffnen(nr, pos);
    EXPECT_EQ(state().projekt.Projektnummer, 8);
    // The current one is not opened again.
    ablauf.clear();
    dachBrowserProjektOeffnen(8, pos);
    EXPECT_TRUE(ablauf.isEmpty());
}

TEST_F(DachBrowserTest, DeletesTheTickedRoofsAndReloadsTheFirst)
{
    EXPECT_EQ(dachBrowserTitel(), "Dachbrowser Projekt: 4");
    const QString frage = QStringLiteral("Sollen wirklich die selektierten Dächer unwiderruflich gelöscht werden ?");

    // Another project or "Nein": nothing happens.
    const auto vorher = dateien();
    EXPECT_FALSE(dachBrowserLoeschen(8, {1}));
    ui->answers = {platform::No};
    EXPECT_FALSE(dachBrowserLoeschen(4, {1}));
    EXPECT_EQ(ui->texts(), (QStringList{"Dazu muß zuerst das Projekt gewechselt werden...", frage}));
    EXPECT_EQ(dateien(), vorher);

    // The roof on the desk (5, changed) is among them: it is not saved again.
    ASSERT_EQ(state().dach.DachNummer, 5);
    state().dach.Dirty = 1;
    ablauf.clear();
    ui->answers = {platform::Yes};
    EXPECT_TRUE(dachBrowserLoeschen(4, {2, 5}));
    EXPECT_EQ(ablauf, QStringList{"lade:4:1"});
    EXPECT_FALSE(da("projekte/pro4/dach2.dac") || da("projekte/pro4/dach2") || da("projekte/pro4/dach2.jpg"));
    EXPECT_FALSE(da("projekte/pro4/dach5.dac") || da("projekte/pro4/dach5") || da("projekte/pro4/DACH5.JPG"));
    EXPECT_EQ(state().Combo2, (QStringList{" 1 D1", " 3 D3"}));

    // Nothing ticked: the list is refilled and the first roof loaded all the same.
    ablauf.clear();
    ui->answers = {platform::Yes};
    EXPECT_TRUE(dachBrowserLoeschen(4, {}));
    EXPECT_EQ(ablauf, QStringList{"lade:4:1"});
    EXPECT_EQ(state().Combo2.size(), 2);

    // A roof that cannot go is reported; the last roofs gone hide the desk.
    ASSERT_TRUE(writeBytes(dir.file("projekte/pro4/dach3/unter/x"), "x"));
    ablauf.clear();
    ui->messages.clear();
    ui->answers = {platform::Yes};
    EXPECT_TRUE(dachBrowserLoeschen(4, {1, 3}));
    EXPECT_EQ(state().Combo2, QStringList{" 3 D3"});
    EXPECT_TRUE(ui->texts().value(1).startsWith("Nicht alle Dächer konnten gelöscht werden:\r\nDach 3: "));
    ASSERT_TRUE(QDir(dir.file("projekte/pro4/dach3")).removeRecursively());
    ui->answers = {platform::Yes};
    ablauf.clear();
    EXPECT_TRUE(dachBrowserLoeschen(4, {3}));
    EXPECT_TRUE(state().Combo2.isEmpty());
    EXPECT_EQ(ablauf, QStringList{"verstecke"});
    EXPECT_EQ(state().dach.DachNummer, 0);
}
