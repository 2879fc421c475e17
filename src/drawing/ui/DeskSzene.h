#pragma once
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QMimeData>
#include <cstdint>
#include <functional>
#include <vector>

namespace drawing {

// A mouse event on the desk: the component image under the pointer (its index in Bauteile,
// 0 the roof surface, -1 the bare desk), the point in desk pixels and relative to that image.
// `quelle` names what was hit: "pBauteil" for a component image, "regionPic" for the region
// picture of a shaped component, empty for the bare desk.
struct DeskMaus {
    int32_t index = -1;
    QString quelle;
    QPointF desk;
    QPointF imBild;
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
};

// A drag over or a drop on the desk, addressed like a mouse event; `daten` is the dragged data.
struct DeskZiehen {
    int32_t index = -1;
    QString quelle;
    QPointF desk;
    QPointF imBild;
    const QMimeData* daten = nullptr;
    // The object name of the dragged control; empty when the drag comes from elsewhere.
    QString herkunft;
};

// The desk in desk pixels. The component images of drawing::state().deskBilder are painted by
// the scene itself, in one pass under every other item, in the order of their stacking z; no
// item per image, since a roof can hold 20 000 of them. Mouse and drag events of an image or of
// the bare desk go to the handlers below; a drag is accepted only while `ablegen` is set.
class DeskSzene : public QGraphicsScene {
public:
    explicit DeskSzene(QObject* parent = nullptr);
    ~DeskSzene() override;

    // Index of the component shown topmost at p (desk pixels), -1 for the bare desk: a region
    // picture above every image where its region holds p, else the topmost visible image.
    // quelle receives "regionPic", "pBauteil" or an empty text.
    int32_t indexBei(QPointF p, QString* quelle = nullptr) const;
    // The visible images from the bottom to the top: the order in which they are painted.
    const std::vector<int32_t>& zeichenfolge() const;
    // Paints the images that meet rect (desk pixels) with painter.
    void zeichneBilder(QPainter* painter, const QRectF& rect) const;
    // Paints the shown region pictures that meet rect (desk pixels), each cut to its region, as
    // their items show them over the images.
    void zeichneRegionen(QPainter* painter, const QRectF& rect) const;

    std::function<void(const DeskMaus&)> mausDruck;
    std::function<void(const DeskMaus&)> mausBewegung;
    std::function<void(const DeskMaus&)> mausLos;
    std::function<void(const DeskMaus&)> doppelKlick;
    std::function<void(const DeskZiehen&)> ziehenUeber;
    std::function<void(const DeskZiehen&)> ablegen;
    // Marks over the images (the crosshair's label) take a press first: true when the press
    // at the desk point was theirs, and then no image sees it.
    std::function<bool(QPointF desk, Qt::MouseButton button)> ueberlagerungDruck;

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* e) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* e) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* e) override;
    void dropEvent(QGraphicsSceneDragDropEvent* e) override;

private:
    // Image i changed (-1: all): its old and new place are painted anew. While the desk is
    // frozen nothing is painted; the thaw paints the desk once.
    void geaendert(int32_t i);
    QPointF imBild(int32_t index, QPointF desk) const;
    // Region picture `slot` changed (-1: all): its item follows.
    void regionGeaendert(int32_t slot);
    std::vector<QGraphicsItem*> regionItems_;
    DeskMaus maus(const QGraphicsSceneMouseEvent* e) const;
    DeskZiehen ziehen(const QGraphicsSceneDragDropEvent* e) const;
    // Where each image was last shown, so a change also repaints the place it left.
    std::vector<QRect> gezeigt_;
    mutable std::vector<int32_t> folge_;
    mutable bool folgeVeraltet_ = true;
};

// The view of the desk without a transform: scene pixel = widget pixel, no scroll bars (the
// desk view model pans and zooms). Installs the freeze of the redraw; its background brush
// (the tiles) lies under the component images.
class DeskView : public QGraphicsView {
public:
    explicit DeskView(QWidget* parent = nullptr);
    ~DeskView() override;
    DeskSzene* szene() const { return szene_; }
    // The desk rectangle (desk pixels) as the desk shows it: the background tiles, the
    // component images and the region pictures over them, without any window over it.
    QImage aufnahme(const QRect& rechteck) const;

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    DeskSzene* szene_;
};

} // namespace drawing
