#pragma once
#include <QFont>
#include <QString>

namespace controls {

// The installed family that stands in for a Windows face: the face itself where installed,
// else its nearest metric twin ("Arial": Liberation Sans, Arimo, Nimbus Sans; "MS Sans
// Serif": Microsoft Sans Serif, then the Arial twins; "Arial Narrow": Liberation Sans Narrow,
// Nimbus Sans Narrow, DejaVu Sans Condensed), else the first installed sans face.
// Any other face is returned as it is.
QString installierteFamilie(const QString& windowsFace);

// A font of that face (or its installed stand-in) at a point size.
QFont windowsSchrift(const QString& windowsFace, double punkte);

} // namespace controls
