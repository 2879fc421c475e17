#pragma once
#include <QScrollBar>
#include <QTimer>

namespace panels {

// TScroll: the toolbox's vertical scroll bar. It steps by a sixteenth of its range and pages
// by an eighth, whatever the scroll area sets, and scrolls by itself while a drag hovers over
// it: up in its upper half, down in its lower half.
class ToolboxLeiste : public QScrollBar {
    Q_OBJECT
public:
    static constexpr int Breite = 16;
    explicit ToolboxLeiste(QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // Whether the bar still steps on its own (a drag stands on it).
    bool schrittTaktLaeuft() const { return ziehTakt_.isActive(); }

protected:
    void sliderChange(SliderChange change) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ziehSchritt();

    bool setztSchritte_ = false;
    // A drag that stands still sends no more moves: the bar keeps stepping on its own.
    QTimer ziehTakt_;
    int ziehY_ = 0;
};

} // namespace panels
