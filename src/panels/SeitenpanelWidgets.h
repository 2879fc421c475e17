#pragma once
#include "Seitenleisten.h"
#include "controls/PropertyStore.h"
#include <QPointer>
#include <QScrollArea>
#include <array>
#include <cstdint>

namespace controls {
class ctlFlip;
class ctlToolBox;
}

// The side panels as widgets: their design table, how one is built and restored, its body,
// and the views of panels, bars and holders that the layout of Seitenleisten.h works on.

namespace panels {

// A panel of the main window as designed: title, size in twips, fixed size or a share.
struct PanelDesign {
    const char* titel;
    int16_t breite;
    int16_t hoehe;
    uint8_t hasFixedSize;
};

// The designs of cx, cy, cz, cw in index order.
const std::array<std::vector<PanelDesign>, 4>& panelDesigns();
// The names of the arrays, "cx" ... "cw".
QString feldName(int feld);

// The stored properties a panel of the array is restored from: the designer's values.
controls::PropertyStore panelEigenschaften(int feld, int index);

// The body of a side panel, its one contained control: it fills the panel beside its title
// band and scrolls its contents when the panel is shorter than they need. What the panel
// shows goes into inhalt().
class PanelKoerper : public QScrollArea {
    Q_OBJECT
public:
    explicit PanelKoerper(controls::ctlToolBox* panel);
    QWidget* inhalt() const { return widget(); }
    // Below the title band in Style 0, right of it in Style 1, left of it in Style 2.
    void passeAn();

private:
    QPointer<controls::ctlToolBox> panel_;
};

// The body of a panel; none when it has none.
PanelKoerper* panelKoerper(const controls::ctlToolBox* panel);
// The widget that holds what a panel shows.
QWidget* panelInhalt(const controls::ctlToolBox* panel);

// Builds panel `index` of array `feld` in the parent: object name "cx(3)", restored from its
// design, with its body fitted on every resize.
controls::ctlToolBox* baueSeitenPanel(int feld, int index, QWidget* eltern);

// The layout's view of a panel widget; a panel that is gone reads as zeros.
class ToolBoxPanel : public SeitenPanel {
public:
    explicit ToolBoxPanel(controls::ctlToolBox* panel);
    ~ToolBoxPanel() override;
    controls::ctlToolBox* panel() const;

    int16_t ziel() const override;
    void setZiel(int16_t wert) override;
    int16_t reihe() const override;
    void setReihe(int16_t wert) override;
    uint8_t Status() const override;
    void setStatus(uint8_t wert) override;
    int16_t Style() const override;
    void setStyle(int16_t wert) override;
    uint8_t HasFixedSize() const override;
    int32_t getCollapsedSize() const override;
    int32_t getExpandedSize() const override;
    int32_t getFixedSize() const override;
    void setExpandedSize(int32_t twips) override;
    void setLeft(int32_t pixel) override;
    void setTop(int32_t pixel) override;
    void setWidth(int32_t pixel) override;
    void setHeight(int32_t pixel) override;
    void setzeContainer(Leiste& leiste) override;

private:
    void passeKoerperAn();
    QPointer<controls::ctlToolBox> p_;
};

// A bar or the parking box: a widget whose inner size is its scale.
class WidgetLeiste : public Leiste {
public:
    explicit WidgetLeiste(QWidget* w) : w_(w) {}
    int32_t ScaleWidth() const override;
    int32_t ScaleHeight() const override;
    QWidget* widget() const override { return w_.data(); }

private:
    QPointer<QWidget> w_;
};

// A bar's slide-in holder.
class FlipHalter : public LeistenHalter {
public:
    explicit FlipHalter(controls::ctlFlip* h);
    ~FlipHalter() override;
    uint8_t Status() const override;
    void setStatus(uint8_t wert) override;

private:
    QPointer<controls::ctlFlip> h_;
};

} // namespace panels
