// The zone finder's maps: the viewport kept inside the map box, the dots' widths and colours,
// hovering, clicking and dragging on the place map, zone picking by colour on the two zone
// maps (each map only against its own colours), the read-out, WindSchnee.txt byte for byte,
// and every pixel of the shipped zone maps.
#include "common/TestSupport.h"
#include "core/Einstellungen.h"
#include "core/Syntax.h"
#include "platform/Clock.h"
#include "platform/Ui.h"
#include "project/ProjectState.h"
#include "statics/Ortskarte.h"
#include "statics/Windzonen.h"
#include "statics/Zonenfinder.h"
#include <QDir>
#include <QPainter>
#include <QPen>
#include <gtest/gtest.h>
#include "Quellordner.h"

using namespace statics;

namespace {

// Builds a place from what a test varies; postcode, altitude and area are fixed. The defaults
// describe a place of 5000 people in wind zone 2 and snow-load zone 2.
Ort ort(const char* key, const char* name, double lat, double lon, int wz = 2, int ew = 5000, const char* slz = "2 ")
{
    Ort o{};
    setzeFeld(o.Schluessel, QString::fromLatin1(key));
    setzeFeld(o.Name, QString::fromUtf8(name));
    setzeFeld(o.PLZ, QStringLiteral("12345"));
    o.GeoBreite = lat;
    o.GeoLaenge = lon;
    o.Hoehe = 100;
    o.WindZone = static_cast<int16_t>(wz);
    o.Einwohner = ew;
    o.Flaeche = 2500;
    // Copies exactly two bytes without a terminator, so slz needs at least two readable bytes. A
    // one-character zone is padded with a blank, as in "2 ".
    std::memcpy(o.SchneelastZone, slz, 2);
    return o;
}

TEST(Sichtfenster, StaysInsideTheMapBox)
{
    struct Fall {
        double x, y, spanne, a;
        double xmin, xmax, ymin, ymax;
    };
    // Height in degrees of latitude is span times aspect times 64/111. For a span of 12 that is
    // about 9.23, more than the 7.8 degrees between 47.3 and 55.1, so the window is centred on
    // 51.2.
    const double h12 = 12.0 * (4.0 / 3.0) * 64.0 / 111.0;
    const double h4 = 4.0 * 1.0 * 64.0 / 111.0;
    const Fall faelle[] = {
        // Sticks out on both sides: shifted to 5.8, then centred on 10.45.
        {11, 50, 12, 4.0 / 3.0, 4.45, 16.45, 51.2 - h12 / 2, 51.2 + h12 / 2},
        // Beyond the east and north edges: shifted back inside.
        {14, 54, 4, 1.0, 11.1, 15.1, 55.1 - h4, 55.1},
        // Beyond the west and south edges.
        {6, 47.5, 2, 1.0, 5.8, 7.8, 47.3, 47.3 + 2 * 64.0 / 111.0},
        // Inside: unchanged.
        {10, 51, 2, 1.0, 9, 11, 51 - 64.0 / 111.0, 51 + 64.0 / 111.0},
    };
    for (const Fall& f : faelle) {
        const Sichtfenster s = sichtfenster(f.x, f.y, f.spanne, f.a);
        // The longitude put in differs in every case, so it is enough to tell which one failed.
        EXPECT_NEAR(s.xmin, f.xmin, 1e-9) << f.x;
        EXPECT_NEAR(s.xmax, f.xmax, 1e-9) << f.x;
        EXPECT_NEAR(s.ymin, f.ymin, 1e-9) << f.x;
        EXPECT_NEAR(s.ymax, f.ymax, 1e-9) << f.x;
    }
    // The vertical axis is flipped: latitude 55 is the top pixel row and 50 the bottom. Both axes
    // come out at 10 pixels per degree here.
    const QTransform t = kartenTransform(Sichtfenster{5, 50, 15, 55}, QSize(100, 50));
    EXPECT_EQ(t.map(QPointF(5, 55)), QPointF(0, 0));
    EXPECT_EQ(t.map(QPointF(15, 50)), QPointF(100, 50));
}

// The stamped dots must come out exactly as QPainter draws them, wherever they fall: inside,
// across every edge and corner, wholly outside, overlapping in drawing order, and through the
// painter fallbacks (a dot wider than the stamps, a colour that is not opaque).
TEST(Punktstempel, DrawsEveryDotAsQPainterWould)
{
    struct Fall {
        QPoint q;
        int breite;
        QColor farbe;
    };
    std::vector<Fall> faelle;
    const QColor farben[] = {QColor(246, 196, 145), QColor(12, 0, 12), QColor(Qt::black)};
    // Counts on through both loops, so the overlapping dots at (30,40) and (31,41) get different
    // colours and a wrong drawing order shows.
    int k = 0;
    // Width 300 has a radius of 150 and covers the whole image from (30,40), yet still does not
    // reach it from (-400,-400).
    for (int breite : {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 16, 25, 40, 255, 256, 300})
        for (QPoint q : {QPoint(30, 40), QPoint(0, 0), QPoint(-2, 17), QPoint(99, 59), QPoint(101, 30),
                         QPoint(50, -1), QPoint(47, 60), QPoint(-400, -400), QPoint(31, 41)})
            faelle.push_back({q, breite, farben[k++ % 3]});
    // At half opacity the result depends on what lies beneath, so a pixel blended twice would
    // differ from the painter's.
    faelle.push_back({QPoint(20, 20), 9, QColor(10, 200, 30, 128)});

    // Both images collect all the dots and are not cleared between cases, which is what tests
    // overlapping.
    QImage gemalt(100, 60, QImage::Format_RGB32), gestempelt(100, 60, QImage::Format_RGB32);
    gemalt.fill(Qt::white);
    gestempelt.fill(Qt::white);
    // One object serves all cases, so anything it keeps from one width or colour must not spoil
    // the next dot.
    Punktstempel stempel;
    for (const Fall& fall : faelle) {
        {
            // The inner block ends the painter before the images are compared.
            QPainter p(&gemalt);
            // Widths 0 and 1 are both drawn with a one-pixel pen and its default cap; only wider
            // dots are round.
            if (fall.breite <= 1)
                p.setPen(QPen(fall.farbe, 1));
            else
                p.setPen(QPen(fall.farbe, fall.breite, Qt::SolidLine, Qt::RoundCap));
            p.drawPoint(fall.q);
        }
        stempel.stempel(gestempelt, fall.q, fall.farbe, fall.breite);
        // Stops at the first difference, because the images accumulate and every later comparison
        // could fail for the same reason.
        ASSERT_EQ(gestempelt, gemalt) << "Breite " << fall.breite << " bei " << fall.q.x() << "," << fall.q.y();
    }
}

// The class limits are inclusive: 1000 inhabitants still give width 1, 1001 give 2. A negative
// count lands in the largest class. The scale is 10 over the span, so going from span 12 to span 4
// triples the raw width: 5 becomes 15, and 8.33, rounded to 8, becomes 25.
TEST(Punktbreite, ByPopulationClass)
{
    struct Fall {
        int32_t einwohner;
        float spanne;
        int breite;
    };
    const Fall faelle[] = {
        {0, 12, 1}, {1000, 12, 1}, {1001, 12, 2}, {10000, 12, 2}, {10001, 12, 3}, {100000, 12, 3},
        {100001, 12, 5}, {500000, 12, 5}, {500001, 12, 8}, {-3, 12, 8},
        {100001, 4, 15}, {500001, 4, 25},
    };
    for (const Fall& f : faelle) {
        Ort o{};
        o.Einwohner = f.einwohner;
        EXPECT_EQ(rundeBegrenzt(punktBreiteRoh(0, o, 10.0f / f.spanne, 5520, 600)), f.breite) << f.einwohner;
    }
    Ort o{};
    o.Flaeche = 10000;   // √100 · 5520 · 0.0625 / 345 = 10
    // 5520 · 0.0625 is 345 and cancels the last argument, which leaves the root of 10000 / 100.
    EXPECT_NEAR(punktBreiteRoh(1, o, 1, 5520, 345), 10.0, 1e-9);
}

class OrtskarteTest : public ::testing::Test {
protected:
    // Centres the map on longitude 10, latitude 50 with a span of 4, so the places at 9, 10 and 11
    // are all in view. Colour table and fields must be set before command3Click, which draws from
    // them.
    void SetUp() override
    {
        project::resetState();
        // Places count from 1: entry 0 is an empty filler that AnzahlOrte leaves out, and a place
        // number of 0 means none. The last place has coordinates 0/0, far outside the map box.
        f.db.Orte = {Ort{}, ort("01001001", "Westdorf", 50.0, 9.0, 1, 500), ort("01001002", "Mittenheim", 50.0, 10.0, 3, 200000),
                     ort("01001003", "Ostbach", 50.0, 11.0, 4, 20000), ort("01001004", "Ohnekarte", 0, 0)};
        f.db.AnzahlOrte = 4;
        f.Farbtabelle = fuelleFarbtabelle();
        f.karteNeu = [this] { ++neu; };
        f.Text1 = QStringLiteral("10");
        f.Text2 = QStringLiteral("50");
        f.Text3 = QStringLiteral("4");
        f.command3Click();
    }
    void TearDown() override { project::resetState(); }
    // Reads the pixel at a dot's centre through the transform of the last drawing, so it holds for
    // the narrowest dots too. The position must lie inside the current view.
    QColor farbeBei(double lon, double lat) const
    {
        return f.Picture11.pixelColor(f.transform.map(QPointF(lon, lat)).toPoint());
    }

