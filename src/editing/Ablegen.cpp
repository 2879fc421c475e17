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
#include "core/OptionenModell.h"
#include "core/Protokoll.h"
#include "core/Schritt.h"
#include "core/Syntax.h"
#include "core/ZiehDaten.h"
#include "drawing/DrawingState.h"
#include "platform/Clock.h"
#include "project/DachDatei.h"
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
    project::markiereDachGeaendert();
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

Bauteil& btGeprueft(int32_t n) { return core::state().Bauteile.at(static_cast<size_t>(n)); }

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

void zeichneNeu(int32_t n)
{
    btGeprueft(n).Extra = -1;
    if (const auto& z = drawing::state().dienste.zeigbauteil)
        z(n, 1, 0);
}

void nachVorn(int32_t n)
{
    if (const auto& v = drawing::state().dienste.bildNachVorn)
        v(n);
}

void zeigAbgelegt(int32_t n)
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

// Where a drop lands and what follows from it. The bare desk reports every failing step and
// goes on; a drop on a component image goes on silently, makes the new component the current one
// placed by hand, may spread a covering over the roof, never aligns a moved component's gaps and
// lets a mounting part take its new neighbour's group.
enum class Ziel { Desk, Bild };

// A library component dropped at p as a new placed component; true when a covering was spread
// over the roof.
bool legeNeuAb(const core::Toolzelle& z, QPointF p, Ziel ziel)
{
    const bool aufBild = ziel == Ziel::Bild;
    const bool melden = !aufBild;
    const int32_t n = neuerEintrag(z.dragToolNr, melden);
    if (aufBild) {
        schritt(false, [&] {
            state().AktBauteilNr = n;
            Bauteil& b = btGeprueft(n);
            b.HandMontage = 1;
            if (b.Layer == layer::L_MODUL)
                state().bauteileJustiert = false;
        });
    }
    schritt(melden, [] { merkUndoNeu(); });

    QRect lage = proxyLage(z, p);
    bool ausgebreitet = false;
    if (aufBild) {
        schritt(false, [&] {
            if (btGeprueft(n).Layer == layer::L_EINDECKUNG && ZahlInLayer(layer::L_EINDECKUNG) <= 4) {
                const drawing::DeskAnsicht& a = drawing::state().ansicht;
                lage = QRect(0, 0, a.PDeskBreite, a.PDeskHoehe);
                ausgebreitet = true;
            }
        });
    }
    schritt(melden, [&] { drawing::platziereBild(n, lage); });
    schritt(melden, [&] {
        const drawing::DeskAnsicht& a = drawing::state().ansicht;
        int32_t breite = a.mmLaenge(static_cast<float>(lage.width()));
        int32_t hoehe = a.mmLaenge(static_cast<float>(lage.height()));
        if (ausgebreitet) {
            // A spread covering has the roof's size and starts at the view origin.
            const Bauteil& desk = btGeprueft(0);
            breite = desk.Istbreite;
            hoehe = desk.Isthoehe;
        }
        verschiebeBauteil(n, a.mmX(static_cast<float>(lage.x())), a.mmY(static_cast<float>(lage.y())), breite,
                          hoehe);
    });
    schritt(melden, [&] { doCheckRaster(n); });
    schritt(melden, [&] { zeichneNeu(n); });
    schritt(melden, [&] { nachVorn(n); });
    // The nearest module is looked for around the stored position, not the library record's.
    if (aufBild)
        schritt(false, [&] { adjustMontagegruppeNachNaechstemModul(n); });
    schritt(melden, [] { NeuesBauteilInListe(); });
    if (aufBild) {
        schritt(false, [] {
            if (const auto& w = state().dienste.letzteListenzeileWaehlen)
                w();
        });
    }
    schritt(melden, [&] { zeigAbgelegt(n); });
    schritt(melden, [&] { checkBauteil(n); });
    schritt(melden, [&] {
        state().LetztesBauteilNr = n;
        // On the bare desk a module unsets the alignment only once the roof check ran.
        if (!aufBild && btGeprueft(n).Layer == layer::L_MODUL)
            state().bauteileJustiert = false;
    });
    schritt(melden, [&] { ledAufBild(n); });
    return ausgebreitet && btGeprueft(n).Kategorie.contains(QLatin1String(" S1"));
}

