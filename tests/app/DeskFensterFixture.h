#pragma once
#include "AppTestSupport.h"
#include "core/Einstellungen.h"
#include "drawing/Bauteilbilder.h"
#include "drawing/DrawingState.h"
#include "project/ProjectState.h"
#include "drawing/LayerTabellen.h"
#include "library/Bibliothek.h"
#include <QTest>
#include <algorithm>
#include <memory>
#include "Quellordner.h"

// The main window shown at 1280 x 800 with the sample library of data/ loaded and a project
// open, ready for a roof to be placed on its desk.
class DeskFensterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        apptest::frisch();
        core::einstellungen().NetzWerkPfad = testsupport::quellPfad("/data/");
        ASSERT_EQ(ladeBauteileTool(), 1);
        drawing::fuelleLayerTabellen();
        w = std::make_unique<app::MDIForm1>();
        w->setzeEinprojekt();
        uibase::state().LayoutErlaubt = 1;
        w->resize(1280, 800);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->Form_Resize();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        w.reset();
        apptest::frisch();
    }

    // Project 1, roof 1 of b x h mm, the whole roof shown on the desk with the given margin.
    drawing::DeskAnsicht& dachImFenster(int32_t b, int32_t h, float rand)
    {
        auto& p = project::state();
        p.projekt.Projektnummer = 1;
        p.dach.DachNummer = 1;
        p.dach.DachXmm = b;
        p.dach.DachYmm = h;
        auto& a = drawing::state().ansicht;
        a.DachBreite = b;
        a.DachHoehe = h;
        a.machDeskGanzesDach(rand);
        return a;
    }

    // Appends a copy of library component id at (x, y) mm with the given size (0: its own).
    int32_t setze(const char* id, int32_t x, int32_t y, int32_t b = 0, int32_t h = 0)
    {
        const int32_t k = sucheToolNachId(QString::fromLatin1(id));
        EXPECT_GT(k, 0) << id;
        auto& c = core::state();
        Bauteil t = c.ToolBauteile[static_cast<size_t>(std::max(k, 0))];
        t.PosX = x;
        t.PosY = y;
        t.Istbreite = b != 0 ? b : t.Breite;
        t.Isthoehe = h != 0 ? h : t.Hoehe;
        c.Bauteile.push_back(t);
        c.AnzahlBauteile = static_cast<int32_t>(c.Bauteile.size()) - 1;
        c.pBauteilMax = c.AnzahlBauteile;
        c.Bauteile.back().Nummer = c.AnzahlBauteile;
        drawing::loadpbauteil(c.AnzahlBauteile);
        return c.AnzahlBauteile;
    }

    platform::ScopedScriptedUi ui;
    std::unique_ptr<app::MDIForm1> w;
};
