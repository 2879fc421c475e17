#include "Karten.h"
#include "core/Einstellungen.h"
#include "platform/DataPath.h"
#include "statics/Zonenfinder.h"
#include <QPainter>

namespace statics {

Ortskarte::Ortskarte(Zonenfinder& logik, QWidget* parent) : QWidget(parent), logik_(logik)
{
    setObjectName(QStringLiteral("Picture11"));
    setToolTip(QStringLiteral("Links/Rechtsclick = Ort wählen"));
    setFixedSize(368, 488);
    bild_ = QImage(size(), QImage::Format_RGB32);
    bild_.fill(Qt::white);
}

void Ortskarte::neuZeichnen()
{
    bild_.fill(Qt::white);
    update();
}

void Ortskarte::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, bild_);
    p.setPen(Qt::gray);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

Zonenkarte::Zonenkarte(Zonenfinder& logik, int index, QWidget* parent) : QWidget(parent), logik_(logik), index_(index)
{
    setObjectName(QStringLiteral("Picture1(%1)").arg(index));
    const QString name = index == 0 ? QStringLiteral("schneelastzonen.png") : QStringLiteral("windzonen.png");
    bild_ = QImage(platform::resolvePath(core::einstellungen().NetzWerkPfad + QStringLiteral("pictures\\") + name))
                .convertToFormat(QImage::Format_RGB32);
    if (bild_.isNull()) {
        bild_ = QImage(index == 0 ? 393 : 447, 500, QImage::Format_RGB32);
        bild_.fill(Qt::white);
    }
    setFixedSize(bild_.size());
}

void Zonenkarte::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, bild_);
}

} // namespace statics
