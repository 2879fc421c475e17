#pragma once
#include "common/TestSupport.h"
#include "core/Protokoll.h"
#include "panels/Seitenleisten.h"
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

// Side panels as plain objects: a panel keeps what the layout sets and reports its sizes in
// twips like the panel control (title band 18 pixels, 270 twips); a bar has a scale size.
struct TestLeiste : panels::Leiste {
    int32_t b = 0, h = 0;
    mutable int32_t inhalt = -1;   // how far the layout said its panels reach
    TestLeiste(int32_t breite, int32_t hoehe) : b(breite), h(hoehe) {}
    int32_t ScaleWidth() const override { return b; }
    int32_t ScaleHeight() const override { return h; }
    void setzeInhaltLaenge(int32_t pixel) const override { inhalt = pixel; }
};

struct TestPanel : panels::SeitenPanel {
    int16_t z = 0, r = 0, stil = 0;
    uint8_t status = 0, fest = 0;
    int32_t zu = 270, offen = 1500, fix = 1500;
    int32_t links = -1, oben = -1, breite = -1, hoehe = -1;
    const panels::Leiste* container = nullptr;
    int anteile = 0;   // calls of setExpandedSize

    int16_t ziel() const override { return z; }
    void setZiel(int16_t w) override { z = w; }
    int16_t reihe() const override { return r; }
    void setReihe(int16_t w) override { r = w; }
    uint8_t Status() const override { return status; }
    void setStatus(uint8_t w) override { status = w; }
    int16_t Style() const override { return stil; }
    void setStyle(int16_t w) override { stil = w; }
    uint8_t HasFixedSize() const override { return fest; }
    int32_t getCollapsedSize() const override { return zu; }
    int32_t getExpandedSize() const override { return offen; }
    int32_t getFixedSize() const override { return fix; }
    void setExpandedSize(int32_t t) override
    {
        offen = t;
        ++anteile;
    }
    void setLeft(int32_t p) override { links = p; }
    void setTop(int32_t p) override { oben = p; }
    void setWidth(int32_t p) override { breite = p; }
    void setHeight(int32_t p) override { hoehe = p; }
    void setzeContainer(panels::Leiste& l) override { container = &l; }
};

struct TestHalter : panels::LeistenHalter {
    uint8_t status = 0;
    uint8_t Status() const override { return status; }
    void setStatus(uint8_t w) override { status = w; }
};

// The main window's model in plain objects: cx(0..6), cy(0..5), cz(0..5), cw(0..3), the
// parking box, bars of 262 × 600 (left, right) and 1280 × 102, 700 × 108 (top, bottom), and
// the four holders. Every panel starts as the window creates it: ziel 0, reihe 0, expanded.
class SeitenleistenTest : public ::testing::Test {
protected:
    SeitenleistenTest()
    {
        core::resetProtokoll();
        const size_t groessen[4] = {7, 6, 6, 4};
        for (size_t f = 0; f < 4; ++f)
            for (size_t i = 0; i < groessen[f]; ++i) {
                auto p = std::make_unique<TestPanel>();
                p->stil = (f == 1 || f == 3) ? 1 : 0;
                m.felder[f].push_back(p.get());
                panels_[f].push_back(std::move(p));
            }
        m.parkplatz = &parkplatz;
        m.leisten = {&links, &oben, &rechts, &unten};
        for (size_t b = 0; b < 4; ++b)
            m.halter[b] = &halter[b];
    }
    ~SeitenleistenTest() override { core::resetProtokoll(); }

    TestPanel& p(int feld, int i) { return *panels_[static_cast<size_t>(feld)][static_cast<size_t>(i)]; }
    // Protocol lines that hold the text.
    QStringList prot(const QString& text) const
    {
        QStringList z;
        for (const QString& l : core::protokoll().zeilen())
            if (l.contains(text))
                z << l;
        return z;
    }

    panels::Seitenleisten m;
    TestLeiste parkplatz{0, 0};
    TestLeiste links{262, 600}, oben{1280, 102}, rechts{262, 600}, unten{700, 108};
    std::array<TestHalter, 4> halter;
    std::array<std::vector<std::unique_ptr<TestPanel>>, 4> panels_;
};
