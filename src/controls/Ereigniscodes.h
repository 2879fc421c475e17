#pragma once
#include <QString>
#include <Qt>
#include <cstdint>

class QKeyEvent;

// The arguments the own controls hand to their hosts with mouse and key events: button and
// modifier masks (1 left, 2 right, 4 middle; 1 Shift, 2 Ctrl, 4 Alt), key codes and the
// character of a key press in the ANSI code page.
namespace controls {

// The button that changed (press, release).
int16_t knopfNummer(Qt::MouseButton knopf);
// The buttons held (move).
int16_t knopfMaske(Qt::MouseButtons knoepfe);
int16_t umschaltMaske(Qt::KeyboardModifiers modifier);
int tastenCodeVon(const QKeyEvent* event);
// The ANSI code of the one character a key press types; 0 for none.
int16_t ansiZeichen(const QString& text);
QString ansiText(int16_t zeichen);

} // namespace controls
