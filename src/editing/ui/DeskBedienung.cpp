#include "DeskBedienung.h"
#include "controls/VbEreignis.h"
#include "core/ZiehDaten.h"
#include "drawing/DrawingState.h"
#include "drawing/ui/DeskSzene.h"
#include "editing/Ablegen.h"
#include "editing/DeskMaus.h"
#include "editing/EditingState.h"
#include "platform/Ui.h"
#include <QApplication>
#include <QDrag>
#include <QGraphicsView>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace editing {

namespace {

std::shared_ptr<QMimeData> kopie(const QMimeData* daten)
{
    auto k = std::make_shared<QMimeData>();
    if (daten)
        for (const QString& format : daten->formats())
            k->setData(format, daten->data(format));
    return k;
}

// The press that captured the mouse: its image and desk point.
struct Druck {
    int32_t index = -1;
    QPointF desk;
};
Druck& druck()
{
    static Druck d;
    return d;
}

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
    QWidget* quelle = szene.views().isEmpty() ? nullptr : szene.views().first()->viewport();
    auto* daten = new QMimeData;
    daten->setData(core::MimeBauteil, core::bauteilZiehDaten({core::ArtBauteilBild, index}));
    auto* drag = new QDrag(quelle ? static_cast<QObject*>(quelle) : static_cast<QObject*>(&szene));
    drag->setMimeData(daten);
    const auto& bilder = drawing::state().deskBilder.pBauteil;
    if (index >= 0 && index < static_cast<int32_t>(bilder.size()) && !bilder[static_cast<size_t>(index)].bild.isNull()) {
        // The image as it stands, the grip point as the hot spot; a large one is cut round it.
        const QImage& b = bilder[static_cast<size_t>(index)].bild;
        const QPoint griff(state().GreifpunktX, state().GreifpunktY);
        const QRect teil = QRect(griff - QPoint(1024, 1024), QSize(2048, 2048)).intersected(b.rect());
        drag->setPixmap(QPixmap::fromImage(b.copy(teil)));
        drag->setHotSpot(griff - teil.topLeft());
    }
    deskZiehen()(*drag);
    drag->deleteLater();
}

void installiereDeskBedienung(drawing::DeskSzene& szene)
{
    QPointer<drawing::DeskSzene> s = &szene;
    szene.ablegen = [s](const drawing::DeskZiehen& z) {
        const std::shared_ptr<QMimeData> daten = kopie(z.daten);
        const int32_t index = z.index;
        const QPointF p = z.desk;
        QTimer::singleShot(0, s, [daten, index, p] {
            if (index < 0)
                PDesk_DragDrop(daten.get(), p);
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
        druck() = {m.index, m.desk};
        if (m.index < 0)
            PDesk_MouseDown(controls::vbKnopf(m.button), shift, m.desk);
        else
            pBauteil_MouseDown(m.index, controls::vbKnopf(m.button), shift, m.imBild);
    };
    szene.mausBewegung = [s](const drawing::DeskMaus& m) {
        const int32_t zug = state().zugBauteilNr;
        if (zug > 0 && m.buttons.testFlag(Qt::LeftButton)) {
            // The armed move becomes a drag once the pointer leaves the drag distance.
            if (s && (m.desk - druck().desk).manhattanLength() >= QApplication::startDragDistance()) {
                state().zugBauteilNr = 0;
                druck().index = -1;
                starteBauteilZug(*s, zug);
            }
            return;
        }
        if (m.index >= 0)
            pBauteil_MouseMove(m.index, controls::vbKnoepfe(m.buttons), platform::modifierCode(m.modifiers),
                               m.imBild);
    };
    szene.mausLos = [](const drawing::DeskMaus& m) {
        const int32_t index = druck().index;
        druck().index = -1;
        state().zugBauteilNr = 0;
        if (index >= 0)
            pBauteil_MouseUp(index, controls::vbKnopf(m.button), platform::modifierCode(m.modifiers),
                             imBild(index, m.desk));
    };
    szene.doppelKlick = [](const drawing::DeskMaus& m) {
        if (m.index >= 0)
            pBauteil_DblClick(m.index);
    };
}

} // namespace editing
