/*
 * Rounds component positions and sizes to multiples of a raster and applies the result through the
 * move routine with undo. Three entries share one path: the options-driven call and the mass run
 * both end in the per-component check, which rounds four values, decides whether the nominal size
 * still holds, requests the move and then compares the component before and after. Rasters travel
 * by reference, so one raised to 1 stays raised for the following components.
 */
#include "Raster.h"
#include "EditingState.h"
#include "Undo.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/OptionenModell.h"
#include "core/Syntax.h"
#include "drawing/DrawingState.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace editing {

int32_t rundeAufRaster(int32_t& raster, float wert)
{
    if (raster < 1)
        raster = 1;
    // Single precision as the positions have always been snapped.
    const float q = wert / static_cast<float>(raster);
    // Floor, not truncation, makes negative halves go up too: -1235 in steps of 10 gives q -123.5
    // and ganz -124, the remainder 0.5 picks -123, hence -1230.
    const float ganz = std::floor(q);
    const double schritte = (q - ganz < 0.5f) ? ganz : ganz + 1.0;
    return rundeBegrenzt(schritte * raster);   // whole already: only held to the Long range
}

int checkRaster(int32_t& rasterPos, int32_t& rasterTeil, int32_t k)
{
    auto& bauteile = core::state().Bauteile;
    if (k < 0 || k >= static_cast<int32_t>(bauteile.size()))
        return 0;
    // A copy, not a reference: the comparison after the move needs the old values.
    const Bauteil vorher = bauteile[k];

    // In this order, so that a raster below 1 is 1 from the first call on.
    const int32_t x = rundeAufRaster(rasterPos, static_cast<float>(vorher.PosX));
    const int32_t y = rundeAufRaster(rasterPos, static_cast<float>(vorher.PosY));
    int32_t w = rundeAufRaster(rasterTeil, static_cast<float>(vorher.Istbreite));
    int32_t h = rundeAufRaster(rasterTeil, static_cast<float>(vorher.Isthoehe));

    // A size near the nominal size is the nominal size; the tolerance is two position steps.
    const int64_t toleranz = 2 * static_cast<int64_t>(rasterPos);
    int abweichung = 0;
    // The rounded size is compared, not the actual one. With both rasters 10 and nominal width
    // 992, an actual 994 rounds to 990, differs by 2 and becomes 992; a difference of exactly 20
    // already counts as deviating.
    if (std::llabs(static_cast<int64_t>(w) - vorher.Breite) < toleranz)
        w = vorher.Breite;
    else
        abweichung |= 1;
    if (std::llabs(static_cast<int64_t>(h) - vorher.Hoehe) < toleranz)
        h = vorher.Hoehe;
    else
        abweichung |= 2;

    Dienste& d = state().dienste;
    QString groessenText;
    if (abweichung != 0) {
        groessenText = abweichung == 1   ? QStringLiteral("(Breite)")
                       : abweichung == 2 ? QStringLiteral("(Höhe)")
                                         : QStringLiteral("(Breite+Höhe)");
        // Its size is no longer the library's: it is another component now, even when the
        // move below is refused.
        d.neueBauteilID(k);
    }
    verschiebeBauteilMitUndo(k, x, y, w, h, 1);

    if (k >= static_cast<int32_t>(core::state().Bauteile.size()))
        return 0;
    // Read again after the move, so the result tells what the component now holds, not what was
    // requested.
    const Bauteil& nachher = core::state().Bauteile[k];
    const bool verschoben = nachher.PosX != vorher.PosX || nachher.PosY != vorher.PosY;
    const bool geaendert = nachher.Istbreite != vorher.Istbreite || nachher.Isthoehe != vorher.Isthoehe;
    const int ergebnis = (verschoben || geaendert) ? 1 : 0;

    if (abweichung == 0)
        return ergebnis;
    const QString kopf = QStringLiteral("Das Bauteil[") + nachher.Icontext;
    if (ergebnis == 0) {
        d.prot(kopf + QStringLiteral("]durfte nicht geändert werden") + groessenText);
        return 0;
    }
    const QString zustand = (verschoben && geaendert) ? QStringLiteral("]wurde verschoben und geändert ")
                            : verschoben            ? QStringLiteral("]wurde verschoben ")
                                                    : QStringLiteral("]wurde geändert ");
    d.prot(kopf + zustand + groessenText + QStringLiteral("und bekommt neue Id"));
    return 1;
}

int doCheckRaster(int32_t k)
{
    const core::OptionenModell& o = core::optionen();
    if (o.nieRastern)
        return 0;
    // Despite their names, the two rasters are not per axis: the first snaps both coordinates, the
    // second both sizes.
    int32_t rasterPos = zahlLong(o.rasterX());
    int32_t rasterTeil = zahlLong(o.rasterY());
    return checkRaster(rasterPos, rasterTeil, k);
}

void masseRastern(int32_t& rasterPos, int32_t& rasterTeil, int auswahltyp)
{
    if (auswahltyp < -1)
        return;
    const int32_t anzahl = core::state().AnzahlBauteile;
    for (int32_t k = 1; k <= anzahl; ++k) {
        const auto& bauteile = core::state().Bauteile;
        if (k >= static_cast<int32_t>(bauteile.size()))
            break;
        const Bauteil& b = bauteile[k];
        // The layer range must be checked before the layer number indexes LayerStatus below.
        if (b.Loeschflag != 0 || b.Layer < 0 || b.Layer >= layer::Anzahl)
            continue;
        if (drawing::state().layer.LayerStatus[b.Layer] == drawing::LayerAus)
            continue;
        if (auswahltyp == -1 && b.Selektiert == 0)
            continue;
        checkRaster(rasterPos, rasterTeil, k);
    }
}

} // namespace editing
