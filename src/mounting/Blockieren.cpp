/*
 * Hides placed components by setting Loeschflag to 2 and shows them again by setting it back to 0.
 * The layer, selection and DontMount blocks take only components at 0, so other values survive a
 * block and release pair; blockeSperrSparren does not look at the old value. A release cannot tell
 * which call set the 2, so it may also free components that another block hid.
 */
#include "Blockieren.h"
#include "MontageSchritt.h"
#include "Montagegruppen.h"
#include "MountingState.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Syntax.h"
#include <algorithm>
#include <stdexcept>

namespace mounting {

namespace {

template <typename F>
void jedes(F&& f)
{
    core::State& cs = core::state();
    // Bounded by both the count and the vector, whose element 0 is not a component.
    const int32_t n = std::min<int64_t>(cs.AnzahlBauteile, static_cast<int64_t>(cs.Bauteile.size()) - 1);
    for (int32_t i = 1; i <= n; ++i)
        f(cs.Bauteile[static_cast<size_t>(i)]);
}

bool istModulTeil(const Bauteil& b) { return b.Layer == layer::L_MODUL; }

// The component named by a list entry; nullptr when the entry names none.
Bauteil* ausEintrag(const QString& eintrag)
{
    core::State& cs = core::state();
    const double v = zahlWert(eintrag);
    // Written as a negation so that NaN is refused too. A fraction is cut off below: 3.7 names
    // component 3.
    if (!(v >= 1) || v > cs.AnzahlBauteile || v >= static_cast<double>(cs.Bauteile.size()))
        return nullptr;
    return &cs.Bauteile[static_cast<size_t>(v)];
}

} // namespace

void blockeMontageteile()
{
    jedes([](Bauteil& b) {
        if (b.Loeschflag == 0 && istMontageLayer(b.Layer))
            b.Loeschflag = 2;
    });
}

void entblockeMontageteile()
{
    jedes([](Bauteil& b) {
        if (b.Loeschflag == 2)
            b.Loeschflag = 0;
    });
}

void blockeUnselectedModules()
{
    jedes([](Bauteil& b) {
        if (b.Loeschflag == 0 && istModulTeil(b) && b.Selektiert == 0)
            b.Loeschflag = 2;
    });
}

void entblockeUnselectedModules()
{
    jedes([](Bauteil& b) {
        // Selektiert is not asked, so a module selected since the blocking is released as well.
        if (b.Loeschflag == 2 && istModulTeil(b))
            b.Loeschflag = 0;
    });
}

void blockeDontmount()
{
    jedes([](Bauteil& b) {
        if (b.Loeschflag == 0 && istModulTeil(b) && b.DontMount != 0)
            b.Loeschflag = 2;
    });
}

void entblockeDontmount()
{
    jedes([](Bauteil& b) {
        // DontMount must still be set here: after releaseDontmount this would pass over the
        // modules that blockeDontmount hid.
        if (b.Loeschflag == 2 && istModulTeil(b) && b.DontMount != 0)
            b.Loeschflag = 0;
    });
}

void blockeSperrSparren(const QString& sp, const QString& bl)
{
    // As many entries as the list holds: a roof may have more supports than any fixed room.
    FeldListe eintraege;
    const int n = splitMitQuotes(sp, eintraege, std::max<int>(1, static_cast<int>(sp.count(QLatin1Char(';'))) + 1),
                                 QStringLiteral(";"));
    // List entries count from 1, characters from 0: with "12;15;18" and "101", entry 2 meets the
    // "0" and component 15 is blocked.
    for (int i = 1; i <= n && i <= bl.size(); ++i) {
        if (bl.at(i - 1) != QLatin1Char('0'))
            continue;
        if (Bauteil* b = ausEintrag(eintraege.value(i)))
            b->Loeschflag = 2;
    }
}

void releaseDontmount()
{
    jedes([](Bauteil& b) { b.DontMount = 0; });
}

void resetDontmountSelected()
{
    jedes([](Bauteil& b) {
        // Blocked modules keep their DontMount, since only those at Loeschflag 0 are taken.
        if (b.Loeschflag == 0 && istModulTeil(b) && b.Selektiert != 0 && b.DontMount != 0)
            b.DontMount = 0;
    });
}

void entloescheMontageteile()
{
    const EntfernteTeile& e = state().EntfernteMontageteile;
    if (e.Anzahl <= 0 || e.Liste.isEmpty())
        return;
    FeldListe eintraege;
    const int n = splitMitQuotes(e.Liste, eintraege, e.Anzahl, QStringLiteral(";"));
    for (int i = 1; i <= n; ++i) {
        // Each entry is a step of its own; one that names no component leaves it by exception
        // before anything is written.
        montageSchritt(QStringLiteral("F_entlöscheMontageteile:"), true, [&] {
            Bauteil* b = ausEintrag(eintraege.value(i));
            if (!b)
                throw std::out_of_range("Index außerhalb des gültigen Bereichs");
            b->Loeschflag = 0;
        });
    }
}

} // namespace mounting
