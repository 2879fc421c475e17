/*
 * Builds text lines for a developer's view of a running process and for listing a window's
 * controls. One function collects the current values into a plain record and another formats such
 * a record, so formatting needs no live state. The buffer area works likewise: one function sums
 * and throws, its partner turns a throw into an empty optional.
 */
#include "Diagnose.h"
#include "core/CoreState.h"
#include "core/Syntax.h"
#include "drawing/DrawingState.h"
#include "platform/SystemInfo.h"
#include <cmath>
#include <limits>
#include <stdexcept>

namespace net {

std::optional<QString> ressourcenZeile(const Ressourcen& r)
{
    // A scale of 2.5 gives 400; a scale of 0 gives infinity, which the next check turns away
    // before the integer cast.
    const float proMeter = std::floor(1000.0f / r.mmProPixel);
    if (!std::isfinite(proMeter) || std::fabs(proMeter) > static_cast<float>(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return QString::number(static_cast<int64_t>(proMeter)) + QStringLiteral("px P:") + zahlTextL(r.PufferZahl) +
           QStringLiteral(" GDI:") + zahlTextL(r.gdi) + QStringLiteral(" Bt:") + QString::number(r.bauteile) +
           QStringLiteral(" Pu:") + QString::number(r.puMax) + QStringLiteral(" Pb:") + QString::number(r.pbMax);
}

Ressourcen aktuelleRessourcen()
{
    const drawing::Bilder& b = drawing::state().deskBilder;
    Ressourcen r;
    r.mmProPixel = drawing::state().ansicht.mmProPixel;
    r.PufferZahl = b.PufferZahl;
    r.gdi = platform::offeneHandles();
    r.bauteile = core::state().AnzahlBauteile;
    // Highest index, not a count: four images give 3, an empty vector gives -1.
    r.puMax = static_cast<int32_t>(b.pPuffer.size()) - 1;
    r.pbMax = static_cast<int32_t>(b.pBauteil.size()) - 1;
    return r;
}

int32_t pPufferSpeicherBytes()
{
    const drawing::Bilder& b = drawing::state().deskBilder;
    int64_t summe = 0;
    // Slot 0 is left out of the sum.
    for (int32_t i = 1; i <= b.PufferZahl; ++i) {
        if (static_cast<size_t>(i) >= b.pPuffer.size())
            throw std::out_of_range("Pufferbild nicht geladen");
        const QImage& p = b.pPuffer[static_cast<size_t>(i)];
        // Widened before multiplying, so the product is not computed in 32 bits.
        summe += static_cast<int64_t>(p.width()) * p.height();
        if (summe > std::numeric_limits<int32_t>::max())
            throw std::overflow_error("Überlauf");
    }
    return static_cast<int32_t>(summe);
}

std::optional<QString> pufferSpeicherZeile()
{
    try {
        return zahlTextL(pPufferSpeicherBytes());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QStringList flimmerZeilen(const QList<ControlEintrag>& controls, const QString& filter)
{
    QStringList zeilen;
    int nr = 0;
    for (const ControlEintrag& c : controls) {
        // Counted before the filter, so a line keeps its control's position in the full list.
        ++nr;
        // The filter sees the whole line, so it can also match the number, type or container.
        const QString z = QString::number(nr) + c.name + QLatin1Char(' ') + c.typ + QLatin1Char(' ') + c.container;
        if (filter.isEmpty() || z.contains(filter, Qt::CaseSensitive))
            zeilen.append(z);
    }
    return zeilen;
}

} // namespace net
