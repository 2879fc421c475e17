#pragma once
#include <QObject>
#include <QPointer>

class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QTimer;

namespace drawing {
class DeskSzene;
}

namespace editing {

// The crosshair on the desk: the lines FDKx (1 x 100 pixels) and FDKy (100 x 1), light green
// with a 2-pixel border, and the label FDKLabel (Arial 9 bold, 127 x 16 pixels), as items of
// the desk scene above every image, and the single-shot timer FDKTimer (300 ms). It installs
// the crosshair's services of editing; a left press on the shown label runs the coordinate
// entry once the press has ended.
class FadenkreuzMarken : public QObject {
    Q_OBJECT
public:
    explicit FadenkreuzMarken(drawing::DeskSzene& szene);
    ~FadenkreuzMarken() override;

    QGraphicsRectItem* FDKx = nullptr;
    QGraphicsRectItem* FDKy = nullptr;
    QGraphicsRectItem* FDKLabel = nullptr;
    QGraphicsSimpleTextItem* FDKLabelText = nullptr;
    QTimer* FDKTimer = nullptr;

    void zeige(int x, int y, const QString& text);
    void verstecke();

private:
    QPointer<drawing::DeskSzene> szene_;
};

} // namespace editing
