/*
 * Turns a drag on a picture's edge or corner into a new place and size. greifGriffe picks the zone
 * and stores anchor, moving corner and fixed axis in the shared editing state; gummibandBewegung
 * moves that corner, gummibandLos ends the grab but leaves both corners stored, and armeGummiband
 * queues Timer1_Timer, which reads them. That pass applies the band only if gummibandGezogen was
 * set, either as a zoom or through passeAn to the component. While GummibandWartet is set,
 * greifGriffe refuses new presses, so the stored corners survive until the pass.
 */
#include "Gummiband.h"
#include "Dachgrenze.h"
#include "DeskMaus.h"
#include "EditingState.h"
#include "Geometrie.h"
#include "Raster.h"
#include "Undo.h"
#include "core/CoreState.h"
#include "core/Syntax.h"
#include "core/Layer.h"
#include "core/OptionenModell.h"
#include "core/ZiehDaten.h"
#include "drawing/DrawingState.h"
#include "platform/Ui.h"
#include "project/DachDatei.h"
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace editing {

namespace {

using core::bt;

// Every way out of a grab lowers the depth by exactly one.
void griffEnde()
{
    State& s = state();
    s.gummibandGriff = false;
    if (s.greifTiefe > 0)
        --s.greifTiefe;
}

QPoint pixel(QPointF p) { return QPoint(rundeBegrenzt(p.x()), rundeBegrenzt(p.y())); }

// The band from the fixed to the moving corner.
QRect band()
{
    const State& s = state();
    // Width and height are signed: a corner dragged left of or above the anchor makes them
    // negative, and gummibandStreifen puts them in order.
    return QRect(s.GummibandAnker, QSize(s.GummibandEnde.x() - s.GummibandAnker.x(),
                                         s.GummibandEnde.y() - s.GummibandAnker.y()));
}

void versteckeGummiband()
{
    if (const auto& z = state().dienste.zeigeGummiband)
        z({});
}

// One axis of the band as the picture's new start and extent: the smaller corner and the
// distance, 64-bit so corners far apart cannot wrap.
void spanne(int32_t anker, int32_t ende, int64_t& start, int64_t& weite)
{
    start = std::min(anker, ende);
    weite = std::abs(static_cast<int64_t>(ende) - anker);
}

// The zoom frame: the roof is fitted so that the frame's width fills the desk.
void zoomeAufRahmen(int64_t weite)
{
    drawing::State& d = drawing::state();
    drawing::DeskAnsicht& a = d.ansicht;
    // A click without a drag has no width to zoom to.
    if (weite < 2)
        return;
    // A desk 1000 pixels wide and a frame of 250 give the factor 4; the frame's height plays no
    // part.
    const float faktor = static_cast<float>(a.PDeskBreite) / static_cast<float>(weite);
    a.machDeskGanzesDach(faktor);
    drawing::schreibeAnsichtsfelder();
    if (d.dienste.allesneu)
        d.dienste.allesneu(0);
}

void passeAn(int32_t nr)
{
    State& s = state();
    const drawing::DeskAnsicht& a = drawing::state().ansicht;
    int64_t links = 0, breite = 0, oben = 0, hoehe = 0;
    spanne(s.GummibandAnker.x(), s.GummibandEnde.x(), links, breite);
    spanne(s.GummibandAnker.y(), s.GummibandEnde.y(), oben, hoehe);
    // The steps below get only the component's number, so the new rectangle must be stored in the
    // component before they run.
    verschiebeBauteilMitUndo(nr, a.mmX(static_cast<float>(links)), a.mmY(static_cast<float>(oben)),
                             a.mmLaenge(static_cast<float>(breite)), a.mmLaenge(static_cast<float>(hoehe)), 0);
    doCheckRaster(nr);
    const QString& zone = s.MausZoneBeimDruck();
    if (zone == QLatin1String("RM") || zone == QLatin1String("LM") || zone == QLatin1String("MO") ||
        zone == QLatin1String("MU"))
        changeMovement(zone, nr);
    bt(nr).Extra = -1;
    if (const auto& z = s.dienste.zeigElement)
        z(nr);
    if (const auto& z = drawing::state().dienste.zeigbauteil)
        z(nr, 1, 0);
    checkBauteil(nr);
}

} // namespace

std::vector<QRect> gummibandStreifen(QRect r, int d)
{
    // The far edges are computed as left + width and top + height because QRect::right() and
    // bottom() are one less.
    const int links = std::min(r.left(), r.left() + r.width());
    const int rechts = std::max(r.left(), r.left() + r.width());
    const int oben = std::min(r.top(), r.top() + r.height());
    const int unten = std::max(r.top(), r.top() + r.height());
    const auto streifen = [](int l, int t, int re, int u) { return QRect(l, t, re - l, u - t); };
    // The side strips leave out the top and bottom ones, so no corner is covered twice: for x 60
    // to 100, y 50 to 80 and d 2, the left strip spans x 60 to 62 and y 52 to 78.
    return {streifen(links, oben, rechts, oben + d), streifen(links, unten - d, rechts, unten),
            streifen(links, oben + d, links + d, unten - d), streifen(rechts - d, oben + d, rechts, unten - d)};
}

void zeichneGummiband(QRect r, int d)
{
    if (const auto& z = state().dienste.zeigeGummiband)
        z(gummibandStreifen(r, d));
}

QRect bildRechteck(int32_t nr, const QString& bild)
{
    const drawing::State& d = drawing::state();
    if (bild == core::ArtRegionPic) {
        const drawing::RegionBilder& r = d.regionBilder;
        for (int32_t slot = 1; slot <= r.RegionPicZahl && slot < static_cast<int32_t>(r.RegionPicBauteil.size()) &&
                               slot < static_cast<int32_t>(r.regionPic.size());
             ++slot) {
            const drawing::RegionBild& b = r.regionPic[static_cast<size_t>(slot)];
            // A region picture counts only while it is visible; without one the search falls
            // through to the component's plain image below.
            if (r.RegionPicBauteil[static_cast<size_t>(slot)] == nr && b.sichtbar)
                return QRect(b.left, b.top, b.width, b.height);
        }
    }
    const auto& bilder = d.deskBilder.pBauteil;
    if (nr < 0 || nr >= static_cast<int32_t>(bilder.size()))
        return {};
    const drawing::BauteilBild& b = bilder[static_cast<size_t>(nr)];
    return QRect(b.left, b.top, b.width, b.height);
}

void greifGriffe(int32_t nr, const QString& bild, int button, int shift, QPointF desk)
{
    State& s = state();
    if (s.GummibandWartet)
        return;
    // A running grab holds the depth at 1 until gummibandLos, so a press during it is taken back
    // here and ignored.
    if (++s.greifTiefe > 1) {
        --s.greifTiefe;
        return;
    }
    const QRect r = bildRechteck(nr, bild);
    // With a margin of 6, a picture 14 pixels wide would keep only 2 pixels for the middle zone; a
    // margin of 2 leaves 10.
    const int16_t rand = r.width() < 18 || r.height() < 18 ? 2 : 6;
    if (button != 1 || !istBauteilNr(nr)) {
        griffEnde();
        return;
    }
    s.AktBauteilNr = nr;
    const QPoint p = pixel(desk);
    s.GummibandAnker = p;
    // Clears the mark of an earlier drag, so a press and release without movement leaves
    // Timer1_Timer nothing to apply.
    s.gummibandGezogen = false;

    const RECTL rl{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    QString zone = griffZone(p, rl, rand);
    const Bauteil& t = bt(nr);
    if (shift == platform::KeyCtrl)
        zone = QStringLiteral("MM");
    // A fixed axis turns its letter into M: LO with FixX becomes MO, so only the top edge can be
    // dragged. With both axes fixed the zone is MM and the press arms a move.
    if (t.FixX != 0)
        zone[0] = QLatin1Char('M');
    if (t.FixY != 0)
        zone[1] = QLatin1Char('M');
    if (core::optionen().ModuleFixeGroesse != 0 && t.Layer == layer::L_MODUL)
        zone = QStringLiteral("MM");

    if (zone == QLatin1String("MM")) {
        // Moving: the desk starts the drag once the pointer leaves the drag distance.
        s.zugBauteilNr = nr;
        s.zugBild = bild;
        // A move needs no band, so the depth is given back at once; otherwise the next press would
        // count as nested.
        griffEnde();
        return;
    }

    const int32_t L = rl.Left, T = rl.Top, R = rl.Right, B = rl.Bottom;
    struct Zeile {
        const char* zone;
        QPoint anker;
        QPoint griff;
        int32_t festX;
        int32_t festY;
    };
    const int32_t frei = INT32_MIN;
    // Each row holds the zone, the anchor, the corner the pointer is put on and, for an edge, the
    // coordinate held still. With L 100, T 50, R 200, B 80, zone RM anchors at (100, 50) and
    // starts the moving corner at (200, 80); y stays 80 and only x follows the pointer.
    const Zeile tabelle[] = {
        {"LO", {R, B}, {L, T}, frei, frei}, {"RO", {L, B}, {R, T}, frei, frei}, {"LU", {R, T}, {L, B}, frei, frei},
        {"RU", {L, T}, {R, B}, frei, frei}, {"RM", {L, T}, {R, T}, frei, B},    {"LM", {R, T}, {L, T}, frei, B},
        {"MU", {L, T}, {L, B}, R, frei},    {"MO", {L, B}, {L, T}, R, frei},
    };
    for (const Zeile& z : tabelle) {
        if (zone != QLatin1String(z.zone))
            continue;
        s.GummibandAnker = z.anker;
        s.gummibandFestX = z.festX;
        s.gummibandFestY = z.festY;
        // The moving corner starts at the grabbed corner: a release before any move changes
        // nothing.
        QPoint ende = z.griff;
        if (z.festX != frei)
            ende.setX(z.festX);
        if (z.festY != frei)
            ende.setY(z.festY);
        s.GummibandEnde = ende;
        const auto& abbilden = s.dienste.deskAufBildschirm;
        const QPoint schirm = abbilden ? abbilden(z.griff) : z.griff;
        // Where the pointer cannot be put there, it drives the corner from where it was pressed.
        s.gummibandVersatz = platform::ui().setCursorPos(schirm.x(), schirm.y()) ? QPoint() : z.griff - p;
        s.gummibandGriff = true;
        return;
    }
    griffEnde();
}

bool gummibandGreift() { return state().gummibandGriff; }

void gummibandBewegung(QPointF desk)
{
    State& s = state();
    if (!s.gummibandGriff)
        return;
    // If the cursor could not be placed, a press at (197, 78) for the corner (200, 80) left the
    // offset (3, 2); adding it keeps the corner from jumping to the pointer.
    QPoint p = pixel(desk) + s.gummibandVersatz;
    if (s.gummibandFestX != INT32_MIN)
        p.setX(s.gummibandFestX);
    if (s.gummibandFestY != INT32_MIN)
        p.setY(s.gummibandFestY);
    // An event that leaves the corner in place must not set gummibandGezogen, or a plain click
    // would be applied as a resize.
    if (p == s.GummibandEnde)
        return;
    s.GummibandEnde = p;
    s.gummibandGezogen = true;
    zeichneGummiband(band(), 2);
}

void gummibandLos()
{
    if (!state().gummibandGriff)
        return;
    versteckeGummiband();
    griffEnde();
}

void armeGummiband(int32_t nr, const QString& bild)
{
    State& s = state();
    // The release of a press that came while a band waited must not hand that band over.
    if (s.GummibandWartet)
        return;
    s.GummibandWartet = true;
    s.GummibandBauteilNr = nr;
    s.GummibandBild = bild;
    // A pass that is already queued will read the values just stored, so no second one is started.
    if (s.timer1Aktiv)
        return;
    s.timer1Aktiv = true;
    // A reset of the state in between disarms the pass.
    QTimer::singleShot(0, [] {
        if (state().timer1Aktiv)
            Timer1_Timer();
    });
}

void Timer1_Timer()
{
    State& s = state();
    s.GummibandLaeuft = true;
    s.GummibandWartet = false;
    s.timer1Aktiv = false;
    const bool gezogen = s.gummibandGezogen;
    s.gummibandGezogen = false;
    const int32_t nr = s.GummibandBauteilNr;
    if (gezogen) {
        project::markiereDachGeaendert();
        if (s.ZoomRahmenModus == 1) {
            int64_t links = 0, breite = 0;
            spanne(s.GummibandAnker.x(), s.GummibandEnde.x(), links, breite);
            zoomeAufRahmen(breite);
            // The zoom mode ends even when the frame was too narrow to zoom to.
            s.ZoomRahmenModus = 0;
            s.DachVerschiebenModus = false;
        } else if (istBauteilNr(nr)) {
            passeAn(nr);
        }
    }
    s.GummibandLaeuft = false;
}

} // namespace editing
