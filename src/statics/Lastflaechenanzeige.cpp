/*
 * Draws the load areas and wind zones held in the statics state by copying a library component
 * through the shared record core::state().b2 and appending it to the drawing. Both display
 * routines first make sure there is something to show and only then look for the template, so an
 * empty table writes no protocol line. Whatever b2 held before is lost with the first placement.
 */
#include "Lastflaechenanzeige.h"
#include "StaticsState.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "editing/Anhaengen.h"

namespace statics {

namespace {

constexpr int32_t LayerLastflaechen = 9;

// Copies the template into b2, sets rectangle and comment, appends it with its undo entry.
void platziere(int32_t vorlage, const Lastzone& z, const QString& kommentar)
{
    core::State& c = core::state();
    // The whole template is copied first; done later, it would overwrite the rectangle and the
    // comment.
    c.b2 = c.ToolBauteile[static_cast<size_t>(vorlage)];
    c.b2.PosX = z.Rechteck.Left;
    c.b2.PosY = z.Rechteck.Top;
    c.b2.Istbreite = z.Rechteck.Right - z.Rechteck.Left;
    c.b2.Isthoehe = z.Rechteck.Bottom - z.Rechteck.Top;
    c.b2.TextKommentar = kommentar;
    editing::neuesBauteilAusb2(1);
}

// The template, or 0 with a protocol line: without a library there is nothing to copy.
int32_t vorlageOderMeldung(const char* routine)
{
    const int32_t v = lastflaechenVorlage();
    if (v == 0)
        schreibProt(QStringLiteral("F:") + QLatin1String(routine) +
                    QStringLiteral(" keine Bibliothek: es wird keine Fläche gezeigt"));
    return v;
}

} // namespace

int32_t lastflaechenVorlage()
{
    const core::State& c = core::state();
    // Entry 0 does not count, so the last usable index is the size less one. A count of 50 with 41
    // entries is cut to 40, and an empty array gives -1 and thus no template.
    const int32_t n = std::min<int32_t>(c.AnzahlToolBauteile, static_cast<int32_t>(c.ToolBauteile.size()) - 1);
    if (n < 1)
        return 0;
    const int32_t v = sucheToolAufLayer(LayerLastflaechen);
    return v >= 1 && v <= n ? v : n;
}

int32_t zeigeLastflaechen()
{
    const int32_t anzahl = state().AnzahlLastflaechen;
    if (anzahl < 1)
        return 0;
    const int32_t vorlage = vorlageOderMeldung("zeigeLastflaechen");
    if (vorlage == 0)
        return 0;
    int32_t gezeigt = 0;
    // The count is fixed before the loop, while the array's size is checked again on each pass, so
    // a count larger than the array ends the loop early.
    for (int32_t n = 1; n <= anzahl && n < static_cast<int32_t>(state().Lastflaechen.size()); ++n) {
        // A copy: the append must not reach into the array it reads.
        const Lastzone z = state().Lastflaechen[static_cast<size_t>(n)];
        platziere(vorlage, z,
                  QStringLiteral("#") + QString::number(n) + z.Name + QStringLiteral("§Druck:") + nk3(z.Druck) +
                      QStringLiteral("§Sog10:") + nk3(z.Sog10) + QStringLiteral("§Sog1:") + nk3(z.Sog1));
        ++gezeigt;
    }
    return gezeigt;
}

int32_t zeigeWindzonen(int32_t Richtung)
{
    const int32_t anzahl = state().AnzahlWindzonen;
    bool da = false;
    // A look ahead, so that a direction without zones returns before the library is searched.
    for (int32_t n = 1; n <= anzahl && n < static_cast<int32_t>(state().Windzonen.size()); ++n)
        da = da || state().Windzonen[static_cast<size_t>(n)].Richtung == Richtung;
    if (!da)
        return 0;
    const int32_t vorlage = vorlageOderMeldung("zeigeWindzonen");
    if (vorlage == 0)
        return 0;
    int32_t gezeigt = 0;
    for (int32_t n = 1; n <= anzahl && n < static_cast<int32_t>(state().Windzonen.size()); ++n) {
        const Lastzone z = state().Windzonen[static_cast<size_t>(n)];
        if (z.Richtung != Richtung)
            continue;
        // The number shown is the index in the whole table, not a count within the direction: if
        // only zones 3 and 4 match, they are labelled #3 and #4.
        platziere(vorlage, z,
                  QStringLiteral("#") + QString::number(n) + QStringLiteral(":") + z.Name + QStringLiteral(" W=") +
                      QString::number(Richtung) + QStringLiteral(" §Druck:") + zahlTextS(z.Druck) +
                      QStringLiteral("§Sog10:") + zahlTextS(z.Sog10) + QStringLiteral("§Sog1:") + zahlTextS(z.Sog1));
        ++gezeigt;
    }
    return gezeigt;
}

} // namespace statics
