/*
 * Manages pictures with a shaped outline for components and finds the component under a point.
 * Pictures live in numbered slots that are reused, with a parallel array telling which component
 * holds each slot, 0 meaning free. A rebuild frees all slots and then fills them in component
 * order, and the hit test depends on that order. Each outline is cut by the components on layers
 * drawn above it, so those stay visible and clickable.
 */
#include "Regionbilder.h"
#include "DrawingState.h"
#include "Formregion.h"
#include "core/CoreState.h"
#include "core/OptionenModell.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"

namespace drawing {

namespace {

RegionBilder& R() { return state().regionBilder; }

// The callback is optional; slot -1 announces a change to all slots at once.
void regionGeaendert(int32_t slot)
{
    if (R().regionBildGeaendert)
        R().regionBildGeaendert(slot);
}

void regionFehler(const QString& text)
{
    protokolliere(QStringLiteral("Fehler machRegionPic") + text);
}

bool layerAn(int layerNr)
{
    return layerNr >= 0 && layerNr < layer::Anzahl && state().layer.LayerStatus[static_cast<size_t>(layerNr)] != 0;
}

// An unknown layer gets -1, which places it below any layer with a position of 0 or more.
int16_t zeichenPosition(int layerNr)
{
    return layerNr >= 0 && layerNr < layer::Anzahl ? state().layer.LayerOrderInvers[static_cast<size_t>(layerNr)] : -1;
}

} // namespace

// Slots count from 1, so both arrays are one longer than RegionPicZahl and must grow together. The
// slot found is not yet reserved: the caller has to enter its component number before asking
// again.
int32_t suchFreiePicNr()
{
    RegionBilder& r = R();
    for (int32_t s = 1; s <= r.RegionPicZahl; ++s)
        if (r.RegionPicBauteil[static_cast<size_t>(s)] == 0)
            return s;
    ++r.RegionPicZahl;
    r.regionPic.resize(static_cast<size_t>(r.RegionPicZahl) + 1);
    r.RegionPicBauteil.resize(static_cast<size_t>(r.RegionPicZahl) + 1, 0);
    return r.RegionPicZahl;
}

// Hides and frees the slots without shrinking the arrays, so the next rebuild hands them out again
// from 1.
void releasePicnr()
{
    RegionBilder& r = R();
    for (int32_t s = 1; s <= r.RegionPicZahl; ++s) {
        r.regionPic[static_cast<size_t>(s)].sichtbar = false;
        r.RegionPicBauteil[static_cast<size_t>(s)] = 0;
    }
    regionGeaendert(-1);
}

void machRegionpic(int32_t nr)
{
    auto& bauteile = core::state().Bauteile;
    if (nr < 1 || nr >= static_cast<int64_t>(bauteile.size())) {
        regionFehler(IndexFehlerText);
        return;
    }
    RegionBilder& r = R();
    const int32_t slot = suchFreiePicNr();
    r.RegionPicBauteil[static_cast<size_t>(slot)] = nr;
    // Taken only after the slot search, because growing the array there could invalidate an
    // earlier reference.
    RegionBild& rb = r.regionPic[static_cast<size_t>(slot)];
    rb.tag = zahlTextL(nr);
    Bauteil& b = bauteile[static_cast<size_t>(nr)];
    b.RegionPicNr = static_cast<Int16>(slot);

    const auto& bilder = state().deskBilder.pBauteil;
    if (nr < static_cast<int64_t>(bilder.size())) {
        const BauteilBild& bild = bilder[static_cast<size_t>(nr)];
        rb.left = bild.left;
        rb.top = bild.top;
        rb.width = bild.width;
        rb.height = bild.height;
        rb.bild = bild.bild;
    }

    const double ppm = state().ansicht.PixelProMm;
    // The outline is built with its corner at (0, 0), in the picture's own pixels rather than desk
    // pixels.
    const RECTL rect{0, 0, rundeBegrenzt(ppm * (static_cast<double>(b.Rechteck.Right) - b.Rechteck.Left)),
                     rundeBegrenzt(ppm * (static_cast<double>(b.Rechteck.Bottom) - b.Rechteck.Top))};
    auto region = machFormRegion(b.RegionType, rect, b.RegionString);
    if (!region) {
        // An outline of no width or height cannot be scaled: the picture shows whole.
        regionFehler(QStringLiteral("Division durch Null"));
        rb.mitRegion = false;
        rb.region = QRegion();
    } else {
        // Components on layers drawn above this one show and take clicks through holes. Drawing
        // position against drawing position: a layer's number says nothing of its place.
        const int16_t eigenePosition = zeichenPosition(b.Layer);
        const QRect ganz(0, 0, rect.Right, rect.Bottom);
        // The count is capped by the array, whose entry 0 is not a component.
        const int32_t anzahl = std::min<int64_t>(core::state().AnzahlBauteile, static_cast<int64_t>(bauteile.size()) - 1);
        for (int32_t i = 1; i <= anzahl; ++i) {
            if (i == nr)
                continue;
            const Bauteil& o = bauteile[static_cast<size_t>(i)];
            // Deleted components, those on switched-off layers and those at the same or a lower
            // drawing position cut no hole.
            if (o.Loeschflag != 0 || zeichenPosition(o.Layer) <= eigenePosition || !layerAn(o.Layer))
                continue;
            const auto px = [&](int32_t mm, int32_t ecke) { return rundeBegrenzt(ppm * (static_cast<double>(mm) - ecke)); };
            const int32_t l = px(o.Rechteck.Left, b.Rechteck.Left), t = px(o.Rechteck.Top, b.Rechteck.Top);
            // Each edge is rounded by itself and the size is their difference. With ppm 0.1, this
            // component's left at 1000 and the other's edges at 1500 and 2500, the hole starts at
            // 50 and is 100 wide.
            const QRect loch(l, t, px(o.Rechteck.Right, b.Rechteck.Left) - l, px(o.Rechteck.Bottom, b.Rechteck.Top) - t);
            if (loch.isEmpty() || !loch.intersects(ganz))
                continue;
            const QRegion rest = region->subtracted(QRegion(loch));
            // A hole that would consume the whole remaining outline is skipped, so the holes never
            // leave it empty.
            if (!rest.isEmpty())
                *region = rest;
        }
        rb.mitRegion = true;
        rb.region = *region;
    }
    rb.sichtbar = true;
    regionGeaendert(slot);
    if (state().dienste.versteckeBild)
        state().dienste.versteckeBild(nr);
}

// Freeing first is essential: slots then rise with the component index, as the hit test expects.
void updateRegions()
{
    releasePicnr();
    const auto& bauteile = core::state().Bauteile;
    const int32_t anzahl = std::min<int64_t>(core::state().AnzahlBauteile, static_cast<int64_t>(bauteile.size()) - 1);
    for (int32_t i = 1; i <= anzahl; ++i) {
        const Bauteil& b = bauteile[static_cast<size_t>(i)];
        if (b.Loeschflag == 0 && b.HasRegion == 1 && b.ZeichenStatus != 0 && layerAn(b.Layer))
            machRegionpic(i);
    }
    state().RegionsNeu = 0;
}

void regionenNachziehen()
{
    if (state().RegionsNeu == 0)
        return;
    if (core::optionen().istAn(4))
        releasePicnr();
    else
        updateRegions();
}

// Takes x and y in the same coordinates as the pictures' left and top, and returns -1 when nothing
// is hit.
int32_t regionBauteilBei(int32_t x, int32_t y)
{
    const RegionBilder& r = R();
    // Slots are handed out in index order, so a later slot lies above an earlier one.
    for (int32_t s = r.RegionPicZahl; s >= 1; --s) {
        const RegionBild& rb = r.regionPic[static_cast<size_t>(s)];
        const int32_t nr = r.RegionPicBauteil[static_cast<size_t>(s)];
        if (!rb.sichtbar || nr == 0)
            continue;
        const QPoint p(x - rb.left, y - rb.top);
        // The right and bottom edges are exclusive: a width of 50 accepts 0 to 49.
        if (p.x() < 0 || p.y() < 0 || p.x() >= rb.width || p.y() >= rb.height)
            continue;
        // A point in a hole or outside the outline does not end the search; lower slots are still
        // tried.
        if (!rb.mitRegion || rb.region.contains(p))
            return nr;
    }
    return -1;
}

} // namespace drawing
