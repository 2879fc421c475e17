#pragma once
#include <QRect>
#include <QString>

// The net windows' design places: twips at 15 twips a pixel, and a child named and placed in one
// step.
namespace net {

inline QRect tw(int x, int y, int b, int h) { return QRect(x / 15, y / 15, b / 15, h / 15); }

template <typename W>
W* platziere(W* w, const char* name, const QRect& r)
{
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(r);
    return w;
}

} // namespace net
