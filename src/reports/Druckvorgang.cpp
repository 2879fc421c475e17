#include "Druckvorgang.h"
#include "PrinterPort.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
#include "platform/DataPath.h"
#include "platform/Dateiwahl.h"
#include "platform/Ui.h"
#include "project/ProjectState.h"
#include "project/ProjektDatei.h"
#include <QDir>
#include <QFileInfo>

namespace reports {

namespace {

void melde(const QString& titel, const QString& text, platform::MsgIcon icon)
{
    platform::ui().messageBox(text, platform::MsgButtons::Ok, icon, titel, 1);
}

} // namespace

QString pdfVorschlag(const QString& was)
{
    const project::State& p = project::state();
    QString ordner;
    if (p.projekt.Projektnummer > 0) {
        const QString projekt = platform::resolvePath(project::projektOrdner(p.projekt.Projektnummer));
        if (QFileInfo(projekt).isDir())
            ordner = projekt;
    }
    if (ordner.isEmpty()) {
        const QString daten = platform::resolvePath(core::einstellungen().NetzWerkPfad);
        ordner = !core::einstellungen().NetzWerkPfad.isEmpty() && QFileInfo(daten).isDir() ? daten : QDir::currentPath();
    }
    QString name;
    if (p.projekt.Projektnummer > 0)
        name += QStringLiteral("pro%1_").arg(p.projekt.Projektnummer);
    if (p.dach.DachNummer > 0)
        name += QStringLiteral("dach%1_").arg(p.dach.DachNummer);
    return QDir(ordner).filePath(name + was + QStringLiteral(".pdf"));
}

Druckvorgang::Druckvorgang(const QString& was, const QString& titel) : titel_(titel)
{
    LaufBericht& bericht = laufBericht();
    if (bericht.aktiv) {
        // Inside another run: its file, its messages.
        bereit_ = true;
        beendet_ = true;
        return;
    }
    PrinterPort& port = druckerPort();
    if (port.geraeteName().isEmpty()) {
        schreibProt(QStringLiteral("F:Druck ") + KeinDruckerText);
        melde(titel_, QStringLiteral("Der Druck ist fehlgeschlagen: ") + KeinDruckerText, platform::MsgIcon::Exclamation);
        beendet_ = true;
        return;
    }
    if (port.druecktInDatei()) {
        datei_ = platform::dateiwahl().speichern(QStringLiteral("Drucken in eine PDF-Datei"), pdfVorschlag(was),
                                                 QStringLiteral("PDF-Dateien (*.pdf)"));
        if (datei_.isEmpty()) {
            beendet_ = true;   // cancelled: nothing printed, nothing to tell
            return;
        }
        if (QFileInfo(datei_).suffix().isEmpty())
            datei_ += QStringLiteral(".pdf");
    }
    QString grund;
    if (!port.beginneLauf(datei_, &grund)) {
        schreibProt(QStringLiteral("F:Druck ") + grund);
        melde(titel_, QStringLiteral("Der Druck ist fehlgeschlagen: ") + grund, platform::MsgIcon::Exclamation);
        beendet_ = true;
        return;
    }
    bericht = LaufBericht{true, 0, {}};
    aussen_ = true;
    bereit_ = true;
}

Druckvorgang::~Druckvorgang()
{
    beende();
}

void Druckvorgang::fehler(const QString& grund)
{
    notiereDruckFehler(grund);
}

bool Druckvorgang::beende()
{
    if (beendet_)
        return bereit_ && !aussen_;
    beendet_ = true;
    PrinterPort& port = druckerPort();
    LaufBericht& bericht = laufBericht();
    QString grund = bericht.fehler;
    if (grund.isEmpty() && bericht.dokumente == 0)
        grund = QStringLiteral("Es wurde keine Seite gedruckt");
    const bool inDatei = !datei_.isEmpty();
    // A file holds the whole printout or is not written: a printout that failed midway would
    // pass for a complete one.
    if (!grund.isEmpty() && inDatei)
        port.brecheLaufAb();
    else if (QString f; !port.endeLauf(&f) && grund.isEmpty())
        grund = f.isEmpty() ? QStringLiteral("Der Druck konnte nicht abgeschlossen werden") : f;
    bericht = LaufBericht{};
    const QString pfad = QDir::toNativeSeparators(datei_);
    if (!grund.isEmpty()) {
        schreibProt(QStringLiteral("F:Druck ") + grund);
        melde(titel_,
              inDatei ? QStringLiteral("Die PDF-Datei %1 wurde nicht geschrieben: %2").arg(pfad, grund)
                      : QStringLiteral("Der Druck ist fehlgeschlagen: ") + grund,
              platform::MsgIcon::Exclamation);
        return false;
    }
    if (inDatei) {
        schreibProt(QStringLiteral("Druck in die PDF-Datei ") + pfad);
        melde(titel_, QStringLiteral("Die PDF-Datei wurde gespeichert:\r\n") + pfad, platform::MsgIcon::Information);
    }
    return true;
}

} // namespace reports
