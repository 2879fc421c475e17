/*
 * Menu handlers that change the mounting of the whole roof or of the selected group through the
 * shared core, mounting and drawing state. The complete renewal clears the group fields of the
 * components first and then calls the other handlers here, each behind its own question: delete
 * the parts, build groups, mount them all. The later steps build on the earlier ones.
 */
#include "MontageMenue.h"
#include "Gruppenbildung.h"
#include "Montage.h"
#include "Montagegruppen.h"
#include "MountingState.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/OptionenModell.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "drawing/DrawingState.h"
#include "editing/EditingState.h"
#include "editing/Luftausrichtung.h"
#include "platform/Clock.h"
#include "platform/Ui.h"

namespace mounting {

namespace {

// A run of the selected group with AutoMontage set only while it lasts.
void automatischerLauf(int autoModus)
{
    State& s = state();
    // When the parameter dialog opens while this is not 0, it arms the timer that confirms it.
    s.AutoMontage = 1;
    int noShow = 0;
    Montage(autoModus, noShow);
    s.AutoMontage = 0;
}

} // namespace

void m_montageGruppenFreigaben_Click()
{
    core::State& cs = core::state();
    // Components are numbered from 1. The loop ends at the smaller of the count and the list's
    // end, so a count of 5 with a list of size 3 visits 1 and 2.
    for (size_t i = 1; i < cs.Bauteile.size() && static_cast<int64_t>(i) <= cs.AnzahlBauteile; ++i) {
        Bauteil& b = cs.Bauteile[i];
        b.MontageNummer = 0;
        b.MontageTyp = 0;
        b.DontMount = 0;
    }
    if (zMontageteile() > 0 && frageJa(montagemenuetext::TeileLoeschen))
        m_montagealleteileloeschen_Click();
    // A No ends the command here; the group fields cleared above stay cleared.
    if (!frageJa(montagemenuetext::GruppenBilden))
        return;
    m_montageGruppenZaubern_Click();
    if (frageJa(montagemenuetext::AlleMontieren))
        m_montageAlleGruppenMontieren_Click();
}

void m_montageautomatik_Click() { automatischerLauf(0); }

void m_montagevollautomatik_Click() { automatischerLauf(1); }

void m_montageGruppenZaubern_Click()
{
    ZaubereGruppenAusModulen();
    core::optionen().setzeXCheck(2, 1);
    checkMontageTeileGruppen();
    if (const auto& f = state().dienste.spielSound)
        f(QStringLiteral("Neue Gruppen"));
    if (const auto& f = drawing::state().dienste.zeigePDesk)
        f();
}

void m_montageAlleGruppenMontieren_Click()
{
    // Taken before the deletion, so the logged time covers it as well as the mounting.
    const int64_t start = platform::tickCount();
    m_montagealleteileloeschen_Click();
    montiereAlleGruppen();
    ::prot(QStringLiteral("Montiere Alle Gruppen: T:") + zahlTextL(static_cast<int32_t>(platform::tickCount() - start)));
}

void m_montagealleteileloeschen_Click() { montageTeileLoeschen(0); }

void m_montageteileManuellNeuGruppieren_Click()
{
    core::State& cs = core::state();
    for (int32_t i = 1; i <= cs.AnzahlBauteile && i < static_cast<int32_t>(cs.Bauteile.size()); ++i) {
        const Bauteil& b = cs.Bauteile[static_cast<size_t>(i)];
        if (istLebend(b) && b.HandMontage != 0)
            editing::adjustMontagegruppeNachNaechstemModul(i);
    }
}

} // namespace mounting
