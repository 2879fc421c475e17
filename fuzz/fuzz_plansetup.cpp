// Feeds arbitrary bytes to the reader of a plan set-up file (settings\Plan<n>.ini). Whatever it
// reads, the lines written for that set-up are either refused with a reason or read back to a
// set-up that writes the same lines. A file without the grid or zoom lines leaves 0 in memory,
// which the written lines turn into the reader's defaults; the comparison starts from those.
#include "FuzzDatei.h"
#include "core/Protokoll.h"
#include "platform/TextFile.h"
#include "reports/PlanSetup.h"
#include "reports/PlanState.h"
#include <QDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static const bool ordner = QDir().mkpath(QStringLiteral("settings"));
    (void)ordner;
    if (!schreibeFuzzDatei(QStringLiteral("settings/Plan1.ini"), bytes))
        return 0;
    reports::resetPlan();
    reports::setzePlanFarben();
    if (reports::LadePlanSetup(1) != 1)
        std::abort();
    reports::PlanSetup& s = reports::plan().PlanSetups[1];
    if (s.RasterWidth == 0)
        s.RasterWidth = 500;
    if (s.RasterWidthText == 0)
        s.RasterWidthText = 1000;
    if (!(s.Zoom > 0) || s.Zoom > 100)
        s.Zoom = 100;
    QStringList zeilen;
    QString fehler;
    if (reports::planSetupZeilen(s, zeilen, &fehler)) {
        platform::TextFileWriter w;
        for (const QString& z : zeilen)
            w.line(z);
        if (!schreibeFuzzDatei(QStringLiteral("settings/Plan1.ini"), w.bytes()))
            return 0;
        reports::resetPlan();
        reports::setzePlanFarben();
        reports::LadePlanSetup(1);
        QStringList wieder;
        if (!reports::planSetupZeilen(reports::plan().PlanSetups[1], wieder, &fehler) || wieder != zeilen)
            std::abort();
    } else if (fehler.isEmpty()) {
        std::abort();
    }
    reports::resetPlan();
    core::resetProtokoll();
    return 0;
}
