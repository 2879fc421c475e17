/*
 * Sets or clears the region shape of one placed component. Both entry points fetch it through
 * platziert, write HasRegion and RegionType, then raise RegionsNeu and mark the roof as changed,
 * so a refused number leaves all of this untouched.
 */
#include "Formen.h"
#include "core/CoreState.h"
#include "drawing/DrawingState.h"
#include "drawing/Formregion.h"
#include "project/DachDatei.h"

namespace editing {

namespace {

Bauteil* platziert(int32_t n)
{
    auto& c = core::state();
    // Number 0 is refused, and the vector's size is tested besides AnzahlBauteile because the
    // index must lie within both.
    if (n < 1 || n > c.AnzahlBauteile || n >= static_cast<int64_t>(c.Bauteile.size()))
        return nullptr;
    return &c.Bauteile[static_cast<size_t>(n)];
}

} // namespace

void machdreieckneu(int32_t n, int32_t /*dummy*/, int16_t index)
{
    static const char* const codes[] = {drawing::FormDreieckUntenRechts, drawing::FormDreieckUntenLinks,
                                        drawing::FormDreieckObenRechts,  drawing::FormDreieckObenLinks,
                                        drawing::FormRahmen,             drawing::FormBenutzer};
    Bauteil* b = platziert(n);
    if (!b)
        return;
    b->HasRegion = 1;
    if (index >= 0 && index <= 5)
        b->RegionType = QString::fromLatin1(codes[index]);
    if (drawing::state().dienste.zeigbauteil)
        drawing::state().dienste.zeigbauteil(n, 1, 0);
    drawing::state().RegionsNeu = 1;
    // The shape is saved with the roof.
    project::markiereDachGeaendert();
}

void keinDreieck(int32_t n)
{
    Bauteil* b = platziert(n);
    if (!b)
        return;
    b->HasRegion = 0;
    b->RegionType.clear();
    drawing::state().RegionsNeu = 1;
    project::markiereDachGeaendert();
}

} // namespace editing
