/*
 * Gives wind zones their pressure and suction coefficients from the loaded table, then passes the
 * governing ones on to the load areas. beiwerteDerZonen() looks up rows for each wind direction
 * with the key and pitch that durchgaenge() supplies, and interpolates between two pitches.
 * beiwerteDerLastflaechen() reads those results, so it has to run second. Both work in place on
 * the shared state(), whose lists hold their entries from index 1 on.
 */
#include "Beiwerte.h"
#include "StaticsState.h"
#include "mounting/Schnittlauf.h"
#include "platform/Ui.h"
#include "project/ProjectState.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace statics {

namespace beiwertetext {
QString typFehlt(const QString& typ)
{
    return QStringLiteral("Fehler weil die Parameterart '") + typ + QStringLiteral("' nicht gefunden wurde");
}
} // namespace beiwertetext

namespace {

// What one wind direction looks up in the table: the direction key and the pitch.
struct Durchgang {
    int32_t schluessel = 0;
    float winkel = 0;
};

// Entry r belongs to the wind direction 90 * r. A mono-pitch roof has rows for 0, 90 and 180, so
// wind from 270 uses those for 90; a gable roof is symmetric, so 180 uses 0 and 270 uses 90. Flat
// and hip roofs look up key 0 throughout, the hip roof with a pitch of its own for each direction.
std::array<Durchgang, 4> durchgaenge(Dachform form)
{
    const project::Dach& d = project::state().dach;
    const float w = d.Dachwinkel;
    switch (form) {
    case Dachform::Flach:
        return {{{0, w}, {0, w}, {0, w}, {0, w}}};
    case Dachform::Pult:
        return {{{0, w}, {90, w}, {180, w}, {90, w}}};
    case Dachform::Sattel:
        return {{{0, w}, {90, w}, {0, w}, {90, w}}};
    case Dachform::Walm:
        break;
    }
    auto oder = [w](float x) { return x == 0.0f ? w : x; };
    return {{{0, w}, {0, oder(d.Dachwinkel90)}, {0, oder(d.Dachwinkel180)}, {0, oder(d.Dachwinkel270)}}};
}

QString richtungsZeichen(int32_t richtung)
{
    switch (richtung) {
    case 0: return QStringLiteral("^");
    case 90: return QStringLiteral(">");
    case 180: return QStringLiteral("v");
    case 270: return QStringLiteral("<");
    default: return QStringLiteral("?");
    }
}

} // namespace

