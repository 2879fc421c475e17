#include "Herzschlag.h"
#include "Schritte.h"
#include "uibase/AppState.h"
#include "uibase/Dienste.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/EinstellungsDienste.h"
#include "core/FarbeUndTasten.h"
#include "core/Hilfen.h"
#include "core/LangeArbeit.h"
#include "core/Layer.h"
#include "core/OptionenModell.h"
#include "core/Protokoll.h"
#include "drawing/DrawingState.h"
#include "library/LibraryState.h"
#include "platform/Clock.h"
#include "platform/Ui.h"
#include "project/DachDatei.h"
#include "project/DachWechsel.h"
#include "project/ProjectState.h"
#include <exception>

namespace app {

namespace {


int64_t jetzt() { return platform::tickCount(); }

constexpr int64_t StatusIntervall = 1000;
constexpr int64_t FokusFrist = 2000;
constexpr int64_t FokusEingabeZuschlag = 6000;
constexpr int64_t BereinigungIntervall = 60000;
constexpr int32_t BereinigungAb = 100;
constexpr int64_t StatusMeldungDauer = 3000;
constexpr int64_t BlinkIntervall = 1000;
constexpr int64_t SchonerNach = 60000;
constexpr int64_t TastenSperre = 200;
constexpr int BlinkLayer = 10;   // layers 0..9 blink; 10..12 are left alone
constexpr int LedMinimum = 6;

} // namespace

QSize HerzschlagFenster::ledGroesse() const { return {}; }

bool HerzschlagFenster::sonderZeiger() const { return platform::ui().screenPointer() != 0; }

HerzschlagDienste HerzschlagDienste::standard()
{
    HerzschlagDienste d;
    d.updateRegions = [] { drawing::updateRegions(); };
    d.releasePicnr = [] { drawing::releasePicnr(); };
    // The component's image on the desk.
    d.bauteilBild = [](int32_t nr) {
        const auto& bilder = drawing::state().deskBilder.pBauteil;
        if (nr < 0 || nr >= static_cast<int32_t>(bilder.size()) || !bilder[static_cast<size_t>(nr)].geladen)
            return BauteilBildInfo{};
        const drawing::BauteilBild& b = bilder[static_cast<size_t>(nr)];
        BauteilBildInfo info{true, b.sichtbar, QPoint(b.left, b.top), QSize(b.width, b.height), false};
        const auto& c = core::state();
        if (nr < static_cast<int32_t>(c.Bauteile.size())) {
            const Bauteil& t = c.Bauteile[static_cast<size_t>(nr)];
            const drawing::DeskAnsicht& a = drawing::state().ansicht;
            info.dachflaeche = nr == 0 || ((t.Layer == 0 || t.Layer == 3) && t.Istbreite == a.DachBreite
                                           && t.Isthoehe == a.DachHoehe);
            info.sichtbar = info.sichtbar && t.Loeschflag == 0;
        }
        return info;
    };
    d.warteMitDoEvents = [](float t) { ::warteMitDoEvents(t); };
    d.savedach = [] { return project::savedach(); };
    d.dachLadenCombo2 = [](int noShow, int siko) { project::dachLadenCombo2(noShow, siko); };
    d.altGedrueckt = [] { return AltGedrueckt(3); };
    d.shiftGedrueckt = [] { return ShiftGedrueckt(3); };
    return d;
}

HerzschlagDienste& herzschlagDienste()
{
    static HerzschlagDienste d = HerzschlagDienste::standard();
    return d;
}

void resetHerzschlagDienste() { herzschlagDienste() = HerzschlagDienste::standard(); }

void Herzschlag::tick()
{
    HerzschlagDienste& hd = herzschlagDienste();

    if (uibase::state().LayoutErlaubt)
        still([&] { checkSchoner(); });
    still([&] { f_.kuerzeToolzellen(library::state().AnzahlToolMap); });

    // A message box of the program is open: nothing else may run underneath it. Nor under a
    // long run that lets the event loop run between its steps (a roof half loaded, a mounting
    // half done): the tick keeps the window alive and leaves the roof alone.
    if (core::state().MsgBoxOffen == 1 || core::langeArbeitLaeuft())
        return;

    still([&] { f_.layoutWachhund(); });
    still([&] { statusText(jetzt()); });
    still([&] { checkKeystate(); });
    still([] {
        if (const auto& z = uibase::dienste().zeiglabel32)
            z();
    });
    // An hourglass or a special pointer must not stay once the mouse has left the window.
    still([&] {
        if (f_.sonderZeiger() && f_.checkoutofMain())
            platform::ui().setScreenPointer(0);
    });
    still([&] { fokusHueter(jetzt()); });

    if (hd.BlockAutoSave && *hd.BlockAutoSave) {
        prot(QStringLiteral("AutoBlockSave"));
        return;
    }

    still([&] { statistik(); });
    still([&] { bereinigung(jetzt()); });
    still([] {
        core::State& c = core::state();
        if (c.statusZeit != 0 && jetzt() - c.statusZeit > StatusMeldungDauer) {
            zeigStatus(QString());
            c.statusZeit = 0;
        }
    });
    still([&] {
        // Asking the keyboard is a round trip to the display server: only while a reference
        // point is set is there something to reset.
        const bool gesetzt = (hd.BezugspunktX && *hd.BezugspunktX != 0) || (hd.BezugspunktY && *hd.BezugspunktY != 0);
        if (gesetzt && hd.altGedrueckt && !hd.altGedrueckt()) {
            if (hd.BezugspunktX)
                *hd.BezugspunktX = 0;
            if (hd.BezugspunktY)
                *hd.BezugspunktY = 0;
        }
    });
    still([&] { blinken(jetzt()); });
    still([&] {
        const int32_t* nr = uibase::dienste().QuickInfoNr;
        if (core::optionen().istAn(9) && nr && *nr != 0 && hd.zeigInfo)
            hd.zeigInfo(*nr, hd.QuickInfoX ? *hd.QuickInfoX : 0, hd.QuickInfoY ? *hd.QuickInfoY : 0);
    });
    still([&] { regionen(); });
    still([&] { led(); });
    still([&] { aktRahmen(); });
}

void Herzschlag::aktRahmen()
{
    const int32_t akt = uibase::dienste().AktBauteilNr ? *uibase::dienste().AktBauteilNr : 0;
    const HerzschlagDienste& hd = herzschlagDienste();
    QRect r;
    if (akt > 0 && hd.bauteilBild) {
        const BauteilBildInfo b = hd.bauteilBild(akt);
        if (b.da && b.sichtbar && !b.dachflaeche)
            r = QRect(b.position, b.groesse);
    }
    if (r != AktRahmen) {
        AktRahmen = r;
        f_.setzeAktRahmen(r);
    }
}

void Herzschlag::statusText(int64_t t)
{
    if (t - StatusTextZeit <= StatusIntervall)
        return;
    const QString name = f_.controlUnterMaus();
    if (name != StatusText) {
        StatusText = name;
        f_.zeigeStatusPanel1(name);
    }
    StatusTextZeit = t;
}

void Herzschlag::checkKeystate()
{
    const HerzschlagDienste& hd = herzschlagDienste();
    if (!f_.entfGedrueckt())
        return;
    const bool shift = hd.shiftGedrueckt && hd.shiftGedrueckt();
    if (hd.letzteTasteZeit && jetzt() - *hd.letzteTasteZeit <= TastenSperre)
        return;
    // Delete in a text, combo or list box belongs to that box, never to the components.
    if (!f_.hauptfensterAktiv() || f_.fokusInEingabefeld())
        return;
    if (const auto& k = uibase::dienste().checkkey)
        k(46, shift ? 1 : 0);
}

void Herzschlag::fokusHueter(int64_t t)
{
    const AktivesControl a = f_.aktivesControl();
    if (a.name != FokusName) {
        // A box the user types or chooses in keeps the focus six seconds longer.
        int64_t zuschlag = 0;
        if (a.art == ControlArt::TextBox)
            zuschlag += FokusEingabeZuschlag;
        if (a.art == ControlArt::ComboBox)
            zuschlag += FokusEingabeZuschlag;
        if (a.art == ControlArt::ListBox)
            zuschlag += FokusEingabeZuschlag;
        FokusZeit = t + zuschlag;
        FokusName = a.name;
        return;
    }
    if (t - FokusZeit > FokusFrist) {
        if (!behalteFokus.contains(a.name))
            f_.PLeftBarSetFocus();
        FokusZeit = t;
        FokusName = LeftbarName;
    }
}

void Herzschlag::statistik()
{
    project::Dach& dach = project::state().dach;
    if (!dach.DirtyStatistik)
        return;
    const HerzschlagDienste& hd = herzschlagDienste();
    if (hd.Gesamtstatistik)
        hd.Gesamtstatistik(0);
    if (hd.zeigGruppenInfo)
        f_.setzeInfoZeile0(hd.zeigGruppenInfo(0));
    dach.DirtyStatistik = 0;
    if (hd.dachGeaendert)
        hd.dachGeaendert();
}

void Herzschlag::bereinigung(int64_t t)
{
    project::State& ps = project::state();
    project::Dach& dach = ps.dach;
    // After a failed save the purge waits for one that worked (or another roof on the desk). The
    // roof's mark would not tell: the planner's next change sets it again before a tick sees
    // the save, and the purge then waited for good.
    if (BereinigungWartet != 0) {
        if (ps.DachGesichert == BereinigungStand.first && ps.DachFolge == BereinigungStand.second)
            return;
        BereinigungWartet = 0;
    }
    // Not while the load areas are shown.
    if (core::optionen().clayer(layer::L_AREA) != 0 || t - BereinigungZeit <= BereinigungIntervall)
        return;
    const int32_t n = zDelete();
    if (n <= BereinigungAb)
        return;
    // The reload yields to the event loop: a tick that runs meanwhile must not purge again.
    BereinigungZeit = t;
    dach.Dirty = 1;
    zeigStatus(QStringLiteral("Dach bereinigen..."));
    prot(QStringLiteral("Automatische Bereinigung gelöschter Teile"));
    const HerzschlagDienste& hd = herzschlagDienste();
    if (hd.warteMitDoEvents)
        hd.warteMitDoEvents(0.1f);
    // The purge saves the roof itself before it reloads it: no other roof is involved, so
    // where the save fails the roof stays on the desk as it is, with every change, and the
    // planner is told once, not asked whether to drop them.
    if (hd.savedach && !hd.savedach()) {
        BereinigungWartet = 1;
        BereinigungStand = {ps.DachGesichert, ps.DachFolge};
        prot(QStringLiteral("F:Automatische Bereinigung: das Dach wurde nicht gespeichert"));
        zeigMeldung(QStringLiteral("Die gelöschten Bauteile wurden nicht aus dem Dach entfernt, weil es nicht "
                                   "gespeichert werden konnte. Das Dach bleibt mit allen Änderungen geladen; die "
                                   "Bereinigung wartet, bis es gespeichert ist."));
        BereinigungZeit = jetzt();
        return;
    }
    // The preview the roof switch takes of a changed roof, now of the saved one.
    if (const auto& vorschau = project::dachWechselDienste().autobildspeichern)
        vorschau();
    if (hd.dachLadenCombo2)
        hd.dachLadenCombo2(0, 0);
    BereinigungZeit = jetzt();
}

void Herzschlag::blinken(int64_t t)
{
    core::OptionenModell& o = core::optionen();
    if (!o.istAn(8) || t - BlinkZeit <= BlinkIntervall)
        return;
    if (o.BlinkPhase == 0) {
        // Remember the user's states and show every blinking layer.
        o.CLayerIgnorieren = 1;
        QString stand;
        for (int i = 0; i < BlinkLayer; ++i) {
            // The value itself is kept, so a locked layer comes back locked.
            stand += QString::number(o.clayer(i));
            o.setzeCLayer(i, 1);
            o.setzeCLayerAktiv(i, false);
        }
        o.CLayerIgnorieren = 0;
        if (const auto& ls = core::einstellungsDienste().layerSichtbar)
            ls(0, 0);
        BlinkLayerStand = stand;
        o.BlinkPhase = 1;
        BlinkZeit = t;
        return;
    }
    for (int i = 0; i < BlinkLayer; ++i) {
        const int wert = i < BlinkLayerStand.size() ? BlinkLayerStand.at(i).digitValue() : 1;
        o.setzeCLayer(i, wert < 0 ? 1 : wert);
        o.setzeCLayerAktiv(i, true);
    }
    o.BlinkPhase = 0;
    BlinkZeit = t;
}

void Herzschlag::regionen()
{
    if (!drawing::state().RegionsNeu)
        return;
    const HerzschlagDienste& hd = herzschlagDienste();
    if (!core::optionen().istAn(4)) {
        RegionenFreigegeben = 0;
        if (hd.updateRegions)
            hd.updateRegions();
    } else if (RegionenFreigegeben == 0) {
        if (hd.releasePicnr)
            hd.releasePicnr();
        RegionenFreigegeben = 1;
    }
}

void Herzschlag::led()
{
    const int32_t akt = uibase::dienste().AktBauteilNr ? *uibase::dienste().AktBauteilNr : 0;
    if (akt == 0) {
        if (LedSichtbar == 1) {
            f_.setzeLedSichtbar(false);
            LedSichtbar = 0;
        }
    } else if (LedSichtbar == 0) {
        f_.setzeLedSichtbar(true);
        LedSichtbar = 1;
    }
    const HerzschlagDienste& hd = herzschlagDienste();
    const QSize g = f_.ledGroesse();
    if (g.width() > LedMinimum) {
        // Shrinks towards its smallest size while it follows the component's corner.
        f_.setzeLedGroesse(g.width() - 2, g.height() - 2);
        if (akt > 0 && hd.bauteilBild) {
            const BauteilBildInfo b = hd.bauteilBild(akt);
            if (b.da)
                f_.setzeLedPosition(b.position);
        }
        return;
    }
    if (hd.bauteilBild) {
        const BauteilBildInfo b = hd.bauteilBild(akt);
        if (b.da && !b.sichtbar)
            f_.setzeLedGroesse(0, g.height());
    }
}

void Herzschlag::checkSchoner()
{
    QPoint p = f_.mausPosition();
    const int64_t t = jetzt();
    if (p != MausPosition)
        letzteBewegungZeit = t;
    // The saver is due. A move over another program's window is not reported: the window
    // system is asked once before the saver comes, and a pointer moved meanwhile starts the
    // minute again.
    if (t - letzteBewegungZeit > SchonerNach && !f_.schonerSichtbar()) {
        p = f_.mausPositionErfragen();
        if (p != MausPosition)
            letzteBewegungZeit = t;
    }
    if (t - letzteBewegungZeit <= SchonerNach) {
        if (f_.schonerSichtbar() && p != SchonerPosition) {
            f_.schonerWackelt();
            SchonerAn = 0;
        }
    } else if (!f_.schonerSichtbar()) {
        letzteBewegungZeit = t;
        SchonerAn = 0;
        if (f_.zeigeSchoner())
            SchonerAn = 1;
        SchonerPosition = p;
    }
    MausPosition = p;
}

void Herzschlag::blinkenaus() { core::optionen().setzeXCheck(8, 0); }

} // namespace app
