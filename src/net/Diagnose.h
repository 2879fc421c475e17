#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// Developer diagnostics of the main window: the resource line of the side panel "Resourcen"
// and the control list of the test window Form6. The window side (app) reads the widgets.
namespace net {

// What the resource line shows, read from the desk, the buffers and the process.
struct Ressourcen {
    float mmProPixel = 0;     // view scale, millimetres per desk pixel
    int32_t PufferZahl = 0;   // entries of the buffer table
    int32_t gdi = 0;          // the process's graphics objects (here: open handles)
    int32_t bauteile = 0;     // placed components
    int32_t puMax = 0;        // highest index of the buffer images pPuffer
    int32_t pbMax = 0;        // highest index of the component images pBauteil
};

// "400px P: 3 GDI: 412 Bt:57 Pu:3 Pb:60"; nothing when the scale gives no whole number
// (0 or not finite): the label then keeps its text.
std::optional<QString> ressourcenZeile(const Ressourcen& r);
// The current values of the desk, the buffers and the process.
Ressourcen aktuelleRessourcen();
// The pixel area of the picture buffers 1..PufferZahl as a 32-bit sum; throws when a buffer
// image is missing or the sum leaves 32 bits.
int32_t pPufferSpeicherBytes();
// Label11(3): the area with its leading blank; nothing when pPufferSpeicherBytes fails.
std::optional<QString> pufferSpeicherZeile();

// One control of a window for Flimmertest: its name (array index included), its type and
// the name of its container (empty for none).
struct ControlEintrag {
    QString name;
    QString typ;
    QString container;
};
// The numbered lines "1PDesk QGraphicsView Rahmen" of the controls, those that contain the
// filter (case-sensitive) or all for an empty filter.
QStringList flimmerZeilen(const QList<ControlEintrag>& controls, const QString& filter);

} // namespace net
