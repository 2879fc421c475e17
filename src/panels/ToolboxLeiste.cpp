/*
 * Derives the bar's step sizes from its range and scrolls it while a drag hovers. Move events and
 * a 25 ms timer both lead to ziehSchritt, which works from the last pointer height in ziehY_;
 * TScroll_DragOver holds the pace down.
 */
#include "ToolboxLeiste.h"
#include "Toolbox.h"
#include "library/ToolboxGitter.h"
#include <QDragMoveEvent>

namespace panels {

ToolboxLeiste::ToolboxLeiste(QWidget* parent) : QScrollBar(Qt::Vertical, parent)
{
    setObjectName(QStringLiteral("TScroll"));
    setAcceptDrops(true);
    ziehTakt_.setInterval(25);
    connect(&ziehTakt_, &QTimer::timeout, this, &ToolboxLeiste::ziehSchritt);
}

QSize ToolboxLeiste::sizeHint() const { return QSize(Breite, QScrollBar::sizeHint().height()); }

void ToolboxLeiste::sliderChange(SliderChange change)
{
    QScrollBar::sliderChange(change);
    if ((change != SliderRangeChange && change != SliderStepsChange) || setztSchritte_)
        return;
    // The range is the canvas height less the bar's; the steps follow from it alone.
    const library::ToolScroll w = library::toolScrollWerte(maximum(), 0);
    // Both setters call sliderChange again with SliderStepsChange; the flag ends that recursion.
    // Steps set from outside find it clear and are overwritten here.
    setztSchritte_ = true;
    setSingleStep(w.klein);
    setPageStep(w.gross);
    setztSchritte_ = false;
}

void ToolboxLeiste::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt sends moves only to a widget that accepted the enter event, so it is accepted although
    // nothing can be dropped.
    event->accept();
    ziehY_ = event->position().toPoint().y();
    ziehTakt_.start();
}

void ToolboxLeiste::dragMoveEvent(QDragMoveEvent* event)
{
    // Nothing is dropped on the bar.
    event->ignore();
    ziehY_ = event->position().toPoint().y();
    ziehSchritt();
}

void ToolboxLeiste::dragLeaveEvent(QDragLeaveEvent* event)
{
    ziehTakt_.stop();
    QScrollBar::dragLeaveEvent(event);
}

void ToolboxLeiste::dropEvent(QDropEvent* event)
{
    ziehTakt_.stop();
    event->ignore();
}

void ToolboxLeiste::ziehSchritt()
{
    if (const auto neu = TScroll_DragOver(ziehY_, height(), value(), minimum(), maximum(), singleStep()))
        setValue(*neu);
}

} // namespace panels
