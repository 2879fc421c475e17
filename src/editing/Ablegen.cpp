#include "Ablegen.h"
#include "Auswahl.h"
#include "Dachgrenze.h"
#include "EditingState.h"
#include "Luftausrichtung.h"
#include "Raster.h"
#include "Undo.h"
#include "Anhaengen.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Hilfen.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "core/Schritt.h"
#include "core/Syntax.h"
#include "core/ZiehDaten.h"
#include "drawing/DrawingState.h"
#include "platform/Clock.h"
#include "project/ProjectState.h"

namespace editing {

namespace {

// The steps of the bare desk's drop report their failures; those of a drop on an image go on
// silently.
template <typename F>
void schritt(bool melden, F&& f)
{
    const std::optional<QString> fehler = core::schrittFehler(f);
    if (fehler && melden)
        ::prot(QStringLiteral("f: DragDrop ") + *fehler);
}

void gemeinsamerAnfang()
{
    state().letzteDropZeit = platform::tickCount();
    auto& dach = project::state().dach;
    dach.Dirty = 1;
    dach.DirtyStatistik = 1;
}

void gemeinsamesEnde(bool melden)
{
    schritt(melden, [] { drawing::zordern(); });
    if (state().DachVerschiebenModus) {
        state().DachVerschiebenModus = false;
        setzeNormalZeiger();
    }
}

// A drag names a library component that is there; anything else would append an empty record.
bool istBibliotheksTeil(int32_t toolNr)
{
    const core::State& cs = core::state();
    return toolNr >= 1 && toolNr <= cs.AnzahlToolBauteile && toolNr < static_cast<int32_t>(cs.ToolBauteile.size());
}

Bauteil& bt(int32_t n) { return core::state().Bauteile.at(static_cast<size_t>(n)); }

// Appends a full copy of library component toolNr as component count + 1 with its image, as
// the drop's own steps do it (no list line, no drawing yet); the new index.
int32_t neuerEintrag(int32_t toolNr, bool melden)
{
    core::State& cs = core::state();
    ++cs.pBauteilMax;
    const int32_t bild = cs.pBauteilMax;
    schritt(melden, [&] { drawing::loadpbauteil(bild); });
    ++cs.AnzahlBauteile;
    const int32_t n = cs.AnzahlBauteile;
    schritt(melden, [&] {
        if (static_cast<int64_t>(cs.Bauteile.size()) < static_cast<int64_t>(n) + 1)
            cs.Bauteile.resize(static_cast<size_t>(n) + 1);
        cs.Bauteile.at(static_cast<size_t>(n)) = cs.ToolBauteile.at(static_cast<size_t>(toolNr));
        cs.Bauteile.at(static_cast<size_t>(n)).Nummer = n;
    });
    return n;
}

// Position and size in mm from the image's place on the desk.
void geometrieVomBild(int32_t n, const QRect& r)
{
    const drawing::DeskAnsicht& a = drawing::state().ansicht;
    verschiebeBauteil(n, a.mmX(static_cast<float>(r.x())), a.mmY(static_cast<float>(r.y())),
                      a.mmLaenge(static_cast<float>(r.width())), a.mmLaenge(static_cast<float>(r.height())));
}

void zeichneNeu(int32_t n)
{
    bt(n).Extra = -1;
    if (const auto& z = drawing::state().dienste.zeigbauteil)
        z(n, 1, 0);
}

void nachVorn(int32_t n)
{
    if (const auto& v = drawing::state().dienste.bildNachVorn)
        v(n);
}

void zeigElement(int32_t n)
{
    if (const auto& z = state().dienste.zeigElement)
        z(n);
}

// The marker moves to the top-left corner of image n.
void ledAufBild(int32_t n)
{
    const auto& bilder = drawing::state().deskBilder.pBauteil;
    if (const auto& b = state().dienste.bewegeLed; b && n >= 0 && n < static_cast<int32_t>(bilder.size()))
        b(QPoint(bilder[static_cast<size_t>(n)].left, bilder[static_cast<size_t>(n)].top));
}

QRect proxyLage(const core::Toolzelle& z, QPointF p)
{
    return QRect(rundeBegrenzt(p.x()) - z.dragToolHotX, rundeBegrenzt(p.y()) - z.dragToolHotY, z.proxyBreite,
                 z.proxyHoehe);
}

// The new component on the bare desk.
void neuAufDesk(const core::Toolzelle& z, QPointF p)
{
    const int32_t n = neuerEintrag(z.dragToolNr, true);
    schritt(true, [] { merkUndoNeu(); });
    const QRect lage = proxyLage(z, p);
    schritt(true, [&] { drawing::platziereBild(n, lage); });
    schritt(true, [&] { geometrieVomBild(n, lage); });
    schritt(true, [&] {
        doCheckRaster(n);
        zeichneNeu(n);
    });
    schritt(true, [] { NeuesBauteilInListe(); });
    schritt(true, [&] { zeigElement(n); });
    schritt(true, [&] { nachVorn(n); });
    schritt(true, [&] { checkBauteil(n); });
    schritt(true, [&] {
        state().LetztesBauteilNr = n;
        if (bt(n).Layer == layer::L_MODUL)
            state().bauteileJustiert = false;
    });
    schritt(true, [&] { ledAufBild(n); });
}

// The new component dropped on image index; true when a covering was spread over the desk.
bool neuAufBild(const core::Toolzelle& z, QPointF p)
{
    core::State& cs = core::state();
    const Bauteil& tool = cs.ToolBauteile.at(static_cast<size_t>(z.dragToolNr));
    if (tool.Layer == layer::L_DESK) {
        // The desk element takes the new picture with the next full redraw.
        if (const auto& d = state().dienste.setzeDeskBild)
            d(tool.Bildname);
        drawing::m_bauteil_zoomin_Click(6);
        return false;
    }
    const int32_t n = neuerEintrag(z.dragToolNr, false);
    schritt(false, [&] {
        state().AktBauteilNr = n;
        Bauteil& b = bt(n);
        b.HandMontage = 1;
        if (b.Layer == layer::L_MODUL)
            state().bauteileJustiert = false;
    });
    schritt(false, [] { merkUndoNeu(); });

    QRect lage = proxyLage(z, p);
    bool ausgebreitet = false;
    schritt(false, [&] {
        if (bt(n).Layer == layer::L_EINDECKUNG && ZahlInLayer(layer::L_EINDECKUNG) <= 4) {
            const drawing::DeskAnsicht& a = drawing::state().ansicht;
            lage = QRect(0, 0, a.PDeskBreite, a.PDeskHoehe);
            ausgebreitet = true;
        }
    });
    schritt(false, [&] { drawing::platziereBild(n, lage); });
    schritt(false, [&] {
        const drawing::DeskAnsicht& a = drawing::state().ansicht;
        int32_t breite = a.mmLaenge(static_cast<float>(lage.width()));
        int32_t hoehe = a.mmLaenge(static_cast<float>(lage.height()));
        if (ausgebreitet) {
            // A spread covering has the roof's size and starts at the view origin.
            const Bauteil& desk = bt(0);
            breite = desk.Istbreite;
            hoehe = desk.Isthoehe;
        }
        verschiebeBauteil(n, a.mmX(static_cast<float>(lage.x())), a.mmY(static_cast<float>(lage.y())), breite,
                          hoehe);
    });
    schritt(false, [&] { doCheckRaster(n); });
    schritt(false, [&] { zeichneNeu(n); });
    schritt(false, [&] { nachVorn(n); });
    // The nearest module is looked for around the stored position, not the library record's.
    schritt(false, [&] { adjustMontagegruppeNachNaechstemModul(n); });
    schritt(false, [] { NeuesBauteilInListe(); });
    schritt(false, [] {
        if (const auto& w = state().dienste.letzteListenzeileWaehlen)
            w();
    });
    schritt(false, [&] { zeigElement(n); });
    schritt(false, [&] { checkBauteil(n); });
    state().LetztesBauteilNr = n;
    schritt(false, [&] { ledAufBild(n); });
    return ausgebreitet && bt(n).Kategorie.contains(QLatin1String(" S1"));
}

} // namespace

void PDesk_DragDrop(const QMimeData* quelle, QPointF p)
{
    gemeinsamerAnfang();
    schritt(true, [] {
        if (const auto& s = state().dienste.spielSound)
            s(DropSound);
    });
    if (const auto z = core::leseToolzelle(quelle); z && istBibliotheksTeil(z->dragToolNr))
        neuAufDesk(*z, p);
    gemeinsamesEnde(true);
}

void doBauteilDragDrop(int32_t index, const QMimeData* quelle, QPointF p)
{
    (void)index;
    gemeinsamerAnfang();
    if (state().griffTimerLaeuft)
        return;
    bool s1Neuzeichnen = false;
    if (const auto z = core::leseToolzelle(quelle); z && istBibliotheksTeil(z->dragToolNr))
        schritt(false, [&] { s1Neuzeichnen = neuAufBild(*z, p); });
    gemeinsamesEnde(false);
    if (s1Neuzeichnen)
        schritt(false, [] { drawing::m_bauteil_zoomin_Click(6); });
}

} // namespace editing
