// Feeds arbitrary bytes to the report template interpreter, run onto three small preview pages
// and onto a recording printer, with lists of a few rows (a rule row and an enlarged row among
// them) for every list command. A run ends; the preview never gets more pages than it offers.
#include "FuzzDatei.h"
#include "core/Protokoll.h"
#include "project/ProjectState.h"
#include "reports/DrawingSurface.h"
#include "reports/ReportsState.h"
#include "reports/Vorlage.h"
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

namespace {

void fuelle(reports::Druckliste& l)
{
    l.neu(4);
    l.Zeilen[1].Spalte = {QString(), QStringLiteral("24"), QStringLiteral("Modul TG-370"), QStringLiteral("100370")};
    l.Zeilen[2].Spalte[1] = reports::RegelZeile;
    l.Zeilen[2].Spalte[2] = QStringLiteral("20");
    l.Zeilen[2].Spalte[3] = QStringLiteral("190");
    l.Zeilen[3].Spalte[1] = reports::SchriftZeile;
    l.Zeilen[4].Spalte = {QString(), QStringLiteral("12,5 m"), QStringLiteral("Schiene"), QString(), QStringLiteral("x")};
    l.AnzahlSpalten = 4;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!schreibeFuzzDatei(QStringLiteral("fuzz_vorlage.dat"), bytes))
        return 0;
    reports::Dienste& d = reports::dienste();
    d.machStueckliste = [](reports::Druckliste& l, const reports::TextIdListe&) { fuelle(l); };
    d.machPreisListe = [](reports::Druckliste& l) { fuelle(l); };
    d.MachInfoListe = [](reports::Druckliste& l) { fuelle(l); };
    d.MachStatikListe = [](reports::Druckliste& l, const reports::Zeilenfilter&) { fuelle(l); };
    project::state().dach.DachArt = QStringLiteral("Walm");

    constexpr int Seiten = 3;
    reports::BildVorschau vorschau(QSize(60, 85), Seiten);
    reports::Vorschau ziel = vorschau.ziel();
    reports::druckeVorlage(QStringLiteral("fuzz_vorlage.dat"), {nullptr, &ziel}, 0);
    if (vorschau.seiten.size() > Seiten || vorschau.beschriftungen.size() > Seiten)
        std::abort();

    reports::AufnahmeFlaeche drucker(true);
    reports::druckeVorlage(QStringLiteral("fuzz_vorlage.dat"), {&drucker, nullptr}, 1);

    reports::resetState();
    project::resetState();
    core::resetProtokoll();
    return 0;
}
