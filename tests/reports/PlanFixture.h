/*
 * Sets up the global state a plan drawing reads and gives tests two recording surfaces, one for
 * the picture and one for the printer target. SetUp first clears what earlier tests left and then
 * fills in the roof size, fonts, grid widths, layers and window. A test appends parts to the
 * global component list, calls a drawing helper, and searches the recordings of the matching
 * surface. Since the state is global, TearDown clears it again.
 */
#pragma once
#include "DruckFixture.h"
#include "core/CoreState.h"
#include "drawing/DrawingState.h"
#include "mounting/MountingState.h"
#include "project/ProjectState.h"
#include "reports/DrawingSurface.h"
#include "reports/PlanRenderer.h"
#include "reports/PlanState.h"
#include "reports/Textvariablen.h"

// A roof of 10000 x 6000 mm whose whole-roof window maps one to one onto a recording surface
// of 10000 x 6000 units: what lands at x on the surface stands at x mm on the roof. Every layer
// on, width 1, no abbreviations; the scale font 8, the others 10; no grid, no optimisation.
class PlanFixture : public DruckFixture {
protected:
    void SetUp() override
    {
        // The base comes first because it resets the drawing state, which would wipe the DachHoehe
        // set below.
        DruckFixture::SetUp();
        core::resetState();
        project::resetState();
        mounting::resetState();
        reports::resetPlan();
        reports::dienste().holeTextVariable = reports::holeTextVariable;
        project::state().dach.DachXmm = 10000;
        project::state().dach.DachYmm = 6000;
        drawing::state().ansicht.DachHoehe = 6000;
        reports::setzePlanFarben();
        reports::PlanSetup& s = st();
        s.Zoom = 100;
        s.PrintFontSize = 10;
        s.PrintFontSize2 = 10;
        s.PrintFontSize3 = 8;
        s.PrintFontSize4 = s.PrintFontSize5 = s.PrintFontSize6 = 12;
        s.RasterWidth = 500;
        s.RasterWidthText = 1000;
        for (int i = 0; i < reports::PlanLayerSlots; ++i) {
            s.LayerAn[static_cast<size_t>(i)] = 1;
            s.Dicke[static_cast<size_t>(i)] = 1;
        }
        auto& a = reports::plan().abbildung;
        a.GesamtMinX = 0;
        a.GesamtMaxX = 10000;
        a.GesamtMinY = 0;
        a.GesamtMaxY = 6000;
        // Both surfaces take the same ranges as the window in abbildung; if one changes without
        // the other, the one to one mapping is lost.
        flaeche.setScale(0, 0, 10000, 6000);
        drucker.setScale(0, 0, 10000, 6000);
    }
    void TearDown() override
    {
        reports::resetPlan();
        core::resetState();
        project::resetState();
        mounting::resetState();
        DruckFixture::TearDown();
    }

    static reports::PlanSetup& st() { return reports::plan().aktSetup; }

    // Appends a live component; returns its index.
    static int32_t bauteil(int layer, int32_t x, int32_t y, int32_t w, int32_t h, const QString& kat = {},
                           int32_t gruppe = 0)
    {
        core::State& c = core::state();
        Bauteil b;
        b.Layer = static_cast<int16_t>(layer);
        b.PosX = x;
        b.PosY = y;
        b.Istbreite = w;
        b.Isthoehe = h;
        b.Kategorie = kat;
        b.MontageNummer = gruppe;
        c.Bauteile.push_back(b);
        // The count is the last index, not the size: when a vector of one entry gains a part, it
        // holds two and AnzahlBauteile becomes 1.
        c.AnzahlBauteile = static_cast<int32_t>(c.Bauteile.size()) - 1;
        return c.AnzahlBauteile;
    }

    void zeichne() { reports::zeigbauteileblue(flaeche, reports::PlanZielBild, 0); }
    void drucke() { reports::zeigbauteileblue(drucker, reports::PlanZielDrucker, 0); }

    // The recordings of one kind, in order.
    static std::vector<reports::Aufnahme> nur(const reports::AufnahmeFlaeche& f, reports::Aufnahme::Art art)
    {
        std::vector<reports::Aufnahme> r;
        for (const auto& a : f.aufnahmen)
            if (a.art == art)
                r.push_back(a);
        return r;
    }
    // The first text recording equal to t, or null. The pointer goes into the surface's own
    // vector, so drawing again may invalidate it.
    static const reports::Aufnahme* text(const reports::AufnahmeFlaeche& f, const QString& t)
    {
        for (const auto& a : f.aufnahmen)
            if (a.art == reports::Aufnahme::Text && a.text == t)
                return &a;
        return nullptr;
    }
    // Red sits in the lowest byte: 0xFF8000 gives red 0, green 128 and blue 255.
    static QColor farbe(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

    reports::AufnahmeFlaeche flaeche{false};
    reports::AufnahmeFlaeche drucker{true};
};
