#pragma once
#include <QWidget>
#include <cstdint>
#include <functional>

class QDrag;

namespace panels {

// PToolBack: the toolbox grid, one widget that paints the cells of the toolbox map that lie in
// view from the cell pictures of the toolbox state, drawing each the first time it shows (no
// widget per cell: a cell without a map entry is neither painted nor hit). It turns presses, caption clicks, drops and keys into the
// toolbox's calls and carries a cell's drag as a QDrag with the proxy picture.
//
// While it exists it is the toolbox's grid window: it installs the services that redraw a
// cell, give a cell's screen rectangle and show the component list.
class ToolboxZellen : public QWidget {
    Q_OBJECT
public:
    explicit ToolboxZellen(QWidget* parent = nullptr);
    ~ToolboxZellen() override;
    int kanvasHoehe() const;
    // Cell k's rectangle in the grid (empty for a cell that is not there).
    QRect zellenRechteck(int32_t k) const;

    // Runs a prepared drag; tests replace it to see the drag without a drag loop.
    std::function<void(QDrag* drag)> ziehen;

signals:
    // The grid was laid out anew: its height may have changed.
    void kanvasGeaendert();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void starteZiehen(int32_t zelle, QPoint bildschirm);
};

} // namespace panels
