#pragma once
#include "core/CoreHooks.h"
#include "core/CoreState.h"
#include "core/EinstellungsDienste.h"
#include "core/Layer.h"
#include "core/OptionenModell.h"
#include "core/Protokoll.h"
#include "drawing/DrawingState.h"
#include "editing/EditingState.h"
#include "library/LibraryState.h"
#include "platform/Clock.h"
#include "platform/Ui.h"
#include "project/DachBau.h"
#include "project/DachDienste.h"
#include "project/ProjectState.h"
#include <QStringList>
#include <gtest/gtest.h>

// A roof with editing's services installed, a manual clock and a scripted user. What editing
// asks of the desk goes into one journal ("zeig 3 1 0", "weg 4", "vorn 2"); the component
// list's lines into `liste`. The real image logic can be switched in with echteBilder().
class EditingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        allesZuruecksetzen();
        log.clear();
        liste.clear();
        ui->messages.clear();
        drawing::fuelleLayerTabellen();
        editing::installiereEditingDienste();
        auto& d = drawing::state().dienste;
        d.zeigbauteil = [this](int32_t i, int a, int b) { log << QStringLiteral("zeig %1 %2 %3").arg(i).arg(a).arg(b); };
        d.versteckeBild = [this](int32_t i) { log << QStringLiteral("weg %1").arg(i); };
        d.bildNachVorn = [this](int32_t i) { log << QStringLiteral("vorn %1").arg(i); };
        editing::state().dienste.bauteilListeZeile = [this](const QString& z) { liste << z; };
    }
    void TearDown() override { allesZuruecksetzen(); }

    static void allesZuruecksetzen()
    {
        editing::resetState();
        drawing::resetState();
        library::resetState();
        project::resetState();
        project::resetDachDienste();
        project::resetDachBauDienste();
        core::resetHooks();
        core::resetEinstellungsDienste();
        core::optionen().reset();
        core::resetProtokoll();
        core::resetState();
    }

    // The real image logic in place of the journal.
    void echteBilder() { drawing::state().dienste = drawing::State::standardDienste(); }

    // A component record of the given size, nominal size the same.
    static Bauteil teil(const QString& id, const QString& bild, int layerNr, int32_t w, int32_t h)
    {
        Bauteil b;
        b.Id = id;
        b.Bildname = bild;
        b.Layer = static_cast<Int16>(layerNr);
        b.Istbreite = b.Breite = w;
        b.Isthoehe = b.Hoehe = h;
        return b;
    }

    // Appends a live module "MOD250" directly (not through editing) and returns its index.
    int32_t bauteil(int32_t x, int32_t y, int32_t w, int32_t h, int layerNr = layer::L_MODUL)
    {
        auto& c = core::state();
        c.Bauteile.push_back(teil(QStringLiteral("MOD250"), QStringLiteral("modul"), layerNr, w, h));
        c.AnzahlBauteile = static_cast<int32_t>(c.Bauteile.size()) - 1;
        c.pBauteilMax = c.AnzahlBauteile;
        Bauteil& b = c.Bauteile.back();
        b.PosX = x;
        b.PosY = y;
        b.Nummer = c.AnzahlBauteile;
        return c.AnzahlBauteile;
    }
    Bauteil& bt(int32_t k) { return core::state().Bauteile[static_cast<size_t>(k)]; }

    // Position and size of component k as one text "x y w h".
    QString lage(int32_t k)
    {
        const Bauteil& b = bt(k);
        return QStringLiteral("%1 %2 %3 %4").arg(b.PosX).arg(b.PosY).arg(b.Istbreite).arg(b.Isthoehe);
    }

    QStringList meldungen() const
    {
        QStringList t;
        for (const auto& m : ui.get().messages)
            t << m.text;
        return t;
    }

    platform::ManualClock uhr{5000};
    mutable platform::ScopedScriptedUi ui;
    QStringList log;
    QStringList liste;
};
