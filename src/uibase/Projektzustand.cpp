#include "Projektzustand.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include "platform/ui/Drucker.h"
#include "core/Hilfen.h"
#include "core/Syntax.h"
#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace uibase {

void msgfile(const QString& pfad)
{
    if (!existiertDatei(pfad))
        return;
    platform::TextLineReader leser;
    if (!leser.open(pfad))
        return;
    platform::ui().messageBox(leser.lines().join(QStringLiteral("\r\n")), platform::MsgButtons::Ok,
                              platform::MsgIcon::None, programmTitel(), 1);
}

QString qtDateiFilter(const QString& filter)
{
    const QStringList teile = filter.split(QLatin1Char('|'));
    QStringList eintraege;
    for (int i = 0; i + 1 < teile.size(); i += 2) {
        const QString muster = teile[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)
                                   .join(QLatin1Char(' '));
        eintraege.append(teile[i] + QStringLiteral(" (") + muster + QLatin1Char(')'));
    }
    return eintraege.join(QStringLiteral(";;"));
}

QString verbindeDateiAuswahl(const QStringList& dateien)
{
    QStringList pfade;
    for (const QString& d : dateien)
        pfade.append(QDir::toNativeSeparators(d));
    return pfade.join(QLatin1Char(';'));
}

void zeigDateiDialog(const QString& titel, const QString& ordner, const QString& filter,
                     QString& dateiname, int flags, QWidget* eltern)
{
    // Qt's own dialog never changes the working folder, so nothing is set back by its path
    // afterwards (a path walked again may lead elsewhere, and every relative path with it).
    QFileDialog dlg(eltern, titel, platform::toSlashes(ordner), qtDateiFilter(filter));
    dlg.setObjectName(QStringLiteral("CMDialog1"));
    // Qt's own dialog: the same on every desktop, and the selection comes back as a list.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode((flags & DateiDialogMehrfach) ? QFileDialog::ExistingFiles
                                                  : QFileDialog::ExistingFile);
    dlg.setLabelText(QFileDialog::Accept, QStringLiteral("Öffnen"));
    dlg.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    dlg.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    dlg.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    dlg.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    if (!dateiname.isEmpty())
        dlg.selectFile(platform::toSlashes(dateiname));
    if (dlg.exec() == QDialog::Accepted)
        dateiname = verbindeDateiAuswahl(dlg.selectedFiles());
    else
        dateiname.clear();
}

void zeigDruckerDialog(QWidget* eltern)
{
    QPrintDialog dlg(&platform::drucker(), eltern);
    dlg.setObjectName(QStringLiteral("CMDialog1"));
    dlg.setWindowTitle(QStringLiteral("Druckereinrichtung"));
    // Only the set-up: no print range, no page selection.
    dlg.setOptions(QAbstractPrintDialog::PrintDialogOptions());
    dlg.exec();
}

} // namespace uibase
