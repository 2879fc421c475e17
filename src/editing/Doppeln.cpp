/*
 * Clones the current component into a row or block of neighbouring places and keeps only the
 * copies that fit. doDoppeln takes the places from plaetze, then for each one appends a copy,
 * tests it against the blocking list and after that against the roof, and deletes it again if
 * either test fails. AktBauteil.Nummer in the editing state carries the last kept copy through the
 * loop and decides what is current at the end. The tallies come back in a DoppelErgebnis, which
 * doppelMeldung turns into text.
 */
#include "Doppeln.h"
#include "Anhaengen.h"
#include "Auswahl.h"
#include "Dachgrenze.h"
#include "EditingState.h"
#include "Sperrliste.h"
#include "Undo.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Schritt.h"
#include "core/Syntax.h"
#include "drawing/DrawingState.h"
#include "drawing/LayerTabellen.h"
#include <QPoint>
#include <algorithm>
#include <vector>

namespace editing {

namespace {

// The places of the copies in the order they are made (mm, 64 bits: far places are refused by
// the keep-inside check, not wrapped round).
struct Platz {
    int64_t x;
    int64_t y;
};

std::vector<Platz> plaetze(int16_t typ, const Bauteil& q, int32_t anzahlX, int32_t anzahlY, int32_t luftX, int32_t luftY)
{
    // One step is the source's size plus the gap: a width of 1000 with a gap of 20 gives 1020.
    // Widening before the addition keeps the sum from overflowing 32 bits.
    const int64_t schrittX = static_cast<int64_t>(q.Istbreite) + luftX;
    const int64_t schrittY = static_cast<int64_t>(q.Isthoehe) + luftY;
    std::vector<Platz> p;
    switch (typ) {
    case 0:
        for (int32_t k = 1; k <= anzahlY; ++k)
            p.push_back({q.PosX + static_cast<int64_t>(rundeGerade(0.2 * q.Istbreite)),
                         q.PosY + static_cast<int64_t>(rundeGerade(0.2 * q.Isthoehe))});
        break;
    case 1:
    case 3:
        // k starts at 1, so the source's own place is left out: with PosX 5000 and a step of 1020,
        // two copies to the left go to 3980 and 2960.
        for (int32_t k = 1; k <= anzahlX; ++k)
            p.push_back({q.PosX + (typ == 1 ? -k : k) * schrittX, q.PosY});
        break;
    case 2:
    case 4:
        for (int32_t k = 1; k <= anzahlY; ++k)
            p.push_back({q.PosX, q.PosY + (typ == 2 ? -k : k) * schrittY});
        break;
    case 5:
    case 6:
    case 7:
    case 8: {
        const int64_t sx = typ == 5 || typ == 7 ? -schrittX : schrittX;
        const int64_t sy = typ == 5 || typ == 6 ? -schrittY : schrittY;
        // Both loops start at 0, so counts of 2 and 1 give 3 x 2 = 6 places, the first being the
        // source's own.
        for (int32_t i = 0; i <= anzahlX; ++i)
            for (int32_t j = 0; j <= anzahlY; ++j)
                p.push_back({q.PosX + i * sx, q.PosY + j * sy});
        break;
    }
    default: break;
    }
    return p;
}

} // namespace

DoppelErgebnis& DoppelErgebnis::operator+=(const DoppelErgebnis& b)
{
    keinBauteil = keinBauteil || b.keinBauteil;
    kopien += b.kopien;
    behalten += b.behalten;
    gedeckt += b.gedeckt;
    ausserhalb += b.ausserhalb;
    return *this;
}

QString doppelMeldung(const DoppelErgebnis& e)
{
    if (e.kopien == 0)
        return e.keinBauteil ? QStringLiteral("Bitte zuerst ein Bauteil anklicken !") : QString();
    if (e.behalten > 0)
        return {};
    const QString anfang = QStringLiteral("Es wurde nichts geklont: ");
    // doDoppeln puts each appended copy into exactly one of behalten, gedeckt and ausserhalb. With
    // nothing kept, a zero here therefore means that all of them were covered.
    if (e.ausserhalb == 0)
        return anfang + QStringLiteral("Der Platz der Kopie ist schon belegt (Überdeckung mit einem anderen Bauteil).");
    if (e.gedeckt == 0)
        return anfang + QStringLiteral("Die Kopie läge nicht ganz auf dem Dach.");
    return anfang + QStringLiteral("Die Plätze der Kopien sind belegt oder liegen nicht ganz auf dem Dach.");
}

void meldeDoppelErgebnis(const DoppelErgebnis& e)
{
    const QString text = doppelMeldung(e);
    if (!text.isEmpty())
        zeigMsgBoxCode(text, msgCode::OkOnly, programmTitel());
}

DoppelErgebnis doDoppeln(int16_t typ)
{
    DoppelErgebnis ergebnis;
    State& st = state();
    core::State& c = core::state();
    // An error in one step is logged with the highest component index, and the run goes on with
    // the next step. The results the steps fill in therefore need defaults: gedeckt 0 and drin 1
    // let a copy stand when its test reports an error.
    const auto schritt = [&c](auto&& f) {
        if (const std::optional<QString> fehler = core::schrittFehler(f))
            protokolliere(QStringLiteral("F:DoDoppeln ") + *fehler + QLatin1Char(' ')
                          + zahlTextL(static_cast<int64_t>(c.Bauteile.size()) - 1));
    };
    if (st.AktBauteilNr <= 0) {
        ergebnis.keinBauteil = true;
        return ergebnis;
    }
    // The reference writes the 1 back into the state. A negative count stays as it is and makes
    // the loops in plaetze run zero times.
    for (int16_t& anzahl : st.DoppelAnzahl)
        if (anzahl == 0)
            anzahl = 1;
    const core::Einstellungen& e = core::einstellungen();
    const Bauteil quelle = st.AktBauteil;
    const int32_t quellBild = st.AktBauteilNr;
    const int32_t amAnfang = c.AnzahlBauteile;
    int32_t entfernt = 0;
    int32_t zuletzt = quelle.Nummer;
    const drawing::Dienste& z = drawing::state().dienste;

    for (const Platz& p : plaetze(typ, quelle, st.DoppelAnzahl[0], st.DoppelAnzahl[1], e.ModulLuftX, e.ModulLuftY)) {
        const int32_t n = haengeKopieAn(st.AktBauteil, quellBild);
        ++ergebnis.kopien;
        st.AktBauteil.Nummer = n;
        schritt([&] {
            Bauteil& kopie = c.Bauteile.at(static_cast<size_t>(n));
            kopie.PosX = alsLong(p.x);
            kopie.PosY = alsLong(p.y);
        });
        schritt([] { merkUndoNeu(); });
        schritt([&] {
            Bauteil& kopie = c.Bauteile.at(static_cast<size_t>(n));
            kopie.Extra = -1;
            if (typ <= 4)
                kopie.DontMount = 0;
            machBauteilRect(n);
        });
        // A fresh list for every copy: it holds the copies of this call that still stand.
        int32_t gedeckt = 0;
        schritt([&] {
            machASperr(n, 0, 0);
            c.b2 = c.Bauteile.at(static_cast<size_t>(n));
            gedeckt = pruefSperreAusB2();
        });
        // A covered copy skips drawing and the roof check, so one that is also outside the roof
        // counts only as covered.
        if (gedeckt != 0) {
            ++entfernt;
            ++ergebnis.gedeckt;
            schritt([&] { loescheBauteilMitUndo(n); });
            // Back to the last kept copy, or the source when there is none yet, since this number
            // is made current after the loop.
            st.AktBauteil.Nummer = zuletzt;
            continue;
        }
        schritt([&] { z.zeigbauteil(n, 0, 0); });
        int drin = 1;
        schritt([&] { drin = checkBauteilR(n); });
        if (drin == 0) {
            // The question window's "delete" has removed it already.
            if (c.Bauteile.at(static_cast<size_t>(n)).Loeschflag == 0)
                schritt([&] { loescheBauteilMitUndo(n); });
            st.AktBauteil.Nummer = zuletzt;
            ++ergebnis.ausserhalb;
        } else {
            zuletzt = n;
            ++ergebnis.behalten;
        }
    }

    const int32_t aktuell = st.AktBauteil.Nummer;
    schritt([&] {
        clickBauteil(aktuell);
        if (aktuell > 0 && aktuell < static_cast<int64_t>(c.Bauteile.size())) {
            c.Bauteile[static_cast<size_t>(aktuell)].Extra = -1;
            z.zeigbauteil(aktuell, 0, 0);
        }
        drawing::zordern();
    });
    // entfernt counts only covered copies; those removed for lying outside the roof bring neither
    // this log line nor the status text.
    if (entfernt > 0) {
        protokolliere(QStringLiteral("Es wurden ") + zahlTextL(c.AnzahlBauteile - amAnfang)
                      + QStringLiteral(" Bauteile angelegt aber sofort ") + zahlTextL(entfernt)
                      + QStringLiteral(" wegen Überdeckung wieder entfernt"));
        zeigStatus(QStringLiteral("Teilweise nicht möglich !"));
    }
    schritt([] { checkBauteileinListe(); });
    return ergebnis;
}

} // namespace editing