    Zonenfinder f;
    platform::ScopedScriptedUi ui;
    // Counts the redraw notices. SetUp already draws once, so tests compare with an earlier count
    // instead of a fixed number.
    int neu = 0;
};

TEST_F(OrtskarteTest, RedrawColoursDotsByZoneAndKeepsTheOldDrawingWithoutSpan)
{
    EXPECT_EQ(farbeBei(9.0, 50.0), QColor(246, 196, 145));
    EXPECT_EQ(farbeBei(10.0, 50.0), QColor(192, 160, 99));
    EXPECT_EQ(farbeBei(11.0, 50.0), QColor(149, 127, 103));
    // The width is measured along the southern edge. The hit radius is a hundredth of the view's
    // diagonal, so it shrinks as the map is zoomed in.
    EXPECT_NEAR(f.kartenBreiteKm, berechneEntfernung(f.sicht.xmin, f.sicht.ymin, f.sicht.xmax, f.sicht.ymin), 1e-9);
    EXPECT_NEAR(f.trefferRadiusKm * 100, berechneEntfernung(f.sicht.xmin, f.sicht.ymin, f.sicht.xmax, f.sicht.ymax), 1e-9);

    // Switches the dots from wind to snow colours and redraws by itself; setting aktOrtNr directly
    // does not, hence the command3Click after it.
    f.wlOptionChange(false);
    EXPECT_EQ(farbeBei(10.0, 50.0), QColor(182, 221, 200));
    // The selected place is written in blue.
    f.aktOrtNr = 2;
    f.command3Click();
    EXPECT_EQ(farbeBei(10.0, 50.0), QColor(Qt::blue));

    // QImage shares its data until one side is painted on, so this copy keeps the old content even
    // if the map is redrawn.
    const QImage vorher = f.Picture11;
    f.text3Change(QStringLiteral("0"));
    EXPECT_EQ(f.Picture11, vorher);
    const int n = neu;
    f.text4Change(QStringLiteral("99"));
    EXPECT_EQ(neu, n);
    f.text4Change(QStringLiteral("100"));
    EXPECT_EQ(neu, n + 1);
}

TEST_F(OrtskarteTest, HoverFindsThePlaceWithinTheRadiusAndAClickChoosesIt)
{
    platform::ManualClock uhr(5000);
    // 0.01 degrees of longitude is about 0.7 km here, well within a radius of more than 2 km; the
    // next move, half a degree away on both axes, is far outside it.
    f.picture11MouseMove(10.01f, 50.0f, false, false);
    EXPECT_EQ(f.mausOrtNr, 2);
    EXPECT_EQ(f.Label8, QStringLiteral("Mittenheim"));
    EXPECT_TRUE(f.Label8Sichtbar);
    EXPECT_EQ(f.zeiger, Zonenfinder::Zeiger::Kreuz);
    EXPECT_EQ(f.letzteMausZeit, 5000);

    f.picture11MouseMove(10.5f, 50.5f, false, false);
    EXPECT_TRUE(f.Label8.isEmpty());
    EXPECT_EQ(f.mausOrtNr, 2);   // kept

    // The pointer goes back to the default 150 ms after the last move.
    uhr.advance(150);
    f.timer1Timer();
    EXPECT_EQ(f.zeiger, Zonenfinder::Zeiger::Kreuz);
    // The limit is strict: at exactly 150 ms the cross stays, at 151 ms it goes.
    uhr.advance(1);
    f.timer1Timer();
    EXPECT_EQ(f.zeiger, Zonenfinder::Zeiger::Standard);

    // A click without movement chooses the hovered place through the name search.
    f.picture11MouseDown(10.5f, 50.5f, false);
    // No dot lies at this position. The click takes the place number kept from the earlier hover,
    // so Mittenheim is chosen and its longitude goes into Text1.
    f.picture11MouseUp(10.5f, 50.5f);
    EXPECT_EQ(f.Text5, feldText(f.db.Orte[2].Name));
    EXPECT_EQ(f.aktOrtNr, 2);
    EXPECT_EQ(f.Text1, zahlTextD(10.0));
}

TEST_F(OrtskarteTest, ClickBeforeAnyHoverChoosesNothingAndARightDragPans)
{
    // The press is right on Mittenheim, but only a move sets the hovered place, so the click has
    // nothing to choose.
    f.picture11MouseDown(10.0f, 50.0f, true);
    EXPECT_EQ(f.zeiger, Zonenfinder::Zeiger::Groesse);
    f.picture11MouseUp(10.0f, 50.0f);
    EXPECT_EQ(f.aktOrtNr, 0);

    f.picture11MouseDown(10.0f, 50.0f, true);
    f.picture11MouseMove(10.5f, 50.25f, false, true);
    // The centre moves against the pointer so that the map follows it: 10 - 0.5 = 9.5 and 50 -
    // 0.25 = 49.75. The steps are exact in binary, which allows the comparison without tolerance.
    EXPECT_EQ(zahlWert(f.Text1), 9.5);
    EXPECT_EQ(zahlWert(f.Text2), 49.75);
    EXPECT_EQ(f.zeiger, Zonenfinder::Zeiger::Groesse);
    EXPECT_EQ(f.aktOrtNr, 0);
}

TEST_F(OrtskarteTest, PickingComparesOnlyWithTheClickedMapsColours)
{
    f.aktSLZ = QStringLiteral("x");
    f.aktWZ = QStringLiteral("y");
    struct Fall {
        int karte;
        QColor pixel;
        QString slz, wz, label;
    };
    std::vector<Fall> faelle;
    for (int j = 1; j <= 9; ++j) {
        const Zonenfarbe& z = f.Farbtabelle[static_cast<size_t>(j)];
        // Rows 1 to 5 of the colour table belong to the snow map (0), rows 6 to 9 to the wind map
        // (1).
        const int k = j <= 5 ? 0 : 1;
        faelle.push_back({k, QColor(z.Rot, z.Gruen, z.Blau), k == 0 ? z.ZonenText : QStringLiteral("x"),
                          k == 1 ? z.ZonenText : QStringLiteral("x"),
                          (k == 0 ? QStringLiteral("SLZ ") : QStringLiteral("WZ ")) + z.ZonenText});
    }
    const QString bitte = QStringLiteral("Bitte andere Stelle anklicken !");
    faelle.push_back({0, QColor(255, 255, 255), QStringLiteral("x"), QStringLiteral("x"), bitte});
    faelle.push_back({1, QColor(255, 250, 156), QStringLiteral("x"), QStringLiteral("x"), bitte});   // a snow colour
    faelle.push_back({1, QColor(128, 128, 128), QStringLiteral("x"), QStringLiteral("x"), bitte});   // grey frame
    faelle.push_back({0, QColor(246, 196, 145), QStringLiteral("x"), QStringLiteral("x"), bitte});   // a wind colour
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.pixel.name().toStdString());
        // Reset for each case, since a hit may change only its own map's zone and a miss must
        // leave both at "x".
        f.aktSLZ = QStringLiteral("x");
        f.aktWZ = QStringLiteral("x");
        f.Picture1[static_cast<size_t>(c.karte)].setPixelColor(20, 30, c.pixel);
        // The position is rounded, not cut off: 20.2 and 29.8 mean pixel 20, 30, whereas
        // truncation would read row 29.
        f.picture1MouseDown(c.karte, 20.2, 29.8, true);
        EXPECT_EQ(f.aktSLZ, c.slz);
        EXPECT_EQ(f.aktWZ, c.wz);
        EXPECT_EQ(f.Label1[static_cast<size_t>(c.karte)], c.label);
    }
    // The read-out names the closest row of that map and its error.
    f.Picture1[1].setPixelColor(5, 5, QColor(192, 160, 99));
    f.picture1MouseMove(1, 5, 5);
    EXPECT_EQ(f.Label2, QStringLiteral(" 8 : 192/ 160/ 99 WZ 3 F:") + rundeNk2(0));
    EXPECT_EQ(f.ZonenProt[8], f.Label2);
    // Unlike a click, the read-out has no error limit: white still gets the closest wind row, with
    // its error shown.
    f.Picture1[1].setPixelColor(5, 5, QColor(255, 255, 255));
    f.picture1MouseMove(1, 5, 5);
    EXPECT_TRUE(f.Label2.startsWith(QStringLiteral(" 6 : 255/ 255/ 255 WZ 1 F:")));
    EXPECT_EQ(f.ZonenProt[6], f.Label2);   // the row's first read-out is kept whatever its error
}

