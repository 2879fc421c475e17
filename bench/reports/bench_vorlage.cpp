// A template lays out a list of 10 000 rows (a left and a right-aligned column, page breaks
// every 51 rows, each page its own document) on the printer "PDF-Datei" in one print run, as the
// user prints to a file, against the floor of drawing the same texts at the same places with
// plain QPainter calls into one PDF file, a page per page, in the same run.
#include "QtMain.h"
#include "Vergleich.h"
#include "platform/Dateiwahl.h"
#include "reports/Druckauftrag.h"
#include "reports/DruckerFlaeche.h"
#include "reports/Druckvorgang.h"
#include "reports/ReportsState.h"
#include "reports/Vorlage.h"
#include "reports/ui/QtPrinterPort.h"
#include "drawing/Schriften.h"
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Zeilen = 10000;
constexpr double Start = 20, Schritt = 5, Unten = 270;

QString zahl(int i)
{
    return QString::number(i * 37 % 100000) + QStringLiteral(" mm");
}

void BM_VorlageListe(benchmark::State& st)
{
    QTemporaryDir ordner;
    const QString vorlage = ordner.filePath(QStringLiteral("liste.dat"));
    {
        QFile f(vorlage);
        if (!f.open(QIODevice::WriteOnly))
            return;
        f.write("@setscale;0;0;210;297\r\n@setfont;0;Arial;0;10\r\n@font;0\r\n@settab;1;20\r\n@settab;2;-190\r\n"
                "@setystep;5\r\n@ymax;270\r\n@yUmbruchStart;20\r\n@setxy;1;20\r\n@infoliste\r\n");
    }
    reports::resetState();
    reports::dienste().MachInfoListe = [](reports::Druckliste& l) {
        l.neu(Zeilen);
        for (int r = 1; r <= Zeilen; ++r) {
            l.Zeilen[static_cast<size_t>(r)].Spalte[1] = QStringLiteral("Zeile ") + QString::number(r);
            l.Zeilen[static_cast<size_t>(r)].Spalte[2] = zahl(r);
        }
        l.AnzahlSpalten = 2;
    };
    QPrinter unserDrucker(QPrinter::HighResolution);
    reports::QtPrinterPort port(unserDrucker);
    // The file printer, chosen as a user would also on a machine with printers.
    port.waehleDrucker(static_cast<int>(port.druckerNamen().size()) - 1, nullptr);
    reports::setzeDruckerPort(&port);
    reports::state().aktPrintJob = reports::printJobVorgabe();
    reports::state().aktPrintJob.papersize = 9;
    reports::applyPrintJob();
    platform::ScopedScriptedDateiwahl wahl;
    const QString unsere = ordner.filePath(QStringLiteral("liste.pdf"));

    QPrinter boden(QPrinter::HighResolution);
    boden.setOutputFormat(QPrinter::PdfFormat);
    boden.setPageSize(QPageSize(QPageSize::A4));
    boden.setOutputFileName(ordner.filePath(QStringLiteral("boden.pdf")));
    int seiten = 0;
    int dokumente = 0;
    bench::vergleiche(
        st,
        [&] {
            reports::Druckvorgang lauf(QStringLiteral("Liste"), QStringLiteral("Liste"));
            reports::DruckerFlaeche f;
            reports::druckeVorlage(vorlage, reports::DruckZiel{&f, nullptr}, 0);
            if (lauf.beende())
                dokumente += lauf.lauf().dokumente;
        },
        [&] {
            // The same texts at the same places, by hand.
            const QRect seite = boden.pageLayout().paintRectPixels(boden.resolution());
            const double sx = seite.width() / 210.0, sy = seite.height() / 297.0;
            QFont schrift(drawing::installierteFamilie(QStringLiteral("Arial")));
            schrift.setPixelSize(static_cast<int>(std::lround(10.0 * boden.resolution() / 72.0)));
            QPainter p(&boden);
            p.setFont(schrift);
            ++seiten;
            double y = Start;
            for (int r = 1; r <= Zeilen; ++r) {
                if (y > Unten) {
                    boden.newPage();
                    ++seiten;
                    y = Start;
                }
                const QFontMetricsF m(p.fontMetrics());
                const QString rechts = zahl(r);
                p.drawText(QPointF(20 * sx, y * sy + m.ascent()), QStringLiteral("Zeile ") + QString::number(r));
                p.drawText(QPointF(190 * sx - m.horizontalAdvance(rechts), y * sy + m.ascent()), rechts);
                y += Schritt;
            }
            p.end();
        },
        [&] { wahl->antworten = {unsere}; });
    // Both sides print the same pages: our documents, one per page, and the floor's pages.
    const double n = static_cast<double>(st.iterations());
    if (n > 0) {
        st.counters["Dokumente"] = dokumente / n;
        st.counters["Boden_Seiten"] = seiten / n;
    }
    reports::setzeDruckerPort(nullptr);
}

BENCHMARK(BM_VorlageListe)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
