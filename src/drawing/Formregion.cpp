/*
 * Turns a shape code and a pixel rectangle into a filled region. The built-in shapes are polygons
 * laid out from the rectangle's edges, while a user outline is parsed from text and scaled onto
 * it. Both paths end in the same polygon fill, so they share one rule for what counts as inside.
 */
#include "Formregion.h"
#include "core/Syntax.h"
#include <QPolygon>

namespace drawing {

namespace {

// Winding fill keeps areas that the outline circles twice in the same direction; the odd-even rule
// would punch holes there.
QRegion polygonRegion(const QPolygon& p) { return QRegion(p, Qt::WindingFill); }

std::optional<QRegion> benutzerRegion(const RECTL& r, const QString& outline)
{
    constexpr int MaxFelder = 1000;
    FeldListe felder;
    const int anzahl = std::min(splitMitQuotes(outline, felder, MaxFelder, QStringLiteral("/")), MaxFelder);
    // Fields count from 1, and one beyond the list reads as 0, so a truncated outline fails the
    // size test below.
    const auto feld = [&](int i) { return i <= anzahl && i < felder.size() ? zahlWert(felder[i]) : 0.0; };
    const int32_t w = rundeBegrenzt(feld(1));
    const int32_t h = rundeBegrenzt(feld(2));
    if (w == 0 || h == 0)
        return std::nullopt;
    // Taken as double so that neither the difference nor the products below overflow 32 bits.
    const double breite = static_cast<double>(r.Right) - r.Left;
    const double hoehe = static_cast<double>(r.Bottom) - r.Top;
    QPolygon p;
    // Steps through x/y pairs and drops a trailing x without its y. With "100/50/50/25/..." and a
    // rectangle from (10, 20) to (210, 120), the first point is 10 + 50 * 200 / 100 = 110 and 20 +
    // 25 * 100 / 50 = 70.
    for (int i = 3; i + 1 <= anzahl; i += 2)
        p << QPoint(r.Left + rundeBegrenzt(feld(i) * breite / w), r.Top + rundeBegrenzt(feld(i + 1) * hoehe / h));
    return polygonRegion(p);
}

} // namespace

std::optional<QRegion> machFormRegion(const QString& type, const RECTL& r, const QString& outline)
{
    const int32_t L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
    QPolygon p;
    if (type == QLatin1String(FormDreieckUntenLinks)) {
        p << QPoint(L, T) << QPoint(L, B) << QPoint(R, B) << QPoint(L, T);
    } else if (type == QLatin1String(FormDreieckUntenRechts)) {
        p << QPoint(R, T) << QPoint(L, B) << QPoint(R, B) << QPoint(R, T);
    } else if (type == QLatin1String(FormDreieckObenLinks)) {
        p << QPoint(R, T) << QPoint(L, B) << QPoint(L, T) << QPoint(R, T);
    } else if (type == QLatin1String(FormDreieckObenRechts)) {
        p << QPoint(R, T) << QPoint(R, B) << QPoint(L, T) << QPoint(R, T);
    } else if (type == QLatin1String(FormRahmen)) {
        // The bottom bar starts one pixel right of the left bar's inner edge: the frame keeps
        // its small gap at the lower left, as users know it.
        p << QPoint(L, T) << QPoint(R, T) << QPoint(R, B) << QPoint(L + 5, B) << QPoint(L + 5, B - 4)
          << QPoint(R - 4, B - 4) << QPoint(R - 4, T + 14) << QPoint(R - 14, T + 14) << QPoint(R - 14, T + 4)
          << QPoint(L + 4, T + 4) << QPoint(L + 4, B) << QPoint(L, B) << QPoint(L, T);
    } else if (type == QLatin1String(FormPfeil)) {
        // Upward arrow in sixths of the width: 60 pixels from L = 0 put the shaft at 10 to 50 and
        // the tip at 30.
        const auto x = [&](int k) { return rundeBegrenzt(k * (static_cast<double>(R) - L) / 6 + L); };
        const int32_t y2 = rundeBegrenzt(2 * (static_cast<double>(B) - T) / 7 + T);
        p << QPoint(L, y2) << QPoint(x(1), y2) << QPoint(x(1), B) << QPoint(x(5), B) << QPoint(x(5), y2)
          << QPoint(R, y2) << QPoint(x(3), T) << QPoint(L, y2);
    } else if (type == QLatin1String(FormBenutzer)) {
        return benutzerRegion(r, outline);
    } else {
        return QRegion();
    }
    return polygonRegion(p);
}

} // namespace drawing
