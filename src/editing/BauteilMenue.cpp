#include "BauteilMenue.h"
#include "Auswahl.h"
#include "DeskMaus.h"
#include "EditingState.h"
#include "Undo.h"
#include "Verteilen.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Hilfen.h"
#include "core/Layer.h"
#include "core/OptionenModell.h"
#include "core/Syntax.h"
#include "drawing/DrawingState.h"
#include "platform/Clock.h"
#include "platform/Ui.h"
#include "project/DachDatei.h"
#include "project/DachWechsel.h"
#include "project/ProjektDienste.h"
#include "project/ProjectState.h"
#include <algorithm>

namespace editing {

namespace {

using core::bt;

// Placed components 1 .. n that the list really holds.
int32_t letztesBauteil()
{
    const core::State& c = core::state();
    return static_cast<int32_t>(std::min<int64_t>(c.AnzahlBauteile, static_cast<int64_t>(c.Bauteile.size()) - 1));
}

void zeichneOhneBlau(int32_t i)
{
    if (const auto& z = drawing::state().dienste.zeigbauteil)
        z(i, 1, 0);
}

void allesneu()
{
    if (const auto& a = drawing::state().dienste.allesneu)
        a(0);
}

bool frageJa(const QString& text)
{
    return platform::ui().messageBox(text, platform::MsgButtons::YesNo, platform::MsgIcon::None,
                                     QStringLiteral("Löschen"), 1) == platform::Yes;
}

void combo2Click()
{
    if (const auto& c = state().dienste.Combo2Click)
        c();
}

} // namespace

int32_t aktuellesBauteilFuerMenue()
{
    const int32_t nr = state().AktBauteilNr;
    // The menu bar and a right press on the bare desk leave the roof surface (0) or a component
    // deleted since as the current one: no item may act on those.
    if (nr >= 1 && nr <= letztesBauteil() && bt(nr).Loeschflag == 0)
        return nr;
    platform::ui().messageBox(KeinBauteilText, platform::MsgButtons::Ok, platform::MsgIcon::Information,
                              QStringLiteral("Bauteil"), 1);
    return 0;
}

void m_bauteil_bearbeiten_Click()
{
    const int32_t nr = aktuellesBauteilFuerMenue();
    if (nr == 0)
        return;
    const bool hatteRegion = bt(nr).HasRegion != 0;
    Dienste& d = state().dienste;
    if (d.zeigElement)
        d.zeigElement(nr);
    if (d.zeigEditor)
        d.zeigEditor(nr);
    // The editor may have appended components: index again.
    if (!hatteRegion && nr <= letztesBauteil() && bt(nr).HasRegion != 0)
        allesneu();
}

void m_bauteil_loeschen_Click()
{
    const int32_t nr = aktuellesBauteilFuerMenue();
    if (nr == 0)
        return;
    project::markiereDachGeaendert();
    Bauteil& b = bt(nr);
    b.Selektiert = 1;
    b.Extra = -1;
    const int32_t ende = letztesBauteil();
    if (b.Gruppe != 0 && frageJa(QStringLiteral("Gruppe löschen"))) {
        const auto gruppe = bt(nr).Gruppe;
        for (int32_t i = 1; i <= ende; ++i)
            if (bt(i).Loeschflag == 0 && bt(i).Gruppe == gruppe)
                bt(i).Selektiert = 1;
    }
    if (istZielflaeche(bt(nr)) && countZielflaechen() > 1 && frageJa(QStringLiteral("Alle Zielflächen löschen ?"))) {
        for (int32_t i = 1; i <= ende; ++i)
            if (istZielflaeche(bt(i)))
                bt(i).Selektiert = 1;
    }
    const Dienste& d = state().dienste;
    if (d.selektierteBauteileLoeschen)
        d.selektierteBauteileLoeschen();
    else
        selektierteBauteileLoeschenStandard();
    checkBauteileinListe();
}

void m_bauteil_selektionan_Click()
{
    const int32_t nr = aktuellesBauteilFuerMenue();
    if (nr == 0)
        return;
    bt(nr).Selektiert = 1;
    zeichneOhneBlau(nr);
}

void m_bauteil_sperren_Click()
{
    const int32_t nr = aktuellesBauteilFuerMenue();
    if (nr == 0)
        return;
    project::markiereDachGeaendert();
    // The component's own lock decides, not the check mark of the last right press.
    Bauteil& b = bt(nr);
    b.Gesperrt = b.Gesperrt == 0 ? 1 : 0;
    if (const auto& h = state().dienste.setzeHaken)
        h(QStringLiteral("m_bauteil_sperren"), b.Gesperrt != 0);
    b.Extra = -1;
    zeichneOhneBlau(nr);
}

void m_bauteil_anzahlen_Click(int i)
{
    State& s = state();
    const auto n = static_cast<int16_t>(std::clamp(i, 0, 32767));
    s.DoppelAnzahl = {n, n};
    const QString text = zahlTextL(n);
    if (const auto& t = s.dienste.setzeText2) {
        t(0, text);
        t(1, text);
    }
    if (const auto& m = s.dienste.setzeMenueText)
        m(QStringLiteral("m_bauteil_anzahl"), QStringLiteral("Anzahl") + text + text);
}

void m_bauteil_einzigesauflayer_Click()
{
    const int32_t nr = aktuellesBauteilFuerMenue();
    if (nr == 0)
        return;
    project::markiereDachGeaendert();
    const auto layerNr = bt(nr).Layer;
    for (int32_t i = 1, ende = letztesBauteil(); i <= ende; ++i)
        if (i != nr && bt(i).Loeschflag == 0 && bt(i).Layer == layerNr)
            loescheBauteilMitUndo(i);
    checkBauteileinListe();
}

void m_bauteil_Layerkomplettloeschen_Click()
{
    const int32_t nr = aktuellesBauteilFuerMenue();
    if (nr == 0)
        return;
    loescheLayer(bt(nr).Layer);
    project::markiereDachGeaendert();
    // Saving and loading drops the deleted components and empties the undo list.
    combo2Click();
}

void m_bauteil_Layerselektieren_Click()
{
    const int32_t nr = aktuellesBauteilFuerMenue();
    if (nr == 0)
        return;
    auto& bauteile = core::state().Bauteile;
    const auto layerNr = bauteile[static_cast<size_t>(nr)].Layer;
    for (int32_t i = 1, ende = letztesBauteil(); i <= ende; ++i) {
        Bauteil& b = bauteile[static_cast<size_t>(i)];
        if (b.Loeschflag == 0 && b.Layer == layerNr) {
            b.Selektiert = 1;
            b.Extra = -1;
        }
    }
    allesneu();
}

void m_bauteil_nachvorne_Click()
{
    const int32_t nr = aktuellesBauteilFuerMenue();
    const auto& vorn = drawing::state().dienste.bildNachVorn;
    if (nr != 0 && vorn)
        vorn(nr);
}

void m_bauteil_nachhinten_Click()
{
    const int32_t nr = aktuellesBauteilFuerMenue();
    if (nr != 0)
        drawing::bildNachHinten(nr);
}

void m_bauteil_Layernachoben_Click()
{
    const int32_t nr = aktuellesBauteilFuerMenue();
    if (nr != 0)
        drawing::setzeText9(QString::number(bt(nr).Layer));
}

void m_bauteil_Layerunsichtbar_Click()
{
    const int32_t nr = aktuellesBauteilFuerMenue();
    if (nr != 0)
        core::optionen().setzeCLayer(bt(nr).Layer, drawing::LayerAus);
}

void m_bauteil_Layernormal_Click() { drawing::setzeText9(QStringLiteral("0")); }

void m_bauteiMontage_Click()
{
    const int64_t start = platform::tickCount();
    if (const auto& m = state().dienste.Montage)
        m(0, 0);
    protokolliere(QStringLiteral("Montage: T:") + zahlTextL(platform::tickCount() - start));
}

void m_bauteiMontageGruppeZusammenfassen_Click()
{
    // A click makes a module current, it does not select it: say how to select.
    if (zSelectedmodule() == 0) {
        platform::ui().messageBox(KeineModuleAusgewaehlt, platform::MsgButtons::Ok, platform::MsgIcon::None,
                                  QStringLiteral("Tegrion"), 1);
        return;
    }
    const Dienste& d = state().dienste;
    int32_t gruppe = 0;
    if (d.suchFreieMontageNummer) {
        gruppe = d.suchFreieMontageNummer();
    } else {
        for (int32_t i = 1, ende = letztesBauteil(); i <= ende; ++i)
            if (bt(i).Loeschflag == 0)
                gruppe = std::max<int32_t>(gruppe, bt(i).MontageNummer);
        ++gruppe;
    }
    for (int32_t i = 1, ende = letztesBauteil(); i <= ende; ++i)
        if (bt(i).Loeschflag == 0 && bt(i).Selektiert != 0)
            bt(i).MontageNummer = gruppe;
    if (d.checkMontageTeileGruppen) {
        d.checkMontageTeileGruppen();
        d.checkMontageTeileGruppen();
    }
    allesneu();
    zeigStatus(QStringLiteral("Neue Montagegruppe") + zahlTextL(gruppe));
    if (d.alleModuleGleich && d.alleModuleGleich(gruppe) == 0)
        platform::ui().messageBox(
            QStringLiteral("Die Module dieser Gruppe sind unterschiedlich groß und sollten daher VOR der Montage von "
                           "Hand passend justiert werden damit die (20mm) Abstände stimmen"),
            platform::MsgButtons::Ok, platform::MsgIcon::None, QStringLiteral("Tegrion"), 1);
}

void m_dach_bauteilabgleich_Click()
{
    auto& ps = project::state();
    const int32_t dachNr = ps.dach.DachNummer;
    const int16_t warGeaendert = ps.dach.Dirty;
    const uint64_t folge = ps.DachFolge;
    project::markiereDachGeaendert();
    {
        ps.AbgleichLaeuft = 1;
        // Reset on every road: a load that fails must not leave every later load refreshing.
        struct Ende {
            ~Ende() { project::state().AbgleichLaeuft = 0; }
        } ende;
        combo2Click();
    }
    if (ps.DachFolge == folge) {
        // Nothing was loaded: the save before failed and the planner kept the roof. It is as
        // changed as it was before the command, which only marked it to have it saved.
        if (warGeaendert == 0 && ps.dach.DachNummer == dachNr)
            ps.dach.Dirty = 0;
        return;
    }
    // Whatever roof the list named was loaded refreshed; one whose file or components did not
    // load has nothing to save (the load said why).
    const auto& g = ps.BauteileNichtGeladen;
    if (ps.dach.DachNummer < 1 || (g.projekt == ps.projekt.Projektnummer && g.dach == ps.dach.DachNummer))
        return;
    // The load showed the library's values; they are the roof now and are saved at once, as
    // the project-wide refresh saves every roof. Where the save fails (it says why) the roof
    // stays refreshed and marked changed, so that whatever leaves it asks.
    const QStringList fehlend = ps.AbgleichOhneBibliothek;
    project::markiereDachGeaendert();
    if (project::dienste().savedach()) {
        if (const auto& vorschau = project::dachWechselDienste().autobildspeichern)
            vorschau();
    }
    if (!fehlend.isEmpty())
        platform::ui().messageBox(project::OhneBibliothekText + fehlend.join(QStringLiteral(", ")),
                                  platform::MsgButtons::Ok, platform::MsgIcon::Information,
                                  QStringLiteral("Dach Bauteilabgleich"), 1);
}

} // namespace editing
