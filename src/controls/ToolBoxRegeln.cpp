/*
 * Answers a panel's pointer and toggle questions from its arguments alone; nothing is kept between
 * calls. The state from hoverZustand goes into hoverBild as an offset, while the press position is
 * passed in again for the zone, drag and click tests. The side styles swap the expanded and
 * collapsed pictures of Style 0.
 */
#include "ToolBoxRegeln.h"
#include "ToolBoxGesicht.h"
#include "core/Syntax.h"
#include <cmath>
#include <limits>

namespace controls {

std::vector<float> sizemeBilder(float von, float bis, int16_t typ)
{
    std::vector<float> bilder;
    if (typ != 1)
        return bilder;
    // From 100 to 200 the step is 10, giving 100, 110 and so on up to 200; a falling range gets a
    // negative step, so the loop test turns round.
    float schritt = (bis - von) / 10.0f;
    if (schritt == 0.0f)
        schritt = 1.0f;
    // The running value in single precision, as the loop variable holds it.
    for (float x = von; schritt > 0.0f ? x <= bis : x >= bis; x = x + schritt)
        bilder.push_back(x);
    return bilder;
}

int32_t hoverZustand(int16_t style, int32_t mx, int32_t my, int breite, int hoehe, int t)
{
    if (style == 0) {
        if (mx < breite && mx > 0)
            return my > 0 && my < t ? 3 : 0;
        return 0;
    }
    if (my < hoehe && my > 0)
        return mx > 0 && mx < t ? 3 : 0;
    return 0;
}

std::optional<int16_t> hoverBild(int16_t style, uint8_t status, int32_t zustand)
{
    // With state 3 and Status 1, Style 0 gives 5 and the side styles 3.
    const auto z = static_cast<int16_t>(zustand);
    if (status == 1)
        return static_cast<int16_t>(style == 0 ? z + 2 : z);
    if (status == 0)
        return static_cast<int16_t>(style == 0 ? z : z + 2);
    return std::nullopt;
}

bool inTitelZone(int16_t style, float x, float y, int32_t downX, int32_t downY, float wTwips, float hTwips,
                 int t)
{
    // The limit t counts as inside here, but titelKlickSchaltet excludes it: with t = 18 a press
    // at 18 passes this test and does not toggle.
    const auto tf = static_cast<float>(t);
    switch (style) {
    case 0:
        return y <= tf && downY <= t && tf < x && x < wTwips - tf;
    case 1:
        return x <= tf && downX <= t && tf < y && y < hTwips - tf;
    case 2:
        return x <= wTwips - tf && static_cast<float>(downX) <= wTwips - tf && tf < y && y < hTwips - tf;
    default:
        return false;
    }
}

bool ziehenBeginnt(int16_t button, float x, float y, int32_t downX, int32_t downY)
{
    // The button value must equal 1, so left and right held together (3) start nothing. From a
    // press at 40, 45 is still no drag, 46 is.
    return button == TasteLinks &&
           (std::fabs(x - static_cast<float>(downX)) > 5.0f || std::fabs(y - static_cast<float>(downY)) > 5.0f);
}

bool titelKlickSchaltet(int16_t style, int16_t button, int32_t downX, int32_t downY, int t)
{
    if (button != TasteLinks)
        return false;
    if (style == 0)
        return downY < t;
    if (style == 1 || style == 2)
        return downX < t;
    return false;
}

std::optional<int16_t> bildNachUmschalten(int16_t style, bool aufgeklappt)
{
    if (style == 0)
        return static_cast<int16_t>(aufgeklappt ? 0 : 2);
    if (style == 1 || style == 2)
        return static_cast<int16_t>(aufgeklappt ? 2 : 0);
    return std::nullopt;
}

std::optional<int16_t> bildNachReToggle(int16_t style, bool aufgeklappt)
{
    if (style == 0)
        return static_cast<int16_t>(aufgeklappt ? 9 : 0);
    if (style == 1 || style == 2)
        return static_cast<int16_t>(aufgeklappt ? 0 : 9);
    return std::nullopt;
}

// 2.5 becomes 2, and 40000 becomes 0 because it does not fit 16 bits.
int ganzePixel(double pixel) { return rundePassend<int16_t>(pixel).value_or(0); }

} // namespace controls