int32_t beiwerteDerZonen(Dachform form, ZonenOhneZeile* fehlend)
{
    State& st = state();
    const QString& typ = project::state().dach.VariablenTyp;
    const std::array<Durchgang, 4> d = durchgaenge(form);
    // Index 0 is a placeholder, so the last usable index is size - 1. Taking the smaller of count
    // and size keeps the loops inside the vector, and with an empty one they do not run.
    const int32_t nZeilen = std::min<int32_t>(st.AnzahlDachParameter, static_cast<int32_t>(st.DachParameter.size()) - 1);
    const int32_t nZonen = std::min<int32_t>(st.AnzahlWindzonen, static_cast<int32_t>(st.Windzonen.size()) - 1);
    QString gemeldet;   // the type of the last message of this computation
    int32_t ohne = 0;       // zones without a usable row
    int32_t ohneJede = 0;   // of them, zones the table has no row for at all
    std::vector<int32_t> verworfen;
    for (int r = 0; r < 4; ++r) {
        const int32_t richtung = 90 * r;
        const Durchgang& dg = d[static_cast<size_t>(r)];
        for (int32_t i = 1; i <= nZonen; ++i) {
            Lastzone& z = st.Windzonen[static_cast<size_t>(i)];
            if (z.Richtung != richtung)
                continue;
            // A refused row of this zone may have been the one it needed: no value rather
            // than one from the wrong rows.
            bool beschaedigt = false;
            for (const VerworfeneZeile& v : st.DachParameterVerworfen) {
                // A refused row with a readable direction concerns only the passes with that key.
                // If the direction itself was damaged the row could belong to any of them, so it
                // counts for each.
                if (v.Zone == z.Name && v.Parametertyp == typ && (!v.mitRichtung || v.Richtung == dg.schluessel)) {
                    beschaedigt = true;
                    verworfen.push_back(v.Zeile);
                }
            }
            if (beschaedigt) {
                ++ohne;
                // Cleared explicitly, so that no earlier coefficient stays in a zone reported as
                // unserved.
                z.Druck = z.Sog10 = z.Sog1 = 0;
                continue;
            }
            const DachParameterZeile* unten = nullptr;
            const DachParameterZeile* oben = nullptr;
            // The search relies on matching rows standing in ascending order of Winkel. With rows
            // for 5, 15 and 30 and a pitch of 20, unten ends at 15 and oben at 30. A pitch of
            // exactly 15 stops at that row, and interpolation then yields its own values.
            for (int32_t j = 1; j <= nZeilen; ++j) {
                const DachParameterZeile& p = st.DachParameter[static_cast<size_t>(j)];
                if (p.Zone != z.Name || p.Richtung != dg.schluessel || p.Parametertyp != typ)
                    continue;
                if (p.Winkel >= dg.winkel) {
                    oben = &p;
                    break;
                }
                unten = &p;
            }
            if (!oben && !unten) {
                ++ohne;
                ++ohneJede;
                if (!typ.isEmpty() && typ != gemeldet) {
                    gemeldet = typ;
                    platform::ui().messageBox(beiwertetext::typFehlt(typ), platform::MsgButtons::Ok,
                                              platform::MsgIcon::None, QString(), 1);
                }
                continue;
            }
            if (oben && unten) {
                // The divisor cannot be 0, as unten lies below the pitch and oben at or above it.
                // For a pitch of 20 between 15 and 30, t is 5 / 15; a suction of -1.2 below and
                // -0.9 above gives -1.1.
                const float t = (dg.winkel - unten->Winkel) / (oben->Winkel - unten->Winkel);
                z.Druck = (oben->Druck - unten->Druck) * t + unten->Druck;
                z.Sog10 = (oben->Sog10 - unten->Sog10) * t + unten->Sog10;
                z.Sog1 = (oben->Sog1 - unten->Sog1) * t + unten->Sog1;
            } else {
                const DachParameterZeile* p = oben ? oben : unten;
                z.Druck = p->Druck;
                z.Sog10 = p->Sog10;
                z.Sog1 = p->Sog1;
            }
        }
    }
    if (fehlend) {
        // One damaged line can affect several zones and passes, so it may have been collected
        // repeatedly; unique() drops only neighbouring duplicates and needs the sorting.
        std::sort(verworfen.begin(), verworfen.end());
        verworfen.erase(std::unique(verworfen.begin(), verworfen.end()), verworfen.end());
        fehlend->verworfeneZeilen = std::move(verworfen);
        fehlend->ohneZeile = ohneJede;
    }
    return ohne;
}

void beiwerteDerLastflaechen()
{
    State& st = state();
    const int32_t nZonen = std::min<int32_t>(st.AnzahlWindzonen, static_cast<int32_t>(st.Windzonen.size()) - 1);
    const int32_t nFlaechen =
        std::min<int32_t>(st.AnzahlLastflaechen, static_cast<int32_t>(st.Lastflaechen.size()) - 1);
    for (int32_t i = 1; i <= nFlaechen; ++i) {
        Lastzone& a = st.Lastflaechen[static_cast<size_t>(i)];
        // Every area starts with empty texts: one that no zone raises must not carry the zones
        // of the area before it.
        QString druck, sog10, sog1;
        for (int32_t j = 1; j <= nZonen; ++j) {
            const Lastzone& z = st.Windzonen[static_cast<size_t>(j)];
            if (!mounting::ueberlappen(z.Rechteck, a.Rechteck))
                continue;
            // The comparison starts from the value the area brings along, so the areas must arrive
            // with 0. A negative pressure therefore never replaces it.
            if (z.Druck > a.Druck) {
                a.Druck = z.Druck;
                druck = richtungsZeichen(z.Richtung) + z.Name;
            }
            // Compared by magnitude but stored with its sign: after -1.2 a zone with -0.8 changes
            // nothing, while one with -1.5 takes over value and text.
            if (std::fabs(z.Sog10) > std::fabs(a.Sog10)) {
                a.Sog10 = z.Sog10;
                sog10 = richtungsZeichen(z.Richtung) + z.Name;
            }
            if (std::fabs(z.Sog1) > std::fabs(a.Sog1)) {
                a.Sog1 = z.Sog1;
                sog1 = richtungsZeichen(z.Richtung) + z.Name;
            }
        }
        // The texts are appended to the existing name, so this must run once per freshly built set
        // of areas; a second run would append them again.
        a.Name += QStringLiteral(":d") + druck + QStringLiteral("s10") + sog10 + QStringLiteral("s1") + sog1;
    }
}

} // namespace statics
