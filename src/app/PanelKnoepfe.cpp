/*
 * Carries out the commands behind the panel buttons: deleting, locking and cloning components,
 * zooming, sorting projects, undoing and snapping to the raster. The functions work on the shared
 * core, editing, drawing and project state and reach other modules through hooks, many of which
 * are tested before the call. Component loops run from 1 to letzter(), and deleting or locking
 * skips components on layers that are switched off. Deleting and cloning mark the roof as changed
 * when they altered something, so that it gets saved. installierePanelKnoepfe offers the deletion
 * to the editing code and to the window's services.
 */
#include "PanelKnoepfe.h"
#include "core/Modulzustand.h"
#include "editing/Doppeln.h"
#include "uibase/AppState.h"
#include "uibase/Dienste.h"
#include "Sounds.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreHooks.h"
#include "core/CoreState.h"
#include "core/Hilfen.h"
#include "core/OptionenModell.h"
#include "core/Syntax.h"
#include "drawing/DrawingState.h"
#include "editing/EditingState.h"
#include "editing/MausInfo.h"
#include "editing/Raster.h"
#include "editing/Undo.h"
#include "platform/Ui.h"
#include "project/DachDatei.h"
#include "project/ProjectState.h"
#include "project/ProjektDienste.h"
#include "project/ProjektListe.h"
#include <algorithm>

