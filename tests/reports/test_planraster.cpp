// The plan's grid and scale, logo, free texts and the dimension chains of the rails, on a
// recording surface; the sample plan as PDF through the printer port and as PNG.
#include "PlanFixture.h"
#include "common/PdfDateiDrucker.h"
#include "reports/DruckerFlaeche.h"
#include "reports/Druckauftrag.h"
#include <QProcess>
#include <QStandardPaths>

using reports::Aufnahme;

namespace {

class PlanRaster : public PlanFixture {
protected:
    // Lines in the colour (grid lines black, ticks grey).
    size_t zaehle(Aufnahme::Art art, const QColor& c) const
    {
        size_t n = 0;
        for (const auto& a : flaeche.aufnahmen)
            if (a.art == art && a.farbe == c)
                ++n;
        return n;
    }
    static inline const QColor grau{0xA0, 0xA0, 0xA0};
};

TEST_F(PlanRaster, GridLinesEndAtTheRoofTheWindowAndTheDeskHeight)
{
    st().Raster = 1;
    st().RasterWidthText = 100000;   // one row of scale numbers only: at 0
    struct Fall {
        int32_t gMinX, gMaxX, dachHoehe;
        size_t waagerecht, senkrecht;
    };
    const Fall faelle[] = {
        {0, 10000, 6000, 13, 21},
        {0, 10000, 3000, 7, 21},    // horizontal lines stop at the desk's roof height
        {-1000, 11000, 6000, 13, 21},
        {2200, 12200, 6000, 13, 16},   // the window cuts off the first columns: 2500..10000
    };
    for (const Fall& f : faelle) {
        auto& a = reports::plan().abbildung;
        a.GesamtMinX = f.gMinX;
        a.GesamtMaxX = f.gMaxX;
        drawing::state().ansicht.DachHoehe = f.dachHoehe;
        flaeche.aufnahmen.clear();
        zeichne();
        size_t w = 0, s = 0;
        for (const auto& l : nur(flaeche, Aufnahme::Linie)) {
            if (l.farbe != QColor(Qt::black))
                continue;
            if (l.y1 == l.y2 && l.x1 != l.x2) {
                ++w;
                // From the roof's left edge or the window's, whichever lies inside.
                reports::PlanPunkt p;
                reports::punktAufBild({std::max(0, f.gMinX), 0}, p, a);
                EXPECT_EQ(l.x1, p.x);
            } else if (l.x1 == l.x2 && l.y1 != l.y2) {
                ++s;
            }
        }
        EXPECT_EQ(w, f.waagerecht) << f.gMinX << " " << f.dachHoehe;
        EXPECT_EQ(s, f.senkrecht) << f.gMinX << " " << f.dachHoehe;
    }
}

TEST_F(PlanRaster, ScaleTicksAndNumbersInsideTheSurface)
{
    st().Raster = 1;
    zeichne();
    // Sides every 1000 mm: 0..6000, 7 rows; top and bottom 0..10000, 11 columns; two ticks each.
    EXPECT_EQ(zaehle(Aufnahme::Linie, grau), 2u * 7 + 2u * 11);
    // Scale font 8: "x" 4 wide, "yy" 8 high (hy 4), "1" 8 high.
    const Aufnahme* null = text(flaeche, QStringLiteral(" 0 "));
    ASSERT_NE(null, nullptr);
    EXPECT_EQ(QPointF(null->x1, null->y1), QPointF(0, 0));   // moved inside at the top left corner
    for (const auto& t : nur(flaeche, Aufnahme::Text)) {
        if (t.text == QStringLiteral(" 6000 ") && t.x1 == 0) {
            EXPECT_EQ(t.y1, 6000 - 8) << "left number of the bottom row";
        }
        if (t.text == QStringLiteral("  6000 ")) {
            EXPECT_EQ(t.x1, 10000 - 6 * 4) << "right number at the right edge";
        }
        if (t.text == QStringLiteral(" 5000 ") && t.y1 == 0) {
            EXPECT_EQ(t.x1, 5000 - 10) << "top number centred on its line";
        }
    }
    // The top number of x 5000 lies above the surface and is moved to 0; the bottom one at its
    // line's end, held above SH less its height.
    size_t unten = 0;
    for (const auto& t : nur(flaeche, Aufnahme::Text))
        if (t.text == QStringLiteral(" 5000 ") && t.y1 == 6000 - 8)
            ++unten;
    EXPECT_EQ(unten, 1u);
}

TEST_F(PlanRaster, YSwapCountsTheSidesFromTheBottomOnly)
{
    st().Raster = 1;
    st().YTausch = 1;
    zeichne();
    // The side number at y 0 reads 6000, at y 6000 reads 0; top numbers stay x.
    bool oben6000 = false;
    for (const auto& t : nur(flaeche, Aufnahme::Text))
        if (t.text == QStringLiteral(" 6000 ") && t.y1 == 0 && t.x1 == 0)
            oben6000 = true;
    EXPECT_TRUE(oben6000);
    EXPECT_NE(text(flaeche, QStringLiteral(" 10000 ")), nullptr);
}

TEST_F(PlanRaster, NoGridWithoutSpacingAndScaleSpacingZeroMeans500)
{
    st().Raster = 1;
    for (int32_t breite : {0, -5}) {
        st().RasterWidth = breite;
        flaeche.aufnahmen.clear();
        zeichne();
        EXPECT_TRUE(nur(flaeche, Aufnahme::Linie).empty()) << breite;
    }
    st().RasterWidth = 500;
    for (int32_t text : {0, -1}) {
        st().RasterWidthText = text;
        flaeche.aufnahmen.clear();
        zeichne();
        EXPECT_EQ(zaehle(Aufnahme::Linie, grau), 2u * 13 + 2u * 21) << text;
    }
}

TEST_F(PlanRaster, BlackPrintMakesGridTicksAndNumbersBlackButNotTheFreeTexts)
{
    st().Raster = 1;
    st().BlackPrint = 1;
    reports::plan().FC[3] = 0x0000FF;
    reports::plan().FC[4] = 0x00FF00;
    st().DruckText[0] = QStringLiteral("Frei");
    zeichne();
    EXPECT_EQ(zaehle(Aufnahme::Linie, grau), 0u);
    EXPECT_EQ(text(flaeche, QStringLiteral(" 0 "))->farbe, QColor(Qt::black));
    EXPECT_EQ(text(flaeche, QStringLiteral("Frei"))->farbe, QColor(0, 0xFF, 0));
}

TEST_F(PlanRaster, LogoAtTenTenAtItsOwnSize)
{
    zeichne();
    EXPECT_TRUE(nur(flaeche, Aufnahme::Bild).empty());
    reports::plan().dienste.logo = [] { return QImage(10, 20, QImage::Format_RGB32); };
    zeichne();
    const auto b = nur(flaeche, Aufnahme::Bild);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(QRectF(QPointF(b[0].x1, b[0].y1), QPointF(b[0].x2, b[0].y2)), QRectF(10, 10, 150, 300));
}

TEST_F(PlanRaster, FreeTextLinesWithVariablesAndPrinterScaling)
{
    project::state().projekt.KName = QStringLiteral("Müller #dach.Name");
    project::state().dach.Name = QStringLiteral("Süd");
    st().TFeld1 = RECTL{100, 200, 2100, 1200};
    st().DruckText[0] = QStringLiteral("Kunde: #projekt.KName/Dach #dach.Name");
    st().TFeld2 = RECTL{3000, 200, 4000, 1200};
    st().DruckText[1] = QStringLiteral("1/2/3/4/5/6/7/8/9/10/11");
    st().PrintFontSize4 = 12;
    st().Bildfaktor = 0.5f;
    zeichne();
    // A value holding "#" and a variable name stays as it is: one pass.
    const Aufnahme* z1 = text(flaeche, QStringLiteral("Kunde: Müller #dach.Name"));
    const Aufnahme* z2 = text(flaeche, QStringLiteral("Dach Süd"));
    ASSERT_NE(z1, nullptr);
    ASSERT_NE(z2, nullptr);
    // Font 12 x 0.5 = 6: "!" 6 high, lines at 0.5 and 1.5 of it.
    EXPECT_EQ(z1->size, 6);
    EXPECT_EQ(QPointF(z1->x1, z1->y1), QPointF(100, 203));
    EXPECT_EQ(QPointF(z2->x1, z2->y1), QPointF(100, 209));
    EXPECT_NE(text(flaeche, QStringLiteral("10")), nullptr);
    EXPECT_EQ(text(flaeche, QStringLiteral("11")), nullptr);   // ten lines at most
    const auto f = nur(flaeche, Aufnahme::Fuellung);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(QRectF(QPointF(f[0].x1, f[0].y1), QPointF(f[0].x2, f[0].y2)), QRectF(QPointF(100, 200), QPointF(2100, 1200)));
    EXPECT_EQ(f[0].farbe, QColor(Qt::white));

    // The printer places the fields by the page-to-picture ratio, in the unscaled font.
    reports::plan().dienste.bildGroesse = [] { return QSizeF(5000, 2000); };
    drucke();
    const auto fd = nur(drucker, Aufnahme::Fuellung);
    ASSERT_EQ(fd.size(), 3u);
    EXPECT_EQ(QRectF(QPointF(fd[0].x1, fd[0].y1), QPointF(fd[0].x2, fd[0].y2)), QRectF(QPointF(200, 600), QPointF(4200, 3600)));
    const Aufnahme* d1 = text(drucker, QStringLiteral("Dach Süd"));
    ASSERT_NE(d1, nullptr);
    EXPECT_EQ(d1->size, 12);
    EXPECT_EQ(QPointF(d1->x1, d1->y1), QPointF(200, 600 + 18));
}

// ---- dimension chains ----

class PlanMassketten : public PlanFixture {
protected:
    void SetUp() override
    {
        PlanFixture::SetUp();
        st().ZeigLaenge2 = 1;
        st().PrintFontSize2 = 9;
        // Group 1: vertical rails at the centres 1020.5 and 1621 (600.5 apart), horizontal
        // ones at 2020 and 3020; group 2: one vertical rail at 7020.
        bauteil(4, 1000, 1000, 41, 3000, QStringLiteral("R1"), 1);
        bauteil(4, 1601, 1000, 40, 3000, QStringLiteral("R1"), 1);
        bauteil(5, 1000, 2000, 2000, 40, QStringLiteral("R2"), 1);
        bauteil(5, 1000, 3000, 2000, 40, QStringLiteral("R2"), 1);
        bauteil(4, 7000, 1000, 40, 3000, QStringLiteral("R1"), 2);
        bauteil(4, 9000, 1000, 40, 3000, QStringLiteral("R1"), 0);   // no group: not dimensioned
    }
    QStringList kettentexte() const
    {
        QStringList t;
        for (const auto& a : nur(flaeche, Aufnahme::Text))
            if (a.size == 9)
                t.append(a.text);
        return t;
    }
};

TEST_F(PlanMassketten, TextsOfEachPassInTheirColours)
{
    zeichne();
    const QStringList t = kettentexte();
    EXPECT_EQ(t, (QStringList{" 1020.5->", " 1621->", " 2020 v", " 3020 v", "<- 8979.5", "<- 8379", " 3980 ^",
                              " 2980 ^", "<- 600.5->", " 1000 +", " 7020->", "<- 2980"}));
    EXPECT_EQ(text(flaeche, QStringLiteral(" 1020.5->"))->farbe, QColor(0xFF, 0, 0));
    EXPECT_EQ(text(flaeche, QStringLiteral("<- 8979.5"))->farbe, QColor(0, 0, 0xFF));
    EXPECT_EQ(text(flaeche, QStringLiteral("<- 600.5->"))->farbe, QColor(0, 0xFF, 0));
    // Pass 1 ends at the rail, on the horizontal chain at my = 2520 (the middle of the last two
    // horizontal rails): 1020.5 rounds to 1020, the text's 9 chars of 4.5 to 40.
    const Aufnahme* a = text(flaeche, QStringLiteral(" 1020.5->"));
    EXPECT_EQ(a->x1, 1020 - 40);
    EXPECT_EQ(a->y1, 2520);
    // Pass 3 centred between the rails, one "!" higher (target units off millimetres).
    const Aufnahme* c = text(flaeche, QStringLiteral("<- 600.5->"));
    EXPECT_EQ(c->y1, 2520 - 9);
}

TEST_F(PlanMassketten, SelectionBlackAndOff)
{
    st().DistanzZeig[0] = 1;   // pass 1: only the first from the left
    st().DistanzZeig[3] = 1;   // pass 2 vertical: only the last from the bottom
    zeichne();
    QStringList t = kettentexte();
    EXPECT_FALSE(t.contains(QStringLiteral(" 1621->")));
    EXPECT_TRUE(t.contains(QStringLiteral(" 1020.5->")));
    EXPECT_TRUE(t.contains(QStringLiteral(" 2980 ^")));
    EXPECT_FALSE(t.contains(QStringLiteral(" 3980 ^")));

    flaeche.aufnahmen.clear();
    st().BlackPrint = 1;
    zeichne();
    EXPECT_EQ(text(flaeche, QStringLiteral(" 1020.5->"))->farbe, QColor(0xFF, 0, 0));
    flaeche.aufnahmen.clear();
    st().ZeigLaengeSw = 1;
    zeichne();
    EXPECT_EQ(text(flaeche, QStringLiteral(" 1020.5->"))->farbe, QColor(Qt::black));

    flaeche.aufnahmen.clear();
    st().ZeigLaenge2 = 0;
    mounting::state().AnzahlMontagegruppen = 99;   // no group search then
    zeichne();
    EXPECT_TRUE(kettentexte().isEmpty());
    EXPECT_EQ(mounting::state().AnzahlMontagegruppen, 99);
}

TEST_F(PlanMassketten, ChainTextsAreNeverMoved)
{
    st().Textverteil = 1;
    st().Text[4] = QStringLiteral("SCHIENE");   // component texts of the rails
    zeichne();
    const Aufnahme* a = text(flaeche, QStringLiteral(" 1020.5->"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(QPointF(a->x1, a->y1), QPointF(980, 2520));
}

// ---- the sample plan on paper and as a picture ----

QString pdftotext(const QString& datei)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), datei, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(PlanMassketten, SamplePlanPrintsToPdfAndRendersToPng)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty());
    project::state().projekt.KName = QStringLiteral("Familie Muster");
    project::state().projekt.KOrt = QStringLiteral("Ulm");
    project::state().dach.Name = QStringLiteral("Hauptdach");
    st().Raster = 1;
    st().Text[8] = QStringLiteral("Modul");
    st().PrintFontSize = 8;
    st().PrintFontSize2 = 8;
    st().PrintFontSize3 = 7;
    bauteil(8, 1000, 1200, 1134, 1722);
    st().TFeld1 = RECTL{100, 100, 3000, 800};
    st().TFeld2 = RECTL{100, 900, 3000, 1600};
    st().TFeld3 = RECTL{100, 1700, 3000, 2400};
    st().DruckText[0] = QStringLiteral("Kunde: #projekt.KName");
    st().DruckText[1] = QStringLiteral("Ort: #projekt.KOrt");
    st().DruckText[2] = QStringLiteral("Dach: #dach.Name");

