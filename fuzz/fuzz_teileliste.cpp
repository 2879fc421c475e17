// Feeds arbitrary bytes to the reader of the roof's parts list Teile.txt. Whatever it reads,
// the file written for those rows is either refused with a reason or reads back to the same
// rows.
#include "FuzzDatei.h"
#include "core/Protokoll.h"
#include "project/ProjectState.h"
#include "reports/Artikelliste.h"
#include <QDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static const bool ordner = QDir().mkpath(QStringLiteral("projekte/pro1/dach1"));
    (void)ordner;
    const QString datei = QStringLiteral("projekte/pro1/dach1/Teile.txt");
    project::state().projekt.Projektnummer = 1;
    project::state().dach.DachNummer = 1;
    if (!schreibeFuzzDatei(datei, bytes))
        return 0;
    reports::LadeTeileListe();
    const std::vector<reports::TeileZeile> gelesen = reports::listen().TeileListe;
    const int32_t anzahl = reports::listen().AnzahlTeile;
    if (anzahl != static_cast<int32_t>(gelesen.size()) - 1)
        std::abort();

    QString fehler;
    const QByteArray geschrieben = reports::teileListeBytes(gelesen, anzahl, &fehler);
    if (fehler.isEmpty()) {
        if (!schreibeFuzzDatei(datei, geschrieben))
            return 0;
        reports::LadeTeileListe();
        if (reports::listen().AnzahlTeile != anzahl || reports::listen().TeileListe != gelesen)
            std::abort();
    } else if (!geschrieben.isEmpty()) {
        std::abort();
    }
    reports::resetListen();
    core::resetProtokoll();
    return 0;
}
