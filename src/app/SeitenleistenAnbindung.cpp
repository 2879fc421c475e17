#include "SeitenleistenAnbindung.h"
#include "Dienste.h"
#include "MDIForm1.h"
#include "StartDienste.h"
#include "controls/ctlFlip.h"
#include "controls/ctlToolBox.h"
#include "core/EinstellungsDienste.h"
#include "panels/ContainerTabelle.h"
#include "panels/PanelsState.h"
#include "panels/SeitenpanelWidgets.h"
#include <exception>

namespace app {

namespace {

// A set-up step whose failure is skipped without a message.
template <typename F>
void still(F&& f)
{
    try {
        f();
    } catch (const std::exception&) {
    } catch (...) {
    }
}

template <size_t N>
std::vector<controls::ctlToolBox*> alsListe(const std::array<controls::ctlToolBox*, N>& feld)
{
    return std::vector<controls::ctlToolBox*>(feld.begin(), feld.end());
}

} // namespace

SeitenleistenAnbindung::SeitenleistenAnbindung(MDIForm1& w) : w_(w)
{
    felder_ = {alsListe(w.cx), alsListe(w.cy), alsListe(w.cz), alsListe(w.cw)};
    panels::Seitenleisten& s = panels::state().seitenleisten;
    s = panels::Seitenleisten();
    for (size_t f = 0; f < felder_.size(); ++f)
        for (controls::ctlToolBox* p : felder_[f]) {
            panels_.push_back(std::make_unique<panels::ToolBoxPanel>(p));
            s.felder[f].push_back(panels_.back().get());
        }
    parkplatz_ = std::make_unique<panels::WidgetLeiste>(w.Picture8);
    s.parkplatz = parkplatz_.get();
    const std::array<QWidget*, 4> leisten = {w.PLeftbar, w.PTopbar, w.PRightbar, w.PDownBar};
    for (size_t b = 0; b < 4; ++b) {
        leisten_[b] = std::make_unique<panels::WidgetLeiste>(leisten[b]);
        s.leisten[b] = leisten_[b].get();
    }
    // In the order of the container table: top, left, right, bottom.
    const std::array<controls::ctlFlip*, 4> halter = {w.PTopBarHolder, w.PLeftbarHolder, w.PRightbarHolder,
                                                      w.pDownbarHolder};
    for (size_t b = 0; b < 4; ++b) {
        halter_[b] = std::make_unique<panels::FlipHalter>(halter[b]);
        s.halter[b] = halter_[b].get();
    }

    // A panel the user toggled takes its place in its bar anew.
    for (const std::vector<controls::ctlToolBox*>& feld : felder_)
        for (controls::ctlToolBox* p : feld)
            QObject::connect(p, &controls::ctlToolBox::StatusChanged, p, [p](uint8_t&, bool&) {
                panels::Seitenleisten& m = panels::state().seitenleisten;
                std::vector<panels::SeitenPanel*>* liste = m.container(p->ziel());
                if (liste && m.leiste(p->ziel()))
                    panels::check_cx(*liste, *m.leiste(p->ziel()));
            });

    dienste().check_cx_alle = [] { panels::check_cx_alle(panels::state().seitenleisten); };
    core::EinstellungsDienste& e = core::einstellungsDienste();
    e.init_cxy = [this] { init_cxy(); };
    e.writeContainerTabelle = [] { return panels::writeContainerTabelle(panels::state().seitenleisten); };
    StartDienste& d = startDienste();
    d.belegeContainerGrund = [] { panels::belegeContainerGrund(panels::state().seitenleisten); };
    d.fuelleLeistenContainer = [] { panels::fuelleLeistenContainer(panels::state().seitenleisten); };
}

SeitenleistenAnbindung::~SeitenleistenAnbindung()
{
    dienste().check_cx_alle = nullptr;
    core::EinstellungsDienste& e = core::einstellungsDienste();
    e.init_cxy = nullptr;
    e.writeContainerTabelle = nullptr;
    StartDienste& d = startDienste();
    d.belegeContainerGrund = [] {};
    d.fuelleLeistenContainer = [] {};
    panels::state().seitenleisten = panels::Seitenleisten();
}

void SeitenleistenAnbindung::init_cxy()
{
    panels::Seitenleisten& s = panels::state().seitenleisten;
    still([&] {
        auto* schoner = w_.findChild<controls::ctlFlip*>(QStringLiteral("Schoner"));
        for (controls::ctlFlip* h : {w_.pDownbarHolder, w_.PLeftbarHolder, w_.PRightbarHolder, w_.PTopBarHolder, schoner})
            if (h)
                h->setPicholder(w_.cx_ph);
    });
    still([&] { panels::init_cxyfarben(felder_, w_.cx_ph); });
    still([&] { w_.Picture8->hide(); });
    still([&] { panels::readContainerTabelle(s); });
    still([&] { panels::check_containers(s); });
    still([&] { panels::check_cx_alle(s); });
}

} // namespace app