    testsupport::PdfDateiDrucker pdf(dir.path());
    reports::state().aktPrintJob = reports::printJobVorgabe();
    reports::state().aktPrintJob.papersize = 9;
    reports::state().aktPrintJob.orientation = 2;
    reports::applyPrintJob();
    const QSizeF seite = pdf.port().seiteTwips();
    reports::setzeGesamtFenster(reports::plan().abbildung, 10000, 6000,
                                static_cast<float>(seite.width() / seite.height()));
    reports::plan().dienste.bildGroesse = [seite] { return seite; };
    const QString datei = pdf.drucke(QStringLiteral("plan"), [] {
        reports::DruckerFlaeche papier;
        reports::zeigbauteileblue(papier, reports::PlanZielDrucker, 0);
    });
    EXPECT_EQ(pdf.port().lauf().dokumente, 1);
    const QString text = pdftotext(datei);
    for (const char* t : {"Modul", "1000", "5000", "1020.5->", "600.5", "Kunde: Familie Muster", "Ort: Ulm",
                          "Dach: Hauptdach"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();

    // The same plan as the window's picture: 15 twips a pixel.
    reports::BildFlaeche bild(QSize(1000, 707));
    st().Bildfaktor = static_cast<float>(707 * 15 / seite.height());
    reports::zeigbauteileblue(bild, reports::PlanZielBild, 0);
    const QImage png = bild.bild();
    ASSERT_TRUE(png.save(dir.path() + QStringLiteral("/plan.png")));
    // Something of the plan's colours beside white stands on it.
    int farbig = 0;
    for (int y = 0; y < png.height(); y += 3)
        for (int x = 0; x < png.width(); x += 3)
            if (png.pixel(x, y) != qRgb(255, 255, 255))
                ++farbig;
    EXPECT_GT(farbig, 100);
}

} // namespace
