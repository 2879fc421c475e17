#pragma once
#include "core/Bauteil.h"
#include <QString>
#include <array>
#include <cstdint>

namespace drawing {

// The view of the roof desk: which millimetres of the roof plane the desk shows and at which
// scale. The desk is measured in pixels (x right, y down, (0, 0) top left); the roof in whole
// millimetres from its zero point.
//
// The methods are pure functions of the values; the commands that also touch the view
// fields, the redraw and the user (initform, zoom) are the free functions below.
struct DeskAnsicht {
    int32_t DeskBreite = 20000;   // visible width in mm
    int32_t NullpunktX = -2000;   // roof x at pixel column 0
    int32_t NullpunktY = -2000;   // roof y at pixel row 0
    float mmProPixel = 0;         // computed by machxy
    float PixelProMm = 0;
    int16_t Detailansicht = 0;    // 1 at 40 pixels per metre or more
    int32_t DachBreite = 16000;   // roof size as the view uses it
    int32_t DachHoehe = 8000;
    int16_t AnsichtSperre = 0;    // set while code fills the view fields

    // Inner size of the desk in pixels; the main window's resize handler sets it. The desk
    // has no border, so its outer size is the same.
    int32_t PDeskBreite = 0;
    int32_t PDeskHoehe = 0;

    // The hidden view fields: Texti(1) desk width, (3) and (4) zero point, (5) and (6) roof
    // size; the scroll bar HScroll1 holds a desk width between 1000 and 32000.
    std::array<QString, 7> Texti;
    int32_t HScroll1 = HScrollMin;
    static constexpr int32_t HScrollMin = 1000;
    static constexpr int32_t HScrollMax = 32000;

    // Scale from DeskBreite and the desk width. A desk of zero width keeps the old scale.
    void machxy();
    // Fits the whole roof into the desk with a margin factor (0 means 1.02). The roof's
    // height or width decides; the roof sits near the top with 1/20 of the spare height above.
    void machDeskGanzesDach(float faktor);

    int32_t PixelX(int32_t xmm) const;
    int32_t PixelY(int32_t ymm) const;
    // A desk pixel column or row as roof millimetres and a length in pixels as millimetres,
    // rounded halves to even: pixels x mmProPixel (+ the zero point).
    int32_t mmX(float px) const;
    int32_t mmY(float py) const;
    int32_t mmLaenge(float px) const;
    // Millimetre rectangle to desk pixels.
    void rectAufDesk(const RECTL& src, RECTL& dst) const;
    // Size of a millimetre rectangle in pixels, placed at the origin.
    void rectGroesseAufDesk(const RECTL& src, RECTL& dst) const;
    // Millimetre rectangle relative to a reference point (mm) in pixels.
    void rectRelativAufDesk(int32_t refX, int32_t refY, const RECTL& src, RECTL& dst) const;
};

// Intersection of two rectangles, right and bottom exclusive: an empty rectangle meets
// nothing. Without overlap the result is (0, 0, 0, 0) and
// the return value 0.
int32_t schnittRechteck(RECTL& result, const RECTL& a, const RECTL& b);

// ---- Commands on the shared view (drawing::state().ansicht) --------------------------

void machxy();
void machDeskGanzesDach(float faktor);
int32_t PixelX(int32_t xmm);
int32_t PixelY(int32_t ymm);
void rectAufDesk(const RECTL& src, RECTL& dst);
void rectGroesseAufDesk(const RECTL& src, RECTL& dst);
void rectRelativAufDesk(int32_t refX, int32_t refY, const RECTL& src, RECTL& dst);

// The default view at start-up: desk 20000 mm wide, zero point -2000/-2000, roof 16000 x 8000.
void initform();

// The zoom command of the view menu and of every other zoom request:
// 0 centre at 25 mm per pixel, 1 zoom in, 2 zoom out, 3 whole roof, 4 wheel towards the user
// (widen 15 %), 5 wheel away (narrow), 6 nudge the scale (re-render all), 11/12 overview
// navigator. Limits 1000 and 200000 mm are told in a message box.
void m_bauteil_zoomin_Click(int index);

// The desk width and the zero point into the view fields Texti(1), (3) and (4), with their
// change rules held off (AnsichtSperre) while they are written.
void schreibeAnsichtsfelder();

// The view fields as plain values with the rules of their change handlers. Setting a text
// that differs from the stored one runs the change rule.
void setzeTexti(int index, const QString& text);
void Texti_Change(int index);
// Returns false when the value is outside the scroll bar's range (the value stays).
bool setzeHScroll1(int32_t value);
void HScroll1_Change();

} // namespace drawing
