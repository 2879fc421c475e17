/*
 * Turns mouse movement over the desk and its components into texts for the information fields, the
 * header, the quick info and the crosshair. zeigMausInfo handles a pointer over a component and
 * PDesk_MouseMove one over the desk itself; both convert pixels to roof millimetres. The numbers
 * of the components being described are kept in the editing state, and pruefeMausInfo uses them to
 * clear displays whose component no longer exists. Output runs through optional callbacks, so a
 * display that is not connected is skipped.
 */
#include "MausInfo.h"
#include "EditingState.h"
#include "Fadenkreuz.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Layer.h"
#include "core/OptionenModell.h"
#include "core/Syntax.h"
#include "drawing/DrawingState.h"
#include "drawing/Uebersicht.h"
#include "platform/Ui.h"
#include <algorithm>
#include <cmath>

namespace editing {

namespace {

// Images report their points in pixels; the quick info keeps twips.
constexpr double TwipsProPixel = 15.0;

void zeige(Anzeige feld, const QString& text)
{
    if (const auto& z = state().dienste.zeigeText)
        z(feld, text);
}

void resourcenZeile()
{
    if (const auto& z = state().dienste.zeiglabel32)
        z();
}

// The nearest corner of component index to the pointer (mx, my) in roof mm: Label3(2) and,
// with the crosshair on, the hand-over to it.
void naechsteEcke(int32_t index, const Bauteil& b, int32_t mx, int32_t my)
{
    State& s = state();
    // Computed as doubles so that position plus size, and the sum of both edges, cannot overflow
    // an int32.
    const double links = b.PosX, rechts = static_cast<double>(b.PosX) + b.Istbreite;
    const double oben = b.PosY, unten = static_cast<double>(b.PosY) + b.Isthoehe;
    // On a tie (pointer exactly over the middle) the right and bottom edges win.
    const int64_t eckeX = (links + rechts) / 2 > mx ? b.PosX : static_cast<int64_t>(b.PosX) + b.Istbreite;
    // With a top edge at 1000 and a height of 1000, the middle is 1500: a pointer at 1499 picks
    // 1000, one at 1500 picks 2000.
    const int64_t eckeY = (oben + unten) / 2 > my ? b.PosY : static_cast<int64_t>(b.PosY) + b.Isthoehe;
    const drawing::DeskAnsicht& a = drawing::state().ansicht;
    // Roof millimetres become desk pixels relative to the origin: a corner at 1000 with origin 200
    // and 0.1 pixels per mm lies at pixel 80.
    int32_t px = rundeBegrenzt(static_cast<double>(a.PixelProMm) * static_cast<double>(eckeX - a.NullpunktX));
    int32_t py = rundeBegrenzt(static_cast<double>(a.PixelProMm) * static_cast<double>(eckeY - a.NullpunktY));
    const QString ecke = QStringLiteral("x:") + zahlTextL(eckeX) + QStringLiteral(" y:") + zahlTextL(eckeY);
    zeige(Anzeige::Label3_2, ecke);
    // Stored before the crosshair setting is looked at, because pruefeMausInfo must be able to
    // clear the corner label with the crosshair off as well.
    s.EckeBauteilNr = index;
    if (const auto& z = s.dienste.zeigeEcke)
        z();
    if (core::einstellungen().Fadenkreuz == 0)
        return;
    s.FDKTag = zahlTextL(index) + QLatin1Char(';') + ecke;
    if (const auto& blau = s.dienste.fdkLabelBlau)
        blau();
    // A corner left of or above the desk is pulled to its edge and marked in the text: -30/50
    // becomes 0/50. This must precede the comparison below, or such a corner would differ from the
    // stored position on each move and restart the timer.
    if (px < 0 || py < 0) {
        px = std::max(px, 0);
        py = std::max(py, 0);
        s.FDKTag += QStringLiteral(" (ex)");
    }
    if (px != s.FadenkreuzX || py != s.FadenkreuzY) {
        s.FadenkreuzX = px;
        s.FadenkreuzY = py;
        if (const auto& t = s.dienste.fdkTimerStarten)
            t();
    }
}

} // namespace

// Does not check index, so the caller must have made sure that it lies within Bauteile.
QString bauteilBeschreibung(int32_t index)
{
    const Bauteil& b = core::state().Bauteile[static_cast<size_t>(index)];
    QString t = QStringLiteral("Nr.") + zahlTextL(index) + QLatin1Char(' ') + b.Name + QStringLiteral(" B:") +
                zahlTextL(b.Istbreite) + QStringLiteral(" H:") + zahlTextL(b.Isthoehe);
    // The layer number indexes the name table, so it is checked first; outside the table, both the
    // position and the layer are left out of the text.
    if (b.Layer >= 0 && b.Layer < layer::Anzahl)
        t += QStringLiteral(" X:") + zahlTextL(b.PosX) + QStringLiteral(" Y:") + zahlTextL(b.PosY) +
             QStringLiteral("  L:") + layer::LayerNamenStandard()[static_cast<size_t>(b.Layer)];
    t += b.MontageNummer != 0 ? QStringLiteral(" MGruppe:") + zahlTextL(b.MontageNummer) : QStringLiteral(" unmontiert");
    return t;
}

void zeigeKopfBauteil(int32_t nr)
{
    const core::State& c = core::state();
    if (nr < 1 || nr > c.AnzahlBauteile || nr >= static_cast<int32_t>(c.Bauteile.size())
        || c.Bauteile[static_cast<size_t>(nr)].Loeschflag != 0) {
        zeige(Anzeige::Li1, QString());
        zeige(Anzeige::Li2, QString());
        // -1 means that the header describes no component; 0 cannot serve for this, as
        // zeigMausInfo accepts component 0.
        state().KopfBauteilNr = -1;
        return;
    }
    state().KopfBauteilNr = nr;
    zeige(Anzeige::Li1, bauteilBeschreibung(nr));
    // Written even when the comment is empty, so that no text of the previously shown component
    // remains.
    zeige(Anzeige::Li2, ersetzeAlle(c.Bauteile[static_cast<size_t>(nr)].TextKommentar, QStringLiteral("§"), QStringLiteral(" ")));
}

void zeigMausInfo(int32_t index, int shift, QPointF p)
{
    core::State& c = core::state();
    // Index 0 is let through here, unlike in zeigeKopfBauteil; it is only left out of the corner
    // search further down.
    if (index < 0 || index > c.AnzahlBauteile || index >= static_cast<int32_t>(c.Bauteile.size()))
        return;
    State& s = state();
    const Bauteil& b = c.Bauteile[static_cast<size_t>(index)];
    zeige(Anzeige::StatusPanel2, QStringLiteral("Bauteil") + QString::number(index));
    s.MausBauteilNr = index;

    if (s.DachVerschiebenModus) {
        zeige(Anzeige::Li1, QStringLiteral("Dach verschieben"));
        // With -1 stored, pruefeMausInfo leaves the mode text in the header alone.
        s.KopfBauteilNr = -1;
        zeige(Anzeige::Li2, QString());
        zeige(Anzeige::Li0, QString());
    } else {
        const QString beschreibung = bauteilBeschreibung(index);
        // A mounted component shows its group, an unmounted module clears the group information,
        // and any other unmounted component leaves it as it is.
        if (b.MontageNummer != 0) {
            if (const auto& z = s.dienste.zeigmontageinfo)
                z(b.MontageNummer);
        } else if (b.Layer == layer::L_MODUL) {
            if (const auto& l = s.dienste.leereMontageinfo)
                l();
        }
        if (!b.TextKommentar.isEmpty())
            zeige(Anzeige::Li2, ersetzeAlle(b.TextKommentar, QStringLiteral("§"), QStringLiteral(" ")));
        if (const auto& g = s.dienste.zeigGruppenInfo)
            zeige(Anzeige::Li0, g(b.MontageNummer));
        zeige(Anzeige::Li1, beschreibung);
        s.KopfBauteilNr = index;
        if (core::optionen().istAn(9)) {
            s.QuickInfoNr = index;
            // The pointer position is kept in twips: pixel 40 becomes 600.
            s.QuickInfoX = rundeBegrenzt(p.x() * TwipsProPixel);
            s.QuickInfoY = rundeBegrenzt(p.y() * TwipsProPixel);
            drawing::zeigInfo(s.QuickInfoNr, s.QuickInfoX, s.QuickInfoY);
        }
    }

    // The point is relative to the component's top left corner, so its position is added: pixel 40
    // at 5 mm per pixel on a component at 1000 gives 1200.
    const double mmpp = drawing::state().ansicht.mmProPixel;
    const int32_t mx = rundeAbBegrenzt(p.x() * mmpp + b.PosX);
    const int32_t my = rundeAbBegrenzt(p.y() * mmpp + b.PosY);
    zeige(Anzeige::Label3_0, QStringLiteral("X:") + zahlTextL(mx));
    zeige(Anzeige::Label3_1, QStringLiteral("Y:") + zahlTextL(my));
    resourcenZeile();

    // A reference point of 0/0 counts as not set. The first move with Alt falls through to the end
    // and stores the point; later ones show the distance to it and return early, so that it stays
    // in place. After a first point at 1200/800, the pointer at 1500/900 shows 300 and 100.
    if (shift == platform::KeyAlt && (s.BezugspunktX != 0 || s.BezugspunktY != 0)) {
        zeige(Anzeige::Label3_3, QStringLiteral("x:") + zahlTextL(static_cast<int64_t>(mx) - s.BezugspunktX).trimmed() +
                                     QStringLiteral("  y:") +
                                     zahlTextL(static_cast<int64_t>(my) - s.BezugspunktY).trimmed());
        zeige(Anzeige::Label3_4, QStringLiteral("Distanzen zu ALT Bezugspunkt [mm]"));
        return;
    }
    // The modifiers are compared for equality, so a combination such as Shift with Alt matches no
    // branch and leaves both labels unchanged.
    if (shift == platform::KeyShift) {
        const int32_t cx = rundeBegrenzt(std::floor(p.x()) * mmpp);
        const int32_t cy = rundeBegrenzt(std::floor(p.y()) * mmpp);
        zeige(Anzeige::Label3_3, QStringLiteral("x:") + zahlTextL(cx) + QStringLiteral("  y:") + zahlTextL(cy));
        zeige(Anzeige::Label3_4, QStringLiteral("Distanzen zu Bauteilecke links oben [mm]"));
    } else if (shift == 0) {
        zeige(Anzeige::Label3_3, QStringLiteral("x:") + zahlTextL(mx) + QStringLiteral("  y:") + zahlTextL(my));
        zeige(Anzeige::Label3_4, QStringLiteral("Distanzen zu Dachecke links oben [mm]"));
        if (index != 0)
            naechsteEcke(index, b, mx, my);
    }
    if (shift == platform::KeyAlt) {
        s.BezugspunktX = mx;
        s.BezugspunktY = my;
    } else {
        // Any move without Alt alone drops the reference point, so the next Alt move sets a new
        // one.
        s.BezugspunktX = 0;
        s.BezugspunktY = 0;
    }
}

void pruefeMausInfo()
{
    State& s = state();
    // Here 0 means that no component is under the mouse, so there is nothing to check.
    if (s.MausBauteilNr != 0 && !istDachBauteil(s.MausBauteilNr)) {
        s.MausBauteilNr = 0;
        zeige(Anzeige::StatusPanel2, QString());
    }
    // The load information follows the component under the mouse.
    if (const auto& l = drawing::state().dienste.lastinfoupdate)
        l();
    // The header describes no component of a roof no longer on the desk (a project without
    // roofs keeps the old roof's components in memory), nor one that went.
    const int32_t kopf = s.KopfBauteilNr;
    if (kopf >= 0 && !(kopf == 0 ? dachAufDemDesk() : istDachBauteil(kopf))) {
        s.KopfBauteilNr = -1;
        zeige(Anzeige::Li1, QString());
        zeige(Anzeige::Li2, QString());
    }
    if (s.EckeBauteilNr != 0 && !istDachBauteil(s.EckeBauteilNr)) {
        s.EckeBauteilNr = 0;
        // The stored tag names the vanished component too, so it goes together with the label and
        // the crosshair.
        s.FDKTag.clear();
        zeige(Anzeige::Label3_2, QString());
        versteckeFadenkreuz();
    }
    // The quick info closes, and the heartbeat no longer opens it for that number; the next
    // hover of a component shows it after the usual delay, whatever number it has.
    if (s.QuickInfoNr != 0 && !istDachBauteil(s.QuickInfoNr)) {
        s.QuickInfoNr = 0;
        drawing::state().quickInfo = drawing::QuickInfoZustand{};
        if (const auto& q = drawing::state().dienste.zeigQuickInfo)
            q(false, 0, 0, {});
    }
}

void PDesk_MouseMove(int button, int shift, QPointF p)
{
    (void)shift;
    // With a mouse button held down, the displays and the pointer shape stay as they are.
    if (button != 0)
        return;
    const drawing::DeskAnsicht& a = drawing::state().ansicht;
    const double mmpp = a.mmProPixel;
    // The inverse of the conversion in naechsteEcke: the point is relative to the desk, so the
    // origin is added instead of a component's position.
    zeige(Anzeige::Label3_0, QStringLiteral("D") + zahlTextL(rundeAbBegrenzt(mmpp * p.x() + a.NullpunktX)));
    zeige(Anzeige::Label3_1, zahlTextL(rundeAbBegrenzt(mmpp * p.y() + a.NullpunktY)));
    resourcenZeile();
    if (platform::ui().screenPointer() != 0)
        platform::ui().setScreenPointer(0);
    // The crosshair marks a corner of the component under the pointer, so it is hidden once the
    // pointer is over the desk itself.
    versteckeFadenkreuz();
}

} // namespace editing
