/*
 * Ties the tool panels, the four side bars and their flip holders to the layout code in panels,
 * which works on adapters instead of widgets. The constructor builds the adapters, enters raw
 * pointers to them in the shared state and connects the signals; the destructor takes pointers and
 * services out again. Toggles, right clicks and drops change the state or place of a panel, after
 * which the bars are laid out anew and the list heights follow. Many steps run through still(), so
 * that one failing panel or bar does not stop the others.
 */
#include "SeitenleistenAnbindung.h"
#include "Schritte.h"
#include "uibase/AppState.h"
#include "uibase/Dienste.h"
#include "MDIForm1.h"
#include "StartDienste.h"
#include "controls/ControlsState.h"
#include "controls/Picholder.h"
#include "controls/ctlFlip.h"
#include "controls/ctlToolBox.h"
#include "core/EinstellungsDienste.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "panels/ContainerTabelle.h"
#include "panels/PanelVerschieben.h"
#include "panels/PanelsState.h"
#include "panels/SeitenpanelWidgets.h"
#include "platform/Clock.h"
#include "platform/Ui.h"
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <algorithm>
#include <exception>

namespace app {

namespace {


// Turns a panel array of whatever length into a vector, so that all four fit into one table.
template <size_t N>
std::vector<controls::ctlToolBox*> alsListe(const std::array<controls::ctlToolBox*, N>& feld)
{
    return std::vector<controls::ctlToolBox*>(feld.begin(), feld.end());
}

// Where the lists of the right-bar panels stand below their panel's top.
constexpr int32_t ListenTopTwips = 270;

} // namespace

SeitenleistenAnbindung::SeitenleistenAnbindung(MDIForm1& w) : w_(w)
{
    // The order has to match the constants panels::Cx, Cy, Cz and Cw, which index this table and
    // the fields of the shared state.
    felder_ = {alsListe(w.cx), alsListe(w.cy), alsListe(w.cz), alsListe(w.cw)};
    panels::Seitenleisten& s = panels::state().seitenleisten;
    s = panels::Seitenleisten();
    // The state gets raw pointers while panels_ owns the adapters. Each adapter is allocated on
    // its own, so the pointers stay valid when the vector grows.
    for (size_t f = 0; f < felder_.size(); ++f)
        for (controls::ctlToolBox* p : felder_[f]) {
            panels_.push_back(std::make_unique<panels::ToolBoxPanel>(p));
            s.felder[f].push_back(panels_.back().get());
        }
    parkplatz_ = std::make_unique<panels::WidgetLeiste>(w.Picture8);
    s.parkplatz = parkplatz_.get();
    // Left, top, right, bottom: this order gives the index b for the bars, their areas and
    // LeistenContainer. eventFilter repeats it to turn a bar into its number, so both have to
    // change together.
    const std::array<QWidget*, 4> leisten = {w.PLeftbar, w.PTopbar, w.PRightbar, w.PDownBar};
    const std::array<panels::LeistenFlaeche*, 4> flaechen = {w.PLeftbarFlaeche, w.PTopbarFlaeche,
                                                             w.PRightbarFlaeche, w.PDownBarFlaeche};
    for (size_t b = 0; b < 4; ++b) {
        leisten_[b] = std::make_unique<panels::WidgetLeiste>(leisten[b], flaechen[b]);
        s.leisten[b] = leisten_[b].get();
        // A bar that became thinner or thicker (window size, its scroll bar) gives its panels
        // the new cross size and lays them out again.
        if (flaechen[b])
            connect(flaechen[b], &panels::LeistenFlaeche::querGeaendert, this, [b] {
                // The cross sizes are set first, because the layout that follows depends on them.
                // Only the bar that changed is laid out again.
                panels::Seitenleisten& m = panels::state().seitenleisten;
                still([&] { panels::setzeQuergroessen(m); });
                if (const panels::Leiste* l = m.leisten[b])
                    still([&] { panels::check_cx(m.LeistenContainer[b], *l); });
            });
        // The bars take panels dropped on their free area, and nothing else.
        leisten[b]->setAcceptDrops(true);
        leisten[b]->installEventFilter(this);
    }
    // In the order of the container table: top, left, right, bottom.
    const std::array<controls::ctlFlip*, 4> halter = {w.PTopBarHolder, w.PLeftbarHolder, w.PRightbarHolder,
                                                      w.pDownbarHolder};
    for (size_t b = 0; b < 4; ++b) {
        halter_[b] = std::make_unique<panels::FlipHalter>(halter[b]);
        s.halter[b] = halter_[b].get();
    }

    for (size_t f = 0; f < felder_.size(); ++f)
        for (controls::ctlToolBox* p : felder_[f]) {
            // A panel the user toggled takes its place in its bar anew.
            connect(p, &controls::ctlToolBox::StatusChanged, this, [this, p](uint8_t&, bool&) {
                // Bar and container are looked up at the time of the signal, since a drop may have
                // moved the panel to another bar since the connection was made. A panel without
                // either is not laid out.
                panels::Seitenleisten& m = panels::state().seitenleisten;
                std::vector<panels::SeitenPanel*>* liste = m.container(p->ziel());
                if (liste && m.leiste(p->ziel()))
                    still([&] { panels::check_cx(*liste, *m.leiste(p->ziel())); });
                check_czlisten();
            });
            // The left panels answer the right button going down, the others its release.
            if (f == panels::Cx)
                connect(p, &controls::ctlToolBox::LabelDown, this, [this, p](int16_t& knopf) {
                    if (knopf == 2)
                        rechtsklickTitel(p);
                });
            else
                connect(p, &controls::ctlToolBox::LabelClick, this, [this, p](int16_t& knopf) {
                    if (knopf == 2)
                        rechtsklickTitel(p);
                });
            if (f == panels::Cz)
                connect(p, &controls::ctlToolBox::Expands, this, [this] { check_czlisten(); });
            // The icon is set as the drag starts; its hot spot lies 8 pixels in from the left and
            // top. Without the picture holder the panel keeps the icon it has.
            connect(p, &controls::ctlToolBox::OLEStartDrag, this, [this, p](QMimeData*, int&) {
                if (w_.cx_ph)
                    p->setDragIcon(w_.cx_ph->getPicture(8), QPoint(8, 8));
            });
            connect(p, &controls::ctlToolBox::DragDrop, this,
                    [this, p](QWidget* quelle, float, float) { panelAbgelegt(p, quelle); });
        }

    // From here on other subsystems reach the side bars through these functions. Several capture
    // this, so each one entered here has to be taken out again in the destructor.
    uibase::dienste().check_cx_alle = [] { panels::check_cx_alle(panels::state().seitenleisten); };
    uibase::dienste().closeAllFlips = [this](int flag) { closeAllFlips(flag); };
    uibase::dienste().init_cxyfarben = [this] { panels::init_cxyfarben(felder_, w_.cx_ph); };
    core::EinstellungsDienste& e = core::einstellungsDienste();
    e.init_cxy = [this] { init_cxy(); };
    e.writeContainerTabelle = [] { return panels::writeContainerTabelle(panels::state().seitenleisten); };
    StartDienste& d = startDienste();
    d.belegeContainerGrund = [] { panels::belegeContainerGrund(panels::state().seitenleisten); };
    d.fuelleLeistenContainer = [] { panels::fuelleLeistenContainer(panels::state().seitenleisten); };
    d.check_czlisten = [this] { check_czlisten(); };
}

// Runs before the adapters are destroyed, so the shared state must drop its raw pointers here. The
// start services get empty functions, which can still be called and do nothing; the others become
// null, and a caller has to test them first.
SeitenleistenAnbindung::~SeitenleistenAnbindung()
{
    uibase::dienste().check_cx_alle = nullptr;
    uibase::dienste().closeAllFlips = nullptr;
    uibase::dienste().init_cxyfarben = nullptr;
    core::EinstellungsDienste& e = core::einstellungsDienste();
    e.init_cxy = nullptr;
    e.writeContainerTabelle = nullptr;
    StartDienste& d = startDienste();
    d.belegeContainerGrund = [] {};
    d.fuelleLeistenContainer = [] {};
    d.check_czlisten = [] {};
    panels::state().seitenleisten = panels::Seitenleisten();
}

// Brings the bars into their stored arrangement. The container table is read before the containers
// are checked, and the layout comes last because it works on the result of both. Each step has its
// own still(), so an unreadable table, for example, still leaves the bars laid out.
void SeitenleistenAnbindung::init_cxy()
{
    panels::Seitenleisten& s = panels::state().seitenleisten;
    still([&] {
        auto* schoner = w_.findChild<controls::ctlFlip*>(QStringLiteral("Schoner"));
        // The holder named Schoner is searched by name and may be absent, hence the null test.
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

// Gives all panels and the four holders the same status, then lays out the bars once at the end.
// Window updates are off meanwhile, so the intermediate states are not painted.
void SeitenleistenAnbindung::closeAllFlips(int flag)
{
    uibase::State& st = uibase::state();
    // The hourglass and the window-update lock, given back whatever a step does.
    struct Sperre {
        MDIForm1& w;
        explicit Sperre(MDIForm1& form) : w(form)
        {
            setzeSanduhr();
            ++uibase::state().LayoutTiefe;
            uibase::state().LayoutStartTick = platform::tickCount();
            w.setUpdatesEnabled(false);
        }
        // Runs on every way out of the function, also after an exception. The depth is kept from
        // falling below 0 in case something else has reset it meanwhile.
        ~Sperre()
        {
            uibase::state().LayoutTiefe = std::max(0, uibase::state().LayoutTiefe - 1);
            w.setUpdatesEnabled(true);
            setzeNormalZeiger();
        }
    } sperre(w_);
    (void)st;
    const uint8_t status = static_cast<uint8_t>(flag);
    // The three calls for a panel share one still(): if the first throws, the rest is skipped for
    // this panel only and the loop goes on with the next.
    for (size_t f : {size_t{panels::Cw}, size_t{panels::Cx}, size_t{panels::Cy}, size_t{panels::Cz}})
        for (controls::ctlToolBox* p : felder_[f])
            still([&] {
                p->setStatus(status);
                p->setTHeight(18);
                if (panels::PanelKoerper* k = panels::panelKoerper(p))
                    k->passeAn();
            });
    const std::array<controls::ctlFlip*, 4> halter = {w_.PTopBarHolder, w_.PLeftbarHolder, w_.PRightbarHolder,
                                                      w_.pDownbarHolder};
    // Three separate loops, so that the flag is set on all four holders before the first one
    // changes its status and is cleared only after the last. A holder that throws in between still
    // gets its flag cleared.
    for (controls::ctlFlip* h : halter)
        still([&] { h->setNoSmooth(1); });
    for (controls::ctlFlip* h : halter)
        still([&] { h->setStatus(status); });
    for (controls::ctlFlip* h : halter)
        still([&] { h->setNoSmooth(0); });
    still([&] { panels::check_cx_alle(panels::state().seitenleisten); });
}

// Fits the lists of the right-bar panels to the height of their panels. List and panel share the
// index; place 4 has no list and is skipped.
void SeitenleistenAnbindung::check_czlisten()
{
    std::array<int32_t, 6>& gespeichert = panels::state().seitenleisten.ListenHoehe;
    const std::array<QListWidget*, 6> listen = {w_.List3, w_.List1, w_.List2, w_.List4, nullptr, w_.LastInfoList};
    for (size_t i = 0; i < listen.size(); ++i) {
        QListWidget* l = listen[i];
        const controls::ctlToolBox* p = w_.cz[i];
        if (!l || !p)
            continue;
        // Computed in twips: a panel 3000 high leaves 2730 for its list, one 200 high gives -70.
        const int32_t h = rundeBegrenzt(static_cast<double>(p->height()) * controls::TwipsProPixel - ListenTopTwips);
        if (h == gespeichert[i])
            continue;
        // A negative height means the panel is too low to show its list, which then keeps its
        // size. The value is remembered all the same, so the list is set again once the panel
        // grows.
        if (h >= 0)
            l->setFixedHeight(rundeBegrenzt(static_cast<double>(h) / controls::TwipsProPixel));
        gespeichert[i] = h;
    }
}

// Applies check_FlipAllein to the panel's bar and row, then moves the pointer after the panel. The
// pointer position is read first, because one of its coordinates is kept.
void SeitenleistenAnbindung::rechtsklickTitel(controls::ctlToolBox* panel)
{
    const QPoint zeiger = controls::zeigerPosition();
    still([&] { panels::check_FlipAllein(panels::state().seitenleisten, panel->ziel(), panel->reihe()); });
    check_czlisten();
    // The pointer stays on the panel's title wherever the layout has moved it.
    const QPoint ecke = panel->mapToGlobal(QPoint(0, 0));
    // With style 0 the pointer keeps its x and goes 10 pixels below the top edge: a panel now at y
    // 300 puts it at 310. Other styles keep y and go 10 pixels in from the left edge.
    if (panel->Style() == 0)
        platform::ui().setCursorPos(zeiger.x(), ecke.y() + 10);
    else
        platform::ui().setCursorPos(ecke.x() + 10, zeiger.y());
}

// Finds the adapter of a widget by comparing pointers. Null, or an object that is not one of the
// panels, gives nullptr, which the drop code passes on as the source.
panels::SeitenPanel* SeitenleistenAnbindung::sicht(const QObject* panel) const
{
    for (const auto& p : panels_)
        if (panel && p->panel() == panel)
            return p.get();
    return nullptr;
}

// Common end of both kinds of drop. Containers are checked before the bars are laid out, and the
// lists follow the new heights. The panel named by the drop result is toggled again last, when it
// already stands in its new place; a null result skips that.
void SeitenleistenAnbindung::nachDemZug(panels::SeitenPanel* anwenden)
{
    panels::Seitenleisten& s = panels::state().seitenleisten;
    still([&] { panels::check_containers(s); });
    still([&] { panels::check_cx_alle(s); });
    check_czlisten();
    if (auto* p = dynamic_cast<panels::ToolBoxPanel*>(anwenden))
        if (controls::ctlToolBox* t = p->panel())
            t->reToggle();
}

// Drop of one panel onto another. Without an adapter for the target nothing happens. An error text
// is logged whether or not something moved, and only a real move triggers a new layout.
void SeitenleistenAnbindung::panelAbgelegt(controls::ctlToolBox* ziel, QObject* quelle)
{
    // The quick tool bar is no panel to move.
    if (quelle && quelle->objectName() == QLatin1String("Quicktoolbar"))
        return;
    panels::SeitenPanel* z = sicht(ziel);
    if (!z)
        return;
    const panels::DropErgebnis e = panels::c_dragdrop(panels::state().seitenleisten, *z, sicht(quelle));
    if (!e.fehler.isEmpty())
        prot(QStringLiteral("F:c_dragdrop ") + e.fehler);
    if (e.bewegt)
        nachDemZug(e.anwenden);
}

// Drop on the free area of a bar; ziel counts from 1 in the order left, top, right, bottom.
void SeitenleistenAnbindung::leisteAbgelegt(int ziel, QObject* quelle)
{
    const panels::DropErgebnis e = panels::legeAnsEnde(panels::state().seitenleisten, ziel, sicht(quelle));
    if (!e.fehler.isEmpty())
        prot(QStringLiteral("F:c_dragdrop ") + e.fehler);
    if (e.bewegt)
        nachDemZug(e.anwenden);
}

// Handles drags over the four bars and passes everything else to the base class. Returning true
// ends the handling here, so the bar widget does not see these drag events itself.
bool SeitenleistenAnbindung::eventFilter(QObject* objekt, QEvent* ereignis)
{
    const std::array<QObject*, 4> leisten = {w_.PLeftbar, w_.PTopbar, w_.PRightbar, w_.PDownBar};
    const auto it = std::find(leisten.begin(), leisten.end(), objekt);
    if (it == leisten.end())
        return QObject::eventFilter(objekt, ereignis);
    switch (ereignis->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Enter and move events both derive from QDropEvent, so one cast serves both.
        auto* d = static_cast<QDropEvent*>(ereignis);
        if (d->mimeData()->hasFormat(controls::MimePanel))
            d->acceptProposedAction();
        else
            d->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(ereignis);
        if (!d->mimeData()->hasFormat(controls::MimePanel))
            return true;
        const QString name = QString::fromUtf8(d->mimeData()->data(controls::MimePanel));
        d->acceptProposedAction();
        // The drag data carries the panel's object name, through which the widget is found again.
        // The position in the array plus 1 is the bar number: the right bar stands at 2 and is
        // passed as 3.
        leisteAbgelegt(static_cast<int>(it - leisten.begin()) + 1, w_.findChild<controls::ctlToolBox*>(name));
        return true;
    }
    default:
        return QObject::eventFilter(objekt, ereignis);
    }
}

} // namespace app
