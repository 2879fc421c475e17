/*
 * Keeps the two component lists as plain text lines and tells the widgets about each change
 * through the dienste callbacks. A choice in List1 runs through waehleList1 and List1_Click, which
 * reads the component number from the start of the line, to fillList2, which takes the field lines
 * from list2Zeilen. zeigElement enters the same path with a number instead of a line. All
 * functions share the one Infolisten in the panels state, and pruefeInfolisten brings it back in
 * step after components have gone.
 */
#include "Infolisten.h"
#include "PanelsState.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreHooks.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "drawing/Bauteilbilder.h"
#include "drawing/DrawingState.h"
#include "library/Bibliothek.h"
#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace panels {

namespace {

Infolisten& listen() { return state().infolisten; }

QString n(int64_t v) { return zahlTextL(v); }
QString s(float v) { return zahlTextS(v); }

// One line of List2 or the reason it cannot be written.
struct Zeile {
    // Three cases: a text is a line to show, no text with a fehler is a failed step, and neither
    // means that the line does not apply and is dropped silently.
    std::optional<QString> text;
    QString fehler;
};

Zeile fehlt(const QString& grund) { return {std::nullopt, grund}; }

} // namespace

// Calling an empty std::function throws, and the callers here do not test for one, so each
// callback starts as a function that does nothing.
InfolistenDienste Infolisten::standardDienste()
{
    InfolistenDienste d;
    d.list1Neu = [] {};
    d.list1Zeile = [](const QString&) {};
    d.list1Weg = [](int32_t) {};
    d.list1Auswahl = [](int32_t) {};
    d.list2Neu = [] {};
    d.zeigEditor = [](int32_t) {};
    d.PLeftBarSetFocus = [] {};
    return d;
}

