// The plan renderer on a recording surface: step order and targets, the component rectangles
// (mapped, clipped, enlarged, by layer), the component texts and their anchors, the text
// optimisation and the writing of the texts at the surface's and the frame's edges.
#include "PlanFixture.h"
#include <random>

using reports::Aufnahme;
using reports::PlanBeschriftung;

namespace {

class PlanRenderer : public PlanFixture {};

TEST_F(PlanRenderer, ScreenClearsAndFramesInGreyPrinterEndsItsDocumentWithoutFrame)
{
    bauteil(1, 1000, 1000, 100, 2000);
    zeichne();
    ASSERT_GE(flaeche.aufnahmen.size(), 3u);
    EXPECT_EQ(flaeche.aufnahmen[0].art, Aufnahme::Leeren);
    const Aufnahme& rahmen = flaeche.aufnahmen[1];
    EXPECT_EQ(rahmen.art, Aufnahme::Rechteck);
    EXPECT_EQ(rahmen.farbe, QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(QRectF(QPointF(rahmen.x1, rahmen.y1), QPointF(rahmen.x2, rahmen.y2)), QRectF(0, 0, 10000, 6000));
    // Component, then the three white fields of the free texts last.
    EXPECT_EQ(flaeche.aufnahmen[2].art, Aufnahme::Rechteck);
    const auto fuellungen = nur(flaeche, Aufnahme::Fuellung);
    ASSERT_EQ(fuellungen.size(), 3u);
    EXPECT_EQ(flaeche.aufnahmen.back().art, Aufnahme::Fuellung);
    EXPECT_EQ(nur(flaeche, Aufnahme::Ende).size(), 0u);

    drucke();
    EXPECT_EQ(nur(drucker, Aufnahme::Leeren).size(), 0u);
    EXPECT_EQ(drucker.aufnahmen.front().art, Aufnahme::Rechteck);
    EXPECT_EQ(drucker.aufnahmen.front().farbe, farbe(reports::plan().BC[1]));
    EXPECT_EQ(drucker.aufnahmen.back().art, Aufnahme::Ende);
    EXPECT_FALSE(reports::planWirdGezeichnet());
}

TEST_F(PlanRenderer, WritesTheMappingBackAndFramesOnly)
{
    auto& a = reports::plan().abbildung;
    a.GesamtMaxX = 20000;   // half the scale: 2 mm a unit
    a.GesamtMaxY = 12000;
    st().XOff = 1000;
    bauteil(1, 2000, 2000, 100, 2000);
    reports::zeigbauteileblue(flaeche, reports::PlanZielBild, 1);
    EXPECT_EQ(a.AusschnittMinX, 1000);
    EXPECT_EQ(a.AusschnittMaxX, 21000);
    EXPECT_EQ(a.BildMaxX, 10000);
    EXPECT_EQ(a.BildMaxY, 6000);
    // Only the clear and the frame: the section is drawn from 1000 mm on.
    ASSERT_EQ(flaeche.aufnahmen.size(), 2u);
    EXPECT_DOUBLE_EQ(flaeche.aufnahmen[1].x1, -500);
    EXPECT_FALSE(reports::planWirdGezeichnet());
}

TEST_F(PlanRenderer, RectanglesAreEnlargedClippedAndMapped)
{
    st().MinX = 100;
    st().MinY = 100;
    st().UseMin[6] = 1;
    struct Fall {
        int32_t x, y, w, h;
        bool gezeichnet;
        QRectF rechteck;
    };
    const Fall faelle[] = {
        {1000, 1000, 40, 60, true, QRectF(QPointF(970, 980), QPointF(1070, 1080))},    // enlarged about its centre
        {1000, 1000, 50, 500, true, QRectF(QPointF(1000, 1000), QPointF(1050, 1500))}, // one side not below: kept
        {9900, 5900, 400, 400, true, QRectF(QPointF(9900, 5900), QPointF(10000, 6000))}, // clipped to the window
        {10000, 100, 200, 200, false, {}},   // wholly outside (right edge exclusive)
        {500, 500, 0, 200, false, {}},       // no width
    };
    for (const Fall& f : faelle) {
        core::resetState();
        bauteil(6 + (f.w == 40 ? 0 : 1), f.x, f.y, f.w, f.h);
        flaeche.aufnahmen.clear();
        zeichne();
        const auto r = nur(flaeche, Aufnahme::Rechteck);
        ASSERT_EQ(r.size(), f.gezeichnet ? 2u : 1u) << f.x;
        if (f.gezeichnet) {
            EXPECT_EQ(QRectF(QPointF(r[1].x1, r[1].y1), QPointF(r[1].x2, r[1].y2)), f.rechteck) << f.x;
        }
    }
}

TEST_F(PlanRenderer, DrawsByLayerAndInBlackWhenAsked)
{
    bauteil(8, 1000, 1000, 1000, 1600);   // module
    bauteil(9, 3000, 1000, 500, 500);     // load area: no rectangle
    bauteil(4, 5000, 1000, 40, 3000);     // rail
    st().ZeigFlaecheKreuz = 1;
    zeichne();
    auto r = nur(flaeche, Aufnahme::Rechteck);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1].farbe, farbe(reports::plan().BC[8]));
    EXPECT_EQ(r[2].farbe, farbe(reports::plan().BC[4]));
    auto l = nur(flaeche, Aufnahme::Linie);
    ASSERT_EQ(l.size(), 2u);   // the cross of the module
    EXPECT_EQ(QLineF(l[1].x1, l[1].y1, l[1].x2, l[1].y2), QLineF(2000, 1000, 1000, 2600));

