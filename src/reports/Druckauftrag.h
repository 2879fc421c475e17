#pragma once
#include "ReportsState.h"
#include <QString>
#include <QStringList>

// The print job: read at start-up and applied to the printer, applied again after every
// printed document, written at shut-down and when the printer dialog closes. Also the table of
// paper sizes. The file lies in the working folder: "PrintJob.ini", or "pr<user code>.ini".
namespace reports {

// The 42 paper sizes in the dialog's order, and the first working print area (2 % margins).
void initPapiergroessen();
// The paper-size list's entry of a row: " 9=DINA4, 210 x 297 mm".
QString papierKomboText(const Papiergroesse& zeile);

// The print job file of a user code. A code that could lead elsewhere than a plain name in the
// working folder (anything but letters, digits, "_" and "-") falls back to "PrintJob.ini"
// with a protocol line.
QString printJobDatei(const QString& code);

// The job a missing file stands for: one copy, the area 0.05/0.05/0.9/0.9, size 90, and the
// current printer's name and settings as far as it tells them.
PrintJob printJobVorgabe();
// Reads job lines over start (the reader rules: "=" as ";", keys in any case and order,
// unknown lines skipped, an empty value keeps the field); size follows xfaktor.
PrintJob lesePrintJob(const QStringList& zeilen, PrintJob start);
// The 13 lines of the file.
QStringList printJobZeilen(const PrintJob& job);

// Reads the job of the user code into aktPrintJob; keys the file lacks keep the values of a
// missing file, so a short file never prints blank pages.
void LadePrintJob(const QString& code);
// Writes aktPrintJob atomically; false (with a protocol line) when the file was not replaced.
bool SavePrintJob(const QString& code, QString* fehler = nullptr);
// Makes the job's printer current (when installed), sets its settings and the working print
// area drawing::state().druckbereich.
void applyPrintJob();
// Ends the printer's document and applies the job again.
void printerenddoc();

} // namespace reports
