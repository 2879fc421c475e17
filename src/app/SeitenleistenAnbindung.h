#pragma once
#include "panels/PanelFarbset.h"
#include <QObject>
#include <array>
#include <memory>
#include <vector>

class QListWidget;

namespace panels {
class FlipHalter;
class SeitenPanel;
class ToolBoxPanel;
class WidgetLeiste;
} // namespace panels

namespace app {

class MDIForm1;

// Ties the main window's 23 side panels, four bars and holders to the panel model
// (panels::state().seitenleisten) and installs the services that set them up, lay them out
// and keep their arrangement: init_cxy and the container table for the settings,
// belegeContainerGrund, the filled bar lists and check_czlisten for the start-up,
// check_cx_alle and closeAllFlips for the window. It handles the panels' events: a toggle
// lays its bar out anew, a right click on a title runs the panel-alone mode, a panel dropped
// on a panel or on a bar's free area moves there. Lives as long as the window.
class SeitenleistenAnbindung : public QObject {
public:
    explicit SeitenleistenAnbindung(MDIForm1& w);
    ~SeitenleistenAnbindung() override;

    // The set-up at start, each step on its own: the picture holder to the bar holders, the
    // panel colours, the parking box hidden, the container table read, the panels placed and
    // the bars laid out.
    void init_cxy();
    // Collapses (1) or expands (0) every panel, hidden ones included, and every bar holder,
    // under the window-update lock, and lays all bars out.
    void closeAllFlips(int flag);
    // The lists of the right-bar panels take their panels' heights below the title; a list
    // whose height did not change is left alone.
    void check_czlisten();
    // A right click on a panel's title: the panel-alone mode of its bar, then the pointer
    // back on the title where the layout has moved it.
    void rechtsklickTitel(controls::ctlToolBox* panel);
    // A panel dropped on a panel, or on the free area of bar `ziel` (1 to 4).
    void panelAbgelegt(controls::ctlToolBox* ziel, QObject* quelle);
    void leisteAbgelegt(int ziel, QObject* quelle);
    // The real panels, cx, cy, cz, cw.
    const panels::PanelFelder& felder() const { return felder_; }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    panels::SeitenPanel* sicht(const QObject* panel) const;
    // After a move: places, layout, lists, and the state of the panel at the target place.
    void nachDemZug(panels::SeitenPanel* anwenden);

    MDIForm1& w_;
    panels::PanelFelder felder_;
    std::vector<std::unique_ptr<panels::ToolBoxPanel>> panels_;
    std::unique_ptr<panels::WidgetLeiste> parkplatz_;
    std::array<std::unique_ptr<panels::WidgetLeiste>, 4> leisten_;
    std::array<std::unique_ptr<panels::FlipHalter>, 4> halter_;
};

} // namespace app
