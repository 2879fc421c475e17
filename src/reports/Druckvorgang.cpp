/*
 * Brackets one print command: the constructor checks the printer, asks for a file where needed and
 * opens the run on the port, and beende() closes it and tells the result. lauf_ is this object's
 * copy of the run and decides what may still happen: fehler() and beende() touch the port only
 * while it is open.
 */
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

// Takes the project's folder if it exists, else the data folder if one is set and exists, else the
// current directory. Project 12 and roof 3 with "Stueckliste" give pro12_dach3_Stueckliste.pdf; a
// number not above 0 drops its part.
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
    PrinterPort& port = druckerPort();
    const auto scheitert = [&](const QString& grund) {
        // Kept so that lauf() can name the reason although no run was opened.
        lauf_.grund = grund;
        schreibProt(QStringLiteral("F:Druck ") + grund);
        melde(titel_, QStringLiteral("Der Druck ist fehlgeschlagen: ") + grund, platform::MsgIcon::Exclamation);
    };
    if (port.geraeteName().isEmpty()) {
        scheitert(KeinDruckerText);
        return;
    }
    if (port.lauf().offen()) {
        scheitert(QStringLiteral("Ein Druck läuft noch"));   // told before a file is asked for
        return;
    }
    QString datei;
    if (port.druecktInDatei()) {
        datei = platform::dateiwahl().speichern(QStringLiteral("Drucken in eine PDF-Datei"), pdfVorschlag(was),
                                                QStringLiteral("PDF-Dateien (*.pdf)"));
        if (datei.isEmpty())
            return;   // cancelled: nothing printed, nothing to tell
        // "liste" becomes "liste.pdf", while a name with an ending of its own stays as chosen.
        if (QFileInfo(datei).suffix().isEmpty())
            datei += QStringLiteral(".pdf");
    }
    QString grund;
    if (!port.beginneLauf(datei, &grund)) {
        scheitert(grund);
        return;
    }
    // Set only once the run has begun, so the pointer is valid whenever lauf_ is open.
    port_ = &port;
    lauf_ = port.lauf();
}

Druckvorgang::~Druckvorgang()
{
    beende();
}

void Druckvorgang::fehler(const QString& grund)
{
    if (lauf_.offen())
        port_->notiereFehler(grund);
}

bool Druckvorgang::beende()
{
    // Lets the destructor follow an explicit call without ending the run or telling the user
    // twice.
    if (!lauf_.offen())
        return lauf_.gelungen();
    lauf_ = port_->beendeLauf();
    const QString pfad = QDir::toNativeSeparators(lauf_.datei);
    if (!lauf_.grund.isEmpty()) {
        schreibProt(QStringLiteral("F:Druck ") + lauf_.grund);
        melde(titel_,
              lauf_.datei.isEmpty() ? QStringLiteral("Der Druck ist fehlgeschlagen: ") + lauf_.grund
                                    : QStringLiteral("Die PDF-Datei %1 wurde nicht geschrieben: %2").arg(pfad, lauf_.grund),
              platform::MsgIcon::Exclamation);
        return false;
    }
    // A success on paper shows no message; only a file's location is told.
    if (!lauf_.datei.isEmpty()) {
        schreibProt(QStringLiteral("Druck in die PDF-Datei ") + pfad);
        melde(titel_, QStringLiteral("Die PDF-Datei wurde gespeichert:\r\n") + pfad, platform::MsgIcon::Information);
    }
    return true;
}

} // namespace reports
