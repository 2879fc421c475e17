/*
 * Turns mouse and wheel input over the plan picture into changes of the shared plan state, the
 * window in its mapping and the zoom and offsets in its set-up, and then asks for a redraw through
 * anpassen. A gesture runs through druck, bewegung and los, with mausModus carrying its kind from
 * one to the next. Positions are converted with the mapping the last drawing left behind, so a
 * plan has to be drawn before they mean anything.
 */
#include "PlanNavigation.h"
#include "PlanState.h"
#include "core/Syntax.h"
#include "platform/Ui.h"
#include <algorithm>
#include <cmath>

namespace reports {

namespace {

// The position is rounded to whole target units before it is mapped; a coordinate that cannot be
// mapped comes out as 0.
PlanPunkt aufDach(QPointF p)
{
    PlanPunkt bild{rundeBegrenzt(p.x()), rundeBegrenzt(p.y())}, dach;
    punktAufDach(bild, dach, plan().abbildung);
    return dach;
}

// Limits the zoom downwards only: 0.5 becomes 1, a large value stays.
void zoomSetzen(double z)
{
    plan().aktSetup.Zoom = std::max(PlanNavigation::ZoomMin, static_cast<float>(z));
}

// The section widened (faktor > 0) or narrowed about itself; the second edge moves by the
// share of the range the first edge already moved to, as the plan has always done.
void aendereFenster(double faktor)
{
    // With 0 to 10000 and faktor 0.1 the first edge goes to -1000 and the second to 10000 + 11000
    // * 0.1 = 11100.
    PlanAbbildung& a = plan().abbildung;
    const double w = static_cast<double>(a.GesamtMaxX) - a.GesamtMinX;
    a.GesamtMinX = rundeBegrenzt(a.GesamtMinX - w * faktor);
    a.GesamtMaxX = rundeBegrenzt(a.GesamtMaxX + (static_cast<double>(a.GesamtMaxX) - a.GesamtMinX) * faktor);
    const double h = static_cast<double>(a.GesamtMaxY) - a.GesamtMinY;
    a.GesamtMinY = rundeBegrenzt(a.GesamtMinY - h * faktor);
    a.GesamtMaxY = rundeBegrenzt(a.GesamtMaxY + (static_cast<double>(a.GesamtMaxY) - a.GesamtMinY) * faktor);
}

// Calling an empty std::function throws, so a callback the window has not set is passed over.
void rufe(const std::function<void()>& f)
{
    if (f)
        f();
}

} // namespace

void PlanNavigation::druck(QPointF p, Qt::MouseButton)
{
    // A second button pressed during a gesture does not restart it; los sets the mode back to 0.
    if (mausModus != 0)
        return;
    mausStart = p;
    bandSichtbar = false;
    mausModus = 1;
    // The press counts as the corner when the point 64 units further right and down reaches the
    // window's end on both axes. ZoomStart keeps the zoom of that moment as the base for the whole
    // drag.
    const PlanPunkt ecke = aufDach(p + QPointF(64, 64));
    const PlanAbbildung& a = plan().abbildung;
    if (ecke.x >= a.GesamtMaxX && ecke.y >= a.GesamtMaxY) {
        plan().aktSetup.ZoomStart = plan().aktSetup.Zoom;
        mausModus = 11;
    }
}

void PlanNavigation::bewegung(QPointF p, Qt::MouseButtons knoepfe, Qt::KeyboardModifiers tasten)
{
    // No movement yet, so the gesture can still end as a click.
    if (p == mausStart)
        return;
    rufe(textfelderZeigen);
    if (knoepfe == Qt::NoButton)
        return;
    mausAkt = p;
    // A coordinate of exactly 0 counts as no position, which is also what los leaves behind.
    if (mausStart.x() != 0 && mausStart.y() != 0 && mausAkt.x() != 0 && mausAkt.y() != 0) {
        PlanAbbildung& a = plan().abbildung;
        if (knoepfe & Qt::RightButton) {
            // The band keeps the page's proportions.
            const QSizeF s = seite ? seite() : QSizeF(1, 1);
            // On a page 12000 wide and 16000 high, 300 to the right gives 400 down. A page without
            // width leaves the pointer's own y.
            const double yb = s.width() > 0 ? (p.x() - mausStart.x()) * s.height() / s.width() + mausStart.y() : p.y();
            bandEcke = QPointF(p.x(), yb);
            mausAkt.setY(yb);
        } else if (mausModus == 11) {
            const PlanPunkt s = aufDach(mausStart), z = aufDach(mausAkt);
            // The drag counts twice against the window's width: from zoom 100, 1000 mm to the
            // right in a width of 10000 gives 100 * 12000 / 10000 = 120.
            const double w = static_cast<double>(a.GesamtMaxX) - a.GesamtMinX;
            if (w != 0)
                zoomSetzen(plan().aktSetup.ZoomStart * (2.0 * (z.x - s.x) + w) / w);
            rufe(anpassen);
        } else {
            // Mode 2 tells los that this was a pan. The start follows the pointer, so without it a
            // release at the last position would pass for a click and bring up the questions.
            mausModus = 2;
            const PlanPunkt s = aufDach(mausStart), z = aufDach(mausAkt);
            // Start minus end, so a drag to the right lowers the x values and the roof follows the
            // pointer.
            const int32_t dx = s.x - z.x, dy = s.y - z.y;
            if (tasten & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
                a.GesamtMinX += dx;
                a.GesamtMaxX += dx;
                a.GesamtMinY += dy;
                a.GesamtMaxY += dy;
            } else {
                plan().aktSetup.XOff += dx;
                plan().aktSetup.YOff += dy;
            }
            rufe(anpassen);
            mausStart = mausAkt;
        }
    }
    band = QRectF(mausStart, mausAkt).normalized();
    bandSichtbar = true;
}

void PlanNavigation::los(QPointF p, Qt::MouseButton knopf)
{
    mausAkt = p;
    bandSichtbar = false;
    if (knopf != Qt::LeftButton) {
        PlanAbbildung& a = plan().abbildung;
        // A release level with or left of the start, a plain click included, widens the window
        // instead of using the band.
        if (mausStart.x() >= mausAkt.x()) {
            aendereFenster(0.1);
        } else {
            const PlanPunkt e1 = aufDach(mausStart), e2 = aufDach(bandEcke);
            if (knopf == Qt::RightButton) {
                // Rounds down to full hundreds, below zero too: 1234 gives 1200 and -150 gives
                // -200. The far edges get 100 more, so the band's end stays inside.
                auto unten = [](int32_t v) { return static_cast<int32_t>(std::floor(v / 100.0) * 100); };
                a.GesamtMinX = unten(e1.x);
                a.GesamtMinY = unten(e1.y);
                a.GesamtMaxX = unten(e2.x) + 100;
                a.GesamtMaxY = unten(e2.y) + 100;
            } else {
                plan().aktSetup.XOff += e1.x - e2.x;
                plan().aktSetup.YOff += e1.y - e2.y;
            }
        }
        mausStart = mausAkt = QPointF(0, 0);
        rufe(anpassen);
    } else if (mausModus != 2 && p == mausStart) {
        rufe(textfeldModusNull);
        platform::UiServices& ui = platform::ui();
        // The two questions are independent: either answer leaves the other open.
        if (ui.messageBox(QStringLiteral("Sollen die Textfelder in Grundposition gebracht werden ?"),
                          platform::MsgButtons::YesNo, platform::MsgIcon::Question, QString(), 1) == platform::Yes)
            rufe(textfelderGrundposition);
        if (ui.messageBox(QStringLiteral("Soll wieder das ganze Dach dargestellt werden ?"), platform::MsgButtons::YesNo,
                          platform::MsgIcon::Question, QString(), 1) == platform::Yes) {
            rufe(setv);
            rufe(anpassen);
        }
    }
    mausModus = 0;
}

void PlanNavigation::rad(int tasten, int rotation)
{
    PlanSetup& s = plan().aktSetup;
    // A step down from zoom 2 ends at the lower limit of 1, not at 0. Keys other than 0 and 4
    // change nothing, but the plan is still redrawn.
    if (tasten == 0)
        zoomSetzen(rotation > 0 ? s.Zoom - 2.0 : s.Zoom + 3.0);
    else if (tasten == 4)
        aendereFenster(rotation > 0 ? 0.05 : -0.05);
    rufe(anpassen);
}

} // namespace reports
