#pragma once
#include <QPointF>
#include <QString>
#include <cstdint>

class QMimeData;

// Drops on the roof desk: a toolbox cell becomes a new placed component with its centre under
// the pointer; every drop marks the roof changed and ends the roof-pan mode. The source is
// told by the dragged data (core/ZiehDaten.h): a toolbox cell, the image of a placed
// component, or anything else, which gets only what every drop does.
namespace editing {

inline const QString DropSound = QStringLiteral("Bauteil Dragdrop");

// A drop on the bare desk at p (desk pixels). A failing step writes "f: DragDrop " and the
// error text to the protocol, and the next step runs.
void PDesk_DragDrop(const QMimeData* quelle, QPointF p);

// A drop on the image of component index (0 the roof surface) at p (desk pixels). Ignored
// while a rubber band is being applied. A library component of the desk layer changes only
// the desk picture; a covering dropped while its layer holds at most four spreads over the
// roof.
void doBauteilDragDrop(int32_t index, const QMimeData* quelle, QPointF p);

} // namespace editing
