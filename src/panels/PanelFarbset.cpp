/*
 * Gives the side panels their colours, tag and picture holder. The gradient and label colours come
 * from the shared colour set; the container and title bar backgrounds are copied from the first
 * panel of the same array. The panels take the values as they are at the call, so a changed colour
 * set needs another call.
 */
#include "PanelFarbset.h"
#include "controls/Farben.h"
#include "controls/ctlToolBox.h"
#include "core/Panelfarben.h"

namespace panels {

namespace {

int32_t rgb(const core::PanelRGB& f) { return controls::farbeRGB(f.rot, f.gruen, f.blau); }

} // namespace

void init_cxyfarben(const PanelFelder& felder, controls::Picholder* cx_ph)
{
    // Goes by position: the order must match that of felder, which may hold four arrays at most.
    static const char* const Namen[4] = {"CX", "CY", "CZ", "CW"};
    const core::Panelfarben& c = core::panelfarben();
    for (size_t f = 0; f < felder.size(); ++f) {
        const std::vector<controls::ctlToolBox*>& feld = felder[f];
        // Without a panel at index 0 there is no source for the backgrounds, so the whole array is
        // left untouched.
        if (feld.empty() || !feld[0])
            continue;
        for (size_t i = 0; i < feld.size(); ++i) {
            controls::ctlToolBox* p = feld[i];
            if (!p)
                continue;
            p->setContainerBackColor(feld[0]->ContainerBackColor());
            p->setTitleBarBackColor(feld[0]->TitleBarBackColor());
            p->setGradientEndColor(rgb(c.GradientEndColor));
            p->setGradientStartColor(rgb(c.GradientStartColor));
            p->setGradientEndColor2(rgb(c.GradientEndColor2));
            p->setGradientStartColor2(rgb(c.GradientStartColor2));
            p->setGradientEndColor3(rgb(c.GradientEndColor3));
            p->setGradientStartColor3(rgb(c.GradientStartColor3));
            p->setLabelColor(rgb(c.LabelColor));
            // Null places still count, so the number is the array index: the third place of the
            // first array is "CX2" even if the second is null.
            p->setTag(QString::fromLatin1(Namen[f]) + QString::number(i));
            p->setPicholder(cx_ph);
        }
    }
}

} // namespace panels
