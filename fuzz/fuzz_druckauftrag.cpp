// Feeds arbitrary bytes to the reader of the print job (PrintJob.ini) and applies the job to a
// printer port with two printers. The lines written for a job read back to a job that writes the
// same lines, as long as its printer's name is one a line can hold. (A single is written with
// its seven digits, so a value read with more digits comes back as its seven-digit neighbour.)
#include "core/Protokoll.h"
#include "platform/TextFile.h"
#include "reports/Druckauftrag.h"
#include "reports/ScriptedPrinterPort.h"
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

bool zahlenEndlich(const reports::PrintJob& j)
{
    return std::isfinite(j.xvon) && std::isfinite(j.yvon) && std::isfinite(j.xfaktor) && std::isfinite(j.yfaktor);
}

// A name without field or key separators and without blanks at its ends.
bool nameTraegtSich(const QString& n)
{
    return n == n.trimmed() && !n.contains(QLatin1Char(';')) && !n.contains(QLatin1Char('=')) &&
           !n.contains(QLatin1Char('"'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static reports::ScriptedPrinterPort port;
    static const bool eingerichtet = [] {
        port.drucker = {reports::ScriptedDrucker{QStringLiteral("Laser Büro 2")},
                        reports::ScriptedDrucker{QStringLiteral("PDF")}};
        port.aktuell = 0;
        reports::setzeDruckerPort(&port);
        return true;
    }();
    (void)eingerichtet;

    reports::initPapiergroessen();
    const reports::PrintJob job = reports::lesePrintJob(platform::splitDataLines(bytes), reports::printJobVorgabe());
    if (zahlenEndlich(job) && nameTraegtSich(job.printername)) {
        const QStringList zeilen = reports::printJobZeilen(job);
        const reports::PrintJob wieder = reports::lesePrintJob(zeilen, reports::PrintJob{});
        // The size line follows the area's width; of a width of more than seven digits it is
        // the neighbour's size, so it is compared from the second writing on.
        const auto ohneGroesse = [](QStringList z) {
            z.removeIf([](const QString& l) { return l.startsWith(QStringLiteral("size;")); });
            return z;
        };
        const QStringList zweite = reports::printJobZeilen(wieder);
        if (ohneGroesse(zweite) != ohneGroesse(zeilen) ||
            reports::printJobZeilen(reports::lesePrintJob(zweite, reports::PrintJob{})) != zweite ||
            wieder.printername != job.printername || wieder.orientation != job.orientation ||
            wieder.papersize != job.papersize || wieder.copies != job.copies || wieder.quelle != job.quelle ||
            wieder.quality != job.quality)
            std::abort();
    }
    reports::state().aktPrintJob = job;
    reports::applyPrintJob();

    reports::resetState();
    core::resetProtokoll();
    return 0;
}