List2Inhalt list2Zeilen(int32_t e)
{
    List2Inhalt inhalt;
    const core::State& cs = core::state();
    // Components count from 1. The count and the array size are tested separately, so a count
    // larger than the array cannot lead to a read past its end.
    if (e < 1 || e > cs.AnzahlBauteile || e >= static_cast<int32_t>(cs.Bauteile.size()))
        return inhalt;
    const Bauteil& b = cs.Bauteile[static_cast<size_t>(e)];
    // The pictures are an array of their own that may be shorter than the components; the "Tag"
    // line therefore tests e against its size before reading and otherwise reports the missing
    // element.
    const auto& bilder = drawing::state().deskBilder.pBauteil;

    const auto immer = [](const QString& t) { return Zeile{t, {}}; };
    const auto wenn = [](bool bedingung, const QString& t) { return bedingung ? Zeile{t, {}} : Zeile{}; };
    const Zeile zeilen[] = {
        immer(QStringLiteral("Bauteil Nr.") + n(e)),
        wenn(b.Loeschflag == 1, QStringLiteral("g e l ö s c h t")),
        wenn(b.Loeschflag == 2, QStringLiteral("ausgeblendet")),
        wenn(b.Selektiert != 0, QStringLiteral("ist selektiert")),
        wenn(b.Layer == layer::L_MODUL,
             b.DontMount != 0 ? QStringLiteral("ist montiert") : QStringLiteral("ist unmontiert")),
        wenn(b.NebendachNummer != 0, QStringLiteral("Nebendach:") + n(b.NebendachNummer)),
        wenn(!b.TextKommentar.isEmpty(), QStringLiteral("Text:") + b.TextKommentar),
        wenn(b.MontageVariante != 0, QStringLiteral("MontageVariante:") + n(b.MontageVariante)),
        immer(QStringLiteral("MontageGruppe") + n(b.MontageNummer)),
        immer(QStringLiteral("MontageTyp") + n(b.MontageTyp)),
        immer(QStringLiteral("Anzahl") + n(b.Anzahl)),
        immer(QStringLiteral("Gruppe") + n(b.Gruppe)),
        e < static_cast<int32_t>(bilder.size())
            ? immer(QStringLiteral("Tag ") + bilder[static_cast<size_t>(e)].tag)
            : fehlt(QStringLiteral("Steuerelement pBauteil(") + QString::number(e) + QStringLiteral(") fehlt")),
        immer(QStringLiteral("Nummer ") + n(b.Nummer)),
        immer(QStringLiteral("Bildname ") + b.Bildname),
        immer(QStringLiteral("Variante ") + b.Variante),
        immer(QStringLiteral("Kategorie ") + b.Kategorie),
        immer(QStringLiteral("Posx") + n(b.PosX)),
        immer(QStringLiteral("Posy") + n(b.PosY)),
        immer(QStringLiteral("Istbreite") + n(b.Istbreite)),
        immer(QStringLiteral("Isthoehe") + n(b.Isthoehe)),
        [&] {
            // Added in 64 bits, since the sum of two 32-bit values can leave their range: PosY
            // 2147483600 and Isthoehe 100 give 2147483700, above 2147483647, so this line becomes
            // an error and the others still appear.
            const int64_t unten = static_cast<int64_t>(b.PosY) + b.Isthoehe;
            if (unten < std::numeric_limits<int32_t>::min() || unten > std::numeric_limits<int32_t>::max())
                return fehlt(QStringLiteral("Überlauf"));
            return immer(QStringLiteral("Unterkante") + n(unten));
        }(),
        immer(QStringLiteral("Breite") + n(b.Breite)),
        immer(QStringLiteral("Hoehe") + n(b.Hoehe)),
        immer(QStringLiteral("Dicke") + s(b.Dicke)),
        immer(QStringLiteral("FinxInz") + n(b.Fixinz)),
        immer(QStringLiteral("Fixoutz") + n(b.Fixoutz)),
        immer(QStringLiteral("FixX") + n(b.FixX)),
        immer(QStringLiteral("FixY") + n(b.FixY)),
        immer(QStringLiteral("Gewicht") + s(b.Gewicht)),
        immer(QStringLiteral("Iconname ") + b.Iconname),
        immer(QStringLiteral("Icontext ") + b.Icontext),
        immer(QStringLiteral("Id ") + b.Id),
        immer(QStringLiteral("Kacheln") + n(b.Kacheln)),
        b.Layer >= 0 && b.Layer < layer::Anzahl
            ? immer(QStringLiteral("Layer") + n(b.Layer) + QLatin1Char(' ') +
                    layer::LayerNamenStandard()[static_cast<size_t>(b.Layer)])
            : fehlt(IndexFehlerText),
        immer(QStringLiteral("Leistung") + s(b.Leistung)),
        immer(QStringLiteral("Leistungen") + b.Leistungen),
        immer(QStringLiteral("Linepointz") + n(b.Linepointz)),
        immer(QStringLiteral("Name ") + b.Name),
        immer(QStringLiteral("Pixelheight") + n(b.pixelheight)),
        immer(QStringLiteral("Pixelwidth") + n(b.pixelwidth)),
        immer(QStringLiteral("Preis") + s(b.Preis)),
        immer(QStringLiteral("ArtikelNr") + n(b.ArtikelNr)),
        immer(QStringLiteral("PVersion") + n(b.PVersion)),
        immer(QStringLiteral("Stoertyp") + n(b.Stoertyp)),
        immer(QStringLiteral("Teilsetz") + n(b.Teilsetz)),
        immer(QStringLiteral("Extra") + n(b.Extra)),
        immer(QStringLiteral("XOffset") + n(b.XOffset)),
        immer(QStringLiteral("YOffset") + n(b.YOffset)),
        immer(QStringLiteral("StuecklistenId ") + b.StuecklistenId),
        immer(QStringLiteral("StuecklistenName ") + b.StuecklistenText),
        immer(QStringLiteral("GewichtungD ") + s(b.GewichtungD)),
        immer(QStringLiteral("GewichtungS ") + s(b.GewichtungS)),
        immer(QStringLiteral("KraftD ") + s(b.KraftD)),
        immer(QStringLiteral("KraftS ") + s(b.KraftS)),
        immer(QStringLiteral("Blendaus") + n(b.Blendaus)),
        immer(QStringLiteral("Löschflag") + n(b.Loeschflag)),
        immer(QStringLiteral("Maxlast") + n(b.Maxlast)),
    };
    for (const Zeile& z : zeilen) {
        if (z.text)
            inhalt.zeilen.append(*z.text);
        else if (!z.fehler.isEmpty())
            inhalt.fehler.append(QStringLiteral("FillList2 ") + z.fehler);
    }
    return inhalt;
}

void alleBauteileInList1()
{
    Infolisten& l = listen();
    l.List1 = alleBauteileZeilen();
    // The new lines need not stand where the old ones did, so an index kept from before could
    // point at another component.
    l.List1Index = -1;
    l.dienste.list1Neu();
}

void list1Anhaengen(const QString& zeile)
{
    listen().List1.append(zeile);
    listen().dienste.list1Zeile(zeile);
}

void leereInfolisten()
{
    Infolisten& l = listen();
    l.List1.clear();
    l.List1Index = -1;
    l.List2.clear();
    l.List2BauteilNr = 0;
    l.dienste.list1Neu();
    l.dienste.list2Neu();
}

void waehleList1(int32_t zeile)
{
    Infolisten& l = listen();
    if (zeile < 0 || zeile >= l.List1.size())
        return;
    // The index is set before the widget is told and before List1_Click, which takes the line from
    // List1Index and not from a parameter.
    l.List1Index = zeile;
    l.dienste.list1Auswahl(zeile);
    List1_Click();
}

