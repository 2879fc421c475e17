#include "Nebendach.h"
#include "DachBau.h"
#include "DachWechsel.h"
#include "ProjectState.h"
#include "core/CoreState.h"
#include "core/Hilfen.h"
#include "core/Layer.h"

namespace project {

namespace {

Bauteil* bauteil(int32_t n)
{
    core::State& cs = core::state();
    if (n < 1 || n > cs.AnzahlBauteile || n >= static_cast<int32_t>(cs.Bauteile.size()))
        return nullptr;
    return &cs.Bauteile[static_cast<size_t>(n)];
}

void markiereGeaendert()
{
    Dach& d = state().dach;
    d.Dirty = 1;
    d.DirtyStatistik = 1;
}

} // namespace

bool istNebendachSperre(const Bauteil& b)
{
    return b.Layer == layer::L_SPERR && b.Kategorie.toUpper().contains(QLatin1String("KIND"));
}

void oeffneNebendach(int32_t n)
{
    Bauteil* sperre = bauteil(n);
    if (!sperre)
        return;
    if (sperre->NebendachNummer != 0) {
        sucheDach(sperre->NebendachNummer);
        return;
    }
    State& s = state();
    sperre->NebendachNummer = sucheneueDachnummer();
    markiereGeaendert();
    s.NebendachSperrNr = n;
    m_dach_neuesdachClick(2);
    if (s.DachDialogAbbruch != 0) {
        // No roof was made: the area must not point to a roof that does not exist. The main
        // roof is still in view and was saved with the number, so it is marked changed.
        if (Bauteil* b = bauteil(n))
            b->NebendachNummer = 0;
        markiereGeaendert();
    }
}

void m_sperr_nebendachbearbeitenClick(int32_t n)
{
    state().ZurueckZumHauptdachSichtbar = true;
    dachWechselDienste().hauptdachMenueGeaendert();
    const Bauteil* sperre = bauteil(n);
    if (!sperre)
        return;
    if (sperre->NebendachNummer < 1)
        oeffneNebendach(n);
    else
        sucheDach(sperre->NebendachNummer);
}

void m_sperr_loeschenClick(int32_t n) { dachBauDienste().bauteilLoeschen(n); }

void m_sperr_vollesmenuClick() { state().VollesMenue = 1; }

void m_zurueckzumHauptdachClick()
{
    State& s = state();
    if (s.dach.HauptDachNummer == 0)
        return;
    // Pending redraws of the deselection come before the picture is taken.
    machDoEvents();
    dachBauDienste().alleAbwaehlen();
    machDoEvents();
    dachWechselDienste().autobildspeichern();
    sucheDach(s.dach.HauptDachNummer);
    if (s.dach.HauptDachNummer == 0) {
        s.ZurueckZumHauptdachSichtbar = false;
        dachWechselDienste().hauptdachMenueGeaendert();
    }
}

} // namespace project