    flaeche.aufnahmen.clear();
    st().ZeigFlaeche = 1;
    st().BlackPrint = 1;
    zeichne();
    const auto fu = nur(flaeche, Aufnahme::Fuellung);
    ASSERT_EQ(fu.size(), 4u);
    EXPECT_EQ(fu[0].farbe, QColor(Qt::black));
    r = nur(flaeche, Aufnahme::Rechteck);
    ASSERT_EQ(r.size(), 2u);   // frame and rail; the module is filled
    EXPECT_EQ(r[1].farbe, QColor(Qt::black));
}

TEST_F(PlanRenderer, ComponentTextsInTheirFormsAndAnchors)
{
    // TW12 = TH12 = 8 (the scale font 8 on the recording surface); texts are measured in it.
    st().Text[1] = QStringLiteral("M");
    st().ZeigNummer[1] = 1;
    st().ZeigXy[1] = 1;
    st().Text[4] = QStringLiteral("'S");
    st().ZeigLaenge = 1;
    st().Text[8] = QStringLiteral("Mod");
    st().Text[2] = QStringLiteral("H");
    st().Text[11] = QStringLiteral("K");
    for (int i = 1; i <= 11; ++i)
        bauteil(0, 0, 0, 0, 0);   // placeholders without area: neither drawn nor texted
    const int32_t k12 = bauteil(1, 1200, 3400, 100, 1000);
    bauteil(4, 3000, 1000, 40, 4000);
    bauteil(8, 5000, 1000, 1000, 1600);
    bauteil(2, 7000, 1000, 100, 100);
    bauteil(11, 8000, 1000, 100, 100);
    ASSERT_EQ(k12, 12);
    zeichne();
    struct Fall {
        QString text;
        double x, y;
    };
    const Fall faelle[] = {
        {QStringLiteral("M# 12 1200:3400"), 1208, 3400},    // rafter: TW12 right, at the top
        {QStringLiteral(" L4000"), 3008, 1008},             // rail 4: one line lower; "'S" is left out
        {QStringLiteral("Mod"), 5000 + 500 - 6, 1800},      // module: centred, top at the middle
        {QStringLiteral("H"), 7008, 992},                   // hook: one line higher
        {QStringLiteral("K"), 8008, 996},                   // clamp: half a line higher
    };
    for (const Fall& f : faelle) {
        const Aufnahme* a = text(flaeche, f.text);
        ASSERT_NE(a, nullptr) << f.text.toStdString();
        EXPECT_EQ(QPointF(a->x1, a->y1), QPointF(f.x, f.y)) << f.text.toStdString();
        EXPECT_EQ(a->size, 10);   // written in the number font
    }
    // Y swapped: the distance of the top edge from the roof's bottom edge.
    flaeche.aufnahmen.clear();
    st().YTausch = 1;
    zeichne();
    EXPECT_NE(text(flaeche, QStringLiteral("M# 12 1200:2600")), nullptr);
}

