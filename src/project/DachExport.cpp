#include "DachExport.h"
#include "DachDatei.h"
#include "ProjectState.h"
#include "ProjektDatei.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/DataPath.h"
#include "platform/Dateitor.h"
#include "platform/Ui.h"
#include "platform/TextFile.h"
#include <QFileInfo>

namespace project {

bool dateiMitRahmenAnhaengen(const QString& ziel, const QString& quelle, const QString& start, const QString& name,
                             const QString& ende)
{
    if (!existiertDatei(ziel) || !existiertDatei(quelle))
        return true;
    // The roof's files go on into the export file, which leaves the machine: they are read as
    // the door reads such a file (no link another member planted, no pipe that would hang), and
    // the export file lets nobody read them whom the file did not let.
    QByteArray inhalt;
    platform::Mitnahme quellBytes;
    QString fehler;
    if (!platform::liesDateiGeprueft(ziel, inhalt, &fehler) || !platform::liesMitnahme(quelle, quellBytes, &fehler)) {
        schreibProt(QStringLiteral("F:dateiMitRahmenAnhaengen:") + fehler);
        return false;
    }
    platform::TextFileWriter w;
    if (!start.isEmpty())
        w.line(start);
    if (!name.isEmpty())
        w.line(name);
    for (const QString& z : platform::splitDataLines(quellBytes.bytes))
        w.line(z);
    if (!ende.isEmpty())
        w.line(ende);
    return platform::writeFileAtomic(ziel, inhalt + w.bytes(), nullptr, quellBytes.grenze);
}

bool dachexportieren(QString& dateiname, QString* fehler)
{
    State& s = state();
    const int32_t p = s.projekt.Projektnummer;
    const int32_t d = s.dach.DachNummer;
    dateiname = QStringLiteral("P") + QString::number(p) + QStringLiteral("D") + QString::number(d) + QStringLiteral(".exp");

    QString grund;
    bool gemeldet = false;   // the failing step has told the user itself
    bool angefangen = false;
    if (p < 1 || d < 1) {
        grund = QStringLiteral("Es ist kein Dach geöffnet.");
    } else {
        if (!saveProject(dateiname, 0, 1)) {
            grund = QStringLiteral("Der Projektblock wurde nicht geschrieben.");
            gemeldet = true;
        } else {
            angefangen = true;
            // The component blocks go into the export file only with the full save.
            int16_t& schnell = core::einstellungen().ImmerSchnellSichern;
            const int16_t warSchnell = schnell;
            schnell = 0;
            const bool ok = savedach(dateiname, true, true);
            schnell = warSchnell;
            if (!ok) {
                grund = QStringLiteral("Das Dach wurde nicht gespeichert.");
                gemeldet = true;
            }
        }
        if (grund.isEmpty()) {
            for (const QString& mko : platform::matchingFiles(dachOrdner(p, d) + QStringLiteral("*.mko"))) {
                const QString name = QFileInfo(mko).fileName();
                if (!dateiMitRahmenAnhaengen(dateiname, mko, QStringLiteral("'START MONTAGE"), name,
                                             QStringLiteral("'ENDE MONTAGE"))) {
                    grund = QStringLiteral("Die Montagedatei ") + name + QStringLiteral(" wurde nicht angehängt.");
                    break;
                }
            }
        }
    }
    if (grund.isEmpty())
        return true;

    // A partial export file would import as a roof without its parts.
    if (angefangen) {
        QString nichtWeg;
        if (!platform::entferneDatei(dateiname, &nichtWeg))
            schreibProt(QStringLiteral("F:dachexportieren:") + nichtWeg);
    }
    schreibProt(QStringLiteral("F:dachexportieren") + grund);
    if (!gemeldet)
        zeigMeldung(QStringLiteral("Das Dach konnte nicht exportiert werden:") + CrLf + grund, msgCode::Exclamation);
    if (fehler)
        *fehler = grund;
    return false;
}

void m_dach_dachexportierenClick()
{
    QString name;
    if (dachexportieren(name))
        zeigMeldung(QStringLiteral("Das Dach wurde in die Datei:") + name + QStringLiteral(" exportiert"));
}

} // namespace project
