/*
 * Runs the cover test over the whole roof and then deletes exact duplicates. Each live component
 * that takes part is copied into the shared buffer core::state().b2 and tested against
 * editing::state().Sperrliste, which ListenProLayer first sets to the list for that component's
 * layer. Hits are counted in total and by layer, and the message text is built from those counts.
 * The user's selection is put aside before the pass and brought back at the end, after any reload.
 */
#include "Sperrtest.h"
#include "EditingState.h"
#include "Geometrie.h"
#include "Sperrliste.h"
#include "Undo.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Hilfen.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "drawing/DrawingState.h"
#include "platform/Clock.h"
#include "platform/Ui.h"
#include "project/DachWechsel.h"
#include "project/ProjectState.h"
#include <array>
#include <map>
#include <tuple>

namespace editing {

namespace {

int32_t anzahl()
{
    // Components are numbered from 1, so the highest usable number is size - 1. The subtraction is
    // signed: an empty vector gives -1 and the loops from 1 do not run, where an unsigned size
    // would wrap to a huge value.
    const core::State& cs = core::state();
    return std::min<int64_t>(cs.AnzahlBauteile, static_cast<int64_t>(cs.Bauteile.size()) - 1);
}

// Position, size and layer: equal keys are exact duplicates.
using Sperrlage = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>;

Sperrlage lage(const Bauteil& b) { return {b.PosX, b.PosY, b.Istbreite, b.Isthoehe, b.Layer}; }

// Deletes every not-deleted component whose place, size and layer an earlier not-deleted one
// has; blocked components take part. One pass with a table of the places seen, not a test of
// every pair.
int32_t loescheDoppelte()
{
    std::map<Sperrlage, int32_t> gesehen;
    int32_t doppelt = 0;
    for (int32_t j = 1; j <= anzahl(); ++j) {
        const Bauteil& b = core::state().Bauteile[static_cast<size_t>(j)];
        if (b.Loeschflag == 1)
            continue;
        // emplace changes nothing when the key is already there, so the first component at a place
        // stays: with 4, 7 and 9 alike, 7 and 9 are deleted and 2 is returned.
        if (!gesehen.emplace(lage(b), j).second) {
            loescheBauteilMitUndo(j);
            ++doppelt;
        }
    }
    return doppelt;
}

// The blocking lists of the cover test. A component's list depends only on its layer (the
// blockers of the other layers and everything on its own), and nothing changes while the test
// runs: so one list per layer, built at its first component and swapped into place after.
class ListenProLayer {
public:
    void nimm(int32_t c, int32_t layer)
    {
        if (hat_ && layer_ == layer)
            return;
        // One list is active in state(), the others wait in listen_. For layers A, B, A: A is
        // built, parked while B is built, then swapped back in as B is parked.
        SperrListe& aktiv = state().Sperrliste;
        if (hat_)
            std::swap(aktiv, listen_[layer_]);
        // When a list has to be built, c only supplies its layer, so any component of that layer
        // gives the same list.
        const auto it = listen_.find(layer);
        if (it != listen_.end())
            std::swap(aktiv, it->second);
        else
            machASperr(c, 0, 0);
        layer_ = layer;
        hat_ = true;
    }

private:
    std::map<int32_t, SperrListe> listen_;
    int32_t layer_ = 0;
    bool hat_ = false;
};

} // namespace

int32_t Sperrtest(int16_t Msgtyp, int16_t Nurmodule, int16_t dontSave)
{
    zeigStatus(QStringLiteral("Sperrtest..."));
    const int64_t start = platform::tickCount();
    doMerkSelection();
    deselectAll();

    core::State& cs = core::state();
    project::Dach& dach = project::state().dach;
    std::array<int32_t, layer::Anzahl> proLayer{};
    int32_t i = 0;
    QString paare;
    ListenProLayer listen;
    for (int32_t c = 1; c <= anzahl(); ++c) {
        if (cs.Bauteile[static_cast<size_t>(c)].Loeschflag != 0)
            continue;
        cs.b2 = cs.Bauteile[static_cast<size_t>(c)];
        const int32_t l = cs.b2.Layer;
        if (l == layer::L_AREA || (Nurmodule != 0 && l != layer::L_MODUL))
            continue;
        // Has to come before pruefSperreAusB2, which tests against whatever list is active.
        // Components skipped above cause no list to be built.
        listen.nimm(c, l);
        cs.b2.Nummer = c;
        const int32_t k = pruefSperreAusB2();
        if (k == 0)
            continue;
        // k is a position in the list, not a component number; SperrNr translates it.
        const int32_t deckt = state().Sperrliste.SperrNr.at(static_cast<size_t>(k));
        // The list holds everything on c's own layer, c included, so a hit on its own entry is not
        // a cover.
        if (deckt == c)
            continue;
        dach.Dirty = 1;
        dach.DirtyStatistik = 1;
        ++i;
        if (l >= 0 && l < layer::Anzahl)
            ++proLayer[static_cast<size_t>(l)];
        paare += zahlTextL(c) + QStringLiteral("->") + zahlTextL(deckt) + QLatin1Char('/');
    }

    // Only after the pass: the lists kept per layer would still name components deleted meanwhile.
    // Deleted copies therefore remain in i if they were counted.
    const int32_t doppelt = loescheDoppelte();

    ::prot(QStringLiteral("Sperrtest:T:") + zahlTextL(platform::tickCount() - start));
    drawing::state().RegionsNeu = 1;
    if (const auto& h = state().dienste.herzschlag)
        h();

    if (Msgtyp == 0) {
        if (i > 0) {
            QString summe;
            if (proLayer[layer::L_MODUL] != 0)
                summe += zahlTextL(proLayer[layer::L_MODUL]) + QStringLiteral(" Module(kritisch)/");
            // Hits on layers not named in this summary still count in i, so the figures shown can
            // add up to less than the total.
            for (const int l : {layer::L_MONT0, layer::L_MONT1, layer::L_MONT2, layer::L_MONT3, layer::L_MONT4})
                if (proLayer[static_cast<size_t>(l)] > 0)
                    summe += QLatin1Char(' ') + layer::LayerNamenStandard()[static_cast<size_t>(l)] + QLatin1Char(':') +
                             zahlTextL(proLayer[static_cast<size_t>(l)]);
            if (proLayer[layer::L_SPERR] != 0)
                summe += zahlTextL(proLayer[layer::L_SPERR]) + QStringLiteral(" Sperrflächen(unkritisch)/");
            // Only the module and blocking parts end in a slash; a summary ending with a mounting
            // part has none to cut.
            if (summe.endsWith(QLatin1Char('/')))
                summe.chop(1);
            if (paare.endsWith(QLatin1Char('/')))
                paare.chop(1);
            const QString text = (doppelt > 0 ? QStringLiteral("Es gab") : QStringLiteral("Es gibt")) + zahlTextL(i) +
                                 QStringLiteral(" Bauteile die sich gegenseitig überdecken !\r\n") + summe +
                                 QStringLiteral("\r\n") + paare;
            platform::ui().messageBox(text, platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), 1);
            if (doppelt > 0)
                platform::ui().messageBox(QStringLiteral("Es gab ") + zahlTextL(doppelt) +
                                              QStringLiteral(" doppelte Bauteile die gelöscht wurden !"),
                                          platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), 1);
        } else {
            platform::ui().messageBox(
                QStringLiteral("Alles ok - keine Sperrflächen bedeckt und keine Modulüberschneidungen"),
                platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), 1);
        }
    }
    // Runs even when no messages are wanted; only dontSave holds it back.
    if (dontSave == 0 && doppelt > 0) {
        dach.Dirty = 1;
        dach.DirtyStatistik = 1;
        project::Combo2Click();
    }
    drawing::state().RegionsNeu = 1;
    doholMerkSelection();
    zeigStatus(QStringLiteral("Sperrtest beendet"));
    checkBauteileinListe();
    return i;
}

} // namespace editing
