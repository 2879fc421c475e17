#pragma once
#include <QString>

// The free text fields of the plan window: what a field shows, and the editor's line forms.
namespace reports {

class DrawingSurface;

// Paints free text field i (0..2) of aktSetup on a surface in twips, breite x hoehe: cleared,
// up to ten "/"-lines with their variables replaced, in the field's font scaled by Bildfaktor,
// the frame and the black corner square that sizes the field.
void zeichneTextfeld(DrawingSurface& s, int i, double breite, double hoehe);

// A stored text ("/" for a line break) in the editor's form (CR LF) and back.
QString prephin(const QString& text);
QString prepher(const QString& text);

} // namespace reports