TEST_F(OrtskarteTest, ProtocolFileByteForByteAndOpenedByTheDesktop)
{
    // The command writes to the current directory, so the scratch directory has to be in place
    // before it runs.
    testsupport::ScratchDir dir;
    f.ZonenProt[1] = QStringLiteral(" 1 : 255/ 250/ 156 SLZ 1 F:0");
    f.ZonenProt[8] = QStringLiteral("Fläche");
    QString geoeffnet;
    f.oeffneDatei = [&](const QString& p) {
        geoeffnet = p;
        return true;
    };
    ASSERT_TRUE(f.command102Click());
    QByteArray erwartet;
    for (int j = 1; j <= 10; ++j) {
        // Number and padding together take 14 characters: 3 + 11 for one digit, 4 + 10 for row 10.
        // Rows without a read-out keep their trailing blanks.
        erwartet += QByteArray(" ") + QByteArray::number(j) + " ";
        erwartet = erwartet.leftJustified(erwartet.size() + (j == 10 ? 10 : 11), ' ');
        if (j == 1)
            erwartet += " 1 : 255/ 250/ 156 SLZ 1 F:0";
        // The umlaut is one Windows-1252 byte. The literal is split because the c after it would
        // otherwise be read as another hex digit.
        if (j == 8)
            erwartet += "Fl\xE4" "che";
        erwartet += "\r\n";
    }
    EXPECT_EQ(testsupport::readBytes(dir.file(QStringLiteral("WindSchnee.txt"))), erwartet);
    EXPECT_EQ(geoeffnet, QDir::current().absoluteFilePath(QStringLiteral("WindSchnee.txt")));

    f.oeffneDatei = [](const QString&) { return false; };
    // The file is written even though it cannot be opened, so the command still succeeds and only
    // a message tells of it. Being the sole message, it also shows that the first run raised none.
    EXPECT_TRUE(f.command102Click());
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->texts().first().startsWith(QStringLiteral("WindSchnee.txt kann nicht geöffnet werden")));
}

