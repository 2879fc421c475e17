/*
 * Shows the desk as a graphics scene: component images are painted as background in z order, and
 * region pictures lie above them as items. The pictures themselves live in state(), whose
 * callbacks tell the scene what changed; the scene keeps only the last shown rectangles, to
 * repaint just those places, and a drawing order sorted on demand. Painting and hit testing share
 * that order, so a click finds what is seen on top. Mouse and drag events are turned into plain
 * values for the callbacks, and DeskView adds the background brush, the freezing and still
 * pictures of the desk.
 */
#include "DeskSzene.h"
#include "drawing/DrawingState.h"
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsItem>
#include <QPainterPath>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

namespace drawing {

namespace {

const std::vector<BauteilBild>& bilder() { return state().deskBilder.pBauteil; }

bool gezeigt(const BauteilBild& b) { return b.geladen && b.sichtbar && b.width > 0 && b.height > 0; }

// An image that is not shown yields an empty rectangle, which geaendert takes as nothing to
// repaint.
QRect platz(const BauteilBild& b) { return gezeigt(b) ? QRect(b.left, b.top, b.width, b.height) : QRect(); }

// A region picture at the painter's origin: the component's picture cut to its region.
void maleRegionBild(QPainter* painter, const RegionBild& r)
{
    if (r.bild.isNull())
        return;
    painter->save();
    // IntersectClip keeps the clip the painter already has; replacing it would let the picture
    // paint outside the area being redrawn. The save and restore around it keep this clip from
    // reaching the next picture.
    if (r.mitRegion)
        painter->setClipRegion(r.region, Qt::IntersectClip);
    painter->drawImage(QPoint(0, 0), r.bild, QRect(0, 0, r.width, r.height));
    painter->restore();
}

// The item of one region picture slot: the component's picture clipped to its region, above
// every component image. Its shape is the region, so what lies under a cut part stays
// visible and is what a hit there finds.
class RegionBildItem : public QGraphicsItem {
public:
    explicit RegionBildItem(int32_t slot) : slot_(slot)
    {
        // Which component a press meets is settled by DeskSzene::indexBei, not by the items.
        setAcceptedMouseButtons(Qt::NoButton);
        // Above the images, which the scene paints as its background, below overlays.
        setZValue(-1);
    }
    QRectF boundingRect() const override
    {
        const RegionBild& r = slot();
        return QRectF(0, 0, r.width, r.height);
    }
    QPainterPath shape() const override
    {
        const RegionBild& r = slot();
        QPainterPath p;
        if (r.mitRegion)
            p.addRegion(r.region);
        else
            p.addRect(boundingRect());
        return p;
    }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override { maleRegionBild(painter, slot()); }
    // Takes over the slot's place and visibility. The size is not stored, since boundingRect reads
    // it from the slot each time.
    void folge()
    {
        const RegionBild& r = slot();
        prepareGeometryChange();
        setPos(r.left, r.top);
        setVisible(r.sichtbar);
        update();
    }

private:
    // The item keeps the slot number, not a pointer, because regionPic may move its elements when
    // it grows. A number past the end reads as an empty, hidden slot.
    const RegionBild& slot() const
    {
        static const RegionBild leer;
        const auto& b = state().regionBilder.regionPic;
        return slot_ < static_cast<int32_t>(b.size()) ? b[static_cast<size_t>(slot_)] : leer;
    }
    int32_t slot_;
};

} // namespace

DeskSzene::DeskSzene(QObject* parent) : QGraphicsScene(parent)
{
    // The scene holds no item per image: its index would only cost.
    setItemIndexMethod(QGraphicsScene::NoIndex);
    // These callbacks capture this scene, so the destructor has to clear them before the state can
    // report another change.
    Bilder& b = state().deskBilder;
    b.bildGeaendert = [this](int32_t i) { geaendert(i); };
    // Changes reported during a freeze were not drawn, so thawing takes over all images and all
    // slots anew.
    b.aufgetaut = [this] {
        geaendert(-1);
        regionGeaendert(-1);
    };
    state().regionBilder.regionBildGeaendert = [this](int32_t slot) { regionGeaendert(slot); };
    // Takes in whatever the state already held before the callbacks were set.
    geaendert(-1);
    regionGeaendert(-1);
}

DeskSzene::~DeskSzene()
{
    state().deskBilder.bildGeaendert = nullptr;
    state().deskBilder.aufgetaut = nullptr;
    state().regionBilder.regionBildGeaendert = nullptr;
}

void DeskSzene::regionGeaendert(int32_t slot)
{
    const RegionBilder& r = state().regionBilder;
    // An item's place in the list is its slot number, so a hidden item is also made for the unused
    // slot 0: with RegionPicZahl 3 an empty list grows to items 0 to 3. The scene owns them after
    // addItem. This runs even during a freeze; only their placing waits.
    while (static_cast<int32_t>(regionItems_.size()) <= r.RegionPicZahl) {
        auto* item = new RegionBildItem(static_cast<int32_t>(regionItems_.size()));
        item->setVisible(false);
        addItem(item);
        regionItems_.push_back(item);
    }
    if (state().deskBilder.deskEingefroren)
        return;
    for (int32_t s = 1; s < static_cast<int32_t>(regionItems_.size()); ++s)
        if (slot < 0 || s == slot)
            static_cast<RegionBildItem*>(regionItems_[static_cast<size_t>(s)])->folge();
}

void DeskSzene::geaendert(int32_t i)
{
    // The order is marked stale before the freeze check, because hit tests use it while the desk
    // is frozen too.
    folgeVeraltet_ = true;
    if (state().deskBilder.deskEingefroren)
        return;
    const auto& b = bilder();
    if (i < 0) {
        // A negative index means all images: every remembered rectangle is rebuilt and the whole
        // scene repainted.
        gezeigt_.assign(b.size(), QRect());
        for (size_t k = 0; k < b.size(); ++k)
            gezeigt_[k] = platz(b[k]);
        update();
        return;
    }
    if (static_cast<int32_t>(gezeigt_.size()) <= i)
        gezeigt_.resize(static_cast<size_t>(i) + 1);
    // The old place is needed to wipe the image there. One moved from x 0 to x 100 repaints both
    // places; one that only changed its picture repaints its place once.
    QRect& vorher = gezeigt_[static_cast<size_t>(i)];
    const QRect jetzt = i < static_cast<int32_t>(b.size()) ? platz(b[static_cast<size_t>(i)]) : QRect();
    if (!vorher.isEmpty())
        update(vorher);
    if (!jetzt.isEmpty() && jetzt != vorher)
        update(jetzt);
    vorher = jetzt;
}

const std::vector<int32_t>& DeskSzene::zeichenfolge() const
{
    if (folgeVeraltet_) {
        const auto& b = bilder();
        folge_.clear();
        for (size_t k = 0; k < b.size(); ++k)
            if (gezeigt(b[k]))
                folge_.push_back(static_cast<int32_t>(k));
        // The stable sort leaves images of equal z in index order, so the higher index lies on
        // top. Sorting waits until the order is asked for, so many changes in a row cost one sort.
        std::stable_sort(folge_.begin(), folge_.end(), [&b](int32_t x, int32_t y) {
            return b[static_cast<size_t>(x)].z < b[static_cast<size_t>(y)].z;
        });
        folgeVeraltet_ = false;
    }
    return folge_;
}

void DeskSzene::zeichneBilder(QPainter* painter, const QRectF& rect) const
{
    const auto& b = bilder();
    const QRect bereich = rect.toAlignedRect();
    for (int32_t i : zeichenfolge()) {
        const BauteilBild& m = b[static_cast<size_t>(i)];
        if (m.bild.isNull() || !bereich.intersects(QRect(m.left, m.top, m.width, m.height)))
            continue;
        // The picture is composed at the image's size; only the clipped desk element differs.
        painter->drawImage(QPoint(m.left, m.top), m.bild, QRect(0, 0, m.width, m.height));
    }
}

// Paints the region pictures without their items, for aufnahme. Moving the origin to the slot's
// corner is needed because regions are given in the picture's own pixels.
void DeskSzene::zeichneRegionen(QPainter* painter, const QRectF& rect) const
{
    const QRect bereich = rect.toAlignedRect();
    const auto& b = state().regionBilder.regionPic;
    // In slot order, as their items (all of one height) stack.
    for (size_t s = 1; s < b.size(); ++s) {
        const RegionBild& r = b[s];
        if (!r.sichtbar || r.bild.isNull() || !bereich.intersects(QRect(r.left, r.top, r.width, r.height)))
            continue;
        painter->save();
        painter->translate(r.left, r.top);
        maleRegionBild(painter, r);
        painter->restore();
    }
}

void DeskSzene::drawBackground(QPainter* painter, const QRectF& rect)
{
    QGraphicsScene::drawBackground(painter, rect);
    zeichneBilder(painter, rect);
}

int32_t DeskSzene::indexBei(QPointF p, QString* quelle) const
{
    // floor, not a plain cast, keeps points just left of or above the desk outside: -0.5 becomes
    // -1, while a cast would give 0.
    const int32_t x = static_cast<int32_t>(std::floor(p.x())), y = static_cast<int32_t>(std::floor(p.y()));
    // Region pictures lie above all images, so they are asked first; a point in a cut-out part
    // falls through to the images.
    const int32_t region = regionBauteilBei(x, y);
    if (quelle)
        *quelle = region >= 0 ? QStringLiteral("regionPic") : QString();
    if (region >= 0)
        return region;
    const auto& b = bilder();
    const auto& folge = zeichenfolge();
    // The drawing order runs from bottom to top, so it is searched backwards. The right and lower
    // edges do not belong to an image: left 10 and width 5 take x from 10 to just under 15.
    for (auto it = folge.crbegin(); it != folge.crend(); ++it) {
        const BauteilBild& m = b[static_cast<size_t>(*it)];
        if (p.x() >= m.left && p.x() < m.left + m.width && p.y() >= m.top && p.y() < m.top + m.height) {
            if (quelle)
                *quelle = QStringLiteral("pBauteil");
            return *it;
        }
    }
    return -1;
}

QPointF DeskSzene::imBild(int32_t index, QPointF desk) const
{
    // Without a component (index -1) the desk point is returned unchanged.
    if (index < 0 || index >= static_cast<int32_t>(bilder().size()))
        return desk;
    const BauteilBild& m = bilder()[static_cast<size_t>(index)];
    return desk - QPointF(m.left, m.top);
}

DeskMaus DeskSzene::maus(const QGraphicsSceneMouseEvent* e) const
{
    DeskMaus m;
    m.desk = e->scenePos();
    // The index has to be found first, since imBild measures from that component's corner.
    m.index = indexBei(m.desk, &m.quelle);
    m.imBild = imBild(m.index, m.desk);
    m.button = e->button();
    m.buttons = e->buttons();
    m.modifiers = e->modifiers();
    return m;
}

DeskZiehen DeskSzene::ziehen(const QGraphicsSceneDragDropEvent* e) const
{
    DeskZiehen z;
    z.desk = e->scenePos();
    z.index = indexBei(z.desk, &z.quelle);
    z.imBild = imBild(z.index, z.desk);
    z.daten = e->mimeData();
    // A drag from another application has no source object, so herkunft then keeps its initial
    // value.
    if (const QObject* q = e->source())
        z.herkunft = q->objectName();
    return z;
}

void DeskSzene::mousePressEvent(QGraphicsSceneMouseEvent* e)
{
    // The overlay is asked first; when it takes the press, mausDruck does not hear of it. The
    // mouse handlers do not call the base class, so items get no mouse events from them.
    if (ueberlagerungDruck && ueberlagerungDruck(e->scenePos(), e->button())) {
        e->accept();
        return;
    }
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
    // Drops are taken only while an ablegen callback is set; the move and drop handlers test the
    // same.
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
    // Together with the scene rectangle set in resizeEvent, this keeps desk pixels and viewport
    // pixels the same.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setBackgroundBrush(Qt::white);
    // Freezing stops the viewport's painting; like the scene's callbacks, this one captures the
    // object and is replaced in the destructor.
    state().dienste.deskEinfrieren = [this](bool an) { viewport()->setUpdatesEnabled(!an); };
}

DeskView::~DeskView()
{
    // An empty function instead of null keeps the service callable after the view is gone.
    state().dienste.deskEinfrieren = [](bool) {};
}

void DeskView::drawBackground(QPainter* painter, const QRectF& rect)
{
    // The view's brush (the background tiles) replaces the scene's background, which would
    // paint the images: they come on top of the brush here.
    if (backgroundBrush().style() == Qt::NoBrush) {
        // Without a brush the base class calls the scene's drawBackground, which paints the images
        // itself.
        QGraphicsView::drawBackground(painter, rect);
        return;
    }
    painter->fillRect(rect, backgroundBrush());
    szene_->zeichneBilder(painter, rect);
}

QImage DeskView::aufnahme(const QRect& rechteck) const
{
    if (rechteck.isEmpty())
        return {};
    QImage bild(rechteck.size(), QImage::Format_RGB32);
    // A null image means the memory could not be had; the caller gets it back as it is.
    if (bild.isNull())
        return bild;
    bild.fill(palette().color(QPalette::Base));
    QPainter p(&bild);
    // Moves the wanted part to the picture's corner: for a rectangle at (100, 50) that desk point
    // lands on pixel (0, 0).
    p.translate(-rechteck.topLeft());
    if (backgroundBrush().style() != Qt::NoBrush)
        p.fillRect(rechteck, backgroundBrush());
    // Reads the state directly, in the desk's order: brush, images, region pictures. Slots are
    // taken as they stand, so a pending rebuild of the regions must run before.
    szene_->zeichneBilder(&p, QRectF(rechteck));
    // The shaped components (a hip roof's hip areas among them) show as region pictures above
    // the images: the picture of the roof shows them as the desk does.
    szene_->zeichneRegionen(&p, QRectF(rechteck));
    return bild;
}

void DeskView::resizeEvent(QResizeEvent* e)
{
    QGraphicsView::resizeEvent(e);
    // The scene is exactly as large as the view and starts at 0, 0, so there is nothing to scroll.
    szene_->setSceneRect(0, 0, e->size().width(), e->size().height());
}

} // namespace drawing
