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
    // A share below the panel's least length (the title band and a few lines of its body)
    // gives it that length: a panel is never squeezed to a sliver, its bar scrolls instead.
    void setExpandedSize(int32_t twips) override;
    static constexpr int32_t MindestKoerperTwips = 1200;
    void setLeft(int32_t pixel) override;
    void setTop(int32_t pixel) override;
    void setWidth(int32_t pixel) override;
    void setHeight(int32_t pixel) override;
    void setzeContainer(Leiste& leiste) override;

private:
    void passeKoerperAn();
    QPointer<controls::ctlToolBox> p_;
};

// The scroll area a bar lies in, inside its holder. The bar keeps the area's cross size and
// is as long as the area or as far as its panels reach, whichever is more: where the panels'
// sizes do not fit the screen, the bar scrolls along its length instead of cutting panels
// off. Never across: a bar is as thick as its holder allows.
class LeistenFlaeche : public QScrollArea {
    Q_OBJECT
public:
    // `spalte`: the bar holds its panels top to bottom (else left to right).
    LeistenFlaeche(QWidget* leiste, bool spalte, QWidget* eltern);
    QWidget* leiste() const { return widget(); }
    bool spalte() const { return spalte_; }
    // The length along the bar that is visible (pixels of the area).
    int sichtbareLaenge() const;
    // How far the panels reach along the bar.
    void setzeInhaltLaenge(int pixel);
    int inhaltLaenge() const { return inhalt_; }
    // Sizes the bar to the area.
    void passeAn();
    // The panels reach beyond what the area shows: its scroll bar is there.
    bool rollt() const;
    // The thickness of the scroll bar across the bar; the holder of a row adds it to its
    // height, so that the panels keep their designed height beside the bar.
    int rollDicke() const;

signals:
    // The bar's cross size changed: its panels take the new one.
    void querGeaendert();
    // The bar began or ceased to need its scroll bar.
    void rolltGeaendert();

protected:
    // The viewport also shrinks when the scroll bar comes: the bar follows it.
    bool viewportEvent(QEvent* e) override;

private:
    bool spalte_;
    int inhalt_ = 0;
    bool rollt_ = false;
};

// A bar or the parking box: a widget whose inner size is its scale. A bar in a scroll area
// has the visible length as its scale along the bar, so shares fill what the user sees.
class WidgetLeiste : public Leiste {
public:
    explicit WidgetLeiste(QWidget* w, LeistenFlaeche* flaeche = nullptr) : w_(w), flaeche_(flaeche) {}
    int32_t ScaleWidth() const override;
    int32_t ScaleHeight() const override;
    QWidget* widget() const override { return w_.data(); }
    void setzeInhaltLaenge(int32_t pixel) const override;

private:
    // What the bar's frame takes from its size.
    int rand(bool breite) const;
    QPointer<QWidget> w_;
    QPointer<LeistenFlaeche> flaeche_;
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
