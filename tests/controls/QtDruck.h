#pragma once
#include "common/TestSupport.h"
#include <QRect>
#include <QString>
#include <ostream>

// Readable failure messages for the Qt values the control tests compare.
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << "QRect(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
}
inline void PrintTo(const QRectF& r, std::ostream* os)
{
    *os << "QRectF(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
}