// ---- moving a placed component and panning the roof ----

const drawing::BauteilBild* bildVon(int32_t n)
{
    const auto& b = drawing::state().deskBilder.pBauteil;
    return n >= 0 && n < static_cast<int32_t>(b.size()) ? &b[static_cast<size_t>(n)] : nullptr;
}

bool imListenbereich(int32_t n)
{
    const core::State& cs = core::state();
    return n >= 0 && n <= cs.AnzahlBauteile && n < static_cast<int32_t>(cs.Bauteile.size());
}

// The roof follows the pointer by the distance the grip point of image nr was dragged; the
// full redraw puts every image in its new place, the dragged one included.
void schwenke(int32_t nr, QPointF p, bool melden)
{
    schritt(melden, [&] {
        drawing::DeskAnsicht& a = drawing::state().ansicht;
        const drawing::BauteilBild* b = bildVon(nr);
        const double links = b ? b->left : 0;
        const double oben = b ? b->top : 0;
        a.NullpunktX -= a.mmLaenge(static_cast<float>(p.x() - state().GreifpunktX - links));
        a.NullpunktY -= a.mmLaenge(static_cast<float>(p.y() - state().GreifpunktY - oben));
        if (a.AnsichtSperre != 0) {
            a.Texti[3] = zahlTextL(a.NullpunktX);
            a.Texti[4] = zahlTextL(a.NullpunktY);
            a.AnsichtSperre = 0;
        }
    });
    schritt(melden, [] { project::markiereDachGeaendert(); });
    schritt(melden, [] {
        if (const auto& n = drawing::state().dienste.allesneu)
            n(0);
    });
}

struct Versatz {
    int32_t b = 0, h = 0, x = 0, y = 0;
    bool null() const { return b == 0 && h == 0 && x == 0 && y == 0; }
};

// The change from alt to component nr as it is now, plus the push back into the roof.
Versatz versatzMitKorrektur(const Bauteil& alt, int32_t nr)
{
    const Bauteil& neu = btGeprueft(nr);
    return {neu.Istbreite - alt.Istbreite, neu.Isthoehe - alt.Isthoehe, neu.PosX - alt.PosX + state().KorrekturDX,
            neu.PosY - alt.PosY + state().KorrekturDY};
}

// Image nr with its grip point under p, at its size.
void bildAnGriff(int32_t nr, QPointF p)
{
    if (const drawing::BauteilBild* b = bildVon(nr))
        drawing::platziereBild(nr, QRect(rundeBegrenzt(p.x()) - state().GreifpunktX,
                                         rundeBegrenzt(p.y()) - state().GreifpunktY, b->width, b->height));
}

QRect bildRechteck(int32_t nr)
{
    const drawing::BauteilBild* b = bildVon(nr);
    return b ? QRect(b->left, b->top, b->width, b->height) : QRect();
}

void zeichneBeiRaster(int32_t nr)
{
    if (doCheckRaster(nr) == 1)
        if (const auto& z = drawing::state().dienste.zeigbauteil)
            z(nr, 1, 0);
}

