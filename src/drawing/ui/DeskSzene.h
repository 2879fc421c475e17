#pragma once
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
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

// The desk in desk pixels: one item per component image, kept in step with
// drawing::state().deskBilder. Mouse events of an image or of the bare desk (index -1) go to the
// handlers below with the desk pixel position.
class DeskSzene : public QGraphicsScene {
public:
    explicit DeskSzene(QObject* parent = nullptr);
    ~DeskSzene() override;

    // Brings item i (or every item for -1) in line with the image model.
    void abgleichen(int32_t i);
    BauteilItem* item(int32_t i) const;
    int32_t itemAnzahl() const { return static_cast<int32_t>(items_.size()); }

    std::function<void(int32_t index, Qt::MouseButton, QPointF)> mausDruck;
    std::function<void(int32_t index, Qt::MouseButtons, QPointF)> mausBewegung;
    std::function<void(int32_t index, Qt::MouseButton, QPointF)> mausLos;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override;

private:
    int32_t indexBei(QPointF p) const;
    std::vector<BauteilItem*> items_;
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
