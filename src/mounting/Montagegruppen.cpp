/*
 * Keeps track of which components belong to which mounting group, and selects or removes them by
 * group. The numbers live on the components in core::state(); the list in the mounting state is
 * derived from them by sucheMontagegruppen and is out of date after a change until that runs
 * again. Mounting parts leave by different routes: flagged with their indices remembered, deleted
 * with undo and a reload of the roof, or flagged as orphans. Where a loop wraps its body in
 * montageSchritt, a failing component is logged and the loop goes on.
 */
#include "Montagegruppen.h"
#include "MontageSchritt.h"
#include "MountingState.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "drawing/DrawingState.h"
#include "editing/Undo.h"
#include "platform/Ui.h"
#include "project/DachWechsel.h"
#include "project/ProjectState.h"
#include <QSet>
#include <unordered_set>
#include <vector>

namespace mounting {

namespace {

// The checked at() throws for an index outside the array, a negative one included, since the cast
// makes it huge. Inside a montageSchritt this becomes a protocol line.
Bauteil& bauteil(int32_t i) { return core::state().Bauteile.at(static_cast<size_t>(i)); }

// The components 1 to the count that the array holds.
bool istModul(const Bauteil& b) { return b.Layer == layer::L_MODUL; }
bool nichtGeloescht(const Bauteil& b) { return b.Loeschflag != 1; }

void vollNeu()
{
    // The redraw is a hook that may be unset; then nothing is drawn.
    if (const auto& f = drawing::state().dienste.allesneu)
        f(0);
}

void waehle(Bauteil& b)
{
    b.Selektiert = 1;
    b.Extra = -1;
}

} // namespace

bool istMontageLayer(int32_t l)
{
    return l == layer::L_MONT0 || l == layer::L_MONT1 || l == layer::L_MONT2 || l == layer::L_MONT3 ||
           l == layer::L_MONT4;
}

void sucheMontagegruppen()
{
    State& s = state();
    // Entry 0 is a placeholder, so real groups sit at 1 to AnzahlMontagegruppen in both lists,
    // which must grow together.
    s.Montagegruppen.assign(1, 0);
    s.MontagegruppenTyp.assign(1, 0);
    s.AnzahlMontagegruppen = 0;
    // Seeding the set with 0 keeps components without a group out of the list.
    std::unordered_set<int32_t> bekannt{0};
    for (int32_t i = 1; i <= core::gehalteneBauteile(); ++i) {
        const Bauteil& b = bauteil(i);
        // The order of the two tests matters: a component that is not live must not enter its
        // number into the set, or a later live one of the same group would be taken for a
        // duplicate and the group would be missing. Live numbers 0, 5, 5, 3 give the list 0, 5, 3
        // and a count of 2.
        if (!istLebend(b) || !bekannt.insert(b.MontageNummer).second)
            continue;
        s.Montagegruppen.push_back(b.MontageNummer);
        s.MontagegruppenTyp.push_back(b.MontageTyp);
        ++s.AnzahlMontagegruppen;
    }
    s.LetzteGruppenzahl = s.AnzahlMontagegruppen;
}

void resetMontagegruppen()
{
    State& s = state();
    s.Montagegruppen.assign(1, 0);
    s.MontagegruppenTyp.assign(1, 0);
    s.AnzahlMontagegruppen = 0;
    for (int32_t i = 1; i <= core::gehalteneBauteile(); ++i)
        bauteil(i).MontageNummer = 0;
    project::state().dach.Dirty = 1;
}

int32_t suchFreieMontageNummerInBauteilen()
{
    std::unordered_set<int32_t> belegt;
    for (int32_t i = 1; i <= core::gehalteneBauteile(); ++i)
        if (nichtGeloescht(bauteil(i)))
            belegt.insert(bauteil(i).MontageNummer);
    // Gaps are filled first: with 0, 1, 2 and 4 in use the result is 3. A 0 in the set does no
    // harm, as the search starts at 1.
    int32_t n = 1;
    while (belegt.count(n) != 0)
        ++n;
    return n;
}

int32_t suchErsteMontageNummerInBauteilen()
{
    for (int32_t i = 1; i <= core::gehalteneBauteile(); ++i) {
        const Bauteil& b = bauteil(i);
        if (nichtGeloescht(b) && b.MontageNummer != 0)
            return b.MontageNummer;
    }
    return 0;
}

int32_t sucheMontageNummerAusSelektion()
{
    // Runs backwards, so the first hit is the one with the highest index.
    for (int32_t i = core::gehalteneBauteile(); i >= 1; --i) {
        const Bauteil& b = bauteil(i);
        if (istLebend(b) && b.Selektiert != 0 && b.MontageNummer != 0)
            return b.MontageNummer;
    }
    return 0;
}

int32_t checkSelektionMontageNr(int32_t g)
{
    int32_t n = 0;
    for (int32_t i = 1; i <= core::gehalteneBauteile(); ++i) {
        const Bauteil& b = bauteil(i);
        // A blocked module (Loeschflag 2) counts here, but fillSelektionMontageNr selects live
        // ones only, so the count can stay above 0 after it.
        if (nichtGeloescht(b) && istModul(b) && b.MontageNummer == g && b.Selektiert == 0)
            ++n;
    }
    return n;
}

void fillSelektionMontageNr(int32_t g)
{
    for (int32_t i = 1; i <= core::gehalteneBauteile(); ++i) {
        Bauteil& b = bauteil(i);
        if (istLebend(b) && istModul(b) && b.MontageNummer == g && b.Selektiert == 0)
            waehle(b);
    }
}

void selektiereUnselektierteModuleOhneMontagegruppe()
{
    for (int32_t i = 1; i <= core::gehalteneBauteile(); ++i) {
        Bauteil& b = bauteil(i);
        // Selektiert is not tested, so modules already selected get their redraw mark again.
        if (istLebend(b) && istModul(b) && b.MontageNummer == 0)
            waehle(b);
    }
}

int ModulTypAusSelektion()
{
    for (int32_t i = 1; i <= core::gehalteneBauteile(); ++i) {
        const Bauteil& b = bauteil(i);
        // The search for "R1" is case-sensitive, and the first hit decides for a mixed selection.
        if (istLebend(b) && istModul(b) && b.Selektiert != 0)
            return b.Kategorie.contains(QLatin1String("R1")) ? 1 : 2;
    }
    return 0;
}

void entferneMontageteileAusAltmontage(int32_t g)
{
    ::prot(QStringLiteral("Alte Montageteile löschen"));
    // The memory holds one removal only: a second call drops the indices of the first, even when
    // it finds no parts.
    EntfernteTeile& e = state().EntfernteMontageteile;
    e.Liste.clear();
    e.Anzahl = 0;
    for (int32_t i = 1; i <= core::gehalteneBauteile(); ++i) {
        Bauteil& b = bauteil(i);
        if (!istLebend(b) || b.MontageNummer != g || !istMontageLayer(b.Layer) || b.HandMontage != 0)
            continue;
        // Only the flag is set, without an undo entry, so the list is what records these parts.
        // Parts 12 and 15 give "12;15" and a count of 2; the last separator is cut after the loop.
        b.Loeschflag = 1;
        e.Liste += QString::number(i) + QLatin1Char(';');
        ++e.Anzahl;
    }
    if (!e.Liste.isEmpty())
        e.Liste.chop(1);
}

void montageTeileLoeschen(int32_t g)
{
    project::Dach& dach = project::state().dach;
    dach.Dirty = 1;
    dach.DirtyStatistik = 1;
    ::prot(QStringLiteral("Montageteile löschen"));
    const QString kopf = QStringLiteral("F:montageTeileLoeschen");
    for (int32_t i = 1; i <= core::gehalteneBauteile(); ++i) {
        montageSchritt(kopf, true, [&] {
            const Bauteil& b = bauteil(i);
            if (!istLebend(b) || !istMontageLayer(b.Layer))
                return;
            // Group 0 means all groups here, not the parts without one, and it also lifts the
            // protection of hand-placed parts.
            if (g == 0 || (b.MontageNummer == g && b.HandMontage == 0))
                editing::loescheBauteilMitUndo(i);
        });
    }
    dach.Dirty = 1;
    dach.DirtyStatistik = 1;
    // The roof is marked changed, so the reload saves it first: the parts leave its files.
    montageSchritt(kopf, true, [] { project::Combo2Click(); });
    drawing::state().RegionsNeu = 1;
    montageSchritt(kopf, true, [] { checkBauteileinListe(); });
}

void checkMontageTeileGruppen()
{
    const QString kopf = QStringLiteral("F:checkMontageTeileGruppen");
    // Any group number may carry modules: a set, not a table of the first hundred.
    QSet<int32_t> mitModul;
    std::vector<int32_t> verwaist;
    std::vector<int32_t> vonHand;
    // Both loops share one step: if the first breaks off, the second does not run. With an
    // incomplete mitModul it would take parts for orphans although their modules exist.
    montageSchritt(kopf, true, [&] {
        for (int32_t i = 1; i <= core::gehalteneBauteile(); ++i) {
            const Bauteil& b = bauteil(i);
            if (istLebend(b) && istModul(b))
                mitModul.insert(b.MontageNummer);
        }
        for (int32_t i = 1; i <= core::gehalteneBauteile(); ++i) {
            const Bauteil& b = bauteil(i);
            // Number 0 is treated like any other: parts without a group stay as long as one live
            // module has none either.
            if (!istLebend(b) || !istMontageLayer(b.Layer) || mitModul.contains(b.MontageNummer))
                continue;
            (b.HandMontage == 0 ? verwaist : vonHand).push_back(i);
        }
    });
    if (!verwaist.empty()) {
        for (const int32_t i : verwaist)
            montageSchritt(kopf, true, [&] { bauteil(i).Loeschflag = 1; });
        montageSchritt(kopf, true, [] { vollNeu(); });
        ::prot(QStringLiteral("Es wurden ") + zahlTextL(static_cast<int64_t>(verwaist.size())) +
               QStringLiteral(" verwaiste Montageteile entfernt"));
    }
    if (!vonHand.empty()) {
        const int antwort = platform::ui().messageBox(
            QStringLiteral("Sollen ") + zahlTextL(static_cast<int64_t>(vonHand.size())) +
                QStringLiteral(" Montageteile die vermutlich manuell eingebaut wurden nun entfernt werden ?"),
            platform::MsgButtons::YesNo, platform::MsgIcon::Question, QString(), 1);
        // Any answer but Yes keeps the hand-placed parts.
        if (antwort == platform::Yes) {
            for (const int32_t i : vonHand)
                montageSchritt(kopf, true, [&] { bauteil(i).Loeschflag = 1; });
            montageSchritt(kopf, true, [] { vollNeu(); });
        }
    }
}

namespace {

void gruppeSelektieren(int32_t aktBauteil, bool alleLayer)
{
    const QString kopf = QStringLiteral("F:m_bauteil_MontagegruppeSelektieren");
    // Stays 0 when aktBauteil is out of range; the loop then selects the live modules without a
    // group.
    int32_t g = 0;
    montageSchritt(kopf, true, [&] { g = bauteil(aktBauteil).MontageNummer; });
    for (int32_t i = 1; i <= core::gehalteneBauteile(); ++i) {
        montageSchritt(kopf, true, [&] {
            Bauteil& b = bauteil(i);
            // For group 0 the test on g leaves only modules, even with alleLayer; otherwise every
            // live component without a group would be selected.
            if (istLebend(b) && b.MontageNummer == g && ((alleLayer && g != 0) || istModul(b)))
                waehle(b);
        });
    }
    // One redraw after the loop covers the whole selection.
    montageSchritt(kopf, true, [] { vollNeu(); });
}

} // namespace

void m_bauteil_MontagegruppeSelektieren(int32_t aktBauteil) { gruppeSelektieren(aktBauteil, true); }

void m_bauteil_MontagegruppeModuleSelektieren(int32_t aktBauteil) { gruppeSelektieren(aktBauteil, false); }

} // namespace mounting
