#include "Montageauftrag.h"
#include "Schrittfolge.h"
#include "core/BauteilBinaer.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "project/ProjectState.h"
#include <limits>
#include "core/Syntax.h"
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace mounting {

namespace {

// Hooks and rail spacings below 100 mm are typing slips ("1:2" read as 1): at 1 mm a field
// of modules got tens of thousands of hooks before anything noticed.
constexpr int32_t AbstandMinMm = 100;
// Module gaps of an alignment: a metre is already far more than any system uses.
constexpr int32_t LuftMaxMm = 1000;

const Laengenfeld felder[] = {
    {1, "Überstand max", &Montagerecord::ObenKragMax, 0, LaengeMaxMm, false},
    {2, "Krag max", &Montagerecord::UntenKragMax, 0, LaengeMaxMm, false},
    {4, "Schienenlänge max untere Lage", &Montagerecord::UntenSchieneMax, 0, LaengeMaxMm, true},
    {7, "X-Richtung", &Montagerecord::justx, 0, LuftMaxMm, false},
    {8, "Y-Richtung", &Montagerecord::justy, 0, LuftMaxMm, false},
    {9, "Randabstand Klemmbereich", &Montagerecord::Randabstand, 0, LaengeMaxMm, false},
    {10, "Soll Abstand", &Montagerecord::SchienenDistanz, AbstandMinMm, LaengeMaxMm, true},
    {11, "Maximaler Hakenabstand", &Montagerecord::Hakenabstand, AbstandMinMm, LaengeMaxMm, false},
};

// Whether library index i is a component of the layer.
bool bibliothekAufLayer(int32_t i, int32_t layerNr)
{
    const auto& st = core::state();
    const int64_t letzter = std::min<int64_t>(st.AnzahlToolBauteile, static_cast<int64_t>(st.ToolBauteile.size()) - 1);
    return i >= 1 && i <= letzter && st.ToolBauteile[static_cast<size_t>(i)].Layer == layerNr;
}

} // namespace

std::span<const Laengenfeld> laengenfelder() { return felder; }

bool istKreuzmontage(int32_t typ)
{
    return (typ >= 1 && typ <= 4) || typ == 7 || typ == 9;
}

QString bereichText(const Laengenfeld& f)
{
    return QString::fromUtf8(f.titel) + QStringLiteral(": erlaubt sind ") + QString::number(f.min) +
           QStringLiteral(" bis ") + QString::number(f.max) + QStringLiteral(" mm");
}

QString pruefeMontageauftrag(const Montagerecord& r)
{
    const int32_t typ = r.Montagetyp;
    if (typ < 1 || typ > 11)
        return auftragtext::UngueltigerTyp + zahlTextL(typ);
    const bool kreuz = istKreuzmontage(typ);
    // Every type lays rails of the upper layer and fastens them with hooks or connectors.
    if (!bibliothekAufLayer(r.SchienenOben, layer::L_MONT2))
        return auftragtext::SchieneOben;
    if (kreuz && !bibliothekAufLayer(r.SchienenUnten, layer::L_MONT1))
        return auftragtext::SchieneUnten;
    if (!bibliothekAufLayer(r.Dachhaken, layer::L_MONT0))
        return auftragtext::Haken;
    for (const Laengenfeld& f : felder) {
        if (f.nurKreuz && !kreuz)
            continue;
        const int32_t v = r.*f.feld;
        if (v < f.min || v > f.max)
            return bereichText(f) + QStringLiteral(", nicht ") + QString::number(v);
    }
    return {};
}

int64_t geschaetzteTeile(const Montagerecord& r)
{
    const core::State& cs = core::state();
    const int64_t letzter = std::min<int64_t>(cs.AnzahlBauteile, static_cast<int64_t>(cs.Bauteile.size()) - 1);
    const project::Dach& dach = project::state().dach;
    PlanLage lage;
    lage.typ = r.Montagetyp;
    lage.eindeckung = dach.Eindeckungsart;
    lage.pfetten = dach.Pfetten;
    lage.randabstand = r.Randabstand;
    lage.variante = r.Variante;
    bool quer = true, frei = false, entlang = false, phantasie = false, untere = false;
    std::vector<bool> kreuzungAnOberen;   // per hook step at crossings: with the upper rails
    for (const Schritt& s : montagePlan(lage)) {
        if (s.art == SchrittArt::Laengs)
            quer = false;
        frei |= s.art == SchrittArt::HF || s.art == SchrittArt::VF || s.art == SchrittArt::HSF;
        entlang |= s.art == SchrittArt::KA;
        phantasie |= s.art == SchrittArt::VPP;
        untere |= s.art == SchrittArt::LS || s.art == SchrittArt::LF || s.art == SchrittArt::QF ||
                  s.art == SchrittArt::QP;
        if (s.art == SchrittArt::K)
            kreuzungAnOberen.push_back(s.b == layer::L_MONT2);
    }
    // The group: its modules, the rectangle around them, and its lines (rows when the upper
    // rails run across, columns when they run up the roof), each with its modules' stretch
    // along the line.
    int64_t module = 0;
    int64_t links = 0, oben = 0, rechts = 0, unten = 0;
    std::map<int32_t, std::vector<std::pair<int32_t, int32_t>>> linien;
    for (int64_t i = 1; i <= letzter; ++i) {
        const Bauteil& b = cs.Bauteile[static_cast<size_t>(i)];
        if (b.Loeschflag != 0 || b.Layer != layer::L_MODUL || b.Selektiert == 0)
            continue;
        if (module++ == 0) {
            links = b.Rechteck.Left, oben = b.Rechteck.Top, rechts = b.Rechteck.Right, unten = b.Rechteck.Bottom;
        } else {
            links = std::min<int64_t>(links, b.Rechteck.Left);
            oben = std::min<int64_t>(oben, b.Rechteck.Top);
            rechts = std::max<int64_t>(rechts, b.Rechteck.Right);
            unten = std::max<int64_t>(unten, b.Rechteck.Bottom);
        }
        const RECTL& q = b.Rechteck;
        linien[quer ? q.Top : q.Left].emplace_back(quer ? q.Left : q.Top, quer ? q.Right : q.Bottom);
    }
    if (module == 0)
        return 0;
    // The module runs of the lines: a gap above 31 mm between two modules keeps their edge
    // clamps apart (closer candidates are merged) and may cut the rails (at two supports in it).
    int64_t laeufe = 0;
    for (auto& [lage, strecken] : linien) {
        std::sort(strecken.begin(), strecken.end());
        int64_t ende = INT64_MIN;
        for (const auto& [anfang, schluss] : strecken) {
            if (anfang > ende + 31)
                ++laeufe;
            ende = std::max<int64_t>(ende, schluss);
        }
    }
    // Rails reach past the modules by their overhang.
    const int64_t ueber = std::max<int64_t>(r.ObenKragMax, 0);
    const double breite = static_cast<double>(rechts - links + 2 * ueber);
    const double hoehe = static_cast<double>(unten - oben + 2 * ueber);
    int64_t stuetzen = 0;
    for (int64_t i = 1; i <= letzter; ++i) {
        const Bauteil& b = cs.Bauteile[static_cast<size_t>(i)];
        if (b.Loeschflag == 0 && (b.Layer == layer::L_SPARREN || b.Layer == layer::L_MONTAGELINIE) &&
            b.Rechteck.Left < rechts + ueber && b.Rechteck.Right > links - ueber && b.Rechteck.Top < unten + ueber &&
            b.Rechteck.Bottom > oben - ueber)
            ++stuetzen;
    }
    // Upper rails: two per line of modules, one piece per run of it; lower rails where the plan
    // lays them, on the supports or the free fields; hooks where the plan sets them.
    const double laengsUeber = quer ? breite : hoehe;
    const double laengsQuer = quer ? hoehe : breite;
    const double obereLinien = 2.0 * static_cast<double>(linien.size());
    const double abstand = std::max(r.SchienenDistanz, 1);
    const double haken = std::max(r.Hakenabstand, 1);
    const double schnitte = static_cast<double>(stuetzen) + (frei ? std::ceil(laengsUeber / abstand) : 0.0);
    const double untereLinien = untere ? schnitte + 1 : 0.0;
    double teile = 2.0 * static_cast<double>(laeufe);       // upper rail pieces
    teile += untereLinien;                                  // lower rails
    teile += obereLinien * untereLinien;                    // screws or connectors at crossings
    for (const bool anOberen : kreuzungAnOberen)            // hooks at crossings
        teile += (anOberen ? obereLinien : untereLinien) * static_cast<double>(stuetzen);
    if (entlang)
        teile += untereLinien * (std::ceil(laengsQuer / haken) + 1);
    if (phantasie)
        teile += (obereLinien + 1) * (std::ceil(laengsQuer / haken) + 1);
    // Clamps: on each of a module's two rails one at each edge, shared with the neighbour in
    // the run, and one more at the run's end.
    teile += 2.0 * static_cast<double>(module + laeufe);
    return teile >= 9e18 ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(teile);
}

QString pruefeTeilezahl(const Montagerecord& r)
{
    const int64_t neu = geschaetzteTeile(r);
    const int64_t jetzt = core::state().AnzahlBauteile;
    if (jetzt + neu <= kBauteileObergrenze)
        return {};
    return QStringLiteral("Diese Montage würde etwa ") + QString::number(neu) +
           QStringLiteral(" Bauteile setzen; mit den ") + QString::number(jetzt) +
           QStringLiteral(" Bauteilen des Daches wären es mehr als ") + QString::number(kBauteileObergrenze) +
           QStringLiteral(". Bitte den Hakenabstand und den Soll Abstand prüfen oder die Gruppe teilen.");
}

QString pruefeMontageauftrag(const Montagerecord& r, const Leseergebnis& gelesen)
{
    if (!gelesen.unbekannt.isEmpty())
        return gelesen.unbekannt.first() + QStringLiteral(" ") + auftragtext::NichtInBibliothek;
    return pruefeMontageauftrag(r);
}

} // namespace mounting
