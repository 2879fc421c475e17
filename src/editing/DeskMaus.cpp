/*
 * Turns mouse and key events on the desk, the component images, the region images and the plan
 * view into selecting, locking, gripping, deleting and menus. Over an image, a move stores the
 * grip zone in the editing state, a left press freezes it as GriffZoneGedrueckt and starts the
 * grip, and a plain left release arms the rubber band. The handlers share AktBauteilNr, the
 * component that menus and deletion fall back on. The plan view works in two steps: a move
 * collects the components under the point, and press, release and double click use that result.
 */
#include "DeskMaus.h"
#include "Ablegen.h"
#include "Auswahl.h"
#include "EditingState.h"
#include "Geometrie.h"
#include "Gummiband.h"
#include "MausInfo.h"
#include "Undo.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/EinstellungsDienste.h"
#include "core/Hilfen.h"
#include "core/Layer.h"
#include "core/OptionenModell.h"
#include "core/Syntax.h"
#include "core/ZiehDaten.h"
#include "drawing/DrawingState.h"
#include "platform/Clock.h"
#include "platform/DataPath.h"
#include "platform/Ui.h"
#include "project/DachDatei.h"
#include "project/ProjectState.h"
#include "project/ProjektDienste.h"
#include <algorithm>

namespace editing {

namespace {

State& st() { return state(); }

using core::bt;

// Null when there is no image for i, so callers must test it. The pointer leads into the image
// list and holds only while that list does not change.
const drawing::BauteilBild* bild(int32_t i)
{
    const auto& b = drawing::state().deskBilder.pBauteil;
    return i >= 0 && i < static_cast<int32_t>(b.size()) ? &b[static_cast<size_t>(i)] : nullptr;
}

// A layer number outside the table counts as status 0, and the loops below that align or delete
// leave out selected components of such a layer.
int16_t layerStatus(int l)
{
    const auto& s = drawing::state().layer.LayerStatus;
    return l >= 0 && l < static_cast<int>(s.size()) ? s[static_cast<size_t>(l)] : 0;
}

// The roof surface: a component of the desk or covering layer with the roof's size.
bool istDachflaeche(const Bauteil& b)
{
    const drawing::DeskAnsicht& a = drawing::state().ansicht;
    return (b.Layer == layer::L_DESK || b.Layer == layer::L_EINDECKUNG) && b.Istbreite == a.DachBreite &&
           b.Isthoehe == a.DachHoehe;
}

// The screen pointer is set only when it changes: every mouse move over the desk comes here.
void zeiger(int code)
{
    if (platform::ui().screenPointer() != code)
        platform::ui().setScreenPointer(code);
}

// Loads the cursor file as the screen's mouse icon when it exists; zustand is recorded in any
// case, as the pointer would otherwise be reloaded on every move.
void ladeCursor(const QString& datei, int16_t zustand)
{
    if (st().mausZustand != zustand) {
        const QString pfad = platform::resolvePath(core::einstellungen().NetzWerkPfad + datei);
        if (existiertDatei(pfad))
            platform::ui().setScreenMouseIcon(pfad);
        st().mausZustand = zustand;
    }
    // Outside the if, because another zone may have set a different pointer while the icon loaded
    // last is still the right one.
    zeiger(ZeigerEigen);
}

void zeigElement(int32_t n)
{
    if (const auto& z = st().dienste.zeigElement)
        z(n);
}

void zeichne(int32_t n, int a)
{
    if (const auto& z = drawing::state().dienste.zeigbauteil)
        z(n, a, 0);
}

// The marker on image n, 24 x 24 with n printed.
void led(int32_t n)
{
    const drawing::BauteilBild* b = bild(n);
    if (b && st().dienste.setzeLed)
        st().dienste.setzeLed(QPoint(b->left, b->top), n);
}

void ledNach(int32_t n)
{
    const drawing::BauteilBild* b = bild(n);
    if (b && st().dienste.bewegeLed)
        st().dienste.bewegeLed(QPoint(b->left, b->top));
}

void menue(const QString& name)
{
    if (const auto& m = st().dienste.zeigMenue)
        m(name);
}

} // namespace

QString griffZoneBei(int32_t index, QPointF desk, int shift)
{
    RECTL r;
    holBildschirmRect(index, r);
    const int64_t breite = static_cast<int64_t>(r.Right) - r.Left;
    const int64_t hoehe = static_cast<int64_t>(r.Bottom) - r.Top;
    // A margin of 6 on both sides of an image 17 pixels wide would leave 5 pixels for moving; with
    // 2 there are 13.
    const int16_t s = breite < 18 || hoehe < 18 ? 2 : 6;
    const auto& abbilden = st().dienste.deskAufBildschirm;
    const QPoint dp(rundeBegrenzt(desk.x()), rundeBegrenzt(desk.y()));
    // The rectangle is in screen pixels, so the desk point is mapped to the screen first; without
    // that service it is used as it is.
    QString zone = griffZone(abbilden ? abbilden(dp) : dp, r, s);
    // Modules of fixed size can only be moved, so each zone becomes "MM". The number is tested
    // first because bt(index) needs a valid one.
    if (istBauteilNr(index) && core::optionen().ModuleFixeGroesse != 0 && bt(index).Layer == layer::L_MODUL)
        zone = QStringLiteral("MM");
    if (shift == platform::KeyCtrl)
        zone = QStringLiteral("MM");
    return zone;
}

namespace {

// The pointer of the zone over component index: the sizing arrows, or "move" inside, where
// the roof surface and a sub-roof part show their own icons (the sub-roof decides when both
// apply).
void zonenZeiger(const QString& zone, int32_t index)
{
    if (zone == QLatin1String("MM")) {
        zeiger(ZeigerVerschieben);
        const Bauteil& t = bt(index);
        if (istDachflaeche(t))
            ladeCursor(DachCursorDatei, 0);
        if (t.Kategorie.toUpper() == QLatin1String("KIND"))
            ladeCursor(NebendachCursorDatei, 1);
    } else if (zone == QLatin1String("LO") || zone == QLatin1String("RU")) {
        zeiger(ZeigerNWSO);
    } else if (zone == QLatin1String("RO") || zone == QLatin1String("LU")) {
        zeiger(ZeigerNOSW);
    } else if (zone == QLatin1String("MO") || zone == QLatin1String("MU")) {
        zeiger(ZeigerNS);
    } else {
        // What is left are the side edges, such as LM and RM.
        zeiger(ZeigerWO);
    }
}

} // namespace

void pBauteil_MouseMove(int32_t index, int button, int shift, QPointF p)
{
    (void)button;
    if (!istBauteilNr(index))
        return;
    zeigMausInfo(index, shift, p);
    const drawing::BauteilBild* b = bild(index);
    // p counts from the image's corner, while the zone test expects desk pixels: an image at
    // 200/100 and p 5/3 give 205/103.
    const QPointF desk = b ? p + QPointF(b->left, b->top) : p;
    const QString zone = griffZoneBei(index, desk, shift);
    // Kept for the press, which does not work out a zone of its own but takes over this one.
    st().GriffZone = zone;
    zonenZeiger(zone, index);
    // Comes after the zone pointer so that the cross for Alt replaces it. The keys are compared as
    // a whole: Shift and Ctrl held together do nothing here.
    if (shift == 0)
        zeigElement(index);
    else if (shift == platform::KeyAlt)
        zeiger(ZeigerKreuz);
    else if (shift == platform::KeyShift || shift == platform::KeyCtrl)
        pinsel(index, shift);
}

void pBauteil_MouseDown(int32_t index, int button, int shift, QPointF p)
{
    State& s = st();
    // Leftovers of an earlier drag are cleared before the number is tested, so even a press on an
    // invalid number ends them and the roof-moving mode.
    s.zugBauteilNr = 0;
    s.ZoomRahmenModus = 0;
    if (s.DachVerschiebenModus) {
        s.DachVerschiebenModus = false;
        setzeNormalZeiger();
    }
    s.GreifpunktX = rundeBegrenzt(p.x());
    s.GreifpunktY = rundeBegrenzt(p.y());
    s.LetztesBauteilNr = index;
    if (!istBauteilNr(index))
        return;
    if (button == 1) {
        // Set before the lock tests, so a locked component becomes the current one too and can be
        // unlocked from the menu.
        s.AktBauteil = bt(index);
        s.AktBauteilNr = index;
        if (istDachflaeche(bt(index))) {
            s.DachVerschiebenModus = true;
            s.ZoomRahmenModus = 1;
            ladeCursor(DachCursorDatei, 0);
        }
        if (layerStatus(bt(index).Layer) == drawing::LayerGesperrt) {
            // A locked layer answers only Alt, and then as to a plain press.
            if (shift != platform::KeyAlt)
                return;
            // With shift cleared, the press goes on to the grip below. The component's own lock is
            // not toggled, as that belongs to the other branch.
            shift = 0;
        } else if (shift == platform::KeyAlt) {
            // shift stays Alt, so neither branch below applies: the press changes the lock and
            // grips nothing.
            bt(index).Gesperrt = bt(index).Gesperrt == 0 ? 1 : 0;
            zeichne(index, 0);
        }
        if (shift == platform::KeyShift) {
            bt(index).Selektiert = bt(index).Selektiert == 0 ? 1 : 0;
            bt(index).Extra = -1;
            zeichne(index, 0);
        } else if ((shift == 0 || shift == platform::KeyCtrl) && bt(index).Gesperrt == 0) {
            zeichne(index, 0);
            // Frozen here because later moves overwrite GriffZone while the drag still needs the
            // zone it began with.
            s.GriffZoneGedrueckt = s.GriffZone;
            const drawing::BauteilBild* b = bild(index);
            greifGriffe(index, core::ArtBauteilBild, button, shift, b ? p + QPointF(b->left, b->top) : p);
        }
    } else if (button == 2) {
        s.AktBauteil = bt(index);
        s.AktBauteilNr = index;
        // The check mark is set before the menu opens, so that it shows this component's lock and
        // not that of the one pressed before.
        if (s.dienste.setzeHaken)
            s.dienste.setzeHaken(QStringLiteral("m_bauteil_sperren"), bt(index).Gesperrt != 0);
        // Pixels inside the image become roof millimetres: at 10 mm per pixel, p.x 25 on a
        // component at PosX 3000 gives 3250.
        const float mmpp = drawing::state().ansicht.mmProPixel;
        s.KlickXmm = rundeBegrenzt(static_cast<double>(mmpp * static_cast<float>(p.x())) + bt(index).PosX);
        s.KlickYmm = rundeBegrenzt(static_cast<double>(mmpp * static_cast<float>(p.y())) + bt(index).PosY);
        const Bauteil& t = bt(index);
        // A sub-roof part on the blocking layer gets its own menu first. VollesMenue is read only
        // after that call and then cleared, so a 1 opens the component menu for one press only.
        if (t.Layer == layer::L_SPERR && t.Kategorie.toUpper().contains(QLatin1String("KIND"))) {
            setzeNormalZeiger();
            menue(QStringLiteral("m_sperr"));
            if (project::state().VollesMenue == 1)
                menue(QStringLiteral("m_bauteil"));
            project::state().VollesMenue = 0;
        } else {
            menue(QStringLiteral("m_bauteil"));
        }
    }
    led(index);
    if (s.DachVerschiebenModus && s.dienste.versteckeLed)
        s.dienste.versteckeLed();
}

void pBauteil_MouseUp(int32_t index, int button, int shift, QPointF p)
{
    (void)p;
    State& s = st();
    s.zugBauteilNr = 0;
    // A release less than 500 ms after a drop is taken as part of it: with the drop at 10000, one
    // at 10300 is ignored and one at 10500 handled. The drag number is cleared in either case.
    if (platform::tickCount() - s.letzteDropZeit < 500)
        return;
    s.LetztesBauteilNr = index;
    ledNach(index);
    if (!istBauteilNr(index))
        return;
    if (button == 1 && shift == 0) {
        Bauteil& t = bt(index);
        // Cleared before the lock tests, so a click on a locked module resets it as well.
        if (t.Layer == layer::L_MODUL)
            s.bauteileJustiert = false;
        if (layerStatus(t.Layer) == drawing::LayerGesperrt)
            return;
        if (t.Gesperrt == 0)
            armeGummiband(index, core::ArtBauteilBild);
    }
    Bauteil& t = bt(index);
    // Going back to 1 makes the request for new regions happen once, not on each later release.
    if (t.HasRegion == 2) {
        t.HasRegion = 1;
        drawing::state().RegionsNeu = 1;
    }
}

void pBauteil_DblClick(int32_t index)
{
    // List2_Click gets no number, so the component has to be shown in the lists first.
    zeigElement(index);
    if (const auto& l = st().dienste.List2_Click)
        l();
}

void pBauteil_DragOver(int32_t index)
{
    (void)index;
    if (st().DachVerschiebenModus && st().dienste.zeigeLi1)
        st().dienste.zeigeLi1(DachVerschiebenText);
}

void regionPic_MouseDown(int32_t nr, int button, int shift, QPointF desk)
{
    State& s = st();
    if (!istBauteilNr(nr))
        return;
    if (button == 1) {
        // Here the event brings desk pixels, so the image's corner is subtracted to get the grip
        // point: 205 on an image at 200 gives 5. pBauteil_MouseDown goes the other way.
        const QRect r = bildRechteck(nr, core::ArtRegionPic);
        s.GreifpunktX = rundeBegrenzt(desk.x() - r.left());
        s.GreifpunktY = rundeBegrenzt(desk.y() - r.top());
        s.GriffZoneGedrueckt = s.GriffZone;
        greifGriffe(nr, core::ArtRegionPic, button, shift, desk);
    } else if (button == 2 && (shift & (platform::KeyShift | platform::KeyCtrl | platform::KeyAlt)) != 0) {
        s.AktBauteilNr = nr;
        s.AktBauteil = bt(nr);
        zeigElement(nr);
        s.EditorBauteilNr = nr;
        if (const auto& e = s.dienste.zeigEditor)
            e(nr);
        project::dienste().leftBarFokus();
    } else if (button == 2) {
        s.AktBauteilNr = nr;
        s.AktBauteil = bt(nr);
        menue(QStringLiteral("m_bauteil"));
        // "Reset": the desk sizes applied and the roof drawn anew, whatever the menu did.
        const core::EinstellungsDienste& e = core::einstellungsDienste();
        if (e.command13Click)
            e.command13Click();
        else if (const auto& neu = drawing::state().dienste.allesneu)
            neu(0);
    }
}

void regionPic_MouseMove(int32_t nr, int button, int shift, QPointF desk)
{
    (void)button;
    if (!istBauteilNr(nr))
        return;
    const QRect r = bildRechteck(nr, core::ArtRegionPic);
    const int16_t rand = r.width() < 18 || r.height() < 18 ? 2 : 6;
    // Image and point are both in desk pixels, so no mapping to the screen is needed. Right and
    // bottom are computed from the size because QRect::right() is one less: 249 for left 200 and
    // width 50.
    const QString zone = shift == platform::KeyCtrl
                             ? QStringLiteral("MM")
                             : griffZone(QPoint(rundeBegrenzt(desk.x()), rundeBegrenzt(desk.y())),
                                         RECTL{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}, rand);
    st().GriffZone = zone;
    zonenZeiger(zone, nr);
    // Over a region the lists follow the pointer only while Shift is held, unlike a component
    // image, where a plain move does it.
    if (zone == QLatin1String("MM") && shift == platform::KeyShift)
        zeigElement(nr);
}

void regionPic_MouseUp(int32_t nr, int button, int shift)
{
    if (!istBauteilNr(nr) || button != 1 || shift != 0)
        return;
    const Bauteil& t = bt(nr);
    if (t.Layer == layer::L_MODUL)
        st().bauteileJustiert = false;
    if (layerStatus(t.Layer) == drawing::LayerGesperrt || t.Gesperrt != 0)
        return;
    armeGummiband(nr, core::ArtRegionPic);
}

void regionPic_DblClick()
{
    State& s = st();
    // The event carries no number, so the component that is current in the editing state is taken.
    const int32_t nr = s.AktBauteilNr;
    zeigElement(nr);
    s.EditorBauteilNr = nr;
    if (const auto& e = s.dienste.zeigEditor)
        e(nr);
    project::dienste().leftBarFokus();
}

void regionPic_DragDrop(int32_t nr, const QMimeData* daten, const QString& herkunft, QPointF desk)
{
    if (herkunft == QuickToolbarName)
        return;
    doBauteilDragDrop(nr, daten, desk);
}

// Brings one edge of the other selected components in line with that of component b, while their
// opposite edge stays where it is. po names the edge: LM left, RM right, MO top, MU bottom; with
// other values position and size stay as they are.
void changeMovement(const QString& po, int32_t b)
{
    if (!istBauteilNr(b))
        return;
    core::State& c = core::state();
    // A copy, so that nothing done to the list in the loop can shift the edge the others are
    // aligned to.
    const Bauteil ref = bt(b);
    const bool neueId = b == st().neueIdNr;
    for (int32_t a = 1; a <= c.AnzahlBauteile && a < static_cast<int32_t>(c.Bauteile.size()); ++a) {
        if (a == b)
            continue;
        Bauteil& t = bt(a);
        if (t.Loeschflag != 0 || layerStatus(t.Layer) == 0 || t.Selektiert == 0)
            continue;
        int64_t x = t.PosX, y = t.PosY, w = t.Istbreite, h = t.Isthoehe;
        if (po == QLatin1String("LM")) {
            // The width comes first because it needs the old x: with ref.PosX 1000, a component at
            // 1200 with width 500 gets width 700 and x 1000, and its right edge stays at 1700.
            w = w + x - ref.PosX;
            x = ref.PosX;
        } else if (po == QLatin1String("RM")) {
            w = static_cast<int64_t>(ref.PosX) + ref.Istbreite - x;
        } else if (po == QLatin1String("MO")) {
            h = h + y - ref.PosY;
            y = ref.PosY;
        } else if (po == QLatin1String("MU")) {
            h = static_cast<int64_t>(ref.PosY) + ref.Isthoehe - y;
        }
        // When b is the component noted in neueIdNr, the selected ones that still carry the old Id
        // change over with it.
        if (neueId && t.Id == st().alteId)
            t.Id = ref.Id;
        verschiebeBauteilMitUndo(a, alsLong(x), alsLong(y), alsLong(w), alsLong(h), 0);
        zeichne(a, 1);
    }
}

// Works as a brush over the components passed with a key held: Shift selects (mode 1) or locks
// (mode 2); Ctrl unlocks in mode 2 and deselects in every other mode. Only components whose layer
// passes the inCombo3 filter change. Each branch first tests the present state, as moves over the
// same component come in numbers and would redraw it each time.
void pinsel(int32_t index, int shift)
{
    if (!istBauteilNr(index))
        return;
    State& s = st();
    Bauteil& t = bt(index);
    const bool imFilter = drawing::inCombo3(t.Layer) != 0;
    if (shift == platform::KeyShift) {
        zeigElement(index);
        if (s.PinselModus == 1 && imFilter && t.Selektiert != 1) {
            t.Selektiert = 1;
            t.Extra = -1;
            zeichne(index, 0);
            s.LetztesBauteilNr = index;
        } else if (s.PinselModus == 2 && imFilter && t.Gesperrt != 1) {
            t.Gesperrt = 1;
            zeichne(index, 0);
        }
    } else if (shift == platform::KeyCtrl) {
        if (s.PinselModus == 2) {
            if (imFilter && t.Gesperrt == 1) {
                t.Gesperrt = 0;
                zeichne(index, 0);
            }
        } else if (t.Selektiert == 1 && imFilter) {
            t.Selektiert = 0;
            t.Extra = -1;
            zeichne(index, 0);
        }
    }
}

void PDesk_MouseDown(int button, int shift, QPointF p)
{
    (void)shift;
    (void)p;
    if (button != 2)
        return;
    // AktBauteilNr is not reset here; the menu's handlers check it themselves through
    // aktuellesBauteilFuerMenue.
    deselectAll();
    menue(QStringLiteral("m_bauteil"));
}

void checkkey(int keyCode, int shift)
{
    (void)shift;
    State& s = st();
    // Measured from the end of the last handled key, so repeats that pile up during a long
    // deletion are dropped: after an end at 5000, a key at 5400 is ignored and one at 5500
    // handled.
    if (platform::tickCount() - s.letzteTasteEnde < 500)
        return;
    s.letzteTasteZeit = platform::tickCount();
    if (keyCode == 46) {
        const bool mitRegion = s.dienste.selektierteBauteileLoeschen ? s.dienste.selektierteBauteileLoeschen()
                                                                      : selektierteBauteileLoeschenStandard();
        // Rebuilding the regions is left out when none of the deleted components had one.
        if (mitRegion && s.dienste.updateRegions)
            s.dienste.updateRegions();
        checkBauteileinListe();
    }
    s.letzteTasteEnde = platform::tickCount();
}

bool selektierteBauteileLoeschenStandard()
{
    core::State& c = core::state();
    // Entry 0 is no placed component, so the last usable number is the size less 1: a count of 12
    // with a list of 10 entries gives 9.
    const int32_t ende = std::min<int64_t>(c.AnzahlBauteile, static_cast<int64_t>(c.Bauteile.size()) - 1);
    std::vector<int32_t> weg;
    for (int32_t i = 1; i <= ende; ++i) {
        const Bauteil& t = bt(i);
        if (t.Loeschflag == 0 && t.Selektiert != 0 && layerStatus(t.Layer) != 0)
            weg.push_back(i);
    }
    // With nothing to delete in the selection, the current component takes its place if it is
    // still live.
    if (weg.empty() && st().AktBauteilNr >= 1 && istBauteilNr(st().AktBauteilNr) && bt(st().AktBauteilNr).Loeschflag == 0)
        weg.push_back(st().AktBauteilNr);
    bool mitRegion = false;
    for (int32_t i : weg) {
        // Read before the deletion, so the answer does not depend on what that does to the
        // component.
        mitRegion = mitRegion || bt(i).HasRegion != 0;
        loescheBauteilMitUndo(i);
    }
    if (!weg.empty())
        project::markiereDachGeaendert();
    return mitRegion;
}

void PBlue_MouseMove(int button, int shift, float x, float y)
{
    (void)button;
    State& s = st();
    if (shift != 0)
        return;
    const int32_t mx = rundeBegrenzt(x);
    const int32_t my = rundeBegrenzt(y);
    // The same pixel means the same hits, so the search is skipped and the list found before stays
    // valid for the press.
    if (mx == s.PlanMausX && my == s.PlanMausY)
        return;
    s.PlanMausX = mx;
    s.PlanMausY = my;
    const drawing::PlanAbbildung& plan = drawing::state().plan;
    if (plan.PlanFaktor == 0)
        return;
    // Plan pixels become millimetres: with factor 0.05 and offset 500, x 100 gives 2000 + 500 =
    // 2500.
    const int32_t xmm = rundeBegrenzt(static_cast<double>(x / plan.PlanFaktor) + plan.PlanOffsetX);
    const int32_t ymm = rundeBegrenzt(static_cast<double>(y / plan.PlanFaktor) + plan.PlanOffsetY);
    s.PlanTreffer.clear();
    s.PlanTrefferZahl = 0;
    const core::State& c = core::state();
    // Runs downwards, so PlanTreffer lists the highest number first while PlanBauteilNr ends as
    // the lowest one recorded: hits 3 and 7 give the list 7, 3 and PlanBauteilNr 3.
    for (int32_t l = std::min<int64_t>(c.AnzahlBauteile, static_cast<int64_t>(c.Bauteile.size()) - 1); l >= 1; --l) {
        const Bauteil& t = c.Bauteile[static_cast<size_t>(l)];
        // Deleted components are no hits; the list holds 1000 at most.
        if (t.Loeschflag == 1)
            continue;
        // Both edges belong to the component, so a point on a shared edge hits both neighbours.
        // The sums are 64-bit so that a far edge cannot overflow.
        if (static_cast<int64_t>(t.PosX) <= xmm && xmm <= static_cast<int64_t>(t.PosX) + t.Istbreite &&
            static_cast<int64_t>(t.PosY) <= ymm && ymm <= static_cast<int64_t>(t.PosY) + t.Isthoehe) {
            if (s.PlanTrefferZahl >= PlanTrefferMax)
                continue;
            s.PlanTreffer.push_back(l);
            ++s.PlanTrefferZahl;
            s.PlanBauteilNr = l;
        }
    }
}

void PBlue_MouseDown(int button, int shift, float x, float y)
{
    // Brings the hits up to date for this point. With a key held it returns at once, and the menu
    // offers the hits of the last plain move.
    PBlue_MouseMove(button, shift, x, y);
    State& s = st();
    if (button != 2 || s.PlanTrefferZahl <= 0)
        return;
    const core::State& c = core::state();
    // All five items are set on each opening, since they would otherwise keep their earlier
    // captions: with the hits 7 and 3, items 0 and 1 begin with "7:" and "3:", and items 2 to 4
    // are switched off.
    for (int i = 0; i < 5; ++i) {
        if (!s.dienste.setzeMenuePunkt)
            break;
        const QString name = QStringLiteral("m_editor_bauteil(%1)").arg(i);
        if (i + 1 <= s.PlanTrefferZahl) {
            const int32_t n = s.PlanTreffer[static_cast<size_t>(i)];
            s.dienste.setzeMenuePunkt(name, true, zahlTextL(n) + QLatin1Char(':') + c.Bauteile[static_cast<size_t>(n)].Name);
        } else {
            s.dienste.setzeMenuePunkt(name, false, QString());
        }
    }
    menue(QStringLiteral("m_editor"));
}

void PBlue_DblClick()
{
    zeigElement(st().PlanBauteilNr);
    if (const auto& l = st().dienste.List2_Click)
        l();
}

// Relies on the move before it for PlanBauteilNr; the release does no search of its own.
void PBlue_MouseUp() { zeigElement(st().PlanBauteilNr); }

} // namespace editing
