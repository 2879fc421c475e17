#pragma once
#include "EditingFixture.h"
#include "core/BauteilAbfragen.h"
#include "core/Einstellungen.h"

// The editing roof of EditingTest as a roof of 10 000 x 8 000 mm, with the module gaps 20 / 30
// and journals of the protocol lines, status texts and drawn components.
class AusrichtungTest : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        core::resetEinstellungen();
        drawing::state().ansicht.DachBreite = 10000;
        drawing::state().ansicht.DachHoehe = 8000;
        drawing::state().dienste.zeigbauteil = [this](int32_t i, int, int) { gezeigt << i; };
        core::hooks().statusText = [this](const QString& t) { status << t; };
        editing::state().dienste.prot = [this](const QString& t) { prot << t; };
    }
    void TearDown() override
    {
        EditingTest::TearDown();
        core::resetEinstellungen();
    }
    // A fresh start inside a table loop.
    void neu()
    {
        AusrichtungTest::SetUp();
        prot.clear();
        status.clear();
        gezeigt.clear();
        ui.get() = platform::ScriptedUi();
    }

    // A live component with its rectangle, selected or not.
    int32_t teil(int32_t x, int32_t y, int32_t w, int32_t h, int layerNr, bool selektiert = false)
    {
        const int32_t k = bauteil(x, y, w, h, layerNr);
        bt(k).Selektiert = selektiert ? 1 : 0;
        ::machBauteilRect(k);
        return k;
    }
    int32_t modul(int32_t x, int32_t y, int32_t w = 1700, int32_t h = 1000, bool selektiert = true)
    {
        return teil(x, y, w, h, layer::L_MODUL, selektiert);
    }

    QStringList prot;
    QStringList status;
    QList<int32_t> gezeigt;
};
