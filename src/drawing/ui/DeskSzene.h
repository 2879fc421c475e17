#pragma once
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMimeData>
#include <cstdint>
#include <functional>
#include <vector>

namespace drawing {

// One component image on the desk: paints its picture into its rectangle. Light on purpose:
// a roof can hold 20 000 of them.
class BauteilItem : public QGraphicsItem {
public:
    explicit BauteilItem(int32_t index);
    int32_t index() const { return index_; }
    void setzeBild(const QImage& bild, int32_t breite, int32_t hoehe);
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    int32_t index_;
    QImage bild_;
    int32_t breite_ = 0;
    int32_t hoehe_ = 0;
};

// A mouse event on the desk: the component image under the pointer (its index in Bauteile,
// 0 the roof surface, -1 the bare desk), the point in desk pixels and relative to that image.
struct DeskMaus {
    int32_t index = -1;
    QPointF desk;
    QPointF imBild;
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
};

// A drag over or a drop on the desk, addressed like a mouse event; `daten` is the dragged data.
struct DeskZiehen {
    int32_t index = -1;
    QPointF desk;
    QPointF imBild;
    const QMimeData* daten = nullptr;
};

// The desk in desk pixels: one item per component image, kept in step with
// drawing::state().deskBilder. Mouse and drag events of an image or of the bare desk go to
// the handlers below; a drag is accepted only while `ablegen` is set.
class DeskSzene : public QGraphicsScene {
public:
    explicit DeskSzene(QObject* parent = nullptr);
    ~DeskSzene() override;

    // Brings item i (or every item for -1) in line with the image model.
    void abgleichen(int32_t i);
    BauteilItem* item(int32_t i) const;
    int32_t itemAnzahl() const { return static_cast<int32_t>(items_.size()); }
    // Index of the topmost visible image at p (desk pixels), -1 for the bare desk.
    int32_t indexBei(QPointF p) const;

    std::function<void(const DeskMaus&)> mausDruck;
    std::function<void(const DeskMaus&)> mausBewegung;
    std::function<void(const DeskMaus&)> mausLos;
    std::function<void(const DeskMaus&)> doppelKlick;
    std::function<void(const DeskZiehen&)> ziehenUeber;
    std::function<void(const DeskZiehen&)> ablegen;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* e) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* e) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* e) override;
    void dropEvent(QGraphicsSceneDragDropEvent* e) override;

private:
    DeskMaus maus(const QGraphicsSceneMouseEvent* e) const;
    DeskZiehen ziehen(const QGraphicsSceneDragDropEvent* e) const;
    // While the desk is frozen the changed images are only noted, and brought in line once
    // when it thaws: a redraw changes every image several times (hidden, drawn, stacked).
    void vormerken(int32_t i);
    void abgleichenVorgemerkte();
    std::vector<BauteilItem*> items_;
    std::vector<uint8_t> vorgemerkt_;
    std::vector<int32_t> vormerkListe_;
    bool alleVorgemerkt_ = false;
};

// The view of the desk without a transform: scene pixel = widget pixel, no scroll bars (the
// desk view model pans and zooms). Installs the freeze of the redraw and follows the images.
class DeskView : public QGraphicsView {
public:
    explicit DeskView(QWidget* parent = nullptr);
    ~DeskView() override;
    DeskSzene* szene() const { return szene_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    DeskSzene* szene_;
};

} // namespace drawing