// A placed component dragged to p. On a component image a change under one pixel does not
// count and the push back into the roof runs only for a real change.
void bewege(int32_t nr, QPointF p, Ziel ziel)
{
    const bool aufBild = ziel == Ziel::Bild;
    const bool melden = !aufBild;
    schritt(melden, [&] { bildAnGriff(nr, p); });
    Bauteil alt;
    schritt(melden, [&] {
        alt = btGeprueft(nr);
        if (alt.Layer == layer::L_MODUL)
            state().bauteileJustiert = false;
    });
    schritt(melden, [&] {
        const QRect r = bildRechteck(nr);
        const drawing::DeskAnsicht& a = drawing::state().ansicht;
        // On the bare desk every change counts.
        const double schwelle = aufBild ? a.mmProPixel : 0.0;
        int32_t breite = a.mmLaenge(static_cast<float>(r.width()));
        int32_t hoehe = a.mmLaenge(static_cast<float>(r.height()));
        const int32_t x = a.mmX(static_cast<float>(r.x()));
        const int32_t y = a.mmY(static_cast<float>(r.y()));
        bool geaendert = false;
        const auto weitGenug = [schwelle](int64_t neu, int64_t vorher) { return std::llabs(neu - vorher) >= schwelle; };
        if (weitGenug(breite, alt.Istbreite))
            geaendert = true;
        else
            breite = alt.Istbreite;
        if (weitGenug(hoehe, alt.Isthoehe))
            geaendert = true;
        else
            hoehe = alt.Isthoehe;
        if (weitGenug(x, alt.PosX) || weitGenug(y, alt.PosY))
            geaendert = true;
        if (geaendert)
            verschiebeBauteilMitUndo(nr, x, y, breite, hoehe, 0);
    });
    schritt(melden, [&] { zeichneBeiRaster(nr); });
    schritt(melden, [&] { nachVorn(nr); });
    schritt(melden, [&] { zeigAbgelegt(nr); });
    schritt(melden, [&] {
        if (!aufBild) {
            checkBauteil(nr);
            return;
        }
        // Never the gap alignment: the component was put onto another one on purpose.
        core::OptionenModell& o = core::optionen();
        const int luft = o.xcheck(12);
        o.setzeXCheck(12, 0);
        checkBauteil(nr);
        o.setzeXCheck(12, luft);
    });
    schritt(melden, [&] {
        const Versatz d = versatzMitKorrektur(alt, nr);
        if (!aufBild || !d.null())
            korrigiereVersatz(nr, d.b, d.h, d.x, d.y);
    });
    if (!aufBild)
        return;
    state().LetztesBauteilNr = nr;
    schritt(false, [&] { ledAufBild(nr); });
    schritt(false, [&] {
        if (btGeprueft(nr).HandMontage != 0)
            adjustMontagegruppeNachNaechstemModul(nr);
    });
    schritt(false, [&] {
        Bauteil& b = btGeprueft(nr);
        if (b.Layer == layer::L_MODUL) {
            b.Breite = b.Istbreite;
            b.Hoehe = b.Isthoehe;
        }
    });
}

// A library component dropped on image index: one of the desk layer changes only the desk
// picture; true when a covering was spread over the roof.
bool neuAufBild(const core::Toolzelle& z, QPointF p)
{
    const Bauteil& tool = core::state().ToolBauteile.at(static_cast<size_t>(z.dragToolNr));
    if (tool.Layer == layer::L_DESK) {
        // The desk element takes the new picture with the next full redraw.
        if (const auto& d = state().dienste.setzeDeskBild)
            d(tool.Bildname);
        drawing::m_bauteil_zoomin_Click(6);
        return false;
    }
    return legeNeuAb(z, p, Ziel::Bild);
}

} // namespace

void PDesk_DragDrop(const QMimeData* quelle, QPointF p)
{
    gemeinsamerAnfang();
    schritt(true, [] {
        if (const auto& s = state().dienste.spielSound)
            s(DropSound);
    });
    if (const auto z = core::leseToolzelle(quelle); z && istBibliotheksTeil(z->dragToolNr)) {
        legeNeuAb(*z, p, Ziel::Desk);
    } else if (const auto b = core::leseBauteilZiehen(quelle);
               b && b->art == core::ArtBauteilBild && imListenbereich(b->index)) {
        // A region picture dropped on the bare desk stays where it was.
        if (state().DachVerschiebenModus)
            schwenke(b->index, p, true);
        else
            bewege(b->index, p, Ziel::Desk);
    }
    gemeinsamesEnde(true);
}

void doBauteilDragDrop(int32_t index, const QMimeData* quelle, QPointF p)
{
    (void)index;
    gemeinsamerAnfang();
    if (state().griffTimerLaeuft())
        return;
    bool s1Neuzeichnen = false;
    if (const auto z = core::leseToolzelle(quelle); z && istBibliotheksTeil(z->dragToolNr)) {
        schritt(false, [&] { s1Neuzeichnen = neuAufBild(*z, p); });
    } else if (const auto b = core::leseBauteilZiehen(quelle);
               b && (b->art == core::ArtBauteilBild || b->art == core::ArtRegionPic) && imListenbereich(b->index)) {
        if (state().DachVerschiebenModus)
            schwenke(b->index, p, false);
        else
            bewege(b->index, p, Ziel::Bild);
    }
    gemeinsamesEnde(false);
    if (s1Neuzeichnen)
        schritt(false, [] { drawing::m_bauteil_zoomin_Click(6); });
}

} // namespace editing
