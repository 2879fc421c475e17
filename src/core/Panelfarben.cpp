/*
 * Keeps one set of panel colours for the whole program, made on first use and handed out by
 * reference, so a change through it shows everywhere.
 */
#include "Panelfarben.h"

namespace core {

Panelfarben& panelfarben()
{
    static Panelfarben p;
    return p;
}

std::array<PanelRGB*, 7> farbsetFolge(Panelfarben& p)
{
    // Start and end alternate here, unlike the struct's own order.
    return {&p.GradientStartColor, &p.GradientEndColor, &p.GradientStartColor2, &p.GradientEndColor2,
            &p.GradientStartColor3, &p.GradientEndColor3, &p.LabelColor};
}

void resetPanelfarben() { panelfarben() = Panelfarben(); }

void startColors()
{
    Panelfarben& p = panelfarben();
    p.GradientStartColor = {111, 111, 111};
    p.GradientStartColor2 = {89, 69, 19};
    p.GradientStartColor3 = {89, 69, 19};
    p.GradientEndColor = {222, 222, 222};
    p.GradientEndColor2 = {251, 182, 0};
    p.GradientEndColor3 = {251, 182, 0};
}

} // namespace core