TEST(Zonenkarten, EveryPixelIsAZoneColourOrMatchesNoZone)
{
    const Farbtabelle_t t = fuelleFarbtabelle();
    const QString ordner = testsupport::quellPfad("/data/pictures/");
    const QString namen[2] = {QStringLiteral("schneelastzonen.png"), QStringLiteral("windzonen.png")};
    const QSize groessen[2] = {QSize(393, 500), QSize(447, 500)};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        // One fixed pixel format, so that the colours are compared as plain 8-bit channels
        // whatever the PNG stores.
        const QImage bild = QImage(ordner + namen[k]).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(bild.size(), groessen[k]);
        std::array<int, 10> zonen{};
        int fehler = 0;
        for (int y = 0; y < bild.height(); ++y) {
            for (int x = 0; x < bild.width(); ++x) {
                const QRgb c = bild.pixel(x, y);
                // Error 0 is a zone's exact colour, and an error at or above the threshold matches
                // no zone. Anything between would be picked as a zone without having its colour,
                // so not one such pixel is allowed.
                const Farbtreffer tr = suchFarbe(t, k, qRed(c), qGreen(c), qBlue(c));
                if (tr.fehler == 0)
                    ++zonen[static_cast<size_t>(tr.zeile)];
                else if (tr.fehler < FarbSchwelle)
                    ++fehler;
            }
        }
        EXPECT_EQ(fehler, 0);
        for (int j = k == 0 ? 1 : 6; j <= (k == 0 ? 5 : 9); ++j)
            EXPECT_GT(zonen[static_cast<size_t>(j)], 100) << j;   // every zone has its area
    }
}

} // namespace