namespace app {

namespace {

core::State& cs() { return core::state(); }

// The last index that is both counted and present in the list: a count of 10 with 8 entries gives
// 7. An empty list gives -1, so loops starting at 1 do not run.
int32_t letzter()
{
    return static_cast<int32_t>(std::min<int64_t>(cs().AnzahlBauteile, static_cast<int64_t>(cs().Bauteile.size()) - 1));
}

Bauteil& bt(int32_t i) { return cs().Bauteile[static_cast<size_t>(i)]; }

// A layer counts as shown when its switch is on or locked.
bool layerAn(int l)
{
    // A layer number outside the table counts as not shown, so its components are left alone.
    const auto& s = drawing::state().layer.LayerStatus;
    return l >= 0 && l < static_cast<int>(s.size()) && s[static_cast<size_t>(l)] != drawing::LayerAus;
}

bool frageJa(const QString& frage)
{
    return zeigMsgBoxCode(frage, msgCode::YesNo, programmTitel()) == platform::Yes;
}

void loesche(int32_t i)
{
    // The hook deletes with an undo entry; without it only the deletion flag is set and nothing
    // can be taken back.
    if (const auto& l = core::hooks().loescheBauteilMitUndo)
        l(i);
    else
        bt(i).Loeschflag = 1;
}

} // namespace

// Deletes the selected components, or the current one if nothing is selected, and returns whether
// any was deleted. hatteRegion is only ever set to 1 here, so the caller has to start it at 0.
// With dontAsk at 0 the question appears from two selected components on.
bool selektierteBauteileLoeschen(int dontAsk, int16_t& hatteRegion)
{
    const int32_t n = ZahlSelected();
    bool ja = true;
    if (dontAsk == 0 && n > 1) {
        ja = frageJa(QStringLiteral("Sollen wirklich die ganzen selektierten Bauteile gelöscht werden ?"));
        project::markiereDachGeaendert();
    }
    bool geloescht = false;
    if (ja) {
        // A reference on purpose: setting akt to 0 below clears the current component in the
        // editing state.
        int32_t& akt = editing::state().AktBauteilNr;
        if (n == 0 && akt >= 1 && akt <= letzter()) {
            Bauteil& b = bt(akt);
            if (b.Loeschflag == 0 && layerAn(b.Layer)) {
                if (b.HasRegion != 0)
                    hatteRegion = 1;
                loesche(akt);
                bt(akt).Extra = 0;
                bt(akt).Selektiert = 0;
                akt = 0;
                geloescht = true;
            }
        }
        // Selected components on a hidden layer are kept, stay selected and are counted. With 5
        // selected and 2 of them hidden, 3 are deleted and the message names 2.
        int32_t versteckt = 0;
        for (int32_t i = 1; i <= letzter(); ++i) {
            if (bt(i).Loeschflag != 0 || bt(i).Selektiert == 0)
                continue;
            if (!layerAn(bt(i).Layer)) {
                ++versteckt;
                continue;
            }
            if (bt(i).HasRegion != 0)
                hatteRegion = 1;
            loesche(i);
            bt(i).Extra = 0;
            bt(i).Selektiert = 0;
            geloescht = true;
        }
        if (versteckt > 0)
            zeigMsgBoxCode(QStringLiteral("Es sind noch ") + zahlTextL(versteckt) +
                               QStringLiteral(" Bauteile in einer nicht sichtbaren Layer!"),
                           msgCode::OkOnly, programmTitel());
    }
    // A deletion is a change of the roof, also without a question: a roof switch must save it.
    // The header named what the pointer last rested on, mostly the component just deleted.
    if (geloescht) {
        project::markiereDachGeaendert();
        editing::zeigeKopfBauteil(editing::state().AktBauteilNr);
    }
    spielSound(geloescht ? QStringLiteral("Kill Bauteil") : QStringLiteral("bipp"));
    return geloescht;
}

void alleLoeschen()
{
    if (frageJa(QStringLiteral("Soll wirklich die ganzen Bauteile gelöscht werden ?"))) {
        bool geloescht = false;
        for (int32_t i = 1; i <= letzter(); ++i) {
            if (bt(i).Loeschflag == 0 && layerAn(bt(i).Layer)) {
                loesche(i);
                geloescht = true;
            }
        }
        if (geloescht)
            project::markiereDachGeaendert();
    }
    // Runs after a refusal as well, so the component list is checked in either case.
    checkBauteileinListe();
}

// Index 1 locks and 0 unlocks every shown component; those already in the wanted state are neither
// changed nor redrawn.
void alleSperren(int index)
{
    if (index != 0 && index != 1)
        return;
    drawing::Dienste& d = drawing::state().dienste;
    // Paired with bufferRAUS after the loop. The early return for a wrong index stands before
    // both, so the pair is not left half done.
    d.bufferREIN();
    setzeSanduhr();
    for (int32_t i = 1; i <= letzter(); ++i) {
        Bauteil& b = bt(i);
        if (b.Loeschflag == 0 && layerAn(b.Layer) && b.Gesperrt != index) {
            b.Gesperrt = static_cast<int16_t>(index);
            drawing::state().dienste.zeigbauteil(i, 1, 0);
        }
    }
    d.bufferRAUS();
    setzeNormalZeiger();
}

KlonDienste& klonDienste() { return core::modulzustand<KlonDienste>(); }

// A fresh object drops the installed doDoppeln; until it is set again, klonen makes no copies.
void resetKlonDienste() { klonDienste() = KlonDienste(); }

void klonen(int index)
{
    if (index < 1 || index > 8)
        return;
    editing::State& es = editing::state();
    // The runs of a selection are summed: one message for the command, not one per component.
    editing::DoppelErgebnis ergebnis;
    const auto doppeln = [index, &ergebnis] {
        if (const auto& d = klonDienste().doDoppeln)
            ergebnis += d(static_cast<int16_t>(index));
    };
    // Taken before the first copy as the limit of both loops. With 20 components, copies added
    // from 21 on are not cloned again.
    const int32_t c0 = cs().AnzahlBauteile;
    const int32_t letztes = es.LetztesBauteilNr;
    // The whole selection is cloned only if the component clicked last belongs to it. Otherwise
    // just that last one is cloned, even when others are selected.
    if (ZahlSelected() > 1 && letztes >= 1 && letztes <= letzter() && bt(letztes).Selektiert != 0) {
        for (int32_t i = 1; i <= std::min(c0, letzter()); ++i) {
            if (bt(i).Loeschflag == 0 && bt(i).Selektiert != 0) {
                // The hook receives only the index, so the component to copy is handed over in
                // AktBauteil.
                es.AktBauteil = bt(i);
                doppeln();
            }
        }
        // The originals lose their selection only after all copies are made, because the first
        // loop still reads it.
        for (int32_t i = 1; i <= std::min(c0, letzter()); ++i) {
            if (bt(i).Selektiert != 0) {
                bt(i).Selektiert = 0;
                drawing::state().dienste.zeigbauteil(i, 0, 0);
            }
        }
    } else if (letztes == 0) {
        zeigMsgBoxCode(QStringLiteral("Bitte zuerst ein Bauteil anklicken !"), msgCode::OkOnly, programmTitel());
    } else if (letztes > letzter() || letztes < 0) {
        // A number that no longer fits the list ends the command without a message.
        return;
    } else {
        es.AktBauteil = bt(letztes);
        doppeln();
    }
    if (cs().AnzahlBauteile != c0)
        project::markiereDachGeaendert();
    checkBauteileinListe();
    editing::meldeDoppelErgebnis(ergebnis);
}

void zoomKnopf(int index)
{
    uibase::State& s = uibase::state();
    // Set only while the zoom command runs, and cleared below even when no such command is
    // installed.
    s.zoomAktiv = 1;
    const auto& befehle = uibase::dienste().befehle;
    const auto zoom = befehle.constFind(QStringLiteral("m_bauteil_zoomin"));
    if (zoom != befehle.constEnd() && *zoom)
        (*zoom)(index);
    s.zoomAktiv = 0;
    if (uibase::dienste().zeiglabel32)
        uibase::dienste().zeiglabel32();
}

void sortiereProjekte(int index)
{
    project::State& ps = project::state();
    // Sorting moves the entries, so the chosen project is remembered by the number in its text and
    // not by its position. If it stood at position 4 and is found at 0 after the refill, k becomes
    // 0. The first match wins.
    const QString text = ps.Combo1ListIndex >= 0 && ps.Combo1ListIndex < ps.Combo1.size()
                             ? ps.Combo1[ps.Combo1ListIndex] : QString();
    const int32_t p = rundeBegrenzt(fuehrendeZahl(text));
    project::fuelleProjektListe(index);
    int32_t k = -1;
    for (int32_t i = 0; i < ps.Combo1.size(); ++i) {
        if (rundeBegrenzt(fuehrendeZahl(ps.Combo1[i])) == p) {
            k = i;
            break;
        }
    }
    if (k >= 0) {
        // The flag is up while the index is set, so that this does not count as the user choosing
        // a project.
        ps.Combo1Ignorieren = true;
        ps.Combo1ListIndex = k;
        ps.projekt.Combo1index = k;
        ps.Combo1Ignorieren = false;
        if (const auto& g = project::dienste().projektListeGeaendert)
            g();
    } else if (!ps.Combo1.isEmpty()) {
        // The earlier project is not in the new list, so the first entry is chosen through the
        // regular path.
        project::waehleProjekt(0);
    }
}

void allesUndo()
{
    const auto& undo = uibase::dienste().doUndo;
    if (!undo)
        return;
    // Again as long as entries are left, but never round and round when a call takes
    // nothing back.
    int32_t vorher = 0;
    // At least one call is made. From 3 entries UndoPos may go 3, 2, 1, 0 and end there; if a call
    // leaves it at 2, the comparison 2 < 2 ends the loop.
    do {
        vorher = editing::state().UndoPos;
        undo(0);
    } while (editing::state().UndoPos != 0 && editing::state().UndoPos < vorher);
}

void undoListeLoeschen()
{
    if (!frageJa(QStringLiteral("Soll wirklich die ganze Undo-Liste glöscht werden ?")))
        return;
    // Only the counters are reset here; the entries themselves are not touched.
    editing::state().UndoAnzahl = 0;
    editing::state().UndoPos = 0;
}

void masseRasternKnopf()
{
    int32_t x = rundeBegrenzt(zahlWert(core::optionen().rasterX()));
    int32_t y = rundeBegrenzt(zahlWert(core::optionen().rasterY()));
    editing::masseRastern(x, y, 0);
    drawing::state().dienste.allesneu(0);
}

void sperrtestKnopf()
{
    if (uibase::dienste().Sperrtest)
        uibase::dienste().Sperrtest();
    // The redraw happens even where no overlap test is installed.
    drawing::zeigBauteile();
}

// Both services start the region flag at 0 and return it, not whether anything was deleted. The
// editing code's version always allows the question, while the other leaves that to its caller
// through dontAsk.
void installierePanelKnoepfe()
{
    editing::state().dienste.selektierteBauteileLoeschen = [] {
        int16_t region = 0;
        selektierteBauteileLoeschen(0, region);
        return region != 0;
    };
    uibase::dienste().selektierteBauteileLoeschen = [](int dontAsk) {
        int16_t region = 0;
        selektierteBauteileLoeschen(dontAsk, region);
        return region;
    };
}

} // namespace app