TEST_F(PlanRenderer, LoadAreaTextTakesTheColourBeforeAndOffsetsCarryOver)
{
    st().Text[1] = QStringLiteral("S");
    st().Text[9] = QStringLiteral("L");
    st().Text[3] = QStringLiteral("E");
    bauteil(1, 1000, 1000, 100, 1000);   // rafter sets dx = 8, dy = 0
    bauteil(3, 2000, 2000, 100, 100);    // covering keeps them
    bauteil(9, 4000, 1000, 1000, 1000);
    zeichne();
    const Aufnahme* e = text(flaeche, QStringLiteral("E"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(QPointF(e->x1, e->y1), QPointF(2008, 2000));
    const Aufnahme* l = text(flaeche, QStringLiteral("L"));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->farbe, farbe(reports::plan().BC[3]));
}

TEST_F(PlanRenderer, TextWhoseAnchorLeavesThePictureIsDropped)
{
    st().Text[2] = QStringLiteral("H");
    bauteil(2, 1000, 0, 100, 100);   // hook at the top edge: its text would stand above 0
    zeichne();
    EXPECT_EQ(text(flaeche, QStringLiteral("H")), nullptr);
    EXPECT_EQ(nur(flaeche, Aufnahme::Rechteck).size(), 2u);
}

TEST_F(PlanRenderer, CallWhileDrawingReturnsWithoutDrawing)
{
    reports::AufnahmeFlaeche innen;
    int aufrufe = 0;
    reports::plan().dienste.layerAn = [&](int) {
        ++aufrufe;
        reports::zeigbauteileblue(innen, reports::PlanZielBild, 0);
        return true;
    };
    bauteil(1, 1000, 1000, 100, 100);
    zeichne();
    EXPECT_EQ(aufrufe, 1);
    EXPECT_TRUE(innen.aufnahmen.empty());
    EXPECT_TRUE(prot().isEmpty());
    EXPECT_EQ(nur(flaeche, Aufnahme::Rechteck).size(), 2u);
}

TEST_F(PlanRenderer, FailedStatementIsLoggedAndDrawingGoesOn)
{
    bauteil(1, 1000, 1000, 100, 100);
    bauteil(13, 2000, 1000, 100, 100);   // no such layer
    bauteil(1, 3000, 1000, 100, 100);
    st().PrintFontSize = 0;              // a font size of 0 is refused
    zeichne();
    EXPECT_TRUE(protHat(QStringLiteral("F:zeigbauteileblue:Ungültiger Eigenschaftswert")));
    EXPECT_TRUE(protHat(QStringLiteral("F:zeigbauteileblue:") + IndexFehlerText));
    EXPECT_EQ(nur(flaeche, Aufnahme::Rechteck).size(), 3u);
}

TEST_F(PlanRenderer, VergroessereRectWithSinglePrecisionFactor)
{
    struct Fall {
        RECTL vor, nach;
    };
    for (const Fall& f : {Fall{{0, 0, 200, 100}, {-10, -5, 210, 105}}, Fall{{0, 0, 100, 50}, {-5, -3, 105, 53}}}) {
        RECTL r = f.vor;
        reports::vergroessereRect(r, 1.1f);
        EXPECT_EQ(std::tie(r.Left, r.Top, r.Right, r.Bottom),
                  std::tie(f.nach.Left, f.nach.Top, f.nach.Right, f.nach.Bottom));
    }
}

// ---- optimisation and writing ----

std::vector<PlanBeschriftung> liste(std::initializer_list<RECTL> boxen)
{
    std::vector<PlanBeschriftung> l(1);
    for (const RECTL& r : boxen)
        l.push_back(PlanBeschriftung{QStringLiteral("t"), r, 0});
    return l;
}

TEST(PlanOptimierung, CasesOfTheTries)
{
    struct Fall {
        const char* name;
        std::vector<PlanBeschriftung> vor;
        std::vector<RECTL> nach;
    };
    const Fall faelle[] = {
        {"identical: the first goes above", liste({{100, 100, 140, 110}, {100, 100, 140, 110}}),
         {{100, 90, 140, 100}, {100, 100, 140, 110}}},
        {"above taken: below", liste({{100, 100, 140, 110}, {100, 100, 140, 110}, {100, 85, 140, 95}}),
         {{100, 110, 140, 120}, {100, 100, 140, 110}, {100, 85, 140, 95}}},
        {"above and below taken: right", liste({{100, 100, 140, 110}, {100, 100, 140, 110}, {100, 85, 140, 95},
                                                {100, 115, 140, 125}}),
         {{140, 110, 180, 120}, {100, 100, 140, 110}, {100, 85, 140, 95}, {100, 115, 140, 125}}},
        {"no free place: kept", liste({{100, 100, 140, 110}, {100, 100, 140, 110}, {0, 85, 300, 95},
                                       {0, 111, 300, 125}}),
         {{100, 100, 140, 110}, {100, 100, 140, 110}, {0, 85, 300, 95}, {0, 111, 300, 125}}},
        {"touching is free", liste({{100, 100, 140, 110}, {140, 100, 180, 110}, {100, 110, 140, 120}}),
         {{100, 100, 140, 110}, {140, 100, 180, 110}, {100, 110, 140, 120}}},
    };
    for (const Fall& f : faelle) {
        auto l = f.vor;
        reports::optimiereBeschriftungen(l, static_cast<int32_t>(l.size()) - 1, 10);
        for (size_t i = 0; i < f.nach.size(); ++i) {
            const RECTL& r = l[i + 1].Rahmen;
            EXPECT_EQ(std::tie(r.Left, r.Top, r.Right, r.Bottom),
                      std::tie(f.nach[i].Left, f.nach[i].Top, f.nach[i].Right, f.nach[i].Bottom))
                << f.name << " text " << i + 1;
        }
    }
}

// Every pair in order and every try against every text: the rule as written.
void optimiereNaiv(std::vector<PlanBeschriftung>& l, int32_t n, int32_t H)
{
    auto frei = [&](const RECTL& C, int32_t a, int32_t b) {
        for (int32_t k = 1; k <= n; ++k)
            if (k != a && k != b && reports::ueberlappen(C, l[static_cast<size_t>(k)].Rahmen))
                return false;
        return true;
    };
    for (int32_t a = 1; a <= n; ++a)
        for (int32_t b = a + 1; b <= n; ++b) {
            RECTL& ra = l[static_cast<size_t>(a)].Rahmen;
            const RECTL rb = l[static_cast<size_t>(b)].Rahmen;
            if (!reports::ueberlappen(ra, rb))
                continue;
            RECTL C = ra;
            C.Top = rb.Top - H;
            C.Bottom = rb.Top;
            bool hit = !frei(C, a, b);
            if (hit) {
                C.Top = rb.Top + H;
                C.Bottom = C.Top + H;
                hit = !frei(C, a, b);
            }
            const int32_t w = C.Right - C.Left;
            if (hit) {
                C.Left = rb.Right;
                C.Right = rb.Right + w;
                hit = !frei(C, a, b);
            }
            if (hit) {
                C.Left = rb.Left - w;
                C.Right = rb.Left;
                hit = !frei(C, a, b);
            }
            if (!hit)
                ra = C;
        }
}

TEST(PlanOptimierung, IndexGivesTheResultOfEveryPairInOrder)
{
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 rng(seed);
        const int n = seed < 3 ? 300 : 60;   // dense and sparse boards
        const int feld = seed % 2 ? 2000 : 400;
        std::uniform_int_distribution<int> pos(0, feld), breite(0, 120);
        std::vector<PlanBeschriftung> l(1);
        for (int i = 0; i < n; ++i) {
            const int x = pos(rng), y = pos(rng);
            l.push_back(PlanBeschriftung{QString(), RECTL{x, y, x + breite(rng), y + 20}, 0});
        }
        auto erwartet = l;
        optimiereNaiv(erwartet, n, 20);
        reports::optimiereBeschriftungen(l, n, 20);
        for (int i = 1; i <= n; ++i) {
            const RECTL& a = l[static_cast<size_t>(i)].Rahmen;
            const RECTL& e = erwartet[static_cast<size_t>(i)].Rahmen;
            ASSERT_EQ(std::tie(a.Left, a.Top, a.Right, a.Bottom), std::tie(e.Left, e.Top, e.Right, e.Bottom))
                << "seed " << seed << " text " << i;
        }
    }
}

