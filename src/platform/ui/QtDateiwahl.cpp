/*
 * Runs a modal save dialog and hands back the chosen path, or an empty string when the user
 * cancels.
 */
#include "QtDateiwahl.h"
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace platform {

QString QtDateiwahl::speichern(const QString& titel, const QString& vorschlag, const QString& filter)
{
    QFileDialog dlg(QApplication::activeWindow(), titel.isEmpty() ? QStringLiteral("Tegrion") : titel);
    // Set ahead of the other properties, since Qt wants this option in place first; the captions
    // below rely on Qt's own dialog.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setNameFilter(filter);
    // A name typed without its ending gets the first one of the filter, before the dialog checks
    // whether that file exists.
    static const QRegularExpression endung(QStringLiteral("\\*\\.(\\w+)"));
    // "Text (*.txt *.csv)" yields "txt"; a filter of just "*.*" has no match and adds no ending.
    if (const QRegularExpressionMatch m = endung.match(filter); m.hasMatch())
        dlg.setDefaultSuffix(m.captured(1));
    dlg.setLabelText(QFileDialog::Accept, QStringLiteral("Speichern"));
    dlg.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    dlg.setLabelText(QFileDialog::LookIn, QStringLiteral("Speichern in:"));
    dlg.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    dlg.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    // The suggestion is split into start folder and preset name; a relative one resolves against
    // the working directory.
    const QFileInfo v(vorschlag);
    dlg.setDirectory(v.absolutePath());
    dlg.selectFile(v.fileName());
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().constFirst();
}

} // namespace platform
