#include "Montageauftrag.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Syntax.h"
#include <algorithm>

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

QString pruefeMontageauftrag(const Montagerecord& r, const Leseergebnis& gelesen)
{
    if (!gelesen.unbekannt.isEmpty())
        return gelesen.unbekannt.first() + QStringLiteral(" ") + auftragtext::NichtInBibliothek;
    return pruefeMontageauftrag(r);
}

} // namespace mounting
