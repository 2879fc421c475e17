#include "DeskBedienung.h"
#include "drawing/ui/DeskSzene.h"
#include "editing/Ablegen.h"
#include <QMimeData>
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

} // namespace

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
}

} // namespace editing
