/*
 * Turns Qt mouse, modifier and key event data into the small integers the control events carry,
 * and converts a typed character to and from a single code page byte.
 */
#include "Ereigniscodes.h"
#include "core/FarbeUndTasten.h"
#include "platform/Cp1252.h"
#include <QKeyEvent>

namespace controls {

int16_t knopfNummer(Qt::MouseButton knopf)
{
    switch (knopf) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int16_t knopfMaske(Qt::MouseButtons knoepfe)
{
    return static_cast<int16_t>((knoepfe & Qt::LeftButton ? 1 : 0) | (knoepfe & Qt::RightButton ? 2 : 0)
                                | (knoepfe & Qt::MiddleButton ? 4 : 0));
}

int16_t umschaltMaske(Qt::KeyboardModifiers modifier)
{
    return static_cast<int16_t>((modifier & Qt::ShiftModifier ? 1 : 0) | (modifier & Qt::ControlModifier ? 2 : 0)
                                | (modifier & Qt::AltModifier ? 4 : 0));
}

int tastenCodeVon(const QKeyEvent* event) { return event ? tastenCode(event->key()) : 0; }

int16_t ansiZeichen(const QString& text)
{
    const QByteArray ansi = platform::toCp1252(text);
    // Anything that does not convert to exactly one byte gives 0. The step through uint8_t keeps
    // bytes from 0x80 up positive: 0xE4 gives 228, not -28.
    return ansi.size() == 1 ? static_cast<int16_t>(static_cast<uint8_t>(ansi[0])) : 0;
}

QString ansiText(int16_t zeichen)
{
    return platform::fromCp1252(QByteArray(1, static_cast<char>(zeichen & 0xFF)));
}

} // namespace controls