TEST(PlanOptimierung, ProgressEveryTenOrFiftyTimes)
{
    for (int n : {25, 1000}) {
        std::vector<PlanBeschriftung> l(static_cast<size_t>(n) + 1);
        std::vector<int32_t> schritte;
        reports::optimiereBeschriftungen(l, n, 10, [&](int32_t a) { schritte.push_back(a); });
        if (n == 25)
            EXPECT_EQ(schritte, (std::vector<int32_t>{10, 20}));
        else
            EXPECT_EQ(schritte.size(), 50u);
    }
}

TEST_F(PlanRenderer, OptimisationMovesComponentTextsOnlyAndShowsProgress)
{
    st().Text[8] = QStringLiteral("M");
    bauteil(8, 1000, 1000, 1000, 1000);
    bauteil(8, 1000, 1000, 1000, 1000);
    std::vector<int32_t> leeren;
    reports::plan().dienste.fortschrittLeeren = [&](int32_t n) { leeren.push_back(n); };
    zeichne();
    auto t = nur(flaeche, Aufnahme::Text);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].y1, t[1].y1);   // Textverteil 0: both where they were put

    flaeche.aufnahmen.clear();
    st().Textverteil = 1;
    zeichne();
    t = nur(flaeche, Aufnahme::Text);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].y1, 1500 - 8);   // above the other: its bottom on the other's top
    EXPECT_EQ(t[1].y1, 1500);
    EXPECT_EQ(leeren, (std::vector<int32_t>{2, 2}));
}

