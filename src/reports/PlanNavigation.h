#pragma once
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <Qt>
#include <functional>

// Moving about in the plan picture with the mouse and the wheel: pan (XOff, YOff), moving the
// section (the Gesamt fields of the plan mapping), the zoom drag from the section's lower right
// corner, the right-button band that becomes the section, widening by a tenth, and the wheel's
// zoom steps. Positions are twips of the plan picture; they map onto the roof through the
// mapping the renderer left. Windowless: the plan window forwards its mouse to it.
namespace reports {

class PlanNavigation {
public:
    // Fit and redraw (the window's Form_Resize), the whole roof again (setv), showing the
    // text fields, putting them back to their first places, and ending a field drag.
    std::function<void()> anpassen;
    std::function<void()> setv;
    std::function<void()> textfelderZeigen;
    std::function<void()> textfelderGrundposition;
    std::function<void()> textfeldModusNull;
    // The printer page in twips (the band keeps its shape).
    std::function<QSizeF()> seite;

    void druck(QPointF p, Qt::MouseButton knopf);
    void bewegung(QPointF p, Qt::MouseButtons knoepfe, Qt::KeyboardModifiers tasten);
    void los(QPointF p, Qt::MouseButton knopf);
    // One wheel step (or several) over the picture: rotation > 0 away from the user; keys 4 is
    // Shift (the section grows or shrinks by 5 %), else the zoom goes down 2 or up 3.
    void rad(int tasten, int rotation);

    int mausModus = 0;   // 0 idle, 1 a button down, 2 panning or moving, 11 zoom drag
    QPointF mausStart, mausAkt, bandEcke;
    // The transient outline: the band while the right button is held, a dot while panning.
    bool bandSichtbar = false;
    QRectF band;

    // The lowest zoom: 0 would divide by zero and below it the plan would be mirrored.
    static constexpr float ZoomMin = 1.0f;
};

} // namespace reports
