#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// Small services of the windows: a message box showing a text file, and the two common dialogs.

namespace uibase {

// Shows the lines of a text file in a message box (OK); a missing file shows nothing.
void msgfile(const QString& pfad);

// Flags of the file dialog.
constexpr int DateiDialogMehrfach = 512;   // several files may be chosen

// The file filter of the dialog in Qt's form: "Text|*.a;*.b|..." gives "Text (*.a *.b);;...".
QString qtDateiFilter(const QString& filter);
// The chosen files as the callers take them: one path, or several joined by ";".
QString verbindeDateiAuswahl(const QStringList& dateien);

// The open-file dialog: on OK dateiname holds the chosen file (or files, joined by ";", with
// flag 512), each path as the file system spells it; on Cancel or a failure it is empty.
// The working folder is the same afterwards.
void zeigDateiDialog(const QString& titel, const QString& ordner, const QString& filter,
                     QString& dateiname, int flags, QWidget* eltern = nullptr);

// The printer set-up: the printer chosen here is the one all printing uses.
void zeigDruckerDialog(QWidget* eltern = nullptr);

} // namespace uibase
