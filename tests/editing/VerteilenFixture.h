#pragma once
#include "EditingFixture.h"
#include "core/BauteilAbfragen.h"
#include "core/Einstellungen.h"
#include "core/Layer.h"

// A roof of a given size for the distribution and the duplicating: components with their
// rectangle and image, the protocol and the status texts recorded.
class VerteilTest : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        prot.clear();
        status.clear();
        editing::state().dienste.prot = [this](const QString& t) { prot << t; };
        core::hooks().statusText = [this](const QString& t) { status << t; };
        dach(10000, 5000);
    }

    static void dach(int32_t breite, int32_t hoehe)
    {
        drawing::state().ansicht.DachBreite = breite;
        drawing::state().ansicht.DachHoehe = hoehe;
    }
    static void luft(int32_t x, int32_t y)
    {
        core::einstellungen().ModulLuftX = x;
        core::einstellungen().ModulLuftY = y;
    }
    // A component at (x, y) of w x h on the layer, its rectangle and image set up.
    int32_t teil(int32_t x, int32_t y, int32_t w, int32_t h, int layerNr = layer::L_MODUL, int stoertyp = 0)
    {
        const int32_t k = bauteil(x, y, w, h, layerNr);
        bt(k).Stoertyp = static_cast<Int16>(stoertyp);
        ::machBauteilRect(k);
        drawing::loadpbauteil(k);
        return k;
    }
    // A blocking area (layer 7, Stoertyp 2).
    int32_t sperre(int32_t x, int32_t y, int32_t w, int32_t h) { return teil(x, y, w, h, layer::L_SPERR, 2); }

    // The live components from index ab on, as "x y" (or "x y w h"), in index order.
    QStringList lebende(int32_t ab, bool mitGroesse = false)
    {
        QStringList t;
        for (int32_t i = ab; i <= core::state().AnzahlBauteile; ++i)
            if (bt(i).Loeschflag == 0)
                t << (mitGroesse ? lage(i) : QStringLiteral("%1 %2").arg(bt(i).PosX).arg(bt(i).PosY));
        return t;
    }

    QStringList prot;
    QStringList status;
};