void List1_Click()
{
    Infolisten& l = listen();
    if (l.List1Index < 0 || l.List1Index >= l.List1.size())
        return;
    // The number at the start of the line is the only link from a List1 line to its component;
    // list1Anhaengen must be given lines of that form.
    l.InfoBauteilNr = rundeBegrenzt<int32_t>(fuehrendeZahl(l.List1[l.List1Index]));
    fillList2(l.InfoBauteilNr);
}

void fillList2(int32_t e)
{
    Infolisten& l = listen();
    // With no components this returns before clearing, so List2 keeps its old lines; emptying them
    // is left to pruefeInfolisten or leereInfolisten.
    if (core::state().AnzahlBauteile <= 0)
        return;
    l.List2.clear();
    // Set to 0 first and to e only once there are lines, so a number without a component, such as
    // 0 or one beyond the count, leaves List2 empty and a click in it without effect.
    l.List2BauteilNr = 0;
    if (e >= 0) {
        List2Inhalt inhalt = list2Zeilen(e);
        for (const QString& f : inhalt.fehler)
            prot(f);
        l.List2 = std::move(inhalt.zeilen);
        if (!l.List2.isEmpty())
            l.List2BauteilNr = e;
    }
    l.dienste.list2Neu();
}

void zeigElement(int32_t e)
{
    Infolisten& l = listen();
    if (e == l.letztesInfoElement)
        return;
    if (e != 0) {
        // Selects the first line that names e. If none does, the selection and InfoBauteilNr stay
        // as they were.
        for (int32_t i = 0; i < l.List1.size(); ++i) {
            if (fuehrendeZahlLong(l.List1[i]) == e) {
                waehleList1(i);
                break;
            }
        }
        // Needed for a component without a line in List1; where a line was found, List2 is filled
        // a second time with the same component.
        fillList2(e);
        drawing::state().dienste.lastinfoupdate();
    }
    // Also reached for 0, which leaves both lists alone: the calls 5, 5 show component 5 once, the
    // calls 5, 0, 5 show it twice.
    l.letztesInfoElement = e;
}

void List2_Click()
{
    Infolisten& l = listen();
    // Copied, so that the picture drawn after the editor closes belongs to the component it was
    // opened for, even if List2 has moved to another one meanwhile.
    const int32_t nr = l.List2BauteilNr;
    if (nr < 1 || nr > core::state().AnzahlBauteile)
        return;
    l.dienste.zeigEditor(nr);
    drawing::state().dienste.zeigbauteil(nr, 1, 0);
    l.dienste.PLeftBarSetFocus();
}

void pruefeInfolisten()
{
    Infolisten& l = listen();
    // The lines of components that went, on any list length. A few go one by one from the
    // list box; many (a layer, "Alle löschen") refill it once.
    constexpr size_t EinzelnBis = 64;
    // Filled in rising order, which both the binary search and the backward removal below rely on.
    std::vector<int32_t> weg;
    for (int32_t i = 0; i < l.List1.size(); ++i)
        if (!istDachBauteil(fuehrendeZahlLong(l.List1[i])))
            weg.push_back(i);
    if (!weg.empty()) {
        // Read before any line goes, because the callbacks below may reach the list box and the
        // new index must be worked out from the old one.
        const int32_t auswahl = l.List1Index;
        const auto davor = std::lower_bound(weg.begin(), weg.end(), auswahl);
        const bool auswahlWeg = davor != weg.end() && *davor == auswahl;
        // From the last to the first, since each removal shifts the lines behind it; model and
        // list box then agree on every index still to come.
        for (auto it = weg.rbegin(); it != weg.rend(); ++it) {
            l.List1.removeAt(*it);
            if (weg.size() <= EinzelnBis)
                l.dienste.list1Weg(*it);
        }
        if (weg.size() > EinzelnBis)
            l.dienste.list1Neu();
        l.List1Index = auswahl < 0 || auswahlWeg ? -1 : auswahl - static_cast<int32_t>(davor - weg.begin());
        // Only the marking is passed on. List1_Click does not run, so List2 keeps showing its
        // component, which is checked on its own below.
        l.dienste.list1Auswahl(l.List1Index);
    }
    if (l.List2BauteilNr != 0 && !istDachBauteil(l.List2BauteilNr)) {
        l.List2.clear();
        l.List2BauteilNr = 0;
        l.dienste.list2Neu();
    }
    if (!istDachBauteil(l.letztesInfoElement))
        l.letztesInfoElement = 0;
    if (!istDachBauteil(l.InfoBauteilNr))
        l.InfoBauteilNr = 0;
}

// The hooks fetch the lists anew at each call and hold no reference to them.
void installiereInfolisten()
{
    core::Hooks& h = core::hooks();
    h.bauteilListeZeilen = [] { return static_cast<int32_t>(listen().List1.size()); };
    h.alleBauteileInListe = [] { alleBauteileInList1(); };
}

} // namespace panels
