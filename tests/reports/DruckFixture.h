#pragma once
#include "common/TestSupport.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
#include "drawing/DrawingState.h"
#include "project/ProjectState.h"
#include "reports/PrinterPort.h"
#include "reports/ReportsState.h"
#include "reports/ScriptedPrinterPort.h"
#include <QDir>
#include <gtest/gtest.h>

// A scratch working folder, fresh report and drawing state, an empty protocol and a scripted
// printer port with three printers, "Laser A" current.
class DruckFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        reports::resetState();
        drawing::resetState();
        core::resetProtokoll();
        port.drucker = {
            {QStringLiteral("Laser A"), 1, 9, 7, -4, 1, {}, {}, {}, {}},
            {QStringLiteral("Laser B"), 2, 11, 3, 600, 2, {8, 9, 11}, {1, 3}, {300, 600}, {}},
            {QStringLiteral("Etiketten E"), 1, 9, 7, -4, 1, {9}, {}, {}, {}},
        };
        port.aktuell = 0;
        reports::setzeDruckerPort(&port);
    }
    void TearDown() override
    {
        reports::setzeDruckerPort(nullptr);
        reports::resetState();
        drawing::resetState();
        core::resetProtokoll();
    }

    // The working folder as the network path, with the folder of project 3's roof 1 as the roof
    // in memory: where the parts form keeps the roof's order.
    void legeDachAn()
    {
        core::einstellungen().NetzWerkPfad = dir.path() + QLatin1Char('/');
        project::state().projekt.Projektnummer = 3;
        project::state().dach.DachNummer = 1;
        QDir(dir.path()).mkpath(QStringLiteral("projekte/pro3/dach1"));
    }

    // Whether a protocol line ends with the text (lines begin with their time).
    static bool protHat(const QString& text)
    {
        for (const QString& z : core::protokoll().zeilen())
            if (z.endsWith(text))
                return true;
        return false;
    }
    static QStringList prot() { return core::protokoll().zeilen(); }

    testsupport::ScratchDir dir;
    reports::ScriptedPrinterPort port;
};
