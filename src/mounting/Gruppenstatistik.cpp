/*
 * Stores the roof's totals in the roof record and turns that record into display text.
 * uebernimmDachStatistik writes power and area first and only then hands on the panel texts,
 * because leistungText and flaecheText read them back from the record, as the summary line does
 * too. zeigGruppe works on the component list instead and redraws one group.
 */
#include "Gruppenstatistik.h"
#include "MountingState.h"
#include "core/CoreState.h"
#include "core/Syntax.h"
#include "drawing/Bauteilbilder.h"
#include "project/ProjectState.h"
#include <cmath>

namespace mounting {

void uebernimmDachStatistik(const MontageSummen& s)
{
    project::Dach& dach = project::state().dach;
    dach.Power = rundeBegrenzt(s.Modulleistung);
    // Cut to hundredths in single arithmetic, as the lines print it: in double 0.29 m² cut to 0.28.
    const auto flaeche = static_cast<float>(s.Modulflaeche);
    // Cuts, does not round: 12.349 gives 1234.9, then 1234, then 12.34.
    dach.ModulFlaeche = std::floor(flaeche * 100.0f) / 100.0f;
    if (const auto& f = state().dienste.zeigLeistung)
        f(leistungText(), flaecheText());
}

QString leistungText()
{
    return QStringLiteral("P:") + zahlTextL(project::state().dach.Power) + QStringLiteral(" Watt");
}

QString flaecheText()
{
    return QStringLiteral("A:") + zahlTextS(project::state().dach.ModulFlaeche) + QStringLiteral(" m2");
}

QString zeigGruppenInfo()
{
    const project::Dach& d = project::state().dach;
    QString z = QStringLiteral("Dach:") + zahlTextL(d.DachNummer);
    z += d.Pfetten != 0 ? QStringLiteral(" Pfetten-") : QStringLiteral(" Sparren-");
    z += d.DachArt + QStringLiteral("dach");
    switch (d.Eindeckungsart) {
    case 0: z += QStringLiteral(" Ziegel mit Dachhaken"); break;
    case 1: z += QStringLiteral(" Trapez mit Stockschrauben"); break;
    case 2: z += QStringLiteral(" Trapez mit Blechschrauben"); break;
    // Another covering adds no words; the line goes on with the power.
    default: break;
    }
    z += QStringLiteral(" Power:") + zahlTextL(d.Power) + QStringLiteral("W");
    z += QStringLiteral(" A:") + zahlTextS(d.ModulFlaeche) + QStringLiteral(" m2");
    return z;
}

void zeigGruppe(int32_t gruppe)
{
    const core::State& cs = core::state();
    // Components count from 1, so the last index is size - 1. The smaller bound wins if counter
    // and array differ; an empty array gives -1 and the loop does not run.
    const int32_t n = std::min<int64_t>(cs.AnzahlBauteile, static_cast<int64_t>(cs.Bauteile.size()) - 1);
    for (int32_t i = 1; i <= n; ++i) {
        const Bauteil& b = cs.Bauteile[static_cast<size_t>(i)];
        if (istLebend(b) && b.MontageNummer == gruppe)
            drawing::zeigbauteil(i, 1, 0);
    }
}

} // namespace mounting
