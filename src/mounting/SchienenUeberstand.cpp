#include "SchienenUeberstand.h"
#include "MontageSchritt.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"

namespace mounting {

namespace {

// Distances between marks: the difference of two Long positions may leave the Long range.
int64_t abstand(const SplitLauf& l, int32_t von, int32_t bis)
{
    return int64_t{l.marke(bis).Pos} - l.marke(von).Pos;
}

// The corrected piece end or start: `off` past the module edge at mark k.
int32_t kanteMit(const SplitLauf& l, int32_t k, int32_t versatz)
{
    return rundeOderUeberlauf(static_cast<double>(l.marke(k).Pos) + versatz);
}

// "Gruppe 3 A) Zu großer Überstand Schienen Schiene 40 700 statt 600 mm": the head, the
// layer's name, what stands between it and the rail's name, the overhang and the limit.
QString ueberstandText(const SplitLauf& l, const QString& regel, const QString& vorName, int64_t ueberstand)
{
    const Bauteil& b = core::state().Bauteile.at(static_cast<size_t>(l.schiene));
    const auto& namen = layer::LayerNamenStandard();
    const QString layerName =
        b.Layer >= 0 && b.Layer < layer::Anzahl ? namen[static_cast<size_t>(b.Layer)] : QString();
    return QStringLiteral("Gruppe") + zahlTextL(b.MontageNummer) + regel + layerName + vorName + b.Name +
           zahlTextL(ueberstand) + QStringLiteral(" statt") + zahlTextL(l.UeberstandMax);
}

} // namespace

void ueberstandWarnungC(SplitLauf& l)
{
    // Position 0 stands for "no support seen yet".
    if (l.startsSeitSchnitt != 1 || l.letzteStuetze == 0)
        return;
    const int64_t ueberstand = int64_t{l.marke(l.i).Pos} - l.letzteStuetze;
    if (ueberstand > l.UeberstandMax)
        meldeWarnung(ueberstandText(l, QStringLiteral(" C) Zu großer Überstand links "), QStringLiteral(" "), ueberstand) +
                         QStringLiteral(" mm"),
                     l.schiene);
}

void ueberstandLinks(SplitLauf& l)
{
    const int64_t ueberstand = abstand(l, l.i - 2, l.i - 1);
    const int64_t krag = abstand(l, l.i - 1, l.i);
    if (ueberstand > l.UeberstandMax && krag < l.kragmax)
        l.start = kanteMit(l, l.i - 1, -l.off);
}

void ueberstandRechts(SplitLauf& l)
{
    const int64_t ueberstand = abstand(l, l.i - 2, l.i - 1);
    const int64_t krag = abstand(l, l.i - 3, l.i - 2);
    if (ueberstand <= l.UeberstandMax)
        return;
    if (krag < l.kragmax) {
        l.ende = kanteMit(l, l.i - 2, l.off);
        if (l.achseX)
            meldeWarnung(QStringLiteral("Zu viel X Überstand durch erlaubtes Unterkragen korrigiert #"), l.schiene);
    } else if (l.achseX) {
        meldeWarnung(ueberstandText(l, QStringLiteral(" A) Zu großer Überstand "), QStringLiteral(" "), ueberstand) +
                         QStringLiteral(" mm #"),
                     l.schiene);
    }
}

void ueberstandEnde(SplitLauf& l)
{
    const auto n = static_cast<int32_t>(l.m.size()) - 1;
    const int64_t ueberstand = abstand(l, n - 1, n);
    const int64_t krag = abstand(l, n - 2, n - 1);
    if (ueberstand <= l.UeberstandMax)
        return;
    if (krag < l.kragmax) {
        l.ende = kanteMit(l, n - 1, l.off);
        meldeWarnung(l.achseX ? QStringLiteral("Zu viel Überstand durch erlaubtes Unterkragen korrigiert")
                              : QStringLiteral("Zu viel Y Überstand durch erlaubtes Unterkragen korrigiert"),
                     l.schiene);
    } else if (l.achseX) {
        meldeWarnung(ueberstandText(l, QStringLiteral(" D) Zu großer Überstand rechts "), QStringLiteral(" Bauteil "),
                                    ueberstand) +
                         QStringLiteral(" mm"),
                     l.schiene);
    }
}

} // namespace mounting
