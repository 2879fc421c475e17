#include "DeskSzene.h"
#include "drawing/DrawingState.h"
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QResizeEvent>

namespace drawing {

BauteilItem::BauteilItem(int32_t index) : index_(index)
{
    setVisible(false);
}

void BauteilItem::setzeBild(const QImage& bild, int32_t breite, int32_t hoehe)
{
    if (breite == breite_ && hoehe == hoehe_ && bild.cacheKey() == bild_.cacheKey())
        return;
    if (breite != breite_ || hoehe != hoehe_)
        prepareGeometryChange();
    breite_ = breite;
    hoehe_ = hoehe;
    bild_ = bild;
    update();
}

QRectF BauteilItem::boundingRect() const { return QRectF(0, 0, breite_, hoehe_); }

void BauteilItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (bild_.isNull() || breite_ <= 0 || hoehe_ <= 0)
        return;
    // The picture is composed at the image's size; only the clipped desk element differs.
    painter->drawImage(QPointF(0, 0), bild_, QRectF(0, 0, breite_, hoehe_));
}

DeskSzene::DeskSzene(QObject* parent) : QGraphicsScene(parent)
{
    setItemIndexMethod(QGraphicsScene::BspTreeIndex);
    Bilder& b = state().deskBilder;
    b.bildGeaendert = [this](int32_t i) {
        if (state().deskBilder.deskEingefroren)
            vormerken(i);
        else
            abgleichen(i);
    };
    b.aufgetaut = [this] { abgleichenVorgemerkte(); };
    abgleichen(-1);
}

DeskSzene::~DeskSzene()
{
    state().deskBilder.bildGeaendert = nullptr;
    state().deskBilder.aufgetaut = nullptr;
}

void DeskSzene::vormerken(int32_t i)
{
    if (alleVorgemerkt_)
        return;
    if (i < 0) {
        alleVorgemerkt_ = true;
        return;
    }
    if (static_cast<int32_t>(vorgemerkt_.size()) <= i)
        vorgemerkt_.resize(static_cast<size_t>(i) + 1, 0);
    if (!vorgemerkt_[static_cast<size_t>(i)]) {
        vorgemerkt_[static_cast<size_t>(i)] = 1;
        vormerkListe_.push_back(i);
    }
}

void DeskSzene::abgleichenVorgemerkte()
{
    if (alleVorgemerkt_) {
        abgleichen(-1);
    } else {
        for (int32_t i : vormerkListe_)
            abgleichen(i);
    }
    for (int32_t i : vormerkListe_)
        if (i < static_cast<int32_t>(vorgemerkt_.size()))
            vorgemerkt_[static_cast<size_t>(i)] = 0;
    vormerkListe_.clear();
    alleVorgemerkt_ = false;
}

BauteilItem* DeskSzene::item(int32_t i) const
{
    if (i < 0 || i >= static_cast<int32_t>(items_.size()))
        return nullptr;
    return items_[static_cast<size_t>(i)];
}

void DeskSzene::abgleichen(int32_t i)
{
    const auto& bilder = state().deskBilder.pBauteil;
    const int32_t n = static_cast<int32_t>(bilder.size());
    while (static_cast<int32_t>(items_.size()) > n) {
        delete items_.back();
        items_.pop_back();
    }
    const int32_t von = i < 0 ? 0 : i;
    const int32_t bis = i < 0 ? n - 1 : std::min(i, n - 1);
    for (int32_t k = von; k <= bis; ++k) {
        const BauteilBild& m = bilder[static_cast<size_t>(k)];
        if (!m.geladen)
            continue;
        while (static_cast<int32_t>(items_.size()) <= k)
            items_.push_back(nullptr);
        BauteilItem*& it = items_[static_cast<size_t>(k)];
        if (!it) {
            it = new BauteilItem(k);
            addItem(it);
        }
        it->setPos(m.left, m.top);
        it->setZValue(static_cast<qreal>(m.z));
        it->setzeBild(m.bild, m.width, m.height);
        it->setVisible(m.sichtbar);
    }
}

int32_t DeskSzene::indexBei(QPointF p) const
{
    for (QGraphicsItem* it : items(p, Qt::IntersectsItemShape, Qt::DescendingOrder))
        if (auto* b = dynamic_cast<BauteilItem*>(it); b && b->isVisible())
            return b->index();
    return -1;
}

DeskMaus DeskSzene::maus(const QGraphicsSceneMouseEvent* e) const
{
    DeskMaus m;
    m.desk = e->scenePos();
    m.index = indexBei(m.desk);
    if (const BauteilItem* it = item(m.index))
        m.imBild = m.desk - it->pos();
    else
        m.imBild = m.desk;
    m.button = e->button();
    m.buttons = e->buttons();
    m.modifiers = e->modifiers();
    return m;
}

DeskZiehen DeskSzene::ziehen(const QGraphicsSceneDragDropEvent* e) const
{
    DeskZiehen z;
    z.desk = e->scenePos();
    z.index = indexBei(z.desk);
    if (const BauteilItem* it = item(z.index))
        z.imBild = z.desk - it->pos();
    else
        z.imBild = z.desk;
    z.daten = e->mimeData();
    return z;
}

void DeskSzene::mousePressEvent(QGraphicsSceneMouseEvent* e)
{
    if (mausDruck)
        mausDruck(maus(e));
    e->accept();
}

void DeskSzene::mouseMoveEvent(QGraphicsSceneMouseEvent* e)
{
    if (mausBewegung)
        mausBewegung(maus(e));
    e->accept();
}

void DeskSzene::mouseReleaseEvent(QGraphicsSceneMouseEvent* e)
{
    if (mausLos)
        mausLos(maus(e));
    e->accept();
}

void DeskSzene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* e)
{
    if (doppelKlick)
        doppelKlick(maus(e));
    e->accept();
}

void DeskSzene::dragEnterEvent(QGraphicsSceneDragDropEvent* e)
{
    e->setAccepted(static_cast<bool>(ablegen));
}

void DeskSzene::dragMoveEvent(QGraphicsSceneDragDropEvent* e)
{
    if (!ablegen) {
        e->ignore();
        return;
    }
    if (ziehenUeber)
        ziehenUeber(ziehen(e));
    e->acceptProposedAction();
}

void DeskSzene::dropEvent(QGraphicsSceneDragDropEvent* e)
{
    if (!ablegen) {
        e->ignore();
        return;
    }
    ablegen(ziehen(e));
    e->acceptProposedAction();
}

DeskView::DeskView(QWidget* parent) : QGraphicsView(parent), szene_(new DeskSzene(this))
{
    setScene(szene_);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setBackgroundBrush(Qt::white);
    state().dienste.deskEinfrieren = [this](bool an) { viewport()->setUpdatesEnabled(!an); };
}

DeskView::~DeskView()
{
    state().dienste.deskEinfrieren = [](bool) {};
}

void DeskView::resizeEvent(QResizeEvent* e)
{
    QGraphicsView::resizeEvent(e);
    szene_->setSceneRect(0, 0, e->size().width(), e->size().height());
}

} // namespace drawing
