/*
 * Connects the desk scene's drop, drag-over and mouse callbacks to the editing logic, choosing the
 * target by whether the event hit a region picture, a component image or the bare desk (negative
 * index). A press is remembered in druck(), and a move armed by it stands in state().zugBauteilNr;
 * later moves and the release are judged against both. A rubber band that holds the mouse comes
 * before an armed move, and an armed move before plain hovering. The band itself is painted by a
 * scene item that the logic reaches through state().dienste.
 */
#include "DeskBedienung.h"
#include "controls/Ereigniscodes.h"
#include "core/ZiehDaten.h"
#include "drawing/DrawingState.h"
#include "drawing/ui/DeskSzene.h"
#include "editing/Ablegen.h"
#include "editing/DeskMaus.h"
#include "editing/EditingState.h"
#include "editing/Gummiband.h"
#include "editing/MausInfo.h"
#include "platform/Ui.h"
#include <QApplication>
#include <QDrag>
#include <QGraphicsObject>
#include <QGraphicsView>
#include <QPainter>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace editing {

namespace {

// Copies the data format by format, so the result shares no lifetime with the drag. Null input
// gives an empty object rather than a null pointer.
std::shared_ptr<QMimeData> kopie(const QMimeData* daten)
{
    auto k = std::make_shared<QMimeData>();
    if (daten)
        for (const QString& format : daten->formats())
            k->setData(format, daten->data(format));
    return k;
}

// The press that captured the mouse: its image (or region picture) and desk point.
struct Druck {
    // -1 stands for no pressed image: the bare desk, or a press already used up by a drag or a
    // release.
    int32_t index = -1;
    bool region = false;
    QPointF desk;
};

bool istRegion(const QString& quelle) { return quelle == core::ArtRegionPic; }

// The rubber band: its strips inverted over the desk and whatever lies on it, above every
// other item, so it may reach past the component.
class GummibandItem : public QGraphicsObject {
public:
    GummibandItem()
    {
        // The band lies above everything, so it must take no buttons itself or it would swallow
        // the clicks meant for the images below.
        setAcceptedMouseButtons(Qt::NoButton);
        setZValue(1e9);
        setVisible(false);
    }
    void zeige(const std::vector<QRect>& streifen)
    {
        // Has to come before rahmen_ changes, because the scene still needs the old bounding
        // rectangle to find and repaint the area the band leaves.
        prepareGeometryChange();
        streifen_ = streifen;
        // Starts from a null rectangle, which united() ignores, so the frame is exactly the hull
        // of the strips. No strips leave it null and hide the item.
        rahmen_ = QRect();
        for (const QRect& r : streifen_)
            rahmen_ = rahmen_.united(r);
        setVisible(!streifen_.empty());
        update();
    }
    QRectF boundingRect() const override { return QRectF(rahmen_); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        // Difference with white turns each colour channel c into 255 - c, for example 200 into 55,
        // so the band shows on light and dark ground. A pixel covered by two strips would be
        // inverted back.
        painter->setCompositionMode(QPainter::CompositionMode_Difference);
        for (const QRect& r : streifen_)
            painter->fillRect(r, Qt::white);
    }

private:
    std::vector<QRect> streifen_;
    QRect rahmen_;
};
// One record for the whole program, shared by the press, move and release handlers.
Druck& druck()
{
    static Druck d;
    return d;
}

// Turns a desk point into one relative to the image's top left corner: with left 300 and top 200,
// desk (350, 260) becomes (50, 60). An index outside the list returns the desk point unchanged.
QPointF imBild(int32_t index, QPointF desk)
{
    const auto& b = drawing::state().deskBilder.pBauteil;
    if (index < 0 || index >= static_cast<int32_t>(b.size()))
        return desk;
    return desk - QPointF(b[static_cast<size_t>(index)].left, b[static_cast<size_t>(index)].top);
}

} // namespace

std::function<void(QDrag&)>& deskZiehen()
{
    static std::function<void(QDrag&)> z = [](QDrag& d) { d.exec(Qt::MoveAction); };
    return z;
}

void starteBauteilZug(drawing::DeskSzene& szene, int32_t index)
{
    // The first view's viewport is the drag's source; a scene without views takes that place
    // itself.
    QWidget* quelle = szene.views().isEmpty() ? nullptr : szene.views().first()->viewport();
    auto* daten = new QMimeData;
    const QString art = state().zugBild == core::ArtRegionPic ? core::ArtRegionPic : core::ArtBauteilBild;
    daten->setData(core::MimeBauteil, core::bauteilZiehDaten({art, index}));
    auto* drag = new QDrag(quelle ? static_cast<QObject*>(quelle) : static_cast<QObject*>(&szene));
    drag->setMimeData(daten);
    const auto& bilder = drawing::state().deskBilder.pBauteil;
    if (index >= 0 && index < static_cast<int32_t>(bilder.size()) && !bilder[static_cast<size_t>(index)].bild.isNull()) {
        // The image as it stands, the grip point as the hot spot; a large one is cut round it.
        const QImage& b = bilder[static_cast<size_t>(index)].bild;
        const QPoint griff(state().GreifpunktX, state().GreifpunktY);
        // Cuts at most 2048 x 2048 pixels round the grip. With a 4000 x 3000 image and the grip at
        // (3000, 500), the part starts at (1976, 0), and the hot spot below becomes (1024, 500),
        // still the same image point.
        const QRect teil = QRect(griff - QPoint(1024, 1024), QSize(2048, 2048)).intersected(b.rect());
        drag->setPixmap(QPixmap::fromImage(b.copy(teil)));
        drag->setHotSpot(griff - teil.topLeft());
    }
    deskZiehen()(*drag);
    // Also covers a replaced runner that never calls exec; a repeated deleteLater on the same
    // object does no harm.
    drag->deleteLater();
}

