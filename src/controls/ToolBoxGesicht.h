#pragma once
#include "core/Panelfarben.h"
#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <cstdint>
#include <optional>

class QPainter;

// The arithmetic of a tool-box panel's face: body stripes, title rows or columns and the
// title text. The panel paints with it into its buffer; tests call it directly.

namespace controls {

// One gradient, its start and end split into red, green and blue.
struct Verlauf {
    core::PanelRGB start;
    core::PanelRGB ende;
};

struct ToolBoxFlaeche {
    int16_t style = 0;       // 0 title bar on top; 1 and 2 title strip at the side
    bool noGradient = false;
    uint8_t status = 0;      // 0 expanded: the title takes titelOffen, else titelZu
    int t = 18;              // title thickness in pixels
    Verlauf koerper;
    Verlauf titelOffen;
    Verlauf titelZu;
};

// The shaping of the title-bar gradient, in single precision: a / 10 up to 0.2, a × 0.2 from
// 0.201 to 0.45, a × 0.8 from 0.4501 to 0.8, a × 0.9 from 0.801 to 1; 0 elsewhere, the gaps
// between the ranges included.
float fbx(float a);

// The thickness of the body stripes across a length: length div 255, at least 1.
int streifenDicke(int laenge);

// Paints the body stripes and the title rows (Style 0) or columns (Styles 1 and 2) of a face
// W × H pixels. Nothing with noGradient or a style outside 0 to 2.
void malToolBoxFlaeche(QPainter& p, int W, int H, const ToolBoxFlaeche& f);

// The title font: the control's font with its size turned into pixels at dpiY (point size
// rounded, halves to even, times dpiY / 72, rounded), weight 700 when bold else 400,
// antialiased.
QFont titelSchrift(const QFont& controlFont, int dpiY, bool fett);

// Draws the title transparently, the point being the top left of the text cell: Style 0 at
// (22, 2) across; Style 1 at (2, tw + 22) and Style 2 at (W − 22, tw + 18), turned upward by
// 90°, tw being the title's width in that font. Other styles and an empty title
// draw nothing.
// Draws a title transparently with the top left of its text cell at `punkt`, turned upward
// by 90° when `gedreht`; characters the ANSI code page cannot hold show as "?".
void malTitelAn(QPainter& p, QPointF punkt, bool gedreht, const QString& title, const QFont& schrift,
                const QColor& farbe);
// The width in pixels of a title written with malTitelAn on that painter's device.
int titelBreite(QPainter& p, const QString& title, const QFont& schrift);

void malToolBoxTitel(QPainter& p, int W, int16_t style, const QString& title, const QFont& schrift,
                     const QColor& farbe);

} // namespace controls
