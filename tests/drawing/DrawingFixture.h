#pragma once
#include "core/CoreState.h"
#include "core/EinstellungsDienste.h"
#include "core/OptionenModell.h"
#include "drawing/DrawingState.h"
#include "platform/Ui.h"
#include <QStringList>
#include <gtest/gtest.h>

// Fresh core and drawing state, a scripted user, and services that write what the desk logic
// asked of the window side into one journal ("allesneu", "zeig 3", "weg 4", "vorn 2", ...).
class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetState();
        core::resetEinstellungsDienste();
        core::optionen().reset();
        drawing::resetState();
        auto& d = drawing::state().dienste;
                d.allesneu = [this](int) {
            log << QStringLiteral("allesneu");
            // What the full redraw does to the view; the redraw itself has its own tests.
            if (!drawing::state().ansicht.AnsichtSperre)
                drawing::state().ansicht.machxy();
        };
        d.hideBauteile = [this] { log << QStringLiteral("hide"); };
        d.zeigePDesk = [this] { log << QStringLiteral("zeigePDesk"); };
        d.zeigStatus = [this](const QString& t) { status << t; };
        d.dachGroesseUebernehmen = [this](int32_t b, int32_t h) {
            log << QStringLiteral("dach %1x%2").arg(b).arg(h);
        };
        d.dachGeaendert = [this] { log << QStringLiteral("dirty"); };
        d.zeigbauteil = [this](int32_t i, int, int) { log << QStringLiteral("zeig %1").arg(i); };
        d.versteckeBild = [this](int32_t i) { log << QStringLiteral("weg %1").arg(i); };
        d.bildNachVorn = [this](int32_t i) { vorn.push_back(i); };
        d.bufferREIN = [this] { log << QStringLiteral("rein"); };
        d.bufferRAUS = [this] { log << QStringLiteral("raus"); };
        d.lastinfoupdate = [this] { log << QStringLiteral("lastinfo"); };
        d.windrichtungsKnoepfe = [this](bool an) { log << QStringLiteral("wind %1").arg(an); };
        d.prot = [this](const QString& t) { prot << t; };
    }
    void TearDown() override
    {
        drawing::resetState();
        core::optionen().reset();
        core::resetEinstellungsDienste();
        core::resetState();
    }

    // A fresh start inside a table loop.
    void neu()
    {
        SetUp();
        log.clear();
        status.clear();
        prot.clear();
        vorn.clear();
        ui->messages.clear();
    }

    // Appends a live component on a layer and returns its index.
    int32_t bauteilAuf(int layerNr, int16_t loeschflag = 0)
    {
        auto& c = core::state();
        Bauteil b;
        b.Layer = static_cast<Int16>(layerNr);
        b.Loeschflag = loeschflag;
        c.Bauteile.push_back(b);
        c.AnzahlBauteile = static_cast<int32_t>(c.Bauteile.size()) - 1;
        c.Bauteile.back().Nummer = c.AnzahlBauteile;
        return c.AnzahlBauteile;
    }

    // The real image services of the desk in place of the journal's: redraw, showing,
    // hiding and stacking images, and the picture buffers.
    void echteBildDienste()
    {
        auto& d = drawing::state().dienste;
        const auto echt = drawing::State::standardDienste();
        d.allesneu = echt.allesneu;
        d.hideBauteile = echt.hideBauteile;
        d.zeigbauteil = echt.zeigbauteil;
        d.versteckeBild = echt.versteckeBild;
        d.bildNachVorn = echt.bildNachVorn;
        d.bufferREIN = echt.bufferREIN;
        d.bufferRAUS = echt.bufferRAUS;
    }

    int anzahl(const QString& eintrag) const { return static_cast<int>(log.count(eintrag)); }

    platform::ScopedScriptedUi ui;
    QStringList log;
    QStringList status;
    QStringList prot;
    std::vector<int32_t> vorn;
};
