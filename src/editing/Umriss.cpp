/*
 * Converts between a region string and a list of outline points, and edits that list for the
 * outline editor. The functions keep no state: the caller owns the vector and passes it in. Point
 * numbers are 1-based, so 0 can mean "no point" and point k sits at index k - 1.
 */
#include "Umriss.h"
#include "core/Syntax.h"
#include <cmath>

namespace editing {

std::vector<QPoint> leseUmriss(const QString& regionString)
{
    std::vector<QPoint> punkte;
    QStringList felder = regionString.split(QLatin1Char('/'));
    if (felder.size() > UmrissMaxFelder)
        felder = felder.mid(0, UmrissMaxFelder);
    // Starts behind w and h. "200/100/0/0/50" gives (0,0) and (50,0).
    for (qsizetype i = 2; i < felder.size(); i += 2) {
        const int32_t x = zahlLong(felder[i]);
        const int32_t y = i + 1 < felder.size() ? zahlLong(felder[i + 1]) : 0;
        punkte.emplace_back(x, y);
    }
    return punkte;
}

QString machUmrissString(int32_t w, int32_t h, const std::vector<QPoint>& punkte)
{
    QString s = QString::number(w) + QLatin1Char('/') + QString::number(h);
    for (const QPoint& p : punkte)
        s += QLatin1Char('/') + QString::number(p.x()) + QLatin1Char('/') + QString::number(p.y());
    return s;
}

int32_t suchUmrissPunkt(const std::vector<QPoint>& punkte, int32_t x, int32_t y)
{
    double kleinste = 999999;
    int32_t treffer = 0;
    for (size_t i = 0; i < punkte.size(); ++i) {
        // Calculated in double, since differences and squares of large coordinates would overflow
        // int32_t.
        const double dx = static_cast<double>(punkte[i].x()) - x;
        const double dy = static_cast<double>(punkte[i].y()) - y;
        const double d = rundeGerade(dx * dx + dy * dy);
        if (d < kleinste) {
            kleinste = d;
            treffer = static_cast<int32_t>(i) + 1;
        }
    }
    return treffer;
}

int32_t fuegeUmrissPunktEin(std::vector<QPoint>& punkte, int32_t k)
{
    const auto n = static_cast<int32_t>(punkte.size());
    if (n < 2 || k < 1 || k > n)
        return 0;
    const QPoint a = punkte[static_cast<size_t>(k - 1)];
    // The modulo closes the outline: with 4 points and k = 4 the index is 0, the first point.
    const QPoint b = punkte[static_cast<size_t>(k % n)];
    const QPoint mitte(rundeBegrenzt((a.x() + static_cast<double>(b.x())) / 2),
                       rundeBegrenzt((a.y() + static_cast<double>(b.y())) / 2));
    // Index k lies directly behind point k; later points move up one number.
    punkte.insert(punkte.begin() + k, mitte);
    return k + 1;
}

bool loescheUmrissPunkt(std::vector<QPoint>& punkte, int32_t k)
{
    if (k < 1 || k > static_cast<int32_t>(punkte.size()))
        return false;
    punkte.erase(punkte.begin() + (k - 1));
    return true;
}

void schliesseUmriss(std::vector<QPoint>& punkte)
{
    // front() needs a non-empty vector. A second call would append another copy.
    if (!punkte.empty())
        punkte.push_back(punkte.front());
}

void umrissRahmen(std::vector<QPoint>& punkte, int32_t w, int32_t h)
{
    // Replaces the earlier points; the frame is already closed, so it needs no schliesseUmriss.
    punkte = {QPoint(0, 0), QPoint(0, h), QPoint(w, h), QPoint(w, 0), QPoint(0, 0)};
}

QString umrissZeile(const QPoint& p) { return zahlTextL(p.x()) + zahlTextL(p.y()); }

} // namespace editing
