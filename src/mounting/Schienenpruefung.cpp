/*
 * Measures how far rails run without being held. The command asks for a limit, refreshes the
 * mounting groups and picks, by each group's type, which layer is checked against which layer
 * beneath it. For each such pair a rail's ends and the centres of its overlaps with holding parts
 * are sorted along its axis, and the gaps between neighbours are compared with the limit. The
 * counts of all pairs are summed for the closing message.
 */
#include "Schienenpruefung.h"
#include "Montage.h"
#include "Montagegruppen.h"
#include "MountingState.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/Clock.h"
#include "platform/Ui.h"
#include <algorithm>
#include <vector>

namespace mounting {

int32_t pruefeSchienenTragweite(int32_t lOben, int32_t lUnten, int32_t minimum, int32_t gruppe)
{
    const core::State& cs = core::state();
    // Capped by the list's real size so that the unchecked indexing below stays in range; an empty
    // list gives -1 and no loop runs.
    const int32_t n = std::min<int64_t>(cs.AnzahlBauteile, static_cast<int64_t>(cs.Bauteile.size()) - 1);
    // The holding parts of the group once, not once per rail.
    std::vector<int32_t> halter;
    for (int32_t j = 1; j <= n; ++j) {
        const Bauteil& h = cs.Bauteile[static_cast<size_t>(j)];
        if (istLebend(h) && h.MontageNummer == gruppe && h.Layer == lUnten)
            halter.push_back(j);
    }
    int32_t zahl = 0;
    std::vector<int32_t> pos;
    for (int32_t i = 1; i <= n; ++i) {
        const Bauteil& s = cs.Bauteile[static_cast<size_t>(i)];
        if (!istLebend(s) || s.MontageNummer != gruppe || s.Layer != lOben)
            continue;
        const bool inY = s.Kategorie.contains(QLatin1String("R1"));
        const RECTL& r = s.Rechteck;
        pos.clear();
        for (int32_t j : halter) {
            const RECTL& h = cs.Bauteile[static_cast<size_t>(j)].Rechteck;
            const int32_t l = std::max(r.Left, h.Left), o = std::max(r.Top, h.Top);
            const int32_t re = std::min(r.Right, h.Right), u = std::min(r.Bottom, h.Bottom);
            // Parts that merely touch the rail's edge have no overlap area and do not hold it.
            if (l >= re || o >= u)
                continue;
            pos.push_back(rundeBegrenzt(inY ? (static_cast<double>(o) + u) / 2.0 : (static_cast<double>(l) + re) / 2.0));
        }
        // Both rail ends always go in, so a rail without any holding part is measured over its
        // whole length.
        pos.push_back(inY ? s.PosY : s.PosX);
        pos.push_back(inY ? s.PosY + s.Isthoehe : s.PosX + s.Istbreite);
        std::sort(pos.begin(), pos.end());
        // With a rail from 0 to 3000, holders centred at 500 and 2020 and a limit of 1000, the
        // gaps are 500, 1520 and 980. Only the second is reported, as Stelle 3 at mm 2020. A gap
        // equal to the limit passes.
        for (size_t l = 1; l < pos.size(); ++l) {
            const int32_t frei = pos[l] - pos[l - 1];
            if (frei <= minimum)
                continue;
            meldeWarnung(QStringLiteral("Schienenprüfung:#") + zahlTextL(i) + QStringLiteral(" Stelle:") +
                             zahlTextL(static_cast<int32_t>(l + 1)) + QStringLiteral(" mm:") + zahlTextL(pos[l]) +
                             QStringLiteral(" Freie Länge:") + zahlTextL(frei),
                         0);
            ++zahl;
        }
    }
    return zahl;
}

void PruefeSchienenTragweiten()
{
    bool abgebrochen = false;
    const QString antwort = platform::ui().inputBox(QStringLiteral("Maximale freie Schienenlänge:"),
                                                    zahlTextL(1000), QString(), &abgebrochen);
    // Cancelling counts as 0, and like any other limit that is not positive it ends the command
    // before the groups are searched.
    const int32_t minimum = abgebrochen ? 0 : rundeBegrenzt(fuehrendeZahl(antwort));
    if (minimum <= 0)
        return;
    const int64_t start = platform::tickCount();
    // Has to come before the loop, which reads the group numbers and types from the mounting
    // state.
    sucheMontagegruppen();
    const State& s = state();
    int32_t zahl = 0;
    for (int32_t k = 1; k <= s.AnzahlMontagegruppen; ++k) {
        const int32_t g = s.Montagegruppen[static_cast<size_t>(k)];
        const int32_t typ = s.MontagegruppenTyp[static_cast<size_t>(k)];
        // These types are checked on two levels, L_MONT2 on L_MONT1 and L_MONT1 on L_MONT0, while
        // 5 and 6 have L_MONT2 checked directly against L_MONT0. Groups of other types add nothing
        // to the total.
        if ((typ >= 1 && typ <= 4) || (typ >= 7 && typ <= 10)) {
            zahl += pruefeSchienenTragweite(layer::L_MONT2, layer::L_MONT1, minimum, g);
            zahl += pruefeSchienenTragweite(layer::L_MONT1, layer::L_MONT0, minimum, g);
        } else if (typ == 5 || typ == 6) {
            zahl += pruefeSchienenTragweite(layer::L_MONT2, layer::L_MONT0, minimum, g);
        }
    }
    ::prot(QStringLiteral("Anzahl überlanger Schienen:") + zahlTextL(zahl));
    ::prot(QStringLiteral("Schienenprüfung: T:") + zahlTextL(static_cast<int32_t>(platform::tickCount() - start)));
    meldung(QStringLiteral("Anzahl zu langer Schienenabschnitte: ") + zahlTextL(zahl));
}

} // namespace mounting
