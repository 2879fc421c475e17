/*
 * Computes the toolbox geometry in pixels without drawing anything. setzeToolSpalten derives the
 * cell size from the canvas width, legeToolboxAus then stores each cell's position in the map, and
 * toolZelleBei turns a mouse point back into a cell, whose inner coordinates toolZone splits into
 * click areas. After a change of size or cell count the layout has to run again, because hit
 * testing uses both the current size and the stored positions.
 */
#include "ToolboxGitter.h"
#include "LibraryState.h"
#include "core/Syntax.h"
#include <algorithm>
#include <cmath>

namespace library {

namespace {

constexpr int32_t BandHoehe = 11;     // the top band: y 0 to 11
constexpr int32_t DrehKnopf = 12;     // the turn button: the last 12 pixels of the band
constexpr int32_t BildLinks = 7;
constexpr int32_t BildOben = 5;
constexpr int32_t BildRand = 10;

// At least 1, since the layout and the hit test divide by it.
int32_t spalten() { return std::max<int32_t>(state().ToolSpalten, 1); }

} // namespace

int32_t toolZellenBreite()
{
    const State& s = state();
    return s.ToolBreite + 2 * s.ToolAbstand;
}

int32_t toolZellenHoehe()
{
    const State& s = state();
    return s.ToolHoehe + s.ToolLabelHoehe + 2 * s.ToolAbstand;
}

ToolSpaltenMass toolSpaltenMass(int32_t anzahl, int32_t abstand, int32_t kanvasBreite)
{
    ToolSpaltenMass m;
    m.spalten = std::max<int32_t>(anzahl, 1);
    // Integer division, so leftover pixels stay free at the right. With 3 columns, margin 2 and a
    // canvas of 301 the picture is 100 - 4 = 96 wide and the cell 100.
    m.breite = kanvasBreite / m.spalten - 2 * abstand;
    return m;
}

void setzeToolSpalten(int32_t anzahl, int32_t kanvasBreite)
{
    State& s = state();
    const ToolSpaltenMass m = toolSpaltenMass(anzahl, s.ToolAbstand, kanvasBreite);
    s.ToolSpalten = m.spalten;
    s.ToolBreite = m.breite;
    // The picture area is square; the caption band comes on top of this height.
    s.ToolHoehe = m.breite;
}

int32_t legeToolboxAus()
{
    State& s = state();
    const int32_t b = toolZellenBreite();
    const int32_t h = toolZellenHoehe();
    const int32_t n = std::min<int32_t>(s.AnzahlToolMap, static_cast<int32_t>(s.ToolMap.size()) - 1);
    int32_t x = 0;
    int32_t y = 0;
    int32_t letzteReihe = 0;
    for (int32_t i = 1; i <= n; ++i) {
        ToolRef& r = s.ToolMap[static_cast<size_t>(i)];
        r.X = x;
        r.Y = y;
        letzteReihe = y;
        x += b;
        if (i % spalten() == 0) {
            y += h;
            x = 0;
        }
    }
    // Uses the row of the last cell and not y, which has already moved on when that row is full.
    // With 6 cells, 3 columns and a cell height of 119, y ends at 238 and the result is 119 + 119
    // = 238. An empty map gives one row.
    return letzteReihe + h;
}

ToolScroll toolScrollWerte(int32_t kanvasHoehe, int32_t leistenHoehe)
{
    ToolScroll w;
    w.max = std::max<int32_t>(kanvasHoehe - leistenHoehe, 0);
    // A step of 0 would leave the arrows without effect.
    w.klein = std::max<int32_t>(rundeBegrenzt(w.max / 16.0), 1);
    w.gross = std::max<int32_t>(rundeBegrenzt(w.max / 8.0), 1);
    return w;
}

QRect toolBildRechteck(int32_t pw, int32_t ph, int32_t W, int32_t H)
{
    if (pw <= 0 || ph <= 0 || W <= 0 || H <= 0)
        return {};
    // Single precision, as the ratio has always been computed.
    const float r = (static_cast<float>(ph) / static_cast<float>(pw)) /
                    (static_cast<float>(H) / static_cast<float>(W));
    int32_t x = BildLinks;
    int32_t y = BildOben;
    int32_t b = W - BildRand;
    int32_t h = H - BildRand;
    // Above 1 the picture is taller in proportion than the area, so the height is filled and the
    // width shrinks. In a 96 by 96 area a 100 by 200 picture has ratio 2 and width 48, giving x 7
    // + 24 = 31, y 5, width 38 and height 86.
    if (r > 1.0f) {
        const float breite = static_cast<float>(W) / r;
        x += rundeBegrenzt((static_cast<float>(W) - breite) / 2.0f);
        b = rundeBegrenzt(breite - BildRand);
    } else {
        const float hoehe = r * static_cast<float>(H);
        y += rundeBegrenzt((static_cast<float>(H) - hoehe) / 2.0f);
        h = rundeBegrenzt(hoehe - BildRand);
    }
    // A picture narrower than the margins (a rail) gets a negative size: the stretch then
    // covers the strip from the left edge back by that much, as a mirrored blit would.
    if (b < 0) {
        x += b;
        b = -b;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    return QRect(x, y, b, h);
}

QRect toolBildRechteck(int32_t pw, int32_t ph)
{
    return toolBildRechteck(pw, ph, state().ToolBreite, state().ToolHoehe);
}

QRect toolBeschriftungRechteck()
{
    const int32_t h = state().ToolLabelHoehe;
    return QRect(2, toolZellenHoehe() - h, std::max<int32_t>(toolZellenBreite() - 6, 0), h);
}

ToolZone toolZone(int32_t x, int32_t y, bool modulZelle)
{
    if (y > BandHoehe)
        return ToolZone::Zelle;
    if (!modulZelle)
        return ToolZone::Band;
    const int32_t w = toolZellenBreite();
    // Tested before the left half, so the turn button wins where a narrow cell makes both overlap.
    // In a cell 100 wide, x from 88 turns, x up to 50 is Leistung, and 51 to 87 is plain band.
    if (x >= w - DrehKnopf)
        return ToolZone::Drehen;
    if (static_cast<double>(x) <= w / 2.0)
        return ToolZone::Leistung;
    return ToolZone::Band;
}

int32_t toolZelleBei(int32_t x, int32_t y, int32_t* zelleX, int32_t* zelleY)
{
    const State& s = state();
    const int32_t b = toolZellenBreite();
    const int32_t h = toolZellenHoehe();
    if (x < 0 || y < 0 || b <= 0 || h <= 0)
        return 0;
    const int32_t spalte = x / b;
    // Points in the leftover strip right of the last column would otherwise count as a cell of the
    // next row.
    if (spalte >= spalten())
        return 0;
    const int64_t i = static_cast<int64_t>(y / h) * spalten() + spalte + 1;
    const int32_t n = std::min<int32_t>(s.AnzahlToolMap, static_cast<int32_t>(s.ToolMap.size()) - 1);
    if (i > n)
        return 0;
    const ToolRef& r = s.ToolMap[static_cast<size_t>(i)];
    // Positions not yet laid out for the current size give no hit. On 0 the output parameters stay
    // untouched.
    if (!QRect(r.X, r.Y, b, h).contains(x, y))
        return 0;
    if (zelleX)
        *zelleX = x - r.X;
    if (zelleY)
        *zelleY = y - r.Y;
    return static_cast<int32_t>(i);
}

} // namespace library
