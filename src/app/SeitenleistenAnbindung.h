#pragma once
#include "panels/PanelFarbset.h"
#include <array>
#include <memory>
#include <vector>

namespace panels {
class FlipHalter;
class ToolBoxPanel;
class WidgetLeiste;
} // namespace panels

namespace app {

class MDIForm1;

// Ties the main window's 23 side panels, four bars and holders to the panel model
// (panels::state().seitenleisten) and installs the services that set them up, lay them out
// and keep their arrangement: init_cxy and the container table for the settings,
// belegeContainerGrund and the filled bar lists for the start-up, check_cx_alle for the
// window's layout. A panel the user toggles lays its bar out anew. Lives as long as the window.
class SeitenleistenAnbindung {
public:
    explicit SeitenleistenAnbindung(MDIForm1& w);
    ~SeitenleistenAnbindung();

    // The set-up at start, each step on its own: the picture holder to the bar holders, the
    // panel colours, the parking box hidden, the container table read, the panels placed and
    // the bars laid out.
    void init_cxy();
    // The real panels, cx, cy, cz, cw.
    const panels::PanelFelder& felder() const { return felder_; }

private:
    MDIForm1& w_;
    panels::PanelFelder felder_;
    std::vector<std::unique_ptr<panels::ToolBoxPanel>> panels_;
    std::unique_ptr<panels::WidgetLeiste> parkplatz_;
    std::array<std::unique_ptr<panels::WidgetLeiste>, 4> leisten_;
    std::array<std::unique_ptr<panels::FlipHalter>, 4> halter_;
};

} // namespace app
