/*
 * Computes scale and offsets that carry roof rectangles to the plan panel or the printer page, and
 * the section a zoomed plan shows. Both mappings overwrite the same shared plan state, so it
 * describes whichever ran last. The two use the offsets differently: the panel subtracts
 * millimetres before scaling, the page adds drawing units after it.
 */
#include "PlanAbbildung.h"
#include "DrawingState.h"
#include "Runden.h"

namespace drawing {

bool rectAufPBlue(const RECTL& src, RECTL& dst, float pBlueScaleHeight)
{
    PlanAbbildung& p = state().plan;
    const int32_t dachHoehe = state().ansicht.DachHoehe;
    constexpr int32_t rand = -500;
    // Subtracting the negative margin adds 500: a roof 9500 high on a panel of 500 gives 500 /
    // 10000 = 0.05, and a left edge at 0 lands on 25.
    const double nenner = static_cast<double>(dachHoehe) - rand;
    if (nenner == 0)
        return false;
    p.PlanOffsetX = rand;
    p.PlanOffsetY = rand;
    p.PlanFaktor = static_cast<float>(pBlueScaleHeight / nenner);
    // Reading the stored float back makes the rectangle use the very factor that later readers
    // see.
    const double f = p.PlanFaktor;
    dst.Left = rundeBegrenzt(f * (static_cast<double>(src.Left) - p.PlanOffsetX));
    dst.Right = rundeBegrenzt(f * (static_cast<double>(src.Right) - p.PlanOffsetX));
    dst.Top = rundeBegrenzt(f * (static_cast<double>(src.Top) - p.PlanOffsetY));
    dst.Bottom = rundeBegrenzt(f * (static_cast<double>(src.Bottom) - p.PlanOffsetY));
    return true;
}

bool rectAufDrucker(const RECTL& src, RECTL& dst, float druckerBreite, float druckerHoehe,
                    float planZoomProzent)
{
    const int32_t dachBreite = state().ansicht.DachBreite;
    const int32_t dachHoehe = state().ansicht.DachHoehe;
    const double pw = druckerBreite;
    const double ph = druckerHoehe;
    // The negated comparisons also refuse a size that is not a number. The stored mapping keeps
    // its previous values here.
    if (dachBreite <= 0 || dachHoehe <= 0 || !(pw > 0) || !(ph > 0)) {
        // No roof or no page: nothing to map and nothing to print.
        dst = RECTL{};
        return false;
    }
    PlanAbbildung& p = state().plan;
    const double q = static_cast<double>(dachHoehe) / dachBreite;
    // The page is relatively taller than the roof: the width decides.
    const double f = (ph / pw >= q) ? pw / dachBreite : ph / dachHoehe;
    p.PlanFaktor = static_cast<float>(f * planZoomProzent / 100.0);
    const double k = p.PlanFaktor;
    p.PlanOffsetX = rundeBegrenzt(pw / 2 - k * dachBreite / 2);
    p.PlanOffsetY = rundeBegrenzt(ph / 2 - k * dachHoehe / 2);
    dst.Left = rundeBegrenzt(k * src.Left + p.PlanOffsetX);
    dst.Right = rundeBegrenzt(k * src.Right + p.PlanOffsetX);
    dst.Top = rundeBegrenzt(k * src.Top + p.PlanOffsetY);
    dst.Bottom = rundeBegrenzt(k * src.Bottom + p.PlanOffsetY);
    return true;
}

void planAusschnitt(const RECTL& rect, RECTL& ausschnitt, int /*druck*/, int32_t dx, int32_t dy,
                    float planZoomProzent)
{
    const float z = planZoomProzent / 100.0f;
    // A zoom of 0 would divide by zero; ausschnitt stays as it was.
    if (z == 0)
        return;
    const double cx = (static_cast<double>(rect.Left) + rect.Right) / 2;
    const double cy = (static_cast<double>(rect.Top) + rect.Bottom) / 2;
    // Half the window's width: edges 0 and 1000 at 200 percent give 250, so the window runs from
    // 250 to 750 before dx.
    const double hw = (static_cast<double>(rect.Right) - rect.Left) / z / 2;
    const double hh = (static_cast<double>(rect.Bottom) - rect.Top) / z / 2;
    setzeLong(ausschnitt.Left, cx - hw + dx);
    setzeLong(ausschnitt.Right, cx + hw + dx);
    setzeLong(ausschnitt.Top, cy - hh + dy);
    setzeLong(ausschnitt.Bottom, cy + hh + dy);
}

} // namespace drawing
