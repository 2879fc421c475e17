#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

class QMimeData;

// What a drag inside the main window carries, so every drop target (the desk, the quick tool
// bar, the toolbox, the clone field) can tell the sources apart and read what was dragged.
namespace core {

// A toolbox cell dragged by its proxy picture.
inline const QString MimeToolzelle = QStringLiteral("application/x-tegrion-toolzelle");
// The image of a placed component.
inline const QString MimeBauteil = QStringLiteral("application/x-tegrion-bauteil");

// The toolbox drag: the library index of the dragged component, the cell it came from, the
// hot spot of the proxy (half its size at the desk's scale, pixels), so a drop can put the
// component's centre under the pointer, and the proxy's whole size, which the new component
// takes (the proxy picture itself may be cut to what a screen shows).
struct Toolzelle {
    int32_t dragToolNr = 0;
    int32_t dragToolZelle = 0;
    int32_t dragToolHotX = 0;
    int32_t dragToolHotY = 0;
    int32_t proxyBreite = 0;
    int32_t proxyHoehe = 0;
};

QByteArray toolzellenDaten(const Toolzelle& z);
// The toolbox drag carried by daten; nothing when daten carries none or it cannot be read.
std::optional<Toolzelle> leseToolzelle(const QMimeData* daten);

// The image of a placed component being moved: its kind, "pBauteil" for a component image or
// "regionPic" for the region picture of a shaped component, and the component's index.
inline const QString ArtBauteilBild = QStringLiteral("pBauteil");
inline const QString ArtRegionPic = QStringLiteral("regionPic");
struct BauteilZiehen {
    QString art;
    int32_t index = 0;
};

QByteArray bauteilZiehDaten(const BauteilZiehen& z);
// The placed component carried by daten; nothing when daten carries none or it cannot be read.
std::optional<BauteilZiehen> leseBauteilZiehen(const QMimeData* daten);

} // namespace core