TEST_F(PlanRenderer, WritingKeepsTextsInsideTheSurfaceAndTheFrame)
{
    // Rafter texts start 8 units right of the rafter, at its top; their boxes are measured in
    // the scale font 8 (4 a char) and written in the number font. The frame is -500..10500.
    st().Text[1] = QStringLiteral("ABCD");   // box 16 wide
    struct Fall {
        int32_t x;
        int16_t schrift;
        bool geschrieben;
        double links;
    };
    const Fall faelle[] = {
        {9990, 10, true, 10000 - 16},   // beyond the right edge: ends at the edge, right edge kept
        {5000, 10, true, 5008},
        {9990, 1500, false, 0},         // 10014 + 3000 passes the frame: no room for twice its width
    };
    for (const Fall& f : faelle) {
        core::resetState();
        st().PrintFontSize = f.schrift;
        bauteil(1, f.x, 1000, 1, 100);
        flaeche.aufnahmen.clear();
        zeichne();
        const Aufnahme* t = text(flaeche, QStringLiteral("ABCD"));
        EXPECT_EQ(t != nullptr, f.geschrieben) << f.x;
        if (t && f.geschrieben) {
            EXPECT_EQ(t->x1, f.links) << f.x;
        }
    }
}

TEST_F(PlanRenderer, TextBelowTheFrameIsNotWritten)
{
    auto& a = reports::plan().abbildung;
    a.GesamtMaxY = 100;   // frame -5..105 on a section of 100 mm over 6000 units: 60 a mm
    st().Text[1] = QStringLiteral("S");
    bauteil(1, 1000, 95, 1, 5);   // the text's top at 5700 units, the frame's bottom at 6300
    bauteil(1, 2000, 0, 1, 5);
    zeichne();
    EXPECT_EQ(nur(flaeche, Aufnahme::Text).size(), 2u);
    flaeche.aufnahmen.clear();
    st().PrintFontSize = 700;   // a line 700 high from 5700 reaches below 6300
    zeichne();
    EXPECT_EQ(nur(flaeche, Aufnahme::Text).size(), 1u);
}

} // namespace
