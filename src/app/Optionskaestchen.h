#pragma once
#include "core/OptionenModell.h"
#include <QCheckBox>
#include <QObject>
#include <array>

namespace app {

class KlickLabel;
class MDIForm1;

// A layer box: off, on or locked (grey). A left click switches a box that is off on and any
// other off; the right mouse button locks the layer. The box shows the options model's value.
class LayerKaestchen : public QCheckBox {
    Q_OBJECT
public:
    LayerKaestchen(int index, QWidget* parent = nullptr);
    int index() const { return index_; }
    // The box's state for a model value 0, 1 or 2, and back.
    static Qt::CheckState zustandFuer(int wert);
    static int wertFuer(Qt::CheckState zustand);

protected:
    void nextCheckState() override;
    void mousePressEvent(QMouseEvent* ereignis) override;

private:
    int index_;
};

// The option boxes XCheck and the layer boxes CLayer of the main window's panels "Layer" and
// "Einstellungen 2", with their caption labels LXCheck and LCheck3. They are views of the
// options model: a click changes the model (which runs the box's handler), and every change
// of the model, by whoever, shows in the boxes.
class Optionskaestchen : public QObject {
    Q_OBJECT
public:
    explicit Optionskaestchen(MDIForm1& w);
    ~Optionskaestchen() override;

    // Gives every label its box's caption (a hidden option box's label stays empty). The
    // labels exist once; calling it again only refreshes their texts.
    void init_labels();

    std::array<QCheckBox*, core::OptionenModell::XCheckMax + 1> XCheck{};   // nullptr: no box
    std::array<KlickLabel*, core::OptionenModell::XCheckMax + 1> LXCheck{};
    std::array<LayerKaestchen*, core::OptionenModell::LayerAnzahl> CLayer{};
    std::array<KlickLabel*, core::OptionenModell::LayerAnzahl> LCheck3{};

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void zeigeAlles();
    void platziereLayerFeld();

    QWidget* layerFeld_ = nullptr;
    QWidget* layerInhalt_ = nullptr;
};

} // namespace app
