#pragma once
#include "project/DachBrowser.h"
#include <QWidget>
#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTimer;

namespace app {

// The roof browser "Dachbrowser": the roofs of a project as a grid of thumbnails with a check
// box under each. A click on a thumbnail opens that roof; ticked roofs can be deleted together.
// The grid is built by project::planeDachBrowser; this window only places and draws it.
class DachBrowserFenster : public QWidget {
    Q_OBJECT
public:
    explicit DachBrowserFenster(QWidget* parent = nullptr);

    // Builds the grid for project p from the roof number in the start field on.
    void machToolbar(int32_t p);

    void Combo1_Click();
    void Command1_Click();
    void Command2_Click();
    void PPicbox_Click(int i);
    void Timer1_Timer();

    int32_t BrowserProjektNr = 0;
    project::DachBrowserRaster raster() const { return raster_; }

    QLabel* Label2 = nullptr;            // "Projektauswahl:"
    QComboBox* Combo1 = nullptr;         // the projects, as the main window lists them
    QPushButton* Command1 = nullptr;     // "Preview ab :"
    QLineEdit* Text1 = nullptr;          // first roof number of the grid
    QPushButton* Command2 = nullptr;     // "Selektierte Dächer löschen"
    QScrollArea* Picture1 = nullptr;     // the grid area
    QTimer* Timer1 = nullptr;            // rebuilds the grid once the size has settled
    // The thumbnails and their check boxes, index 1 upwards (0 unused).
    std::vector<QLabel*> PPicbox;
    std::vector<QCheckBox*> Label1;

protected:
    void resizeEvent(QResizeEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void raeumeAuf();

    QWidget* raster_flaeche_ = nullptr;
    project::DachBrowserRaster raster_;
};

// Shows the roof browser without blocking; a browser already open is brought to the front.
DachBrowserFenster* zeigDachBrowser(QWidget* parent = nullptr);

} // namespace app
