/*
 * Base class for settings tests that resets the shared settings, options and colours and swaps the
 * services for recorders. Each recorder appends its name, and its arguments where it has some, to
 * rufe, so a test can compare the calls and their order with a list. The services are replaced
 * only after the resets, which would otherwise throw the recorders away.
 */
#pragma once
#include "common/TestSupport.h"
#include "core/EinstellungsDienste.h"
#include "core/Hilfen.h"
#include "core/Einstellungen.h"
#include "core/OptionenModell.h"
#include "core/Panelfarben.h"
#include "platform/Ui.h"
#include <QStringList>
#include <gtest/gtest.h>

// A fresh working folder, fresh settings and options, and services that record their calls.
class EinstellungsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetEinstellungen();
        core::resetEinstellungsDienste();
        core::resetPanelfarben();
        core::optionen().reset();
        // As at start-up: the panels take the default colour set before the file is read.
        leseFarbset();
        auto& d = core::einstellungsDienste();
        d.init_cxy = [this] { rufe << "init_cxy"; };
        d.init_labels = [this] { rufe << "init_labels"; };
        d.writeContainerTabelle = [this] { rufe << "writeContainerTabelle"; return true; };
        d.hideBauteile = [this] { rufe << "hideBauteile"; };
        d.allesneu = [this](int k) { rufe << QStringLiteral("allesneu %1").arg(k); };
        d.layerSichtbar = [this](int a, int w) { rufe << QStringLiteral("layerSichtbar %1 %2").arg(a).arg(w); };
        d.quickInfo = [this](bool s, int l, int t) { rufe << QStringLiteral("quickInfo %1 %2 %3").arg(s).arg(l).arg(t); };
        d.fadenkreuzVerbergen = [this] { rufe << "fadenkreuzVerbergen"; };
        d.machHintergruende = [this](int h, int k) { rufe << QStringLiteral("machHintergruende %1 %2").arg(h).arg(k); };
        d.splashVerbergen = [this] { rufe << "splashVerbergen"; };
        d.performLoading = [this] { rufe << "performLoading"; };
    }
    void TearDown() override
    {
        // The recorders hold this fixture's address, so they go before the object does; a later
        // call would write into a destroyed list.
        core::resetEinstellungsDienste();
        core::resetEinstellungen();
        core::resetPanelfarben();
        core::optionen().reset();
    }

    testsupport::ScratchDir dir;
    platform::ScopedScriptedUi ui;
    QStringList rufe;
};
