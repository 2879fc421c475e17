#pragma once
#include <QColor>
#include <cstdint>

namespace drawing {

// A colour as the settings and the data files keep it, &H00BBGGRR, as a QColor: the low three
// bytes count, a high byte (a negative Long) is left out.
inline QColor farbeAusBgr(int64_t wert)
{
    return QColor(static_cast<int>(wert & 0xFF), static_cast<int>((wert >> 8) & 0xFF),
                  static_cast<int>((wert >> 16) & 0xFF));
}

} // namespace drawing
