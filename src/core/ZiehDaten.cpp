/*
 * Turns the two kinds of drag data into semicolon-separated decimal text and back. Each writer and
 * its reader depend on the same field order and count, so they must change together. The readers
 * reject a payload as a whole and never return a partly filled struct.
 */
#include "ZiehDaten.h"
#include <QList>
#include <QMimeData>

namespace core {

QByteArray toolzellenDaten(const Toolzelle& z)
{
    return QByteArray::number(z.dragToolNr) + ';' + QByteArray::number(z.dragToolZelle) + ';' +
           QByteArray::number(z.dragToolHotX) + ';' + QByteArray::number(z.dragToolHotY) + ';' +
           QByteArray::number(z.proxyBreite) + ';' + QByteArray::number(z.proxyHoehe);
}

std::optional<Toolzelle> leseToolzelle(const QMimeData* daten)
{
    if (!daten || !daten->hasFormat(MimeToolzelle))
        return std::nullopt;
    const QList<QByteArray> teile = daten->data(MimeToolzelle).split(';');
    // split keeps empty parts, so a trailing ';' makes seven parts and is refused.
    if (teile.size() != 6)
        return std::nullopt;
    int32_t w[6] = {};
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        w[i] = teile[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return Toolzelle{w[0], w[1], w[2], w[3], w[4], w[5]};
}

QByteArray bauteilZiehDaten(const BauteilZiehen& z)
{
    // The kind is written unescaped: with a ';' in it the reader would count three parts and
    // return nothing.
    return z.art.toLatin1() + ';' + QByteArray::number(z.index);
}

std::optional<BauteilZiehen> leseBauteilZiehen(const QMimeData* daten)
{
    if (!daten || !daten->hasFormat(MimeBauteil))
        return std::nullopt;
    const QList<QByteArray> teile = daten->data(MimeBauteil).split(';');
    if (teile.size() != 2)
        return std::nullopt;
    bool ok = false;
    const int32_t index = teile[1].toInt(&ok);
    if (!ok)
        return std::nullopt;
    return BauteilZiehen{QString::fromLatin1(teile[0]), index};
}

} // namespace core
