#pragma once
#include <QFont>
#include <QString>

// The one rule by which a face the stored files and controls name becomes an installed family,
// for the controls, the desk's tags, the reports and the plan alike.
namespace drawing {

// The installed family that stands in for a named face: the face itself where installed,
// else its nearest metric twin ("Arial": Liberation Sans, Arimo, Nimbus Sans; "MS Sans
// Serif": Microsoft Sans Serif, then the Arial twins; "Arial Narrow": Liberation Sans Narrow,
// Nimbus Sans Narrow, DejaVu Sans Condensed), else the first installed sans face.
// Any other face is returned as it is.
QString installierteFamilie(const QString& windowsFace);

// A font of that face (or its installed stand-in) at a point size.
QFont windowsSchrift(const QString& windowsFace, double punkte);

} // namespace drawing