void installiereDeskBedienung(drawing::DeskSzene& szene)
{
    QPointer<drawing::DeskSzene> s = &szene;
    // The scene owns the item and deletes it with itself. The service below is kept in the global
    // state and can outlive both, so it holds a QPointer and does nothing once the band is gone.
    QPointer<GummibandItem> band = new GummibandItem;
    szene.addItem(band);
    state().dienste.zeigeGummiband = [band](const std::vector<QRect>& streifen) {
        if (band)
            band->zeige(streifen);
    };
    szene.ablegen = [s](const drawing::DeskZiehen& z) {
        const std::shared_ptr<QMimeData> daten = kopie(z.daten);
        const int32_t index = z.index;
        const QPointF p = z.desk;
        const bool region = istRegion(z.quelle);
        const QString herkunft = z.herkunft;
        // The scene is the timer's context, so a pending drop is discarded if the scene is
        // destroyed first. The lambda captures copies, not z, because it runs after this handler
        // has returned.
        QTimer::singleShot(0, s, [daten, index, p, region, herkunft] {
            if (index < 0)
                PDesk_DragDrop(daten.get(), p);
            else if (region)
                regionPic_DragDrop(index, daten.get(), herkunft, p);
            else
                doBauteilDragDrop(index, daten.get(), p);
        });
    };
    szene.ziehenUeber = [](const drawing::DeskZiehen& z) {
        if (z.index >= 0)
            pBauteil_DragOver(z.index);
    };
    szene.mausDruck = [](const drawing::DeskMaus& m) {
        const int shift = platform::modifierCode(m.modifiers);
        if (gummibandGreift()) {
            // A second button belongs to the grab; a new left press means its release was lost.
            if (m.button != Qt::LeftButton)
                return;
            gummibandLos();
        }
        // The desk point is the origin from which mausBewegung measures the drag distance. Region
        // pictures and the bare desk get desk coordinates, component images get coordinates within
        // the image.
        druck() = {m.index, istRegion(m.quelle), m.desk};
        if (m.index < 0)
            PDesk_MouseDown(controls::knopfNummer(m.button), shift, m.desk);
        else if (istRegion(m.quelle))
            regionPic_MouseDown(m.index, controls::knopfNummer(m.button), shift, m.desk);
        else
            pBauteil_MouseDown(m.index, controls::knopfNummer(m.button), shift, m.imBild);
    };
    szene.mausBewegung = [s](const drawing::DeskMaus& m) {
        // The press's view keeps the mouse while the button is held: the band follows it
        // beyond the picture and the desk.
        if (gummibandGreift()) {
            if (m.buttons.testFlag(Qt::LeftButton)) {
                gummibandBewegung(m.desk);
                return;
            }
            gummibandLos();   // the release went elsewhere
        }
        const int32_t zug = state().zugBauteilNr;
        if (zug > 0 && m.buttons.testFlag(Qt::LeftButton)) {
            // The armed move becomes a drag once the pointer leaves the drag distance.
            if (s && (m.desk - druck().desk).manhattanLength() >= QApplication::startDragDistance()) {
                // Both are cleared before the drag, which runs its own event loop: a move arriving
                // meanwhile must not start a second drag, and a later release must not be reported
                // to the image as a MouseUp.
                state().zugBauteilNr = 0;
                druck().index = -1;
                starteBauteilZug(*s, zug);
            }
            // An armed move that is still within the drag distance is swallowed, so the image gets
            // no MouseMove for it.
            return;
        }
        if (m.index >= 0 && istRegion(m.quelle))
            regionPic_MouseMove(m.index, controls::knopfMaske(m.buttons), platform::modifierCode(m.modifiers), m.desk);
        else if (m.index >= 0)
            pBauteil_MouseMove(m.index, controls::knopfMaske(m.buttons), platform::modifierCode(m.modifiers),
                               m.imBild);
        else
            PDesk_MouseMove(controls::knopfMaske(m.buttons), platform::modifierCode(m.modifiers), m.desk);
    };
    szene.mausLos = [](const drawing::DeskMaus& m) {
        // Only the release of the button that pressed ends what the press started.
        if (gummibandGreift() && m.buttons.testFlag(Qt::LeftButton))
            return;
        // Copied and reset before any MouseUp runs, so the handler already finds the press ended.
        // The target is the pressed image, even if the pointer is now over another; a press on the
        // bare desk has no MouseUp.
        const Druck d = druck();
        druck().index = -1;
        state().zugBauteilNr = 0;
        gummibandLos();
        const int knopf = controls::knopfNummer(m.button);
        const int shift = platform::modifierCode(m.modifiers);
        if (d.index >= 0 && d.region)
            regionPic_MouseUp(d.index, knopf, shift);
        else if (d.index >= 0)
            pBauteil_MouseUp(d.index, knopf, shift, imBild(d.index, m.desk));
    };
    szene.doppelKlick = [](const drawing::DeskMaus& m) {
        if (m.index >= 0 && istRegion(m.quelle))
            regionPic_DblClick();
        else if (m.index >= 0)
            pBauteil_DblClick(m.index);
    };
}

} // namespace editing
