/*
 * Builds the scrolling frame round the toolbox grid and sizes the grid itself, on every resize of
 * the area and whenever the grid reports a new layout.
 */
#include "ToolboxFlaeche.h"
#include "ToolboxLeiste.h"
#include "ToolboxZellen.h"
#include <algorithm>

namespace panels {

ToolboxFlaeche::ToolboxFlaeche(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("PToolContainer"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    leiste_ = new ToolboxLeiste;
    setVerticalScrollBar(leiste_);
    setWidgetResizable(false);
    gitter_ = new ToolboxZellen;
    setWidget(gitter_);
    connect(gitter_, &ToolboxZellen::kanvasGeaendert, this, &ToolboxFlaeche::passeAn);
}

void ToolboxFlaeche::passeAn()
{
    // The bar always shows, so its width comes off even with nothing to scroll; an area narrower
    // than the bar gives 0.
    const int breite = std::max(0, width() - leiste_->sizeHint().width());
    // A grid shorter than the area still fills it, so the bar has nothing to scroll.
    gitter_->resize(breite, std::max(gitter_->kanvasHoehe(), height()));
}

void ToolboxFlaeche::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    passeAn();
}

} // namespace panels
