#include "ZiehDaten.h"
#include <QList>
#include <QMimeData>

namespace core {

QByteArray toolzellenDaten(const Toolzelle& z)
{
    return QByteArray::number(z.dragToolNr) + ';' + QByteArray::number(z.dragToolZelle) + ';' +
           QByteArray::number(z.dragToolHotX) + ';' + QByteArray::number(z.dragToolHotY);
}

std::optional<Toolzelle> leseToolzelle(const QMimeData* daten)
{
    if (!daten || !daten->hasFormat(MimeToolzelle))
        return std::nullopt;
    const QList<QByteArray> teile = daten->data(MimeToolzelle).split(';');
    if (teile.size() != 4)
        return std::nullopt;
    int32_t w[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        w[i] = teile[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return Toolzelle{w[0], w[1], w[2], w[3]};
}

} // namespace core
