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
#include <set>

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
    // The group: its modules, their rows and columns, and the rectangle around them.
    int64_t module = 0;
    std::set<int32_t> zeilen, spalten;
    int64_t links = 0, oben = 0, rechts = 0, unten = 0;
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
        zeilen.insert(b.Rechteck.Top);
        spalten.insert(b.Rechteck.Left);
    }
    if (module == 0)
        return 0;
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
    const project::Dach& dach = project::state().dach;
    PlanLage lage;
    lage.typ = r.Montagetyp;
    lage.eindeckung = dach.Eindeckungsart;
    lage.pfetten = dach.Pfetten;
    lage.randabstand = r.Randabstand;
    lage.variante = r.Variante;
    bool quer = true, frei = false, entlang = false, phantasie = false;
    for (const Schritt& s : montagePlan(lage)) {
        if (s.art == SchrittArt::Laengs)
            quer = false;
        frei |= s.art == SchrittArt::HF || s.art == SchrittArt::VF || s.art == SchrittArt::HSF;
        entlang |= s.art == SchrittArt::KA;
        phantasie |= s.art == SchrittArt::VPP;
    }
    // Upper rails: two per row (across) or column (up the roof), each cut at every support or
    // free spacing along it; lower rails on the supports or the free fields.
    const double laengsUeber = quer ? breite : hoehe;
    const double laengsQuer = quer ? hoehe : breite;
    const double obereLinien = 2.0 * static_cast<double>(quer ? zeilen.size() : spalten.size());
    const double abstand = std::max(r.SchienenDistanz, 1);
    const double haken = std::max(r.Hakenabstand, 1);
    const double schnitte = static_cast<double>(stuetzen) + (frei ? std::ceil(laengsUeber / abstand) : 0.0);
    const double untereLinien = schnitte + 1;
    double teile = obereLinien * (schnitte + 1);            // upper rail pieces
    teile += untereLinien;                                  // lower rails
    teile += obereLinien * untereLinien;                    // screws or connectors at crossings
    teile += obereLinien * static_cast<double>(stuetzen);   // hooks at crossings
    if (entlang)
        teile += untereLinien * (std::ceil(laengsQuer / haken) + 1);
    if (phantasie)
        teile += (obereLinien + 1) * (std::ceil(laengsQuer / haken) + 1);
    teile += 4.0 * static_cast<double>(module);             // clamps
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
