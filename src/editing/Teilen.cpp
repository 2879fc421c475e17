#include "Teilen.h"
#include "Anhaengen.h"
#include "Auswahl.h"
#include "EditingState.h"
#include "Undo.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "drawing/DrawingState.h"
#include "project/DachDatei.h"

namespace editing {

namespace {

bool istPlatziert(int32_t n)
{
    const auto& c = core::state();
    return n >= 1 && n <= c.AnzahlBauteile && n < static_cast<int64_t>(c.Bauteile.size());
}

// The band cut along one axis: pos and groesse are the component's position and size on it,
// [a, e) the band.
void bandSchnitt(int32_t k, bool vertikal, const QString& kopf)
{
    core::State& c = core::state();
    if (!istPlatziert(k)) {
        protokolliere(kopf + IndexFehlerText + QLatin1Char(' ') + QString::number(static_cast<int64_t>(c.Bauteile.size()) - 1));
        return;
    }
    const RECTL& band = state().SperrRechteck;
    const int32_t a = vertikal ? band.Top : band.Left;
    const int32_t e = vertikal ? band.Bottom : band.Right;
    auto pos = [vertikal](Bauteil& b) -> int32_t& { return vertikal ? b.PosY : b.PosX; };
    auto groesse = [vertikal](Bauteil& b) -> int32_t& { return vertikal ? b.Isthoehe : b.Istbreite; };
    Bauteil& b = c.Bauteile[static_cast<size_t>(k)];
    const int64_t anfang = pos(b);
    const int64_t ende = anfang + groesse(b);
    // Outside the component the "piece left" would grow past its end.
    if (a >= e || e <= anfang || a >= ende)
        return;
    const bool davor = anfang < a;
    const bool dahinter = e < ende;
    if (!davor && !dahinter) {
        b.Loeschflag = 1;
        return;
    }
    if (davor && dahinter) {
        const int32_t m = haengeKopieAn(c.Bauteile[static_cast<size_t>(k)], -1);
        Bauteil& vorn = c.Bauteile[static_cast<size_t>(k)];
        Bauteil& hinten = c.Bauteile[static_cast<size_t>(m)];
        groesse(vorn) = static_cast<int32_t>(a - anfang);
        pos(hinten) = e;
        groesse(hinten) = static_cast<int32_t>(ende - e);
        machBauteilRect(k);
        machBauteilRect(m);
        return;
    }
    if (davor) {
        groesse(b) = static_cast<int32_t>(a - anfang);
    } else {
        pos(b) = e;
        groesse(b) = static_cast<int32_t>(ende - e);
    }
    machBauteilRect(k);
}

} // namespace

void doSplit(int16_t richtung, int32_t xy)
{
    State& st = state();
    core::State& c = core::state();
    const int32_t o = st.AktBauteil.Nummer;
    if (!istPlatziert(o)) {
        protokolliere(QStringLiteral("F:doSplit") + IndexFehlerText + QString::number(static_cast<int64_t>(c.Bauteile.size()) - 1));
        return;
    }
    const Bauteil vorher = c.Bauteile[static_cast<size_t>(o)];
    const int64_t P = richtung == 0 ? vorher.PosX : vorher.PosY;
    const int64_t W = richtung == 0 ? vorher.Istbreite : vorher.Isthoehe;
    if ((richtung == 0 || richtung == 1) && (xy <= P || xy >= P + W))
        return;

    // The new part starts as the component is now, not as it was at the right-click.
    const int32_t n = haengeKopieAn(c.Bauteile[static_cast<size_t>(o)], o);
    Bauteil& alt = c.Bauteile[static_cast<size_t>(o)];
    Bauteil& neu = c.Bauteile[static_cast<size_t>(n)];
    if (richtung == 0) {
        neu.Istbreite = static_cast<int32_t>(W - (xy - P));
        neu.PosX = xy;
        alt.Istbreite = static_cast<int32_t>(xy - P);
    } else if (richtung == 1) {
        neu.Isthoehe = static_cast<int32_t>(W - (xy - P));
        neu.PosY = xy;
        alt.Isthoehe = static_cast<int32_t>(xy - P);
    }
    // One Undo takes back both: the added part and the shortened original, at the same tick.
    merkUndoNeu();
    merkUndoLage(o, vorher, st.UndoListe[static_cast<size_t>(st.UndoAnzahl)].Zeit);

    neu.Extra = -1;
    neu.DontMount = 0;
    machBauteilRect(n);
    const drawing::Dienste& z = drawing::state().dienste;
    z.zeigbauteil(n, 1, 0);
    checkBauteileinListe();

    // The new part becomes the current component, the marker on its image.
    clickBauteil(n);

    machBauteilRect(o);
    c.Bauteile[static_cast<size_t>(o)].Extra = -1;
    z.zeigbauteil(o, 1, 0);
    drawing::zordern();
    drawing::state().RegionsNeu = 1;
    project::markiereDachGeaendert();
}

void vertikalSplit(int32_t k) { bandSchnitt(k, true, QStringLiteral("F:vertikalSplit ")); }

void HorizontalSplit(int32_t k) { bandSchnitt(k, false, QStringLiteral("F:HorizontalSplit ")); }

} // namespace editing
